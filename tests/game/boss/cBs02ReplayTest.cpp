// The mushroom's fight with the room's sample data and with the real gunner: he jumps in from
// the boss + (248, 16), fires once below the boss's height, and his shot, which does no damage,
// reaches the boss through the hit pass and starts its last explosion, flying on through it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs02/cBs02.h"
#include "game/event/cEvBoss02AssistOrvick.h"
#include "game/event/cEvBoss02Room.h"
#include "tests/game/boss/Bs02World.h"
#include "tests/support/game/GameRandomControl.h"
#include "tools/QordataPack.h"
#include "tests/support/game/SampleTree.h"

namespace {

using Bs02::cBs02;

// The sample stage 2 and the sprite files of its fight: the shaft and the room, the ivy's chips
// and the floor, the boss line, the map sequences the boss plays, and the labels of the room,
// the gunner and his shot.
TEST(cBs02AllyFight, TheSampleStageHoldsTheShaftTheRoomAndTheFightsFiles) {
    const SampleStage stage = loadSampleStage("map02.stb");
    ASSERT_TRUE(stage.scroll);
    const QorResSetData& set = *stage.set->resource;
    const QorScroll::SPtr& scroll = stage.scroll;
    const auto solid = [&](float x, float y) { return stage.solidAt(x, y); };
    for (int32_t c = 1253; c <= 1257; ++c) EXPECT_EQ(scroll->getChip(0, c, 157), 843 + c - 1253) << c;
    // The ivy's chips carry nothing: its solid box does; the shaft is open down to the room.
    for (float y = 2520.0f; y > 552.0f; y -= 16.0f) EXPECT_FALSE(solid(20088.0f, y)) << y;
    EXPECT_TRUE(solid(20088.0f, 536.0f)) << "the floor under the boss, raised to a jumping slash's reach of it";
    EXPECT_TRUE(solid(20000.0f, 680.0f)) << "the room's ceiling beside the shaft";
    EXPECT_TRUE(solid(20000.0f, 2520.0f)) << "the corridor's floor onto the ivy";
    const std::optional<QorResSetData::Label> corridor = set.findLabel("Boss02Corridor");
    ASSERT_TRUE(corridor.has_value());
    EXPECT_FALSE(solid(corridor->x, corridor->y + 4.0f));
    EXPECT_TRUE(solid(corridor->x, corridor->y - 4.0f));
    const auto* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    bool bossLine = false;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const QorResSetData::Placement placement = set.placementAt(*common, i);
        const float x = set.objectX(*common, i);
        if (placement.typeId == 0x60013 && x > corridor->x && x < 20032.0f) bossLine = true;
    }
    EXPECT_TRUE(bossLine) << "the boss line in the corridor before the ivy";
    for (const char* name : {"Boss_Light", "Boss02", "Boss", "BossMoonEP1", "BossMoonEP2", "BossMoonEP3", "BossMoonEP4"}) {
        scroll->playSequence(hashName(name));
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(name)), 1u) << name;
    }

    cGameHarness h;
    const struct {
        const char* file;
        std::vector<const char*> labels;
    } files[] = {{"Bs_12.osb", {"ivy", "ivy_break", "Hahen01", "Hahen02", "Hahen03", "start"}},
                 {"Set38_01.osb", {"Kiri_Front_Wait", "Kiri_Front_Out"}},
                 {"PshWeapon.osb", {"Orvick_W3_shell"}},
                 {"PlOrvick.osb", {"trianglejump1", "weapon3_jump1", "pose3"}}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        std::string error;
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(f.file, "osb", true, error);
        ASSERT_TRUE(block) << error;
        h.loadSequenceBlock(f.file, *block);
        h.runUntilLoaded();
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr);
        for (const char* label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(label))) << label;
    }
}

// The boss emptied in its battle and through its last attack, then the gunner called at its
// position as the fight's event calls him: the frames until he fired, or -1.
int callTheGunnerOnTheDyingBoss(Bs02World& w, cBs02& boss, EventBoss::AssistOrvick::SPtr& gunner) {
    if (w.toBattle(boss) < 0) return -1;
    boss.getHitParams()->life = 0.0f;
    boss.hitDirection = QorVec3(1.0f, 0.0f, 0.0f);
    boss.onDead();
    if (w.stepUntilState(cBsWork::kStateLastAttack, 2000) < 0) return -1;
    const QorVec3 target = boss.getPosition();
    gunner = new EventBoss::AssistOrvick(target + EventBoss::Boss02Room::kAllyOffset, target);
    w.h.addToLayer(gunner.get(), 4);
    for (int i = 1; i <= 200; ++i) {
        w.h.step();
        if (gunner->shotFired != 0) return i;
    }
    return -1;
}

