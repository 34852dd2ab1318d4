#pragma once
// Sound cues that the boss plays in a row at one beat of its show, each a label and its bank.
#include <cstddef>
#include <cstdint>

#include "game/framework/work/cWork.h"

namespace Bs10 {

struct Cue {
    uint32_t label;
    uint32_t bank;
};

template <size_t N>
void playCues(cWork& work, const Cue (&cues)[N]) {
    for (const Cue& c : cues) {
        cWork::SePlayer dropped;
        work.playSe(dropped, c.label, c.bank, 0.0f);
    }
}

}  // namespace Bs10
