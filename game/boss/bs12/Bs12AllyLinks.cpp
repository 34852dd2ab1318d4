/*
 * Forwards the battle's orders to the functions held in one shared set of links. Each wrapper
 * fetches that set anew and tests its link before calling, so a link installed or replaced later
 * takes effect from the next call.
 */
#include "game/boss/bs12/Bs12AllyLinks.h"

Bs12AllyLinks& bs12AllyLinks() {
    // Built on the first call, so code that registers during static initialisation finds it ready
    // whatever the order.
    static Bs12AllyLinks links;
    return links;
}

cHitWork* createBs12Helper(const Bs12HelperParam& param) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    // Calling an empty std::function throws, hence the test here and in the other wrappers.
    return links.createHelper ? links.createHelper(param) : nullptr;
}

void queueBs12HelperCommand(cHitWork& ally, const QorVec3& target, float frames, cWork* head) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    if (links.queueHelperCommand) links.queueHelperCommand(ally, target, frames, head);
}

void setBs12HelperArrow(cHitWork& ally, bool on) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    if (links.setArrowMarker) links.setArrowMarker(ally, on);
}

void queueBs12AllyEnd(cHitWork& ally) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    if (links.queueEndCommand) links.queueEndCommand(ally);
}

bool isBs12AllyIdle(cHitWork& ally) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    // An empty link short-circuits to true, so a wait for the ally can end.
    return !links.isIdle || links.isIdle(ally);
}

cHitWork* createBs12Exorcist(const QorVec3& position) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    return links.createExorcist ? links.createExorcist(position) : nullptr;
}

void queueBs12ExorcistEntrance(cHitWork& exorcist, cWork* boss) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    if (links.queueExorcistEntrance) links.queueExorcistEntrance(exorcist, boss);
}

void queueBs12ExorcistAssist(cHitWork& exorcist, cWork* boss, bool move) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    if (links.queueExorcistAssist) links.queueExorcistAssist(exorcist, boss, move);
}

void liftBs12ExorcistCurse(cHitWork& exorcist) {
    const Bs12AllyLinks& links = bs12AllyLinks();
    if (links.liftCurse) links.liftCurse(exorcist);
}
