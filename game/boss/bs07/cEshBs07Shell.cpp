/*
 * Gives the camel and region shells their common ground: the boss as owner, the set-up of life,
 * hit tables and sprite, and the entry into the shell layer.
 */
#include "game/boss/bs07/cEshBs07Shell.h"

#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"

namespace Bs07 {

cEshBs07Shell::cEshBs07Shell(cBs07* b, uint32_t groupLabel, int32_t word0) : cEshWork(word0, 0, 0, 0, groupLabel) {
    setOwner(b);
}

cBs07* cEshBs07Shell::boss() const { return static_cast<cBs07*>(owner.get()); }

bool cEshBs07Shell::isBossLost() const {
    // A dying boss counts as lost while it still exists, so shells can go at its fall without
    // waiting for its end.
    const cBs07* b = boss();
    return b == nullptr || (b->flags & cBs07::kFlagDying) != 0;
}

void cEshBs07Shell::setUpShell(const HitParam::LifeRecord& life, const HitParam::AttackEntry* attack,
                               const HitParam::DefenceEntry* defence, uint32_t label) {
    subKind = kShellSubKind;
    // Held by pointer, so the record must outlive the shell.
    hits().params->lifeRecord = &life;
    hits().params->life = life.maxLife;
    hits().params->setAttackTable(attack, 1);
    if (defence != nullptr) hits().params->setDefenceTable(defence, 1);
    createObjSeq(cBs07::kOsbName, kRenderPass, 0);
    playObjSeq(label, 0);
    attachHitParamsToObjSeq(0);
}

bool cEshBs07Shell::addToShellLayer(cEshBs07Shell* shell) {
    // A shell outside a scene would never step.
    if (!BossShared::hasSceneLayer(kShellLayer)) return false;
    shell->addToSceneLayer(shell, kShellLayer, nullptr);
    return true;
}

}  // namespace Bs07
