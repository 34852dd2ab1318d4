/*
 * Sprays a puff of sand at a fixed beat and repeats a rumble for as long as its owner is there and
 * has not asked it to stop. Three coroutines share the work: coActMove makes the puffs and holds
 * isRunning up, coPlaySandSE sounds only while that flag is up, and coChkMove watches the owner,
 * pausing the other two during a freeze and ending the effect.
 */
#include "game/boss/bs06/cBs06EffSand.h"

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

namespace {
// Kept apart from kGroupAction, which coChkMove pauses: a watcher inside the paused group could
// not run to resume it.
constexpr uint32_t kGroupWatch = 96;
constexpr float kSprayEvery = 16.0f;
constexpr float kSoundEvery = 28.0f;
}  // namespace

cBs06EffSand* cBs06EffSand::create(Bs06EffArgs args) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    SPtr eff(new cBs06EffSand(static_cast<Bs06EffArgs&&>(args)));
    addToSceneLayer(eff.get(), kEffectLayer, nullptr);
    return eff.get();
}

cBs06EffSand::cBs06EffSand(Bs06EffArgs args) : cEffWork(0, 0, 0, 0), owner(args.owner), renderPass(args.renderPass) {
    subKind = kEffectSubKind;
    setPosition(args.pos);
    movement().directionFlags = args.directionFlags & 1u;
    createObjSeq("Bs_16.osb", static_cast<uint32_t>(args.renderPass), 0);
    visible = 1;
    startCo<&cBs06EffSand::coChkMove>(this, kGroupWatch);
    startCo<&cBs06EffSand::coActMove>(this, kGroupAction);
    startCo<&cBs06EffSand::coPlaySandSE>(this, kGroupAction);
}

QorCo cBs06EffSand::coActMove(QorTask::QorCoArgs&) {
    isRunning = 1;
    while (stopRequested == 0 && owner.get() != nullptr) {
        Bs06EffArgs puff;
        puff.pos = getPosition();
        puff.label = Bs06Label::kTable[33];  // "missilebody_end_front"
        puff.renderPass = 14;
        cBs06EffOneShot::create(puff);
        co_await qorCall<&QorWorkBase::waitProc>(this, kSprayEvery);
    }
    isRunning = 0;
    co_return;
}

QorCo cBs06EffSand::coPlaySandSE(QorTask::QorCoArgs&) {
    while (isRunning == 0) co_await qorNextFrame();
    // Starting at zero makes the first rumble sound on the first pass.
    float timer = 0.0f;
    while (isRunning != 0) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            SePlayer se;
            playSe(se, 0x68244deeu, 0x8001, 0.0f);
            timer = kSoundEvery;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs06EffSand::coChkMove(QorTask::QorCoArgs&) {
    for (;;) {
        cHitWork* o = owner.get();
        if (stopRequested != 0 || o == nullptr) {
            // The stop can come during a freeze, so the group is resumed first and not left paused
            // on the way out.
            setCoroutineGroupPaused(kGroupAction, false);
            requestEnd();
            co_return;
        }
        // pausedByFreeze remembers the last state set, so the group is switched only when the
        // freeze begins or ends.
        if (o->isFrozen() && pausedByFreeze == 0) {
            setCoroutineGroupPaused(kGroupAction, true);
            pausedByFreeze = 1;
        } else if (!o->isFrozen() && pausedByFreeze != 0) {
            setCoroutineGroupPaused(kGroupAction, false);
            pausedByFreeze = 0;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs06
