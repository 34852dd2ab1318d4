/*
 * Carries one thrown ball from spawn to end. The constructor sets up its hit data and starts
 * coAction, which launches the ball and waits until it drops below landLevel. The three hit
 * callbacks meet in breakNow, which swaps the flight for coBreak. Both actions switch the hits
 * off, wait out an animation and then request the end.
 */
#include "game/boss/bs05/cEshBs05_Magma.h"

#include <algorithm>

#include "game/boss/bs05/Bs05ShellLabels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs05 {

namespace {
constexpr HitParam::LifeRecord kMagmaLife{0.1f, 0};
constexpr HitParam::AttackEntry kMagmaAttack[] = {{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}};
constexpr HitParam::DefenceEntry kMagmaDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
// Launch speeds in x and y by pattern. The last row has no speed, so such a ball starts at rest
// and only gravity moves it.
constexpr float kLaunch[5][2] = {{-2.0f, 4.0f}, {2.0f, 4.0f}, {-3.0f, 3.0f}, {3.0f, 3.0f}, {0.0f, 0.0f}};
constexpr uint32_t kThrowSounds[3] = {0xe4e50879u, 0x074a4c3bu, 0xb5930837u};
}  // namespace

cEshBs05_Magma::cEshBs05_Magma(const QorVec3& position, uint32_t flags, int32_t material, int32_t pattern,
                               int32_t side, float land, float scale)
    : cEshWork(0, 0, 0, 0, 0), landLevel(land), speedScale(scale) {
    subKind = kShellSubKind;
    works[0] = material;
    works[1] = pattern;
    works[2] = side;
    movement().directionFlags = flags;
    // Side 1 starts 8 units below the given position, any other side 8 units above it.
    setPosition(QorVec3(position.x, position.y + (side == 1 ? -8.0f : 8.0f), position.z));
    hits().params->lifeRecord = &kMagmaLife;
    hits().params->life = kMagmaLife.maxLife;
    hits().params->setAttackTable(kMagmaAttack, 1);
    hits().params->setDefenceTable(kMagmaDefence);
    if (createObjSeq(kShellOsb, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    // With map and solid-box movement off, landLevel alone decides where the ball lands.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    hits().flags |= kHitAttack;
    switchAction<&cEshBs05_Magma::coAction>(this);
}

cEshBs05_Magma::~cEshBs05_Magma() = default;

void cEshBs05_Magma::onHitTarget(AttackInfo&) { breakNow(); }

void cEshBs05_Magma::onDamage(DamageInfo& info) {
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    // The life left does not decide the outcome: breakNow follows whatever the damage was. Without
    // a life record the ceiling is 0, so life becomes 0.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
    breakNow();
}

void cEshBs05_Magma::onBrokenByGuard() { breakNow(); }

void cEshBs05_Magma::breakNow() {
    // A second hit during the break would otherwise start its animation again.
    if (broken) return;
    broken = true;
    clearSpeeds();
    switchAction<&cEshBs05_Magma::coBreak>(this);
}

void cEshBs05_Magma::launch(int32_t pattern, int32_t side) {
    if (pattern < 0 || pattern > 4) pattern = 4;
    // Side 1 ignores speedScale. On the other sides the scale acts on x only, not on the upward
    // speed.
    const float s = side == 1 ? 0.75f : speedScale;
    const float mirror = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    // Pattern 2 on side 0 with scale 1 gives x -3 and y 3, and bit 0 of directionFlags turns x to
    // 3. On side 1 the same pattern gives x -2.25 and y 0.
    setSpeed(QorObjMotion::kPositionX, mirror * s * kLaunch[pattern][0], QorObjMotion::kNeverEnds);
    setSpeedAccel(QorObjMotion::kPositionY, side == 1 ? 0.0f : kLaunch[pattern][1], getGravity(),
                  QorObjMotion::kNeverEnds);
}

QorCo cEshBs05_Magma::coAction(QorTask::QorCoArgs&) {
    const uint32_t material = static_cast<uint32_t>(std::clamp(works[0], 0, 2));
    playObjSeq(getBs05ShellLabel(kAnimBall, material), 0);
    SePlayer handle;
    playSe(handle, kThrowSounds[material], 0x8003, 0.0f);
    launch(works[1], works[2]);
    while (getPosition().y >= landLevel) co_await qorNextFrame();
    clearSpeeds();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    const QorVec3 p = getPosition();
    // The last step may have gone below the level, so the wave is put exactly on it.
    setPosition(QorVec3(p.x, landLevel, p.z));
    movement().directionFlags = 0;
    playObjSeq(getBs05ShellLabel(kAnimWave, 0), 0);
    playSe(handle, 0x87c1c2a3u, 0x8001, 0.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, restOfAnimation(*this));
    requestEnd();
    co_return;
}

QorCo cEshBs05_Magma::coBreak(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    playObjSeq(getBs05ShellLabel(kAnimBallEnd, static_cast<uint32_t>(std::clamp(works[0], 0, 2))), 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, restOfAnimation(*this));
    requestEnd();
    co_return;
}

}  // namespace Bs05
