/*
 * Builds the launcher's labels, defence and ice once, on the first tables() call; iceBox is
 * declared before freeze, so solidIce gets a filled box.
 */
#include "game/enemy/em63/cEm63Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"

namespace Em63 {

cEm63Tables::cEm63Tables()
    : stay(hashName("stay")),
      standby(hashName("standby")),
      attack(hashName("attack")),
      attackEnd(hashName("attack_end")),
      defence(EmShared::plainDefence()),
      iceBox{0.0f, 8.0f, 32.0f, 16.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {}

const cEm63Tables& tables() {
    static const cEm63Tables table;
    return table;
}

}  // namespace Em63
