/*
 * Takes one bolt through warning, strike and end in a single coroutine, with the durations given
 * to the constructor. The boss is reached through a weak pointer just to raise the two sound
 * requests. coActStay does not test whether the boss is still there, so its stages run on without
 * it.
 */
#include "game/boss/bs01/cBs01EshThunder.h"

#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs01Esh {

namespace {
constexpr HitParam::LifeRecord kThunderLife{5.0f, 0};
constexpr HitParam::AttackEntry kThunderAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kThunderAttackHard[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}};
constexpr cLabelWord kVibration{"Bs01Eshコールサンダー"};
}  // namespace

cBs01EshThunder::cBs01EshThunder(Bs01::cBs01* owner, const QorVec3& pos, float standby, float strike, bool hard)
    : cEshWork(0, 0, 0, 0, 0), standbyTime(standby), strikeTime(strike) {
    subKind = kShellSubKind;
    setPosition(pos);
    hits().params->lifeRecord = &kThunderLife;
    hits().params->life = kThunderLife.maxLife;
    hits().params->setAttackTable(hard ? kThunderAttackHard : kThunderAttack, 1);
    if (createObjSeq(kShellOsb, 13, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 1;
    boss = owner;
    setOwner(owner);
    switchAction<&cBs01EshThunder::coActStay>(this);
}

cBs01EshThunder::~cBs01EshThunder() = default;

QorCo cBs01EshThunder::coActStay(QorTask::QorCoArgs&) {
    // Sets a flag and does not count, so three bolts in one frame leave the same request as one.
    if (Bs01::cBs01* b = boss.get()) b->thunderWarningRequest = 1;
    playObjSeq(Bs01Label::kThunderStandby, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // This wait comes on top of the warning label: a label of 20 frames and a standby of 30 put
    // the strike about 50 frames after the start. A standby of 0 adds nothing.
    for (float left = standbyTime; left > 0.0f; left -= getDeltaTime()) co_await qorNextFrame();

    if (Bs01::cBs01* b = boss.get()) b->thunderStrikeRequest = 1;
    playObjSeq(Bs01Label::kThunder, 0);
    // Lasts as long as the strike wait below.
    requestVibration({0.5f, strikeTime, 1, kVibration, kAlivePlayers});
    for (float left = strikeTime; left > 0.0f; left -= getDeltaTime()) co_await qorNextFrame();

    playObjSeq(Bs01Label::kThunderEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs01Esh
