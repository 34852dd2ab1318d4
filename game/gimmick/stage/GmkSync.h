#pragma once
// What the gimmicks that move in step share: the application's frame-step scale, the phase of a
// shared scene timer within a period, and sheet values read by title and entry name.
#include <cstdint>

namespace GmkSync {

// 1.0 while no application has installed its scale.
float frameStepScale();
// t reduced into [0, period) by the floating remainder, so that a large timer or offset costs
// one step and a period that a subtraction would not change still ends; 0 for a period that is
// not positive.
float phaseWithin(float t, float period);
// The float of a sheet entry (0 when missing).
float sheetValue(const char* title, const char* entry);

}  // namespace GmkSync
