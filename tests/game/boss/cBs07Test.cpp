// Boss 07's body: construction, the appearance against the event's states, the colour rule, the
// majesty pose and the alternating moves, the camel rings, the way back, and a fall that starts
// once however often the empty life is hit.
#include "game/boss/bs07/cBs07.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs07/Bs07Labels.h"
#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs07World.h"

namespace {

using Bs07::cBs07;

template <class F>
int stepUntil(Bs07World& w, F done, int frames) {
    for (int i = 1; i <= frames; ++i) {
        w.h.step();
        if (done()) return i;
    }
    return -1;
}

std::vector<Bs07::cEshBs07Camel*> camels(Bs07World& w) {
    std::vector<Bs07::cEshBs07Camel*> out;
    for (QorTaskNode* task : w.h.tasksOf(Bs07::cEshBs07Camel::kShellLayer))
        if (auto* s = dynamic_cast<Bs07::cEshBs07Camel*>(task); s != nullptr && !s->endRequested) out.push_back(s);
    return out;
}

TEST(cBs07, ConstructionByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs07World w(hard);
        cBs07::SPtr boss = w.spawn();
        EXPECT_EQ(boss->getPosition().x, 5400.0f);
        EXPECT_EQ(boss->getPosition().y, 1098.0f);
        EXPECT_EQ(boss->subKind, 7u);
        // The battle record is the event's slot 0, not the boss number.
        EXPECT_EQ(boss->bossId, 0u);
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 288.0f : 256.0f);
        EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 4500u);
        EXPECT_EQ(boss->movement().centerOffset.y, 48.0f);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_EQ(boss->getObjSeqLabel(0), hashName("appear_stay"));
        EXPECT_EQ(boss->colour, 3);
        EXPECT_LT(boss->directionCursor, 16);
        w.h.clearLayers();
    }
    EXPECT_EQ(getBs07Label(76), hashName("_appear0"));
    EXPECT_EQ(getBs07Label(75), hashName("_somoke"));
}

TEST(cBs07, AppearanceFollowsTheEventsStates) {
    Bs07World w;
    cBs07::SPtr boss = w.spawn();
    w.state() = cBsWork::kStateAppear;
    w.h.step(2);
    // Until state 2 the silhouette keeps to three quarters of the camera's climb.
    w.h.setCamera(QorVec3(Bs07World::kCameraX, Bs07World::kCameraY + 100.0f, 0.0f));
    w.h.step(2);
    EXPECT_NEAR(boss->getPosition().y, 1098.0f + 75.0f, 0.01f);
    w.state() = 2;
    w.h.step();
    EXPECT_NEAR(boss->getPosition().y, 1098.0f, 0.01f);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "appear_fly", 200), 0);
    const int rise = stepUntil(w, [&] { return !boss->motion.hasTrack(QorObjMotion::kPositionY); }, 100);
    EXPECT_NEAR(rise, 30, 1);
    // The track is stepped by frame sums, which fall a frame's share short of the exact curve.
    EXPECT_NEAR(boss->getPosition().y, Bs07World::kCameraY + 100.0f + 184.0f, 284.0f / 30.0f);
    EXPECT_GT(boss->getPosition().y, Bs07World::kCameraY + 100.0f + 184.0f - 284.0f / 30.0f);
    ASSERT_GT(w.stepUntilState(3, 100), 0);
    w.h.setCamera(QorVec3(Bs07World::kCameraX, Bs07World::kCameraY, 0.0f));
    w.state() = 1;
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "stay", 10), 0);
    EXPECT_NEAR(boss->getPosition().x, 5400.0f + 216.0f - 120.0f, 0.01f);
    const float targetY = Bs07World::kCameraY - 104.0f + 80.0f;
    ASSERT_GT(w.stepUntilState(3, 300), 0);
    EXPECT_NEAR(boss->getPosition().y, targetY, 0.5f);
    EXPECT_EQ(boss->homeY, boss->getPosition().y);
    w.state() = 1;
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "showoff", 10), 0);
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 200), 0);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    w.state() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
    EXPECT_NE(boss->colour, 3);
}

