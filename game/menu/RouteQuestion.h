#pragma once
// The yes/no question the pause menu and stage rewind ask before they act: a box owned by the
// screen, over it, for the player who drives it, with the shared "Yes" and "No" answers.
#include "game/framework/work/cWork.h"
#include "game/hud/popup/HudPopupYesNo.h"

#include <cstdint>

namespace RouteQuestion {

inline constexpr int32_t kYes = 0;
inline constexpr int32_t kNo = 1;

// A question box, already a child of owner, with no message yet.
HudPopup::cYesNo* create(cWork& owner, uint32_t player);
// After the box has been opened, answered and closed: true only for a decided "Yes".
bool saidYes(const HudPopup::cYesNo& popup);

} // namespace RouteQuestion
