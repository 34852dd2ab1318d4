/*
 * Builds a stationary shell whose whole life is one coroutine: it plays the explosion once with
 * two sounds and asks to end when the sequence is over. Gravity and friction are off and no speed
 * is set, so it stays at the position given in the constructor.
 */
#include "game/boss/bs06/cEshBs06Bomb.h"

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

namespace {
constexpr HitParam::LifeRecord kBombLife{5.0f, 0};
constexpr HitParam::AttackEntry kAttack[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 0.0f}};
}  // namespace

cEshBs06Bomb* cEshBs06Bomb::create(BombArgs args) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs06Bomb(args));
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

cEshBs06Bomb::cEshBs06Bomb(const BombArgs& args) : cEshWork(0, 0, 0, 0, 0), hard(args.hard) {
    setOwner(args.owner);
    subKind = 49;
    // The parameters point at the constant shared by all bombs, while life is this shell's own
    // copy of its 5.
    hits().params->lifeRecord = &kBombLife;
    hits().params->life = kBombLife.maxLife;
    hits().params->setAttackTable(kAttack, 1);
    movement().centerOffset = QorVec3();
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    createObjSeq(cBs06::kOsbName, 16, 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
    setPosition(args.pos);
    switchAction<&cEshBs06Bomb::coActMove>(this);
}

cEshBs06Bomb::~cEshBs06Bomb() { owner = {}; }

QorCo cEshBs06Bomb::coActMove(QorTask::QorCoArgs&) {
    // Any nonzero hard takes the label one place after the normal one.
    playObjSeq(labelAt(Bs06Label::kTable, Bs06Label::kBombPosition + (hard != 0 ? 1u : 0u)), 0);
    SePlayer se;
    playSe(se, 0x2cb767b9u, 0x8001, 0.0f);
    playSe(se, 0x2cb93922u, 0x8004, 0.0f);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
