/*
 * Checks the stage scene at two levels. The first tests call its static functions directly for the
 * stage files, the layer requests and the step to the next stage, with no scene running. The later
 * ones run the whole scene frame by frame in a harness, with fakes for the bodies, the sheets, the
 * events and the menus. Such a test prepares a save slot and the stage files, pushes the scene,
 * waits for play, provokes an end of play and then reads the play result, the slot and the event
 * manager's hook list. The save slots, the current slot and the game manager are global, so the
 * slot and the files have to be ready before the scene is pushed.
 */
#include "game/app/cSceneMainGame.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "engine/storage/QorDataPaths.h"
#include "game/app/GameData.h"
#include "game/app/InputManager.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneManager.h"
#include "game/app/cSceneStandIn.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sGameManager.h"
#include "game/event/EventLinks.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "tests/support/game/cFakeMainHudLinks.h"
#include "tests/support/game/cFakePlayerBodyLinks.h"
#include "tests/support/game/cFakePlayerSheetLinks.h"
#include "tests/support/game/cSceneHarness.h"
#include "tools/QordataScb.h"
#include "tools/QordataStb.h"

using nlohmann::json;
using GameData::cGameData;
using SceneMainGame::cSceneMainGame;

namespace {

// ---------------------------------------------------------------------------------------------
// Tables

TEST(cSceneMainGameTables, StageFilesOfEveryStage) {
    // The row index is the stage number, so the order of the rows is part of what is checked. The
    // number in a file or group name is not always the stage: stages 8 and 9 share map08.stb, and
    // GROUP_ST_10 belongs to stage 11.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"GROUP_DEBUG", "map00.stb"}, {"GROUP_ST_01", "map01.stb"}, {"GROUP_ST_02", "map02.stb"},
        {"GROUP_ST_03", "map03.stb"}, {"GROUP_ST_04", "map04.stb"}, {"GROUP_ST_05", "map05.stb"},
        {"GROUP_ST_06", "map06.stb"}, {"GROUP_ST_07", "map07.stb"}, {"GROUP_ST_08", "map08.stb"},
        {"GROUP_ST_09", "map08.stb"}, {"GROUP_STG", "map10.stb"},   {"GROUP_ST_10", "map11.stb"},
        {"GROUP_BASE", "map12.stb"},  {"GROUP_TITLE", "map13.stb"},
    };
    for (uint32_t stage = 0; stage < expected.size(); ++stage) {
        const cSceneMainGame::StageFiles files = cSceneMainGame::stageFiles(stage);
        EXPECT_STREQ(files.soundGroup, expected[stage].first) << stage;
        EXPECT_STREQ(files.setFile, expected[stage].second) << stage;
    }
    // 14 is the first number past the table, 15 is the hub's "no stage", and 0xffffffff is what -1
    // becomes as unsigned. Each must give null for both names instead of reading past the table.
    for (uint32_t stage : {14u, 15u, 0xffffffffu}) {
        EXPECT_EQ(cSceneMainGame::stageFiles(stage).setFile, nullptr);
        EXPECT_EQ(cSceneMainGame::stageFiles(stage).soundGroup, nullptr);
    }
}

// Turns the requests into one line of names in their order, so a case can be compared as a string.
// The ranges are checked on the way: a layer has either 65535 for both, marked "*", or a spawn
// range of 248 with a release range of 0. The expectations in here do not stop the test; they mark
// it failed and the line is still built.
std::string describeLayers(const std::vector<cSceneMainGame::LayerRequest>& layers) {
    std::string out;
    for (const auto& layer : layers) {
        out += std::string(out.empty() ? "" : " ") + layer.name + (layer.spawnRange == 65535.0f ? "*" : "");
        const bool wide = layer.spawnRange == 65535.0f;
        EXPECT_EQ(layer.releaseRange, wide ? 65535.0f : 0.0f) << layer.name;
        EXPECT_TRUE(wide || layer.spawnRange == 248.0f) << layer.name;
    }
    return out;
}

TEST(cSceneMainGameTables, SetLayersByModeEpisodeAndDifficulty) {
    struct Case {
        bool bossRush;
        uint32_t episode;
        uint32_t difficulty;
        const char* layers;  // "*": the wide ranges
    };
    // The difficulty layers pile up downwards: 3 and above add none, 2 adds CASUAL, 1 puts VETERAN
    // before it, and 0 puts LEGEND_HUNTER before both. Episode 4 shares EPISODE_1, and 5 has no
    // layer of its own. In the first row the boss rush wins over both numbers: episode 1 and
    // difficulty 0 add nothing.
    const Case cases[] = {
        {true, 1, 0, "COMMON* BOSS_RUSH"},
        {false, 0, 3, "COMMON* EPISODE_1"},
        {false, 1, 7, "COMMON* EPISODE_2"},
        {false, 2, 3, "COMMON* EPISODE_EX"},
        {false, 3, 3, "COMMON* EPISODE_FINAL"},
        {false, 4, 3, "COMMON* EPISODE_1"},
        {false, 5, 3, "COMMON*"},
        {false, 5, 2, "COMMON* CASUAL GNT_CASUAL*"},
        {false, 5, 1, "COMMON* VETERAN GNT_VETERAN* CASUAL GNT_CASUAL*"},
        {false, 0, 0,
         "COMMON* EPISODE_1 LEGEND_HUNTER GNT_LEGEND_HUNTER* VETERAN GNT_VETERAN* CASUAL GNT_CASUAL*"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describeLayers(cSceneMainGame::stageLayers(c.bossRush, c.episode, c.difficulty)), c.layers)
            << c.bossRush << " " << c.episode << " " << c.difficulty;
    }
}

