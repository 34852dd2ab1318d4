#pragma once
// Records every sound effect started while it lives.
#include <cstdint>
#include <vector>

#include "game/framework/links/cSoundLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeSoundLinks : public cSoundLinks {
public:
    struct Sound {
        uint32_t cue = 0;
        uint16_t bank = 0;
        float volume = 0.0f;
        float pitch = 0.0f;
    };
    // Every sound effect started, in order.
    std::vector<Sound> sounds;

    void soundStarted(uint32_t cue, uint16_t bank, float volume, float pitch) override {
        sounds.push_back(Sound{cue, bank, volume, pitch});
    }

private:
    cLinkInstall<cSoundLinks> install_{*this};
};
