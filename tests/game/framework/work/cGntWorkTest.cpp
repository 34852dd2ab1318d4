// The enemy-generator base: its trigger and spawn areas, entering and leaving, the command list,
// the live count, the weighted choice, the preloads and what it refuses to spawn.
#include "game/framework/work/cGntWork.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/work/cEmWork.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// Drives an enemy generator through the player's entry and exit, queued commands, spawns and
// preloads. The constructor's words can carry packed bytes, lowest first, so bytes(2, 1, 3, 7) is
// 0x07030102. A test generator records what the base asks of it and a fake catalogue records each
// factory call; the tests compare these records after a number of harness steps. Commands wait in
// a list that a step works through until one of them holds. Spawned enemies take slots, and the
// live limit decides when a held command may go on.
int32_t bytes(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3) {
    return static_cast<int32_t>(b0 | (b1 << 8) | (b2 << 16) | (b3 << 24));
}

class cTestGenerator : public cGntWork {
public:
    using SPtr = QorTSharedPointer<cTestGenerator>;
    cTestGenerator(int32_t p1, int32_t p2, int32_t p3, QorVec3 position = QorVec3(100, 100, 0))
        : cGntWork(position, 0, p1, p2, p3, 0) {}
    void onEnterArea() override { ++entered; }
    void onLeaveArea() override { ++left; }
    // The value is used as the spawn position itself: a generator at (100, 100, 0) with this
    // default spawns at (50, 60, 0), not at the sum of the two.
    QorVec3& getSpawnOffset(QorVec3& out, int32_t) override {
        out = spawnAt;
        return out;
    }
    // The group doubles as the enemy kind, so a test's groups must stay below the catalogue's size
    // of 8 for the spawn to reach the factory.
    SpawnParams& getSpawnParams(uint8_t group, SpawnParams& out) override {
        groups.push_back(group);
        out.kind = group;
        return out;
    }
    // An index at or past the end of the list gives an empty name instead of reading outside the
    // vector.
    QorKEMString& getLoadResName(QorKEMString& out, int32_t index) override {
        out.setText(index < static_cast<int32_t>(resNames.size()) ? resNames[static_cast<size_t>(index)].c_str() : "");
        return out;
    }
    int entered = 0;
    int left = 0;
    QorVec3 spawnAt = QorVec3(50, 60, 0);
    std::vector<uint8_t> groups;
    std::vector<std::string> resNames;
};

cGntWork::Command command(uint32_t kind, uint32_t a = 0, uint32_t b = 0) {
    cGntWork::Command c;
    c.kind = kind;
    c.args[0] = a;
    c.args[1] = b;
    return c;
}

// The frame count travels as the bits of a float: 2.0f is sent as 0x40000000. A plain integer 2
// would be read back as a tiny fraction of a frame.
cGntWork::Command waitCommand(float frames) { return command(cGntWork::kCmdWait, std::bit_cast<uint32_t>(frames)); }

struct Spawned {
    uint32_t index;
    QorVec3 position;
    int32_t word0;
    uint32_t label;
};

// A catalogue of 8 entries whose factory makes plain enemies and notes each call.
struct Catalogue {
    // The factory stored in the harness captures this, so the catalogue must stay in place and
    // outlive every spawn, although the harness itself lives longer.
    explicit Catalogue(cGameHarness& h) {
        h.links.enemyCatalogue = 8;
        h.links.enemyFactory = [this](uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                      uint32_t label) -> cEmWork* {
            // The call is noted here because the enemy is built without its position and words;
            // just the label reaches it. The list counts factory calls, not enemies still alive.
            made.push_back({index, position, words[0], label});
            return new cEmWork(0, 0, 0, 0, label);
        };
    }
    std::vector<Spawned> made;
};

struct Generator : ::testing::Test {
    cGameHarness h;
    cHitWork::SPtr body{new cHitWork(0, 0, 0, 0)};

