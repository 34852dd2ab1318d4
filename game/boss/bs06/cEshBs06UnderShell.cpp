/*
 * Uses one class for the falling shell and for the two halves it turns into; underMode, set at
 * construction, picks the coroutine. The falling one gathers speed until it is on the ground,
 * makes two shells in the run modes and ends itself. The runners slide sideways without map
 * collision and end once out of range. Beside either action coChkEnd polls for a hit and ends that
 * shell alone, as the parts share no state.
 */
#include "game/boss/bs06/cEshBs06UnderShell.h"

#include <algorithm>
#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs06 {

namespace {
using Bs06Label::kTable;
constexpr uint32_t kLabelUnderShell = 46, kLabelSplit = 47;
constexpr HitParam::LifeRecord kUnderShellLife{0.1f, 0};
constexpr HitParam::AttackEntry kUnderShellAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 0.0f}};
constexpr float kSplitOffset = 8.0f;
}  // namespace

cEshBs06UnderShell* cEshBs06UnderShell::create(UnderShellArgs args) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs06UnderShell(args));
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

cEshBs06UnderShell::cEshBs06UnderShell(const UnderShellArgs& args)
    : cEshWork(0, 0, 0, 0, 0), underMode(args.underMode), acceleration(args.acceleration) {
    setOwner(args.owner);
    subKind = 49;
    hits().params->lifeRecord = &kUnderShellLife;
    hits().params->life = kUnderShellLife.maxLife;
    hits().params->setAttackTable(kUnderShellAttack, 1);
    hits().params->setDefenceTable(Bs06Record::kUnderShellDefence);
    movement().centerOffset = QorVec3();
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    // The faller needs the map to meet the ground that coActFall waits for; the runners keep the
    // height they were made at.
    if (underMode == kFalling) movement().flags |= kMoveMap;
    else movement().flags &= ~kMoveMap;
    createObjSeq(cBs06::kOsbName, 16, 0);
    playObjSeq(kTable[kLabelUnderShell], 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
    setPosition(args.pos);
    startCo<&cEshBs06UnderShell::coChkEnd>(this, kGroupOwnerCheck);
    if (underMode == kFalling) switchAction<&cEshBs06UnderShell::coActFall>(this);
    else switchAction<&cEshBs06UnderShell::coActGroundMove>(this);
}

cEshBs06UnderShell::~cEshBs06UnderShell() { owner = {}; }

void cEshBs06UnderShell::onDamage(DamageInfo& info) {
    wasHit = 1;
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
}

// This hook leaves life alone, so the flag is the only sign coChkEnd gets of it.
void cEshBs06UnderShell::onBrokenByGuard() { wasHit = 1; }

QorCo cEshBs06UnderShell::coActFall(QorTask::QorCoArgs&) {
    // Starts from rest and gains speed downward, so an acceleration of 0.2 gives about 2 a frame
    // after ten frames.
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -acceleration, QorObjMotion::kNeverEnds);
    while (!isOnGround()) co_await qorNextFrame();
    playObjSeq(kTable[kLabelSplit], 0);
    co_await qorNextFrame();
    SePlayer se;
    playSe(se, 0xa9c3aa0au, 0x8003, 0.0f);
    const QorVec3 p = getPosition();
    // At x 100 the halves appear at 108 and 92 with the same acceleration. Being in run modes they
    // do not split again, and they have no owner.
    cEshBs06UnderShell::create({nullptr, QorVec3(p.x + kSplitOffset, p.y, p.z), kRunRight, acceleration});
    cEshBs06UnderShell::create({nullptr, QorVec3(p.x - kSplitOffset, p.y, p.z), kRunLeft, acceleration});
    requestEnd();
    co_return;
}

QorCo cEshBs06UnderShell::coActGroundMove(QorTask::QorCoArgs&) {
    // A mode other than kRunRight that gets here runs left.
    setSpeedAccel(QorObjMotion::kPositionX, 0.0f, underMode == kRunRight ? acceleration : -acceleration,
                  QorObjMotion::kNeverEnds);
    movement().outOfRangeX = 32.0f;
    movement().outOfRangeY = 0.0f;
    for (;;) {
        if (!isInScreenRange(getPosition())) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs06UnderShell::coChkEnd(QorTask::QorCoArgs&) {
    for (;;) {
        if (hits().params->life <= 0.0f || wasHit != 0) {
            SePlayer se;
            playSe(se, 0xcc707df6u, 0x8001, 0.0f);
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs06
