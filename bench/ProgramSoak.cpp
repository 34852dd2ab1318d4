// The real program played for a given number of minutes by a player with no plan (SoakPlayer):
// the game's own installation on the sample data tree, headless (SDL's dummy video and audio
// drivers), through the menus and into the stages. Each minute it writes a line with the minute,
// the frames run, the scene on top, the stage, its resident memory and its processor use; the
// first crash, hang or assertion ends it with a last line saying which (SoakWatch). A main game
// that has drawn nothing but its HUD for ten seconds of play (SoakScreen) is a stuck screen: a
// "blank:" line says where, the program is started again, and the run ends with its own status.
// A visible sprite of the current scene that hangs from none of the scene's roots (cDrawRootCheck,
// looked at as often as the screen) gets an "unrooted:" line, once for each class and place, and
// the run, which goes on, ends with a status of its own.
//
//   bench_program_soak MINUTES [SEED]      (bench/soak.sh runs it and sums up the memory)
//
// With SOAK_PICTURES naming a folder, the picture of the frame that ends each minute is written
// there (minute-N.png): the window's picture is then kept in memory instead of going to SDL's
// dummy window, the one difference from a run without it.
//
// The run is on a virtual clock, 17 ms a frame, as the program runs in the tests: the frames come
// as fast as the machine makes them, so an hour holds several hours of play and a leak of a few
// bytes a frame shows sooner, and with the storage reads waited for before each frame the same
// seed makes the same run, so whatever the soak finds is found again by running that seed. A
// hang is still seen: the watchdog reads the machine's clock. The music's sequencer steps and the
// mix renders a frame's length each frame, so the sound runs through its whole path on the same
// clock. What only the machine's clock exercises (the loop's sleeps, the sound card's thread) is
// left to bench/measure-idle.sh.
#include "bench/SoakPlayer.h"
#include "bench/SoakScreen.h"
#include "bench/SoakWatch.h"
#include "tests/game/main/VirtualClockStart.h"
#include "tests/support/game/cDrawRootCheck.h"

#include "engine/app/QorRunApplication.h"
#include "engine/app/QorSInputEng.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraD3D11.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSGraEng.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSStorageEng.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "game/app/GameData.h"
#include "game/app/InputManager.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskBackup.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/main/GameInstall.h"
#include "game/menu/SubMainGame.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/PngImage.h"
#include "platform/gpu/Renderer.h"
#include "tests/engine/app/AppTestSupport.h"
#include "tools/QordataSave.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFrameMilliseconds = 17;
constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kDefaultSeed = 1;
constexpr int kExitUsage = 2;
constexpr auto kMinute = std::chrono::minutes(1);
constexpr double kKilobyte = 1024.0;
// A stage word above this means no stage (a slot's entry before its first game).
constexpr uint32_t kLastStage = 14;
constexpr std::chrono::microseconds kStoragePoll{100};
// A screen that holds the player this long has caught him: the pad page of the options waits for
// a pad button that a keyboard never gives, and its cancel is refused while it waits. The player
// then does what a person would, closes the program and starts it again. A menu gets five minutes
// of play time; a stage, which the player leaves on his own after five, gets twenty.
constexpr unsigned kStuckInMenuFrames = 5 * 60 * 60;
constexpr unsigned kStuckInPlayFrames = 20 * 60 * 60;
// The main game's screen is looked at every this many frames, and a run that met a blank one
// ends with this status.
constexpr unsigned kScreenLookEvery = 10;
constexpr int kExitBlankScreen = 6;
// A run that met a drawn object hanging from no root ends with this status.
constexpr int kExitUnrooted = 7;
static_assert(SoakScreen::kFirstHudLayer == static_cast<int32_t>(SubMainGame::cSubMainGame::kHudLayerLift),
              "the soak tells the HUD from the stage by the HUD's layers");

// Saved games a player could continue, so that the file select leads into later stages too, not
// only into the first one that a new game starts: slot, episode, stage. Slot 0 stays free for a
// new game.
struct SavedGame {
    uint32_t slot;
    uint32_t episode;
    uint32_t stage;
};
constexpr SavedGame kSavedGames[] = {{1, 0, 3}, {2, 0, 5}, {3, 0, 7}, {4, 0, 9}, {5, 3, 11}};
constexpr uint32_t kFinalEpisode = 3;
constexpr uint32_t kNormalDifficulty = 1;
constexpr uint32_t kLives = 3;
// Every companion joined (the first episode) or the sword user alone (the final episode).
constexpr uint32_t kPartyJoined = 0x71;
constexpr uint32_t kSwordUserAlone = 0x01;
constexpr uint32_t kStageCleared = 3;
constexpr uint32_t kCharacterCount = 8;

