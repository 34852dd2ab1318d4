#pragma once
// Two small steps several enemies share: the interval timer that runs up to a limit by the work's
// own time step and then fires once, and the test that the floor goes on beside a point.
#include "engine/core/QorVec3.h"
#include "engine/core/QorWorkBase.h"

class cHitWork;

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

// The floor goes on at dx: the point beside is free (no solid box of another work, no solid
// chip) and the point just below it is solid. Keeps shells and walks on continuous floor.
bool hasFloorAhead(cHitWork& owner, const QorVec3& position, float dx);
