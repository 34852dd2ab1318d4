#pragma once
// What the rabbit heads ask of the final battles' effects, which sit above the bosses: a
// one-shot effect of a sprite file at a place. The effects install it through the framework's
// links holder; until then a head shows nothing there and goes on.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cHitWork;

class cBs11EffectLinks {
public:
    // A new one-shot of the animation in its layer, or null.
    virtual cHitWork* createOneShot(const QorVec3& position, const char* osbName, uint32_t animation) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cBs11EffectLinks() = default;
};

class cNullBs11EffectLinks : public cBs11EffectLinks {
public:
    cHitWork* createOneShot(const QorVec3&, const char*, uint32_t) override { return nullptr; }
};

// The installed effects, or the null ones.
cBs11EffectLinks& bs11EffectLinks();
