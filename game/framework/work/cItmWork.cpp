/*
 * Builds an acting work marked kKindItem, then clears its attack and damage settings.
 */
#include "game/framework/work/cItmWork.h"

#include "engine/core/QorHashName.h"

cItmWork::cItmWork(int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel) : cActWork(0, p1, p2, p3) {
    reservedWord = kKindItem;
    setGroupLabel(groupLabel != 0 ? groupLabel : defaultGroupLabel());
    hits().attackMask = 0;
    hits().ownGroupBits = 0;
    // Only these two bits go; the other hit flags stay as the base set them.
    hits().flags &= static_cast<uint8_t>(~(kHitAttack | kHitDamage));
}

cItmWork::~cItmWork() = default;

uint32_t cItmWork::defaultGroupLabel() {
    static const uint32_t label = hashName("ITMWORK_DEFAULT");
    return label;
}
