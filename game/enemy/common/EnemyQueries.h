#pragma once
// Questions several enemies ask of the stage and the players in the same way: what the ground
// is at a point, who the strongest player is, and sheets that mix whole and float items.
#include <cstdint>
#include <initializer_list>

#include "engine/core/QorVec3.h"

class cHitWork;
struct cPlayerOrder;

namespace EmShared {

// The cell attribute at a point: the flags of the first solid box of another work there, else
// the map chip's attribute (0 without a map).
uint32_t cellAttributeAt(cHitWork& self, const QorVec3& point);
// The map chip's attribute alone.
uint32_t mapAttributeAt(float x, float y);

// The centre of the nearest qualifying player to the point; false, leaving out alone, for none.
bool nearestPlayerCenter(const QorVec3& point, QorVec3& out);

// The players that are alive and not waiting for rescue, most life first.
cPlayerOrder playersByLife();
// The strongest player, or 2 when none qualifies.
uint32_t strongestPlayer();

// One sheet item: a float, or a whole number when isInteger is set.
struct SheetItem {
    const char* label;
    float value;
    bool isInteger = false;
};
void registerSheet(const char* title, std::initializer_list<SheetItem> items);
// A whole-number item (0, noted as a miss, when unregistered).
uint32_t readSheetInt(const char* title, const char* item);

// The lowest bit of the game generator's next draw.
uint32_t randomBit();

}  // namespace EmShared
