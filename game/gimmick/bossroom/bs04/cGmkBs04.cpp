/*
 * Waits for a position test to pass, then plays a fixed sequence of sounds and background
 * animations once and removes itself. The test is polled every frame from the coroutine, and
 * nothing resets it afterwards, so each trigger fires at most one time.
 */
#include "game/gimmick/bossroom/bs04/cGmkBs04.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkBs04 {

cGmkBs04::cGmkBs04(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer)
    : cGmkWork(variant, p1, p2, p3, layer, 3) {
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 1;
    switchAction<&cGmkBs04::coAction>(this);
}

cGmkBs04::~cGmkBs04() = default;

// Sorts the players by life and measures from the first in that order. The distance test is
// strict: with the trigger at x 500, a centre at 515 passes and one at 516 does not.
bool cGmkBs04::isPassed() const {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 centre;
    if (order.count > 0) cWorkLinks::players().playerCenter(centre, order.player[0]);
    const QorVec3 here = getPosition();
    return std::fabs(centre.x - here.x) < kNearX && isInScreenRange(here);
}

QorCo cGmkBs04::coAction(QorTask::QorCoArgs&) {
    while (!isPassed()) co_await qorNextFrame();
    GmkQuery::playSound(*this, 0x08db4f80u, 0x8003);
    GmkQuery::playSound(*this, 0x08dc97c4u, 0x8004);
    GmkQuery::playSound(*this, 0x08dac65bu, 0x8001);
    // The scroll is looked up again at each use, not kept across the waits. A null scroll skips
    // just the background changes; the waits and the removal still run.
    if (QorScroll* scroll = GmkQuery::stageScroll()) {
        scroll->stopSequence(hashName("Sea"));
        scroll->playSequence(hashName("Boss_Lightning"));
    }
    // Both branches wait the same 64 frames, so the sea animation returns at the same moment in
    // either case; only variant 0 adds the two shadows.
    if (createWord0 == 0) {
        if (QorScroll* scroll = GmkQuery::stageScroll()) scroll->playSequence(hashName("Boss_Shadow"));
        co_await qorCall<&QorWorkBase::waitProc>(this, kShadowFrames);
        if (QorScroll* scroll = GmkQuery::stageScroll()) {
            scroll->playSequence(hashName("Boss_Ship_Shadow"));
            scroll->stopSequence(hashName("Boss_Shadow"));
        }
    } else {
        co_await qorCall<&QorWorkBase::waitProc>(this, kShadowFrames);
    }
    if (QorScroll* scroll = GmkQuery::stageScroll()) scroll->playSequence(hashName("Sea"));
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmkBs04(position, a, b, c, d, e));
}

}  // namespace GmkBs04