// Holds two games without any scene: one built with slot number 0 for the episodes, one with 32,
// the slot the scene tests also select for the boss rush.
class NextStageTest : public testing::Test {
protected:
    NextStageTest() { entry.newGame(0, 1, 0, 0, 0); }
    cGameData entry{0};
    cGameData bossRush{32};
};

TEST_F(NextStageTest, EveryEpisodeGoesThroughItsStagesToItsLastOne) {
    struct Case {
        uint32_t episode;
        uint32_t stage;
        bool eventDone;
        uint32_t next;  // the stage word afterwards
        bool cleared;   // the stage's cleared bit
        bool gameCleared;
    };
    // Reaching the end of an episode differs from clearing a stage: {0, 8} reports the game
    // cleared, yet the stage stays 8 and its cleared bit stays off. Episode 1 skips from 7 to 9.
    // In episode 3 stage 4 leads to the hub, 12, and the hub leads to 10 or, once its event is
    // done, to 15. A stage that is not on the episode's route, such as {2, 8}, changes nothing.
    const Case cases[] = {
        {0, 1, false, 2, true, false},   {0, 7, false, 8, true, false},   {0, 8, false, 8, false, true},
        {4, 3, false, 4, true, false},   {4, 8, false, 8, false, true},   {1, 6, false, 7, true, false},
        {1, 7, false, 9, true, false},   {2, 9, false, 9, false, true},   {2, 8, false, 8, false, false},
        {3, 4, false, 12, true, false},  {3, 10, false, 11, false, false}, {3, 11, false, 11, false, true},
        {3, 12, false, 10, false, false}, {3, 12, true, 15, false, false}, {5, 3, false, 3, false, false},
    };
    for (const Case& c : cases) {
        cGameData::LocalParams& p = entry.params();
        // Each row starts from fresh parameters; otherwise the status bits and the changed mark of
        // the row before would still be set. The reference stays good, as the values are assigned
        // in place.
        p = cGameData::LocalParams();
        p.episode = c.episode;
        p.stage = c.stage;
        EXPECT_EQ(cSceneMainGame::advanceStage(&entry, c.eventDone), c.gameCleared) << c.episode << "/" << c.stage;
        EXPECT_EQ(p.stage, c.next) << c.episode << "/" << c.stage;
        EXPECT_EQ((p.stageStatus[c.stage] & 2u) != 0, c.cleared) << c.episode << "/" << c.stage;
        // The conditional binds more loosely than the ||, so this expects 1 when the stage moved
        // or its cleared bit was set. For {0, 8} neither happens and the slot must stay unmarked.
        EXPECT_EQ(p.changed, c.next != c.stage || c.cleared ? 1 : 0) << c.episode << "/" << c.stage;
        // The new stage is visited; the hub's "no stage" (15) has no status word to mark.
        if (c.next < GameData::kStageCount) {
            EXPECT_NE(p.stageStatus[c.next] & 1u, 0u);
        }
    }
    // Without a game there is nothing to advance, and the answer must not be "game cleared".
    EXPECT_FALSE(cSceneMainGame::advanceStage(nullptr, false));
}

TEST_F(NextStageTest, TheBossRushAlternatesStageThirteenAndTheBosses) {
    cGameData::LocalParams& p = bossRush.params();
    p.bossRushCounter = 0;
    std::vector<uint32_t> stages;
    // Any value but 0 would do: it lets the check after the loop see that advancing releases the
    // block on the players' input.
    gPlayerInputBlock = 3;
    while (!cSceneMainGame::advanceStage(&bossRush, false)) {
        stages.push_back(p.stage);
        // The route has 19 steps; the bound makes a route that never ends fail here instead of
        // hanging the test.
        ASSERT_LT(stages.size(), 30u);
    }
    EXPECT_EQ(gPlayerInputBlock, 0u);
    // An even counter leads to a boss stage and an odd one to the hub, 13. Counter 0 gives stage
    // 1, 12 gives 12 / 2 + 1 = 7 and 16 gives 9, but 18 gives 11. With the counter at 19 the next
    // call reports the rush cleared and leaves counter and stage alone.
    EXPECT_EQ(stages, (std::vector<uint32_t>{1, 13, 2, 13, 3, 13, 4, 13, 5, 13, 6, 13, 7, 13, 8, 13, 9, 13, 11}));
    EXPECT_EQ(p.bossRushCounter, 19);
    EXPECT_EQ(p.stage, 11u);  // cleared: nothing else changes

    // Stepped back from 0 the byte wraps to 254 (even, above 19): stage 13, then 255 (odd) and 0.
    for (uint8_t g : {uint8_t(254), uint8_t(255)}) {
        p.bossRushCounter = g;
        EXPECT_FALSE(cSceneMainGame::advanceStage(&bossRush, false));
        EXPECT_EQ(p.stage, 13u);
        // g + 1 is computed as an int, so the cast is needed to wrap 255 + 1 to 0 as the stored
        // byte does.
        EXPECT_EQ(p.bossRushCounter, uint8_t(g + 1));
    }
}

