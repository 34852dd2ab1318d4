#include "game/event/FinalBattleAllyLinks.h"

#include "game/event/effects/cEff_MagicalPower_Aura.h"

namespace EventBoss {

FinalBattleAllyLinks& finalBattleAllyLinks() {
    static FinalBattleAllyLinks links;
    return links;
}

cHitWork* createFinalBattleAlly(uint32_t character, const QorVec3& position) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    return links.create ? links.create(character, position) : nullptr;
}

bool isAllyIdle(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    return !links.isIdle || links.isIdle(ally);
}

int32_t getAllyActionNumber(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    return links.actionNumber ? links.actionNumber(ally) : 0;
}

void setAllyActionNumber(cHitWork& ally, int32_t number) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.setActionNumber) links.setActionNumber(ally, number);
}

void queueAllyJump(cHitWork& ally, const AllyJump& jump) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.queueJump) links.queueJump(ally, jump);
}

void queueAllyOrder(cHitWork& ally, AllyOrder order, cWork* target) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.queueOrder) links.queueOrder(ally, order, target);
}

void startAllyAura(cHitWork& ally, int32_t mode) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.startAura) links.startAura(ally, mode);
}

void stopAllyAura(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.stopAura) links.stopAura(ally);
}

FinalEffects::cEff_MagicalPower_Aura* getAllyAura(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    FinalEffects::cEff_MagicalPower_Aura* aura = links.aura ? links.aura(ally) : nullptr;
    return aura != nullptr && aura->endRequested == 0 ? aura : nullptr;
}

void playAllyCues(cHitWork& ally, AllyCueSet set) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.playCues) links.playCues(ally, set);
}

}  // namespace EventBoss
