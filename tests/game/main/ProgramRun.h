#pragma once
// The program run in a fresh folder holding the sample data tree, without a display: its own
// installation and back end on a virtual clock. Every frame starts only once the storage jobs
// queued before it have ended, and the music's sequencer steps once a frame on the same clock
// (a tune lasts its frames, not the machine's time), so frame numbers are the same on every
// machine.
#include "engine/app/QorRunApplication.h"
#include "game/main/GameInstall.h"
#include "tests/engine/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/game/main/BossPlayArea.h"
#include "tests/support/game/cDrawRootCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class cScene;
namespace EventStage {
class cBase;
}
namespace gpu {
class Surface;
}

class cPlWork;
class cTaskCamera;
struct QorVec3;
namespace EventBoss {
class cManager;
}
namespace SubGameOver {
class cSubGameOver;
}
namespace SceneMainGame {
class cSceneMainGame;
}

namespace programrun {

// Keyboard input codes.
constexpr uint32_t kEnterCode = 27;
constexpr uint32_t kEscapeCode = 36;
constexpr uint32_t kLeftCode = 28;
constexpr uint32_t kDownCode = 31;
// The first player's default key of the pause action.
constexpr uint32_t kPauseCode = 16;
constexpr uint32_t kUpCode = 30;
constexpr uint32_t kRightCode = 29;
// The first player's default key of the jump action, Space.
constexpr uint32_t kJumpCode = 69;
// The first player's default key of the attack action, the left mouse button, which also releases
// the sword user's charge.
constexpr uint32_t kAttackCode = 70;

std::vector<uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::string readText(const std::filesystem::path& path);

// The program's folder: bin/ with the fonts the built program finds beside it, and the sample
// data tree beside bin/, as `make run` lays them out.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder();
    std::filesystem::path bin() const { return path() / "bin"; }
    std::filesystem::path systemFile() const { return bin() / "fenwoxasd"; }
};

// One run of the program in the folder, stepped a frame at a time. Every few frames it looks at
// what the current scene draws: a visible sprite that hangs from none of the scene's roots is a
// failure of the test, named by its class and the place that put it into its layer.
class ProgramRun {
public:
    explicit ProgramRun(const ProgramFolder& folder);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Runs frames until `frame` frames have run in all, then lets the storage jobs they queued
    // end, so that the folder is seen as the next frame would find it.
    void runTo(unsigned frame);
    // Frame `frame` (counted as frames() counts) is drawn whether or not drawing is on, however
    // the run gets there: a frame's picture is made by that frame alone, so a run draws only the
    // frames it compares.
    void drawAt(unsigned frame);
    // runTo with its last frame drawn.
    void runToPicture(unsigned frame);
    // A key (its input code) held for one frame, then let go for one.
    void press(uint32_t code);
    // A key held for `frames` frames, then let go for one.
    void hold(uint32_t code, unsigned frames);
    // Keys held from now on beside the one press and hold give, until the next call: a walk that
    // jumps and attacks on the way.
    void holdKeys(std::vector<uint32_t> codes) { kept_ = std::move(codes); }
    // Asked before every frame for the keys it adds to that frame, beside all the others, until
    // it is set again (empty: none): a habit of the player that runs through whatever else the
    // run does.
    void watchEveryFrame(std::function<std::vector<uint32_t>()> watcher) { watcher_ = std::move(watcher); }
    // Runs frames until `done` holds, at most `limit` more; false when it never held.
    bool runUntil(const std::function<bool()>& done, unsigned limit = 2000);
    // A key held until `done` holds, at most `limit` frames, then let go for one frame; false
    // when it never held.
    bool holdUntil(uint32_t code, const std::function<bool()>& done, unsigned limit);
    // Runs frames until the scene named `scene` is the top of the main stack.
    bool runUntilTop(const char* scene, unsigned limit);
    // The scene on top of the main stack, or null; and its name, empty without one.
    cScene* top() const;
    std::string topScene() const;
    // Frames until the program ends of its own accord; false when it still runs after `limit`.
    bool runUntilEnded(unsigned limit);
    // Ends the play of the stage the main game is in, as the stage's event would; false when no
    // stage is in play.
    bool endStagePlay() const;
    unsigned frames() const { return state_.framesRun; }
    const gpu::Surface* picture() const;
    // Drawing is off from the start, so that a run pays only for the pictures it looks at: a
    // run turns it on before the frames it compares (frames drawn with it off draw nothing and
    // the window keeps its last picture).
    void setDrawing(bool on);
    bool drawing() const;
    // The picture of the last frame against the golden image; a failure when it was not drawn.
    ::testing::AssertionResult matches(const char* golden) const;

private:
    // The virtual clock's time of a frame.
    static constexpr uint32_t kFrameMilliseconds = 17;
    static constexpr uint32_t kMillisecondsPerSecond = 1000;
    // The frames between two looks at what the scene draws: a drawn object lives longer.
    static constexpr unsigned kDrawRootLookEvery = 10;
    // The clock moved on by a frame, and the sound with it: the sequencer steps and the mix
    // renders the frame's length (into a buffer nobody hears).
    void advanceClock();
    // On every kDrawRootLookEvery-th frame, a failure for each drawn object that hangs from no root
    // and for each boss that fights with its body past the play area.
    void lookAtTheScene();