// ---------------------------------------------------------------------------------------------
// The stage loop, frame by frame

// A player body whose death the test decides and whose demo calls it records.
class cTestBody : public cPlWork {
public:
    explicit cTestBody(uint32_t player) : cPlWork(0, static_cast<int32_t>(player), 0, 0) {}
    void setDemoMode(bool on) override { demoMode.push_back(on); }
    void pushDemoCommand(const DemoCommand& command) override { demoCommands.push_back(command.kind); }
    // Set by a test to put the player out and read by the fixture's isOut link; the start link
    // clears it again.
    bool out = false;
    std::vector<bool> demoMode;
    std::vector<uint32_t> demoCommands;
};

// One call of the start link as the fixture records it, with the newest at the back of the
// player's list.
struct Start {
    QorVec3 position;
    uint32_t direction = 0;
    bool present = false;
};

// Builds the smallest scroll the tests need: a texture that holds a single chip, and one layer of
// 16 rows with 16 blanks each, which the legend maps to chip 0.
json tinyMap() {
    json pixels = json::array();
    for (int i = 0; i < 16 * 16; ++i) pixels.push_back(0xff204060u);
    json d;
    d["version"] = 140;
    d["chip"] = {{"width", 16}, {"height", 16}};
    d["block"] = {{"width", 16}, {"height", 16}};
    d["texture"] = {{"width", 16}, {"height", 16}, {"pixels", pixels}};
    d["chips"] = json::array({{{"x", 0}, {"y", 0}, {"shape", 0}, {"flags", 0}}});
    // A brace list made of pairs that begin with a string becomes a JSON object, here one with the
    // key " ". The chips and the layers need json::array so that they stay lists although they
    // hold one element.
    d["legend"] = {{" ", 0}};
    d["layers"] = json::array({{{"rows", std::vector<std::string>(16, std::string(16, ' '))}}});
    return d;
}

// The ASSERT leaves this function and not the test, so a caller goes on after a failure that has
// been recorded. The stream closes on return, which puts the bytes in the file before a scene
// loads it.
void writeFile(const std::string& name, DataLocation location, const std::vector<uint8_t>& bytes) {
    std::optional<std::string> path = resolveDataPath(name, location);
    ASSERT_TRUE(path.has_value()) << name;
    std::ofstream out(*path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Stage 1 of the tests: a start, the layers COMMON, EPISODE_1 and VETERAN, and a scroll.
void writeStageOne(bool withScroll = true, const char* setFile = "map01.stb") {
    json set = {{"labels", json::array({{{"name", "Start0"}, {"x", 64}, {"y", -64}, {"flags", 0}}})},
                {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}},
                                        {{"name", "EPISODE_1"}, {"objects", json::array()}},
                                        {{"name", "VETERAN"}, {"objects", json::array()}}})}};
    if (withScroll) set["scroll"] = "Test01.scb";
    std::string error;
    auto stb = qordata::buildStbFile(set, error);
    ASSERT_TRUE(stb.has_value()) << error;
    writeFile(setFile, QorResUpdaterLoadSTB::kLocation, *stb);
    auto scb = qordata::buildScbFile(tinyMap(), "", error);
    ASSERT_TRUE(scb.has_value()) << error;
    writeFile("Test01.scb", QorResUpdaterLoadSCB::kLocation, *scb);
}

