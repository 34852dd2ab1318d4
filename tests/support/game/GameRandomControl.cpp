#include "tests/support/game/GameRandomControl.h"

#include "engine/core/QorRand.h"

void setNextGameDraw(uint32_t value) {
    // With w 0 the draw is t ^ (t >> 8), t = x ^ (x << 11): undo both steps.
    const uint32_t t = value ^ (value >> 8) ^ (value >> 16) ^ (value >> 24);
    const uint32_t x = t ^ (t << 11) ^ (t << 22);
    QorRand::game().setState(x, 1, 1, 0);
}
