// The road map, the stage select and the boss-rush menu and clear, each over a scripted
// sub-screen: the scenes see only the link's protocol, so the fake answers it frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/QorDataPaths.h"
#include "game/app/GameData.h"
#include "game/app/SaveImage.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBossRushClear.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneRoadMap.h"
#include "game/app/cSceneStageSelect.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskBackup.h"
#include "game/app/sApplication.h"
#include "game/app/sGameManager.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"
#include "tests/support/game/cFakeSubScreenLinks.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using GameData::cGameData;

// A sub-screen that records what it is asked and stays busy for a set number of polls after
// each action; the run of the road-map family is its "running" word, counted the same way.
class cScriptedScreen : public cSubWork {
public:
    // Kept by the rig too, so that it outlives the screen.
    std::shared_ptr<std::vector<uint32_t>> actionLog = std::make_shared<std::vector<uint32_t>>();
    // An action without an entry here stays busy for 2 polls, so a test lists just the actions
    // whose length matters to it.
    std::map<uint32_t, int> busyPolls;  // polls each action stays busy for
    // A word that is not set reads as 0.
    std::map<uint32_t, int32_t> words;
    int busyLeft = 0;
    int runningLeft = 0;
    int runPolls = 3;
    // Set by the createRoute link after the screen is made. On other screens kRouteRunning is read
    // from words like the rest.
    bool route = false;  // of the road-map family, whose run is a word

    // A start loads the busy count anew, whatever was left of the action before. kRun also loads
    // the running count, and the two run down separately: one through busy(), the other through
    // word().
    void start(uint32_t action) {
        actionLog->push_back(action);
        busyLeft = busyPolls.count(action) != 0 ? busyPolls[action] : 2;
        if (action == SubScreen::kRun) runningLeft = runPolls;
    }
    // Asking uses up a poll, so the count goes by questions and not by frames. With the default of
    // 2 the answers are true, true, false.
    bool busy() {
        if (busyLeft <= 0) return false;
        --busyLeft;
        return true;
    }
    int32_t word(uint32_t index) {
        // Reading the running word counts it down as well: with runPolls at 3 it gives 1, 1, 1 and
        // then 0. Before kRun has been started it gives 0.
        if (route && index == SubScreen::kRouteRunning) {
            if (runningLeft <= 0) return 0;
            --runningLeft;
            return 1;
        }
        // The count check keeps a mere read from adding an entry to the map.
        return words.count(index) != 0 ? words[index] : 0;
    }
};

// The harness with the scripted screens as the menus' answers; each new screen is kept.
struct ChoiceRig {
    // Declared first, so it is built before the fake links and the game manager and destroyed
    // after them.
    cSceneHarness h;
    // Weak, because the rig does not own the screens. An entry turns null when its screen is gone,
    // which is how the tests see that a screen has ended.
    std::vector<QorTWeakPointer<cSubWork>> made;
    std::vector<std::shared_ptr<std::vector<uint32_t>>> actions;  // by screen, in order made
    // Holds a manager just when none existed before the rig; otherwise it stays empty and the
    // existing one is used.
    std::unique_ptr<sGameManager> gameManager;
    // Grows with made and actions in make(), so one index fits all three. The routes and arguments
    // grow in their own link alone, and their indices can differ from these.
    std::vector<uint32_t> kinds;
    std::vector<SubScreen::RouteArgs> routes;
    std::vector<int32_t> arguments;
    // What each new screen is given before the scene sees it.
    std::function<void(cScriptedScreen&)> prepare;
    // The answers given to the scenes. The constructor fills them in, and a test may replace one
    // afterwards, for example with null to have no sub-screen.
    cFakeSubScreenLinks screens;

