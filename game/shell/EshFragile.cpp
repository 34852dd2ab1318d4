/*
 * Gives fragile shells their shared hit records and labels; each label is hashed once, on its
 * first use.
 */
#include "game/shell/EshFragile.h"

#include <algorithm>

#include "engine/core/QorHashName.h"

namespace EshFragile {

void setRecords(cHitWork& shell) {
    HitParam::cHitParams& hit = *shell.getHitParams();
    hit.lifeRecord = &kLife;
    hit.life = kLife.maxLife;
    hit.setDefenceTable(&kDefence, 1);
}

void takeDamage(cHitWork& shell, const DamageInfo& info) {
    HitParam::cHitParams& hit = *shell.getHitParams();
    // A blow of 3 leaves 0 rather than -2.9, and negative damage cannot lift the life above 0.1.
    hit.life = std::clamp(hit.life - info.damage, 0.0f, kLife.maxLife);
}

uint32_t shellLabel() {
    static const uint32_t label = hashName("shell");
    return label;
}

uint32_t shellEndLabel() {
    static const uint32_t label = hashName("shell_end");
    return label;
}

}  // namespace EshFragile
