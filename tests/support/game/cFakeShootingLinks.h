#pragma once
// The shooting manager's player records and the play record in plain fields, answering the
// framework's links while it lives; it makes no shooting scene.
#include <cstdint>

#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeShootingLinks : public cShootingLinks {
public:
    // No shooting manager from the start.
    bool hasShootingManager = false;
    cShootingPlayerLink shooting[2];
    ShootingPlayInfo shootingPlay;

    bool shootingPlayers(cShootingPlayerLink (&records)[2]) const override {
        records[0] = hasShootingManager ? shooting[0] : cShootingPlayerLink();
        records[1] = hasShootingManager ? shooting[1] : cShootingPlayerLink();
        return hasShootingManager;
    }
    QorTask* createShootingScene(uint32_t) override { return nullptr; }
    ShootingPlayInfo shootingPlayInfo() const override { return shootingPlay; }
    void setShootingPlayInfo(const ShootingPlayInfo& info) override { shootingPlay = info; }

private:
    cLinkInstall<cShootingLinks> install_{*this};
};
