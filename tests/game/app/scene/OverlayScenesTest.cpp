// The scenes that open over the stage or the title (pause, stage rewind, options, game over,
// resurrection), in the scene harness, over scripted sub-screens and HUD widgets that answer
// their protocols: each action keeps its screen busy for a fixed number of frames.
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneGameOver.h"
#include "game/app/cSceneManager.h"
#include "game/app/cSceneOption.h"
#include "game/app/cScenePauseMenu.h"
#include "game/app/cSceneResurrection.h"
#include "game/app/cSceneStageRewind.h"
#include "game/app/cTaskBackup.h"
#include "game/app/sApplication.h"
#include "game/framework/links/HudWidgetControl.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cHudWork.h"
#include "game/framework/work/cSubWork.h"
#include "game/hud/HudWidgetLinks.h"
#include "tests/support/game/cFakeHudWidgetLinks.h"
#include "tests/support/game/cFakePlayerSheetLinks.h"
#include "tests/support/game/cFakeSubScreenLinks.h"
#include "tests/support/game/cSceneHarness.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the overlay scenes against scripted screens and widgets. ScreenScript supplies the
// functions that create, start and query them, notes each start with its frame, and hands out
// answers queued by screen kind. Time is the application's frame counter: a start makes a
// BusyClock busy, and the scene can go on when it runs out. OverlayRig puts a scene named "below"
// underneath, whose return to the top shows that the overlay has gone. Answers must be queued
// before the selection starts, because they are taken at that moment. The last test uses the HUD's
// own widgets instead.
constexpr uint32_t kBusyFrames = 4;

// Busy until a frame number of the application's counter.
struct BusyClock {
    // With 0 the clock is idle from the beginning, as the unsigned counter is never below it.
    uint32_t until = 0;
    // Started at frame 100 for 4 frames, it is busy in frames 100 to 103 and idle at 104. A new
    // start replaces the old end instead of adding to it.
    void start(uint32_t frames) { until = applicationFrameCounter + frames; }
    bool busy() const { return applicationFrameCounter < until; }
};

class cScriptedScreen : public cSubWork {
public:
    cScriptedScreen(uint32_t kind, int32_t argument) : kind(kind), argument(argument) {}
    uint32_t kind;
    // Kept so that a test can check what the scene asked for when it made the screen.
    int32_t argument;
    BusyClock clock;
    // A word stays until a later selection writes it again; one that was never written reads as 0.
    std::map<uint32_t, int32_t> words;
};

class cScriptedWidget : public cHudWork {
public:
    explicit cScriptedWidget(uint32_t kind) : kind(kind) {}
    uint32_t kind;
    BusyClock clock;
};

// The screens and widgets the scenes make, what is started on them (with the frame), and what
// each selection answers.
struct ScreenScript {
    struct Start {
        std::string what;
        uint32_t frame;
    };
    // Screens and widgets share this list in the order of their starts, so the order between two
    // widgets can be checked too.
    std::vector<Start> starts;
    // The script shares ownership, so a screen can still be examined after its scene has let it
    // go.
    std::vector<QorTSharedPointer<cScriptedScreen>> screens;
    std::vector<QorTSharedPointer<cScriptedWidget>> widgets;
    // The words a screen of the kind reads after each of its selections, in turn.
    std::map<uint32_t, std::deque<std::map<uint32_t, int32_t>>> selections;
    std::map<uint32_t, bool> missing;  // kinds with no screen or widget
    std::vector<SubScreen::RouteArgs> routes;  // what each route screen was made with
    // Read at each start, so a test sets it before the scene starts its first widget.
    uint32_t widgetFrames = kBusyFrames;
    cFakeSubScreenLinks subScreenLinks;
    cFakeHudWidgetLinks widgetLinks;

