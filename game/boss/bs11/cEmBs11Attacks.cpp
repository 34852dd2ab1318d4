// The rabbit head's six attacks: the flame stream, the slam with its shock rings, the row of
// ground waves, the bite, the energy ball and the javelin volleys. Each one moves the head
// between its poses, fires its shells and goes back to stay; a cancel from the boss cuts it
// short, and the ground waves, the ball and the javelin still held are asked to end then.
#include <cmath>
#include <cstdint>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/cBs11EffectLinks.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Energy.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_FlameRadiation.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Javelin.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_ShockWave.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"

using namespace Bs11AttackLabel;
using namespace Bs11Label;

namespace {

// The climb blend of a flame by the shells left after it, so that the stream fans out.
constexpr float kFlameBlends[4] = {0.4f, 1.0f, 0.6f, 0.0f};
// The recoil of the stream pulls the two front points back by this much.
constexpr float kFlameRecoilX = 16.0f;
constexpr float kFireShotInterval = 24.0f;
constexpr float kSlamTurnAngle = 74.0f;
// The swing's end points of control points 0 to 2, on the head's base line.
constexpr float kSlamSwingX[3] = {208.0f, 144.0f, 80.0f};
constexpr int32_t kSlamSwingCurveY[3] = {1, 2, 2};
constexpr int32_t kSlamRings = 3;
constexpr float kSlamRingSpacing = 80.0f;
// The shock rings and the ground waves run along the floor this far below the head.
constexpr float kFloorBelowHead = 32.0f;
constexpr float kShockWaveSpacing = 32.0f;
constexpr float kShockPoseTime = 30.0f;
constexpr float kJavelinRaiseTime = 30.0f;
constexpr float kJavelinRaiseWait = 20.0f;
// A head at most this far below the camera's centre raises itself to fire its energy.
constexpr float kEnergyRaisedBelow = 16.0f;
// Curve types of the one-point motion move.
constexpr int32_t kCurveConstant = 0;
constexpr int32_t kCurveFromRest = 1;
constexpr int32_t kCurveToRest = 2;

float param(uint32_t sheet, uint32_t name) { return getParamValue(sheet, name); }

// Move to pose P in T, both axes.
QorCoCall moveTo(cEmBs11* head, const cEmBs11::Pose& pose, float frames) {
    return qorCall<&cEmBs11::coUpdate_MovePos_EaseOutIn>(head, &pose, frames, uint8_t{1}, uint8_t{1});
}

QorCoCall wait(cEmBs11* head, float frames) { return qorCall<&QorWorkBase::waitProc>(head, frames); }

QorVec3 pointOf(const cEmBs11& head, uint32_t index) {
    const EmBs11::ObjLink::cInfo* point = head.chainControl ? head.chainControl->point(index) : nullptr;
    return point != nullptr ? point->pos : QorVec3();
}

// Asks the shell still held to end, and lets it go.
void endHeldShell(QorTWeakPointer<cEsh_Base>& link) {
    if (cEsh_Base* shell = link.get()) shell->endRequest = 1;
    link = nullptr;
}

}  // namespace

void cEmBs11::enterAttack(int32_t state, bool moveSound) {
    enterState(state);
    startCo<&cEmBs11::coSub_Check_ActionCancel>(this, kGroupAction);
    if (moveSound) playSeMove();
}

template <class Record>
void cEmBs11::fillShellRecord(Record& record, const QorVec3& position, int32_t recordIndex) const {
    record.master = const_cast<cEmBs11*>(this);
    record.boss = getBoss();
    record.params[1] = createWord1;
    record.position = position;
    record.lifeRecord = getBossLifeRecord(recordIndex);
    record.attackRecord = getBossAttackRecord(recordIndex);
}

// ---------------------------------------------------------------------------------------------
// Flame radiation

void cEmBs11::createFlame(uint32_t sheet, int32_t shellsLeft) {
    cEshBs11_RabbitHead_FlameRadiation::cCreateParam record;
    fillShellRecord(record, getLeadPartPosBy(8.0f, -20.0f), 3);
    record.defenceRecord = getBossDefenceRecord();
    // Taken as unsigned, the last shell of a stream of one (-1 left) reads the fourth entry.
    record.climbBlend = kFlameBlends[static_cast<uint32_t>(shellsLeft) % 4u];
    float speed = param(sheet, kFlameSpeedX);
    while (speed < 0.0f) speed += 360.0f;
    record.speedX = std::fmod(speed, 360.0f);
    record.dipLengthX = param(sheet, kFlameDipX);
    record.dipY = param(sheet, kFlameDipY);
    record.dipRange = param(sheet, kFlameDipRange);
    record.climbAccelMax = param(sheet, kFlameClimbMax);
    record.climbAccelMin = param(sheet, kFlameClimbMin);
    record.climbSpeedMax = param(sheet, kFlameClimbSpeed);
    cEshBs11_RabbitHead_FlameRadiation::create(record);
}