    // The game installed for the whole run, its teardown included.
    cGameInstall game_;
    QorRunOptions options;
    FakeMilliseconds millis_;
    // Without a frequency: the music's sequencer reads the run's milliseconds.
    FakeCounter noCounter_;
    std::vector<int16_t> mix_;
    QorRunState state_;
    uint32_t held_ = 0;
    std::vector<uint32_t> kept_;
    std::function<std::vector<uint32_t>()> watcher_;
    std::vector<uint32_t> watched_;
    unsigned pictureFrame_ = 0;
    bool ended_ = false;
    cDrawRootCheck drawRoots_;
    bossplayarea::Check bossArea_;
};

// Slot `slot`'s save file, built by the data tool from the record's `fields`.
void writeGameSlot(const ProgramFolder& folder, uint32_t slot, const nlohmann::json& fields);
// The play styles of a saved game: the veteran one, and the casual one, with lives without end.
inline constexpr uint32_t kVeteranStyle = 1;
inline constexpr uint32_t kCasualStyle = 2;
// Slot 0 as a first-episode game at the stage in the style (the veteran one unless given), with
// three lives, the party joined and every stage before it cleared.
void writeStageSlot(const ProgramFolder& folder, uint32_t stage, uint32_t style = kVeteranStyle);
// Slot 0 in the final episode at stage 11 (which it plays without a stage select) on normal
// difficulty, with three lives, every stage before it cleared and the companions' joined-flags
// byte (0x01: the sword user alone).
void writeFinalStageSlot(const ProgramFolder& folder, uint32_t joined);

// A first run that leaves its calibration and confirms the notice, so that later runs in the
// folder go straight to the logo and reach the title menu at frame 177.
void prepareReturningFolder(const ProgramFolder& folder);

// The folder's tree rebuilt from a copy of the sample data with one description (a path under
// data/, such as "stage01/map01.json") changed by the edit.
void rebuildSampleTreeWith(const ProgramFolder& folder, const std::string& description,
                           const std::function<void(nlohmann::json&)>& edit);
// The same with the start "Start0" of that label file moved to x (and y, when given).
void moveStageStart(const ProgramFolder& folder, const std::string& labelFile, float x,
                    std::optional<float> y = std::nullopt);
