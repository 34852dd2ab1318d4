/*
 * Looks the current entry up afresh on each call and passes a null through.
 */
#include "game/app/GameDataLinks.h"

#include "game/app/GameData.h"

namespace GameData {

cGameSlotLink* cCurrentSlotLinks::currentSlot() { return getCurrentGameData(); }

} // namespace GameData
