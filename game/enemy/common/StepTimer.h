#pragma once
// The interval step several enemies share: a timer that runs up to a limit by the work's own
// time step and then fires once, starting again from 0.
#include "engine/core/QorWorkBase.h"

// Below the limit: adds the work's time step and answers false; otherwise resets to 0 and
// answers true.
inline bool stepTimer(QorWorkBase& work, float limit, float& timer) {
    if (timer < limit) {
        timer += work.getDeltaTime();
        return false;
    }
    timer = 0.0f;
    return true;
}
