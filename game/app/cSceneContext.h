#pragma once
// The engine's per-scene context with the scene's update switches: bit 0 turns the per-frame hit
// pairing on, bit 1 the countdown of pad-vibration requests. Scenes with play set them.
#include "engine/core/QorSceneContext.h"

#include <cstdint>

class cSceneContext : public QorSceneContext {
public:
    static constexpr uint32_t kUpdateHit = 0x1;
    static constexpr uint32_t kUpdateVibration = 0x2;

    // The working value tree starts as a fresh copy of its template.
    cSceneContext();
    // The layer roots let go of their children before the engine's part goes, so nothing below
    // them outlives the scene's bookkeeping.
    ~cSceneContext() override;

    // Resets the working value tree to a copy of its template.
    void resetValues();

    uint32_t updateFlags = 0;
};
