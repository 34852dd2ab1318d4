#pragma once
// The game manager's play in plain fields, answering the framework's links while it lives.
#include <cstdint>

#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeGameManagerLinks : public cGameManagerLinks {
public:
    // No game manager from the start: one player and no flag word.
    bool hasGameManager = false;
    uint32_t players = 1;
    // The per-play flag word (read while hasGameManager).
    uint32_t playFlagWord = 2;

    uint32_t playerCount() const override { return hasGameManager ? players : 1u; }
    uint32_t* playFlags() override { return hasGameManager ? &playFlagWord : nullptr; }

private:
    cLinkInstall<cGameManagerLinks> install_{*this};
};
