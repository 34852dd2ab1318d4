/*
 * Drives the application's frame functions, the start-up table of singletons and the language
 * lookup without a real display or store client. Each application test starts with a fresh engine
 * that notes the type of every executed command, so a frame is judged by that list and by a log
 * written from the replaceable step callbacks. Services are mostly made with a bare new, found
 * again through instance() and deleted together by destroyAllSingletons(). The registry count must
 * be back at zero afterwards, or one test would leak services into the next.
 */
#include "AppTestSupport.h"

#include "engine/app/QorEngineSingletons.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSClipboard.h"
#include "engine/app/QorSCursor.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSPlatformUtility.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSingleton.h"
#include "engine/core/QorTaskNode.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"
#include "platform/steam/SteamClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        setPlatformGlobals();
        makeRecordingEngine(&executed);
        // Nothing keeps this pointer because the object registers itself; destroyAllSingletons()
        // in TearDown deletes it.
        new QorSApplication();
    }
    void TearDown() override {
        destroyAllSingletons();
        EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    }
    // The recording engine writes here through the address given in SetUp, so the vector has to
    // outlive the engine. TearDown destroys the engine before the fixture's members go.
    std::vector<uint32_t> executed;
};

// A node of the tree that notes when the walk reaches it and whether the lock is held then.
class WalkProbe : public QorTaskNode {
public:
    explicit WalkProbe(std::vector<std::string>* log) : log_(log) {}
    bool step() override {
        os::RecursiveLock& appLock = QorSApplication::instance()->appLock;
        // The walk holds the lock: another thread cannot take it meanwhile.
        bool takenElsewhere = false;
        // The attempt needs a thread of its own: the lock is recursive, so the walking thread
        // would always get it and the answer would prove nothing. join() also makes the write to
        // takenElsewhere visible before it is read below.
        std::thread([&] {
            takenElsewhere = appLock.tryEnter();
            if (takenElsewhere) appLock.leave();
        }).join();
        // Taking it again on the same thread must not block.
        std::lock_guard lock(appLock);
        log_->push_back(takenElsewhere ? "walk without the lock" : "walk");
        return false;
    }

private:
    std::vector<std::string>* log_;
};

TEST_F(ApplicationTest, FirstFrameRecordsInitBeginEndFlipAroundTheBootAndRunsNoUpdate) {
    std::vector<std::string> log;
    QorSApplication& app = *QorSApplication::instance();
    app.steps.setupSceneGraph = [&] { log.push_back("scene graph"); };
    app.steps.setupWindowEngine = [&] { log.push_back("window engine"); };
    app.steps.createGameSingletons = [&] { log.push_back("game"); };
    // Set only to show its absence: an update during the first frame would put "poll" in the log.
    app.steps.pollInput = [&] { log.push_back("poll"); };
    const uint32_t counter = applicationFrameCounter;
    QorSApplication::presentFirstFrame();
    EXPECT_EQ(executed, (std::vector<uint32_t>{QorGraCmd::kInit, QorGraCmd::kBeginScene, QorGraCmd::kEndScene,
                                               QorGraCmd::kFlip}));
    EXPECT_EQ(log, (std::vector<std::string>{"scene graph", "window engine", "game"}));
    // The counter belongs to updates. presentFirstFrame() records a whole scene and flip yet
    // leaves it alone, while each runFrame() adds one.
    EXPECT_EQ(applicationFrameCounter, counter);
}

