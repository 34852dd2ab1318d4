/*
 * Makes short-lived effects that need no steering after creation: each constructor places the work
 * and starts one coroutine, which plays a sequence, waits and requests its own end. Index and
 * variant arguments travel through the cEffWork constructor and are read back as createWord1 and
 * createWord2. The procession, blood and rubble factories return null when the effect layer is
 * absent. Smoke instead attaches itself to an owner as a child work.
 */
#include "game/boss/bs09/cEffBs09OneShot.h"

#include <cassert>
#include <cmath>

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cEffBs09Sky.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EffBs09 {

namespace {

using namespace Bs09Label;
using M = QorObjMotion;


// False also when no Y speed is set, so a loop waiting on it cannot hang on a work that has none.
bool isRising(const cWork& work) { return work.hasSpeed(M::kPositionY) && work.getSpeed(M::kPositionY) > 0.0f; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Procession

cEffBs09Chase* cEffBs09Chase::create(const QorVec3& pos, uint8_t index, uint8_t variant) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    return addToEffects(new cEffBs09Chase(pos, index, variant));
}

cEffBs09Chase::cEffBs09Chase(const QorVec3& pos, uint8_t index, uint8_t variant) : cEffWork(0, index, variant, 0) {
    setPosition(pos + QorVec3(0.0f, variant == 0 ? -7.0f : -14.0f, 0.0f));
    switchAction<&cEffBs09Chase::coActChase>(this);
}

QorCo cEffBs09Chase::coActChase(QorTask::QorCoArgs&) {
    const uint32_t index = static_cast<uint32_t>(createWord1);
    const bool small = createWord2 == 0;
    createObjSeq(kOsb, 5, 0);
    playObjSeq(labelAt(kProcession, (small ? 0u : 9u) + index), 0);
    // Staggers the figures by index: the first waits 2, the ninth (index 8) 3 * 8 + 2 = 26. The
    // large variant's labels follow the nine small ones, so large index 4 plays entry 13.
    co_await qorCall<&QorWorkBase::waitProc>(this, 3.0f * static_cast<float>(index) + 2.0f);
    if (small) {
        setSpeedAccel(M::kPositionY, 2.5f, 0.5f * getGravity(), M::kNeverEnds);
        motion.startMove(M::kPositionX, M::kLinear, 0, -128.0f, 62.0f);
    } else {
        setSpeedAccel(M::kPositionY, 7.0f, getGravity(), M::kNeverEnds);
        motion.startMove(M::kPositionX, M::kLinear, 0, 160.0f, 100.0f);
    }
    while (isRising(*this)) co_await qorNextFrame();
    // Reached at the top of the jump, once the speed is no longer positive. The Y speed has no end
    // of its own, so the X track below decides when the figure is finished.
    if (!small) {
        co_await qorCall<&QorWorkBase::waitProc>(this, 15.0f);
        if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(7);
    }
    while (motion.hasTrack(M::kPositionX)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Blood

QorVec3 cEffBs09DieBlood::scatter(uint8_t index) {
    // The index is widened to int, so 3 * i does not wrap at 8 bits. Index 0 gives (-48, -96);
    // index 3 gives 9 % 6 - 3 = 0 and 9 % 12 - 6 = 3, so (0, 48). X stays within -48 to 32 and Y
    // within -96 to 80.
    const int i = index;
    const float dx = static_cast<float>(((3 * i) % 10) % 6 - 3) * 16.0f;
    const float dy = static_cast<float>(((3 * i) % 20) % 12 - 6) * 16.0f;
    return QorVec3(dx, dy, 0.0f);
}

cEffBs09DieBlood* cEffBs09DieBlood::create(const QorVec3& pos, uint8_t index) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    return addToEffects(new cEffBs09DieBlood(pos, index));
}

cEffBs09DieBlood::cEffBs09DieBlood(const QorVec3& pos, uint8_t index) : cEffWork(0, index, 0, 0) {
    const QorVec3 d = scatter(index);
    setPosition(pos + d);
    movement().directionFlags = d.x < 0.0f ? 1u : 0u;
    switchAction<&cEffBs09DieBlood::coActBlood>(this);
}

QorCo cEffBs09DieBlood::coActBlood(QorTask::QorCoArgs&) {
    createObjSeq(kOsb, 13, 0);
    playObjSeq(kBlood, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 15.0f);
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Smoke

cEffBs09Smoke* cEffBs09Smoke::create(const QorVec3& localPos, cWork* owner, uint8_t arg) {
    // The owner is dereferenced below, so it must not be null. Group label and layer are copied
    // from it because this path does not go through addToEffects, and hold keeps a reference to
    // the new work until it has been attached.
    assert(owner != nullptr);
    SPtr hold(new cEffBs09Smoke(localPos, arg));
    hold->setGroupLabel(owner->getGroupLabel());
    hold->layerIndex = owner->layerIndex;
    owner->addChildWork(hold.get(), nullptr);
    return hold.get();
}

cEffBs09Smoke::cEffBs09Smoke(const QorVec3& localPos, uint8_t arg) : cEffWork(0, arg, 0, 0) {
    setPosition(localPos);
    // The flag is set for the opposite side from the blood's: here for x at or above zero, there
    // for x below zero.
    movement().directionFlags = localPos.x >= 0.0f ? 1u : 0u;
    switchAction<&cEffBs09Smoke::coActSmoke>(this);
}

QorCo cEffBs09Smoke::coActSmoke(QorTask::QorCoArgs&) {
    createObjSeq(kOsb, 20, 0);
    QorObjSeq::QorPlayer* player = playObjSeq(kSmoke[createWord1 != 0 ? 1 : 0], 0);
    // The smoke lives for what is left of its sequence; without a player the wait is 0.
    const float remaining = player != nullptr ? player->length - player->time : 0.0f;
    co_await qorCall<&QorWorkBase::waitProc>(this, remaining);
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Rubble

cEffBs09Piece* cEffBs09Piece::create(const QorVec3& pos, uint8_t arg) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    return addToEffects(new cEffBs09Piece(pos, arg));
}

cEffBs09Piece::cEffBs09Piece(const QorVec3& pos, uint8_t arg) : cEffWork(0, arg, 0, 0) {
    setPosition(pos);
    switchAction<&cEffBs09Piece::coActPiece>(this);
}

QorCo cEffBs09Piece::coActPiece(QorTask::QorCoArgs&) {
    createObjSeq(kOsb, 20, 0);
    playObjSeq(kRubble[createWord1 != 0 ? 1 : 0], 0);
    setSpeedAccel(M::kPositionY, 0.0f, getGravity(), M::kNeverEnds);
    for (;;) {
        // Tested before the first yield, so rubble created outside the screen range ends on its
        // first run.
        if (!isInScreenRange(getPosition())) break;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

}  // namespace EffBs09
