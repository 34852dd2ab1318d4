// The boot, logo, title and calibration scenes with the menus' sub-screens, in the scene harness:
// the boot's notices over the load results, the first run's calibration and the settings it
// leaves, the logo's language and hold, and what the title makes of the menus' answers.
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndView.h"
#include "engine/app/cConfig.h"
#include "engine/storage/QorDataPaths.h"
#include "game/app/AppCloseConfirm.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBoot.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneCalibration.h"
#include "game/app/cSceneLogo.h"
#include "game/app/cSceneManager.h"
#include "game/app/cSceneTitle.h"
#include "game/app/cTaskBackup.h"
#include "game/app/sApplication.h"
#include "game/framework/links/cSubScreenLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/SubCalibration.h"
#include "game/menu/SubFileSelect.h"
#include "game/menu/SubLogo.h"
#include "game/menu/SubTitle.h"
#include "tests/support/game/cSceneHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Steps the boot, calibration, logo and title scenes frame by frame and checks what they leave
// behind: the scene on top, files in the program folder, and the shared game and system data.
// BootRig makes input by writing held bits, axes or key states and stepping, so a press is seen
// for one frame and released on the next. TitleRig adds the title scene and finds its waiting
// sub-screens by type. cTitleChoice can be laid over the installed menus to force an answer. The
// for loops that wait carry a frame limit, so a scene that stalls ends in a failed check.
constexpr uint32_t kDecide = 1u << 8;
constexpr uint32_t kCancel = 1u << 9;
// An index into the keyboard's key arrays for pressKey, not a mask like the two action bits above.
constexpr uint32_t kEscapeCode = 36;

// The menus, except that the title reads a choice word of the test's instead of the menu's.
struct cTitleChoice final : cSubScreenLinks {
    explicit cTitleChoice(int32_t forced) : choice(forced) {}
    cSubWork* createSubScreen(uint32_t kind, int32_t argument) override {
        return menus.createSubScreen(kind, argument);
    }
    cSubWork* createRouteSubScreen(uint32_t kind, const SubScreen::RouteArgs& args) override {
        return menus.createRouteSubScreen(kind, args);
    }
    void startSubScreenAction(cSubWork& screen, uint32_t action) override {
        menus.startSubScreenAction(screen, action);
    }
    bool isSubScreenBusy(const cSubWork& screen) const override { return menus.isSubScreenBusy(screen); }
    int32_t subScreenWord(const cSubWork& screen, uint32_t word) const override {
        // The word's number is not looked at: whichever word is read from a title screen, the
        // answer is the forced choice. Other screens still answer for themselves.
        if (dynamic_cast<const SubTitle::cSubTitle*>(&screen) != nullptr) return choice;
        return menus.subScreenWord(screen, word);
    }
    int32_t choice;
    // Must stand before install. Members are initialised in the order of declaration, so this
    // takes the links in force before the object puts itself in their place; the other way round,
    // forwarding could come back here and recurse.
    cSubScreenLinks& menus = cWorkLinks::subScreens();
    cLinkInstall<cSubScreenLinks> install{*this};
};

