/*
 * Keeps the links in a function-local static, built on first call, so installers need not worry
 * about initialisation order.
 */
#include "game/boss/bs11/Bs11EffectLinks.h"

Bs11EffectLinks& bs11EffectLinks() {
    static Bs11EffectLinks links;
    return links;
}

cHitWork* createBs11OneShotEffect(const QorVec3& position, const char* osbName, uint32_t animation) {
    const Bs11EffectLinks& links = bs11EffectLinks();
    return links.createOneShot ? links.createOneShot(position, osbName, animation) : nullptr;
}
