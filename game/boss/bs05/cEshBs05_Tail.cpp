/*
 * Flies one shot in a straight line chosen at construction. The constructor copies the bounds and
 * passes the angle to coAction, which sets the speeds once and then only watches the position.
 * Leaving the bounds ends the shot without an animation, while the hit callbacks go through
 * breakNow to coBreak, which plays the broken label first.
 */
#include "game/boss/bs05/cEshBs05_Tail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/Bs05ShellLabels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs05 {

namespace {
constexpr HitParam::LifeRecord kTailLife{0.1f, 0};
constexpr HitParam::AttackEntry kTailAttack[] = {{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}};
constexpr HitParam::DefenceEntry kTailDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
constexpr const char* kLabels[2][3] = {{"tailshot_shell_L", "tailshot_shell_M", "tailshot_shell_S"},
                                       {"tailshot_shell_L_end", "tailshot_shell_M_end", "tailshot_shell_S_end"}};
// Lets the shot go 16 units past its bounds before it is removed.
constexpr float kMargin = 16.0f;
}  // namespace

// The size is clamped because getLabel uses it as an index without a check. rect must hold four
// floats and is copied, so the caller's array may go away afterwards.
cEshBs05_Tail::cEshBs05_Tail(const QorVec3& position, int32_t shotSize, const float rect[4], float angle)
    : cEshWork(0, 0, 0, 0, 0), size(std::clamp(shotSize, 0, 2)) {
    subKind = kShellSubKind;
    std::copy(rect, rect + 4, bounds);
    setPosition(position);
    hits().params->lifeRecord = &kTailLife;
    hits().params->life = kTailLife.maxLife;
    hits().params->setAttackTable(kTailAttack, 1);
    hits().params->setDefenceTable(kTailDefence);
    if (createObjSeq(kShellOsb, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    hits().flags |= kHitAttack;
    switchAction<&cEshBs05_Tail::coAction>(this, angle);
}

cEshBs05_Tail::~cEshBs05_Tail() = default;

uint32_t cEshBs05_Tail::getLabel(int32_t which) const { return hashName(kLabels[which != 0 ? 1 : 0][size]); }

void cEshBs05_Tail::onHitTarget(AttackInfo&) { breakNow(); }

void cEshBs05_Tail::onDamage(DamageInfo& info) {
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    // Even damage that leaves some life breaks the shot, because breakNow does not look at life.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
    breakNow();
}

void cEshBs05_Tail::onBrokenByGuard() { breakNow(); }

void cEshBs05_Tail::breakNow() {
    // Only the first hit gets through; later ones would restart the broken animation.
    if (broken) return;
    broken = true;
    clearSpeeds();
    switchAction<&cEshBs05_Tail::coBreak>(this);
}

QorCo cEshBs05_Tail::coAction(QorCoArgscoAction& args) {
    playObjSeq(getLabel(0), 0);
    const float vx = kSpeed * std::cos(args.angle);
    setSpeed(QorObjMotion::kPositionX, vx, QorObjMotion::kNeverEnds);
    // The sine is negated: an angle of pi/6 gives about 2.6 in x and -1.5 in y.
    setSpeed(QorObjMotion::kPositionY, -kSpeed * std::sin(args.angle), QorObjMotion::kNeverEnds);
    // Bit 0 is set for a shot that moves towards negative x.
    movement().directionFlags = vx < 0.0f ? 1u : 0u;
    for (;;) {
        const QorVec3 p = getPosition();
        // With an x range of 0 to 400 the shot ends at x -16 or 416. The test runs before the
        // first wait, so a shot created outside ends at once.
        if (p.x <= bounds[0] - kMargin || p.x >= bounds[2] + kMargin || p.y <= bounds[1] - kMargin ||
            p.y >= bounds[3] + kMargin) {
            hits().flags &= static_cast<uint8_t>(~kHitActive);
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEshBs05_Tail::coBreak(QorTask::QorCoArgs&) {
    // Hits go off first, so the broken shot cannot strike while its animation plays out.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    playObjSeq(getLabel(1), 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, restOfAnimation(*this));
    requestEnd();
    co_return;
}

}  // namespace Bs05
