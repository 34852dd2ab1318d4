/*
 * Asks the installed party for a member or an aura and treats one with endRequested set as absent,
 * so events do not act on something already ending.
 */
#include "game/event/cFinalBattleAllyLinks.h"

#include "game/event/effects/cEff_MagicalPower_Aura.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

// Looked up anew on each call, so callers follow a change of the installed party.
cFinalBattleAllyLinks& finalBattleAllyLinks() {
    return cWorkLinks::current<cFinalBattleAllyLinks, cNullFinalBattleAllyLinks>();
}

cHitWork* getFinalBattleAlly(uint32_t character) {
    cHitWork* member = finalBattleAllyLinks().instance(character);
    return member != nullptr && member->endRequested == 0 ? member : nullptr;
}

FinalEffects::cEff_MagicalPower_Aura* getAllyAura(cHitWork& ally) {
    FinalEffects::cEff_MagicalPower_Aura* aura = finalBattleAllyLinks().aura(ally);
    return aura != nullptr && aura->endRequested == 0 ? aura : nullptr;
}

}  // namespace EventBoss
