/*
 * Builds and runs the boss's short-lived effects. The constructor hands control to coMain, and
 * create then fills in position and delay and adds the effect to its layer. coMain splits by
 * variant: the lava piece jumps until it leaves the view, while the waves drift left, wait out
 * their delay and play one label before asking to end.
 */
#include "game/boss/bs03/cEffBs03.h"

#include <cmath>

#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs03 {

cEffBs03* cEffBs03::create(QorVec3 position, int32_t variant, float delay) {
    SPtr effect(new cEffBs03(variant));
    effect->setPosition(position);
    effect->startDelay = delay;
    effect->addToSceneLayer(effect.get(), kEffectLayer, nullptr);
    // The caller gets a plain pointer that keeps nothing alive.
    return effect.get();
}

cEffBs03::cEffBs03(int32_t variant) : cEffWork(variant, 0, 0, 0) {
    createObjSeq(cBs03::kOsbName, variant == kVariantSlowWave ? 4 : 25, 0);
    switchAction<&cEffBs03::coMain>(this);
}

cEffBs03::~cEffBs03() = default;

QorCo cEffBs03::coMain(QorTask::QorCoArgs&) {
    if (variantWord() == kVariantLavaPiece) {
        playObjSeq(Bs03Label::kEffectTable[1], 0);
        motion.startMove(0, QorObjMotion::kLinear, 0, 64.0f, 32.0f / 3.0f);
        motion.startMove(1, QorObjMotion::kThereAndBackEndless, 0, 64.0f, 32.0f / 3.0f);
        for (;;) {
            QorVec3 camera;
            getCameraPosition(camera);
            const QorVec3 p = getPosition();
            if (!(std::fabs(p.x - camera.x) < 220.0f && std::fabs(p.y - camera.y) < 122.0f)) break;
            co_await qorNextFrame();
        }
        requestEnd();
        co_return;
    }
    // The drift starts before the delay is waited out, so a wave at -7 a frame with a delay of 10
    // appears 70 units left of where it was placed.
    motion.startMove(0, QorObjMotion::kLinearEndless, 0, variantWord() == kVariantWave ? -7.0f : -4.5f, 1.0f);
    if (variantWord() == kVariantWave) {
        for (const cBs03::Cue& cue : Bs03Cue::kWave) {
            SePlayer handle;
            playSe(handle, cue.label, cue.bank, 0.0f);
        }
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, startDelay);
    playObjSeq(Bs03Label::kEffectTable[0], 0);
    co_await qorNextFrame();
    // Waits only for what is left of the label, since a frame of it has already played.
    co_await qorCall<&QorWorkBase::waitProc>(this, BossShared::labelLength(*this, 0, Bs03Label::kEffectTable[0]) -
                                                       BossShared::partTime(*this, 0));
    requestEnd();
    co_return;
}

}  // namespace Bs03