// The seed of the game's own random stream, which it takes from the local time.
uint32_t gameSeed = kDefaultSeed;

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeSavedGames(const fs::path& bin) {
    for (const SavedGame& game : kSavedGames) {
        nlohmann::json status = nlohmann::json::array({0});
        for (uint32_t stage = 1; stage < game.stage; ++stage) status.push_back(kStageCleared);
        const uint32_t joined = game.episode == kFinalEpisode ? kSwordUserAlone : kPartyJoined;
        const nlohmann::json fields = {{"recordVersion", 1},
                                       {"episode", game.episode},
                                       {"difficulty", kNormalDifficulty},
                                       {"stage", game.stage},
                                       {"lives", kLives},
                                       {"flags", {0, 2, joined, 0}},
                                       {"stageStatus", status},
                                       {"levels", std::vector<uint32_t>(kCharacterCount, 1)}};
        std::string error;
        const auto image = qordata::buildSaveImage(qordata::SaveKind::kGame,
                                                   qordata::currentSaveVersion(qordata::SaveKind::kGame), fields, error);
        if (!image) {
            std::fprintf(stderr, "bench_program_soak: slot %u: %s\n", game.slot, error.c_str());
            continue;
        }
        writeBytes(bin / cTaskBackup::gameFileName(game.slot), *image);
    }
}

