/*
 * Drives a moon through a chain of actions, each switching to the next: wait, flash, flight and
 * sinking. Two bytes set from outside open the gates: shotNotice starts the flash and burstNotice
 * ends the sinking. The steps between them run on the times copied from the creation record. At
 * the burst the moon asks the boss's shell manager for the pillar, a separate shell that burns
 * until its end action is run.
 */
#include "game/boss/bs11/cEshBs11_MoonfallTwi.h"

#include <cmath>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace {

using namespace Bs11Shells;

constexpr cLabelWord kMoonStandby{"ef_Month_standby"};
constexpr cLabelWord kMoonFlash{"ef_Month_flash"};
constexpr cLabelWord kMoon{"ef_Month"};
constexpr cLabelWord kFireWall{"ef_Fire wall"};
constexpr cLabelWord kFireWallEnd{"ef_Fire wall_end"};
// The moon flies to this short of its fall point and sinks the rest.
constexpr float kSinkDepth = 32.0f;
constexpr float kQuakeInterval = 15.0f;

}  // namespace

void playMoonfallTwiShotSound(cWork* work) { playCue(work, 0xb89f29c4u, 0x8001); }
void playPillarOfFireSound(cWork* work) { playCue(work, 0xf46d2d3eu, 0x8001); }

// ---------------------------------------------------------------------------------------------
// The moon

cEshBs11_MoonfallTwi::cEshBs11_MoonfallTwi(const cCreateParam& param)
    : cEshBs11_Base(param),
      fallPoint(param.fallPoint),
      omenTime(param.omenTime),
      moveTime(param.moveTime),
      sinkTime(param.sinkTime),
      pillarTime(param.pillarTime) {
    // The unit vector of the flight: a path of (30, -40, 0) has length 50 and gives (0.6, -0.8,
    // 0). A moon created on its fall point gets a zero vector instead of a division by zero.
    const QorVec3 d = fallPoint - param.position;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    direction = length > 0.0f ? d * (1.0f / length) : QorVec3();
    createObjSeq(kEffectOsb, kRenderPass, 0);
    playObjSeq(kMoonStandby, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
}

cEshBs11_MoonfallTwi* cEshBs11_MoonfallTwi::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_MoonfallTwi>(param);
}

QorCo cEshBs11_MoonfallTwi::coActStart(QorTask::QorCoArgs&) {
    while (shotNotice == 0) co_await qorNextFrame();
    switchAction<&cEshBs11_MoonfallTwi::coActShotOmen>(this);
    co_return;
}

QorCo cEshBs11_MoonfallTwi::coActShotOmen(QorTask::QorCoArgs&) {
    playObjSeq(kMoonFlash, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, omenTime);
    switchAction<&cEshBs11_MoonfallTwi::coActShotMove>(this);
    co_return;
}

QorCo cEshBs11_MoonfallTwi::coActShotMove(QorTask::QorCoArgs&) {
    playObjSeq(kMoon, 0);
    playMoonfallTwiShotSound(this);
    // With the direction (0.6, -0.8) the flight stops 19.2 to the left of the fall point and 25.6
    // above it. A zero direction makes the target the fall point itself.
    const QorVec3 target(fallPoint.x - kSinkDepth * direction.x, fallPoint.y - kSinkDepth * direction.y, 0.0f);
    // Awaited, so the sinking cannot begin before the flight has ended.
    co_await qorCall<&cEshBs11_MoonfallTwi::coUpdateMove_Point_EaseIn>(this, target, moveTime);
    switchAction<&cEshBs11_MoonfallTwi::coActGroundFill>(this);
    co_return;
}

QorCo cEshBs11_MoonfallTwi::coActGroundFill(QorTask::QorCoArgs&) {
    sinking = 1;
    // Started and not awaited, so the burst notice is watched during the sinking. A notice that
    // comes early, even before this action, cuts the sinking short.
    startCo<&cEshBs11_MoonfallTwi::coUpdateMove_Point_Linear>(this, kGroupAction, fallPoint, sinkTime);
    while (burstNotice == 0) co_await qorNextFrame();
    cBs11_Base* b = getBoss();
    // Without a boss or a shell manager the moon still ends, but leaves no pillar.
    if (b != nullptr && b->shellManager) b->shellManager->createPillarOfFire(pillarTime, createWord1);
    // Gone in the frame its pillar rises, through the plain end.
    endRequest = 1;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The pillar of fire

cEshBs11_MoonfallTwi_PillarOfFire::cEshBs11_MoonfallTwi_PillarOfFire(const cCreateParam& param)
    : cEshBs11_Base(param) {
    movement().directionFlags = param.params[1] != 0 ? 1u : 0u;
    createObjSeq(kEffectOsb, kRenderPass, 0);
    playObjSeq(kFireWall, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
}

cEshBs11_MoonfallTwi_PillarOfFire* cEshBs11_MoonfallTwi_PillarOfFire::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_MoonfallTwi_PillarOfFire>(param);
}

QorCo cEshBs11_MoonfallTwi_PillarOfFire::coActStart(QorTask::QorCoArgs&) {
    startCo<&cEshBs11_MoonfallTwi_PillarOfFire::coPlaySound_BS11_MF_PILLAR_OF_FIRE>(this, kGroupAction);
    // Keeps the start action alive with nothing to do; the pillar does not end itself here.
    for (;;) co_await qorNextFrame();
    co_return;
}

QorCo cEshBs11_MoonfallTwi_PillarOfFire::coPlaySound_BS11_MF_PILLAR_OF_FIRE(QorTask::QorCoArgs&) {
    // Starting from zero makes the first frame sound, vibrate and shake at once.
    float timer = 0.0f;
    for (;;) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            // Set afresh rather than added to, so any overshoot is dropped. The vibration and the
            // shake are given the same interval, so each lasts about until the next one.
            timer = kQuakeInterval;
            playPillarOfFireSound(this);
            requestVibration({1.0f, kQuakeInterval, 1, 0, kAlivePlayers});
            shakeCamera(2.5f, kQuakeInterval);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEshBs11_MoonfallTwi_PillarOfFire::coActEnd(QorTask::QorCoArgs&) {
    playObjSeq(kFireWallEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Set only after the closing picture has played out; an earlier request could cut it off.
    endRequest = 1;
    endDone = 1;
    co_return;
}
