/*
 * Sets a gimmick's work kind, group label and hit groups once, in the constructor.
 */
#include "game/framework/work/cGmkWork.h"

#include "engine/core/QorHashName.h"

cGmkWork::cGmkWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel, uint32_t selector)
    : cActWork(p0, p1, p2, p3) {
    reservedWord = kKindGimmick;
    setGroupLabel(groupLabel != 0 ? groupLabel : defaultGroupLabel());
    setHitGroups(1, 8, selector, selector);
}

cGmkWork::~cGmkWork() = default;

uint32_t cGmkWork::defaultGroupLabel() {
    // Hashed on the first call and kept for the later ones.
    static const uint32_t label = hashName("GMKWORK_DEFAULT");
    return label;
}
