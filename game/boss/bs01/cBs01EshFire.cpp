/*
 * Burns in one place until it is put out, then plays its end label and ends. The hit callbacks do
 * no more than set extinguished, besides calling the base class in two of them; coActStay polls
 * that flag along with the boss and its groundFireFlag, and hands over to coActDead. A hit
 * therefore takes effect when the coroutine next runs, not inside the callback.
 */
#include "game/boss/bs01/cBs01EshFire.h"

#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/common/BossShared.h"

namespace Bs01Esh {

namespace {
constexpr HitParam::LifeRecord kFireLife{0.1f, 0};
constexpr HitParam::AttackEntry kFireAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kFireAttackHard[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}};
}  // namespace

cBs01EshFire::cBs01EshFire(Bs01::cBs01* owner, const QorVec3& pos, bool hard) : cEshWork(0, 0, 0, 0, 0) {
    subKind = kShellSubKind;
    setPosition(pos);
    hits().params->lifeRecord = &kFireLife;
    hits().params->life = kFireLife.maxLife;
    hits().params->setAttackTable(hard ? kFireAttackHard : kFireAttack, 1);
    hits().params->setDefenceTable(Bs01Record::kFireDefence);
    if (createObjSeq(kShellOsb, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 1;
    if (owner != nullptr) movement().directionFlags = owner->movement().directionFlags;
    boss = owner;
    setOwner(owner);
    switchAction<&cBs01EshFire::coActStay>(this);
}

cBs01EshFire::~cBs01EshFire() = default;

void cBs01EshFire::onHitTarget(AttackInfo&) { extinguished = true; }

void cBs01EshFire::onHitGuard(AttackInfo& info) {
    extinguished = true;
    cEshWork::onHitGuard(info);
}

// Damage puts the fire out whatever its amount, so the life value does not decide it.
void cBs01EshFire::onDamage(DamageInfo& info) {
    cEshWork::onDamage(info);
    extinguished = true;
}

void cBs01EshFire::onBrokenByGuard() { extinguished = true; }

QorCo cBs01EshFire::coActStay(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kGroundfire, 0);
    for (;;) {
        const Bs01::cBs01* b = boss.get();
        // The null test must come before the flag is read. Clearing groundFireFlag on the boss
        // puts out its burning fires together.
        if (extinguished || b == nullptr || b->groundFireFlag == 0) break;
        co_await qorNextFrame();
    }
    switchAction<&cBs01EshFire::coActDead>(this);
    co_return;
}

QorCo cBs01EshFire::coActDead(QorTask::QorCoArgs&) {
    // Hits go off before the end label starts, so a fire that is going out no longer strikes.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    playObjSeq(Bs01Label::kGroundfireEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs01Esh
