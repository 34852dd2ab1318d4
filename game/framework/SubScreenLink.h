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
    kOption = 5,       // the option screens; argument optionArgument(fromPause, player)
    kBossRushMenu = 6, // argument bossRushReleasedRows(system flag word)
    kBossRushClear = 7, // no argument; records the clear of the system data's boss-rush style
    kGameOver = 8,     // no argument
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
    // Game over: 1 continue (also after an accepted style change), 2 end.
    kGameOverResult = 0,
    // Boss-rush menu: 1 start chosen, 2 return chosen; then the six settings in the system
    // data's order (style, difficulty, player type, item mode, weapon-point mode, two players),
    // 3, 2, 2, 2, 2, 2 when nothing was started.
    kBossRushChoice = 0,
    kBossRushStyle = 1,
    kBossRushDifficulty = 2,
    kBossRushPlayerType = 3,
    kBossRushItemMode = 4,
    kBossRushWeaponPointMode = 5,
    kBossRushTwoPlayers = 6,
};

// The option screen's argument: bit 0 opened from the pause menu, bit 1 the player (0 or 1)
// whose input it reads.
constexpr int32_t optionArgument(int32_t fromPause, int32_t player) {
    return (fromPause != 0 ? 1 : 0) | (player != 0 ? 2 : 0);
}

// The boss-rush menu's argument: bit r set when setting row r (0-5: players, style, difficulty,
// player type, item mode, weapon-point mode) is released. The first two rows always are; rows
// 2-5 follow the system flags 16-19 that boss-rush clears set.
constexpr int32_t bossRushReleasedRows(uint32_t systemFlags) {
    return static_cast<int32_t>(0x3u | (((systemFlags >> 16) & 0xfu) << 2));
}

// The boss-rush menu and clear screen answer kOpen (set up, then fade in), kSelect (the run
// with its confirmations) and kClose (fade out); the option and game-over screens kOpen,
// kSelect and kClose as the title does.

cSubWork* create(Kind kind, int32_t argument = 0);
// Nothing for a null sub-screen.
void start(cSubWork* screen, Action action);
bool isBusy(const cSubWork* screen);
int32_t word(const cSubWork* screen, Word index);

} // namespace SubScreen
