/*
 * Builds one table of labels, defence and ice for each of the two walkers, both from the same
 * defence records and the same ice box size.
 */
#include "game/enemy/emdebug/cEmDebugTamselTables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace {

// The constructor of the walkers installs both entries, in this order, through setDefenceTable
// with a count of 2.
constexpr HitParam::DefenceEntry kPlainDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f);
constexpr HitParam::DefenceEntry kSecondDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 12, 1.0f, 0.0f);

}  // namespace

namespace EmDebugTamsel {

// freeze is given the address of iceBox, so iceBox must stay declared before it in the struct.
cEmDebugTamselTables::cEmDebugTamselTables()
    : stay(hashName("stay")),
      walk0(hashName("walk0")),
      walk1(hashName("walk1")),
      defence{kPlainDefence, kSecondDefence},
      iceBox{0.0f, 16.0f, 16.0f, 32.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {}

// The table lives until the program ends, which the walkers rely on when they keep the address of
// freeze.
const cEmDebugTamselTables& tables() {
    static const cEmDebugTamselTables table;
    return table;
}

}  // namespace EmDebugTamsel

namespace EmDebugTamsel2 {

cEmDebugTamsel2Tables::cEmDebugTamsel2Tables()
    : stay(hashName("stay")),
      walk0(hashName("walk0")),
      walk1(hashName("walk1")),
      atackStart(hashName("atack_start")),
      atack(hashName("atack")),
      atackEnd(hashName("atack_end")),
      defence{kPlainDefence, kSecondDefence},
      iceBox{0.0f, 16.0f, 16.0f, 32.0f},
      freeze(EmShared::solidIce(&iceBox, 1)) {}

// A walker with attacks set reads just the three attack labels from here; its other values come
// from EmDebugTamsel::tables().
const cEmDebugTamsel2Tables& tables() {
    static const cEmDebugTamsel2Tables table;
    return table;
}

}  // namespace EmDebugTamsel2