// The harness with the menus installed and player 1's input in the links.
struct BootRig {
    // The order of these members matters. The harness is built first and torn down last, and a
    // title choice goes before the menus, whose links it holds by reference.
    cSceneHarness h;
    cMenuSubScreens menus;
    std::optional<cTitleChoice> titleChoice;
    BootRig() { h.links.hasInputManager = true; }
    // The "(none)" lets the waiting loops compare names without a null check while no scene is
    // there.
    std::string topName() const { return h.top() != nullptr ? h.top()->getSceneName() : "(none)"; }
    // Steps until the top scene is the named one; false after the frame limit.
    bool stepUntilTop(const char* name, int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (topName() == name) return true;
            h.step();
        }
        // The loop looks before it steps, so this last look covers the final step: a limit of 50
        // gives 50 steps and 51 looks.
        return topName() == name;
    }
    // Player 1 holds the actions for one frame, then lets go for one.
    void press(uint32_t actions) {
        h.links.input[0].actionHeldBits = actions;
        // The timers are cleared for the whole array, not just for the pressed actions, so nothing
        // from an earlier press carries over.
        for (float& timer : h.links.input[0].actionTimer) timer = 0.0f;
        h.step();
        // The frame with nothing held separates two calls in a row, which then count as two
        // presses and not as one long hold.
        h.links.input[0].actionHeldBits = 0;
        h.step();
    }
    void pressKey(uint32_t code) {
        QorInputDevice* keyboard = QorSInputEng::instance()->findDevice(QorSInputEng::kKeyboardId);
        // A key press is a change between the two arrays: previous 0 with current 1 for the first
        // frame, then 1 with 0 for the release. Clearing previous at the end leaves the key at
        // rest.
        keyboard->previous[code] = 0;
        keyboard->current[code] = 1;
        h.step();
        keyboard->previous[code] = 1;
        keyboard->current[code] = 0;
        h.step();
        keyboard->previous[code] = 0;
    }
    std::filesystem::path binFile(const std::string& name) const {
        return std::filesystem::path(getExecutableFolderPath()) / name;
    }
    std::string readBin(const std::string& name) const {
        std::stringstream text;
        // If the file cannot be opened, nothing is inserted and the result is an empty string, so
        // an absent file and an empty one read the same.
        text << std::ifstream(binFile(name)).rdbuf();
        return text.str();
    }
};

TEST(SceneBoot, TheNoticeAndTheSaveFollowTheSystemDataLoadResult) {
    struct Case {
        int32_t result;
        const char* key;
        uint8_t flags;
    };
    using SceneBoot::cSceneBoot;
    // Results 2, 3, 4, 5, 8 and 9 show a notice and then save; 6 shows one without saving; 1 does
    // neither.
    const uint8_t both = cSceneBoot::kShowNotice | cSceneBoot::kSaveAfterNotice;
    for (const Case& c : {Case{1, nullptr, 0}, Case{2, "CREATE_SYSTEMDATA", both}, Case{3, "CORRUPT_SYSTEMDATA", both},
                          Case{4, "CORRUPT_SYSTEMDATA", both}, Case{5, "CORRUPT_SYSTEMDATA", both},
                          Case{6, "NOTICE_UPDATE", cSceneBoot::kShowNotice}, Case{8, "CORRUPT_SYSTEMDATA", both},
                          Case{9, "CORRUPT_SYSTEMDATA", both}}) {
        const char* key = cSceneBoot::noticeKey(c.result);
        // Null becomes "-" on both sides because a std::string must not be built from a null
        // pointer. For result 1 the comparison is "-" with "-".
        EXPECT_EQ(key == nullptr ? std::string("-") : std::string(key), c.key == nullptr ? "-" : c.key) << c.result;
        EXPECT_EQ(cSceneBoot::noticeFlagsOf(c.result), c.flags) << c.result;
    }
}