// From a prepared folder's start: the title's prompt opens its menu, the cursor on "GAME START".
void openTitleMenu(ProgramRun& run);
// From the title menu: "GAME START", then the first slot, the first episode, the veteran style
// and one player; the opening text is skipped and the run waits until the first stage plays.
void playNewGameFromTitleMenu(ProgramRun& run);
// The same up to the skip of the opening text, without the wait after it: the stage's intro is
// still to come.
void skipToNewGamesFirstStage(ProgramRun& run);
// Both, from a prepared folder's start.
void startFirstStage(ProgramRun& run);
// From the title menu: "GAME START", the first slot, the first episode, the casual style (lives
// without end) and one player; the opening text and the opening scene are left to run out on
// their own, as they do for a player who presses nothing (skipped, the opening scene never
// runs). The run waits until the stage is the player's at its
// start ("Start0" at `start`): the first player's body, or null with the failure added.
cPlWork* playNewCasualGameThroughItsOpening(ProgramRun& run, const QorVec3& start);
// From the open pause menu: down to its last row, entered, the cursor moved onto "yes" of the
// question that asks to leave, which stays open.
void askToLeaveFromPauseMenu(ProgramRun& run);
// With the pause menu open: its last row, answered "yes", back to the title (the slot is saved
// on the way).
void leavePauseMenuToTitle(ProgramRun& run);
// From play: the pause menu opened and left to the title, and the title's prompt and "GAME START"
// again, into the file select.
void quitToFileSelect(ProgramRun& run);
// From a prepared folder's start through the file select to its first slot, which holds a game,
// then its style (the veteran one the question starts on, unless given) and one player.
void continueFirstSlot(ProgramRun& run, uint32_t style = kVeteranStyle);
// Continues slot 0 and waits out its stage's intro: the first player's body, or null (with the
// failure added) when the stage or its player does not come up.
cPlWork* playStageFromSlot(ProgramRun& run, uint32_t style = kVeteranStyle);
// Waits for a stage to come up and its intro to end, calling `eachFrame` (when given) before each
// frame's look: the first player's body, or null with the failure added.
cPlWork* awaitStagePlay(ProgramRun& run, const std::function<void()>& eachFrame = {});
// Continues slot 0 on stage 11, which a new visit would send back to the base camp (stage 12),
// and waits out the stage's intro: the first player's body, or null with the failure added.
cPlWork* playStageElevenFromSlot(ProgramRun& run);
// The current scene's camera, or null.
cTaskCamera* sceneCamera();
// Whether the current scene's camera shows the point: the camera's position a number, the point
// within the picture's half width and half height of it.
::testing::AssertionResult cameraShows(const QorVec3& point);
// How far a character's figure reaches from its position: lying, as long as a standing figure is
// high (24) and centred on the position, 12 to either side and its outline; standing, half its
// width (12) and the outline to either side, 24 above its feet and the outline.
inline constexpr float kLyingReach = 13.0f;
inline constexpr float kStandingReach = 7.0f;
inline constexpr float kFigureHeight = 25.0f;
// Whether the picture (426 by 240 about the camera's position) shows the whole of a character's
// figure at `position`, reaching `reach` to either side (lying, unless told), at least `room`
// inside the picture's left and right edges.
::testing::AssertionResult pictureShowsFigure(const QorVec3& position, float reach = kLyingReach, float room = 0.0f);
// A sixth of the picture: the HUD's band (32 of the 240 rows) and a little, which the stage draws
// under.
inline constexpr uint32_t kHudBandParts = 6;
// The share of the picture's pixels from row `top` down that are not black, from 0 to 1 (0
// without a picture): what the stage draws under the HUD's band.
double drawnShareFrom(const gpu::Surface* picture, uint32_t top);
// The columns of the picture that are black in every row from row `top` to row `bottom` (not
// included): a band of the view the stage leaves undrawn (every column without a picture).
uint32_t blackColumnsIn(const gpu::Surface* picture, uint32_t top, uint32_t bottom);
// The music playing; -2 without the application's play parameters.
int32_t music();
// The main game when it is the current scene, else null.
SceneMainGame::cSceneMainGame* mainGame();
// The stage's boss event in a slot of the event manager; null without one.
EventBoss::cManager* bossEventInSlot(int32_t slot);
// That event as the fight a test follows; null when the slot holds none or another.
template <class Fight>
Fight* bossFight(int32_t slot = 0) {
    return dynamic_cast<Fight*>(bossEventInSlot(slot));
}

// A boss event's battle states from the boss line to its battle, each with the music playing
// when it began.
struct FightEntrance {
    std::vector<int32_t> states;
    std::vector<int32_t> music;
};
// Holds right until the slot's boss event runs (at most 600 frames), then follows it to its
// battle state (at most `limit` frames); nothing, with the failure added, when either does not come.
std::optional<FightEntrance> walkIntoBossFight(ProgramRun& run, int32_t slot, unsigned limit);

// From a prepared folder's start: the boss-rush menu pushed over the title, as the title's
// boss-rush choice would (slot 32 current with a new game), and run until it takes input.
void openBossRushMenu(ProgramRun& run);

// The game-over screen on top, or null; whether its menu has opened and waits for a choice (its
// cursor shows, and no question is asked).
SubGameOver::cSubGameOver* gameOverScreen(const ProgramRun& run);
bool gameOverMenuChoosing(const ProgramRun& run);

// The current stage's event, or null; whether it runs the script of `mode`.
EventStage::cBase* stageEvent();
bool runsStageEventMode(int32_t mode);

} // namespace programrun