    // The links capture this rig by pointer, so it has to stay where it was built for as long as a
    // scene can call them.
    ChoiceRig() {
        if (sGameManager::instance() == nullptr) gameManager = std::make_unique<sGameManager>();
        screens.create = [this](uint32_t kind, int32_t argument) -> cSubWork* {
            arguments.push_back(argument);
            return make(kind);
        };
        screens.createRoute = [this](uint32_t kind, const SubScreen::RouteArgs& args) -> cSubWork* {
            routes.push_back(args);
            cScriptedScreen* screen = make(kind);
            // Set after make() has run prepare, so a test's prepare cannot change these two: a
            // route screen reports ready from its first read.
            screen->route = true;
            screen->words[SubScreen::kRouteReady] = 1;
            return screen;
        };
        screens.start = [](cSubWork& screen, uint32_t action) {
            static_cast<cScriptedScreen&>(screen).start(action);
        };
        screens.isBusy = [](const cSubWork& screen) {
            // The link hands over a const screen, but a poll has to count down. The cast is
            // allowed since make() creates the screens as non-const objects.
            return const_cast<cScriptedScreen&>(static_cast<const cScriptedScreen&>(screen)).busy();
        };
        screens.word = [](const cSubWork& screen, uint32_t index) {
            return const_cast<cScriptedScreen&>(static_cast<const cScriptedScreen&>(screen)).word(index);
        };
    }
    // Returns a plain new screen for the scene that asked; the rig does not delete it. prepare
    // runs before the lists grow, so inside it kinds does not yet hold the new screen.
    cScriptedScreen* make(uint32_t kind) {
        auto* screen = new cScriptedScreen();
        if (prepare) prepare(*screen);
        kinds.push_back(kind);
        made.emplace_back(screen);
        actions.push_back(screen->actionLog);
        return screen;
    }
    // Null both for a screen not made yet and for one that has ended. The action log in actions
    // stays readable in either case.
    cScriptedScreen* screen(std::size_t index) const {
        return index < made.size() ? static_cast<cScriptedScreen*>(made[index].get()) : nullptr;
    }
    std::string topName() const { return h.top() != nullptr ? h.top()->getSceneName() : "(none)"; }
    // Frames until the top is the named scene; the frames taken, or -1 after the limit.
    int stepUntilTop(const char* name, int limit = 600) {
        // The name is checked before stepping, so a scene already on top gives 0 without a frame.
        // The check after the loop catches an arrival in the last permitted frame.
        for (int frame = 0; frame < limit; ++frame) {
            if (topName() == name) return frame;
            h.step();
        }
        return topName() == name ? limit : -1;
    }
    // A scene below the one under test, so that its pop leaves something on top.
    void pushBase() {
        pushScene(new cLoggingScene("base", 1, nullptr), false);
        h.step();
    }
    // The slot is stored as given, so a test can pass kEntryCount to have no entry behind it.
    // entry() below indexes the table directly and needs a real slot.
    static void makeSlotCurrent(uint32_t slot) { SystemData::cSystemData::instance()->params().currentSlot = slot; }
    static cGameData& entry(uint32_t slot) { return GameData::gameDataTable().entries[slot]; }
};

// ---------------------------------------------------------------------------------------------
// Road map

TEST(cSceneRoadMap, TheRouteHasAPlaceForTheFirstEpisodesStagesOnTheWay) {
    struct Case {
        uint32_t episode;
        uint32_t stage;
        bool shown;
    };
    // The shown rows take episodes 0 to 2 with stages 2, 5, 9 and 14. The others change one side:
    // stage 2 with episodes 3 to 5, then stages 0, 1 and 10 to 13 in episode 0, and stage 15 in
    // episode 2.
    const Case cases[] = {
        {0, 2, true},   {1, 5, true},   {2, 9, true},   {0, 14, true},  {3, 2, false},  {4, 2, false},
        {5, 2, false},  {0, 0, false},  {0, 1, false},  {0, 10, false}, {0, 11, false}, {0, 12, false},
        {0, 13, false}, {2, 15, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneRoadMap::canShowRoadMap(c.episode, c.stage), c.shown) << c.episode << " " << c.stage;
    }
}

