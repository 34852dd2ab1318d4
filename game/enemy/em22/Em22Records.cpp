/*
 * Builds the shared defence record on the first call and returns that same object afterwards.
 */
#include "game/enemy/em22/Em22Records.h"

#include "game/enemy/common/EnemyShared.h"

namespace Em22 {

const HitParam::DefenceEntry& defence() {
    static const HitParam::DefenceEntry entry = EmShared::plainDefence();
    return entry;
}

}  // namespace Em22