    Generator() {
        // Player 0 starts at (1000, 1000), far from the generators near (100, 100), so a test
        // enters an area when it chooses to.
        h.links.player[0].registered = true;
        h.links.player[0].body = body.get();
        movePlayer(QorVec3(1000, 1000, 0));
    }
    ~Generator() override {
        // Members are destroyed in reverse order, the body before the harness, so the link is cut
        // first and the harness is not left with a dead pointer.
        h.links.player[0].body = nullptr;
        h.clearLayers();
    }
    void movePlayer(const QorVec3& p) { body->setPosition(p); }
};

TEST_F(Generator, TheConstructorSetsTheKindLabelAndTriggerArea) {
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(2, 1, 3, 7)));
    EXPECT_EQ(gen->getWorkKind(), 10u);
    EXPECT_EQ(gen->getGroupLabel(), hashName("GNTWORK_DEFAULT"));
    // The area starts 8 before the position and spans 16 for each unit: with 2 by 1 units, x runs
    // from 92 to 92 + 32 = 124 and y from 92 to 92 + 16 = 108.
    EXPECT_EQ(gen->trigger[0], 92.0f);
    EXPECT_EQ(gen->trigger[1], 92.0f);
    EXPECT_EQ(gen->trigger[2], 124.0f);
    EXPECT_EQ(gen->trigger[3], 108.0f);
    EXPECT_EQ(gen->maxLive, 3u);
    EXPECT_EQ(gen->scriptId, 7u);
    cTestGenerator::SPtr many(new cTestGenerator(0, 0, bytes(1, 1, 40, 0)));
    // The live count is capped: 40 is asked for and 16 is kept.
    EXPECT_EQ(many->maxLive, 16u);

    struct Case {
        QorVec3 player;
        bool inside;
    };
    // The lower edges belong to the area and the upper ones do not: 92 is inside, while x = 124
    // and y = 108 are outside.
    const Case cases[] = {
        {{92, 92, 0}, true},   {{123.9f, 107.9f, 0}, true}, {{124, 100, 0}, false},
        {{100, 108, 0}, false}, {{91.9f, 100, 0}, false},   {{100, 91.9f, 0}, false},
    };
    for (const Case& c : cases) {
        movePlayer(c.player);
        EXPECT_EQ(gen->isPlayerInTriggerArea(), c.inside) << c.player.x << ", " << c.player.y;
    }
    // Dead players and empty areas never count.
    movePlayer(QorVec3(100, 100, 0));
    h.links.player[0].alive = false;
    EXPECT_FALSE(gen->isPlayerInTriggerArea());
    h.links.player[0].alive = true;
    // Two units wide but none high, and the reverse below: the player stands within the side that
    // has a length, so the zero side alone must rule the area out.
    cTestGenerator::SPtr flat(new cTestGenerator(0, 0, bytes(2, 0, 1, 0)));
    cTestGenerator::SPtr thin(new cTestGenerator(0, 0, bytes(0, 2, 1, 0)));
    EXPECT_FALSE(flat->isPlayerInTriggerArea());
    EXPECT_FALSE(thin->isPlayerInTriggerArea());
}

TEST_F(Generator, LeavingDropsTheCommandsAndARunningWaitDropsTheNextFrontComingBackWaitsSixtyFrames) {
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(2, 2, 1, 0)));
    h.addToLayer(gen.get(), 18);
    h.step(3);
    EXPECT_EQ(gen->entered, 0);
    movePlayer(QorVec3(100, 100, 0));
    h.step();
    EXPECT_EQ(gen->entered, 1);
    h.step(5);
    // Staying inside does not call the hook again; it answers the change from outside to inside.
    EXPECT_EQ(gen->entered, 1);

    gen->pushCommand(waitCommand(30.0f));
    gen->pushCommand(command(cGntWork::kCmdSpawn));
    h.step();
    movePlayer(QorVec3(1000, 1000, 0));
    h.step();
    EXPECT_EQ(gen->left, 1);
    EXPECT_TRUE(gen->commands.empty());
    // The wait goes on after the leave; when it ends it removes the front of the list queued
    // since, which is never carried out, and the next command runs.
    gen->pushCommand(command(cGntWork::kCmdQueueWeight, 1050));
    gen->pushCommand(command(cGntWork::kCmdQueueWeight, 50));
    // The wait of 30 has run for about 22 frames here, so both commands are still queued. The next
    // 12 frames take it past 30.
    h.step(20);
    EXPECT_EQ(gen->commands.size(), 2u);
    EXPECT_TRUE(gen->weightQueue.empty());
    h.step(12);
    EXPECT_TRUE(gen->commands.empty());
    // Just 50 arrives: 1050 was the front that the ending wait removed.
    ASSERT_EQ(gen->weightQueue.size(), 1u);
    EXPECT_EQ(gen->weightQueue.front(), 50u);

    movePlayer(QorVec3(100, 100, 0));
    // The sixty frames count from the leave, not from the return: 32 have passed outside, 52 after
    // this step and 67 after the next 15, when the second entry shows.
    h.step(20);
    EXPECT_EQ(gen->entered, 1);
    h.step(15);
    EXPECT_EQ(gen->entered, 2);
    EXPECT_EQ(gen->left, 1);
}

