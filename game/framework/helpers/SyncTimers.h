#pragma once
// The shared timers that keep gimmicks in step, kept by id in the current scene's
// synchronisation-timer task. Without that task the timers read 0.0 and nothing is kept.
#include <cstdint>

// Zeroes the timer id, creating it when missing.
void resetSyncTimer(uint32_t id);
bool hasSyncTimer(uint32_t id);
// 0.0 for a timer that was never reset.
float getSyncTimer(uint32_t id);
