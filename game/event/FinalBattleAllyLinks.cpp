/*
 * Passes the final battle events' calls on to whatever functions are installed in one shared
 * table. Each wrapper tests its slot first, because calling an empty std::function throws. With an
 * empty slot a command does nothing and a question gets a fixed answer, so events can run before
 * the links are installed. The lookups of members and auras also hide objects that have been asked
 * to end.
 */
#include "game/event/FinalBattleAllyLinks.h"

#include "game/event/effects/cEff_MagicalPower_Aura.h"

namespace EventBoss {

FinalBattleAllyLinks& finalBattleAllyLinks() {
    // Built on the first call, so code that installs links during static initialisation finds it
    // ready whatever the order of the source files. Its slots start empty, and callers share this
    // one object by reference.
    static FinalBattleAllyLinks links;
    return links;
}

cHitWork* createFinalBattleAlly(uint32_t character, const QorVec3& position) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    // Null means either that no link is installed or that the link made nothing; the caller can't
    // tell which.
    return links.create ? links.create(character, position) : nullptr;
}

cHitWork* makeFinalBattleAlly(uint32_t character, const AllyMake& make) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    return links.make ? links.make(character, make) : nullptr;
}

cHitWork* getFinalBattleAlly(uint32_t character) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    cHitWork* member = links.instance ? links.instance(character) : nullptr;
    // A member can still be in its slot after its end was requested. Treating it as gone keeps
    // events from giving orders to a member on its way out.
    return member != nullptr && member->endRequested == 0 ? member : nullptr;
}

void destroyFinalBattleAlly(uint32_t character) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.destroy) links.destroy(character);
}

void queueAllyMove(cHitWork& ally, float targetX) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.queueMove) links.queueMove(ally, targetX);
}

void setAllyArrowMarker(cHitWork& ally, bool on) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.setArrowMarker) links.setArrowMarker(ally, on);
}

void setAllyPlatform(cHitWork& ally, bool on) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.setPlatform) links.setPlatform(ally, on);
}

void moveAllyPlatformTo(cHitWork& ally, const QorVec3& offset) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.movePlatformTo) links.movePlatformTo(ally, offset);
}

bool arePlayersStandingOnAlly(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    return links.arePlayersStandingOn && links.arePlayersStandingOn(ally);
}

void performAllyFeat(cHitWork& ally, AllyFeat feat) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.perform) links.perform(ally, feat);
}

bool isAllyIdle(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    // The one question whose answer without a link is true: a loop waiting for the ally to become
    // idle then ends at once instead of hanging.
    return !links.isIdle || links.isIdle(ally);
}

int32_t getAllyActionNumber(cHitWork& ally) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    // Without links the setter drops its number too, so setting 3 and reading back gives 0.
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
    // The same rule as for members: an aura asked to end is reported as null even while the object
    // still exists.
    return aura != nullptr && aura->endRequested == 0 ? aura : nullptr;
}

void playAllyCues(cHitWork& ally, AllyCueSet set) {
    const FinalBattleAllyLinks& links = finalBattleAllyLinks();
    if (links.playCues) links.playCues(ally, set);
}

}  // namespace EventBoss
