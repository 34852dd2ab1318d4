#pragma once
// The shooting mode as the framework and the main game reach it: the manager's player records
// and the stage's scene. The mode installs itself; until then there is no manager and no scene.
#include <cstdint>

class QorTask;

// One player record of the shooting manager.
struct cShootingPlayerLink {
    bool playerAlive = false;  // its weak reference still reaches a living player object
    uint8_t flag = 0;
};

class cShootingLinks {
public:
    // False, and both records empty, without a shooting manager; otherwise fills both.
    virtual bool shootingPlayers(cShootingPlayerLink (&records)[2]) const = 0;
    // The shooting stage's scene for the slot, not yet pushed.
    virtual QorTask* createShootingScene(uint32_t slot) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cShootingLinks() = default;
};

class cNullShootingLinks : public cShootingLinks {
public:
    bool shootingPlayers(cShootingPlayerLink (&records)[2]) const override {
        records[0] = records[1] = cShootingPlayerLink();
        return false;
    }
    QorTask* createShootingScene(uint32_t) override { return nullptr; }
};