// A folder as `make run` lays it out: bin/ with the fonts the built program finds beside it, the
// sample data tree beside bin/; settings and saves are written there, not into the build.
fs::path makeProgramFolder() {
    char pattern[] = "/tmp/qor_soak_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) return {};
    const fs::path root(made);
    fs::create_directories(root / "bin");
    if (fs::exists(QOR_FONTS_FOLDER))
        fs::copy(QOR_FONTS_FOLDER, root / "bin" / "Fonts", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::copy(QOR_SAMPLE_TREE, root / "DataHash", fs::copy_options::recursive);
    writeSavedGames(root / "bin");
    return root;
}

void waitForStorageReads(QorSStorageEng& storage) {
    // No time-out: a read that never ends is a hang, which the watchdog reports.
    while (storage.openThread().jobCount() != 0 || storage.unscrambleThread().jobCount() != 0 ||
           storage.inflateThread().jobCount() != 0)
        std::this_thread::sleep_for(kStoragePoll);
    storage.waitForWriters();
}

// The keyboard's input code of a key as the first player's controls assign it now: the arrows
// for the directions (they cannot be reassigned), the first key of each action. An action with
// no key falls back to the default one.
uint32_t keyCodeOf(SoakPlayer::Key key) {
    using Key = SoakPlayer::Key;
    constexpr uint32_t kUpArrow = 30, kDownArrow = 31, kLeftArrow = 28, kRightArrow = 29;
    constexpr int kPauseAction = 0, kJumpAction = 1, kAttackAction = 2, kDecideAction = 8, kCancelAction = 9;
    constexpr uint32_t kPauseKey = 16, kJumpKey = 69, kAttackKey = 70, kDecideKey = 27, kCancelKey = 36;
    const auto assigned = [](int action, uint32_t fallback) {
        const Input::cManager* input = Input::cManager::instance();
        const uint32_t code = input != nullptr ? input->player(0).actions[action][0].code : 0;
        return code != 0 ? code : fallback;
    };
    switch (key) {
    case Key::kUp: return kUpArrow;
    case Key::kDown: return kDownArrow;
    case Key::kLeft: return kLeftArrow;
    case Key::kRight: return kRightArrow;
    case Key::kDecide: return assigned(kDecideAction, kDecideKey);
    case Key::kCancel: return assigned(kCancelAction, kCancelKey);
    case Key::kPause: return assigned(kPauseAction, kPauseKey);
    case Key::kJump: return assigned(kJumpAction, kJumpKey);
    case Key::kAttack: return assigned(kAttackAction, kAttackKey);
    case Key::kNone: break;
    }
    return 0;
}

std::string topScene() {
    const sApplication* application = sApplication::instance();
    const cSceneManager* manager = application != nullptr ? application->getSceneManager(0) : nullptr;
    const auto* stack = manager != nullptr ? manager->findStack(mainSceneStackName()) : nullptr;
    return stack != nullptr && !stack->empty() ? stack->back()->getSceneName() : std::string();
}

// "episode/stage" of the game in play, empty without one.
std::string currentStage() {
    const GameData::cGameData* game = GameData::getCurrentGameData();
    if (game == nullptr || game->getStage() > kLastStage || topScene() != "cSceneMainGame") return {};
    return std::to_string(game->getEpisode()) + "/" + std::to_string(game->getStage());
}

// Where the first player stands in the stage, "-" without a stage or a body: a player who has
// not moved for minutes is stuck, which the soak shows but does not end on.
std::string playerPlace() {
    const sApplication* application = sApplication::instance();
    const auto* game =
        dynamic_cast<const SceneMainGame::cSceneMainGame*>(application != nullptr ? application->getCurrentScene() : nullptr);
    const cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    if (body == nullptr) return "-";
    const QorVec3 at = body->getPosition();
    return std::to_string(long(at.x)) + "," + std::to_string(long(at.y));
}

// Whether the current scene's stage puts anything under the HUD on the picture; a scene without
// a graph gives nothing to judge by and counts as shown.
bool stageShows() {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    if (scene == nullptr || !scene->params().sceneGraph) return true;
    const float scale = application->localParams->pictureScale;
    return SoakScreen::stageShows(*scene->params().sceneGraph, kPictureHalfWidth * scale, kPictureHalfHeight * scale);
}

// Where the current scene's camera looks, "-" without one.
std::string cameraPlace() {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    const cTaskCamera* camera = scene != nullptr ? scene->params().camera : nullptr;
    if (camera == nullptr) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f,%.0f", camera->getPosition().x, camera->getPosition().y);
    return text;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + sizeof "VmRSS:", nullptr, 10);
    return -1;
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread of the process
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One start of the program in the folder, on the virtual clock, its keys read from the player.
class SoakSession {
public:
    SoakSession(const fs::path& folder, const SoakPlayer& player, bool pictureInMemory) {
        options_.pictureInMemory = pictureInMemory;
        options_.moduleFilePath = (folder / "bin" / "game").string();
        options_.workingDirectory = folder.string();
        virtualclock::startOnVirtualClock(state_, options_, millis_, noCounter_, [] { return gameSeed; });
        // One core: the software device draws every frame, in one band.
        if (gpu::Renderer* renderer = virtualclock::deviceRenderer()) renderer->setThreadCount(1);
        if (QorSInputEng* input = QorSInputEng::instance())
            input->setKeyStateReader([&player](uint32_t virtualKey) -> uint16_t {
                for (SoakPlayer::Key key : player.held())
                    if (virtualKey == QorSInputEng::virtualKeyOfCode(keyCodeOf(key))) return kKeyDown;
                return 0;
            });
        drawRoots_.install();
    }
    ~SoakSession() {
        teardownApplication(state_);
        sApplication::soundSink = nullptr;
    }
    SoakSession(const SoakSession&) = delete;
    SoakSession& operator=(const SoakSession&) = delete;

    bool started() const { return !state_.ended; }
    // The last frame's picture as a PNG file; false without a picture kept in memory.
    bool writePicture(const fs::path& path) const {
        const auto* presenter = dynamic_cast<const gpu::HeadlessPresenter*>(frameWindowHandle);
        const gpu::Surface* picture = presenter != nullptr ? presenter->lastFrame() : nullptr;
        return picture != nullptr && gpu::writePng(path.string(), *picture);
    }
    unsigned frames() const { return state_.framesRun; }
    // The drawn objects of the current scene that hang from no root, each class and place once
    // for the whole start.
    std::vector<std::string> unrootedDrawn() { return drawRoots_.look(); }

    // One pass of the loop after the clock has moved on by a frame; false once the program has
    // ended of its own accord.
    bool pass() {
        if (QorSStorageEng* storage = QorSStorageEng::instance()) waitForStorageReads(*storage);
        advanceClock();
        return runLoopPass(state_);
    }

private:
    static constexpr uint16_t kKeyDown = 0x8000;

    void advanceClock() {
        millis_.now += kFrameMilliseconds;
        QorSSoundEng* sound = QorSSoundEng::instance();
        if (sound == nullptr) return;
        if (sound->impl->midi) sound->impl->midi->step();
        if (audio::AudioEngine* mixer = sound->impl->xaudio.get()) {
            const uint32_t frames = mixer->sampleRate() * kFrameMilliseconds / kMillisecondsPerSecond;
            mix_.resize(2 * size_t(frames));
            mixer->render(mix_.data(), frames);
        }
    }

    // The game's links to the engine, for the whole of this start: made before the program starts
    // and gone after it has been torn down.
    cGameInstall game_;
    QorRunOptions options_;
    FakeMilliseconds millis_;
    // Without a frequency: the sequencer reads the run's milliseconds.
    FakeCounter noCounter_;
    std::vector<int16_t> mix_;
    QorRunState state_;
    cDrawRootCheck drawRoots_;
};

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_program_soak MINUTES [SEED]\n");
        return kExitUsage;
    }
    const long minutes = std::strtol(argv[1], nullptr, 10);
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : kDefaultSeed;
    gameSeed = seed;
    // Headless unless told otherwise.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder = makeProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "bench_program_soak: no folder\n");
        return 1;
    }
    const char* pictures = std::getenv("SOAK_PICTURES");
    if (pictures != nullptr) fs::create_directories(pictures);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("soak: %ld minutes, seed %u, folder %s\n", minutes, seed, folder.c_str());

    SoakWatch watch;
    SoakPlayer player(seed);
    std::set<std::string> scenes;
    std::set<std::string> stages;
    unsigned framesBefore = 0;  // of the sessions that have ended
    unsigned starts = 0;
    unsigned stuckStarts = 0;
    unsigned blankStarts = 0;
    std::set<std::string> unrooted;
    const auto begin = std::chrono::steady_clock::now();
    auto nextMinute = begin + kMinute;
    double processorAtMinute = processorSeconds();
    long minute = 0;
    while (minute < minutes) {
        SoakSession session(folder, player, pictures != nullptr);
        ++starts;
        if (!session.started()) {
            std::printf("failed: the program did not start\n");
            return 1;
        }
        bool running = true;
        bool stuck = false;
        SoakScreen screen;
        std::string sceneShown;
        unsigned shownSince = 0;
        while (running && !stuck && minute < minutes) {
            const std::string scene = topScene();
            if (scene != sceneShown) {
                sceneShown = scene;
                shownSince = session.frames();
            }
            const unsigned stuckAfter = scene == "cSceneMainGame" ? kStuckInPlayFrames : kStuckInMenuFrames;
            if (session.frames() - shownSince > stuckAfter) {
                stuck = true;
                std::printf("stuck: %s on top since frame %u; the program is closed and started again\n",
                            scene.empty() ? "(none)" : scene.c_str(), framesBefore + shownSince);
                continue;
            }
            player.step(scene);
            const unsigned before = session.frames();
            running = session.pass();
            if (session.frames() == before) continue;
            const std::string after = topScene();
            watch.frameEnded(framesBefore + session.frames(), after);
            if (after != scene) {
                const std::string stage = currentStage();
                std::printf("scene: frame %u, %s%s%s\n", framesBefore + session.frames(),
                            after.empty() ? "(none)" : after.c_str(), stage.empty() ? "" : ", stage ", stage.c_str());
            }
            if (session.frames() % kScreenLookEvery == 0) {
                const bool inPlay = after == "cSceneMainGame";
                if (screen.look(session.frames(), inPlay, inPlay && stageShows())) {
                    stuck = true;
                    ++blankStarts;
                    const std::string stage = currentStage();
                    std::printf("blank: the main game has drawn nothing but its HUD since frame %u (stage %s, player at "
                                "%s, camera at %s); the program is closed and started again\n",
                                framesBefore + screen.blankSince(), stage.empty() ? "-" : stage.c_str(),
                                playerPlace().c_str(), cameraPlace().c_str());
                    if (pictures != nullptr)
                        session.writePicture(fs::path(pictures) / ("blank-" + std::to_string(blankStarts) + ".png"));
                }
                for (const std::string& fault : session.unrootedDrawn()) {
                    if (unrooted.insert(fault).second)
                        std::printf("unrooted: frame %u, %s\n", framesBefore + session.frames(), fault.c_str());
                }
            }
            if (!after.empty()) scenes.insert(after);
            if (const std::string stage = currentStage(); !stage.empty()) stages.insert(stage);
            const auto now = std::chrono::steady_clock::now();
            if (now < nextMinute) continue;
            ++minute;
            const double processor = processorSeconds();
            const std::string stage = currentStage();
            std::printf("minute %ld: frames %u, scene %s, stage %s at %s, rss %ld kB, heap %.0f kB, processor %.2f\n",
                        minute, framesBefore + session.frames(), after.empty() ? "(none)" : after.c_str(),
                        stage.empty() ? "-" : stage.c_str(), playerPlace().c_str(), residentKilobytes(),
                        double(mallinfo2().uordblks) / kKilobyte,
                        (processor - processorAtMinute) / std::chrono::duration<double>(kMinute).count());
            processorAtMinute = processor;
            if (pictures != nullptr)
                session.writePicture(fs::path(pictures) / ("minute-" + std::to_string(minute) + ".png"));
            nextMinute += kMinute;
        }
        framesBefore += session.frames();
        if (stuck) ++stuckStarts;
        if (!running)
            std::printf("ended: the program ended of its own accord at frame %u (the title's quit); started again\n",
                        framesBefore);
    }
    std::printf("end: %ld minutes, %u frames, %u starts (%u after a stuck screen, %u of them a blank main game), %zu "
                "kinds of drawn object hanging from no root, no crash, hang or assertion\n",
                minutes, framesBefore, starts, stuckStarts, blankStarts, unrooted.size());
    std::printf("scenes: %s\n", joined(scenes).c_str());
    std::printf("stages: %s\n", joined(stages).c_str());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (blankStarts != 0) return kExitBlankScreen;
    return unrooted.empty() ? 0 : kExitUnrooted;
}
