/*
 * Builds a room block that does nothing by itself once constructed: the variant decides whether it
 * gets a solid floor, and an idle coroutine then keeps it in place.
 */
#include "game/gimmick/bossroom/bs03/cGmkBs03.h"

namespace GmkBs03 {

cGmkBs03::cGmkBs03(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer)
    : cGmkWork(variant, p1, p2, p3, layer, 3) {
    subKind = kSubKind;
    setPosition(position);
    if (variant == kVariantFloor) addObjAdjust(kFloorBox, kFloorFlags, 0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags &= ~static_cast<uint32_t>(kMoveMap | kMoveSolidBoxes);
    switchAction<&cGmkBs03::coActStay>(this);
}

cGmkBs03::~cGmkBs03() = default;

QorCo cGmkBs03::coActStay(QorTask::QorCoArgs&) {
    // The loop below has no exit, so removal hangs on this guard: its lambda calls requestEnd when
    // the coroutine is torn down.
    auto cleanup = co_await qorCleanup([this] { requestEnd(); });
    for (;;) co_await qorNextFrame();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmkBs03(position, a, b, c, d, e));
}

}  // namespace GmkBs03
