#pragma once
// Puts the game's generator in a state whose next draw is the value asked for, so that a test
// can reach a chance branch without searching for seeds.
#include <cstdint>

void setNextGameDraw(uint32_t value);
