/*
 * Flies a charged ball in a straight line until it touches something, then throws out a ring of
 * spiralling pieces. The ball's coActStart charges and switches to coActMove, which sets the
 * speeds once and then polls contact; onHitTarget only raises that byte, so target hits and map
 * touches lead to the same burst. Each piece keeps its own speeds, which two side coroutines
 * change while updatePosition turns them into a place about the burst point.
 */
#include "game/boss/bs11/cEshBs11_RabbitHead_Energy.h"

#include <algorithm>
#include <cmath>

#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {

using namespace Bs11Shells;
using namespace Bs11AttackLabel;

constexpr float kEnergyPi = 3.14159265358979f;
constexpr float kBallRange = 64.0f;
constexpr float kPieceRange = 432.0f;
// The map stopped the last move on some side.
constexpr uint32_t kMapContact =
    cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor | cHitWork::kMoveCeilingMet;

float radians(float degrees) { return degrees * kEnergyPi / 180.0f; }

// Into [0, 360).
float wrapDegrees(float degrees) {
    while (degrees < 0.0f) degrees += 360.0f;
    // fmod keeps the sign of its dividend, so negatives are lifted first: -30 becomes 330, and 750
    // becomes 30.
    return std::fmod(degrees, 360.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The ball

cEshBs11_RabbitHead_Energy::cEshBs11_RabbitHead_Energy(const cCreateParam& param)
    : cEshBs11_RabbitHead_Base(param),
      aimOffsetY(param.aimOffsetY),
      chargeCycles(param.chargeCycles),
      firingPoint(param.firingPoint),
      shotWait(param.shotWait),
      halfCone(param.coneWidth * 0.5f),
      flightSpeed(param.flightSpeed) {
    // A head facing the other way aims about the vertical; the cone starts at the base angle.
    baseAngle = wrapDegrees(param.params[1] == 1 ? (180.0f - param.baseAngle) + halfCone : param.baseAngle - halfCone);
    createObjSeq(kEffectOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
    movement().flags |= kMoveMap;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 16.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().outOfRangeX = kBallRange;
    movement().outOfRangeY = kBallRange;
}

cEshBs11_RabbitHead_Energy* cEshBs11_RabbitHead_Energy::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_RabbitHead_Energy>(param);
}

// The constructor has already moved baseAngle to the middle of the cone, so the clamp is even on
// both sides. With a base of 15 and a cone of 75 the middle is 337.5 and shots lie from 300 up to
// 15; mirrored, the middle is 202.5 and they lie from 165 to 240.
float cEshBs11_RabbitHead_Energy::calcShotAngle() const {
    QorVec3 target;
    getTargetPlayerCenter(target);
    target.y += aimOffsetY;
    const QorVec3 d = (target - firingPoint).normalized();
    const QorVec3 b(std::cos(radians(baseAngle)), std::sin(radians(baseAngle)), 0.0f);
    // Cross and dot product give the signed turn from the cone's middle to the target, so the step
    // from 360 to 0 needs no special case. From a middle of 337.5, a target at 90 degrees is 112.5
    // away, is clamped to 37.5 and gives 15.
    float a = std::atan2(b.x * d.y - b.y * d.x, b.x * d.x + b.y * d.y) * 180.0f / kEnergyPi;
    a = std::fmin(std::fmax(a, -halfCone), halfCone);
    return wrapDegrees(baseAngle + a);
}

void cEshBs11_RabbitHead_Energy::onHitTarget(AttackInfo&) { contact = 1; }

QorCo cEshBs11_RabbitHead_Energy::coActStart(QorTask::QorCoArgs&) {
    // At least one cycle, however few were asked for.
    uint32_t cycles = 0;
    for (;;) {
        playCue(this, 0x2ef66306u, 0x8003);
        playObjSeq(kEnergyStandby0, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
        // Counted after a full play, so 0 and 1 both give one cycle; the extra frame below comes
        // only between cycles.
        if (++cycles >= chargeCycles) break;
        co_await qorNextFrame();
    }
    playObjSeq(kEnergyStandby1, 0);
    playCue(this, 0x33da35c6u, 0x8003);
    playCue(this, 0x33d9aca1u, 0x8001);
    // A position move still running would carry the ball off the firing point, from which the shot
    // angle is measured.
    motion.stopPositionMoves();
    setPosition(firingPoint);
    co_await qorCall<&QorWorkBase::waitProc>(this, shotWait);
    switchAction<&cEshBs11_RabbitHead_Energy::coActMove>(this);
    co_return;
}

QorCo cEshBs11_RabbitHead_Energy::coActMove(QorTask::QorCoArgs&) {
    playObjSeq(kEnergyFlight, 0);
    // Taken after the wait, so the target's place at launch counts; the angle is not corrected in
    // flight.
    flightAngle = calcShotAngle();
    setTrackSpeeds(std::cos(radians(flightAngle)) * flightSpeed, std::sin(radians(flightAngle)) * flightSpeed);
    launched = 1;
    for (;;) {
        // Nothing clears contact before this loop, so one raised during the charge bursts the ball
        // on the first pass.
        if ((movement().flags & kMapContact) != 0) contact = 1;
        if (contact != 0) break;
        co_await qorNextFrame();
    }
    burst();
    endRequest = 1;
    co_return;
}

void cEshBs11_RabbitHead_Energy::burst() {
    playCue(this, 0x08871aefu, 0x8003);
    playCue(this, 0x088691cau, 0x8001);
    const cEmBs11* head = getRabbitHead();
    const uint32_t sheet = head != nullptr ? head->getParamSheetAttack02() : Bs11Label::kSheetAttack02.word;
    cEshBs11_RabbitHead_Energy_Division::cCreateParam piece;
    piece.master = getMaster();
    piece.boss = getBoss();
    piece.params[1] = createWord1;
    piece.position = getPosition();
    piece.lifeRecord = getBossLifeRecord(6);
    piece.attackRecord = getBossAttackRecord(6);
    piece.turnStart = getParamValue(sheet, kBurstTurnStart);
    piece.turnAccel = getParamValue(sheet, kBurstTurnAccel);
    piece.turnMax = getParamValue(sheet, kBurstTurnMax);
    piece.moveStart = getParamValue(sheet, kBurstMoveStart);
    piece.moveSlow = getParamValue(sheet, kBurstMoveSlow);
    piece.moveAccel = getParamValue(sheet, kBurstMoveAccel);
    piece.moveMax = getParamValue(sheet, kBurstMoveMax);
    for (int32_t i = 0; i < kBurstCount; ++i) {
        // Divided as floats, since whole numbers would give 0 for each piece; twelve pieces lie 30
        // degrees apart, from 0 to 330.
        piece.direction = static_cast<float>(i) / static_cast<float>(kBurstCount) * 360.0f;
        cEshBs11_RabbitHead_Energy_Division::create(piece);
    }
}

QorCo cEshBs11_RabbitHead_Energy::coActEnd(QorTask::QorCoArgs&) {
    playObjSeq(kEnergyEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    endRequest = 1;
    endDone = 1;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The burst piece

cEshBs11_RabbitHead_Energy_Division::cEshBs11_RabbitHead_Energy_Division(const cCreateParam& param)
    : cEshBs11_RabbitHead_Base(param),
      turnAccel(param.turnAccel),
      turnMax(param.turnMax),
      moveSlow(param.moveSlow),
      moveAccel(param.moveAccel),
      moveMax(param.moveMax),
      centre(param.position),
      direction(param.direction),
      turnSpeed(param.turnStart),
      moveSpeed(param.moveStart) {
    movement().directionFlags = param.params[1] != 0 ? 1u : 0u;
    createObjSeq(kEffectOsb, kRenderPass, 0);
    playObjSeq(kEnergySmall, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
    movement().outOfRangeX = kPieceRange;
    movement().outOfRangeY = kPieceRange;
}

cEshBs11_RabbitHead_Energy_Division* cEshBs11_RabbitHead_Energy_Division::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_RabbitHead_Energy_Division>(param);
}

// The place is worked out afresh from centre, angle and radius, so position errors do not add up.
// With a direction of 30, a turn speed of 3 and a move speed of 5, one frame from rest gives
// radius 5 at 33 degrees, or at 27 when the direction flag is set.
void cEshBs11_RabbitHead_Energy_Division::updatePosition() {
    const float dt = getDeltaTime();
    const float turn = turnSpeed * dt;
    turnAngle = wrapDegrees(turnAngle + ((movement().directionFlags & 1u) != 0 ? -turn : turn));
    radius += moveSpeed * dt;
    const float angle = wrapDegrees(direction + turnAngle);
    setPosition(centre + QorVec3(std::cos(radians(angle)), std::sin(radians(angle)), 0.0f) * radius);
}

QorCo cEshBs11_RabbitHead_Energy_Division::coActStart(QorTask::QorCoArgs&) {
    // These two change only the speeds; the loop below alone moves the piece, and it has no end of
    // its own.
    startCo<&cEshBs11_RabbitHead_Energy_Division::coSub_Rot>(this, kGroupAction);
    startCo<&cEshBs11_RabbitHead_Energy_Division::coSub_Move>(this, kGroupAction);
    for (;;) {
        updatePosition();
        co_await qorNextFrame();
    }
    co_return;
}

// Going from 3 to 7 in steps of 0.1 a frame takes about 40 frames; the speed then stays at exactly
// turnMax.
QorCo cEshBs11_RabbitHead_Energy_Division::coSub_Rot(QorTask::QorCoArgs&) {
    for (;;) {
        turnSpeed += getDeltaTime() * turnAccel;
        if (turnSpeed >= turnMax) break;
        co_await qorNextFrame();
    }
    turnSpeed = turnMax;
    co_return;
}

// moveSlow must be negative for a piece that starts outwards, or the first loop never ends. From 5
// at -0.1 a frame it rests after about 50 frames, a little over 120 pixels out; at 0.05 a frame it
// then needs about 40 more to reach 2.
QorCo cEshBs11_RabbitHead_Energy_Division::coSub_Move(QorTask::QorCoArgs&) {
    for (;;) {
        moveSpeed += getDeltaTime() * moveSlow;
        if (moveSpeed <= 0.0f) break;
        co_await qorNextFrame();
    }
    // At rest, then out again in the same frame.
    moveSpeed = 0.0f;
    for (;;) {
        moveSpeed += getDeltaTime() * moveAccel;
        if (moveSpeed >= moveMax) break;
        co_await qorNextFrame();
    }
    moveSpeed = moveMax;
    co_return;
}
