/*
 * Feeds inline JSON scripts to a ShootingWorld, steps it frame by frame and compares the enemies
 * created, the scroll values, the flags and the play state. Commands carry a scroll time, which
 * advances by one per step here, so a time reads as a step count. A bootEnemySet command names a
 * starting id in A, and the chain runs on through consecutive ids. Where a test needs a float that
 * the JSON does not give, it overwrites the loaded record before the first step. One test calls
 * the enemy parameter builder directly, and the last ones play the start and boss sets.
 */
#include <climits>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/game/shooting/ShootingWorld.h"

namespace {

using nlohmann::json;
using ShootingCommandManager::CommandRecord;
using ShootingCommandManager::EnemySetRecord;

// Keeps the order of creation, so comparing the result checks order as well as content.
std::vector<int32_t> typesOf(const std::vector<cShootingEnemyCreateParam>& created) {
    std::vector<int32_t> out;
    for (const auto& p : created) out.push_back(p.type);
    return out;
}

TEST(ShootingScript, CommandsOfOneTimeStartInOneFrameInFileOrder) {
    ShootingWorld w;
    w.runScript(json::parse(R"({"commands": [{"time": 2, "kind": "bootEnemySet", "A": 20},
                                              {"time": 2, "kind": "bootEnemySet", "A": 10},
                                              {"time": 3, "kind": "bootEnemySet", "A": 30}]})"),
                json::parse(R"({"formations": [{"id": 10, "enemies": [{"type": 1}]}, {"id": 20, "enemies": [{"type": 2}]},
                                               {"id": 30, "enemies": [{"type": 3}]}]})"));
    w.h.step(1);
    EXPECT_TRUE(w.created().empty());
    w.h.step(1);
    // Id 20 stands before id 10 in the file, so type 2 comes first; sorting by id would give 1, 2.
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{2, 1}));
    w.h.step(1);
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{2, 1, 3}));
}

TEST(ShootingScript, ScrollSpeedRampsToItsTargetOrJumpsWhenPast) {
    {
        ShootingWorld w;
        // A 3 and B 1 give the target 4, and C is the ramp's length. At time 5, (5 - 1) / 8 is one
        // half, so the speed is 2, as on a ramp from 0.
        w.runScript(json::parse(R"({"commands": [{"time": 1, "kind": "setScrollSpeed", "A": 3, "B": 1, "C": 8}]})"));
        w.h.step(5);  // scroll time 5: half way
        EXPECT_FLOAT_EQ(w.param().scrollSpeed, 2.0f);
        w.h.step(20);
        EXPECT_EQ(w.param().scrollSpeed, 4.0f);
    }
    {
        // The ramp's end already lies behind the scroll time: the target at once.
        ShootingWorld w;
        w.runScript(json::parse(R"({"commands": [{"time": 2, "kind": "setScrollSpeed", "A": 3, "B": 1, "C": 8}]})"));
        // A ramp from time 2 over 8 would end at 10, far behind 40.
        w.param().scrollTime = 40.0f;
        w.h.step(1);
        EXPECT_EQ(w.param().scrollSpeed, 4.0f);
        EXPECT_EQ(w.script->liveContexts(), 1u);  // only its main: no ramp was started
    }
}