TEST(cSceneRoadMap, WithoutARouteItPopsInItsFirstFrameWithoutASubScreen) {
    ChoiceRig rig;
    rig.pushBase();
    // Two ways to have no route: a slot past the entries, and a real slot whose episode has none.
    for (uint32_t slot : {GameData::kEntryCount, 3u}) {
        if (slot == 3) rig.entry(3).newGame(3, 1, 0, 0, 0);  // the final episode has no route
        ChoiceRig::makeSlotCurrent(slot);
        pushScene(new SceneRoadMap::cSceneRoadMap(), false);
        // A single frame is all the scene gets, so a pop that came later would fail the check
        // below.
        rig.h.step();
        EXPECT_EQ(rig.topName(), "base") << slot;
    }
    EXPECT_TRUE(rig.made.empty());
}

TEST(cSceneRoadMap, ShowsRunsAndHidesTheSlotsMapKeepingTheMusic) {
    ChoiceRig rig;
    rig.pushBase();
    rig.entry(2).newGame(1, 1, 0, 0, 0);
    rig.entry(2).params().stage = 4;
    ChoiceRig::makeSlotCurrent(2);
    playBGM(5, 0.0f);
    // The music task needs a frame to take up the request, so the id is read after it has settled.
    rig.h.step(2);
    const int32_t music = sApplication::instance()->localParams->currentMusicId;

    pushScene(new SceneRoadMap::cSceneRoadMap(), false);
    ASSERT_GE(rig.stepUntilTop("base"), 0);
    // Two more frames let the sub-screen finish ending and let a late music request show in the id
    // compared below.
    rig.h.step(2);
    ASSERT_EQ(rig.routes.size(), 1u);
    EXPECT_EQ(rig.kinds[0], SubScreen::kRoadMap);
    EXPECT_EQ(rig.routes[0].episode, 1u);
    EXPECT_EQ(rig.routes[0].stage, 4u);
    EXPECT_EQ(rig.screen(0), nullptr) << "the sub-screen ends with its scene";
    EXPECT_EQ(sApplication::instance()->localParams->currentMusicId, music);
}

TEST(cSceneRoadMap, WithoutASubScreenEveryWaitIsSkipped) {
    ChoiceRig rig;
    // The scene gets no sub-screen at all, so nothing would ever answer a poll.
    rig.screens.createRoute = nullptr;
    rig.pushBase();
    rig.entry(2).newGame(0, 1, 0, 0, 0);
    rig.entry(2).params().stage = 3;
    ChoiceRig::makeSlotCurrent(2);
    pushScene(new SceneRoadMap::cSceneRoadMap(), false);
    // The limit is 30 frames instead of the usual 600, so a wait that is not skipped but merely
    // runs long fails too.
    EXPECT_GE(rig.stepUntilTop("base", 30), 0);
}

// ---------------------------------------------------------------------------------------------
// Stage select

TEST(cSceneStageSelect, CursorIndicesGiveStages) {
    // Cursors 0 to 6 give the cursor plus 1, and 7 jumps to stage 12. From 8 on, and below 0, the
    // answer is 15.
    const std::vector<std::pair<int32_t, uint32_t>> cases = {{0, 1}, {3, 4}, {6, 7}, {7, 12}, {8, 15}, {20, 15}, {-1, 15}};
    for (const auto& [cursor, stage] : cases) EXPECT_EQ(SceneStageSelect::stageOfCursor(cursor), stage) << cursor;
}