// Runs the real scene against fake links. The constructor prepares slot 0 and the file of stage 1;
// a test changes these before it calls start(), then drives the play and looks at the records the
// links leave here.
class MainGameTest : public testing::Test {
protected:
    MainGameTest() {
        if (sGameManager::instance() == nullptr) gameManager = std::make_unique<sGameManager>();
        // The optional is empty until here, so the event links are built after the game manager is
        // known to exist.
        eventLinks.emplace();
        playerBodies.create = [this](uint32_t player) -> cPlWork* {
            // The fixture keeps its own reference beside the pointer it hands out, so a test can
            // still read what a body recorded. The casts in the links below rely on this link
            // being the one that makes the bodies.
            bodies[player] = new cTestBody(player);
            return bodies[player].get();
        };
        playerSheets.initialMaxLife = [](uint32_t) { return 100.0f; };
        playerBodies.isOut = [](cPlWork& body) { return static_cast<cTestBody&>(body).out; };
        playerBodies.start = [this](cPlWork& body, const QorVec3& position, uint32_t direction, bool present) {
            starts[body.getPlayerIndex()].push_back({position, direction, present});
            static_cast<cTestBody&>(body).out = false;  // a new start brings the body back
        };
        playerBodies.setInvincibleTime = [this](uint32_t player, float frames) {
            invincibility.emplace_back(player, frames);
        };
        // A fixed clock, so that the save time written at a stage's end can be compared exactly.
        GameData::gameDataTable().presentTime = [] { return int64_t(1000); };
        SystemData::cSystemData::instance()->params().currentSlot = 0;
        h.links.player[0].registered = true;
        h.links.player[0].position = QorVec3(64, -64, 0);
        newGame(0, 1);
        writeStageOne();
        h.step();
    }
    ~MainGameTest() override {
        // Lets the scene run two more frames while the fakes are still alive, as the members are
        // destroyed after this body. The clock is taken back at the end because the table it sits
        // in is global and outlives the test.
        h.step(2);
        heldEvents = nullptr;
        for (auto& body : bodies) body = nullptr;
        GameData::gameDataTable().presentTime = nullptr;
    }

    void newGame(uint32_t episode, uint32_t difficulty, uint32_t character = 0) {
        entry().newGame(episode, difficulty, 0, 0, character);
    }
    // This is slot 0 whatever the current slot is; the boss rush tests take entry 32 themselves.
    static cGameData& entry() { return GameData::gameDataTable().entries[0]; }

    // Pushes the scene over a title and runs until play has begun.
    void start() {
        // The title lies below the stage, so a quit can be seen from its second onStart in the
        // log.
        pushScene(new cLoggingScene("title", 3, &log), false);
        h.step();
        scene = static_cast<cSceneMainGame*>(SceneMainGame::createSceneMainGame());
        pushScene(scene.get(), false);
        ASSERT_TRUE(runUntil([&] { return playing(); }));
        // Keeps the manager alive after the scene drops it, so that hooks called during the end
        // can still be counted.
        heldEvents = static_cast<Event::cManager*>(scene->eventManager);
    }
    // The scene must also be on top, so a pause or a game over lying over it does not count as
    // play.
    bool playing() { return scene && scene->inPlay && h.top() == scene.get(); }
    // Tests the condition before each step, so one that already holds costs no frame. With the
    // default limit it makes up to 600 steps and looks once more after the last.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            h.step();
        }
        return done();
    }
    // The scene's manager; the one play began with once the scene has let it go.
    Event::cManager* events() {
        if (scene && scene->eventManager != nullptr) return static_cast<Event::cManager*>(scene->eventManager);
        return heldEvents.get();
    }
    // The hook list keeps growing over restarts and stage changes, so a test either knows the
    // total or compares with an earlier count. Names are compared whole: "onPlayEnd" does not
    // count "onPlayEnd:keep". With no manager yet the count is 0.
    int count(const char* hook) {
        Event::cManager* e = events();
        return e != nullptr ? static_cast<int>(std::count(e->hooks.begin(), e->hooks.end(), hook)) : 0;
    }
    bool sceneGone() { return scene && scene->endRequested != 0; }
    // The press lasts one frame: the held bit and the zero timer are set for one step and put back
    // after it.
    void pressPause() {
        input.players[0].actionHeldBits |= 1u;
        input.players[0].actionTimer[0] = 0.0f;
        h.step();
        input.players[0].actionHeldBits = 0;
        input.players[0].actionTimer[0] = 5.0f;
    }
    // The pause answers these choices in turn.
    void scriptPause(std::vector<int32_t> choices, uint32_t rewindTo = 15) {
        pauseChoices = std::move(choices);
        scene->makers.pauseMenu = [this, rewindTo](std::shared_ptr<ScenePauseMenu::Params> params) {
            ++pauses;
            const int32_t choice = pauseChoices.empty() ? 0 : pauseChoices.front();
            if (!pauseChoices.empty()) pauseChoices.erase(pauseChoices.begin());
            return new cSceneStandIn("pause", 0, [this, params, choice, rewindTo] {
                ++answered;
                params->choice = choice;
                params->stage = rewindTo;
            });
        };
    }

    cSceneHarness h;
    std::unique_ptr<sGameManager> gameManager;
    Input::cManager input;
    std::vector<std::string> log;
    cSceneMainGame::SPtr scene;
    Event::cManager::SPtr heldEvents;
    QorTSharedPointer<cTestBody> bodies[2];
    std::vector<Start> starts[2];
    std::vector<std::pair<uint32_t, float>> invincibility;
    std::vector<int32_t> pauseChoices;
    int pauses = 0;
    int answered = 0;
    std::optional<Event::cLinks> eventLinks;
    cFakePlayerBodyLinks playerBodies;
    cFakePlayerSheetLinks playerSheets;
};

