/*
 * Hashes the generator's animation labels and sets up its defence and ice once, on the first call
 * of tables(), which hands the same read-only table to every caller.
 */
#include "game/enemy/em61/cEm61Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"

namespace Em61 {

cEm61Tables::cEm61Tables()
    : stay(hashName("stay")),
      attackStandby(hashName("attack_standby")),
      attack(hashName("attack")),
      defence(EmShared::plainDefence()),
      iceBox{0.0f, 16.0f, 32.0f, 32.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {
    freeze.freezeLabel = hashName("frozen");
}

const cEm61Tables& tables() {
    static const cEm61Tables table;
    return table;
}

}  // namespace Em61
