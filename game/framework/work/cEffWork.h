#pragma once
// The base of every effect: a hit work that takes part in no hits by default, of work kind 5,
// with the effects' group label.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

class cEffWork : public cHitWork {
public:
    using SPtr = QorTSharedPointer<cEffWork>;

    cEffWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3);
    // The group label every effect starts with.
    static uint32_t defaultGroupLabel();
};
