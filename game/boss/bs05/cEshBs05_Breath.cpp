/*
 * Flies a breath shell in a straight line until it has travelled kReach, or breaks it off early
 * with an end animation. The constructor starts coAction; damage and a guard both go through
 * breakNow, which swaps in coBreak. Either way kHitActive is cleared before the shell asks to end.
 */
#include "game/boss/bs05/cEshBs05_Breath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/Bs05ShellLabels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs05 {

namespace {
// hits().params keeps this record's address, so it needs static storage.
constexpr HitParam::LifeRecord kBreathLife{1.0f, 0};
constexpr HitParam::AttackEntry kBreathAttack[] = {{{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}};
constexpr HitParam::DefenceEntry kBreathDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
}  // namespace

cEshBs05_Breath::cEshBs05_Breath(const QorVec3& position, const float rect[4], float a)
    : cEshWork(0, 0, 0, 0, 0), origin(position), angle(a) {
    subKind = kShellSubKind;
    std::copy(rect, rect + 4, bounds);
    setPosition(position);
    hits().params->lifeRecord = &kBreathLife;
    hits().params->life = kBreathLife.maxLife;
    hits().params->setAttackTable(kBreathAttack, 1);
    hits().params->setDefenceTable(kBreathDefence);
    if (createObjSeq(kShellOsb, 13, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    hits().flags |= kHitAttack;
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    switchAction<&cEshBs05_Breath::coAction>(this);
}

cEshBs05_Breath::~cEshBs05_Breath() = default;

void cEshBs05_Breath::onDamage(DamageInfo& info) {
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    // Life is clamped between 0 and the maximum, but it does not decide the break: any call ends
    // the flight.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
    breakNow();
}

void cEshBs05_Breath::onBrokenByGuard() { breakNow(); }

void cEshBs05_Breath::breakNow() {
    // Without this, a second hit would start the end animation over.
    if (broken) return;
    broken = true;
    switchAction<&cEshBs05_Breath::coBreak>(this);
}

QorCo cEshBs05_Breath::coAction(QorTask::QorCoArgs&) {
    playObjSeq(hashName("magmabreath_shell"), 0);
    travelled = 0.0f;
    for (;;) {
        travelled += kSpeed * getDeltaTime();
        if (travelled >= kReach) {
            hits().flags &= static_cast<uint8_t>(~kHitActive);
            requestEnd();
            co_return;
        }
        const float dx = std::cos(angle) * travelled;
        // Worked out from origin each frame, so rounding does not build up. An angle of π/2 lowers
        // y.
        setPosition(QorVec3(origin.x + dx, origin.y - std::sin(angle) * travelled, origin.z));
        movement().directionFlags = dx < 0.0f ? 1u : 0u;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEshBs05_Breath::coBreak(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    playObjSeq(hashName("magmabreath_shell_end"), 0);
    // Holds the end request back until the rest of the animation has played.
    co_await qorCall<&QorWorkBase::waitProc>(this, restOfAnimation(*this));
    requestEnd();
    co_return;
}

}  // namespace Bs05
