#pragma once
// The game's hit pass over the hit engine's current world, once per frame after every work has
// registered its blocks: keys 1 to 6 begin, the attacker and target keys meet in the game's fixed
// pairings, the keys end (which hands every block its contacts), and the registrations go. The
// scene runs it, and so does the object harness, so that both pair exactly alike.
#include <cstdint>

// The (attacker key, target key) pairings in the order they are tested.
struct cHitPairing {
    uint32_t attacker;
    uint32_t target;
};
constexpr cHitPairing kHitPairings[18] = {
    {1, 2}, {1, 3}, {1, 5}, {2, 1}, {2, 3}, {2, 5}, {3, 1}, {3, 2}, {3, 5},
    {4, 2}, {4, 3}, {4, 5}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {6, 3}, {6, 5},
};

// Without pairing (a scene whose play is off) only the registrations are dropped.
void updateHitPass(bool pairing);
