#pragma once
// The stage's title card: a frame chosen by the character of player 0 with the stage's name
// picture attached to it; and whether a stage of the alchemist's route has been cleared, which
// decides the alchemist's face in conversations.
#include <cstdint>

// A stage mapped to the alchemist in the current slot's route carries its clear mark; false
// without a slot.
bool isTemrickStageCleared();
