/*
 * Plays fixed sets of cues on the work given to it: the public functions hand a literal list of
 * label and bank pairs to one helper, which fires them in list order within the same call. Nothing
 * is kept between calls, so a set cannot be stopped or changed from here once started.
 */
#include "game/boss/bs11/Bs11Sounds.h"

#include <cstdint>
#include <initializer_list>

#include "game/framework/work/cWork.h"

namespace {

struct Cue {
    uint32_t label;
    uint32_t bank;
};

void play(cWork* work, std::initializer_list<Cue> cues) {
    // A null work plays nothing, so callers need no check of their own.
    if (work == nullptr) return;
    for (const Cue& c : cues) {
        // A fresh handle for each cue, so no cue of a set reuses the handle of the one before.
        cWork::SePlayer dropped;
        work->playSe(dropped, c.label, c.bank, 0.0f);
    }
}

}  // namespace

void playBs11StairsBreakSound(cWork* work) { play(work, {{0x916756fdu, 0x8001}}); }
void playBs11QuakeSound(cWork* work) { play(work, {{0x9331e8b6u, 0x8001}}); }
void playBs11HeadStartSounds(cWork* work) {
    play(work, {{0x2c04171bu, 0x8002}, {0x2c0417a8u, 0x8003}, {0x2c055fecu, 0x8004}, {0x2c038e83u, 0x8001}});
}
void playBs11MoonEyeSounds(cWork* work) { play(work, {{0xbcf0edd0u, 0x8003}, {0xbcf064abu, 0x8001}}); }
void playBs11MoonfallSounds(cWork* work) { play(work, {{0x6b0cf60bu, 0x8003}, {0x6b0c6ce6u, 0x8001}}); }
void playBs11SatelliteSignSound(cWork* work) { play(work, {{0x00474478u, 0x8001}}); }
void playBs11OutQuakeSound(cWork* work) { play(work, {{0xc0bde285u, 0x8001}}); }
void playBs11BloodSplashSounds(cWork* work) { play(work, {{0xe0f6e092u, 0x8004}, {0xe0f50f29u, 0x8001}}); }
void playBs12DeadSoundsA(cWork* work) {
    play(work, {{0x96e1cfacu, 0x8002}, {0x96e1d039u, 0x8003}, {0x96e3187du, 0x8004}, {0x96e14714u, 0x8001}});
}
void playBs12DeadSoundsB(cWork* work) {
    play(work, {{0xbf55309au, 0x8002}, {0xbf553127u, 0x8003}, {0xbf56796bu, 0x8004}, {0xbf54a802u, 0x8001}});
}
void playBs12DeadSoundsC(cWork* work) {
    play(work, {{0x380c9562u, 0x8002}, {0x380c95efu, 0x8003}, {0x380dde33u, 0x8004}, {0x380c0ccau, 0x8001}});
}