TEST_F(MainGameTest, AStageLoadsAndPlaysWithThePlayerAtItsStart) {
    start();
    EXPECT_EQ(count("setupStage"), 1);
    EXPECT_EQ(scene->getSceneName(), std::string("cSceneMainGame"));
    // The player stands at the start label, awake; the camera looks at it; the absent second
    // player's body sleeps.
    ASSERT_FALSE(starts[0].empty());
    EXPECT_EQ(starts[0].back().position, QorVec3(64, -64, 0));
    EXPECT_TRUE(starts[0].back().present);
    EXPECT_FALSE(starts[1].back().present);
    EXPECT_EQ(bodies[0]->sleeping, 0);
    EXPECT_EQ(bodies[1]->sleeping, 1);
    // The bodies move with their root's transform, and so with the camera.
    for (const auto& body : bodies) EXPECT_EQ(body->QorObjParams::parent, scene->root(6));
    EXPECT_EQ(scene->params().camera->getFocus(), QorVec3(64, -64, 0));
    // Scroll, layers and the play state.
    ASSERT_TRUE(scene->scroll);
    // A control is made for each requested layer, whether the set file has it or not; those it
    // lacks keep a null layer. The file written here has three of the six.
    EXPECT_EQ(scene->setLayerControls.size(), 6u);  // COMMON, EPISODE_1, VETERAN, GNT_VETERAN, CASUAL, GNT_CASUAL
    int withLayer = 0;
    for (const auto& control : scene->setLayerControls) withLayer += control->getLayer() != nullptr ? 1 : 0;
    EXPECT_EQ(withLayer, 3);
    // One frame of play has already run when start() sees the scene playing, so the timer is one
    // below its full value.
    EXPECT_EQ(sGameManager::instance()->localParams->stageTimer, cSceneMainGame::kStageTime - 1);
    EXPECT_NE(h.manager().params().flags & cSceneManager::kCountPlayTime, 0u);
}

TEST_F(MainGameTest, ThePlayEndRequestFinishesTheStageTheNextComesAndTheSlotIsSaved) {
    // Stage 7 of the second episode: its event plays no scene at the stage's end (the first
    // stages' meetings and the second episode's opening stage hold up the play end).
    writeStageOne(true, "map07.stb");
    newGame(1, 1);
    entry().params().stage = 7;
    start();
    // What the stage exit asks once the players have walked onto it.
    events()->requestPlayEnd();
    // Stage 7 leads to 9, as episode 1 skips 8. The limit is raised from 600 because the stage's
    // end has to play out first.
    ASSERT_TRUE(runUntil([&] { return entry().params().stage == 9; }, 3000)) << entry().params().stage;
    EXPECT_EQ(scene->lastPlayResult, cSceneMainGame::kStageFinished);
    EXPECT_NE(entry().params().stageStatus[7] & 2u, 0u);
    EXPECT_NE(entry().params().stageStatus[9] & 1u, 0u);
    EXPECT_EQ(entry().params().saveTime.time, 1000);
    EXPECT_EQ(count("onStageEnd"), 1);

    // Stage 9 has no set file here: it is played without scroll and layers.
    ASSERT_TRUE(runUntil([&] { return count("setupStage") == 2 && playing(); }));
    EXPECT_FALSE(scene->scroll);
    EXPECT_TRUE(scene->setLayerControls.empty());
}

// A boss-event slot's remembered life (a first form's, a lost fight's) is of its stage's boss:
// the next stage's bosses begin at their full life. The boss rush keeps it past the hub, where a
// boss that beat the players waits with its damage.
TEST_F(MainGameTest, TheNextStageForgetsTheBossLives) {
    auto& lives = sGameManager::instance()->localParams->bossLives;
    writeStageOne(true, "map07.stb");
    newGame(1, 1);
    entry().params().stage = 7;
    start();
    // Put in during play, so it must be the change of stage that clears it and not the first
    // set-up.
    lives[0] = {68.0f, 160.0f};
    events()->requestPlayEnd();
    ASSERT_TRUE(runUntil([&] { return count("setupStage") == 2 && playing(); }, 3000));
    EXPECT_TRUE(lives.empty());
}