    // The functions below capture this object's address, so it must not be copied or moved once
    // built.
    ScreenScript() {
        subScreenLinks.create = [this](uint32_t kind, int32_t argument) -> cSubWork* {
            // A kind not seen before is added to the map as false, which means that it exists.
            if (missing[kind]) return nullptr;
            screens.emplace_back(new cScriptedScreen(kind, argument));
            return screens.back().get();
        };
        subScreenLinks.start = [this](cSubWork& work, uint32_t action) {
            auto& screen = static_cast<cScriptedScreen&>(work);
            // The text is kind and action, such as "screen9:0", which startsOf takes apart again.
            starts.push_back({"screen" + std::to_string(screen.kind) + ":" + std::to_string(action),
                              applicationFrameCounter});
            screen.clock.start(kBusyFrames);
            auto& queue = selections[screen.kind];
            // Just these two actions take an answer from the queue; opening or closing leaves it
            // alone. With codes 1 and 0 queued, the first selection writes 1, closing and
            // reopening keep it, and the second writes 0. With an empty queue the old words stay.
            if ((action == SubScreen::kSelect || action == SubScreen::kRun) && !queue.empty()) {
                for (auto [word, value] : queue.front()) screen.words[word] = value;
                queue.pop_front();
            }
        };
        subScreenLinks.isBusy = [](const cSubWork& work) {
            return static_cast<const cScriptedScreen&>(work).clock.busy();
        };
        subScreenLinks.createRoute = [this](uint32_t kind, const SubScreen::RouteArgs& args) -> cSubWork* {
            // Noted before the screen is made, so the arguments are kept even when the kind is
            // missing.
            routes.push_back(args);
            auto* screen = static_cast<cScriptedScreen*>(subScreenLinks.create(kind, 0));
            // The route counts as ready from the start, so a scene that waits for this word is not
            // held up.
            if (screen != nullptr) screen->words[SubScreen::kRouteReady] = 1;
            return screen;
        };
        subScreenLinks.word = [](const cSubWork& work, uint32_t word) {
            // The words are const here, so they are searched with find; operator[] would have to
            // add an entry.
            const auto& words = static_cast<const cScriptedScreen&>(work).words;
            auto it = words.find(word);
            return it != words.end() ? it->second : 0;
        };
        widgetLinks.create = [this](uint32_t kind, int32_t, int32_t) -> cHudWork* {
            // Widgets are looked up at 100 + kind, so that widget kind 1 and screen kind 1 can be
            // missing independently.
            if (missing[100 + kind]) return nullptr;
            widgets.emplace_back(new cScriptedWidget(kind));
            return widgets.back().get();
        };
        widgetLinks.start = [this](cHudWork& work, uint32_t action) {
            auto& widget = static_cast<cScriptedWidget&>(work);
            starts.push_back({"widget" + std::to_string(widget.kind) + ":" + std::to_string(action),
                              applicationFrameCounter});
            // Uses the adjustable length, not kBusyFrames as the screens do.
            widget.clock.start(widgetFrames);
        };
        widgetLinks.isBusy = [](const cHudWork& work) {
            return static_cast<const cScriptedWidget&>(work).clock.busy();
        };
    }
    std::vector<std::string> startsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const Start& start : starts) {
            // rfind from position 0 tests for the beginning only. The colon in a prefix matters:
            // "screen1" would also match "screen10:0", while "screen1:" does not. From "screen9:1"
            // the result keeps "1".
            if (start.what.rfind(prefix, 0) == 0) out.push_back(start.what.substr(prefix.size()));
        }
        return out;
    }
};

std::string actions(std::initializer_list<uint32_t> list) {
    std::string out;
    // Gives the same form as joined, numbers with single spaces between, so expected actions and
    // recorded ones compare as text and a failure prints both sequences.
    for (uint32_t action : list) out += (out.empty() ? "" : " ") + std::to_string(action);
    return out;
}
std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& each : list) out += (out.empty() ? "" : " ") + each;
    return out;
}

// The harness (its fake links first, so that the script's screens answer over them), a scene
// below the one under test, and the music, the fade and the sounds to watch.
struct OverlayRig {
    cSceneHarness h;
    ScreenScript script;
    std::vector<std::string> log;

