/*
 * Aims once, in the constructor, and then flies on two constant speeds without steering. Each hit
 * callback leads through startDeadState to deadState, which stops the flight, plays the end
 * animation and only then requests the end.
 */
#include "game/enemy/em22/cShell.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em22/Em22Records.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em22 {

namespace {

constexpr uint32_t kEm22ShellSubKind = 13;
constexpr HitParam::LifeRecord kShellLife{0.1f, 0};
constexpr float kSteepest = 0.9659258f;  // sin 75 degrees
// The cosine to match the sine above, so a clamped direction keeps length 1 and the shell its full
// speed, about 0.65 across and 2.41 up or down.
constexpr float kSteepestRun = 0.2588191f;

}  // namespace

cShell::cShell(const QorVec3& pos, uint32_t dirFlags, int32_t layer)
    : cEshWork(0, 0, 0, 0, static_cast<uint32_t>(layer)) {
    subKind = kEm22ShellSubKind;
    setPosition(pos);
    movement().directionFlags = dirFlags;
    hits().params->lifeRecord = &kShellLife;
    hits().params->life = kShellLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&defence(), 1);
    if (createObjSeq("Em_22.osb", 16, 0) != nullptr) {
        playObjSeq(hashName("shell"), 0);
        if (QorMatrix* part = getObjSeqParams(0)) part->setTranslation(QorVec3(0.0f, 8.0f, 0.0f));
        attachHitParamsToObjSeq(0);
    }
    movement().outOfRangeX = 32.0f;
    movement().outOfRangeY = 32.0f;
    const float s = mirrorX();
    const uint32_t target = EmShared::strongestPlayer();
    // An index of 2 or more means no target; the shell then flies level in its facing direction.
    if (target < 2) {
        QorVec3 feet;
        cWorkLinks::players().playerPosition(feet, target);
        const float dx = feet.x - pos.x;
        // The aim point lies 8, 16 or 24 above the feet, picked at random.
        const float dy = feet.y + 8.0f + 8.0f * static_cast<float>(randomInt(3)) - pos.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // A target exactly at the muzzle has no direction and would divide by zero, so it also
        // gets the level flight below.
        if (len != 0.0f) {
            float ux = dx / len, uy = dy / len;
            // With dx 10 and dy 100, uy is about 0.995 and gets clamped; copysign keeps the
            // quadrant.
            if (std::fabs(uy) > kSteepest) {
                ux = std::copysign(kSteepestRun, ux);
                uy = std::copysign(kSteepest, uy);
            }
            // For a player behind the turret only the sideways part is flipped, so the shell flies
            // forward but keeps its rise or fall.
            if (ux * s < 0.0f) ux = -ux;
            setSpeed(QorObjMotion::kPositionX, kSpeed * ux, QorObjMotion::kNeverEnds);
            setSpeed(QorObjMotion::kPositionY, kSpeed * uy, QorObjMotion::kNeverEnds);
            return;
        }
    }
    setSpeed(QorObjMotion::kPositionX, kSpeed * s, QorObjMotion::kNeverEnds);
}

// Whether the hit was dealt, blocked or taken, the shell ends the same way; the details of the hit
// are not used.
void cShell::onHitTarget(AttackInfo&) { startDeadState(); }
void cShell::onHitInvincible(AttackInfo&) { startDeadState(); }
void cShell::onHitGuard(AttackInfo&) { startDeadState(); }
void cShell::onHitFrozen(AttackInfo&) { startDeadState(); }
void cShell::onDamage(DamageInfo&) { startDeadState(); }
void cShell::onDamageInvincible(DamageInfo&) { startDeadState(); }
void cShell::onGuard(DamageInfo&) { startDeadState(); }
void cShell::onDamageFrozen(DamageInfo&) { startDeadState(); }
void cShell::onBrokenByGuard() { startDeadState(); }

void cShell::startDeadState() {
    // Cleared at the hit itself, before the end animation starts.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cShell::deadState>(this);
}

QorCo cShell::deadState(QorTask::QorCoArgs&) {
    // The speeds were set without an end, so they must be stopped for the animation to play on the
    // spot.
    motion.stopPositionMoves();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    SePlayer se;
    playSe(se, 0xcc707df6u, 0x8001u, 0.0f);
    playObjSeq(hashName("shell_end"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em22