TEST_F(Generator, CommandsWithoutWaitsRunInOneFrame) {
    Catalogue catalogue(h);
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(1, 1, 2, 0)));
    h.addToLayer(gen.get(), 18);
    gen->pushCommand(command(cGntWork::kCmdSetPoint, 0));
    gen->pushCommand(command(cGntWork::kCmdSetKind, 5, 77));
    // A wait of zero does not use up the frame; the commands behind it still run in the same step.
    gen->pushCommand(waitCommand(0.0f));
    gen->pushCommand(command(cGntWork::kCmdWaitForSlot));
    gen->pushCommand(command(cGntWork::kCmdSpawn));
    // An unknown kind is dropped without stopping the list, as the weight queued after it shows.
    gen->pushCommand(command(99));
    // Weights are kept in 16 bits, so the top digit of 0x12345 is lost.
    gen->pushCommand(command(cGntWork::kCmdQueueWeight, 0x12345));
    h.step();
    EXPECT_TRUE(gen->commands.empty());
    ASSERT_EQ(catalogue.made.size(), 1u);
    EXPECT_EQ(catalogue.made[0].index, 5u);
    EXPECT_EQ(catalogue.made[0].word0, 77);
    EXPECT_EQ(catalogue.made[0].position, QorVec3(50, 60, 0));
    // A plain spawn passes label 0, unlike a weighted spawn, which passes the generator's own
    // label.
    EXPECT_EQ(catalogue.made[0].label, 0u);
    EXPECT_EQ(gen->weightQueue.front(), 0x2345u);
    EXPECT_EQ(gen->countLiveSpawns(), 1u);

    // pushCommand(kind, word) sets the kind and the first word.
    gen->pushCommand(3, 9);
    h.step();
    EXPECT_EQ(gen->spawnKind, 3u);
    EXPECT_EQ(gen->spawnWords[0], 9);

    // A wait of 2 frames holds the next command for two frames.
    gen->pushCommand(waitCommand(2.0f));
    gen->pushCommand(command(cGntWork::kCmdSpawn));
    // The spawn is still held after these two steps and comes in the third.
    h.step(2);
    EXPECT_EQ(catalogue.made.size(), 1u);
    h.step();
    EXPECT_EQ(catalogue.made.size(), 2u);
    // Both slots are taken: a spawn point waits for a free slot.
    gen->pushCommand(command(cGntWork::kCmdSetPoint, 0));
    h.step(3);
    EXPECT_EQ(gen->commands.size(), 1u);
    // Ending the enemies frees their slots by the next step, which lets the held command finish.
    gen->endSpawnedEnemies();
    h.step();
    EXPECT_TRUE(gen->commands.empty());
}