    OverlayRig() {
        // Having a scene of its own underneath gives the overlay something to return to, and gives
        // the tests a name to wait for.
        pushScene(new cLoggingScene("below", 4, &log), false);
        h.step();
        // Drops what the lower scene logged while it was starting.
        log.clear();
    }
    std::string topName() const { return h.top() != nullptr ? h.top()->getSceneName() : "(none)"; }
    bool stepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            h.step();
        }
        // One more look after the last step, so a condition met by that step still counts.
        return done();
    }
    bool stepUntilBelow(int limit = 1000) {
        return stepUntil([&] { return topName() == "below" && !isFading(); }, limit);
    }
    // This is the colour the fade is heading for, so it can be read before the fade has finished.
    // Alpha 1 is the black screen, 0 the open one.
    QorColor4 fade() { return h.manager().params().targetColor; }
    int32_t music() const { return sApplication::instance()->localParams->currentMusicId; }
    void setMusic(int32_t id) { sApplication::instance()->localParams->currentMusicId = id; }
    std::vector<uint32_t> soundCues() const {
        std::vector<uint32_t> out;
        for (const auto& sound : h.links.sounds) out.push_back(sound.cue);
        return out;
    }
    size_t systemSaves() {
        size_t count = 0;
        // Counts the requests that are in the save task's list at this moment, so it has to be
        // called while they are still there.
        for (const cTaskBackup::Request& request : h.manager().params().saveTask->params().requests) {
            count += request.type == cTaskBackup::kSaveSystem ? 1 : 0;
        }
        return count;
    }
    cScriptedScreen* screenOf(uint32_t kind) {
        // Gives the first screen of the kind in the order of creation, or null if none has been
        // made yet.
        for (auto& screen : script.screens) {
            if (screen->kind == kind) return screen.get();
        }
        return nullptr;
    }
};

// The tests compare whole lists, so the order, in before out, and the absence of other sounds are
// checked as well.
const std::vector<uint32_t> kCloseSounds = {ScenePauseMenu::cScenePauseMenu::kSoundInCue,
                                            ScenePauseMenu::cScenePauseMenu::kSoundOutCue};

// ---------------------------------------------------------------------------------------------
// Pause

struct PauseRun {
    OverlayRig& rig;
    // Shared with the scene, which writes its result here; the test can still read it when the
    // scene is gone.
    std::shared_ptr<ScenePauseMenu::Params> params = std::make_shared<ScenePauseMenu::Params>();
    bool wiped = false;

    explicit PauseRun(OverlayRig& rig, uint32_t player = 0) : rig(rig) {
        params->player = player;
        pushScene(new ScenePauseMenu::cScenePauseMenu(params), true);
    }
    void selections(std::initializer_list<int32_t> codes) {
        // One answer per code. They may be queued after the push in the constructor, since an
        // answer is taken only when the menu's selection starts and no frame has been stepped yet.
        for (int32_t code : codes) rig.script.selections[SubScreen::kPauseMenu].push_back({{SubScreen::kPauseChoice, code}});
    }
    // Runs until the stage is back, noting whether the pause went with the centre wipe.
    bool finish() {
        const uint32_t centreIn = hashName("Center_In");
        // Set once the pause menu has been seen on top. Without it, "below" could end the wait
        // before the pause has even appeared.
        bool popped = false;
        return rig.stepUntil([&] {
            for (const auto& command : rig.h.manager().params().fadeCommands) {
                // Looked at before popped is updated, so a centre wipe from before the pause was
                // on top is not taken for its exit.
                if (popped && command.kind == cSceneManager::FadeCommand::kWipe && command.label == centreIn) wiped = true;
            }
            if (rig.topName() == "cScenePauseMenu") popped = true;
            return popped && rig.topName() == "below" && !isFading();
        });
    }
};

TEST(ScenePauseMenu, EachSelectionGivesItsResultFadeWipeSoundsAndMusic) {
    struct Case {
        std::initializer_list<int32_t> codes;
        int32_t result;
        bool wiped;
    };
    const Case cases[] = {
        {{0}, 0, true}, {{2}, 1, false}, {{4}, 3, false}, {{5}, 4, false}, {{9, -1, 6, 0}, 0, true}};
    // Codes 1 and 3 have tests of their own below, because they open another scene: 1 the options,
    // 3 the rewind, whose decision gives result 2.
    for (const Case& c : cases) {
        OverlayRig rig;
        rig.setMusic(7);
        PauseRun pause(rig);
        pause.selections(c.codes);
        ASSERT_TRUE(pause.finish()) << c.result;
        EXPECT_EQ(pause.params->choice, c.result);
        // With no rewind decided, the stage stays at 15.
        EXPECT_EQ(pause.params->stage, 15u);
        EXPECT_EQ(pause.wiped, c.wiped) << c.result;
        // Result 0 leads back to the stage with the screen open; the other results here leave it
        // black.
        EXPECT_EQ(rig.fade().a, c.wiped ? 0.0f : 1.0f) << c.result;
        EXPECT_EQ(rig.soundCues(), kCloseSounds) << c.result;
        EXPECT_EQ(rig.music(), 7) << "only a decided rewind stops the music";
        // Codes outside 0-5 show the menu again: one opening, a selection per code, one close.
        EXPECT_EQ(rig.script.startsOf("screen9:").size(), 2 + c.codes.size()) << c.result;
    }
}

