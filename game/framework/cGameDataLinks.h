#pragma once
// The save data's current slot, as the framework reads it. The game data installs itself at
// start-up; until then no slot is current.
class cGameSlotLink;

class cGameDataLinks {
public:
    // Null while no slot is current.
    virtual cGameSlotLink* currentSlot() = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cGameDataLinks() = default;
};

class cNullGameDataLinks : public cGameDataLinks {
public:
    cGameSlotLink* currentSlot() override { return nullptr; }
};
