/*
 * Marks a hit work as an effect, hashing the shared group label's name once, on first use.
 */
#include "game/framework/work/cEffWork.h"

#include "engine/core/QorHashName.h"

cEffWork::cEffWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3) : cHitWork(p0, p1, p2, p3) {
    reservedWord = kKindEffect;
    setGroupLabel(defaultGroupLabel());
}

uint32_t cEffWork::defaultGroupLabel() {
    static const uint32_t label = hashName("EFFWORK_DEFAULT");
    return label;
}