// Until the first update has ended, the start-up moves objects as an update does: a place the
// bootstrap changes reads afresh. A process of its own, so that no earlier update has run.
TEST_F(ApplicationTest, TheFirstFrameBeforeAnyUpdateReadsEveryPlaceAfresh) {
    // This style runs the test binary again for the child process instead of only forking, so the
    // child does not inherit the state that earlier tests left behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QorObjParams placed;
            float seen = 0.0f;
            QorSApplication::instance()->steps.createGameSingletons = [&] {
                // The first getWorldMatrix() call gives a cache the chance to keep x = 1. After
                // the move to x = 2 a stale matrix would still read 1, and the child would exit
                // with 1 instead of 0.
                placed.localMatrix.setTranslation(QorVec3(1.0f, 0.0f, 0.0f));
                placed.getWorldMatrix();
                placed.localMatrix.setTranslation(QorVec3(2.0f, 0.0f, 0.0f));
                seen = placed.getWorldMatrix().transformCoord(QorVec3()).x;
            };
            QorSApplication::presentFirstFrame();
            std::_Exit(seen == 2.0f ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ApplicationTest, FrameRunsItsStepsInOrderAroundOneCommandList) {
    std::vector<std::string> log;
    QorSApplication& app = *QorSApplication::instance();
    // The probe hangs below the root task, so its log entry shows where in the frame the task walk
    // happens: after the poll and before the toolkit step.
    app.rootTask->addChild(new WalkProbe(&log));
    uint32_t counterAtDraw = 0;
    const uint32_t counter = applicationFrameCounter;
    auto note = [&](const char* what) {
        // The returned callback outlives this call, so it copies the pointer what, which names a
        // string literal. The log is captured by reference and lives until the test ends.
        return [&log, what] {
            log.push_back(what);
            EXPECT_EQ(applicationUpdateRunning, 1);
        };
    };
    app.steps.pollInput = note("poll");
    app.steps.updateWindowToolkit = note("toolkit");
    app.steps.updateSound = note("sound");
    app.steps.updateGameMusic = note("music");
    app.steps.updateGameInput = note("input");
    app.steps.checkCompletionAchievement = note("achievement");
    // Drawing comes after the update has ended: the running flag is already 0 and the counter has
    // already moved, which is why counterAtDraw is counter + 1.
    app.steps.drawRootView = [&] {
        log.push_back("draw");
        counterAtDraw = applicationFrameCounter;
        EXPECT_EQ(applicationUpdateRunning, 0);
    };
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "walk", "toolkit", "sound", "music", "input", "achievement",
                                             "draw"}));
    EXPECT_EQ(counterAtDraw, counter + 1);
    // No kInit here, unlike the first frame: runFrame() records only begin, end and flip when the
    // draw step adds nothing.
    EXPECT_EQ(executed, (std::vector<uint32_t>{QorGraCmd::kBeginScene, QorGraCmd::kEndScene, QorGraCmd::kFlip}));
    app.runFrame();
    EXPECT_EQ(applicationFrameCounter, counter + 2);
}

TEST_F(ApplicationTest, FrameThatFillsItsListLosesDrawingButKeepsEndSceneAndFlip) {
    // A tiny list makes the overflow come quickly, whatever the normal capacity is.
    QorSGraEng::instance()->getHandOver().capacity = 256;
    QorSApplication::instance()->steps.drawRootView = [] {
        // The loop ends only because record() gives a false result once the list is full.
        while (QorSGraEng::instance()->record<QorSGraEng::CmdClear>(0.f, 0.f, 0.f, 0.f, 1.f, 0u, 1u)) {
        }
    };
    QorSApplication::instance()->runFrame();
    ASSERT_GE(executed.size(), 3u);
    EXPECT_EQ(executed.front(), QorGraCmd::kBeginScene);
    // Drawing used up all it could get, so the two closing commands fit only if room is held back
    // for them. Without kEndScene and kFlip the scene would stay open and nothing would be shown.
    EXPECT_EQ(executed[executed.size() - 2], QorGraCmd::kEndScene);
    EXPECT_EQ(executed.back(), QorGraCmd::kFlip);
}