TEST_F(Generator, ALiveCountOfZeroHoldsTheWaitingCommandsForEver) {
    Catalogue catalogue(h);
    for (uint32_t kind : {cGntWork::kCmdWaitForSlot, cGntWork::kCmdSetPoint, cGntWork::kCmdSpawnWeighted}) {
        cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(1, 1, 0, 0)));
        h.addToLayer(gen.get(), 18);
        // With a weight already queued, the weighted spawn cannot be held merely for lack of a
        // choice.
        gen->pushCommand(command(cGntWork::kCmdQueueWeight, 1100));
        gen->pushCommand(command(kind));
        gen->pushCommand(command(cGntWork::kCmdSpawn));
        h.step(30);
        // The weight command has run; the held command and the spawn behind it are the two that
        // remain.
        EXPECT_EQ(gen->commands.size(), 2u) << kind;
        gen->requestEnd();
        h.step();
    }
    EXPECT_TRUE(catalogue.made.empty());
}

TEST_F(Generator, SpawnsThatAreRefused) {
    Catalogue catalogue(h);
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(1, 1, 4, 0)));
    h.addToLayer(gen.get(), 18);
    // A zero in either x or y is enough to refuse the point, even when the other coordinate is
    // set.
    const QorVec3 points[] = {{0, 60, 0}, {50, 0, 0}};
    for (const QorVec3& p : points) {
        gen->spawnPoint = p;
        gen->spawnEnemy();
        gen->weightQueue = {1050, 2050};
        gen->spawnWeightedEnemy();
        // A refused weighted spawn still uses up its whole queue, so old weights do not leak into
        // a later choice.
        EXPECT_TRUE(gen->weightQueue.empty());
    }
    gen->spawnPoint = QorVec3(50, 60, 0);
    // Outside the catalogue: never reaches the factory.
    gen->spawnKind = 8;
    gen->spawnEnemy();
    gen->spawnKind = 0xffffffffu;
    gen->spawnEnemy();
    EXPECT_TRUE(catalogue.made.empty());
    // Without a scene the enemy would never step nor die: nothing is made.
    gen->spawnKind = 1;
    QorSSceneContext::instance()->current = nullptr;
    gen->spawnEnemy();
    EXPECT_TRUE(catalogue.made.empty());
    EXPECT_EQ(gen->countLiveSpawns(), 0u);
}

TEST_F(Generator, TheWeightedChoiceDropsEntriesBelowTheirShare) {
    Catalogue catalogue(h);
    // A limit of 8 leaves room for the seven cases, whose enemies are not ended in between.
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(1, 1, 8, 0)));
    h.addToLayer(gen.get(), 18);
    gen->spawnPoint = QorVec3(50, 60, 0);
    struct Case {
        std::list<uint16_t> queue;
        uint32_t draw;
        uint8_t group;
    };
    // The thousands give the group and the rest its weight: 1050 is group 1 with weight 50. At
    // equal weights a draw of 50 or more takes the first entry and a lower one the second. A lone
    // entry wins at 0 and at 99, and entries of weight 0 are passed over.
    const Case cases[] = {
        {{1050, 2050}, 50, 1}, {{1050, 2050}, 99, 1}, {{1050, 2050}, 49, 2}, {{1050, 2050}, 0, 2},
        {{3010}, 0, 3},        {{3010}, 99, 3},       {{1000, 2000, 4030}, 75, 4},
    };
    for (const Case& c : cases) {
        gen->groups.clear();
        gen->weightQueue = c.queue;
        // The draw is fixed just before the call that uses it, since it applies to the next draw.
        setNextGameDraw(c.draw);
        gen->spawnWeightedEnemy();
        ASSERT_EQ(gen->groups.size(), 1u);
        EXPECT_EQ(gen->groups[0], c.group) << c.draw;
        EXPECT_TRUE(gen->weightQueue.empty());
    }
    // The generator's own label goes to the weighted spawns.
    ASSERT_FALSE(catalogue.made.empty());
    EXPECT_EQ(catalogue.made.back().label, gen->getGroupLabel());
}