// The rush's hub beats no boss: what a lost fight left of a boss's life waits behind the hub. A
// cleared boss stage has beaten its bosses: the next boss, brought in through the same slot,
// begins at its own full life, not at what the last one's first form left.
TEST_F(MainGameTest, TheBossRushKeepsALostFightsBossLifePastTheHubAndForgetsItAtABossStagesEnd) {
    // The rush's counter as its hub before stage 7 leaves it.
    constexpr uint8_t kToStageSeven = 12;
    auto& lives = sGameManager::instance()->localParams->bossLives;
    SystemData::cSystemData::instance()->params().currentSlot = 32;
    cGameData& rush = GameData::gameDataTable().entries[32];
    rush.newGame(0, 1, 0, 0, 0);
    // start() is not used here, so no title lies below and events() has no held manager to fall
    // back on.
    scene = static_cast<cSceneMainGame*>(SceneMainGame::createSceneMainGame());
    pushScene(scene.get(), false);
    ASSERT_TRUE(runUntil([&] { return count("setupStage") == 1 && playing(); }, 3000));
    ASSERT_EQ(rush.params().stage, 13u) << "the rush begins in the hub";
    // The hub leads to stage 7, whose end runs through here.
    writeStageOne(true, "map07.stb");
    // Set while the hub is being played, before its end is asked for: the counter 12 is even and
    // leads to stage 12 / 2 + 1 = 7. Left alone, the first hub would lead to stage 1, whose file
    // is a different one.
    rush.params().bossRushCounter = kToStageSeven;
    lives[0] = {50.0f};
    events()->requestPlayEnd();
    ASSERT_TRUE(runUntil([&] { return count("setupStage") == 2 && playing(); }, 3000)) << rush.params().stage;
    EXPECT_EQ(rush.params().stage, 7u) << "a boss stage after the hub";
    EXPECT_EQ(lives[0], std::vector<float>{50.0f}) << "the hub keeps the boss's damage";
    events()->requestPlayEnd();
    ASSERT_TRUE(runUntil([&] { return count("setupStage") == 3; }, 3000)) << rush.params().stage;
    EXPECT_EQ(rush.params().stage, 13u) << "the hub after the boss stage";
    EXPECT_TRUE(lives.empty()) << "the cleared boss stage forgets its boss's life";
}

TEST_F(MainGameTest, PauseAnswersMakeTheirPlayResults) {
    struct Case {
        int32_t choice;
        int32_t result;  // kPlaying: play goes on
    };
    // The quit has to be the last row because it ends the scene. Choice 5 is outside the answers
    // that end play and acts like 0.
    const Case cases[] = {{0, cSceneMainGame::kPlaying},  {5, cSceneMainGame::kPlaying},
                          {1, cSceneMainGame::kLifeLost}, {2, cSceneMainGame::kStageRewind},
                          {3, cSceneMainGame::kBackToMap}, {4, cSceneMainGame::kQuit}};
    start();
    for (const Case& c : cases) {
        if (sceneGone()) break;
        // The rewind goes to stage 1, whose file exists, so play can begin again for the next row.
        scriptPause({c.choice}, 1);
        scene->lastPlayResult = cSceneMainGame::kPlaying;
        const int before = answered;
        const int ends = count("onPlayEnd");
        pressPause();
        // Waiting for the answer matters: right after the press the scene may still count as
        // playing, and the row would be judged before the menu had spoken.
        ASSERT_TRUE(runUntil([&] { return answered > before && (playing() || sceneGone()); })) << c.choice << " top " << (h.top() ? h.top()->getSceneName() : "none") << " block " << gPlayerInputBlock << " stage " << entry().params().stage << " hooks " << [&]{ std::string t; for (auto& k : events()->hooks) t += k + ","; return t; }();
        h.step(3);
        EXPECT_EQ(scene->lastPlayResult, c.result) << c.choice;
        EXPECT_EQ(count("onPlayEnd") > ends, c.result != cSceneMainGame::kPlaying) << c.choice;
        ASSERT_TRUE(runUntil([&] { return playing() || sceneGone(); })) << c.choice;
    }
    // The last answer quits: the title is back and the slot no longer counts play time.
    EXPECT_TRUE(sceneGone());
    EXPECT_EQ(log.back(), "title:onStart");
    EXPECT_EQ(h.manager().params().flags & cSceneManager::kCountPlayTime, 0u);
    EXPECT_EQ(scene->exitCode, cSceneMainGame::kExitQuit);
}

TEST_F(MainGameTest, AllOutWithLivesLeftRestartsTheStageWithoutReloading) {
    newGame(0, 0);
    start();
    // Holding the first scroll keeps its address from being used again, so the comparison of the
    // two pointers means something, and its end request can still be read.
    QorTSharedPointer<QorScroll> firstScroll = scene->scroll;
    // The second player is absent, so this one body out means that all are out.
    bodies[0]->out = true;
    ASSERT_TRUE(runUntil([&] { return count("onPlayRestart") == 1 && playing(); }));
    EXPECT_EQ(scene->lastPlayResult, cSceneMainGame::kLifeLost);
    EXPECT_EQ(count("setupStage"), 1);
    EXPECT_EQ(count("clearReturnPoint"), 1);
    ASSERT_TRUE(scene->scroll);
    EXPECT_NE(scene->scroll.get(), firstScroll.get());
    EXPECT_NE(firstScroll->endRequested, 0);
    EXPECT_EQ(starts[0].size(), 2u);
    EXPECT_TRUE(invincibility.empty());
}

