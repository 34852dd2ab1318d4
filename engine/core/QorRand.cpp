/*
 * Steps a 128-bit state held in four words, moving the words down one place per draw.
 */
#include "engine/core/QorRand.h"

uint32_t QorRand::next() {
    // From the state (1, 0, 0, 0), t is 1 ^ 2048 = 2049 and the draw is 2049 ^ 8 = 2057.
    const uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

void QorRand::setState(uint32_t x, uint32_t y, uint32_t z, uint32_t w) {
    if ((x | y | z | w) == 0) {
        x = kInitX;
        y = kInitY;
        z = kInitZ;
        w = kInitW;
    }
    x_ = x;
    y_ = y;
    z_ = z;
    w_ = w;
}

QorRand& QorRand::game() {
    static QorRand generator;
    return generator;
}
