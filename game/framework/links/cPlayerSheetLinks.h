#pragma once
// What the players' parameter sheets give the framework. The players install it; until then the
// initial life reads 0.
#include <cstdint>

class cPlayerSheetLinks {
public:
    // The initial maximum life of character 0-15.
    virtual float characterInitialMaxLife(uint32_t character) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cPlayerSheetLinks() = default;
};

class cNullPlayerSheetLinks : public cPlayerSheetLinks {
public:
    float characterInitialMaxLife(uint32_t) const override { return 0.0f; }
};