TEST_F(ApplicationTest, FramesWithoutBackEndDropTheirListsInsteadOfWaiting) {
    // SetUp has already made an engine with a recording back end. It has to go first so that the
    // one made next, whose factory returns no back end, can take its place.
    destroyAllSingletons();
    new QorSGraEng([](QorSGraEng::QorCmdHandOver*) { return std::unique_ptr<QorSGraEng::QorImpl>(); });
    new QorSApplication();
    QorSApplication::presentFirstFrame();
    QorSApplication::instance()->runFrame();
    QorSApplication::instance()->runFrame();
    // Three lists were handed over with nobody to execute them. A frame that waited for a consumer
    // would hang before reaching this line.
    EXPECT_TRUE(QorSGraEng::instance()->getHandOver().consumedEvent.isSet());
}

// Singletons of a test table that note their creation and deletion.
std::vector<std::string>* gOrderLog = nullptr;

// The number makes every instantiation a class of its own, so Probe<1> and Probe<2> have separate
// instance() pointers.
template <int N>
class Probe : public QorTSingleton<Probe<N>> {
public:
    // The log pointer is used unchecked, here and in the destructor: it must be set before the
    // first probe is made and stay valid until the last is deleted.
    Probe() { gOrderLog->push_back("new " + std::to_string(N)); }
    ~Probe() override { gOrderLog->push_back("delete " + std::to_string(N)); }
};

template <int N>
QorEngineSingletonEntry probeEntry() {
    // An entry holds a name, a test for whether the service exists and a function that creates it.
    return {"probe", [] { return Probe<N>::instance() != nullptr; }, [] { new Probe<N>(); }};
}

TEST(EngineSingletons, CreatedOnceInTableOrderSkippingAbsentOnesAndDeletedNewestFirst) {
    std::vector<std::string> log;
    gOrderLog = &log;
    // The "later" entry has neither function; creation has to pass over it instead of calling a
    // null one.
    const std::vector<QorEngineSingletonEntry> table = {probeEntry<1>(), {"later", nullptr, nullptr}, probeEntry<2>(),
                                                        probeEntry<3>()};
    new Probe<2>();  // already there: not created again
    // Of four entries only 1 and 3 are made: 2 exists already and "later" cannot be created. A
    // second run finds nothing left to do.
    EXPECT_EQ(createEngineSingletons(table), 2u);
    EXPECT_EQ(createEngineSingletons(table), 0u);
    destroyAllSingletons();
    // Deletion reverses the real order of creation, not the table's. Probe 2 was made by hand
    // before the others, so it goes last although it stands between 1 and 3 in the table.
    EXPECT_EQ(log, (std::vector<std::string>{"new 2", "new 1", "new 3", "delete 3", "delete 1", "delete 2"}));
    EXPECT_EQ(Probe<1>::instance(), nullptr);
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    gOrderLog = nullptr;
}

TEST(EngineSingletons, RealStartUpFollowsTheServiceOrderAndLeavesNoPointerBehind) {
    std::vector<std::string> names;
    for (const QorEngineSingletonEntry& entry : engineSingletonTable()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"QorSFrameWindow", "QorSGraEng", "QorSSceneGraphEng", "QorSResPool",
                                               "QorSFontEng", "QorSSoundEng", "QorSWndEng", "QorSInputEng",
                                               "QorSCursor", "QorSClipboard", "QorSStorageEng", "QorSPlatformUtility",
                                               "QorSApplication", "QorSHitEng", "QorSScrollEng", "QorSSetEng",
                                               "QorSSceneContext", "QorSFileEng"}));
    setPlatformGlobals();
    // The result is compared with the registry, not with the table's length, because an entry
    // without a creator is skipped.
    const std::size_t created = createEngineSingletons();
    EXPECT_EQ(QorSingletonBase::registryCount(), created);
    EXPECT_EQ(createEngineSingletons(), 0u);
    EXPECT_NE(QorSFrameWindow::instance(), nullptr);
    EXPECT_NE(QorSApplication::instance(), nullptr);
    destroyAllSingletons();
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    // A pointer left behind would look like a live service, and an existence check such as the one
    // in probeEntry() would then skip its creation at the next start-up.
    EXPECT_EQ(QorSFrameWindow::instance(), nullptr);
    EXPECT_EQ(QorSGraEng::instance(), nullptr);
    EXPECT_EQ(QorSResPool::instance(), nullptr);
    EXPECT_EQ(QorSStorageEng::instance(), nullptr);
    EXPECT_EQ(QorSInputEng::instance(), nullptr);
    EXPECT_EQ(QorSCursor::instance(), nullptr);
    EXPECT_EQ(QorSClipboard::instance(), nullptr);
    EXPECT_EQ(QorSPlatformUtility::instance(), nullptr);
    EXPECT_EQ(QorSApplication::instance(), nullptr);
    EXPECT_EQ(QorSHitEng::instance(), nullptr);
    EXPECT_EQ(QorSSetEng::instance(), nullptr);
}

