#pragma once
// The base of the stage gimmicks: an acting work of work kind 6 in the gimmicks' hit groups.
#include <cstdint>

#include "game/framework/work/cActWork.h"

class cGmkWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cGmkWork>;

    // The sub-kinds of the gimmicks that the works below the gimmick folder meet by rules of their
    // own: the breakable block and the breakable wall row, which only some attacks break, and
    // the freeze-cell manager over the stages' water, which only hits near a freezable cell count
    // against.
    static constexpr uint32_t kSubKindBreakableBlock = 10;
    static constexpr uint32_t kSubKindBreakableWall = 20;
    static constexpr uint32_t kSubKindFreezeCells = 50;

    // A label of 0 gives the gimmicks' default; the selector word is both hit-block selectors.
    cGmkWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel, uint32_t selector);
    ~cGmkWork() override;

    static uint32_t defaultGroupLabel();
};