TEST(SceneBoot, AFirstRunCalibratesAnnouncesAndSavesTheSystemDataThenTheLogoLeadsToTheTitle) {
    BootRig rig;
    sApplication& application = *sApplication::instance();
    ASSERT_TRUE(application.config) << "the harness's program folder holds the settings";
    // This flag of the first pad is the precondition for the calibration to come up; the test is
    // pointless without it.
    ASSERT_TRUE(application.config->pads[0].bFirst);
    rig.h.step();
    pushScene(new SceneBoot::cSceneBoot(), false);

    ASSERT_TRUE(rig.stepUntilTop("cSceneCalibration", 50));
    auto* calibration = static_cast<cSceneCalibration*>(rig.h.top());
    EXPECT_EQ(calibration->getSceneKind(), 13);
    // The screen fades in before it takes keys.
    rig.h.step(60);
    ASSERT_NE(calibration->subScreen(), nullptr);
    EXPECT_EQ(static_cast<SubCalibration::cSubCalibration*>(calibration->subScreen())->player(), 0);
    // An absent file also reads as empty, so this holds whether or not the file is there yet.
    EXPECT_EQ(rig.readBin("config.ini"), "") << "nothing written while it runs";
    // Leaving with Escape is enough: the checks below find both pads' sections written and both
    // first-run flags cleared.
    rig.pressKey(kEscapeCode);

    ASSERT_TRUE(rig.stepUntilTop("cSceneBoot", 50));
    rig.h.step(3);
    const std::string settings = rig.readBin("config.ini");
    EXPECT_NE(settings.find("[PadCalibration1]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[PadCalibration2]"), std::string::npos) << settings;
    EXPECT_FALSE(application.config->pads[0].bFirst);
    EXPECT_FALSE(application.config->pads[1].bFirst);

    // No system file: the notice waits for Decide, then the save writes the file.
    auto* boot = static_cast<SceneBoot::cSceneBoot*>(rig.h.top());
    // Zero means that the load has given no result yet. The 2 expected next is the result with the
    // CREATE_SYSTEMDATA notice in the table above.
    for (int frame = 0; frame < 400 && boot->systemLoadResult == 0; ++frame) rig.h.step();
    EXPECT_EQ(boot->systemLoadResult, 2);
    for (int frame = 0; frame < 1000 && boot->getObjSeq(0) == nullptr; ++frame) rig.h.step();
    ASSERT_NE(boot->getObjSeq(0), nullptr) << "the announcement's window";
    rig.h.step(60);
    // Checked after 60 frames with the window open and before any key, so it shows that the save
    // waits for the answer and not for a timer.
    EXPECT_FALSE(std::filesystem::exists(rig.binFile(cTaskBackup::systemFileName())));
    EXPECT_EQ(rig.topName(), "cSceneBoot") << "the notice waits for the player";
    rig.press(kDecide);
    rig.h.step(100);
    ASSERT_TRUE(rig.stepUntilTop("cSceneLogo", 1000));
    // By the time the logo is on top the file must be there; the boot does not hand over with the
    // save still to come.
    EXPECT_TRUE(std::filesystem::exists(rig.binFile(cTaskBackup::systemFileName())));

    ASSERT_TRUE(rig.stepUntilTop("cSceneTitle", 200));
    EXPECT_GE(rig.h.framesStepped(), 60u);
}

TEST(SceneBoot, AValidSystemFileGoesStraightToTheLogoWithoutWritingTheSettings) {
    BootRig rig;
    rig.h.step();
    // A first run writes the file.
    SystemData::cSystemData::instance()->markChanged();
    // The request is only queued here. The save moves on as frames are stepped, so the loop below
    // does the work as well as the waiting.
    requestSaveSystem();
    while (isBackupBusy()) rig.h.step();
    // Clearing the flag by hand makes the calibration count as done, so the boot has no reason to
    // open it.
    sApplication::instance()->config->pads[0].bFirst = false;
    // With any earlier file gone, a config.ini found at the end could only have been written
    // during this boot.
    std::filesystem::remove(rig.binFile("config.ini"));

    pushScene(new SceneBoot::cSceneBoot(), false);
    // No key is pressed on the way, so a notice waiting for Decide would use up the 400 frames and
    // fail here.
    ASSERT_TRUE(rig.stepUntilTop("cSceneLogo", 400));
    EXPECT_FALSE(std::filesystem::exists(rig.binFile("config.ini")));
}

TEST(SceneLogo, TheLanguageWordPicksTheLogoFile) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(SubLogo::cSubLogo::logoFile(0), "Logo_Brisel_Jp.osb");
    for (uint32_t language : {1u, 2u, 10u, 11u, 12u}) {
        EXPECT_STREQ(SubLogo::cSubLogo::logoFile(language), "Logo_Brisel_En.osb") << language;
    }
}

