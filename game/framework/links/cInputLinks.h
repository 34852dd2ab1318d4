#pragma once
// The input manager's player records, installed by the input manager while it lives.
#include <cstdint>

namespace Input {
struct cPlayerRecord;
}

class cInputLinks {
public:
    // The record of player 0 or 1; null without an input manager and for players of 2 or more.
    virtual const Input::cPlayerRecord* playerInput(uint32_t player) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cInputLinks() = default;
};

class cNullInputLinks : public cInputLinks {
public:
    const Input::cPlayerRecord* playerInput(uint32_t) const override { return nullptr; }
};
