/*
 * Builds the flyer's labels, defence and ice once and hands out that one shared copy.
 */
#include "game/enemy/emdebug/cEmDebugTamsel3Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace EmDebugTamsel3 {

// Members are initialised in the order of their declaration, so each ice box is ready before the
// freeze entry that is given its address.
cEmDebugTamsel3Tables::cEmDebugTamsel3Tables()
    : appearLoop(hashName("appear_loop")),
      appear(hashName("appear")),
      stay0(hashName("stay0")),
      stay1(hashName("stay1")),
      fat(hashName("fat")),
      hitStaop(hashName("hitstaop")),
      dead0(hashName("dead0")),
      dead1(hashName("dead1")),
      debris{hashName("fragment0"), hashName("fragment1"), hashName("fragment2")},
      defence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)),
      normalIceBox{0.0f, 16.0f, 16.0f, 16.0f},
      damagedIceBox{0.0f, 32.0f, 32.0f, 32.0f},
      normalFreeze(EmShared::solidIce(&normalIceBox, 1)),
      damagedFreeze(EmShared::solidIceSecondLabels(&damagedIceBox, 1)),
      bombM(hashName("bomb_M")),
      bombL(hashName("bomb_L")) {}

// Built on the first call and kept to the end of the program, so the flyer may store pointers into
// it, as freezing().sprites does.
const cEmDebugTamsel3Tables& tables() {
    static const cEmDebugTamsel3Tables table;
    return table;
}

}  // namespace EmDebugTamsel3
