// Boss 03's end: with its life gone the machine recoils, rolls back, waits for its event to stage
// the finish and tackles into the rock one last time. By default it then leaps away as two
// bodies that a finishing blow splits in slow motion; with the ally's help it is knocked back and
// hops away. Far off screen the common boss death follows.
#include <cmath>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs03 {

namespace {

using namespace Bs03Label;

constexpr cLabelWord kLastAttackVibRush{"Bs03 突進"};
constexpr cLabelWord kLastAttackVibFlame{"Bs03 火炎放射"};
constexpr cLabelWord kLastAttackVibCannon{"Bs03 破壊不可能弾"};
constexpr cLabelWord kVibTackle{"Bs03 タックル"};
constexpr cLabelWord kVibWave{"Bs03 波しぶき"};
constexpr cLabelWord kRoot{"Root"};
constexpr float kSlowRate = 0.3f;
constexpr float kSlowFrames = 120.0f;
// The last stride carries the boss a half screen's width back to its left.
constexpr float kLastStride = kScreenRangeX;

cScene* currentScene() {
    sApplication* application = sApplication::instance();
    return application != nullptr ? application->getCurrentScene() : nullptr;
}

// Tests a box centred on the camera, with the two ranges as half sizes. The comparison is strict:
// with 816 as rangeX, a body exactly 816 away already counts as outside.
bool isWithin(const cWork& work, float rangeX, float rangeY) {
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 p = work.getPosition();
    return std::fabs(p.x - camera.x) < rangeX && std::fabs(p.y - camera.y) < rangeY;
}

void setTimeFactor(QorObjMotion& motion, int32_t component, float factor) {
    motion.rateFactors[component] = factor;
    motion.speedFactors[component] = factor;
}

}  // namespace

void cBs03::onDead() {
    cancelVibration(kLastAttackVibRush);
    cancelVibration(kLastAttackVibFlame);
    cancelVibration(kLastAttackVibCannon);
    cBsWork::onDead();
    // The first body turns its hits back on for the split, so it can reach this point a second
    // time. The flag, or secondBody_ for the other body, stops that death from starting the whole
    // sequence again.
    if (hasFlag(kLastAttackBody) || secondBody_) return;
    // No further hit may land during the recoil and the tackle; coActLastAttackDefault sets this
    // bit again once the body is ready to be split.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    playDefeatSounds();
    switchAction<&cBs03::coActLastAttack>(this);
}

QorCo cBs03::coActLastAttack(QorTask::QorCoArgs&) {
    stopCoroutines(kGroupSoldier);
    stopCoroutines(kGroupSoldierLag);
    clearFlag(kScatterActive);
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
    // The end point is worked out before the move starts and written back when it is over, so that
    // the next stride begins from an exact position. From x = 500 the recoil ends at 492.
    float target = getPosition().x - 8.0f;
    motion.startMove(0, QorObjMotion::kDecelerate, 0, -8.0f, 12.0f);
    playSoldierAnim(6);

    if (hasFlag(kMouthOpen)) {
        playObjSeq(kLead[1], 1);
        playObjSeq(kMainWeakPoint[7], 2);
        clearCameraShakes();
        clearFlag(kFlameActive);
        co_await qorNextFrame();
        // Part 2's remaining time is read only after part 1 has finished. The two waits together
        // therefore last as long as the longer animation, not the sum of both.
        co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(1));
        co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));
        playObjSeq(kLead[0], 1);
        playObjSeq(kMainWeakPoint[2], 2);
        co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);
    } else {
        playObjSeq(kLead[0], 1);
        playObjSeq(kMainWeakPoint[2], 2);
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    }

    while (hasSpeed(0)) co_await qorNextFrame();
    // The recoil takes 12 frames and the waits above at least 40, so the loop before this line is
    // normally passed at once.
    setCurrentAndInitialX(target);
    playObjSeq(kSubWeakPoint[7], 0);
    setObjSeqVisible(true, 7);
    playObjSeq(kSubWeakPoint[8], 7);
    target = getPosition().x - kLastStride;
    motion.startMove(0, QorObjMotion::kAccelerate, 0, -kLastStride, 200.0f);
    co_await qorNextFrame();

    while (hasSpeed(0)) co_await qorNextFrame();
    setCurrentAndInitialX(target);
    // From here the coroutine is held for as long as the battle state equals kStateBattleOver. The
    // tackle cannot start until something moves the state on.
    setBattleState8();
    while (isBattleState(kStateBattleOver)) co_await qorNextFrame();

    startLoopSe(Bs03Cue::kRumble[0].label, Bs03Cue::kRumble[0].bank, 0, 28.0f);
    // The shake is asked for 600 frames though only 120 are waited here: it has to carry on into
    // the next action, where the tackle clears it and starts its own.
    shakeCamera(1.0f, 600.0f);
    vibrate(1.0f, 600.0f, kVibTackle);
    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);

    hits().flags |= kHitFlash;
    if (!isAllyAssistBattle()) {
        switchAction<&cBs03::coActLastAttackDefault>(this);
    } else {
        // The state is set before the switch because coActLastAttackAllyAssist begins by waiting
        // for kStateAllyReady, while the default ending starts its tackle without waiting.
        setBattleState9();
        switchAction<&cBs03::coActLastAttackAllyAssist>(this);
    }
    co_return;
}