TEST(cSceneStageSelect, TheRecordComesFromTheCurrentSlot) {
    ChoiceRig rig;
    SubScreen::RouteArgs empty;
    ChoiceRig::makeSlotCurrent(GameData::kEntryCount);
    SceneStageSelect::readCurrentSlot(empty);
    // With no entry behind the slot the record still gets definite values: episode 5 and stage 15.
    EXPECT_EQ(empty.episode, 5u);
    EXPECT_EQ(empty.stage, 15u);

    cGameData& e = rig.entry(4);
    e.newGame(3, 1, 0, 0, 0);
    e.params().stage = 12;
    // Pairs of stage and character: stage 1 was played with character 4. A stage without a pair,
    // such as 2, comes out as 255 in the record.
    e.params().stageCharacters = {{1, 4}, {7, 2}};
    // A status of 3 counts as cleared, while the 1 of stage 5 does not.
    e.params().stageStatus[3] = 3;
    e.params().stageStatus[5] = 1;  // visited only
    // Item i of the record follows flag 80 + i: flag 80 gives item 0 and flag 100 gives item 20.
    // Flag 81 is not set, so item 1 stays 0.
    e.setFlag(80);
    e.setFlag(100);
    ChoiceRig::makeSlotCurrent(4);
    SubScreen::RouteArgs record;
    SceneStageSelect::readCurrentSlot(record);
    EXPECT_EQ(record.episode, 3u);
    EXPECT_EQ(record.stage, 12u);
    EXPECT_EQ(record.characters[1], 4u);
    EXPECT_EQ(record.characters[7], 2u);
    EXPECT_EQ(record.characters[2], 255u);
    EXPECT_EQ(record.cleared[3], 1);
    EXPECT_EQ(record.cleared[5], 0);
    EXPECT_EQ(record.items[0], 1);
    EXPECT_EQ(record.items[20], 1);
    EXPECT_EQ(record.items[1], 0);
}