TEST(ShootingScript, EnemyPointsMoveByTheCommandAndMirrorOnlyAtOne) {
    EnemySetRecord record;
    record.type = 5;
    record.entry = QorVec3(0.5f, -0.25f, 3.0f);
    record.exit = QorVec3(1.5f, -3.0f, 4.0f);
    record.itemKind = 16;
    // Without a command nothing is moved or mirrored, but z is still dropped, and item kind 16
    // comes out as 0.
    const cShootingEnemyCreateParam plain = makeShootingEnemyParam(record, nullptr);
    EXPECT_EQ(plain.entry.z, 0.0f);
    EXPECT_EQ(plain.exit.x, 1.5f);
    EXPECT_EQ(plain.exit.y, -3.0f);
    EXPECT_EQ(plain.itemKind, 0);

    struct Case {
        float b, c;
        float entryX, entryY;
    };
    // The moved entry (1.5, -3) is held to (1, -1). Only b equal to 1 flips x and only c equal to
    // 1 flips y; 0.5 and 2 change nothing.
    const Case cases[] = {{0.0f, 0.0f, 1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}, {0.5f, 2.0f, 1.0f, -1.0f},
                          {2.0f, 1.0f, 1.0f, 1.0f},  {1.0f, 1.0f, -1.0f, 1.0f}};
    for (const Case& c : cases) {
        CommandRecord command;
        command.b = c.b;
        command.c = c.c;
        command.d = QorVec3(1.0f, -2.75f, 0.0f);  // entry (1.5, -3)
        const cShootingEnemyCreateParam p = makeShootingEnemyParam(record, &command);
        EXPECT_EQ(p.entry.x, c.entryX) << c.b << " " << c.c;
        EXPECT_EQ(p.entry.y, c.entryY) << c.b << " " << c.c;
        // The exit is moved and mirrored but never clamped.
        EXPECT_EQ(std::fabs(p.exit.x), 1.5f);
        // Only the magnitude is compared, because the sign depends on whether the case mirrors
        // that axis.
        EXPECT_EQ(std::fabs(p.exit.y), 3.0f);
    }
}

TEST(ShootingScript, ChainsRunTheirIdsAndEndAtTheFirstMissing) {
    ShootingWorld w;
    // A formation's enemies take consecutive ids: the first uses 100 to 103, so the gap at 104
    // keeps type 9 at 105 from being reached.
    w.runScript(json::parse(R"({"commands": [{"kind": "bootEnemySet", "A": 100}, {"time": 3, "kind": "bootEnemySet", "A": 200}]})"),
                json::parse(R"({"formations": [
                    {"id": 100, "enemies": [{"type": 1}, {"type": 30}, {"type": 0}, {"type": 2}]},
                    {"id": 105, "enemies": [{"type": 9}]},
                    {"id": 200, "enemies": [{"type": 3, "delay": 2}, {"type": 4}]}]})"));
    w.h.step(1);
    // Types outside 1-24 spawn nothing but keep the chain going; 104 is missing.
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{1, 2}));
    w.h.step(2);
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{1, 2, 3}));
    // Type 3 appeared in step 3 and its delay of 2 holds back the next enemy: nothing new in step
    // 4, type 4 in step 5.
    w.h.step(1);
    EXPECT_EQ(w.created().size(), 3u);
    w.h.step(1);
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(ShootingScript, AChainAtTheLargestIdEndsThere) {
    // The chain covers 128 ids, and all but the last have type 30, which spawns nothing, so a
    // created type 1 proves the end was reached. The loop counts in 64 bits because a 32-bit id
    // could not pass INT_MAX to stop.
    json records = json::array();
    // The largest id a command's float names, up to INT_MAX, and the id that would follow it.
    for (int64_t id = 2147483520; id <= INT_MAX; ++id) records.push_back({{"id", id}, {"type", id == INT_MAX ? 1 : 30}});
    // An id that wrapped round after INT_MAX would land here and create type 2 as well.
    records.push_back({{"id", INT_MIN}, {"type", 2}});
    ShootingWorld w;
    cShootingCommandManager& script = w.runScript(json::parse(R"({"commands": [{"kind": "bootEnemySet", "A": 0}]})"),
                                                  json{{"records", records}});
    // Floats just below 2^31 lie 128 apart, so this value, 2^31 - 128, is held exactly.
    script.data().commands.records[0].a = 2147483520.0f;
    w.h.step(3);
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{1}));
}

TEST(ShootingScript, SetCommandsWithoutAnExactIdAreSkipped) {
    ShootingWorld w;
    cShootingCommandManager& script = w.runScript(
        json::parse(R"({"commands": [{"kind": "bootEnemySet", "A": 0}, {"kind": "bootEnemySet", "A": 0},
                                      {"kind": "bootEnemySet", "A": 0}]})"),
        json::parse(R"({"formations": [{"id": 0, "enemies": [{"type": 7}]}]})"));
    // NaN equals no id and 3.0e9 exceeds INT_MAX; converting either to int32_t is undefined in
    // C++, so they must be refused before a cast.
    script.data().commands.records[0].a = std::nanf("");
    script.data().commands.records[1].a = 3.0e9f;
    w.h.step(2);
    EXPECT_EQ(typesOf(w.created()), (std::vector<int32_t>{7}));
    // Skipped commands are still consumed, so they do not block the valid third one.
    EXPECT_EQ(script.data().nextCommand, 3);
}

