#pragma once
// The one shape of every enemy variant's factory: the placement (position, type id, the four
// work words and the draw layer) in, a new enemy out, not yet in the task tree. No factory reads
// the type id. The placed-object rows and the enemy catalogue hold the same functions. A variant
// whose factory only hands the placement on is the constant pointer to one of the templates
// below, under the factory's name, in its enemy's header; the few that read the words otherwise
// are written out beside their class.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cEmWork;

using EnemyFactory = cEmWork* (*)(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2,
                                  uint32_t p3, uint32_t drawLayer);

// The factory of a catalogue place that holds no enemy: always null.
cEmWork* returnZero(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                    uint32_t drawLayer);

// A new enemy of class T built from the placement, with the variant index where the class takes
// one.
template <class T, auto... Variant>
cEmWork* createEnemy(const QorVec3* position, uint32_t, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return new T(*position, static_cast<int32_t>(p0), static_cast<int32_t>(p1), static_cast<int32_t>(p2),
                 static_cast<int32_t>(p3), drawLayer, Variant...);
}

// The same for the enemies whose second work word is their variant index: placement word b is
// not used.
template <class T, uint32_t Variant>
cEmWork* createEnemyWithVariantWord(const QorVec3* position, uint32_t, uint32_t p0, uint32_t, uint32_t p2, uint32_t p3,
                                    uint32_t drawLayer) {
    return new T(*position, static_cast<int32_t>(p0), static_cast<int32_t>(Variant), static_cast<int32_t>(p2),
                 static_cast<int32_t>(p3), drawLayer);
}

// The same for the enemies whose first work word is their variant index: placement word a is
// not used.
template <class T, int32_t Variant>
cEmWork* createEnemyWithVariantFirstWord(const QorVec3* position, uint32_t, uint32_t, uint32_t p1, uint32_t p2,
                                         uint32_t p3, uint32_t drawLayer) {
    return new T(*position, Variant, static_cast<int32_t>(p1), static_cast<int32_t>(p2), static_cast<int32_t>(p3),
                 drawLayer);
}
