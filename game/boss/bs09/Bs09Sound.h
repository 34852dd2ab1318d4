#pragma once
// Boss 09's sounds (played at once or after a delay, the handle let go) and its pad rumbles for
// every present player.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cWork.h"

namespace Bs09Sound {

inline void play(cWork& work, uint32_t cue, uint32_t bank, float delay = 0.0f) {
    cWork::SePlayer dropped;
    work.playSe(dropped, cue, bank, delay);
}
inline void play(cWork& work, std::initializer_list<std::pair<uint32_t, uint32_t>> cues, float delay = 0.0f) {
    for (const auto& [cue, bank] : cues) play(work, cue, bank, delay);
}
inline void rumble(float power, float frames, uint32_t id) {
    requestVibration(VibrationRequest{power, frames, 1, id, kAlivePlayers});
}

}  // namespace Bs09Sound
