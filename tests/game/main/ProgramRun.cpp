/*
 * Runs the whole game inside a test process on a clock that moves only when a frame is run, so
 * tests can give keys at chosen frames and look at the scene, the music or the picture. runTo is
 * the core: press, hold, runUntil and holdUntil go through it, and the key reader installed by the
 * constructor gives the game the key held at that moment. The free functions below build on these
 * to write save slots into a test's own folder, lead through the menus by counted frames and wait
 * for a stage or fight. The engine's singletons are shared by the process, so one run must be
 * destroyed before the next is built.
 */
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualClockStart.h"

#include "engine/app/QorSInputEng.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSingleton.h"
#include "engine/storage/QorSStorageEng.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cScene.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneGameOver.h"
#include "tools/sampledata/SampleData.h"
#include "game/app/cSceneManager.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskBackup.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/main/GameInstall.h"
#include "game/hud/popup/HudSizeFitCursor.h"
#include "game/menu/BossRushScreen.h"
#include "game/menu/SubGameOver.h"
#include "engine/render/QorGraD3D11.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSGraEng.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"
#include "tests/support/game/HarnessData.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/QordataSave.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace programrun {

namespace {
// The opening text and scene, the intro and whatever the opening leads to before the player has
// the stage's start: at most this many frames.
constexpr unsigned kOpeningFrames = 12000;

// Whether the picture's pixel (x, y) is drawn: anything but black.
bool programRunPixelDrawn(const gpu::Surface& picture, uint32_t x, uint32_t y) {
    constexpr uint32_t kTexelBytes = 4;
    const uint8_t* texel = picture.row(y) + static_cast<size_t>(x) * kTexelBytes;
    // The fourth byte is left out, so 0, 0, 0, 255 counts as black while 0, 1, 0, 255 counts as
    // drawn.
    return (texel[0] | texel[1] | texel[2]) != 0;
}
}  // namespace

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no bytes and raises no error, so a missing file and an
    // empty one look the same to the caller.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