TEST_F(MainGameTest, EverySetUpOfTheStagesWorksPutsTheBossGaugeBack) {
    // The gauge goes back after the works are placed, at the first start and at every restart,
    // so that a fight lost half-way leaves no gauge open over the next try.
    std::vector<size_t> setUpsAtInit;
    cFakeMainHudLinks mainHud;
    mainHud.create = []() -> QorTask* { return new QorTask(); };
    // Notes how many starts player 0 has had when the gauge is put back. The expected 1 and then 2
    // show that the body was placed first; the other order would give 0 and 1.
    mainHud.initBossGauge = [&](QorTask&) { setUpsAtInit.push_back(starts[0].size()); };
    newGame(0, 0);
    start();
    EXPECT_EQ(setUpsAtInit, (std::vector<size_t>{1}));
    bodies[0]->out = true;
    ASSERT_TRUE(runUntil([&] { return count("onPlayRestart") == 1 && playing(); }));
    EXPECT_EQ(setUpsAtInit, (std::vector<size_t>{1, 2}));
}

TEST_F(MainGameTest, AllOutWithAnotherCharacterSwitchesAndGivesInvincibility) {
    newGame(1, 1);  // episode 1: characters 0, 5 and 6 have joined
    start();
    const uint32_t before = entry().getPlayerCharacter(0);
    bodies[0]->out = true;
    ASSERT_TRUE(runUntil([&] { return count("onPlayRestart") == 1 && playing(); }));
    EXPECT_EQ(scene->lastPlayResult, cSceneMainGame::kNextCharacter);
    EXPECT_NE(entry().getPlayerCharacter(0), before);
    // A switch of character ends play through the "keep" form of the hook, which the plain count
    // would miss.
    EXPECT_EQ(count("onPlayEnd:keep"), 1);
    ASSERT_EQ(invincibility.size(), 1u);
    EXPECT_EQ(invincibility[0], std::make_pair(0u, 180.0f));
}

// Losing the last life: one life left still restarts the stage, none left is the game over
// (continued here), and the difficulty of unlimited lives never runs out of them.
TEST_F(MainGameTest, TheLastLifeRestartsAndNoLifeLeftIsTheGameOver) {
    newGame(0, 0);
    start();
    scene->makers.gameOver = [](std::shared_ptr<SceneGameOver::Params> params) {
        return new cSceneStandIn("over", 0, [params] { params->answer = 0; });
    };
    const struct {
        uint32_t difficulty;
        uint32_t lives;
        int32_t result;
    } cases[] = {
        {0, 1, cSceneMainGame::kLifeLost},
        {0, 0, cSceneMainGame::kGameOver},
        {2, 0, cSceneMainGame::kLifeLost},
    };
    // The hook list is not emptied between rows, so each row must add exactly one restart to this
    // count.
    int restarts = count("onPlayRestart");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        entry().params().difficulty = c.difficulty;
        // The lives are set during play because the start of play tops them up. Only the middle
        // row has none left on a difficulty that counts them.
        entry().params().player.lives = c.lives;
        bodies[0]->out = true;
        ASSERT_TRUE(runUntil([&] { return count("onPlayRestart") == restarts + 1 && playing(); }));
        restarts = count("onPlayRestart");
        EXPECT_EQ(scene->lastPlayResult, c.result) << c.difficulty;
    }
}

TEST_F(MainGameTest, GameOverContinuesWithEverythingResetOrGivesUp) {
    newGame(1, 0, 0);
    // Flags from 64 on tell which characters have joined, so this adds character 4. Its life and
    // level are then set to values a continue must replace, level 7 becoming 2.
    entry().setFlag(64 + 4);
    start();
    // The start of play tops the lives up: they run out during the play.
    entry().params().player.lives = 0;
    entry().params().player.life[4] = 3.0f;
    entry().params().player.level[4] = 7;
    // The maker captures this by reference and reads it when the menu is made, so changing it
    // later turns the second game over into a refusal without a new maker.
    bool continueGame = true;
    scene->makers.gameOver = [&](std::shared_ptr<SceneGameOver::Params> params) {
        const uint32_t answer = continueGame ? 0 : 1;
        return new cSceneStandIn("over", 0, [params, answer] { params->answer = answer; });
    };
    bodies[0]->out = true;
    ASSERT_TRUE(runUntil([&] { return count("onPlayRestart") == 1 && playing(); }));
    EXPECT_EQ(scene->lastPlayResult, cSceneMainGame::kGameOver);
    EXPECT_EQ(entry().params().player.lives, getStartLives(0));
    EXPECT_EQ(entry().params().player.life[4], entry().params().player.maxLife[4]);
    EXPECT_EQ(entry().params().player.level[4], 2u);
    EXPECT_EQ(entry().params().player.level[0], 1u);

    continueGame = false;
    entry().params().player.lives = 0;
    bodies[0]->out = true;
    ASSERT_TRUE(runUntil([&] { return sceneGone(); }));
    EXPECT_EQ(scene->lastPlayResult, cSceneMainGame::kQuit);
    EXPECT_EQ(scene->exitCode, cSceneMainGame::kExitQuit);
}

