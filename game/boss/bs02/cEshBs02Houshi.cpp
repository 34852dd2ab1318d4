/*
 * Flies a spore through a chain of actions that hand over with switchAction: appear, shot, drift
 * towards a player, then either settle on the floor or stop and dive. checkMove ends the drift,
 * and reachedFloor tells restart which of the last two follows. A hit, a guard or the master's end
 * switches the spore to its death instead. The speed limits change with the phase: 2 in the shot,
 * the parameters' values in the drift, and 8 vertically in the dive.
 */
#include "game/boss/bs02/cEshBs02Houshi.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cBs02.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cWorkLinks.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kHoushiLife{0.1f, 10};
constexpr HitParam::AttackEntry kHoushiAttack[] = {{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}};
constexpr cLabelWord kShell{"spore_shell"};
constexpr cLabelWord kStay{"spore_stay"};
constexpr cLabelWord kShellEnd{"spore_shellend"};
constexpr cLabelWord kHoushiDamageEffect{"Damage Effect"};

QorVec3 firstPlayerCenter(const cPlayerOrder& order) {
    QorVec3 c;
    if (order.count == 0) return c;
    cWorkLinks::players().playerCenter(c, order.player[0]);
    return c;
}

// The drift asks for this again each frame, so the spore changes its target when the sort puts
// another player first.
cPlayerOrder currentOrder() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    return order;
}

}  // namespace