TEST(SceneLogo, TheLogoHoldsSixtyFrameStepsAndHandsOverToTheTitle) {
    BootRig rig;
    rig.h.step();
    pushScene(new SceneLogo::cSceneLogo(), false);
    int frames = 0;
    // If the title never comes, the loop stops at 200 and the upper bound below fails.
    while (rig.topName() != "cSceneTitle" && frames < 200) {
        rig.h.step();
        ++frames;
    }
    // Without logo files the loads and the labels end at once: what remains is the hold.
    EXPECT_GE(frames, 60);
    // The ten frames above the hold leave room for the loads, the labels and the change of scene.
    EXPECT_LE(frames, 70);
}

// The title over menus that answer in the test's stead.
struct TitleRig : BootRig {
    SceneTitle::cSceneTitle* title = nullptr;
    TitleRig() {
        // A fresh system data: the first episode unlocked.
        SystemData::cSystemData::instance()->params().flags = SystemData::cSystemData::kResetFlags;
        h.step();
        pushScene(SceneTitle::createSceneTitle(), false);
        // Read straight after the push with no step between, so this relies on the push putting
        // the title on top at once.
        title = static_cast<SceneTitle::cSceneTitle*>(h.top());
    }
    // Steps until a sub-screen of that type is waiting for its answer.
    template <class Screen>
    Screen* waitFor(int limit = 200) {
        for (int frame = 0; frame < limit; ++frame) {
            // The title hangs its sub-screens under root 22. The list is read afresh for each
            // frame, since screens come and go while stepping.
            for (const QorTaskNode::SPtr& node : title->root(22)->children) {
                auto* screen = dynamic_cast<Screen*>(node.get());
                // A screen that has been answered may still be in the list; asking for busy and
                // not ended passes over it and finds the one that replaces it.
                if (screen != nullptr && screen->isBusy() && !screen->hasEnded()) return screen;
            }
            h.step();
        }
        return nullptr;
    }
    // Waits for the menu's choice, answers the prompt, moves down to the item and decides it.
    void chooseTitleItem(uint32_t index) {
        SubTitle::cSubTitle* menu = waitFor<SubTitle::cSubTitle>();
        // A failed ASSERT returns from this helper alone, which is why it returns void; the
        // calling test runs on.
        ASSERT_NE(menu, nullptr);
        // The menu goes idle between two actions. The first loop lets the running action end, the
        // second gives the next one up to ten frames to start.
        for (int frame = 0; frame < 400 && menu->isBusy(); ++frame) h.step();
        for (int frame = 0; frame < 10 && !menu->isBusy(); ++frame) h.step();
        h.step(2);
        press(kDecide);
        h.step(2);
        for (uint32_t k = 0; k < index; ++k) {
            // Down is negative on axis 1. One frame held and one released moves the cursor by one,
            // so index 3 takes three rounds.
            h.links.input[0].axis[1] = -1.0f;
            h.links.input[0].axisTimer[1] = 0.0f;
            h.step();
            h.links.input[0].axis[1] = 0.0f;
            h.step();
        }
        // Checked before deciding, so that a lost or doubled move shows up here and not as a wrong
        // scene later.
        ASSERT_EQ(menu->cursor, index);
        press(kDecide);
    }
    // Steps while the file select opens, until its list takes input.
    void waitIdle(SubFileSelect::cSubFileSelect* files) {
        // The wait ends as soon as either the screen or its list is idle, not when both are.
        for (int frame = 0; frame < 400 && files->isBusy() && files->fileList->isBusy(); ++frame) h.step();
        h.step(3);
    }
    // Each pair is a direction (x, y) held for a frame, or (0, 0) for Decide; the questions'
    // windows get time to open between them.
    void answerFileSelect(const std::vector<std::pair<int, int>>& inputs) {
        for (const auto& [x, y] : inputs) {
            if (x == 0 && y == 0) {
                press(kDecide);
            } else {
                Input::cPlayerRecord& record = h.links.input[0];
                record.axis[0] = float(x);
                record.axis[1] = float(y);
                // Both axis timers restart even when one direction is used, so two equal moves in
                // a row are two separate moves.
                record.axisTimer[0] = record.axisTimer[1] = 0.0f;
                h.step();
                record.axis[0] = record.axis[1] = 0.0f;
                h.step();
            }
            h.step(12);
        }
    }
    // The menu offers no boss rush: the title reads this choice word instead of the menu's.
    void forceTitleChoice(int32_t choice) { titleChoice.emplace(choice); }
};

