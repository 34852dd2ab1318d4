#pragma once
// What the rabbit heads ask of the final battles' effects, which sit above the bosses: a
// one-shot effect of a sprite file at a place. The effects install the link with the events';
// until then a head shows nothing there and goes on.
#include <cstdint>
#include <functional>

#include "engine/core/QorVec3.h"

class cHitWork;

struct Bs11EffectLinks {
    // A new one-shot of the animation in its layer, or null.
    std::function<cHitWork*(const QorVec3& position, const char* osbName, uint32_t animation)> createOneShot;
};

// The one set of links, owned by the boss library.
Bs11EffectLinks& bs11EffectLinks();

// Null while no effect installed the link.
cHitWork* createBs11OneShotEffect(const QorVec3& position, const char* osbName, uint32_t animation);
