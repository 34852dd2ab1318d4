#pragma once
// The game manager's state of the current play, installed by the game manager while it lives.
#include <cstdint>

class cGameManagerLinks {
public:
    // Players of the current play; 1 without a game manager.
    virtual uint32_t playerCount() const = 0;
    // The per-play flag word; null without a game manager.
    virtual uint32_t* playFlags() = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cGameManagerLinks() = default;
};

class cNullGameManagerLinks : public cGameManagerLinks {
public:
    uint32_t playerCount() const override { return 1; }
    uint32_t* playFlags() override { return nullptr; }
};
