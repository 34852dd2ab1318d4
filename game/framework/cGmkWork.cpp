/*
 * Sets a work up as a gimmick that takes part in hits as attacker and as target, with one selector
 * as both its keys.
 */
#include "game/framework/cGmkWork.h"

#include "engine/core/QorHashName.h"

cGmkWork::cGmkWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel, uint32_t selector)
    : cActWork(p0, p1, p2, p3) {
    reservedWord = kKindGimmick;
    // A group label of 0 asks for the shared default label.
    setGroupLabel(groupLabel != 0 ? groupLabel : defaultGroupLabel());
    attackMask = 1;
    ownGroupBits = 8;
    hitParams->attackKey = selector;
    hitParams->damageKey = selector;
    hitParams->callback = &cHitWork::standardHitCallback;
    hitFlags |= kHitActive | kHitAttack | kHitDamage;
}

cGmkWork::~cGmkWork() = default;

uint32_t cGmkWork::defaultGroupLabel() {
    static const uint32_t label = hashName("GMKWORK_DEFAULT");
    return label;
}