// Runs the colour rule over many selections and checks what it promises.
TEST(cBs07, ColourRuleKeepsItsPromises) {
    Bs07World w;
    cBs07::SPtr boss = w.spawn();
    bool firstChoices[3] = {false, false, false};
    for (int i = 0; i < 60; ++i) {
        boss->colour = boss->prevColour = 3;
        boss->colourRepeats = 0;
        boss->redCooldown = 0;
        boss->picksBeforeRed = 4;
        boss->chooseNextColour();
        firstChoices[boss->colour] = true;
    }
    EXPECT_TRUE(firstChoices[0] && firstChoices[1] && firstChoices[2]);

    std::vector<int> seen;
    for (int i = 0; i < 2000; ++i) {
        boss->chooseNextColour();
        seen.push_back(boss->colour);
    }
    int sinceRed = 0, run = 1;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == 0) {
            if (i >= 1) { EXPECT_NE(seen[i - 1], 0) << i; }
            if (i >= 2) { EXPECT_NE(seen[i - 2], 0) << i; }
            sinceRed = 0;
        } else {
            ++sinceRed;
            EXPECT_LE(sinceRed, 4) << i;
        }
        run = i > 0 && seen[i] == seen[i - 1] ? run + 1 : 1;
        EXPECT_LT(run, 4) << i;
    }
}

TEST(cBs07, MajestyPoseThenMovesAlternate) {
    for (uint32_t hard : {0u, 1u}) {
        Bs07World w(hard);
        cBs07::SPtr boss = w.spawn();
        const uint32_t diveAtStart = boss->flags & cBs07::kFlagDive;
        ASSERT_GT(w.toBattle(), 0);
        const int32_t expectedDirection = Bs07Label::kDirections[(boss->directionCursor + 15) % 16];
        EXPECT_EQ(boss->direction, expectedDirection);
        EXPECT_EQ(boss->getObjSeqLabel(0),
                  getBs07Label(Bs07Label::kRegionPose[boss->direction * 3 + boss->colour]));
        EXPECT_NE(boss->flags & cBs07::kFlagRumble, 0u);
        // The rumble lasts 150 frames, 100 on hard difficulty.
        const int rumble = stepUntil(w, [&] { return (boss->flags & cBs07::kFlagRumble) == 0; }, 400);
        EXPECT_NEAR(rumble, hard != 0 ? 100 : 150, 2);
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "camel_charge", 400), 0);
        EXPECT_NE(boss->flags & cBs07::kFlagDive, diveAtStart);
        // Both moves reach the player's x 32 above the lower edge; the dive climbs back home.
        const bool dived = (boss->flags & cBs07::kFlagDive) != 0;
        EXPECT_NEAR(boss->getPosition().x, Bs07World::kCameraX - 100.0f, 1.0f);
        EXPECT_NEAR(boss->getPosition().y, dived ? boss->homeY : Bs07World::kCameraY - 88.0f, 1.0f);
        w.h.clearLayers();
    }
}

