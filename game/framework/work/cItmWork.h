#pragma once
// The base of the pick-up items: an acting work of work kind 7 that takes part in no hit
// pairing, neither as attacker nor as target; the player bodies find items themselves.
#include <cstdint>

#include "game/framework/work/cActWork.h"

class cItmWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cItmWork>;

    // The item's own words; a label of 0 gives the items' default.
    cItmWork(int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel);
    ~cItmWork() override;

    static uint32_t defaultGroupLabel();
};
