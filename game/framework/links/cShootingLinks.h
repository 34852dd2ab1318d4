#pragma once
// The shooting mode as the framework and the main game reach it: the manager's player records,
// the stage's scene and the play record that the main game and the stage exchange. The mode
// installs itself for the program's run; until then there is no manager and no scene, and the
// play record is a fresh one that keeps no write.
#include <cstdint>

class QorTask;

// One player record of the shooting manager.
struct cShootingPlayerLink {
    bool playerAlive = false;  // its weak reference still reaches a living player object
    uint8_t flag = 0;
};

// The play states of ShootingPlayInfo::state.
enum ShootingPlayState : int32_t {
    kShootingNoResult = 0,
    kShootingPlaying = 1,
    kShootingRetry = 2,
    kShootingCleared = 3,
    kShootingQuit = 4,
    kShootingGameOver = 5,
};

// What the main game hands to the shooting stage and what the stage hands back; one record for
// the whole run of the program.
struct ShootingPlayInfo {
    // Kessrin, Palvena, Orvick, Pumble, Luvira, Temrick, Drevan.
    uint8_t characterJoined[7] = {};
    uint8_t allCharacters = 0;
    int32_t playerCount = 1;
    int32_t stageIndex = 1;
    int32_t state = kShootingPlaying;
};

class cShootingLinks {
public:
    // False, and both records empty, without a shooting manager; otherwise fills both.
    virtual bool shootingPlayers(cShootingPlayerLink (&records)[2]) const = 0;
    // The shooting stage's scene for the slot, not yet pushed.
    virtual QorTask* createShootingScene(uint32_t slot) = 0;
    // The play record; a fresh record without the mode.
    virtual ShootingPlayInfo shootingPlayInfo() const = 0;
    // Replaces the play record; nothing without the mode.
    virtual void setShootingPlayInfo(const ShootingPlayInfo& info) = 0;

    int32_t shootingPlayState() const { return shootingPlayInfo().state; }
    void setShootingPlayState(int32_t state) {
        ShootingPlayInfo info = shootingPlayInfo();
        info.state = state;
        setShootingPlayInfo(info);
    }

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
    ShootingPlayInfo shootingPlayInfo() const override { return ShootingPlayInfo(); }
    void setShootingPlayInfo(const ShootingPlayInfo&) override {}
};
