#pragma once
// The enemy catalogue as the commands and placements reach it. The enemies install it; until
// then the catalogue is empty and nothing is made.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cEmWork;

class cEnemyLinks {
public:
    // A new enemy of the catalogue index, not yet in the task tree; null for an index outside
    // the catalogue (indices come from commands and placement words) or an entry without a
    // factory.
    virtual cEmWork* createEnemyByIndex(uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                        uint32_t groupLabel) = 0;
    virtual uint32_t enemyCatalogueSize() const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cEnemyLinks() = default;
};

class cNullEnemyLinks : public cEnemyLinks {
public:
    cEmWork* createEnemyByIndex(uint32_t, const QorVec3&, const int32_t (&)[4], uint32_t) override { return nullptr; }
    uint32_t enemyCatalogueSize() const override { return 0; }
};