TEST(ScenePauseMenu, WithoutAMenuThePauseCountsAsLeft) {
    OverlayRig rig;
    // The creation function then returns null, so there is no screen to start and no code to read.
    rig.script.missing[SubScreen::kPauseMenu] = true;
    PauseRun pause(rig);
    ASSERT_TRUE(pause.finish());
    // The same result and wipe as code 0 gives when a menu is there.
    EXPECT_EQ(pause.params->choice, 0);
    EXPECT_TRUE(pause.wiped);
}

TEST(ScenePauseMenu, TheInputBlockIsLiftedWhileOpenAndRestoredAfterwards) {
    OverlayRig rig;
    // Any value but 0 would do; it has to be recognised again at the end.
    gPlayerInputBlock = 5;
    PauseRun pause(rig);
    pause.selections({0});
    ASSERT_TRUE(rig.stepUntil([&] { return rig.screenOf(SubScreen::kPauseMenu) != nullptr; }));
    rig.h.step();
    EXPECT_EQ(gPlayerInputBlock, 0u);
    // A third value tells the cases apart: 5 at the end means that the value from the opening was
    // put back, not 9 left standing or 0 kept.
    gPlayerInputBlock = 9;  // something else changes it meanwhile
    ASSERT_TRUE(pause.finish());
    EXPECT_EQ(gPlayerInputBlock, 5u);
    // A global outlives the rig, so it is cleared for the tests that follow.
    gPlayerInputBlock = 0;
}

TEST(ScenePauseMenu, OptionsOpenForThePausedPlayerThenTheMenuComesBackWithFreshTexts) {
    OverlayRig rig;
    rig.setMusic(7);
    PauseRun pause(rig, 1);
    // Code 1 opens the options on the first selection; 0 leaves on the second, after the menu has
    // come back.
    pause.selections({1, 0});
    ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "cSceneOption"; }));
    auto* options = static_cast<SceneOption::cSceneOption*>(rig.h.top());
    EXPECT_EQ(options->mode(), SceneOption::kFromPause);
    EXPECT_EQ(options->player(), 1);
    // The options are on top when this starts; the wait first sees the pause return and then the
    // stage.
    ASSERT_TRUE(pause.finish());
    // The menu closes before the options open, and its texts are refreshed before it opens again,
    // so that settings changed there can show.
    EXPECT_EQ(joined(rig.script.startsOf("screen9:")),
              actions({SubScreen::kOpen, SubScreen::kSelect, SubScreen::kClose, SubScreen::kRefreshTips,
                       SubScreen::kOpen, SubScreen::kSelect, SubScreen::kClose}));
    EXPECT_EQ(pause.params->choice, 0);
    EXPECT_EQ(rig.music(), 7);
}

TEST(ScenePauseMenu, ACancelledRewindShowsTheMenuAgainADecidedOneStopsTheMusicSilently) {
    for (bool decide : {false, true}) {
        OverlayRig rig;
        rig.setMusic(7);
        PauseRun pause(rig);
        // The 0 is needed only after a cancel, when the menu asks again; after a decision it stays
        // in the queue.
        pause.selections({3, 0});
        rig.script.selections[SubScreen::kStageRewind].push_back(
            {{SubScreen::kRouteChosen, decide ? 1 : 0}, {SubScreen::kRouteSelected, 2}});
        ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "cSceneStageRewind"; })) << decide;
        EXPECT_EQ(rig.fade().a, 1.0f) << "the rewind opens on a black screen";
        // The pause comes back on top in both cases; it is the pause, not the rewind, that then
        // leaves or shows its menu.
        ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "cScenePauseMenu"; })) << decide;
        if (!decide) {
            rig.h.step();
            EXPECT_EQ(rig.fade().a, 0.0f);
            // 5 is the value from before any result, so a cancelled rewind must not have touched
            // it.
            EXPECT_EQ(pause.params->choice, 5) << "nothing written yet";
        }
        ASSERT_TRUE(pause.finish()) << decide;
        EXPECT_EQ(pause.params->choice, decide ? 2 : 0);
        // The selected word 2 is a cursor, which names stage 3; on a cancel it is ignored and 15
        // stays.
        EXPECT_EQ(pause.params->stage, decide ? 3u : 15u);
        EXPECT_EQ(rig.soundCues(), decide ? std::vector<uint32_t>{} : kCloseSounds);
        // -1 means that no music is current.
        EXPECT_EQ(rig.music(), decide ? -1 : 7);
    }
}

