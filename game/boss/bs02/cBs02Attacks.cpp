// Boss 02's attacks: spores beside the patrol, footholds and the press, each handing its shells
// to a controller that the boss only watches.
#include <cfloat>
#include <cmath>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/bs02/cEshBs02PressControl.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs02 {

namespace {

constexpr cLabelWord kAttackSporeCharge{"spore_charge"};
constexpr cLabelWord kSporeShot{"spore_shot"};
constexpr cLabelWord kAttackMove{"move"};
constexpr cLabelWord kFootingCharge{"mushfooting_charge"};
constexpr cLabelWord kFootingShot{"mushfooting_shot"};
constexpr cLabelWord kFootingReturn{"mushfooting_return"};
constexpr cLabelWord kPressCharge{"press_charge"};
constexpr cLabelWord kPressBase{"press_base"};
constexpr cLabelWord kPressFall{"press_fall"};
constexpr cLabelWord kPressLanding{"press_landing"};
constexpr cLabelWord kMushbodyChange{"mushbody_change"};
constexpr cLabelWord kBeautyChange{"beauty_change"};
constexpr cLabelWord kVibrationPress{"Bs02 プレス"};

}  // namespace

// Runs beside the patrol: it changes only the animation and the recorded state, so it ends by
// restoring both instead of switching to coActMove.
QorCo cBs02::coActAttackHoushi(QorTask::QorCoArgs&) {
    startAction(kActionSpore);
    playObjSeq(kAttackSporeCharge, 0);
    co_await qorCall<&cBsWork::coWaitProc>(this, BossShared::labelLength(*this, 0, kAttackSporeCharge));
    playObjSeq(kSporeShot, 0);
    playSporeShotCue();
    co_await qorCall<&cBsWork::coWaitProc>(this, BossShared::labelLength(*this, 0, kSporeShot));
    // The returned pointer is dropped, because the boss does not wait for the spores.
    createControl(Control::Houshi, isHardBossDifficulty() ? 1 : 0);
    attackedOnce = 1;
    startAction(kActionMove);
    playObjSeq(kAttackMove, 0);
    co_return;
}

// Holds the boss still until the foothold controller is gone, then restarts patrol and swing
// through coActMove.
QorCo cBs02::coActAttackAshiba(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    startAction(kActionFoothold);
    playObjSeq(kFootingCharge, 0);
    playFootholdChargeCues();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(kFootingShot, 0);
    const QorTWeakPointer<cWork> control = createControl(Control::Ashiba, isHardBossDifficulty() ? 1 : 0);
    while (control.get() != nullptr) co_await qorNextFrame();
    playObjSeq(kFootingReturn, 0);
    playFootholdReturnCues();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    attackedOnce = 1;
    switchAction<&cBs02::coActMove>(this);
    co_return;
}

QorCo cBs02::coActAttackPress(QorTask::QorCoArgs&) {
    // The height to climb back to at the end; the fall overwrites the position.
    const QorVec3 start = getPosition();
    startAction(kActionPress);
    // Without map movement the body would never be on the ground, and the wait for the floor would
    // not end.
    movement().flags |= kMoveMap;
    movement().body = {0.0f, -0.5f, 64.0f, 32.0f, 2, 2, 0};
    playObjSeq(kPressCharge, 0);
    playPressChargeCues();
    co_await qorCall<&cBsWork::coWaitProc>(this, pressWarnTime);

    createObjSeq(kOsbName, 15, 1);
    playObjSeq(kPressBase, 1);
    playObjSeq(kPressFall, 0);
    setSpeedAccel(1, 0.0f, pressFallAccel, FLT_MAX);
    // The fall has no time limit: it ends only on a floor.
    while (!isOnGround()) co_await qorNextFrame();
    // Raised for one frame only: it is set before the controller is created and cleared after the
    // next frame.
    pressLanded = 1;
    shakeCamera(2.0f, 30.0f);
    vibrate(0.5f, 30.0f, kVibrationPress);
    motion.stopPositionMoves();
    clearSpeeds();
    playObjSeq(kPressLanding, 0);
    playPressLandingCues();
    const QorTWeakPointer<cWork> control = createControl(Control::Press, isHardBossDifficulty() ? 1 : 0);
    co_await qorNextFrame();
    pressLanded = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, pressChangeDelay);

    playObjSeq(kMushbodyChange, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    mushroomForm = 1;
    // The freeze sprites must match the form, so they change together with mushroomForm, here and
    // on the way back.
    freezing().sprites = &Bs02Record::kFreezeB;
    // Looks the controller up anew at each use, since it can disappear during any wait; null then
    // skips the messages and ends the gas wait.
    const auto press = [&control] { return dynamic_cast<EshBs02::cEshBs02PressControl*>(control.get()); };
    // The two sides talk through flags: the boss reports transformed and later rising, and the
    // controller answers with gasActDone.
    if (EshBs02::cEshBs02PressControl* c = press()) c->transformed = true;
    while (press() != nullptr && !press()->gasActDone) co_await qorNextFrame();

    playObjSeq(kBeautyChange, 0);
    playBeautyChangeCues();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    const QorVec3 p = getPosition();
    // The move animation that follows is not a press-body one, so the position is shifted once on
    // leaving them. coActOnDeathAttack makes the same shift when death interrupts the press
    // earlier.
    setPosition(QorVec3(p.x, p.y + kPressBodyDrop, p.z));
    mushroomForm = 0;
    freezing().sprites = &Bs02Record::kFreezeA;
    playObjSeq(kAttackMove, 0);
    co_await qorCall<&cBsWork::coWaitProc>(this, chanceTime);

    // Map movement goes off before the climb, so the map cannot hold the body back.
    movement().flags &= ~kMoveMap;
    if (EshBs02::cEshBs02PressControl* c = press()) c->rising = true;
    // Starting at 600 and now at 448, d is 152; a riseMaxSpeed of 4 gives a time of 38, split into
    // two moves of 76 in 19 each.
    const float d = start.y - getPosition().y;
    const float t = std::fabs(d / riseMaxSpeed);
    motion.startMove(1, 1, 0, d * 0.5f, t * 0.5f);
    while (motion.hasTrack(1)) co_await qorNextFrame();
    motion.startMove(1, 2, 0, d * 0.5f, t * 0.5f);
    while (motion.hasTrack(1)) co_await qorNextFrame();

    setFlyingBody();
    motion.stopPositionMoves();
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    switchAction<&cBs02::coActMove>(this);
    co_return;
}

}  // namespace Bs02
