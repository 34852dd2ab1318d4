/*
 * Holds the eye's defence and its 16 by 16 ice box, built once on the first tables() call and
 * shared read-only.
 */
#include "game/enemy/em64/cEm64Tables.h"

#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace Em64 {

cEm64Tables::cEm64Tables()
    : defence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)),
      iceBox{0.0f, 0.0f, 16.0f, 16.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {}

const cEm64Tables& tables() {
    static const cEm64Tables table;
    return table;
}

}  // namespace Em64
