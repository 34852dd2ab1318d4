#pragma once
// The four-word xorshift generator. One instance is the game's: the game's chance decisions and
// the engine's particle emitters all draw from it, in the order they run, so one seed reproduces
// a play. Other instances (a seeded map of stages, for one) draw apart from it.
#include <cstdint>

class QorRand {
public:
    static constexpr uint32_t kInitX = 123456789u;
    static constexpr uint32_t kInitY = 362436069u;
    static constexpr uint32_t kInitZ = 521288629u;
    static constexpr uint32_t kInitW = 88675123u;

    QorRand() = default;
    QorRand(uint32_t x, uint32_t y, uint32_t z, uint32_t w) { setState(x, y, z, w); }

    // One step; the new w is the value drawn.
    uint32_t next();

    // An all-zero state would draw 0 for ever: it takes the construction state instead.
    void setState(uint32_t x, uint32_t y, uint32_t z, uint32_t w);

    uint32_t getX() const { return x_; }
    uint32_t getY() const { return y_; }
    uint32_t getZ() const { return z_; }
    uint32_t getW() const { return w_; }

    // The game's one generator. It starts in the construction state; the application seeds it.
    static QorRand& game();

private:
    uint32_t x_ = kInitX;
    uint32_t y_ = kInitY;
    uint32_t z_ = kInitZ;
    uint32_t w_ = kInitW;
};
