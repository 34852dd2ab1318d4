#pragma once
// The game's chance, drawn from the one game generator (QorRand::game()). Every call advances
// it by exactly one step, so a fixed state reproduces a play.
#include <cstdint>

// The next value modulo n; the raw value for n 0.
uint32_t randomInt(uint32_t n);
// lo + the next value modulo (hi - lo + 1) in 32-bit arithmetic; lo + the raw value when that
// span wraps to 0.
uint32_t randomRange(uint32_t lo, uint32_t hi);
// The next value times 2^-32 times max. Draws within 128 of 2^32 round to 2^32 in single
// precision, so max itself can come out.
float randomFloat(float max);
// lo + the next value times 2^-32 times (hi - lo).
float randomFloatRange(float lo, float hi);