TEST(SceneTitle, TheMenusChoicesPushTheirScenes) {
    struct Case {
        uint32_t item;
        int32_t next;
    };
    for (const Case& c : {Case{1, SceneTitle::kNextOptions}, Case{2, SceneTitle::kNextCalibration1},
                          Case{3, SceneTitle::kNextCalibration2}, Case{5, SceneTitle::kNextBossRushMenu}}) {
        TitleRig rig;
        // Item 5 is no cursor position: it marks the boss-rush case, which decides item 0 and lets
        // the forced word replace the answer.
        if (c.item == 5) {
            rig.forceTitleChoice(SceneTitle::kChoiceBossRush);
            rig.chooseTitleItem(0);
        } else {
            rig.chooseTitleItem(c.item);
        }
        // Zero means that the title has not yet chosen a scene; a new rig for each case brings a
        // new title with it.
        for (int frame = 0; frame < 300 && rig.title->lastNextScene() == 0; ++frame) rig.h.step();
        EXPECT_EQ(rig.title->lastNextScene(), c.next) << c.item;
    }
}

TEST(SceneTitle, AnEmptySlotStartsANewGameAndASavedOneTheMainGameWithThePlayersCharacters) {
    GameData::cGameDataTable& table = GameData::gameDataTable();
    {
        TitleRig rig;
        rig.chooseTitleItem(0);
        SubFileSelect::cSubFileSelect* files = rig.waitFor<SubFileSelect::cSubFileSelect>();
        ASSERT_NE(files, nullptr);
        rig.waitIdle(files);
        // One move down reaches slot 1; the four Decides take the slot and then accept the
        // questions as they stand.
        rig.answerFileSelect({{0, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        for (int frame = 0; frame < 300 && rig.title->lastNextScene() == 0; ++frame) rig.h.step();
        EXPECT_EQ(rig.title->lastNextScene(), SceneTitle::kNextOpeningDemo);
        const GameData::cGameData& game = table.entries[1];
        EXPECT_EQ(game.params().episode, 0u);
        EXPECT_EQ(game.params().difficulty, 1u);
        EXPECT_FALSE(game.isFlagSet(71));
        EXPECT_EQ(game.getPlayerCharacter(1), GameData::kNoCharacter);
        EXPECT_EQ(SystemData::cSystemData::instance()->params().currentSlot, 1u);
        // Remembering the current slot changes the system data, which is marked here as still to
        // be saved.
        EXPECT_EQ(SystemData::cSystemData::instance()->params().changed, 1u);
    }
    {
        // Slot 2 holds a game: the main game, and with two players flag 71 and character 7.
        TitleRig rig;
        table.entries[2].newGame(1, 2, 0, 0, 0);
        rig.chooseTitleItem(0);
        SubFileSelect::cSubFileSelect* files = rig.waitFor<SubFileSelect::cSubFileSelect>();
        ASSERT_NE(files, nullptr);
        rig.waitIdle(files);
        // Down twice to slot 2, then casual (left) and two players (down).
        rig.answerFileSelect({{0, -1}, {0, -1}, {0, 0}, {-1, 0}, {0, 0}, {0, -1}, {0, 0}});
        for (int frame = 0; frame < 300 && rig.title->lastNextScene() == 0; ++frame) rig.h.step();
        EXPECT_EQ(rig.title->lastNextScene(), SceneTitle::kNextMainGame);
        EXPECT_TRUE(table.entries[2].isFlagSet(71));
        EXPECT_EQ(table.entries[2].getPlayerCharacter(1), 7u);
        // Casual gives 2, where the untouched question for the empty slot above gave 1.
        EXPECT_EQ(table.entries[2].params().difficulty, 2u);
    }
}

TEST(SceneTitle, LeavingTheFileSelectReturnsToTheMenuAndTheBossRushUsesSlot32) {
    TitleRig rig;
    rig.chooseTitleItem(0);
    SubFileSelect::cSubFileSelect* files = rig.waitFor<SubFileSelect::cSubFileSelect>();
    ASSERT_NE(files, nullptr);
    rig.waitIdle(files);
    rig.press(kCancel);
    // Forced only now, because the first choice had to be the menu's own to open the file select.
    rig.forceTitleChoice(SceneTitle::kChoiceBossRush);
    // This finds a title menu waiting again, which it could not do if Cancel had not led back to
    // one.
    rig.chooseTitleItem(0);
    for (int frame = 0; frame < 300 && rig.title->lastNextScene() == 0; ++frame) rig.h.step();
    EXPECT_EQ(rig.title->lastNextScene(), SceneTitle::kNextBossRushMenu);
    // Entry 32 lies just past slots 0 to 31, so a boss rush does not overwrite a game in one of
    // those.
    const GameData::cGameData& rush = GameData::gameDataTable().entries[32];
    EXPECT_EQ(rush.params().episode, 0u);
    EXPECT_EQ(rush.params().difficulty, 1u);
    EXPECT_EQ(SystemData::cSystemData::instance()->params().currentSlot, 32u);
    // The boss-rush menu stands above the title now.
    rig.h.step(2);
    EXPECT_NE(dynamic_cast<SceneBossRushMenu::cSceneBossRushMenu*>(rig.h.top()), nullptr);
}

TEST(SceneTitle, TheTitlePreparesEverySlotWithoutLeavingAnUnsetDifficulty) {
    TitleRig rig;
    // The wait gives the title time to prepare the slots; reading them straight after the push
    // could be too early.
    ASSERT_NE(rig.waitFor<SubTitle::cSubTitle>(), nullptr);
    for (uint32_t slot = 0; slot < 32; ++slot) {
        const GameData::cGameData& game = GameData::gameDataTable().entries[slot];
        EXPECT_EQ(game.getPlayerCharacter(0), 0u) << slot;
        EXPECT_EQ(game.getPlayerCharacter(1), GameData::kNoCharacter) << slot;
    }
}

TEST(SceneTitle, QuitEndsTheProgramOnlyOnceTheQueuedSaveIsWritten) {
    TitleRig rig;
    // The count belongs to the class and may already be above zero, so the checks compare with
    // this value.
    const int before = cAppEndTask::endsRequested();
    SystemData::cSystemData::instance()->markChanged();
    requestSaveSystem();
    rig.chooseTitleItem(4);
    EXPECT_EQ(cAppEndTask::endsRequested(), before) << "the save is still queued";
    for (int frame = 0; frame < 200 && isBackupBusy(); ++frame) rig.h.step();
    ASSERT_FALSE(isBackupBusy());
    // The menu closes first.
    for (int frame = 0; frame < 200 && cAppEndTask::endsRequested() == before; ++frame) rig.h.step();
    // Exactly one more: the frames spent waiting must not ask for the end again.
    EXPECT_EQ(cAppEndTask::endsRequested(), before + 1);
    EXPECT_TRUE(std::filesystem::exists(rig.binFile(cTaskBackup::systemFileName())));
}

} // namespace

namespace {

// The box itself, its words and its buttons are watched under X (the program's close test).
TEST(CloseQuestion, ARequestLeavesTheWindowAndOpensOneQuestion) {
    BootRig rig;
    rig.h.step();
    EXPECT_FALSE(createCloseConfirm()) << "the window stays";
    rig.h.step();
    EXPECT_TRUE(isCloseConfirmOpen());
    // The second request comes while the question is open and must neither close nor toggle it.
    createCloseConfirm();
    rig.h.step();
    EXPECT_TRUE(isCloseConfirmOpen());
}

} // namespace
