// The program's own installation in its frames, without a display: the game's singletons exist
// after the first frame, the completion check asks the store client in every frame, the input
// manager reads the keys once in every frame, after the task tree has run and before the
// completion check, and the teardown leaves nothing behind.
#include "engine/app/QorRunApplication.h"
#include "engine/app/QorSAchievement.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSInputEng.h"
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSingleton.h"
#include "game/app/InputManager.h"
#include "game/app/SystemData.h"
#include "game/app/sApplication.h"
#include "game/app/sGameManager.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/main/GameInstall.h"
#include "tests/engine/app/AppTestSupport.h"
#include "tests/support/RecordingSteamClient.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSpace = 69;

// Reads slot 1 of player 0's action timers as text. FLT_MAX, the value before the action has been
// pressed, becomes "never"; other values are cut to whole numbers, so the log can be compared
// exactly.
std::string jumpTimer() {
    const float timer = Input::cManager::instance()->player(0).actionTimer[1];
    return timer == FLT_MAX ? "never" : std::to_string(int(timer));
}

// A task of the tree: writes down what the input manager holds when the walk reaches it.
class WatchTask : public QorTask {
public:
    // The log is kept by reference, so it must outlive the task's last run.
    explicit WatchTask(std::vector<std::string>& log) : log_(log) {}
    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&WatchTask::coMain>(this, context, entry); }
    // Each resumption writes one entry and then waits for the next frame, so the log gains one
    // "walk" line per pass of the tree. The loop has no end of its own.
    QorCo coMain(QorCoArgs&) {
        for (;;) {
            log_.push_back("walk " + jumpTimer());
            co_await qorNextFrame();
        }
    }

private:
    std::vector<std::string>& log_;
};

// The program installed and started on a temporary folder (with an empty data tree above its
// own), a virtual clock and the recording graphics engine.
struct HeadlessRun {
    // The folder comes first among the members and is therefore destroyed last, after the state
    // and the installation that ran on it.
    TempFolder folder{"qor_game_frame"};
    FakeMilliseconds millis;
    QorRunOptions options;
    std::vector<uint32_t> executed;
    QorRunState state;
    std::optional<cGameInstall> game;
    HeadlessRun() {
        std::filesystem::create_directories(folder / "bin");
        std::filesystem::create_directories(folder / "DataHash");
        options.moduleFilePath = (folder / "bin" / "game").string();
        options.workingDirectory = folder.string();
        // With the system clocks off, time comes from `millis` and moves only when a test adds to
        // it.
        options.useSystemClocks = false;
        options.installSignalHandlers = false;
        options.milliseconds = &millis;
    }
    // The installation is put in place before the application starts. The options and the
    // recording engine hold the addresses of `millis` and `executed`, so the struct must not be
    // copied or moved once started.
    void start() {
        game.emplace();
        setPlatformGlobals();
        makeRecordingEngine(&executed);
        startApplication(state, options);
    }
};

TEST(GameFrame, TheBootstrapsSingletonsRunTheCompletionCheckEveryFrameAndAllGoAtTheTeardown) {
    RecordingSteamClient client;
    // Achievements 1 to 18 are already held, so the completion check can grant number 0 in the
    // very first frame.
    for (int index = 1; index <= 18; ++index) client.achieved.insert("NEW_ACHIEVEMENT_1_" + std::to_string(index));
    HeadlessRun run;
    QorRunState& state = run.state;
    run.start();
    ASSERT_NE(QorSAchievement::instance(), nullptr);
    ASSERT_NE(Input::cManager::instance(), nullptr);
    ASSERT_NE(sApplication::instance(), nullptr);
    ASSERT_NE(sGameManager::instance(), nullptr);
    EXPECT_EQ(sGameManager::instance()->localParams->flags, 2u);
    sGameManager::instance()->localParams->playerCount = 2;
    EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 2u) << "the manager answers the framework's player count";

    // 17 ms is just over a sixtieth of a second (16.7 ms), enough for the pass to run one frame.
    run.millis.now += 17;
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"set NEW_ACHIEVEMENT_1_0", "store"}));
    // Zeroed so that the count below covers the second frame alone.
    client.questions = 0;
    run.millis.now += 17;
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(client.questions, 1) << "once achievement 0 is set a frame asks only for it";

    teardownApplication(state);
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    EXPECT_EQ(sGameManager::instance(), nullptr);
    EXPECT_EQ(QorSAchievement::instance(), nullptr);
    EXPECT_EQ(sApplication::instance(), nullptr);
    // With the manager gone the link falls back to one player, though the count was set to 2
    // above.
    EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 1u);
    // Still the first frame's "set" and "store": neither the second frame nor the teardown added a
    // call.
    EXPECT_EQ(client.calls.size(), 2u);
}

TEST(GameFrame, TheInputManagerIsUpdatedOncePerFrameAfterTheWalkAndBeforeTheCompletionCheck) {
    HeadlessRun run;
    FakeMilliseconds& millis = run.millis;
    QorRunState& state = run.state;
    run.start();
    ASSERT_NE(Input::cManager::instance(), nullptr);
    ASSERT_NE(sApplication::instance(), nullptr);
    ASSERT_NE(SystemData::cSystemData::instance(), nullptr);
    EXPECT_EQ(Input::cManager::instance()->config.get(), state.config.get()) << "the program's pad calibration";
    EXPECT_EQ(cWorkLinks::systemData().current(), SystemData::cSystemData::instance());
    EXPECT_EQ(SystemData::cSystemData::instance()->params().flags, SystemData::cSystemData::kResetFlags)
        << "the start resets the settings";

    // The top bit, 0x8000, marks a key as down, as in the Windows key state calls. The key is held
    // from the first frame on, so its timer starts at the first read and grows by one with each
    // later one.
    QorSInputEng::instance()->setKeyStateReader([](uint32_t virtualKey) -> uint16_t {
        return virtualKey == QorSInputEng::virtualKeyOfCode(kSpace) ? 0x8000 : 0;
    });
    std::vector<std::string> log;
    QorSApplication& application = *QorSApplication::instance();
    application.addTask(new WatchTask(log));
    // The installed check is kept and still called from the wrapper, which only logs ahead of it.
    // The wrapper captures the log and this copy by reference, so both must live while frames run.
    const std::function<void()> completionCheck = application.steps.checkCompletionAchievement;
    application.steps.checkCompletionAchievement = [&] {
        log.push_back("check " + jumpTimer());
        if (completionCheck) completionCheck();
    };

    for (int frame = 0; frame < 3; ++frame) {
        millis.now += 17;
        ASSERT_TRUE(runLoopPass(state));
    }
    EXPECT_EQ(state.framesRun, 3u);
    // In frame 1 the walk comes before the first read ("never") and the check after it (0). Frame
    // 2's walk still sees 0 and its check sees 1. A read ahead of the walk would make the first
    // entry "walk 0", and two reads in a frame would make the checks skip numbers.
    EXPECT_EQ(log, (std::vector<std::string>{"walk never", "check 0", "walk 0", "check 1", "walk 1", "check 2"}));

    teardownApplication(state);
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    EXPECT_EQ(Input::cManager::instance(), nullptr);
    EXPECT_EQ(SystemData::cSystemData::instance(), nullptr);
    EXPECT_EQ(cWorkLinks::systemData().current(), nullptr);
}

} // namespace