ProgramFolder::ProgramFolder() : TempFolder("qor_program_run") {
    fs::create_directories(bin());
    const fs::path built = fs::path(QOR_GAME_BINARY).parent_path();
    // Without a Fonts folder beside the built binary the copy is skipped, since copying a missing
    // path would throw. Links inside it are copied as links.
    if (fs::exists(built / "Fonts"))
        fs::copy(built / "Fonts", bin() / "Fonts", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The folder gets a copy of its own, so that rebuildSampleTreeWith can replace a file in it
    // without touching the tree other tests start from.
    fs::copy(QOR_SAMPLE_TREE, path() / "DataHash", fs::copy_options::recursive);
}

ProgramRun::ProgramRun(const ProgramFolder& folder) {
    options.moduleFilePath = (folder.bin() / "game").string();
    options.workingDirectory = folder.path().string();
    options.pictureInMemory = true;
    // The game's random stream is seeded from the local time: a fixed one gives every run the
    // same draws, and so the same pictures.
    virtualclock::startOnVirtualClock(state_, options, millis_, noCounter_, [] { return 20260101u; });
    // Runs go side by side, one a core: a band thread per hardware thread in each would only
    // make them wait for one another.
    // Most runs look at no picture; those that do turn drawing on.
    if (gpu::Renderer* renderer = virtualclock::deviceRenderer()) {
        renderer->setThreadCount(1);
        renderer->setDrawingEnabled(false);
    }
    // The reader answers with the high bit set for a key that is down. A key is down through held_
    // (press and hold), kept_ or watched_ (what the watcher asked for before this frame). In held_
    // zero means no key, hence the check before the code is translated.
    QorSInputEng::instance()->setKeyStateReader([this](uint32_t virtualKey) -> uint16_t {
        if (held_ != 0 && virtualKey == QorSInputEng::virtualKeyOfCode(held_)) return 0x8000;
        for (uint32_t code : kept_)
            if (virtualKey == QorSInputEng::virtualKeyOfCode(code)) return 0x8000;
        for (uint32_t code : watched_)
            if (virtualKey == QorSInputEng::virtualKeyOfCode(code)) return 0x8000;
        return 0;
    });
    drawRoots_.install();
}

ProgramRun::~ProgramRun() {
    // The teardown runs in the destructor's body, while the members the application still refers
    // to, such as the state and the key reader's lists, exist. The count afterwards shows that no
    // singleton is left over for the next run in the same process.
    teardownApplication(state_);
    sApplication::soundSink = nullptr;
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
}

// Moves the time on by one frame and makes the sound keep pace, as nothing else here pulls samples
// from the mixer. The sample count is the rate times the frame's milliseconds over a thousand,
// rounded down: at 48000 Hz a step of 16 ms would be 768 frames, and the buffer holds twice that
// for two channels.
void ProgramRun::advanceClock() {
    millis_.now += kFrameMilliseconds;
    QorSSoundEng* sound = QorSSoundEng::instance();
    if (sound == nullptr) return;
    if (sound->impl->midi) sound->impl->midi->step();
    if (audio::AudioEngine* mixer = sound->impl->xaudio.get()) {
        const uint32_t frames = mixer->sampleRate() * kFrameMilliseconds / kMillisecondsPerSecond;
        mix_.resize(2 * static_cast<size_t>(frames));
        mixer->render(mix_.data(), frames);
    }
}

// The frame is an absolute count since the start, not a distance: with 200 frames run, runTo(187)
// runs none. If the program ends on the way, the fatal assertion leaves only this function, so a
// caller has to look for the failure itself, as runUntil does.
void ProgramRun::runTo(unsigned frame) {
    while (state_.framesRun < frame) {
        // Pending reads are finished before the pass, so the frame at which loaded data arrives
        // does not depend on how fast the disk is.
        waitForStorageReads(*QorSStorageEng::instance());
        advanceClock();
        watched_ = watcher_ ? watcher_() : std::vector<uint32_t>{};
        // framesRun counts finished passes, so the pass about to run makes frame framesRun + 1:
        // after drawAt(120) drawing goes on when 119 passes are done, and off again after that
        // one. If drawing is already on it is left alone, or this would switch it off for the
        // frames that follow.
        const bool drawnAlone = state_.framesRun + 1 == pictureFrame_ && !drawing();
        if (drawnAlone) setDrawing(true);
        ASSERT_TRUE(runLoopPass(state_)) << "the program ended at frame " << state_.framesRun;
        if (drawnAlone) setDrawing(false);
        lookAtTheScene();
    }
    waitForStorageReads(*QorSStorageEng::instance());
}

// Holds one frame number, so a later call replaces an earlier one, and it must be set before that
// frame is run.
void ProgramRun::drawAt(unsigned frame) { pictureFrame_ = frame; }

void ProgramRun::runToPicture(unsigned frame) {
    drawAt(frame);
    runTo(frame);
}

void ProgramRun::press(uint32_t code) { hold(code, 1); }

// The pass with the key up lets the game see the release, so that the same key pressed again
// counts as a new press. A hold therefore takes one frame more than asked: press at frame 187
// returns at frame 189.
void ProgramRun::hold(uint32_t code, unsigned frames) {
    held_ = code;
    runTo(state_.framesRun + frames);
    held_ = 0;
    runTo(state_.framesRun + 1);
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the last. When it is met it is called a second time for the return value, so a
// condition with side effects must bear being run twice on the same frame. A fatal failure ends
// the wait early.
bool ProgramRun::runUntil(const std::function<bool()>& done, unsigned limit) {
    for (unsigned frame = 0; frame < limit; ++frame) {
        if (done() || ::testing::Test::HasFatalFailure()) return done();
        runTo(state_.framesRun + 1);
    }
    return done();
}

// The result is the one from before the release frame, and the state may have moved on by the time
// the caller looks. held_ has room for one key, so a condition that itself calls press would end
// the hold.
bool ProgramRun::holdUntil(uint32_t code, const std::function<bool()>& done, unsigned limit) {
    held_ = code;
    const bool reached = runUntil(done, limit);
    held_ = 0;
    runTo(state_.framesRun + 1);
    return reached;
}

bool ProgramRun::runUntilTop(const char* scene, unsigned limit) {
    return runUntil([this, scene] { return topScene() == scene; }, limit);
}

cScene* ProgramRun::top() const {
    const sApplication* application = sApplication::instance();
    const cSceneManager* manager = application != nullptr ? application->getSceneManager(0) : nullptr;
    const auto* stack = manager != nullptr ? manager->findStack(mainSceneStackName()) : nullptr;
    return stack != nullptr && !stack->empty() ? stack->back().get() : nullptr;
}

std::string ProgramRun::topScene() const {
    const cScene* scene = top();
    return scene != nullptr ? scene->getSceneName() : std::string();
}

// For tests in which the program is expected to end: the last pass is no failure here, unlike in
// runTo. The end is remembered, so a further call returns true without running a pass on a
// finished program.
bool ProgramRun::runUntilEnded(unsigned limit) {
    for (unsigned frame = 0; frame < limit && !ended_; ++frame) {
        waitForStorageReads(*QorSStorageEng::instance());
        advanceClock();
        ended_ = !runLoopPass(state_);
        if (!ended_) lookAtTheScene();
    }
    return ended_;
}

// Looks only at every kDrawRootLookEvery-th frame. Faults are reported as non-fatal failures, so
// the run goes on and later ones are reported too.
void ProgramRun::lookAtTheScene() {
    if (state_.framesRun % kDrawRootLookEvery != 0) return;
    for (const std::string& fault : drawRoots_.look()) ADD_FAILURE() << "frame " << state_.framesRun << ": " << fault;
    for (const std::string& fault : bossArea_.look(state_.framesRun)) ADD_FAILURE() << fault;
}

// True means that the request was made, not that the play has ended; false means that no stage was
// in play to be ended.
bool ProgramRun::endStagePlay() const {
    const auto* game = dynamic_cast<const SceneMainGame::cSceneMainGame*>(top());
    Event::cManager* events = Event::cManager::getInstance();
    if (game == nullptr || !game->inPlay || events == nullptr) return false;
    events->requestPlayEnd();
    return true;
}

const gpu::Surface* ProgramRun::picture() const {
    const auto* presenter = dynamic_cast<const gpu::HeadlessPresenter*>(frameWindowHandle);
    return presenter != nullptr ? presenter->lastFrame() : nullptr;
}

void ProgramRun::setDrawing(bool on) {
    if (gpu::Renderer* renderer = virtualclock::deviceRenderer()) renderer->setDrawingEnabled(on);
}

bool ProgramRun::drawing() const {
    const gpu::Renderer* renderer = virtualclock::deviceRenderer();
    return renderer != nullptr && renderer->drawingEnabled();
}

::testing::AssertionResult ProgramRun::matches(const char* golden) const {
    // The presenter keeps its last picture while drawing is off, so without this check an older
    // one could be compared: after drawAt(120) and runTo(130) the picture would still be that of
    // frame 120.
    if (!drawing() && pictureFrame_ != frames())
        return ::testing::AssertionFailure() << "frame " << frames() << " was not drawn";
    const gpu::Surface* frame = picture();
    if (frame == nullptr) return ::testing::AssertionFailure() << "no picture at frame " << frames();
    return matchesGoldenImage("game/main", golden, *frame);
}

void writeFinalStageSlot(const ProgramFolder& folder, uint32_t joined) {
    // The index is the stage number, so entry 0 is a filler and the loop sets entries 1 to 11.
    nlohmann::json status = nlohmann::json::array({0});
    for (uint32_t s = 1; s <= 11; ++s) status.push_back(3);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 3}, {"difficulty", 1}, {"stage", 11}, {"lives", 3},
                   {"flags", {0, 2, joined, 0}}, {"stageStatus", status}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// The image is built in memory first and the assertion returns on an error, so a slot already in
// the folder stays as it was when the fields are refused.
void writeGameSlot(const ProgramFolder& folder, uint32_t slot, const nlohmann::json& fields) {
    std::string error;
    const auto image = qordata::buildSaveImage(qordata::SaveKind::kGame,
                                               qordata::currentSaveVersion(qordata::SaveKind::kGame), fields, error);
    ASSERT_TRUE(image.has_value()) << error;
    writeBytes(folder.bin() / cTaskBackup::gameFileName(slot), *image);
}

void writeStageSlot(const ProgramFolder& folder, uint32_t stage, uint32_t style) {
    // As in writeFinalStageSlot, with the list ending at the given stage: stage 3 gives 0, 3, 3,
    // 3.
    nlohmann::json status = nlohmann::json::array({0});
    for (uint32_t s = 1; s <= stage; ++s) status.push_back(3);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", style}, {"stage", stage}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", status}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// Plays a short first run on the folder so that the test's own run finds what it left there. That
// run is destroyed on return, which frees the singletons, so no other run may be alive when this
// is called.
void prepareReturningFolder(const ProgramFolder& folder) {
    ProgramRun first(folder);
    first.runTo(200);
    first.press(kEscapeCode);
    first.runTo(400);
    first.press(kEnterCode);
    first.runTo(430);
}

void openTitleMenu(ProgramRun& run) {
    // Counted from the program's start, so this suits a run that has not passed frame 187, on a
    // folder that prepareReturningFolder has been through.
    run.runTo(187);
    run.press(kEnterCode);  // the prompt
    run.runTo(run.frames() + 10);
}

void startFirstStage(ProgramRun& run) {
    openTitleMenu(run);
    playNewGameFromTitleMenu(run);
}

void playNewGameFromTitleMenu(ProgramRun& run) {
    skipToNewGamesFirstStage(run);
    run.runTo(run.frames() + 300);
}

// Enter takes the answer each question starts on, which for the style is the veteran one. The
// waits are fixed: 152 frames for the start, four answers of 42, then 600 and a press of 2, or 922
// in all. A menu that takes longer to open would miss its key.
void skipToNewGamesFirstStage(ProgramRun& run) {
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    for (int answer = 0; answer < 4; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    run.runTo(run.frames() + 600);
    run.press(kPauseCode);
}

cPlWork* playNewCasualGameThroughItsOpening(ProgramRun& run, const QorVec3& start) {
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    for (int answer = 0; answer < 2; ++answer) {  // the first slot, the first episode
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    // The casual style: one step left of the veteran style the question starts on.
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
    for (int answer = 0; answer < 2; ++answer) {  // the style, one player
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    // The stage is the player's once its event has stopped, nothing blocks the input and the body
    // stands exactly on the start. The positions are compared without tolerance, so the caller
    // must pass the very values the stage uses.
    const auto playersOwnStart = [&start] {
        SceneMainGame::cSceneMainGame* game = mainGame();
        const cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
        EventStage::cBase* event = stageEvent();
        return body != nullptr && event != nullptr && !event->isRunning() && gPlayerInputBlock == 0 &&
               body->getPosition().x == start.x && body->getPosition().y == start.y;
    };
    if (!run.runUntil(playersOwnStart, kOpeningFrames)) {
        ADD_FAILURE() << "the stage's start never became the player's; the top scene is " << run.topScene();
        return nullptr;
    }
    return mainGame()->playerBodies[0].get();
}

// Stops with the cursor on "yes" and leaves the decision to the caller, so a test can look at the
// question first. Three steps down from the first row reach the fourth.
void askToLeaveFromPauseMenu(ProgramRun& run) {
    for (int row = 0; row < 3; ++row) {
        run.press(kDownCode);
        run.runTo(run.frames() + 10);
    }
    run.press(kEnterCode);
    run.runTo(run.frames() + 40);
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
}

void leavePauseMenuToTitle(ProgramRun& run) {
    askToLeaveFromPauseMenu(run);
    run.press(kEnterCode);
    run.runTo(run.frames() + 300);
}

void quitToFileSelect(ProgramRun& run) {
    run.press(kPauseCode);
    run.runTo(run.frames() + 90);
    leavePauseMenuToTitle(run);
    run.press(kEnterCode);  // the prompt
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
}

// Only kCasualStyle moves the cursor; other values take the veteran style the question starts on.
// The step left comes before the second Enter, as the first one answers the slot.
void continueFirstSlot(ProgramRun& run, uint32_t style) {
    // The slot, the style (asked again on every continue, starting on the veteran one; the casual
    // one lies a step left of it) and the confirmation.
    constexpr int kStyleAnswer = 1;
    openTitleMenu(run);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    for (int answer = 0; answer < 3; ++answer) {
        if (answer == kStyleAnswer && style == kCasualStyle) {
            run.press(kLeftCode);
            run.runTo(run.frames() + 10);
        }
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
}

SceneMainGame::cSceneMainGame* mainGame() {
    sApplication* application = sApplication::instance();
    return application != nullptr ? dynamic_cast<SceneMainGame::cSceneMainGame*>(application->getCurrentScene())
                                   : nullptr;
}

cTaskCamera* sceneCamera() {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    return scene != nullptr ? scene->params().camera : nullptr;
}

::testing::AssertionResult cameraShows(const QorVec3& point) {
    // Bounds are inclusive. The numbers are added to a success as well, so an expectation that the
    // point is out of view also prints them when it fails.
    const cTaskCamera* camera = sceneCamera();
    if (camera == nullptr) return ::testing::AssertionFailure() << "no camera";
    const QorVec3 at = camera->getPosition();
    ::testing::AssertionResult result = std::isfinite(at.x) && std::isfinite(at.y) &&
                                                std::fabs(point.x - at.x) <= kScreenRangeX &&
                                                std::fabs(point.y - at.y) <= kScreenRangeY
                                            ? ::testing::AssertionSuccess()
                                            : ::testing::AssertionFailure();
    return result << "the camera looks at " << at.x << " " << at.y << ", the point is " << point.x << " " << point.y;
}

::testing::AssertionResult pictureShowsFigure(const QorVec3& position, float reach, float room) {
    // The figure spans x - reach to x + reach and from one unit below its position to
    // kFigureHeight above it. The room narrows the picture at its left and right only. At x 50
    // with reach 10, the left bound must be at most 40 and the right one at least 60.
    const cTaskCamera* camera = sceneCamera();
    if (camera == nullptr) return ::testing::AssertionFailure() << "no camera";
    const QorVec3 at = camera->getPosition();
    const float left = at.x - kPictureHalfWidth + room, right = at.x + kPictureHalfWidth - room;
    const float bottom = at.y - kPictureHalfHeight, top = at.y + kPictureHalfHeight;
    const bool whole = position.x - reach >= left && position.x + reach <= right &&
                       position.y - 1.0f >= bottom && position.y + kFigureHeight <= top;
    ::testing::AssertionResult result = whole ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    return result << "the figure at " << position.x << " " << position.y << " reaches x " << position.x - reach
                  << " to " << position.x + reach << "; the picture, " << room << " in from its sides, x "
                  << left << " to " << right << ", y " << bottom << " to " << top;
}

// The share of the rows from top down: with 100 rows and top 20 it is taken over 80 rows. No
// picture, or a top past the last row, gives 0.0, which also avoids a division by zero; a black
// picture gives the same, so callers that must tell them apart check the pointer.
double drawnShareFrom(const gpu::Surface* picture, uint32_t top) {
    if (picture == nullptr || top >= picture->height()) return 0.0;
    uint64_t drawn = 0;
    for (uint32_t y = top; y < picture->height(); ++y)
        for (uint32_t x = 0; x < picture->width(); ++x)
            if (programRunPixelDrawn(*picture, x, y)) ++drawn;
    return static_cast<double>(drawn) / (static_cast<double>(picture->height() - top) * picture->width());
}

// Counts the columns with no drawn pixel from top up to but not including bottom, which is first
// cut to the picture's height. With top equal to bottom each column counts as black; with top
// beyond it none does.
uint32_t blackColumnsIn(const gpu::Surface* picture, uint32_t top, uint32_t bottom) {
    if (picture == nullptr) return 0;
    bottom = std::min(bottom, picture->height());
    uint32_t black = 0;
    for (uint32_t x = 0; x < picture->width(); ++x) {
        uint32_t y = top;
        while (y < bottom && !programRunPixelDrawn(*picture, x, y)) ++y;
        if (y == bottom) ++black;
    }
    return black;
}

int32_t music() {
    sApplication* application = sApplication::instance();
    // The value -2 stands for no application or no local parameters, so the caller needs no check
    // of its own.
    return application != nullptr && application->localParams ? application->localParams->currentMusicId : -2;
}

EventBoss::cManager* bossEventInSlot(int32_t slot) {
    Event::cManager* manager = Event::cManager::getInstance();
    return manager != nullptr ? manager->getBossEvent(slot) : nullptr;
}

cPlWork* playStageFromSlot(ProgramRun& run, uint32_t style) {
    continueFirstSlot(run, style);
    return awaitStagePlay(run);
}

// Waits first for the stage's event to run and then for it to stop. The first wait is needed
// because an event that has not begun also reads as not running, and because the second condition
// uses the event's pointer unchecked. eachFrame is called before each test and twice on the frame
// that meets it, so it must bear repeats. The body returned belongs to the scene.
cPlWork* awaitStagePlay(ProgramRun& run, const std::function<void()>& eachFrame) {
    const auto frame = [&eachFrame] {
        if (eachFrame) eachFrame();
    };
    if (!run.runUntil(
            [&] {
                frame();
                return stageEvent() != nullptr && stageEvent()->isRunning();
            },
            3000)) {
        ADD_FAILURE() << "no stage came up; the top scene is " << run.topScene();
        return nullptr;
    }
    if (!run.runUntil(
            [&] {
                frame();
                return !stageEvent()->isRunning();
            },
            1500)) {
        ADD_FAILURE() << "the stage's intro did not end";
        return nullptr;
    }
    SceneMainGame::cSceneMainGame* game = mainGame();
    cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    if (body == nullptr) ADD_FAILURE() << "no player's body in the stage";
    return body;
}

cPlWork* playStageElevenFromSlot(ProgramRun& run) {
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    // Puts stage 12 back to 11 whenever it is seen. It returns false, so runUntil never stops
    // early and serves as a wait of fixed length that applies this before each frame.
    const auto keepOnEleven = [&slot] {
        if (slot.params().stage == 12) slot.params().stage = 11;
        return false;
    };
    openTitleMenu(run);
    run.press(kEnterCode);  // game start
    run.runUntil(keepOnEleven, 150);
    for (int answer = 0; answer < 3; ++answer) {
        run.press(kEnterCode);
        keepOnEleven();
        run.runUntil(keepOnEleven, 40);
    }
    return awaitStagePlay(run, [&keepOnEleven] { keepOnEleven(); });
}

std::optional<FightEntrance> walkIntoBossFight(ProgramRun& run, int32_t slot, unsigned limit) {
    if (!run.holdUntil(
            kRightCode, [slot] { return bossEventInSlot(slot) != nullptr && bossEventInSlot(slot)->isRunning(); },
            600)) {
        ADD_FAILURE() << "the boss line did not start the fight";
        return std::nullopt;
    }
    EventBoss::cManager* fight = bossEventInSlot(slot);
    // The two lists grow together: music entry k is what played when state k was first seen. A
    // state is added only when it differs from the last, so 0, 1, 1, 2 over four frames is kept as
    // 0, 1, 2. Recording begins after the frame in which the key is released.
    FightEntrance entrance{{fight->battleState}, {music()}};
    if (!run.runUntil(
            [&] {
                if (entrance.states.back() != fight->battleState) {
                    entrance.states.push_back(fight->battleState);
                    entrance.music.push_back(music());
                }
                return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle);
            },
            limit)) {
        ADD_FAILURE() << "the fight stayed at state " << fight->battleState;
        return std::nullopt;
    }
    return entrance;
}

void openBossRushMenu(ProgramRun& run) {
    run.runTo(187);
    constexpr uint32_t slot = SceneBossRushMenu::cSceneBossRushMenu::kBossRushSlot;
    // The slot is chosen and filled before the scene is created, so that the menu finds a game in
    // it. The scene is pushed directly, without a way through the title's menus.
    SystemData::cSystemData::instance()->params().currentSlot = slot;
    GameData::gameDataTable().entries[slot].newGame(0, 1, 0, 0, 0);
    pushScene(SceneBossRushMenu::createSceneBossRushMenu(), false);
    ASSERT_TRUE(run.runUntil(
        [&run] {
            const auto* scene = dynamic_cast<const SceneBossRushMenu::cSceneBossRushMenu*>(run.top());
            const auto* menu = scene != nullptr ? dynamic_cast<const cBossRushScreen*>(scene->subScreen()) : nullptr;
            return menu != nullptr && menu->running;
        },
        300))
        << run.topScene();
    run.runTo(run.frames() + 2);
}

SubGameOver::cSubGameOver* gameOverScreen(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneGameOver::cSceneGameOver*>(run.top());
    return scene != nullptr ? dynamic_cast<SubGameOver::cSubGameOver*>(scene->subScreen()) : nullptr;
}

bool gameOverMenuChoosing(const ProgramRun& run) {
    const SubGameOver::cSubGameOver* screen = gameOverScreen(run);
    const HudGameOver::cManager* menu = screen != nullptr ? screen->menu.get() : nullptr;
    const HudSizeFitCursor::cBody* cursor = menu != nullptr ? menu->cursor.get() : nullptr;
    // The menu counts as choosing when its cursor is visible, it reports itself busy and no popup
    // lies over it; here busy is the state wanted, not one to wait out.
    return cursor != nullptr && cursor->visible != 0 && menu->isBusy() && screen->popup.get() == nullptr;
}

EventStage::cBase* stageEvent() {
    Event::cManager* events = Event::cManager::getInstance();
    return events != nullptr ? events->getStageEvent() : nullptr;
}

bool runsStageEventMode(int32_t mode) {
    EventStage::cBase* stage = stageEvent();
    return stage != nullptr && stage->isRunning() && stage->mainHandle->mode == mode;
}

// Edits a copy of the sample data and regenerates only the described file in this folder's tree.
// Each call starts from the original data, so a second edit of the same description does not build
// on the first.
void rebuildSampleTreeWith(const ProgramFolder& folder, const std::string& description,
                           const std::function<void(nlohmann::json&)>& edit) {
    const fs::path data = folder.path() / "data";
    fs::copy(QOR_SAMPLE_DATA, data, fs::copy_options::recursive);
    const fs::path file = data / description;
    nlohmann::json json = nlohmann::json::parse(readText(file));
    edit(json);
    // The stream is a temporary, closed at the end of this statement, so the file is fully written
    // before it is read for the regeneration.
    std::ofstream(file, std::ios::trunc) << json.dump(1);
    std::string error;
    EXPECT_TRUE(sampledata::regenerateSampleFile(data.string(), (folder.path() / "DataHash").string(), description, error))
        << error;
    // The copy above does not overwrite, so files left here would make a second call on the same
    // folder throw.
    fs::remove_all(data);
}

// Moves each label named Start0 in the file; with none, nothing changes and no error is raised.
// The test on y asks whether a value was given, so 0 is applied and a missing one keeps the
// label's height.
void moveStageStart(const ProgramFolder& folder, const std::string& labelFile, float x, std::optional<float> y) {
    rebuildSampleTreeWith(folder, labelFile, [x, y](nlohmann::json& description) {
        for (auto& label : description["data"]["labels"]) {
            if (label["name"] != "Start0") continue;
            label["x"] = x;
            if (y) label["y"] = *y;
        }
    });
}

} // namespace programrun
