/*
 * Builds a gimmick that is complete once constructed: the constructor places it, loads its
 * sequence and starts one label, and no coroutine of its own follows.
 */
#include "game/gimmick/stage/cGmkBaseFire.h"

#include "engine/core/QorHashName.h"

cGmkBaseFire::cGmkBaseFire(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    visible = 1;
    createObjSeq("Set54_01.osb", kRenderPass, 0);
    playObjSeq(hashName("Bonfire1"), 0);
}

cGmkBaseFire::~cGmkBaseFire() = default;

// The type id is ignored, and the byte a is widened to the constructor's 32-bit word.
QorWorkBase::SPtr cGmkBaseFire::create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                                       uint32_t e) {
    return QorWorkBase::SPtr(new cGmkBaseFire(position, a, b, c, d, e));
}
