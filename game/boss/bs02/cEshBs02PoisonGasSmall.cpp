/*
 * Carries one puff along its path to its end. coGasMain, coApp and coMove follow each other by
 * switchAction, and coMove hands over to coDisappear once both halves of the path are done. A hit
 * that uses up the life, or a guard, gets there early through startCoDisappear. The press control
 * uses that entry too when its boss dies, and otherwise watches its latest gas through a weak
 * pointer until it is gone.
 */
#include "game/boss/bs02/cEshBs02PoisonGasSmall.h"

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossShared.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kSmallLife{0.1f, 10};
constexpr HitParam::AttackEntry kSmallAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};

constexpr cLabelWord kPoisonShell{"poison_shell"};
constexpr cLabelWord kPoisonEnd{"poison_end"};
constexpr cLabelWord kSmallGasDamageEffect{"Damage Effect"};

constexpr int32_t kSparkCategory = 0;
constexpr int32_t kSparkIndex = 1;
constexpr int32_t kSparkRenderPass = 20;

// A part without a player has ended.
bool animPlayingSmallGas(const cWork& work) { return work.getObjSeqPlayer(0) != nullptr && work.isObjSeqPlaying(0); }

}  // namespace

cEshBs02PoisonGasSmall::cEshBs02PoisonGasSmall(float x, float y, float z, int32_t direction,
                                               QorTWeakPointer<Bs02::cBs02> boss, float moveSpeed, int32_t p0,
                                               int32_t p1, int32_t p2, int32_t p3, int32_t p4)
    : cEshWork(p0, p1, p2, p3, static_cast<uint32_t>(p4)), master(boss), speed(moveSpeed) {
    setPosition(QorVec3(x, y, z));
    movement().directionFlags = static_cast<uint32_t>(direction);
    subKind = kSubKind;
    createObjSeq(Bs02::cBs02::kOsbName, kRenderPass, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kSmallLife;
    params.setAttackTable(kSmallAttack, 1);
    params.setDefenceTable(Bs02Record::kPoisonGasSmallDefence);
    params.life = kSmallLife.maxLife;
    attachHitParamsToObjSeq(0);
    movement().body = {0.0f, -0.5f, 16.0f, 16.0f, 2, 2, 0x00020000};
    movement().flags = (movement().flags | kMoveMap) & ~kMoveSolidBoxes;
    clearOffsetPoint();
    startCo<&cEshBs02PoisonGasSmall::coGasMain>(this, kGroupOwnerCheck);
}

cEshBs02PoisonGasSmall::~cEshBs02PoisonGasSmall() = default;

// Shows the sparks and nothing more; ending the gas is up to the caller.
void cEshBs02PoisonGasSmall::breakUp() {
    createCommonEffect(kSmallGasDamageEffect, getPosition(), movement().directionFlags, kSparkCategory, kSparkIndex, kSparkRenderPass);
}

// The base handler goes first so that the life test sees the life as that handler left it. With
// life remaining the gas sparks and drifts on.
void cEshBs02PoisonGasSmall::onDamage(DamageInfo& info) {
    cHitWork::onDamage(info);
    breakUp();
    if (getHitParams()->life <= 0.0f) startCoDisappear();
}

// A guard ends the gas whatever life it has left.
void cEshBs02PoisonGasSmall::onBrokenByGuard() {
    breakUp();
    startCoDisappear();
}

void cEshBs02PoisonGasSmall::startCoDisappear() {
    switchAction<&cEshBs02PoisonGasSmall::coDisappear>(this);
}

QorCo cEshBs02PoisonGasSmall::coGasMain(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) requestEnd();
    switchAction<&cEshBs02PoisonGasSmall::coApp>(this);
    co_return;
}

QorCo cEshBs02PoisonGasSmall::coApp(QorTask::QorCoArgs&) {
    playObjSeq(kPoisonShell, 0);
    switchAction<&cEshBs02PoisonGasSmall::coMove>(this);
    co_return;
}

QorCo cEshBs02PoisonGasSmall::coMove(QorTask::QorCoArgs&) {
    // A gas without speed would take for ever over its path and hold its press for good: it
    // takes the pace of the sheet's default speed instead.
    const float t = kHalfSwing / (speed > 0.0f ? speed : kDefaultSpeed);
    const float s = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    // Each half lasts t: at the default speed 24 / 2 = 12 frames, so the whole path takes 24
    // frames and goes 48 sideways and 32 down. The second half swaps the curve kinds of X and Y,
    // which bends the path the other way.
    motion.startMove(QorObjMotion::kPositionY, 2, 0, -kHalfDrop, t);
    motion.startMove(QorObjMotion::kPositionX, 1, 0, kHalfSwing * s, t);
    co_await qorCall<&QorWorkBase::waitProc>(this, t);
    motion.startMove(QorObjMotion::kPositionX, 2, 0, kHalfSwing * s, t);
    motion.startMove(QorObjMotion::kPositionY, 1, 0, -kHalfDrop, t);
    co_await qorCall<&QorWorkBase::waitProc>(this, t);
    switchAction<&cEshBs02PoisonGasSmall::coDisappear>(this);
    co_return;
}

QorCo cEshBs02PoisonGasSmall::coDisappear(QorTask::QorCoArgs&) {
    // A hit can come in mid-swing; without this the fading gas would go on along its path.
    motion.stopPositionMoves();
    playObjSeq(kPoisonEnd, 0);
    while (animPlayingSmallGas(*this)) co_await qorNextFrame();
    // The press control's gas act waits for its latest gas to be gone, so this end also lets the
    // press finish.
    requestEnd();
    co_return;
}

}  // namespace EshBs02
