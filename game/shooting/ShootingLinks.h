#pragma once
// What the shooting mode answers through the framework's links while this lives: the stage's
// outer scene for the main game and the present-player records of the current manager.
#include "game/framework/cShootingLinks.h"
#include "game/framework/cWorkLinks.h"

class cShootingModeLinks final : public cShootingLinks {
public:
    bool shootingPlayers(cShootingPlayerLink (&records)[2]) const override;
    QorTask* createShootingScene(uint32_t slot) override;

private:
    cLinkInstall<cShootingLinks> install_{*this};
};
