/*
 * Runs one ice patch from hidden to placed. The constructor leaves it invisible with its hits off;
 * place moves it and starts coUpdateShell, which switches hits and drawing on, plays the impact
 * animation and then the standing one. The coroutine sets placed, which makes place refuse another
 * call and keeps the waiting loop going.
 */
#include "game/shell/cEm42QorEsh.h"

#include "engine/core/QorHashName.h"

namespace Em42Esh {

namespace {

constexpr uint32_t kSubKind = 28;
constexpr uint32_t kHitSelector = 3;
constexpr HitParam::LifeRecord kQorLife{0.1f, 0};
constexpr HitParam::AttackEntry kQorAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kQorDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 0.0f, 0.0f};

}  // namespace

cEm42QorEsh::cEm42QorEsh(const QorVec3& pos) : cGmkWork(0, 0, 0, 0, 0, kHitSelector) {
    subKind = kSubKind;
    if (createObjSeq("Em_42_b.osb", 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    setPosition(pos);
    hits().params->setAttackTable(&kQorAttack, 1);
    hits().params->lifeRecord = &kQorLife;
    hits().params->life = kQorLife.maxLife;
    hits().params->setDefenceTable(&kQorDefence, 1);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
    // An unplaced patch must not hurt anyone, so hits stay off until coUpdateShell sets the bit
    // again.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
}

bool cEm42QorEsh::place(const QorVec3& pos) {
    if (placed != 0) return false;
    setPosition(pos);
    switchAction<&cEm42QorEsh::coUpdateShell>(this);
    return true;
}

void cEm42QorEsh::startDestroy() {
    switchAction<&cEm42QorEsh::coOnDestroy>(this);
}

QorCo cEm42QorEsh::coUpdateShell(QorTask::QorCoArgs&) {
    static const uint32_t impact = hashName("shell_impact");
    static const uint32_t standing = hashName("icefloor");
    hits().params->life = kQorLife.maxLife;
    hits().flags |= kHitActive;
    visible = 1;
    placed = 1;
    playObjSeq(impact, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(standing, 0);
    while (placed != 0) co_await qorNextFrame();
    // Reached only after code outside this class clears placed; the patch is then hidden and
    // harmless again, and place accepts it once more.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    co_return;
}

QorCo cEm42QorEsh::coOnDestroy(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

}  // namespace Em42Esh