// Shared by both endings, which await it and then move the body themselves. It drives the machine
// to its final place, stops the digging loops and swaps the driving parts for the wrecked ones.
QorCo cBs03::coActLastAttackTackle(QorTask::QorCoArgs&) {
    removeObjAdjust(0);
    playCues(Bs03Cue::kRushStart);
    playObjSeq(kBody[1], 3);
    playObjSeq(kLeadLeg[1], 6);
    playOtherAnim(1);
    // Both loops run beside the drive, set their own flags and go on until those flags are cleared
    // after the halt.
    startCo<&cBs03::coSubFollowWall>(this, kGroupLoops);
    startCo<&cBs03::coSubBreakCell>(this, kGroupLoops);
    clearCameraShakes();

    const float target = arrivalX() + float(rushCount) * kRushStep + 48.0f;
    const float distance = target - getPosition().x;
    // Dividing by 16 gives a steady 16 units a frame: 800 units take 50 frames. When the target is
    // not ahead no move is started, the loop below is skipped and the body is simply placed at the
    // target.
    const float duration = distance / 16.0f;
    if (distance > 0.0f) motion.startMove(0, QorObjMotion::kLinear, 0, distance, duration);
    shakeCamera(1.0f, duration);
    vibrate(1.0f, duration, kVibTackle);
    co_await qorNextFrame();

    bool heard = false;
    while (hasSpeed(0)) {
        // The arrival cue is played once, on the first frame inside the box, and takes over from
        // the rumble on loop 0. That loop is cleared again after the drive, in case the box was
        // never entered.
        if (!heard && isWithin(*this, 264.0f, 240.0f)) {
            heard = true;
            playCues(Bs03Cue::kArrive);
            clearLoopBit(0);
        }
        co_await qorNextFrame();
    }
    clearLoopBit(0);
    setCurrentAndInitialX(target);
    playCues(Bs03Cue::kHalt);
    clearCameraShakes();
    shakeCamera(10.0f, 30.0f);
    // Clearing the flags lets the loops leave by themselves. coSubBreakCell still has work to do
    // after its loop, ending its sound and clearing one more column, which stopping it outright
    // would skip.
    clearFlag(kBreakCellsActive | kFollowWallActive);
    // What stays on show are parts 3, 4 and 5, which get their new sequences just below.
    for (uint32_t part : {0u, 7u, 1u, 2u, 6u}) setObjSeqVisible(false, part);
    playObjSeq(kOther[2], 4);
    playObjSeq(kBody[3], 5);
    playObjSeq(kBody[2], 3);
    playCues(Bs03Cue::kCrash);
    placeDeadRearPart();
    setPartOffset(5, QorVec3());
    for (uint32_t part : {5u, 4u})
        if (QorObjSeq* seq = getObjSeq(part)) seq->setRenderPass(24);
    if (QorObjSeq* seq = getObjSeq(3)) seq->setRenderPass(25);
    co_return;
}

// Rises 72 units in 51.2 frames, then turns the vertical move into an endless fall. It returns
// with both axes still moving, so callers must wait for the body to leave the camera box, not for
// it to stop.
QorCo cBs03::coActLastAttackJumpFall(QorTask::QorCoArgs&) {
    motion.startMove(0, QorObjMotion::kDecelerateEndless, 0, 768.0f, 170.667f);
    motion.startMove(1, QorObjMotion::kDecelerate, 0, 72.0f, 51.2f);
    playCues(Bs03Cue::kJump);
    co_await qorNextFrame();
    while (hasSpeed(1)) co_await qorNextFrame();
    motion.startMove(1, QorObjMotion::kAccelerateEndless, 0, -96.0f, 51.2f);
    co_return;
}