TEST_F(MainGameTest, TheStageTimerEmptiesEveryLivingLifeOnceOnTheFirstDifficulty) {
    newGame(0, 0);
    start();
    sGameManager::instance()->localParams->stageTimer = 1;
    // The timer runs out within these three frames and some are left over, so a single entry in
    // each list shows that the command is not sent again on the frames after.
    h.step(3);
    EXPECT_EQ(entry().getCharacterLife(0), 0.0f);
    EXPECT_EQ(bodies[0]->demoMode, std::vector<bool>{true});
    EXPECT_EQ(bodies[0]->demoCommands, std::vector<uint32_t>{cSceneMainGame::kTimeOutDemoCommand});
    EXPECT_TRUE(bodies[1]->demoCommands.empty());
}

TEST_F(MainGameTest, WithNobodyPresentTheCameraLooksAtTheFirstStart) {
    // With no life left the first player is not present either. The test waits for the bodies to
    // be placed and not for play to begin.
    entry().params().player.life[0] = 0.0f;
    pushScene(new cLoggingScene("title", 3, &log), false);
    h.step();
    scene = static_cast<cSceneMainGame*>(SceneMainGame::createSceneMainGame());
    pushScene(scene.get(), false);
    ASSERT_TRUE(runUntil([&] { return !starts[0].empty(); }));
    h.step();
    EXPECT_FALSE(starts[0].back().present);
    EXPECT_EQ(scene->params().camera->getFocus(), QorVec3(64, -64, 0));
}

TEST_F(MainGameTest, ASetWithoutScrollGivesNoScrollAndNoLayers) {
    writeStageOne(false);
    start();
    EXPECT_FALSE(scene->scroll);
    EXPECT_TRUE(scene->setLayerControls.empty());
    EXPECT_EQ(count("setupStartPoints"), 0);
}

TEST_F(MainGameTest, TheBossRushResetsEveryEntryAndStartsAtStageThirteen) {
    SystemData::cSystemData::instance()->params().currentSlot = 32;
    cGameData& rush = GameData::gameDataTable().entries[32];
    rush.newGame(0, 1, 0, 0, 0);
    rush.params().stage = 4;
    // Stage 4 and a cleared mark make the reset visible. It is checked before any frame is
    // stepped, so it must have happened by the time the push returns.
    rush.params().changed = 0;
    scene = static_cast<cSceneMainGame*>(SceneMainGame::createSceneMainGame());
    pushScene(scene.get(), false);
    EXPECT_EQ(rush.params().stage, 13u);
    EXPECT_EQ(rush.params().changed, 1);
    ASSERT_TRUE(runUntil([&] { return count("setupStage") == 1; }));
    EXPECT_EQ(events()->stage, 13);
}

// The final episode asks the stage select before a stage outside the hub: no choice keeps the
// stage, the hub's stage 12 is taken without anyone joining, any other stage makes the
// character the route gives it join.
TEST_F(MainGameTest, TheStageSelectsAnswerBecomesTheStageAndItsCharacterJoins) {
    struct Case {
        uint32_t answer;
        uint32_t stage;
        bool joins;
    };
    for (const Case c : {Case{15, 3, false}, Case{12, 12, false}, Case{1, 1, true}}) {
        newGame(3, 1);
        entry().params().stage = 3;
        // Each stage involved has a different character, so a wrong join shows where it came from:
        // 4 from the chosen stage 1, 5 from stage 3 that is left, and 6 from the hub.
        entry().params().stageCharacters = {{1, 4}, {3, 5}, {12, 6}};
        // The games share slot 0, so the flags are cleared to keep a join from one row out of the
        // next.
        for (uint32_t character : {4u, 5u, 6u}) entry().clearFlag(64 + character);
        scene = static_cast<cSceneMainGame*>(SceneMainGame::createSceneMainGame());
        int asked = 0;
        scene->makers.stageSelect = [&](std::shared_ptr<SceneStageSelect::Params> params) {
            ++asked;
            return new cSceneStandIn("cSceneStageSelect", 0, [params, c] { params->stage = c.answer; });
        };
        pushScene(scene.get(), false);
        ASSERT_TRUE(runUntil([&] { return asked == 1 && h.top() == scene.get(); }));
        h.step(2);
        EXPECT_EQ(entry().params().stage, c.stage) << c.answer;
        EXPECT_EQ(entry().isFlagSet(64 + 4), c.joins) << c.answer;
        EXPECT_FALSE(entry().isFlagSet(64 + 5)) << "the stage left behind gives nobody";
        EXPECT_FALSE(entry().isFlagSet(64 + 6)) << "the hub gives nobody";
        // The scene is popped and given three frames to end while the reference still holds it;
        // the next row then starts without it on the stack.
        popScene(false);
        h.step(3);
        scene = nullptr;
    }
}

}  // namespace