TEST(ShootingScript, GameStartOpensTheWatchAndTheShips) {
    ShootingWorld w;
    w.runScript(json::parse(R"({"commands": [{"kind": "playGameStartSet"}]})"));
    w.h.step(5);
    // The set works over several frames: the watch is still closed after 5 steps and open by step
    // 15.
    EXPECT_EQ(w.param().flags & cShootingManagerParam::kFlagPlayerWatch, 0u);
    w.h.step(10);
    EXPECT_NE(w.param().flags & cShootingManagerParam::kFlagPlayerWatch, 0u);
    EXPECT_NE(w.param().flags & cShootingManagerParam::kFlagPlayersAct, 0u);
}

TEST(ShootingScript, BossBattleCreatesTheBossOpensItsFightAndClearsOnceItIsBeaten) {
    ShootingWorld w;
    FakeShip& ship = w.placeShip(0);
    w.runScript(json::parse(R"({"commands": [{"kind": "playBossBattleSet"}]})"));
    w.h.step(2);
    EXPECT_FALSE(ship.hitFlag);
    EXPECT_TRUE(w.enemies().empty());
    // The ships move to the battle point; 150 frames after the set the boss enters, the ships
    // still out of play.
    w.h.step(150);
    EXPECT_EQ(ship.requests, (std::vector<int32_t>{3}));
    const std::vector<cShootingEnemy*> bosses = w.enemies();
    ASSERT_FALSE(bosses.empty());
    // This raw pointer is last used to set the life to 0; after that the boss ends, and only the
    // world's enemy list is asked.
    cShootingEnemy* body = bosses.front();
    EXPECT_EQ(body->createParam().type, 24);
    EXPECT_EQ(body->createParam().bossFlag, 1u);
    EXPECT_FALSE(ship.hitFlag);
    EXPECT_EQ(w.param().flags & cShootingManagerParam::kFlagPlayersAct, 0u);
    // Once the fight opens the ships are back in play, and they stay so while the boss lives.
    int frames = 0;
    // The limit turns a boss that never gets ready into a failed assert instead of an endless
    // loop.
    while (!body->isBattleReady() && frames < 400) {
        w.h.step();
        ++frames;
    }
    ASSERT_TRUE(body->isBattleReady());
    // One more step after the boss is ready, before the hit flag and the act flag are checked.
    w.h.step(1);
    EXPECT_TRUE(ship.hitFlag);
    EXPECT_NE(w.param().flags & cShootingManagerParam::kFlagPlayersAct, 0u);
    // Time alone must not end the fight: 300 frames later there is no new ship request and the
    // state is still 1.
    w.h.step(300);
    EXPECT_EQ(ship.requests, (std::vector<int32_t>{3}));
    EXPECT_EQ(w.h.links.shootingPlay.state, 1);
    // Beaten, it explodes and ends; then the clear.
    body->getHitParams()->life = 0.0f;
    frames = 0;
    while (w.h.links.shootingPlay.state != 3 && frames < 1000) {
        w.h.step();
        ++frames;
    }
    EXPECT_TRUE(w.enemies().empty());
    // Request 2 follows exactly once, after the boss is beaten.
    EXPECT_EQ(ship.requests, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(w.h.links.shootingPlay.state, 3);
}

TEST(ShootingScript, BossBattleOutsidePlayIsDropped) {
    ShootingWorld w;
    w.h.links.shootingPlay.state = 5;
    cShootingCommandManager& script = w.runScript(json::parse(R"({"commands": [{"kind": "playBossBattleSet"}]})"));
    // Well beyond the 150 frames after which a boss would enter, so an empty list means the set
    // was dropped, not merely late.
    w.h.step(400);
    EXPECT_TRUE(w.created().empty());
    EXPECT_EQ(w.h.links.shootingPlay.state, 5);
    // The dropped command counts as done and is not tried again.
    EXPECT_EQ(script.data().nextCommand, 1);
}

} // namespace