TEST(cBs02AllyFight, TheGunnersShotReachesTheDyingBossAndStartsItsExplosion) {
    Bs02World w;
    w.loadFloor();
    w.h.links.bossEvents[0].allyAssist = true;
    w.h.loadSequence("PlOrvick.osb", R"({"labels": {"trianglejump1": 1000, "weapon3_jump1": 12,
                                                   "demo_bs02_landing": 20, "pose3": 1000}})");
    // The shot's one attack box, as in the sample sprite file.
    w.h.loadSequence("PshWeapon.osb", R"({"cells": [{"size": [12, 8], "attack": [[0, 0, 12, 8, 0]]}],
        "labels": {"Orvick_W3_shell": {"length": 16, "nodes": {"body": {"cell": 0}}}}})");
    cBs02::SPtr boss = w.spawn();
    EventBoss::AssistOrvick::SPtr gunner;
    ASSERT_GT(callTheGunnerOnTheDyingBoss(w, *boss, gunner), 0);
    EXPECT_EQ(boss->getHitParams()->life, 0.0f);
    const QorVec3 target = boss->getPosition();
    EXPECT_LT(gunner->getPosition().y, target.y + 3.0f);
    EventBoss::AssistShell* shot = gunner->shell.get();
    ASSERT_NE(shot, nullptr);
    // The dying boss no longer takes hits of its own kind; the shot reaches it all the same.
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitDamage, 0u);

    // The shot meets the boss's damage box on its way left, then passes on through it.
    const int hit = w.stepUntilState(15u, 120);
    ASSERT_GT(hit, 0);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("dead_OrvickDemo"));
    EXPECT_EQ(boss->getHitParams()->life, 0.0f);
    ASSERT_NE(gunner->shell.get(), nullptr);
    w.h.step(4);
    ASSERT_NE(gunner->shell.get(), nullptr);
    EXPECT_LT(gunner->shell.get()->getPosition().x, target.x);
    EXPECT_GT(w.stepUntilState(cBsWork::kStateDead, 600), 0);
    ASSERT_EQ(w.h.links.slot.scores.size(), 1u);
    EXPECT_EQ(w.h.links.slot.scores[0], 3500u);
    gunner->requestEnd();
    boss->requestEnd();
    w.h.step(2);
}

// With the sample tree's own sprite files the gunner fires from just below the boss's position,
// where it hangs in its last pose, and his shot still meets that pose's damage box.
TEST(cBs02AllyFight, InTheSampleSpriteFilesTheShotMeetsTheBossInItsLastPose) {
    Bs02World w(0, true);
    w.loadFloor();
    w.h.links.bossEvents[0].allyAssist = true;
    for (const char* file : {"PlOrvick.osb", "PshWeapon.osb"}) ASSERT_NO_FATAL_FAILURE(w.loadSampleSprite(file));
    cBs02::SPtr boss = w.spawn();
    EventBoss::AssistOrvick::SPtr gunner;
    ASSERT_GT(callTheGunnerOnTheDyingBoss(w, *boss, gunner), 0);
    ASSERT_NE(gunner->shell.get(), nullptr);
    EXPECT_LT(gunner->shell.get()->getPosition().y, boss->getPosition().y);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("finalexplosion_charge"));
    EXPECT_GT(w.stepUntilState(15u, 60), 0);
    gunner->requestEnd();
    boss->requestEnd();
    w.h.step(2);
}

// Whole fights, one per ending, the event's side scripted by frame (as the fight's event would
// answer the boss) and the game random seeded: an attack on the body for 2 of every 40 frames
// once the battle runs and, for the ally ending, the gunner called at state 9.
struct Replay {
    uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<uint32_t> states;
    bool shotFired = false;

    void add(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
};

Replay play(bool ally) {
    Bs02World w;
    setNextGameDraw(0x13579bdu);
    w.loadFloor();
    w.h.links.bossEvents[0].allyAssist = ally;
    w.h.loadSequence("PlOrvick.osb", R"({"labels": {"trianglejump1": 1000, "weapon3_jump1": 12,
                                                   "demo_bs02_landing": 20, "pose3": 1000}})");
    w.h.loadSequence("PshWeapon.osb", R"({"cells": [{"size": [12, 8], "attack": [[0, 0, 12, 8, 0]]}],
        "labels": {"Orvick_W3_shell": {"length": 16, "nodes": {"body": {"cell": 0}}}}})");
    cBs02::SPtr boss = w.spawn();
    cBossTestAttack::SPtr attack(new cBossTestAttack(8.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    EventBoss::AssistOrvick::SPtr gunner;
    Replay r;
    w.state() = 1;
    for (int frame = 0; frame < 9000 && w.state() != 16; ++frame) {
        if (w.state() == 6) w.state() = 7;
        if (w.state() == 9 && !gunner) {
            w.state() = 10;
            const QorVec3 target = boss->getPosition();
            gunner = new EventBoss::AssistOrvick(target + EventBoss::Boss02Room::kAllyOffset, target);
            w.h.addToLayer(gunner.get(), 4);
        }
        attack->setPosition(boss->getPosition() + QorVec3(0.0f, 32.0f, 0.0f));
        attack->setActive(w.state() == 7 && frame % 40 < 2);
        w.h.step();
        const QorVec3 p = boss->getPosition();
        r.add(p.x);
        r.add(p.y);
        r.add(boss->getHitParams()->life);
        r.add(w.state());
        if (gunner) {
            r.add(gunner->getPosition().y);
            r.shotFired = r.shotFired || gunner->shotFired != 0;
        }
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
    }
    w.h.clearLayers();
    return r;
}

TEST(cBs02Replay, EachEndingIsReachedTheSameWayTwice) {
    struct Case {
        bool ally;
        std::vector<uint32_t> lastStates;
    };
    const Case cases[] = {{false, {7, 8, 15, 16}}, {true, {7, 8, 9, 10, 15, 16}}};
    for (const Case& c : cases) {
        const Replay first = play(c.ally);
        const Replay second = play(c.ally);
        EXPECT_EQ(first.hash, second.hash) << c.ally;
        ASSERT_GE(first.states.size(), c.lastStates.size());
        const std::vector<uint32_t> tail(first.states.end() - static_cast<long>(c.lastStates.size()), first.states.end());
        EXPECT_EQ(tail, c.lastStates) << c.ally;
        EXPECT_EQ(first.shotFired, c.ally);
    }
}

}  // namespace
