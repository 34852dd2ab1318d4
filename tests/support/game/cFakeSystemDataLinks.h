#pragma once
// The installation's system data in plain fields, answering the framework's links while it lives.
#include <cstdint>

#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeSystemDataLinks : public cSystemDataLinks {
public:
    struct SystemData : cSystemDataLink {
        uint32_t flagWord = 0;
        bool changed = false;

        uint32_t getFlagWord() const override { return flagWord; }
        void setFlagWord(uint32_t word) override { flagWord = word; }
        void markChanged() override { changed = true; }
        uint32_t bossRushBossDifficulty = 0;
        uint32_t getBossRushBossDifficulty() const override { return bossRushBossDifficulty; }
    };

    // The system data from the start.
    bool hasSystemData = true;
    SystemData systemData;

    cSystemDataLink* current() override { return hasSystemData ? &systemData : nullptr; }

private:
    cLinkInstall<cSystemDataLinks> install_{*this};
};
