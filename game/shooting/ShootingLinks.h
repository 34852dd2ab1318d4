#pragma once
// What the shooting mode answers through the framework's links while this lives: the stage's
// outer scene for the main game, the present-player records of the current manager, and the play
// record, which this holds for the program's run.
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cShootingModeLinks final : public cShootingLinks {
public:
    bool shootingPlayers(cShootingPlayerLink (&records)[2]) const override;
    QorTask* createShootingScene(uint32_t slot) override;
    ShootingPlayInfo shootingPlayInfo() const override { return playInfo_; }
    void setShootingPlayInfo(const ShootingPlayInfo& info) override { playInfo_ = info; }

private:
    ShootingPlayInfo playInfo_;
    cLinkInstall<cShootingLinks> install_{*this};
};
