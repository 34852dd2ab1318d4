/*
 * Hashes the animation names and builds the defence and ice records once, so the robots can
 * compare and play labels as plain numbers.
 */
#include "game/enemy/em67/cEm67Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace Em67 {

// In each pair index 0 is the normal label and index 1 the heated one, the order pairLabel()
// relies on. Members initialise in declaration order, so iceBox must stay declared before freeze,
// which is built from its address.
cEm67Tables::cEm67Tables()
    : stay{hashName("stay"), hashName("stay_heat")},
      fall{hashName("fall"), hashName("fall_heat")},
      landing{hashName("landing"), hashName("landing_heat")},
      walk{hashName("walk"), hashName("walk_heat")},
      quickWalk{hashName("quickwalk"), hashName("quickwalk_heat")},
      dash{hashName("dash"), hashName("dash_heat")},
      punch{hashName("punch"), hashName("punch_heat")},
      punchSafe{hashName("punch_safe"), hashName("punch_heat_safe")},
      backDash{hashName("backdash"), hashName("backdash_heat")},
      backDashEnd{hashName("backdashend"), hashName("backdashend_heat")},
      scrambe(hashName("scrambe")),
      heat(hashName("heat")),
      heatEnd(hashName("heat_end")),
      dead(hashName("dead")),
      debris{hashName("dead_hahen1"), hashName("dead_hahen2"), hashName("dead_hahen3"),
             hashName("dead_hahen4"), hashName("dead_hahen5"), hashName("dead_hahen6")},
      defence{makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f),
              makeDefenceRecord(0.0f, {1.0f, 1.0f, 0.0f}, 12, 0.0f, 1.0f)},
      iceBox{0.0f, 24.0f, 32.0f, 48.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {
    freeze.blinkLabel = freeze.freezeLabel;
}

// Built on the first call and kept until the program ends, so references to it stay valid.
const cEm67Tables& tables() {
    static const cEm67Tables table;
    return table;
}

}  // namespace Em67
