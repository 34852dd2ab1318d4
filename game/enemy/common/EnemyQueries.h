#pragma once
// Questions several enemies ask of the stage and the players in the same way: what the ground
// is at a point, and who the strongest player is.
#include <cstdint>
#include <initializer_list>

#include "engine/core/QorVec3.h"
#include "game/framework/links/cPlayerLinks.h"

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
// Of those players, the ones whose centre lies strictly inside rect = {min x, min y, max x,
// max y}, in the same order.
cPlayerOrder playersInRectByLife(const float (&rect)[4]);

// The lowest bit of the game generator's next draw.
uint32_t randomBit();

}  // namespace EmShared
