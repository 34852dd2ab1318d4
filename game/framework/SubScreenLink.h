#pragma once
// How the scenes drive the menus' sub-screens, which live above them: a factory for each kind,
// the action starters, the busy bit and the result words, all through the framework's links.
// Until the menus install themselves there is no sub-screen (null), starting does nothing, a
// sub-screen is never busy and every word reads 0.
#include <cstdint>

class cSubWork;

namespace SubScreen {

enum Kind : uint32_t {
    kBoot = 0,         // the system-data notice; no argument
    kLogo = 1,         // the maker's logo; argument 0
    kTitle = 2,        // the title menu
    kFileSelect = 3,   // the file select
    kCalibration = 4,  // pad calibration; argument the player index
    kOption = 5,       // the option screens
    kBossRushMenu = 6,
    kBossRushClear = 7,
    kGameOver = 8,
    kPauseMenu = 9,
    kStageRewind = 10,
    kStageSelect = 11,
    kRoadMap = 12,
};

enum Action : uint32_t {
    kOpen = 0,
    kSelect = 1,
    kClose = 2,
    kFadeIn = 3,
    kCalibrate = 4,
    kFadeOut = 5,
};

// Result words.
enum Word : uint32_t {
    kTitleChoice = 0,
    // File select, in order.
    kFileResult = 0,
    kFileSlot = 1,
    kFileEpisode = 2,
    kFileOptionWord = 3,
    kFileDifficulty = 4,
    kFilePlayerCount = 5,
    kFileBossDifficulty = 6,
    kFileCharacter = 7,
};

cSubWork* create(Kind kind, int32_t argument = 0);
// Nothing for a null sub-screen.
void start(cSubWork* screen, Action action);
bool isBusy(const cSubWork* screen);
int32_t word(const cSubWork* screen, Word index);

} // namespace SubScreen
