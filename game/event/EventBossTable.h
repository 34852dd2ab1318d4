#pragma once
// Which boss fights a stage has, by slot (0 the stage's fight, 1 the second fight of a stage),
// and the event of each. Every boss-event class adds its row here.
#include <cstdint>
#include <vector>

namespace EventBoss {

class cManager;

// The slots of the stage's fights, ascending; none for a stage without a boss.
const std::vector<int32_t>& bossEventSlotsOf(int32_t stage);
// A new event for the stage's slot, not yet in the task tree; null where no event class is there.
cManager* createBossEventOf(int32_t stage, int32_t slot);

}  // namespace EventBoss
