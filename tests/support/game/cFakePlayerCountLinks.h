#pragma once
// The play's player count as a test sets it, answering the framework's links while it lives; the
// play flags stay those of whatever was installed before it.
#include <cstdint>

#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePlayerCountLinks : public cGameManagerLinks {
public:
    explicit cFakePlayerCountLinks(uint32_t count = 1) : players(count) {}

    uint32_t players;

    uint32_t playerCount() const override { return players; }
    uint32_t* playFlags() override { return below_.playFlags(); }

private:
    cGameManagerLinks& below_ = cWorkLinks::gameManager();
    cLinkInstall<cGameManagerLinks> install_{*this};
};