cEshBs02Houshi::cEshBs02Houshi(const cEshBs02HoushiParam& p)
    : cEshWork(0, 0, 0, 0, 0),
      index(p.index),
      floorY(p.floorY),
      param(p.param),
      hard(p.hard),
      masterPos(p.masterPos) {
    setPosition(p.pos);
    subKind = 45;
    createObjSeq(Bs02::cBs02::kOsbName, 16, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kHoushiLife;
    params.life = kHoushiLife.maxLife;
    params.setAttackTable(kHoushiAttack, 1);
    params.setDefenceTable(Bs02Record::kHoushiDefence);
    attachHitParamsToObjSeq(0);
    movement().body = {0.0f, 0.0f, 16.0f, 16.0f, 2, 2, 0x00030000};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    clearOffsetPoint();
    switchAction<&cEshBs02Houshi::coApp>(this);
}

cEshBs02Houshi::~cEshBs02Houshi() = default;

float cEshBs02Houshi::getMaxSpeedX() { return maxSpeedX; }
float cEshBs02Houshi::getMaxSpeedY() { return maxSpeedY; }

void cEshBs02Houshi::die() {
    switchAction<&cEshBs02Houshi::coDead>(this);
}

void cEshBs02Houshi::onHitTarget(AttackInfo&) { die(); }

void cEshBs02Houshi::onDamage(DamageInfo& info) {
    HitParam::cHitParams& params = *getHitParams();
    // The life is kept between 0 and the record's maximum but is not tested afterwards: one hit of
    // any strength kills the spore.
    params.life = std::fmin(std::fmax(params.life - info.damage, 0.0f), params.lifeRecord->maxLife);
    createCommonEffect(kHoushiDamageEffect, getPosition(), movement().directionFlags, 0, 1, 20);
    die();
}

void cEshBs02Houshi::onBrokenByGuard() {
    createCommonEffect(kHoushiDamageEffect, getPosition(), movement().directionFlags, 0, 1, 20);
    die();
}

void cEshBs02Houshi::startCoMasterDead() {
    switchAction<&cEshBs02Houshi::coMasterDead>(this);
}

void cEshBs02Houshi::restart(bool disappear) {
    motion.stopPositionMoves();
    clearSpeeds();
    if (disappear) switchAction<&cEshBs02Houshi::coDisappear>(this);
    else switchAction<&cEshBs02Houshi::coFall>(this);
}

// False means the drift is over. With floorY 100, a spore at 108 or lower has reached the floor.
// Higher up it stops over a player less than 2 away in x: for a spore at 50, a centre strictly
// between 48 and 52.
bool cEshBs02Houshi::checkMove(const cPlayerOrder& order) {
    const QorVec3 p = getPosition();
    if (floorY >= p.y - 8.0f) {
        motion.stopPositionMoves();
        clearSpeeds();
        if (isInScreenRange(p)) reachedFloor = true;
        else requestEnd();
        return false;
    }
    const QorVec3 c = firstPlayerCenter(order);
    if (p.y > c.y && c.x < p.x + 2.0f && p.x - 2.0f < c.x) {
        motion.stopPositionMoves();
        clearSpeeds();
        return false;
    }
    return true;
}

QorCo cEshBs02Houshi::coApp(QorTask::QorCoArgs&) {
    // A floorY of -1 or below ends the spore before its animation and sound start.
    if (floorY <= -1.0f) {
        requestEnd();
        co_return;
    }
    playObjSeq(kShell, 0);
    SePlayer handle;
    playSe(handle, 0x51aa2d37u, 0x8001, 0.0f);
    switchAction<&cEshBs02Houshi::coShot>(this);
    co_return;
}

QorCo cEshBs02Houshi::coShot(QorTask::QorCoArgs&) {
    maxSpeedX = maxSpeedY = 2.0f;
    const float s = index == 0 ? 1.0f : -1.0f;
    setSpeedAccel(1, param.houshiShotSpeedY, param.houshiShotDecelY, FLT_MAX);
    setSpeedAccel(0, s * param.houshiShotSpeedX, 0.0f, FLT_MAX);
    float lastX = 0.0f;
    for (;;) {
        // The shot lasts until its upward speed is used up, so houshiShotDecelY has to be
        // negative. lastX comes from the frame before, because the clear below wipes the speed
        // that coMove starts from.
        if (!hasSpeed(1) || getSpeed(1) <= 0.0f) {
            motion.stopPositionMoves();
            clearSpeeds();
            switchAction<&cEshBs02Houshi::coMove>(this, lastX);
            co_return;
        }
        lastX = hasSpeed(0) ? getSpeed(0) : 0.0f;
        co_await qorNextFrame();
    }
}

QorCo cEshBs02Houshi::coMove(QorCoArgscoMove& args) {
    cPlayerOrder order = currentOrder();
    float s = index == 0 ? 1.0f : -1.0f;
    float vx = args.speedX;
    const float ax = param.houshiAccelX;
    float countdown = param.houshiDecelStartTime;
    maxSpeedX = param.houshiMaxSpeedX;
    maxSpeedY = param.houshiMaxSpeedY;
    setSpeedAccel(1, 0.0f, param.houshiAccelY, FLT_MAX);
    setSpeedAccel(0, vx, s * ax, FLT_MAX);
    bool drifting = true;
    // During the countdown the spore only accelerates towards its first side, even past the
    // player; turning begins in the second loop.
    while (drifting && countdown > 0.0f) {
        if (!checkMove(order)) {
            drifting = false;
            break;
        }
        countdown -= getDeltaTime();
        vx = getSpeed(0);
        order = currentOrder();
        co_await qorNextFrame();
    }
    while (drifting) {
        if (!checkMove(order)) break;
        const QorVec3 c = firstPlayerCenter(order);
        const float dx = getPosition().x - c.x;
        if ((s < 0.0f && dx < 0.0f) || (s > 0.0f && dx > 0.0f)) {
            // Passed the player: turn and accelerate back towards them.
            motion.stopMove(0);
            // vx still holds the speed from before this stop. Restarting from it with the opposite
            // acceleration lets the spore glide on and swing back: at speed 2 and acceleration
            // 0.05 it slows to 0 in 40 frames, 40 farther on. With s flipped, the test above stays
            // quiet until the spore passes the player the other way.
            setSpeed(0, 0.0f, 0.0f);
            co_await qorNextFrame();
            s = -s;
            setSpeedAccel(0, vx, s * ax, FLT_MAX);
        }
        vx = hasSpeed(0) ? getSpeed(0) : 0.0f;
        order = currentOrder();
        co_await qorNextFrame();
    }
    restart(reachedFloor);
    co_return;
}

QorCo cEshBs02Houshi::coFall(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, param.houshiDiveWaitTime);
    if (!isInScreenRange(getPosition())) {
        requestEnd();
        co_return;
    }
    setSpeed(1, param.houshiDiveSpeed, FLT_MAX);
    maxSpeedY = 8.0f;
    for (;;) {
        // The constructor cleared the map flag; it comes back only below masterPos, so the dive
        // meets the map from that height down.
        if (getPosition().y < masterPos.y) movement().flags |= kMoveMap;
        if ((movement().flags & kMoveOnGround) != 0 || landed) {
            restart(true);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02Houshi::coDisappear(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    clearSpeeds();
    const QorVec3 p = getPosition();
    // The 8 matches checkMove's margin: a spore stopped at 108 over a floor at 100 is set down at
    // 100.
    setPosition(QorVec3(p.x, p.y - 8.0f, p.z));
    playObjSeq(kStay, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    landed = true;
    requestEnd();
    co_return;
}

QorCo cEshBs02Houshi::coDead(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    clearSpeeds();
    playObjSeq(kShellEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs02Houshi::coMasterDead(QorTask::QorCoArgs&) {
    co_await qorCall<&cEshBs02Houshi::coDead>(this);
    requestEnd();
    co_return;
}

}  // namespace EshBs02
