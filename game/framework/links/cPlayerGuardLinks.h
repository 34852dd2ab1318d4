#pragma once
// The burning power that a guarding player's body meets weak enemies with. No player sheet gives
// it in the program yet: until one is installed it reads 0, and no guard burns anything.
class cWork;

class cPlayerGuardLinks {
public:
    virtual float temrickBurningPower(const cWork& playerWork) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cPlayerGuardLinks() = default;
};

class cNullPlayerGuardLinks : public cPlayerGuardLinks {
public:
    float temrickBurningPower(const cWork&) const override { return 0.0f; }
};