QorCo cBs03::coActLastAttackDefault(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs03::coActLastAttackTackle>(this);
    hits().flags |= kHitActive;
    // Set in the same step that lets hits land again, so that a killing blow on this body gets no
    // further than the guard in onDead.
    setFlag(kLastAttackBody);

    const QorVec3 here = getPosition();
    SPtr second(new cBs03(&here, kVariantSecondBody));
    partner = second.get();
    if (second) addToSceneLayer(second.get(), kSceneLayer, nullptr);

    auto leap = startCo<&cBs03::coActLastAttackJumpFall>(this, kGroupAction);
    // Ends in one of two ways: the body is slashed, or it leaves the box untouched. Slow motion
    // and the separate speeds belong to the first case only.
    while (isWithin(*this, 816.0f, 240.0f)) {
        if (hasFlag(kSlashed)) {
            if (cScene* scene = currentScene()) scene->setSlowMotion(kSlowRate, kSlowFrames);
            setObjSeqVisible(false, 5);
            // This body gets 2.0 along x, while the other one gets 2.4 along x and 0.8 along y in
            // coActSlashedBody. The difference is what pulls the two halves apart.
            setTimeFactor(motion, 0, 2.0f);
            setBattleState(kStateSlashed);
            playCues(Bs03Cue::kSlash);
            break;
        }
        co_await qorNextFrame();
    }
    while (leap->isEnd == 0) co_await qorNextFrame();
    while (isWithin(*this, 816.0f, 240.0f)) co_await qorNextFrame();
    // The leap has to reach its fall before leaving the box counts. The wave comes as the body
    // passes the 240 limit, and death waits for the wider 720 one, so the splash has time to play.
    spawnWaveRow(0, 64.0f);
    vibrate(0.5f, 50.0f, kVibWave);
    setBattleState(kStateLastAttackEnd);
    while (isWithin(*this, 816.0f, 720.0f)) co_await qorNextFrame();
    switchAction<&cBs03::coActDead>(this);
    co_return;
}

QorCo cBs03::coActLastAttackAllyAssist(QorTask::QorCoArgs&) {
    while (!isBattleState(kStateAllyReady)) co_await qorNextFrame();
    co_await qorCall<&cBs03::coActLastAttackTackle>(this);
    setBattleState(kStateAllyAttack);
    if (cScene* scene = currentScene()) scene->setSlowMotion(kSlowRate, kSlowFrames);
    // Both moves are endless because the loops below wait for the body to leave the camera box and
    // nothing else here would carry it there.
    motion.startMove(0, QorObjMotion::kAccelerateEndless, 0, -16.0f, 24.0f);
    motion.startMove(1, QorObjMotion::kDecelerateEndless, 0, 32.0f, 12.0f);
    playCues(Bs03Cue::kJump);
    startCo<&cBs03::coDamageEff>(this, kGroupEffects, 3u, kRoot.word);
    while (isWithin(*this, 816.0f, 240.0f)) co_await qorNextFrame();
    spawnWaveRow(0, 64.0f);
    vibrate(0.5f, 50.0f, kVibWave);
    setBattleState(kStateLastAttackEnd);
    while (isWithin(*this, 816.0f, 720.0f)) co_await qorNextFrame();
    co_await qorNextFrame();
    switchAction<&cBs03::coActDead>(this);
    co_return;
}

QorCo cBs03::coActSlashedBody(QorTask::QorCoArgs&) {
    // The cleanup holds the request to end this body, so none of the paths below needs its own.
    auto cleanup = co_await qorCleanup([this] { requestEnd(); });
    auto leap = startCo<&cBs03::coActLastAttackJumpFall>(this, kGroupAction);
    while (isWithin(*this, 816.0f, 240.0f)) {
        if (hasFlag(kSlashed)) {
            startCo<&cBs03::coDamageEff>(this, kGroupEffects, 3u, kRoot.word);
            visible = 1;
            setTimeFactor(motion, 0, 2.4f);
            setTimeFactor(motion, 1, 0.8f);
            break;
        }
        co_await qorNextFrame();
    }
    while (leap->isEnd == 0) co_await qorNextFrame();
    while (isWithin(*this, 816.0f, 240.0f)) co_await qorNextFrame();
    // Without the blow this body adds no splash of its own, and the single row spawned by
    // coActLastAttackDefault is enough.
    if (hasFlag(kSlashed)) {
        spawnWaveRow(1, 40.0f);
        vibrate(0.5f, 50.0f, kVibWave);
    }
    while (isWithin(*this, 816.0f, 720.0f)) co_await qorNextFrame();
    co_return;
}

QorCo cBs03::coActDead(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { requestEnd(); });
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    // The gimmick is kept until the common death has run to its end. It may be gone by then, hence
    // the check.
    if (cWork* g = gimmick.get()) g->requestEnd();
    co_return;
}

}  // namespace Bs03