TEST(ScenePauseMenu, RemovalEndsTheMenuAndLetsEverythingGo) {
    OverlayRig rig;
    PauseRun pause(rig);
    pause.selections({4});
    ASSERT_TRUE(rig.stepUntil([&] { return rig.screenOf(SubScreen::kPauseMenu) != nullptr; }));
    auto* scene = static_cast<ScenePauseMenu::cScenePauseMenu*>(rig.h.top());
    // Holds a reference of its own, so the scene's members can still be read after it has left the
    // stack.
    const cScene::SPtr held(scene);
    // The slow motion and the vibration give the removal something to clear; without them the last
    // two checks would pass on lists that were never filled.
    scene->setSlowMotion(0.5f, 30.0f);
    scene->addVibration(3, 1, 1.0f, 30.0f);
    // Taken before the scene ends, to see afterwards that the screen was told to end and not just
    // dropped.
    QorTSharedPointer<cScriptedScreen> screen(rig.screenOf(SubScreen::kPauseMenu));
    EXPECT_FALSE(scene->params().sequenceResources.empty());
    ASSERT_TRUE(pause.finish());
    EXPECT_NE(screen->endRequested, 0);
    EXPECT_EQ(scene->subScreen(), nullptr);
    EXPECT_TRUE(scene->params().sequenceResources.empty());
    EXPECT_TRUE(scene->params().textResources.empty());
    EXPECT_TRUE(scene->params().slowRequests.empty());
    EXPECT_TRUE(scene->params().vibrations.empty());
}

// ---------------------------------------------------------------------------------------------
// Stage rewind

TEST(SceneStageRewind, TheCursorNamesTheStage) {
    using SceneStageRewind::cSceneStageRewind;
    const uint32_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // With 0 as second argument the stage is the cursor plus one.
    for (int32_t cursor = 0; cursor < 8; ++cursor) {
        EXPECT_EQ(cSceneStageRewind::stageOfCursor(cursor, 0), expected[cursor]) << cursor;
    }
    // The second argument changes the last position: cursor 7 gives 9 for 1, but 8 for 0 and 2.
    // Cursor 6 still gives 7.
    EXPECT_EQ(cSceneStageRewind::stageOfCursor(7, 1), 9u);
    EXPECT_EQ(cSceneStageRewind::stageOfCursor(6, 1), 7u);
    EXPECT_EQ(cSceneStageRewind::stageOfCursor(7, 2), 8u);
    // A cursor outside 0 to 7, negative ones included, falls back to stage 1.
    for (int32_t cursor : {8, 9, 100, -1}) EXPECT_EQ(cSceneStageRewind::stageOfCursor(cursor, 0), 1u) << cursor;
}

TEST(SceneStageRewind, TheRecordComesFromTheSlot) {
    using SceneStageRewind::cSceneStageRewind;
    GameData::cGameData slot(3);
    slot.newGame(1, 1, 0, 0, 0);
    slot.params().stage = 6;
    // Cleared first, so that the count below depends only on the marks set here.
    for (uint32_t stage = 0; stage < GameData::kStageCount; ++stage) slot.params().stageStatus[stage] = 0;
    for (uint32_t stage = 0; stage < 5; ++stage) slot.params().stageStatus[stage] = 1;
    slot.params().stageStatus[7] = 2;   // cleared, never visited: not counted
    slot.params().stageStatus[11] = 1;  // past the ten stages counted
    slot.setFlag(80);
    slot.setFlag(100);
    const SubScreen::RouteArgs record = cSceneStageRewind::recordOf(&slot, 1);
    EXPECT_EQ(record.episode, 1u);
    EXPECT_EQ(record.stage, 6u);
    // Entries 0 to 4 hold 1 and count; entry 7 holds 2 and entry 11 is out of range, which leaves
    // 5.
    EXPECT_EQ(record.reachedCount, 5u);
    EXPECT_EQ(record.player, 1u);
    // The items follow the flags from 80 on: flag 80 is item 0 and flag 100 is item 20, while item
    // 1 stays 0 because flag 81 is not set.
    EXPECT_EQ(record.items[0], 1);
    EXPECT_EQ(record.items[1], 0);
    EXPECT_EQ(record.items[20], 1);

    // Every one of the ten marked: the count is handed on as it is.
    for (uint32_t stage = 0; stage < 10; ++stage) slot.params().stageStatus[stage] = 1;
    EXPECT_EQ(cSceneStageRewind::recordOf(&slot, 0).reachedCount, 10u);

    // Without a slot the record still has defined values: episode 5, stage 15 and nothing reached.
    const SubScreen::RouteArgs none = cSceneStageRewind::recordOf(nullptr, 0);
    EXPECT_EQ(none.episode, 5u);
    EXPECT_EQ(none.stage, 15u);
    EXPECT_EQ(none.reachedCount, 0u);
}

