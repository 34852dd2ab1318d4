/*
 * Shows a ball of light that waits for fireNotice, holds back fireDelay longer and then creates a
 * laser aimed from its own position at target. The ball keeps a weak link to that laser and stays
 * until the laser starts to end, then plays its end sequence. The laser lays its segments along
 * one fixed angle, stops hitting early and lives on its end timer, which the ball fills from
 * beamTime. The target has to be written before the delay runs out, because it is read only then.
 */
#include "game/boss/bs11/cEshBs11_SatelliteForce.h"

#include <cmath>

#include "game/boss/cLabelWord.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/GameGeometry.h"

namespace {

using namespace Bs11Shells;

constexpr float kSatellitePi = 3.14159265358979f;
constexpr cLabelWord kBall{"ef_satellite"};
constexpr cLabelWord kBallShot{"ef_satellite_shot"};
constexpr cLabelWord kBallEnd{"ef_satellite_end"};
constexpr cLabelWord kForce{"ef_force"};
constexpr float kSegmentSpacing = 16.0f;
// The beam hits only in its first frames.
constexpr float kHitFrames = 2.0f;
constexpr int32_t kLaserRecord = 16;

}  // namespace

void playSatelliteForceShotSounds(cWork* work) {
    playCue(work, 0xc4029032u, 0x8003);
    playCue(work, 0xc402070du, 0x8001);
}

// ---------------------------------------------------------------------------------------------
// Ball of light

cEshBs11_SatelliteForce_BallLight::cEshBs11_SatelliteForce_BallLight(const cCreateParam& param)
    : cEshBs11_Base(param), fireDelay(param.fireDelay), beamTime(param.beamTime) {
    createObjSeq(kEffectOsb, kRenderPass, 0);
    playObjSeq(kBall, 0);
    attachHitParamsToObjSeq(0);
    // The base constructor clears this flag, so the ball hits only because it is set again here.
    hits().flags |= kHitActive;
}

cEshBs11_SatelliteForce_BallLight* cEshBs11_SatelliteForce_BallLight::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_SatelliteForce_BallLight>(param);
}

QorCo cEshBs11_SatelliteForce_BallLight::coActStart(QorTask::QorCoArgs&) {
    QorTWeakPointer<cEshBs11_SatelliteForce_Laser> laser;
    // Ended for another reason while it fires: its laser goes too.
    auto cleanup = co_await qorCleanup([&laser] {
        if (cEshBs11_SatelliteForce_Laser* beam = laser.get()) beam->endRequest = 1;
    });
    while (fireNotice == 0) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, fireDelay);
    playSatelliteForceShotSounds(this);
    playObjSeq(kBallShot, 0);
    cEshBs11_SatelliteForce_Laser::cCreateParam param;
    param.master = getMaster();
    param.boss = getBoss();
    param.lifeRecord = getBossLifeRecord(kLaserRecord);
    param.attackRecord = getBossAttackRecord(kLaserRecord);
    param.defenceRecord = getBossDefenceRecord(kLaserRecord);
    param.position = getPosition();
    param.endTimer = beamTime;
    // Degrees, counted from the positive x axis: a target 100 to the right and 100 below gives
    // atan2(-100, 100), which is -45. The angle is fixed here, so the beam does not follow a later
    // change of target.
    param.angle = std::atan2(target.y - param.position.y, target.x - param.position.x) * 180.0f / kSatellitePi;
    laser = cEshBs11_SatelliteForce_Laser::create(param);
    // Waits for the laser's ending mark, not its removal. A laser that could not be created reads
    // as null and ends the wait at once.
    for (;;) {
        const cEshBs11_SatelliteForce_Laser* beam = laser.get();
        if (beam == nullptr || beam->ending != 0) break;
        co_await qorNextFrame();
    }
    // With the link dropped, the cleanup has no laser left to end.
    laser = nullptr;
    endRequest = 1;
    co_return;
}

QorCo cEshBs11_SatelliteForce_BallLight::coActEnd(QorTask::QorCoArgs&) {
    // endDone is set only after the sequence stops, since coMain removes the shell as soon as it
    // sees it.
    playObjSeq(kBallEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    endRequest = 1;
    endDone = 1;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Laser

cEshBs11_SatelliteForce_Laser::cEshBs11_SatelliteForce_Laser(const cCreateParam& param)
    : cEshBs11_Base(param), angle(param.angle) {
    QorVec3 d;
    angleToVector(d, angle * kSatellitePi / 180.0f);
    for (uint32_t i = 0; i < kSegments; ++i) {
        createObjSeq(kEffectOsb, kRenderPass, i);
        playObjSeq(kForce, i);
        attachHitParamsToObjSeq(i);
        // Segment centres lie 16 apart from an offset of 8: segment 0 at 8, segment 1 at 24,
        // segment 31 at 504.
        if (QorMatrix* m = getObjSeqParams(i)) m->setTranslation(d * (kSegmentSpacing * static_cast<float>(i) + 8.0f));
    }
    hits().flags |= kHitActive;
    startCo<&cEshBs11_SatelliteForce_Laser::coUpdate_HitEnd>(this, kGroupPost);
}

cEshBs11_SatelliteForce_Laser* cEshBs11_SatelliteForce_Laser::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_SatelliteForce_Laser>(param);
}

QorCo cEshBs11_SatelliteForce_Laser::coActStart(QorTask::QorCoArgs&) {
    // The action never finishes by itself; the beam leaves through endRequest, set by its end
    // timer, its ball's cleanup or the owner checks.
    for (;;) co_await qorNextFrame();
    co_return;
}

QorCo cEshBs11_SatelliteForce_Laser::coUpdate_HitEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, kHitFrames);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    co_return;
}
