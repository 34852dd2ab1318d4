#pragma once
// The rules that unlock the game's nineteen achievements: stage clears, the endings, and
// achievement 0 once all the others are set.

#include <cstdint>

// After a boss is defeated; episode kind 3 is the final episode.
void unlockStageClearAchievement(uint32_t stage, int episodeKind);
void unlockEndingAchievement(uint32_t endingKind);
// Unlocks achievement 0 when 1 to 18 are set. Runs every frame: it stops at the first answer
// that decides.
void checkCompletionAchievement();