TEST(SceneStageRewind, ADecisionIsWrittenACancelLeavesTheRecordAndTheScreenEndsBlack) {
    struct Case {
        bool decided;
        uint32_t episode;
        int32_t cursor;
        uint32_t stage;
    };
    for (const Case& c : {Case{false, 0, 3, 15}, Case{true, 0, 0, 1}, Case{true, 1, 7, 9}, Case{true, 0, 7, 8}}) {
        OverlayRig rig;
        // The scene is given no slot, so the current slot must name the entry that the next line
        // fills.
        SystemData::cSystemData::instance()->params().currentSlot = 0;
        GameData::gameDataTable().entries[0].newGame(c.episode, 1, 0, 0, 0);
        rig.script.selections[SubScreen::kStageRewind].push_back(
            {{SubScreen::kRouteChosen, c.decided ? 1 : 0}, {SubScreen::kRouteSelected, c.cursor}});
        auto params = std::make_shared<SceneStageRewind::Params>();
        pushScene(new SceneStageRewind::cSceneStageRewind(params, 0), false);
        ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "below"; }));
        ASSERT_EQ(rig.script.routes.size(), 1u);
        EXPECT_EQ(rig.script.routes[0].episode, c.episode) << "the screen shows the slot's road";
        EXPECT_EQ(joined(rig.script.startsOf("screen10:")),
                  actions({SubScreen::kFadeIn, SubScreen::kRun, SubScreen::kFadeOut}));
        EXPECT_EQ(params->decided, c.decided ? 1 : 0);
        // Episode 1 with cursor 7 gives 9, and episode 0 with the same cursor gives 8. The
        // cancelled case has cursor 3, yet the stage stays 15.
        EXPECT_EQ(params->stage, c.stage);
        rig.h.step(2);
        EXPECT_EQ(rig.fade().a, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Options

TEST(SceneOption, FromTheTitleTheMusicFadesAndTheScreenEndsBlackFromThePauseNeither) {
    for (int32_t mode : {SceneOption::kFromTitle, SceneOption::kFromPause}) {
        for (bool withScreen : {true, false}) {
            OverlayRig rig;
            rig.script.missing[SubScreen::kOption] = !withScreen;
            rig.setMusic(7);
            // An alpha of 0.5 is neither open nor black, so finding it again at the end proves
            // that the fade was left alone.
            rig.h.manager().setFadeColorNow({0.0f, 0.0f, 0.0f, 0.5f});
            auto* scene = new SceneOption::cSceneOption(mode, 1);
            // Needed because the wait below reads the scene's end request, which may be set as the
            // scene leaves the stack.
            const cScene::SPtr held(scene);
            pushScene(scene, false);
            ASSERT_TRUE(rig.stepUntil([&] { return scene->endRequested != 0; }));
            // Counted as soon as the end is requested, before further frames can work on the list.
            // It holds without a screen too.
            EXPECT_EQ(rig.systemSaves(), 1u) << "one save per close";
            rig.h.step(2);
            EXPECT_EQ(rig.topName(), "below");
            EXPECT_EQ(rig.fade().a, mode == SceneOption::kFromTitle ? 1.0f : 0.5f) << mode;
            EXPECT_EQ(rig.music(), mode == SceneOption::kFromTitle ? -1 : 7) << mode;
            if (withScreen) {
                EXPECT_EQ(joined(rig.script.startsOf("screen5:")),
                          actions({SubScreen::kOpen, SubScreen::kSelect, SubScreen::kClose}));
                EXPECT_EQ(rig.screenOf(SubScreen::kOption)->argument,
                          SubScreen::optionArgument(mode != SceneOption::kFromTitle, 1));
                EXPECT_NE(rig.screenOf(SubScreen::kOption)->endRequested, 0);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Game over

TEST(SceneGameOver, TheScreensAnswerBecomesTheRecordsWithTheMusicAroundTheQuestion) {
    struct Case {
        int32_t screenAnswer;
        uint32_t answer;
    };
    // Only the screen's 1 becomes 0; both 2 and an unset 0 become 1, so a screen without an answer
    // counts like 2.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{0, 1}}) {
        OverlayRig rig;
        gPlayerInputBlock = 3;
        rig.script.selections[SubScreen::kGameOver].push_back({{SubScreen::kGameOverResult, c.screenAnswer}});
        auto params = std::make_shared<SceneGameOver::Params>();
        pushScene(new SceneGameOver::cSceneGameOver(params), false);
        // Nothing has been stepped yet: 2 is there from the push on, for whoever reads the record
        // during the question.
        EXPECT_EQ(params->answer, 2u) << "asking";
        ASSERT_TRUE(rig.stepUntil([&] { return !rig.script.startsOf("screen8:").empty(); }));
        EXPECT_EQ(gPlayerInputBlock, 0u);
        rig.h.step();
        EXPECT_EQ(rig.music(), SceneGameOver::cSceneGameOver::kMusic);
        // The third start is the close, so the answer has to be in the record before the screen
        // begins to go.
        ASSERT_TRUE(rig.stepUntil([&] { return rig.script.startsOf("screen8:").size() == 3; }));
        EXPECT_EQ(params->answer, c.answer);
        rig.h.step();
        EXPECT_EQ(rig.music(), -1) << "the music fades before the close";
        ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "below"; }));
        rig.h.step();
        EXPECT_EQ(rig.fade().a, 1.0f);
        // Read again at the end, to see that closing did not change the answer.
        EXPECT_EQ(params->answer, c.answer);
    }
}

// ---------------------------------------------------------------------------------------------
// Resurrection

TEST(SceneResurrection, SixActionsInOrderWithTwoPausesAndABlackEnd) {
    for (bool withPaper : {true, false}) {
        OverlayRig rig;
        // Differs from the screens' 4 frames, so the widgets' own length can be recognised in the
        // sums below.
        rig.script.widgetFrames = 7;
        rig.script.missing[100 + HudWidget::kWallPaper] = !withPaper;
        pushScene(new SceneResurrection::cSceneResurrection(), false);
        ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "below"; }));
        rig.h.step();
        EXPECT_EQ(rig.fade().a, 1.0f);
        std::vector<std::string> order;
        std::vector<uint32_t> frames;
        for (const auto& start : rig.script.starts) {
            order.push_back(start.what);
            // Counted from the first start, so the frames before the scene opened do not matter.
            frames.push_back(start.frame - rig.script.starts.front().frame);
        }
        if (withPaper) {
            EXPECT_EQ(joined(order), "widget0:0 widget1:0 widget1:1 widget0:1 widget0:2 widget1:2");
            // Opening 7, pause 60, the wallpaper's 7, the display's 7, pause 60.
            EXPECT_EQ(frames, (std::vector<uint32_t>{0, 0, 67, 74, 141, 141}));
        } else {
            EXPECT_EQ(joined(order), "widget0:0 widget0:1 widget0:2");
            // Without the wallpaper its 7 frames fall away: 7 + 60 = 67, then 67 + 7 + 60 = 134.
            EXPECT_EQ(frames, (std::vector<uint32_t>{0, 67, 134}));
        }
    }
}

TEST(SceneResurrection, TheHudsWidgetsSpendALifeAndBringThePartyBack) {
    OverlayRig rig;
    // Declared after the rig, whose script has its own widget functions, and so destroyed before
    // it.
    cHudWidgetFactory hudWidgets;
    // Answers 100 for whatever index is asked, which is the life expected back at the end.
    cFakePlayerSheetLinks sheets([](uint32_t) { return 100.0f; });
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    slot.newGame(0, 1, 0, 0, 0);
    slot.setLives(3);
    // Character 0 starts without life, so the 100 below can only come from the resurrection, which
    // takes one of the three lives.
    slot.setCharacterLife(0.0f, 0);
    pushScene(new SceneResurrection::cSceneResurrection(), false);
    ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() == "below"; }));
    EXPECT_EQ(slot.getLives(), 2u);
    EXPECT_EQ(slot.getCharacterLife(0), 100.0f);
    rig.h.step();
    EXPECT_EQ(rig.fade().a, 1.0f);
}

} // namespace