QorCo cEmBs11::coAction_FlameRadiation(QorTask::QorCoArgs&) {
    const uint32_t sheet = getParamSheetAttack00();
    enterAttack(kStateFlameRadiation);
    co_await moveTo(this, kPoseRaised, param(sheet, kFlameRaise));

    playSeChargeFire();
    playObjSeq(kHeadChargeFire, 0);
    co_await wait(this, param(sheet, kFlameOmen));

    startCo<&cEmBs11::coPlaySound_BS11_RABBIT_FIRE_SHOT>(this, kGroupFireSound);
    playObjSeq(kHeadShot, 0);
    float timer = 0.0f;
    const float interval = param(sheet, kFlameInterval);
    int32_t shellsLeft = static_cast<int32_t>(getParamValueInt(sheet, kFlameCount));
    // The stream pushes the head back a little while it lasts.
    Pose recoil;
    for (uint32_t i = 0; i < 4; ++i) recoil[i] = kPoseRaised[i];
    recoil[0].x -= kFlameRecoilX;
    recoil[1].x -= kFlameRecoilX;
    startCo<&cEmBs11::coUpdate_MovePos_EaseOut>(this, kGroupAction, &recoil, static_cast<float>(shellsLeft) * interval,
                                                uint8_t{1}, uint8_t{1});
    // The first flame leaves in the stream's first frame; however few were asked for, one does.
    for (;;) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            timer = interval;
            --shellsLeft;
            createFlame(sheet, shellsLeft);
            vibrate(0.5f, interval);
            if (shellsLeft < 1) break;
        }
        co_await qorNextFrame();
    }
    stopCoroutines(kGroupFireSound);
    playHeadAnim(kAnimShotEnd);

    while (!isHeadAnimOver()) co_await qorNextFrame();
    playStayLook();
    co_await wait(this, param(sheet, kFlameAfter));
    co_await moveTo(this, kPoseHome, param(sheet, kFlameReturn));
    finish();
    co_return;
}