// The camel ring of each colour: count, spacing and turn sense; then the loop goes on with the
// move that the cycle did not end high after.
TEST(cBs07, CamelRingsByColourAndDifficulty) {
    struct Case {
        uint32_t hard;
        int32_t colour;
        size_t count;
        int interval;
    };
    const Case cases[] = {{0, 0, 10, 9}, {1, 0, 20, 5}, {0, 1, 12, 8}, {0, 2, 11, 9}, {1, 2, 22, 5}};
    for (const Case& c : cases) {
        Bs07World w(c.hard);
        cBs07::SPtr boss = w.spawn();
        boss->colour = c.colour;
        boss->targetX = Bs07World::kCameraX - 100.0f;
        boss->homeY = boss->getPosition().y;
        boss->flags |= cBs07::kFlagDive;
        boss->switchAction<&cBs07::moonStep>(boss.get());
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "camel_charge", 400), 0);
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "camel_shot", 400), 0);
        EXPECT_EQ(camels(w).size(), c.count);
        const Bs07::CamelShellParams& p = camels(w)[0]->params;
        // The step ends right under the player, which counts as a player on the right.
        EXPECT_NEAR(p.spinSpeed, 360.0f / (static_cast<float>(c.count) * static_cast<float>(c.interval)), 1e-4f);
        EXPECT_EQ(p.colour, c.colour);
        EXPECT_EQ(p.endMode, c.colour == 2 ? 1 : 0);
        if (c.colour == 2) { EXPECT_EQ(p.spawnPoint.x, Bs07World::kCameraX + 232.0f); }
        ASSERT_GT(stepUntil(w, [&] { return (boss->flags & cBs07::kFlagCamelShoot) != 0; }, 300), 0);
        EXPECT_NE(boss->flags & cBs07::kFlagCamelStop, 0u);
        // With the dive flag set the loop goes straight to the next cycle, without the way back.
        const float x = boss->getPosition().x;
        ASSERT_GT(stepUntil(w, [&] { return boss->direction != 4; }, 200), 0);
        EXPECT_EQ(boss->getPosition().x, x);
        w.h.clearLayers();
    }
}

TEST(cBs07, BackMoveTowardThePlayerStaysNearTheCamera) {
    for (float playerX : {Bs07World::kCameraX + 300.0f, Bs07World::kCameraX - 300.0f}) {
        Bs07World w;
        w.placePlayer(QorVec3(playerX, Bs07World::kCameraY - 104.0f, 0.0f));
        cBs07::SPtr boss = w.spawn();
        boss->setPosition(QorVec3(Bs07World::kCameraX + (playerX > Bs07World::kCameraX ? 150.0f : -150.0f),
                                  Bs07World::kCameraY - 88.0f, 0.0f));
        boss->homeY = Bs07World::kCameraY + 30.0f;
        boss->switchAction<&cBs07::backMove>(boss.get());
        ASSERT_GT(stepUntil(w, [&] { return boss->colour != 3; }, 200), 0);
        EXPECT_NEAR(boss->getPosition().x, Bs07World::kCameraX + (playerX > Bs07World::kCameraX ? 192.0f : -192.0f),
                    0.5f);
        EXPECT_NEAR(boss->getPosition().y, boss->homeY, 0.5f);
        w.h.clearLayers();
    }
}

TEST(cBs07, CurveOfNoDurationEndsAtOnce) {
    Bs07World w;
    for (cParamEntry& e : paramSheetByHash(Bs07Label::kSheetParams).entries)
        if (e.name.getHash() == hashName("移動：移動時間")) cParamEntry::initFloat(e, "移動：移動時間", 0.0f);
    cBs07::SPtr boss = w.spawn();
    boss->homeY = boss->getPosition().y + 100.0f;
    const QorVec3 start = boss->getPosition();
    boss->switchAction<&cBs07::backMove>(boss.get());
    // Only the wait after the move is left.
    const int frames = stepUntil(w, [&] { return boss->colour != 3; }, 100);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(boss->getPosition().x, start.x);
    EXPECT_EQ(boss->getPosition().y, start.y);
}

