#pragma once
// The stage event of each stage, as the stage event manager creates it.
#include <cstdint>

namespace EventStage {

class cBase;

// A new event for stage 0-13 (the base for a stage without a class of its own), null for any
// other number.
cBase* createStageEvent(int32_t stage);

}  // namespace EventStage
