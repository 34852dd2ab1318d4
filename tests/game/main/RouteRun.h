#pragma once
// What the route runs share: the smallest window, the items on the way, and the look at a boss
// fight played to its end.
#include "tests/game/main/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace EventBoss {
class cManager;
}
namespace ItmStd {
class cBody;
}
class cPlWork;

namespace routerun {

// The cleared bit of a stage's status.
inline constexpr uint32_t kStageCleared = 0x2;

// The folder's program opens in the smallest window, 426 by 240, so that each drawn frame is cheap.
void useSmallestWindow(const programrun::ProgramFolder& folder);

// The first item of a kind standing in the scene's item layer (placed or dropped), or null.
ItmStd::cBody* itemOfKind(uint32_t kind);

// The start point a play restarts from: 0 the stage's start, a retry point's index once a player
// has passed it; -1 without a stage event manager.
int32_t startPointInUse();

// The play is the first player's: the stage is in play, no stage event or boss fight runs, his input
// is free and he stands on the ground.
bool playIsThePlayers();

// The pause menu's RETRY answered "yes", as a player asks for it: the first player's body once the
// stage has come up again and he stands on its ground with the play his, or null (with the
// failure added) when it does not.
cPlWork* retryFromThePause(programrun::ProgramRun& run);

// The casual style, the easiest (lives without end), which the route runs play; and the file
// select's continue of slot 0 on it: the slot, one step left from the veteran style the style
// question starts on, one player.
inline constexpr uint32_t kCasualDifficulty = 2;
void continueFirstSlotOnCasual(programrun::ProgramRun& run);
// The same from a prepared folder's start, and the stage's intro waited out: the first player's
// body, or null with the failure added.
cPlWork* playStageFromSlotOnCasual(programrun::ProgramRun& run);

// From play: the pause menu's retry, answered "yes", and the play begun again once the stage has
// set itself up: the first player's body, or null with the failure added.
cPlWork* retryFromThePauseMenu(programrun::ProgramRun& run);

// The fight has ended, its battle states (as a run collected them) ending in the boss's death, and
// it has concluded; with `fromBattle` the states also begin at the battle.
::testing::AssertionResult foughtToItsDefeat(EventBoss::cManager& fight, const std::vector<int32_t>& states,
                                             bool fromBattle = true);

}  // namespace routerun
