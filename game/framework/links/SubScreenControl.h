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
    // Pause menu, stage rewind and the road-map screens (numbered apart from the others').
    kRun = 20,          // stage rewind, road map, stage select: the timed or input run
    kRefreshTips = 21,  // pause menu: tip texts and guide again, after the option scene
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
    // Pause menu, after a finished select: 0 left (Cancel or the pause button), else the
    // decided item: 1 options, 2 retry, 3 stage rewind, 4 stage select, 5 exit game.
    kPauseChoice = 0,
    // Stage rewind, road map, stage select: set-up ended (wait for it before kFadeIn); the run
    // still going (wait while set after kRun); after the run, 1 when a stage was decided and
    // the map index decided (the scene turns it into a stage number).
    kRouteReady = 0,
    kRouteRunning = 1,
    kRouteChosen = 2,
    kRouteSelected = 3,
};

// What the stage-rewind, road-map and stage-select screens are made with, filled by their scene
// from the current slot; the defaults are the "no slot" values.
//  - kPauseMenu: made by create(), argument the player who paused; the scene puts it under task
//    root 20 and drives kOpen, kSelect (then kPauseChoice), kClose, and after the option scene
//    kRefreshTips before kOpen again.
//  - kStageRewind: episode, stage, reachedCount, items, player.
//  - kRoadMap: episode and stage.
//  - kStageSelect: episode, stage, characters, cleared, items.
// These three are driven: wait for kRouteReady, kFadeIn, wait while busy, kRun, wait while
// kRouteRunning, kFadeOut, wait while busy, then read kRouteChosen and kRouteSelected. The
// scene puts them under task root 22.
struct RouteArgs {
    uint32_t episode = 5;
    uint32_t stage = 15;
    // Stages 0-9 whose stage word has the visited bit.
    uint32_t reachedCount = 15;
    // By stage number: the character the route gives the stage (getStageCharacterMap), 255 none.
    uint32_t characters[14] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // By stage number: the cleared bit of the stage word.
    uint8_t cleared[14] = {};
    // Item i: game-data flag 80 + i is set.
    uint8_t items[21] = {};
    uint32_t player = 0;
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
// The stage-rewind, road-map and stage-select screens; null for any other kind.
cSubWork* createRoute(Kind kind, const RouteArgs& args);
// Nothing for a null sub-screen.
void start(cSubWork* screen, Action action);
bool isBusy(const cSubWork* screen);
int32_t word(const cSubWork* screen, Word index);

} // namespace SubScreen