QorCo cEmBs11::coPlaySound_BS11_RABBIT_FIRE_SHOT(QorTask::QorCoArgs&) {
    const int32_t state = stateWord;
    while (stateWord == state) {
        playSeFireShot();
        co_await wait(this, kFireShotInterval);
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Slam

QorCo cEmBs11::coAction_Slam(QorTask::QorCoArgs&) {
    const uint32_t sheet = getParamSheetAttack00();
    enterAttack(kStateSlam);
    co_await moveTo(this, kPoseRaised, param(sheet, kSlamRaise));
    co_await wait(this, param(sheet, kSlamRaiseWait));

    subState = 1;
    playSeSlamRaise();
    float duration = param(sheet, kSlamTurn);
    startCo<&cEmBs11::coUpdate_MovePos_Linear>(this, kGroupAction, &kPoseSlam, duration, uint8_t{1}, uint8_t{1});
    co_await qorCall<&cEmBs11::coUpdate_HeadAngle_Rot>(this, kSlamTurnAngle, duration);
    co_await wait(this, param(sheet, kSlamTurnWait));

    playSeSlamSwing();
    duration = param(sheet, kSlamSwing);
    for (uint32_t i = 0; i < 3; ++i) {
        startCo<&cEmBs11::coUpdate_Move>(this, kGroupAction, static_cast<int32_t>(i),
                                         QorVec3(kSlamSwingX[i], 0.0f, 0.0f) - pointOf(*this, i), duration,
                                         kCurveConstant, kSlamSwingCurveY[i]);
    }
    co_await qorCall<&cEmBs11::coUpdate_HeadAngle_Rot>(this, 0.0f, duration);

    subState = 2;
    playObjSeq(kHeadSlam, 0);
    QorVec3 ring;
    getLeadPartPos(ring);
    ring.y = getPosition().y - kFloorBelowHead;
    // Along the floor back towards the head's body.
    const float step = (movement().directionFlags & 1u) != 0 ? kSlamRingSpacing : -kSlamRingSpacing;
    for (int32_t i = 0; i < kSlamRings; ++i) {
        if (cHitWork* effect = bs11EffectLinks().createOneShot(ring, Bs11Shells::kEffectOsb, kSlamShockWave))
            effect->movement().directionFlags = movement().directionFlags;
        ring.x += step;
    }
    playSeSlamImpact();
    vibrate(0.5f, 30.0f);
    shakeCamera(2.0f, 30.0f);
    co_await wait(this, param(sheet, kSlamSwingWait));

    playStayLook();
    co_await wait(this, param(sheet, kSlamReturnWait));
    co_await moveTo(this, kPoseHome, param(sheet, kSlamReturn));
    finish();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Shock wave

QorCo cEmBs11::coAction_ShockWave(QorTask::QorCoArgs&) {
    QorTWeakPointer<cEsh_Base> shell;
    auto cleanup = co_await qorCleanup([&shell] { endHeldShell(shell); });
    const uint32_t sheet = getParamSheetShockWave();
    enterAttack(kStateShockWave);
    co_await moveTo(this, kPoseShockWave, kShockPoseTime);
    co_await wait(this, param(sheet, kShockPoseWait));

    playSeChargeShock();
    playObjSeq(kHeadChargeShock, 0);
    co_await wait(this, param(sheet, kShockOmen));

    playObjSeq(kHeadShot, 0);
    {
        cEshBs11_RabbitHead_ShockWave::cCreateParam record;
        QorVec3 at = getLeadPartPosBy(32.0f, 0.0f);
        at.y = getPosition().y - kFloorBelowHead;
        fillShellRecord(record, at, 4);
        record.interval = param(sheet, kShockInterval);
        record.spacing = kShockWaveSpacing;
        record.holdTime = param(sheet, kShockHold);
        shell = cEshBs11_RabbitHead_ShockWave::create(record);
    }
    // Until the last wave has played out.
    for (;;) {
        const cEsh_Base* held = shell.get();
        if (held == nullptr || held->ending != 0) break;
        co_await qorNextFrame();
    }
    playHeadAnim(kAnimShotEnd);

    while (!isHeadAnimOver()) co_await qorNextFrame();
    playStayLook();
    co_await wait(this, param(sheet, kShockAfter));
    co_await moveTo(this, kPoseHome, param(sheet, kShockReturn));
    finish();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Biting

QorCo cEmBs11::coAction_Biting(QorTask::QorCoArgs&) {
    const uint32_t sheet = getParamSheetAttack01();
    enterAttack(kStateBiting);
    co_await moveTo(this, kPoseBite, param(sheet, kBiteLower));
    co_await wait(this, param(sheet, kBiteLowerWait));

    playSeBiteStandby();
    playHeadAnim(kAnimBiteStandby);
    co_await wait(this, param(sheet, kBiteOmen));

    // Only the head point lunges: first with the mouth open, then biting.
    playSeTackle();
    playObjSeq(kHeadBiteTackle, 0);
    co_await qorCall<&cEmBs11::coUpdate_Move>(this, 0, QorVec3(param(sheet, kBiteOpenDistance), 0.0f, 0.0f),
                                              param(sheet, kBiteOpenTime), kCurveFromRest, kCurveConstant);
    playSeBite();
    playHeadAnim(kAnimBite);
    co_await qorCall<&cEmBs11::coUpdate_Move>(this, 0, QorVec3(param(sheet, kBiteCloseDistance), 0.0f, 0.0f),
                                              param(sheet, kBiteCloseTime), kCurveToRest, kCurveConstant);
    co_await wait(this, param(sheet, kBiteAfter));

    playObjSeq(kHeadBiteBack, 0);
    const float duration = param(sheet, kBiteBack);
    startCo<&cEmBs11::coUpdate_Move>(this, kGroupAction, 0, kPoseBite[0] - pointOf(*this, 0), duration, kCurveConstant,
                                     kCurveConstant);
    float elapsed = 0.0f;
    for (;;) {
        elapsed += getDeltaTime();
        if (elapsed >= duration) break;
        co_await qorNextFrame();
    }
    playStayLook();
    co_await wait(this, param(sheet, kBiteBackWait));
    co_await moveTo(this, kPoseHome, param(sheet, kBiteReturn));
    finish();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Energy

QorCo cEmBs11::coAction_Energy(QorTask::QorCoArgs&) {
    QorTWeakPointer<cEsh_Base> shell;
    auto cleanup = co_await qorCleanup([&shell] { endHeldShell(shell); });
    const uint32_t sheet = getParamSheetAttack02();
    enterAttack(kStateEnergy, false);
    QorVec3 camera;
    getCameraPosition(camera);
    // A head high on the screen raises itself; a low one keeps its head down.
    const Pose& poseA = getPosition().y <= camera.y - kEnergyRaisedBelow ? kPoseRaised : kPoseEnergyLow;
    playSeMove();
    co_await moveTo(this, poseA, param(sheet, kEnergyRaise));
    co_await wait(this, param(sheet, kEnergyRaiseWait));

    playHeadAnim(kAnimChargeEnergy);
    {
        cEshBs11_RabbitHead_Energy::cCreateParam record;
        fillShellRecord(record, getLeadPartPosBy(38.0f, -32.0f), 5);
        record.rabbitHead = this;
        record.aimOffsetY = param(sheet, kEnergyAimOffsetY);
        record.firingPoint = getLeadPartPosBy(38.0f, -34.0f);
        record.baseAngle = param(sheet, kEnergyBaseAngle);
        record.chargeCycles = getParamValueInt(sheet, kEnergyCharges);
        record.shotWait = param(sheet, kEnergyOmen);
        record.coneWidth = param(sheet, kEnergyCone);
        record.flightSpeed = param(sheet, kEnergySpeed);
        cEshBs11_RabbitHead_Energy* ball = cEshBs11_RabbitHead_Energy::create(record);
        heldShells[0] = ball;
        shell = ball;
    }
    // The head goes on once the ball is on its way.
    for (;;) {
        const auto* ball = static_cast<const cEshBs11_RabbitHead_Energy*>(shell.get());
        if (ball == nullptr || ball->launched != 0) break;
        co_await qorNextFrame();
    }
    shell = nullptr;

    playHeadAnim(kAnimShotEnergy);
    // A small kick back as it fires.
    Pose poseB;
    for (uint32_t i = 0; i < 4; ++i) poseB[i] = poseA[i];
    poseB[0] = poseB[0] + QorVec3(-8.0f, 4.0f, 0.0f);
    poseB[1] = poseB[1] + QorVec3(-4.0f, 2.0f, 0.0f);
    co_await qorCall<&cEmBs11::coUpdate_MovePos_EaseOut>(this, &poseB, 6.0f, uint8_t{1}, uint8_t{1});

    const float after = param(sheet, kEnergyAfter);
    startCo<&cEmBs11::coUpdate_MovePos_EaseOutIn>(this, kGroupAction, &poseA, after, uint8_t{1}, uint8_t{1});
    while (!isHeadAnimOver()) co_await qorNextFrame();
    playStayLook();
    co_await wait(this, after);
    co_await moveTo(this, kPoseHome, param(sheet, kEnergyReturn));
    finish();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Javelin

QorCo cEmBs11::coAction_Javelin(QorTask::QorCoArgs&) {
    QorTWeakPointer<cEsh_Base> shell;
    auto cleanup = co_await qorCleanup([&shell] { endHeldShell(shell); });
    const uint32_t sheet = getParamSheetAttack02();
    enterAttack(kStateJavelin);
    co_await moveTo(this, kPoseRaised, kJavelinRaiseTime);
    co_await wait(this, kJavelinRaiseWait);

    playHeadAnim(kAnimChargeEnergy);
    co_await wait(this, param(sheet, kJavelinOmen));

    {
        cEshBs11_RabbitHead_Javelin::cCreateParam record;
        record.master = this;
        record.boss = getBoss();
        record.params[0] = static_cast<int32_t>(randomInt(0) & 1u);
        record.params[1] = createWord1;
        record.spacing = param(sheet, kJavelinSpacing);
        record.startSpeed = param(sheet, kJavelinStartSpeed);
        record.acceleration = param(sheet, kJavelinAccel);
        record.maxSpeed = param(sheet, kJavelinMaxSpeed);
        record.dropWait = param(sheet, kJavelinDropWait);
        record.interval = param(sheet, kJavelinInterval);
        cEshBs11_RabbitHead_Javelin* javelin = cEshBs11_RabbitHead_Javelin::create(record);
        heldShells[1] = javelin;
        shell = javelin;
    }
    // The javelin lives until its spears are done.
    while (shell.get() != nullptr) co_await qorNextFrame();
    playHeadAnim(kAnimShotEnd);

    while (!isHeadAnimOver()) co_await qorNextFrame();
    playStayLook();
    co_await wait(this, param(sheet, kJavelinAfter));
    co_await moveTo(this, kPoseHome, param(sheet, kJavelinReturn));
    finish();
    co_return;
}