// A count of 0 still launches one shell, and a turn speed of 0 does not stall the launch.
TEST(cBs07, CamelRingWithoutCountOrTurnStillEnds) {
    struct Case {
        int32_t count;
        float spin;
        size_t shells;
    };
    for (const Case& c : {Case{0, 4.0f, 1}, Case{2, 0.0f, 2}}) {
        Bs07World w;
        for (cParamEntry& e : paramSheetByHash(Bs07Label::kSheetCamel).entries) {
            if (e.name.getHash() == hashName("キャメルヴォーミットＡ：シェル起動数"))
                cParamEntry::initInteger(e, "キャメルヴォーミットＡ：シェル起動数", c.count);
            if (e.name.getHash() == hashName("キャメルヴォーミットＡ：シェル回転速度"))
                cParamEntry::initFloat(e, "キャメルヴォーミットＡ：シェル回転速度", c.spin);
        }
        cBs07::SPtr boss = w.spawn();
        boss->colour = 0;
        boss->flags |= cBs07::kFlagDive;
        boss->switchAction<&cBs07::camelVaemitA>(boss.get());
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "camel_shot", 100), 0) << c.count;
        EXPECT_EQ(camels(w).size(), c.shells);
        EXPECT_TRUE(std::isfinite(camels(w)[0]->params.spinSpeed));
        EXPECT_GT(stepUntil(w, [&] { return boss->direction != 4; }, 400), 0);
        w.h.clearLayers();
    }
}

// Several whole cycles: the moves alternate from the constructor's bit, and a freeze's end
// restarts the pose it interrupted.
TEST(cBs07, CyclesAlternateMovesAndFreezeRestartsThePose) {
    Bs07World w(0, 12345);
    cBs07::SPtr boss = w.spawn();
    const bool diveFirst = (boss->flags & cBs07::kFlagDive) == 0;
    ASSERT_GT(w.toBattle(), 0);
    const uint32_t pose = boss->getObjSeqLabel(0);
    boss->playObjSeq(getBs07Label(Bs07Label::kFrozen0), 0);
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getObjSeqLabel(0), pose);
    std::vector<bool> dives;
    for (int cycle = 0; cycle < 4; ++cycle) {
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "camel_charge", 2000), 0) << cycle;
        dives.push_back((boss->flags & cBs07::kFlagDive) != 0);
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "jump_standby", 2000), 0) << cycle;
    }
    EXPECT_EQ(dives, (std::vector<bool>{diveFirst, !diveFirst, diveFirst, !diveFirst}));
}

// The empty life is told of every hit that still reaches the boss: it falls once.
TEST(cBs07, FallStartsOncePerLife) {
    Bs07World w;
    cBs07::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    EXPECT_NE(boss->flags & cBs07::kFlagDead, 0u);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitDamage, 0u);
    EXPECT_EQ(w.state(), cBsWork::kStateBattleOver);
    w.state() = 10;
    boss->onDead();
    EXPECT_EQ(w.state(), 10u);
    w.h.step(2);
    EXPECT_EQ(boss->flags & cBs07::kFlagRumble, 0u);
}

}  // namespace

namespace {

// With the target player left of the flyer the ring turns the other way, and the yellow camels
// come in from beyond the left edge.
TEST(cBs07, CamelRingTurnsTheOtherWayForAPlayerOnTheLeft) {
    for (int32_t colour : {0, 2}) {
        Bs07World w;
        w.placePlayer(QorVec3(Bs07World::kCameraX - 150.0f, Bs07World::kCameraY - 104.0f, 0.0f));
        cBs07::SPtr boss = w.spawn();
        boss->colour = colour;
        boss->flags |= cBs07::kFlagDive;
        if (colour == 0) boss->switchAction<&cBs07::camelVaemitA>(boss.get());
        else boss->switchAction<&cBs07::camelVaemitC>(boss.get());
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "camel_charge", 100), 0);
        w.h.step(2);
        const std::vector<Bs07::cEshBs07Camel*> ring = camels(w);
        ASSERT_FALSE(ring.empty());
        EXPECT_LT(ring[0]->params.spinSpeed, 0.0f) << colour;
        EXPECT_EQ(ring[0]->params.spinSpeed, ring[0]->params.shotSpinSpeed);
        if (colour == 2) { EXPECT_EQ(ring[0]->params.spawnPoint.x, Bs07World::kCameraX - 232.0f); }
        w.h.clearLayers();
    }
}

}  // namespace
