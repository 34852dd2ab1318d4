/*
 * Hashes the labels and builds the defence and ice records that the robot and its fire share,
 * once, on the first call of tables().
 */
#include "game/enemy/em69/cEm69Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace Em69 {

// Pairs hold the normal label first and the heated one second, as pairLabel() expects. freeze is
// built from the address of iceBox, so iceBox must stay declared before it.
cEm69Tables::cEm69Tables()
    : stay{hashName("stay"), hashName("stay_heat")},
      walk{hashName("walk"), hashName("walk_heat")},
      backWalk{hashName("backwalk"), hashName("backwalk_heat")},
      shot{hashName("shot"), hashName("shot_heat")},
      heatEnd(hashName("heat_end")),
      shell(hashName("shell")),
      shellEnd(hashName("shell_end")),
      groundFire(hashName("ground_fire")),
      groundFireEnd(hashName("ground_fireend")),
      airFire(hashName("air_fire")),
      airFireEnd(hashName("air_fireend")),
      defence{makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f),
              makeDefenceRecord(0.0f, {1.0f, 1.0f, 0.0f}, 12, 0.0f, 1.0f)},
      shellDefence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)),
      iceBox{0.0f, 24.0f, 32.0f, 48.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {
    freeze.blinkLabel = freeze.freezeLabel;
}

const cEm69Tables& tables() {
    static const cEm69Tables table;
    return table;
}

}  // namespace Em69