TEST(PlatformUtility, LanguageFromTheUserLocaleWithoutTheStoreClient) {
    QorSPlatformUtility utility;
    struct Case {
        const char* locale;
        uint32_t language;
    };
    // The language part decides: pt_BR and pt_PT both give 6, and fr_CA gives 2. Languages without
    // a number of their own, such as sv, and the names "C" and "" give 1. In the composite string
    // LC_MESSAGES wins: ja gives 0, where LC_CTYPE with en would give 1.
    const Case cases[] = {
        {"ja_JP.UTF-8", 0}, {"pt_BR.UTF-8", 6}, {"pt_PT", 6}, {"sv_SE.UTF-8", 1}, {"en_GB", 1}, {"de_DE@euro", 4},
        {"zh_TW.UTF-8", 9}, {"ko_KR", 11}, {"nl_NL", 8}, {"ru_RU", 7}, {"fr_CA", 2}, {"it_IT", 3}, {"es_ES", 5},
        {"C", 1}, {"", 1}, {"LC_CTYPE=en_US.UTF-8;LC_MESSAGES=ja_JP.UTF-8;LC_TIME=C", 0},
    };
    for (const Case& c : cases) {
        const std::string name = c.locale;
        // The callback is kept by the utility, so it carries its own copy of the name.
        utility.setLocaleSource([name] { return name; });
        EXPECT_EQ(QorSPlatformUtility::getLanguage(), c.language) << c.locale;
    }
}

class FakeApps : public steam::Apps {
public:
    const char* getCurrentGameLanguage() override { return language; }
    const char* language = "koreana";
};

class FakeClient : public steam::Client {
public:
    bool init() override { return true; }
    void runCallbacks() override {}
    void shutdown() override {}
    steam::UserStats* userStats() override { return nullptr; }
    steam::Apps* apps() override { return &appsInterface; }
    FakeApps appsInterface;
};

TEST(PlatformUtility, LanguageFromTheStoreClientWhenItRuns) {
    QorSPlatformUtility utility;
    utility.setLocaleSource([] { return std::string("ja_JP"); });
    EXPECT_FALSE(steam::init());
    EXPECT_EQ(steam::apps(), nullptr);
    EXPECT_EQ(steam::userStats(), nullptr);
    FakeClient client;
    steam::installClient(&client);
    // The client's "koreana" gives 11 although the locale says ja_JP, which alone would give 0: a
    // running client takes precedence.
    EXPECT_EQ(QorSPlatformUtility::getLanguage(), 11u);
    client.appsInterface.language = "klingon";
    // An unknown name from the client falls back to 1. The locale is not asked, or the result
    // would be 0.
    EXPECT_EQ(QorSPlatformUtility::getLanguage(), 1u);
    client.appsInterface.language = "japanese";
    EXPECT_EQ(QorSPlatformUtility::getLanguage(), 0u);
    // The client is a local object, so it is uninstalled before it goes out of scope. From here
    // the locale decides again.
    steam::installClient(nullptr);
    EXPECT_EQ(QorSPlatformUtility::getLanguage(), 0u);
}

} // namespace