TEST(cSceneStageSelect, ADecisionWritesTheStageAndPopsSixtyFramesAfterTheBlackFade) {
    struct Case {
        int32_t decided;
        int32_t cursor;
        uint32_t stage;
        bool held;  // the 60 frame steps
    };
    // In the last case nothing is decided, so the stage is 15 although cursor 2 alone would give
    // 3. That case also pops without the 60 frame wait.
    for (const Case c : {Case{1, 2, 3, true}, Case{1, 7, 12, true}, Case{0, 2, 15, false}}) {
        ChoiceRig rig;
        rig.pushBase();
        rig.prepare = [&](cScriptedScreen& screen) {
            screen.words[SubScreen::kRouteChosen] = c.decided;
            screen.words[SubScreen::kRouteSelected] = c.cursor;
        };
        playBGM(5, 0.0f);
        rig.h.step(2);
        // Shared with the scene, so the chosen stage can still be read after the scene has popped.
        auto params = std::make_shared<SceneStageSelect::Params>();
        pushScene(new SceneStageSelect::cSceneStageSelect(params), false);
        // Until the hide has been asked for.
        int frames = 0;
        while ((rig.actions.empty() || rig.actions[0]->size() < 3) && frames++ < 300) rig.h.step();
        ASSERT_FALSE(rig.actions.empty());
        EXPECT_EQ(*rig.actions[0],
                  (std::vector<uint32_t>{SubScreen::kFadeIn, SubScreen::kRun, SubScreen::kFadeOut}));
        // One frame more, for the music task to take the request made along with the fade-out.
        rig.h.step();
        EXPECT_EQ(sApplication::instance()->localParams->currentMusicId, -1) << "the music fades in both cases";
        const int left = rig.stepUntilTop("base");
        EXPECT_EQ(params->stage, c.stage);
        if (c.held) {
            // The count starts a frame after the fade-out was asked for, and the fade-out itself
            // stays busy for 2 polls, hence a range around 60 and not one exact number.
            EXPECT_GE(left, 59);
            EXPECT_LE(left, 63);
        } else {
            EXPECT_LE(left, 3);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Boss-rush menu and clear

struct BossRushRig : ChoiceRig {
    BossRushRig() {
        pushBase();
        makeSlotCurrent(SceneBossRushMenu::cSceneBossRushMenu::kBossRushSlot);
    }
    // A real file beside the executable, shared by the tests and left over between runs. A test
    // that looks at whether it exists has to remove it first.
    static std::filesystem::path systemFile() {
        return std::filesystem::path(getExecutableFolderPath()) / cTaskBackup::systemFileName();
    }
    // Every chosen word and the choice of the menus made from now on.
    void choose(int32_t choice, std::vector<int32_t> settings = {0, 1, 0, 1, 0, 0}) {
        // Captured by value, because the lambda runs long after choose() has returned. It replaces
        // any earlier prepare. A choice of 1 starts the boss rush, 2 returns, and 0 is neither.
        prepare = [choice, settings](cScriptedScreen& screen) {
            screen.words[SubScreen::kBossRushChoice] = choice;
            for (std::size_t i = 0; i < settings.size(); ++i) {
                // The settings lie in consecutive words from kBossRushStyle on, in the order of
                // the vector.
                screen.words[uint32_t(SubScreen::kBossRushStyle + i)] = settings[i];
            }
        };
    }
    int32_t music() const { return sApplication::instance()->localParams->currentMusicId; }
};

TEST(cSceneBossRushMenu, TheReleasedOptionsComeFromTheSystemFlagsForEveryNewMenu) {
    BossRushRig rig;
    rig.choose(2);
    for (uint32_t flags : {0u, 0xfu << 16, 1u << 18}) {
        SystemData::cSystemData::instance()->params().flags = flags;
        // The plain pointer is good while the menu is on the stack; it is read before the wait for
        // the base scene below.
        auto* menu = new SceneBossRushMenu::cSceneBossRushMenu();
        pushScene(menu, false);
        rig.h.step(8);
        // Bits 16 to 19 of the flags move to bits 2 to 5, and the two lowest bits are set in any
        // case. No flags give 0x3, all four give 0x3f, and bit 18 alone gives 0x13.
        const uint32_t expected = 0x3u | ((flags >> 16) & 0xfu) << 2;
        ASSERT_FALSE(rig.arguments.empty());
        EXPECT_EQ(uint32_t(rig.arguments.back()), expected) << std::hex << flags;
        const SceneBossRushMenu::Settings& s = menu->settings();
        // The same six numbers are expected for all three flag values, so the released options
        // show in the argument alone.
        EXPECT_EQ(std::vector<uint32_t>(std::begin(s.settings), std::end(s.settings)),
                  (std::vector<uint32_t>{3, 2, 2, 2, 2, 2}));
        ASSERT_GE(rig.stepUntilTop("base"), 0);
    }
}

TEST(cSceneBossRushMenu, ReturnPopsToTheTitleWithoutASave) {
    BossRushRig rig;
    // With the file gone beforehand, finding it at the end would mean that this test saved.
    std::filesystem::remove(rig.systemFile());
    rig.choose(2);
    pushScene(SceneBossRushMenu::createSceneBossRushMenu(), false);
    ASSERT_GE(rig.stepUntilTop("base"), 0);
    // Gives a save that was asked for late the time to reach the disk.
    rig.h.step(10);
    EXPECT_FALSE(std::filesystem::exists(rig.systemFile()));
    // One screen in all: returning does not build a second menu.
    ASSERT_EQ(rig.kinds.size(), 1u);
    EXPECT_EQ(rig.kinds[0], SubScreen::kBossRushMenu);
}

// The sub-screen's run ending with neither start nor return, or the sub-screen gone during the
// fade-in: both go back to the title instead of leaving a black screen.
TEST(cSceneBossRushMenu, ARunWithoutAStartOrAVanishedScreenGoesBackToTheTitle) {
    for (bool vanish : {false, true}) {
        BossRushRig rig;
        // The vanishing screen carries the choice to start, so the test also shows that a start is
        // not taken from a screen that ended early.
        rig.choose(vanish ? 1 : 0);
        if (vanish) {
            // The capture copies the old prepare before the new one is assigned. Calling
            // rig.prepare from inside instead would call the new lambda again without end.
            rig.prepare = [prepare = rig.prepare](cScriptedScreen& screen) {
                prepare(screen);
                // Long enough that the end requested a few frames later falls within the opening.
                screen.busyPolls[SubScreen::kOpen] = 30;
            };
        }
        pushScene(SceneBossRushMenu::createSceneBossRushMenu(), false);
        if (vanish) {
            for (int frame = 0; frame < 100 && rig.screen(0) == nullptr; ++frame) rig.h.step();
            ASSERT_NE(rig.screen(0), nullptr);
            rig.h.step(3);
            rig.screen(0)->requestEnd();
        }
        EXPECT_GE(rig.stepUntilTop("base", 200), 0) << vanish;
        EXPECT_NE(rig.topName(), "cSceneMainGame");
    }
}

TEST(cSceneBossRushMenu, MusicPlaysOnlyWhileTheScreenRuns) {
    BossRushRig rig;
    rig.choose(2);
    rig.prepare = [prepare = rig.prepare](cScriptedScreen& screen) {
        prepare(screen);
        // Longer than the default 2 polls, so that each phase gives enough frames for the size
        // checks below.
        screen.busyPolls[SubScreen::kSelect] = 20;
        screen.busyPolls[SubScreen::kClose] = 10;
    };
    pushScene(SceneBossRushMenu::createSceneBossRushMenu(), false);
    // The music heard in each frame, by the action last started; the music task takes a
    // request in the frame after it.
    std::map<uint32_t, std::vector<int32_t>> heard;
    for (int frame = 0; frame < 300 && rig.topName() != "base"; ++frame) {
        rig.h.step();
        // Sampled after the step and filed under the last action started, so the first sample of a
        // phase can still hold the music of the phase before.
        if (!rig.actions.empty() && !rig.actions[0]->empty()) heard[rig.actions[0]->back()].push_back(rig.music());
    }
    for (int32_t music : heard[SubScreen::kOpen]) EXPECT_EQ(music, -1);
    ASSERT_GE(heard[SubScreen::kSelect].size(), 3u);
    // Starts at 1 to leave out that first frame, in which the request has been made but not yet
    // taken.
    for (std::size_t i = 1; i < heard[SubScreen::kSelect].size(); ++i) EXPECT_EQ(heard[SubScreen::kSelect][i], 33) << i;
    ASSERT_GE(heard[SubScreen::kClose].size(), 3u);
    for (std::size_t i = 1; i < heard[SubScreen::kClose].size(); ++i) EXPECT_EQ(heard[SubScreen::kClose][i], -1) << i;
}

TEST(cSceneBossRushMenu, AStartSavesTheSettingsSetsThePlayersAndPlaysSlot32ThenRenewsTheMenu) {
    struct Case {
        int32_t twoPlayers;
        uint32_t playerCount;
        bool flag71;
        uint32_t secondCharacter;
    };
    for (const Case c : {Case{0, 1, false, 0xff}, Case{1, 2, true, 7}}) {
        BossRushRig rig;
        std::filesystem::remove(rig.systemFile());
        // Set beforehand in both cases, so the one-player case proves that a start clears the flag
        // and does not merely leave it alone.
        rig.entry(32).setFlag(71);
        // The first value, 2, comes back as bossRushDifficulty and the last, the player choice, as
        // bossRushOption4.
        rig.choose(1, {2, 1, 0, 1, 0, c.twoPlayers});
        auto* first = SceneBossRushMenu::createSceneBossRushMenu();
        pushScene(first, false);
        ASSERT_GE(rig.stepUntilTop("cSceneMainGame"), 0);
        EXPECT_EQ(sGameManager::instance()->localParams->playerCount, c.playerCount);
        EXPECT_EQ(rig.entry(32).isFlagSet(71), c.flag71);
        EXPECT_EQ(rig.entry(32).getPlayerCharacter(1), c.secondCharacter);
        // A reference to the live parameters, not a copy: the checks after the record is read back
        // see the new values through it.
        const SystemData::cSystemData::LocalParams& p = SystemData::cSystemData::instance()->params();
        EXPECT_EQ(p.bossRushDifficulty, 2u);
        EXPECT_EQ(p.bossRushOption, 0u);
        EXPECT_EQ(p.bossRushOption4, uint32_t(c.twoPlayers));

        // The file the one save wrote holds the chosen settings.
        for (int frame = 0; frame < 60 && !std::filesystem::exists(rig.systemFile()); ++frame) rig.h.step();
        ASSERT_TRUE(std::filesystem::exists(rig.systemFile()));
        std::ifstream in(rig.systemFile(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const SaveImage::Checked checked = SaveImage::checkImage(SaveImage::Kind::kSystem, bytes);
        ASSERT_EQ(checked.status, uint32_t(SaveImage::kDone));
        // Both are zeroed first, so the 2 and the 1 expected below can come from nowhere but the
        // file.
        SystemData::cSystemData::instance()->params().bossRushDifficulty = 0;
        SystemData::cSystemData::instance()->params().bossRushOption2 = 0;
        SystemData::cSystemData::instance()->readSystemRecord({checked.block.data(), SystemData::cSystemData::kRecordSize});
        EXPECT_EQ(p.bossRushDifficulty, 2u);
        EXPECT_EQ(p.bossRushOption2, 1u);

        // The boss rush over: the menu that wakes is a new one.
        popScene(false);
        ASSERT_GE(rig.stepUntilTop("cSceneBossRushMenu"), 0);
        // The old menu wakes first and replaces itself, which takes a few frames under the same
        // scene name.
        rig.h.step(3);
        ASSERT_EQ(rig.topName(), "cSceneBossRushMenu");
        // The old pointer is compared as an address and not followed, since its scene may be gone
        // by now.
        EXPECT_NE(rig.h.top(), first);
    }
}

TEST(cSceneBossRushClear, OpensRunsClosesSavesAndWakesANewMenu) {
    BossRushRig rig;
    rig.choose(1);
    auto* first = SceneBossRushMenu::createSceneBossRushMenu();
    pushScene(first, false);
    ASSERT_GE(rig.stepUntilTop("cSceneMainGame"), 0);
    // The start has a save of its own. Removing the file before that has finished could let it
    // appear again and pass for the save of the clear.
    for (int frame = 0; frame < 60 && isBackupBusy(); ++frame) rig.h.step();
    std::filesystem::remove(rig.systemFile());

    // What the clear sub-screen's set-up records (not the next menu's).
    bool recorded = false;
    // This also drops the choice set above, so screens made from here on have no chosen words.
    rig.prepare = [&recorded](cScriptedScreen&) {
        if (recorded) return;
        recorded = true;
        SystemData::cSystemData* system = SystemData::cSystemData::instance();
        // Sets flag bits 16 and 17, two of the four that release menu options, and marks the data
        // as changed so that there is something to save.
        system->params().flags |= 0x3u << 16;
        system->markChanged();
    };
    // Takes the place of the main game, leaving the old menu beneath to wake when the clear scene
    // pops.
    replaceScene(SceneBossRushClear::createSceneBossRushClear());
    rig.h.step();
    ASSERT_EQ(rig.topName(), "cSceneBossRushClear");
    EXPECT_EQ(rig.h.top()->getSceneKind(), 10);
    ASSERT_GE(rig.stepUntilTop("cSceneBossRushMenu"), 0);
    ASSERT_GE(rig.kinds.size(), 2u);
    // Index 0 is the menu that started the boss rush, so the clear's screen is the second one
    // made.
    EXPECT_EQ(rig.kinds[1], SubScreen::kBossRushClear);
    EXPECT_EQ(*rig.actions[1], (std::vector<uint32_t>{SubScreen::kOpen, SubScreen::kSelect, SubScreen::kClose}));
    rig.h.step(3);
    EXPECT_NE(rig.h.top(), first) << "the woken menu renews itself";
    for (int frame = 0; frame < 60 && isBackupBusy(); ++frame) rig.h.step();
    EXPECT_TRUE(std::filesystem::exists(rig.systemFile())) << "the clear and the released options are saved";
    // Back at 0 after the save, although the set-up above had marked the data as changed.
    EXPECT_EQ(SystemData::cSystemData::instance()->params().changed, 0);
}

} // namespace
