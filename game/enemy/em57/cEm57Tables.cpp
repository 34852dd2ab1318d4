/*
 * Hashes the carriers' labels and builds their hit records and ice once, on the first call of
 * tables(), which hands every caller the same object by reference.
 */
#include "game/enemy/em57/cEm57Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace Em57 {

// Members are initialised in the order the header declares them, so iceBox is built before freeze
// is given its address.
cEm57Tables::cEm57Tables()
    : stay(hashName("stay")),
      attackStandby(hashName("attack_standby")),
      attack(hashName("attack")),
      attackEnd(hashName("attack_end")),
      dead(hashName("dead")),
      groundShell(hashName("groundshell")),
      defence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)),
      groundShellDefence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)),
      iceBox{0.0f, 32.0f, 80.0f, 64.0f},
      freeze(EmShared::solidIce(&iceBox, 1)),
      debris{hashName("hahen1"), hashName("hahen2"), hashName("hahen3"), hashName("hahen4"),
             hashName("hahen5"), hashName("hahen6"), hashName("hahen7")} {}

const cEm57Tables& tables() {
    static const cEm57Tables table;
    return table;
}

}  // namespace Em57