TEST_F(Generator, TheSpawnAreaFollowsItsAnchor) {
    // The area is read right after construction, with no step between, so camera and player must
    // be in place before the generator is made.
    h.links.hasScene = true;
    h.setCamera(QorVec3(200, 120, 0));
    h.links.player[0].center = QorVec3(300, 150, 0);
    h.links.player[0].direction = 1;  // faces left
    struct Case {
        uint32_t mode;
        bool players;
        float left;
        float top;
    };
    // The offset is (32, 16). Mode 0x1 adds it to the camera, (200, 120), giving (232, 136); 0x2
    // adds it to the player, (300, 150). Bit 0x10 turns x round, 300 - 32 = 268, and 0x100 turns y
    // round. Bit 0x1000 turns x round for a player facing left, so 0x1012 turns it twice and is
    // back at 332. Without players the generator's own place is used.
    const Case cases[] = {
        {0x0, true, 124, 108},    {0x1, true, 232, 136},    {0x2, true, 332, 166},   {0x3, true, 332, 108},
        {0x4, true, 124, 166},    {0x5, true, 332, 166},    {0x12, true, 268, 166},  {0x102, true, 332, 134},
        {0x1002, true, 268, 166}, {0x1012, true, 332, 166}, {0x1001, true, 232, 136}, {0x2, false, 124, 108},
        {0x1002, false, 124, 108},
    };
    for (const Case& c : cases) {
        h.links.lifeOrder.count = c.players ? 1 : 0;
        cTestGenerator::SPtr gen(new cTestGenerator(static_cast<int32_t>(c.mode), bytes(1, 2, 1, 2), bytes(1, 1, 1, 0)));
        EXPECT_EQ(gen->spawnArea[0], c.left) << std::hex << c.mode;
        EXPECT_EQ(gen->spawnArea[1], c.top) << std::hex << c.mode;
        EXPECT_EQ(gen->spawnArea[2], c.left + 16.0f) << std::hex << c.mode;
        EXPECT_EQ(gen->spawnArea[3], c.top + 32.0f) << std::hex << c.mode;
    }
}

TEST_F(Generator, ResourceNamesAreSplitLoadedAndKept) {
    h.writeSequenceFile("GntA.osb", R"({"labels": {"a": 1}})");
    h.writeSequenceFile("GntB.osb", R"({"labels": {"b": 1}})");
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(1, 1, 1, 0)));
    gen->resNames = {"GntA.osb//GntB.osb", "GntA.osb"};
    h.addToLayer(gen.get(), 18);
    EXPECT_TRUE(h.runUntilLoaded());
    h.step(3);
    EXPECT_NE(gen->stateFlags & cGntWork::kLoaded, 0u);
    // Two names, one of them a pair split at the double slash, give three entries in order. The
    // repeated file is kept twice but is the same object.
    ASSERT_EQ(gen->loadedResources.size(), 3u);
    EXPECT_EQ(gen->loadedResources[0]->nameKey, hashName("GntA.osb"));
    EXPECT_EQ(gen->loadedResources[1]->nameKey, hashName("GntB.osb"));
    EXPECT_EQ(gen->loadedResources[2].get(), gen->loadedResources[0].get());
}

TEST_F(Generator, SpawnedEnemiesStayWhenThePlayersLeave) {
    Catalogue catalogue(h);
    cTestGenerator::SPtr gen(new cTestGenerator(0, 0, bytes(2, 2, 1, 0)));
    h.addToLayer(gen.get(), 18);
    movePlayer(QorVec3(100, 100, 0));
    h.step();
    gen->pushCommand(command(cGntWork::kCmdSetPoint, 0));
    gen->pushCommand(command(cGntWork::kCmdSpawn));
    h.step();
    ASSERT_EQ(gen->countLiveSpawns(), 1u);
    // A weak pointer does not keep the enemy alive, so null later proves that it is really gone.
    QorTWeakPointer<cEmWork> enemy(gen->slots[0].get());
    movePlayer(QorVec3(1000, 1000, 0));
    h.step(70);
    EXPECT_EQ(gen->left, 1);
    EXPECT_NE(enemy.get(), nullptr);
    EXPECT_EQ(gen->countLiveSpawns(), 1u);

    // The two calls that end everything take no generator, so this one must be registered before
    // them.
    registerGenerator(gen.get());
    endAllGeneratorSpawns();
    h.step();
    EXPECT_EQ(enemy.get(), nullptr);
    endAllGenerators();
    h.step();
    // The test's own pointer keeps the generator readable after it has ended.
    EXPECT_NE(gen->hasEnded(), false);
}

} // namespace
