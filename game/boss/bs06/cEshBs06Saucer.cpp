/*
 * Flies a shell on two coroutines that run side by side. One waits, sets the velocity and turns
 * the saucer at the side edges; the other watches from the start, even during the wait, for a
 * reason to break. The damage and guard hooks only leave a mark in wasHit and life, which the
 * watcher reads on its next pass and answers by switching the action to the breaking pose. That
 * pose ends the shell.
 */
#include "game/boss/bs06/cEshBs06Saucer.h"

#include <algorithm>
#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs06 {

namespace {
using Bs06Label::kTable;
constexpr uint32_t kLabelSaucer = 59, kLabelSaucerEnd = 60;
constexpr HitParam::LifeRecord kSaucerLife{0.1f, 0};
constexpr HitParam::AttackEntry kSaucerAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 0.0f}};
constexpr float kHalfWidth = 12.0f;
// Where the saucer turns: one cell inside the screen range.
constexpr float kEdge = kScreenRangeX - 16.0f;
}  // namespace

cEshBs06Saucer* cEshBs06Saucer::create(SaucerArgs args) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs06Saucer(args));
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

cEshBs06Saucer::cEshBs06Saucer(const SaucerArgs& args)
    : cEshWork(0, 0, 0, 0, 0), angle(args.angle), speedX(args.speed), speedY(args.speed), startWait(args.startWait) {
    setOwner(args.owner);
    subKind = 49;
    hits().params->lifeRecord = &kSaucerLife;
    hits().params->life = kSaucerLife.maxLife;
    hits().params->setAttackTable(kSaucerAttack, 1);
    hits().params->setDefenceTable(Bs06Record::kSaucerDefence);
    movement().body = {0.0f, 0.0f, 24.0f, 8.0f, 3, 1, Bs06Record::kBodySkipMask};
    movement().centerOffset = QorVec3();
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    createObjSeq(cBs06::kOsbName, 16, 0);
    playObjSeq(kTable[kLabelSaucer], 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
    setPosition(args.pos);
    switchAction<&cEshBs06Saucer::coActMove>(this);
    startCo<&cEshBs06Saucer::coChkEnd>(this, kGroupOwnerCheck);
}

cEshBs06Saucer::~cEshBs06Saucer() { owner = {}; }

void cEshBs06Saucer::onDamage(DamageInfo& info) {
    // Marked whatever the damage is, so a call with a damage of 0 breaks the saucer too.
    wasHit = 1;
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
}

void cEshBs06Saucer::onBrokenByGuard() { wasHit = 1; }

// The next step v is counted in, so the turn comes before the edge is crossed: at v = -2 it is due
// once x - 14 reaches cameraX - kEdge. A v of 0 is tested against the right edge.
bool cEshBs06Saucer::touchesSideEdge(float x, float v, float cameraX) {
    if (v < 0.0f) return x - kHalfWidth + v <= cameraX - kEdge;
    return x + kHalfWidth + v >= cameraX + kEdge;
}

// The two speeds are separate so that a bounce can flip x alone: speed 3 at angle 0.5 gives about
// (2.6, 1.4), then (-2.6, 1.4) after a turn.
void cEshBs06Saucer::setVelocity() {
    setSpeed(QorObjMotion::kPositionX, std::cos(angle) * speedX, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, std::sin(angle) * speedY, QorObjMotion::kNeverEnds);
}

QorCo cEshBs06Saucer::coActMove(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, startWait);
    setVelocity();
    for (;;) {
        QorVec3 camera;
        getCameraPosition(camera);
        const float v = hasSpeed(QorObjMotion::kPositionX) ? getSpeed(QorObjMotion::kPositionX) : 0.0f;
        if (touchesSideEdge(getPosition().x, v, camera.x)) {
            SePlayer se;
            playSe(se, 0xa5146c91u, 0x8003, 0.0f);
            speedX = -speedX;
            // The old moves stop before the new ones are set; the other way round the new speeds
            // would be stopped too.
            motion.stopPositionMoves();
            setVelocity();
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs06Saucer::coChkEnd(QorTask::QorCoArgs&) {
    for (;;) {
        // The cast also gives null for an owner of another type, which counts as the boss being
        // down.
        const cBs06* boss = dynamic_cast<const cBs06*>(owner.get());
        const bool bossDown =
            boss == nullptr || (!boss->stateFlags.empty() && (boss->stateFlags[0] & cBs06::kFlagDead) != 0);
        if (bossDown || isOnGround() || hits().params->life <= 0.0f || wasHit != 0) {
            switchAction<&cEshBs06Saucer::coActDie>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs06Saucer::coActDie(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    SePlayer se;
    playSe(se, 0xcc707df6u, 0x8001, 0.0f);
    playObjSeq(kTable[kLabelSaucerEnd], 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
