/*
 * Keeps a shell above a missile head through a warning pose, an active pose and an end pose. Two
 * coroutines share the weak link to the head: coMove copies its position every frame, and
 * coActAttack runs the poses and their timing. If the head goes, coMove stops and the shell stays
 * where it was last put.
 */
#include "game/boss/bs06/cEshBs06UpShell.h"

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cEmBs06MissileHead.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

namespace {
using Bs06Label::kTable;
constexpr uint32_t kLabelStandby = 49, kLabelShell = 51, kUpShellLabelEnd = 52;
constexpr HitParam::LifeRecord kUpShellLife{5.0f, 0};
constexpr HitParam::AttackEntry kUpShellAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 0.0f}};
constexpr float kAbove = 32.0f;
}  // namespace

cEshBs06UpShell* cEshBs06UpShell::create(UpShellArgs args) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs06UpShell(args));
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

cEshBs06UpShell::cEshBs06UpShell(const UpShellArgs& args)
    : cEshWork(0, 0, 0, 0, 0), head(args.owner), time(args.time), warning(args.warning) {
    setOwner(head.get());
    subKind = 49;
    hits().params->lifeRecord = &kUpShellLife;
    hits().params->life = kUpShellLife.maxLife;
    hits().params->setAttackTable(kUpShellAttack, 1);
    movement().body = {0.0f, 0.0f, 8.0f, 8.0f, 1, 1, Bs06Record::kBodySkipMask};
    movement().centerOffset = QorVec3();
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    createObjSeq(cBs06::kOsbName, 16, 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
    setPosition(args.pos);
    switchAction<&cEshBs06UpShell::coActAttack>(this);
    startCo<&cEshBs06UpShell::coMove>(this, kGroupPost);
}

cEshBs06UpShell::~cEshBs06UpShell() {
    head = {};
    owner = {};
}

QorCo cEshBs06UpShell::coMove(QorTask::QorCoArgs&) {
    for (;;) {
        const cEmBs06MissileHead* h = head.get();
        // Tested each frame because the weak link can empty between two of them.
        if (h == nullptr) co_return;
        const QorVec3 p = h->getPosition();
        setPosition(QorVec3(p.x, p.y + kAbove, p.z));
        co_await qorNextFrame();
    }
}

QorCo cEshBs06UpShell::coActAttack(QorTask::QorCoArgs&) {
    playObjSeq(kTable[kLabelStandby], 0);
    // The head is not looked at during this wait, so a head dying in the warning ends the shell
    // only after it.
    co_await qorCall<&QorWorkBase::waitProc>(this, warning);
    playObjSeq(kTable[kLabelShell], 0);
    // Counted from the end of the warning, so time is added to it; a time of 0 goes to the end
    // pose on the first pass.
    float elapsed = 0.0f;
    for (;;) {
        const cEmBs06MissileHead* h = head.get();
        if (h == nullptr || h->hasFlag(cEmBs06MissileHead::kDying)) break;
        elapsed += getDeltaTime();
        if (elapsed >= time) break;
        co_await qorNextFrame();
    }
    playObjSeq(kTable[kUpShellLabelEnd], 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
