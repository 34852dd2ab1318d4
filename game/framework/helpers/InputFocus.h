#pragma once
// The per-player input focus: one list of works per player, whose newest entry holds that
// player's pad. Menus and sub-screens add themselves when they open and remove themselves when
// they close, so that only the newest one reads the pad. Every query answers false (0.0 for an
// axis) while any bit of gPlayerInputBlock is set, when the work does not hold the focus, or
// when there is no input manager.
#include <cstdint>

class cWork;

// Set by events and scenes while the players' input must not reach any work.
extern uint32_t gPlayerInputBlock;

void addWorkToList(cWork* work, uint32_t player);
// Drops every entry of work and every entry whose work has died.
void removeWorkFromList(cWork* work, uint32_t player);
// Empties both lists (at the game's teardown).
void clearWorkLists();

bool isInputReadyForWork(const cWork* work, uint32_t player);
// The work is the newest entry of the player's list and nothing blocks input: it reads the pad.
bool holdsInputFocus(const cWork* work, uint32_t player);
bool isButtonHeldForWork(const cWork* work, uint32_t button, uint32_t player);
// Held, in the first frame of the hold.
bool isButtonTriggeredForWork(const cWork* work, uint32_t button, uint32_t player);
// The direction's axis is not 0, in the first frame it is.
bool isDirectionPressedForWork(const cWork* work, uint32_t direction, uint32_t player);
// The direction's axis is held: in its first frame, after 30 frames and every 6 after that.
bool isButtonRepeatForWork(const cWork* work, uint32_t direction, uint32_t player);
// 1.0 above 0.5, -1.0 below -0.5, else 0.0.
float getStickAxisForWork(const cWork* work, uint32_t axis, uint32_t player);

// The input manager's own repeat test, whoever holds the focus: the direction's axis is held, in
// its first frame, after 30 frames and every 6 after that. False without an input manager.
bool isDirectionRepeat(uint32_t direction, uint32_t player);
