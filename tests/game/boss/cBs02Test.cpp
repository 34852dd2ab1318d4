// Boss 02's body and attacks: life by difficulty, the appearance, the patrol and its swing, the
// choice of spores and footholds from the arrivals, the press and its conditions, and the freeze
// in the press body.
#include "game/boss/bs02/cBs02.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "tests/game/boss/Bs02World.h"

namespace {

using Bs02::cBs02;

TEST(cBs02, LifeSpeedsAndStartByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs02World w(hard);
        cBs02::SPtr boss = w.spawn();
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 144.0f : 96.0f);
        EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 3500u);
        EXPECT_EQ(boss->subKind, 2u);
        EXPECT_EQ(boss->getPosition().x, 20088.0f);
        EXPECT_EQ(boss->getPosition().y, 552.0f);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_FLOAT_EQ(boss->speedX, hard != 0 ? 1.4f : 0.8f);
        EXPECT_FLOAT_EQ(boss->pressWarnTime, hard != 0 ? 30.0f : 60.0f);
        EXPECT_EQ(boss->sporeEvery, 2);
        EXPECT_EQ(boss->footholdEvery, 6);
        EXPECT_EQ(boss->pressReady, 1u);
        EXPECT_EQ(boss->goingDown, 1u);
    }
}

TEST(cBs02, AppearanceRisesAndReportsItsStates) {
    Bs02World w;
    cBs02::SPtr boss = w.spawn();
    std::vector<uint32_t> states;
    w.state() = cBsWork::kStateAppear;
    for (int i = 0; i < 400 && w.state() != cBsWork::kStateAppeared; ++i) {
        w.h.step();
        if (states.empty() || states.back() != w.state()) states.push_back(w.state());
    }
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 6}));
    EXPECT_NEAR(boss->getPosition().y, 552.0f + 64.0f, 0.01f);
    // It holds until the event lets the fight begin.
    for (int i = 0; i < 30; ++i) w.h.step();
    EXPECT_EQ(boss->actionState, cBs02::kActionApp);
    w.state() = cBsWork::kStateBattle;
    w.h.step();
    EXPECT_EQ(boss->actionState, cBs02::kActionMove);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
    EXPECT_EQ(boss->home.x, 20088.0f);
}

TEST(cBs02, PatrolSwingAndTheAttacksItsArrivalsChoose) {
    Bs02World w;
    cBs02::SPtr boss = w.spawn();
    ASSERT_GE(w.toBattle(*boss), 0);
    const QorVec3 home = boss->home;
    float minX = home.x, maxX = home.x, minY = home.y, maxY = home.y;
    bool firstLeft = false, firstDown = false, sawFirstX = false, sawFirstY = false;
    std::vector<uint32_t> sporeBottoms;
    int footholdTop = -1;
    int32_t lastAction = boss->actionState;
    for (int i = 0; i < 6000 && footholdTop < 0; ++i) {
        w.h.step();
        const QorVec3 p = boss->getPosition();
        if (!sawFirstX && p.x != home.x) {
            sawFirstX = true;
            firstLeft = p.x < home.x;
        }
        if (!sawFirstY && p.y != home.y) {
            sawFirstY = true;
            firstDown = p.y < home.y;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        if (boss->actionState != lastAction) {
            if (boss->actionState == cBs02::kActionSpore) sporeBottoms.push_back(boss->bottomCount);
            if (boss->actionState == cBs02::kActionFoothold) footholdTop = static_cast<int>(boss->topCount);
            lastAction = boss->actionState;
        }
    }
    EXPECT_TRUE(firstLeft);
    EXPECT_TRUE(firstDown);
    EXPECT_NEAR(minX, home.x - 128.0f, 0.01f);
    EXPECT_NEAR(maxX, home.x + 128.0f, 0.01f);
    // A leg of fractional length ends up to one frame's travel past its end.
    EXPECT_NEAR(minY, home.y - 14.0f, 0.41f);
    EXPECT_NEAR(maxY, home.y + 14.0f, 0.41f);
    ASSERT_GE(sporeBottoms.size(), 3u);
    EXPECT_EQ(sporeBottoms[0], 1u);
    EXPECT_EQ(sporeBottoms[1], 3u);
    EXPECT_EQ(sporeBottoms[2], 5u);
    EXPECT_EQ(footholdTop, 6);
    // The foothold replaces the patrol and gives it back once its mushrooms are gone (without a
    // floor the last waves sink a long way) and its animations end.
    EXPECT_EQ(boss->pressReady, 1u);
    int back = -1;
    for (int i = 1; i <= 3000 && back < 0; ++i) {
        w.h.step();
        if (boss->actionState == cBs02::kActionMove) back = i;
    }
    EXPECT_GT(back, 0);
    EXPECT_EQ(boss->attackedOnce, 1u);
}

// The press at half life: its trigger, the fall after the warning, the landing on the floor, the
// change to the mushroom body and back, and the climb to the height it started from.
TEST(cBs02, PressFallsLandsChangesAndClimbsBack) {
    for (uint32_t hard : {0u, 1u}) {
        Bs02World w(hard);
        w.loadFloor();
        cBs02::SPtr boss = w.spawn();
        ASSERT_GE(w.toBattle(*boss), 0);
        boss->attackedOnce = 1;
        const float half = boss->getHitParams()->lifeRecord->maxLife * 0.5f;
        boss->getHitParams()->life = half + 1.0f;
        w.h.links.player[0].registered = true;
        w.h.links.player[0].position = boss->getPosition() + QorVec3(15.0f, -100.0f, 0.0f);
        w.h.step();
        EXPECT_EQ(boss->actionState, cBs02::kActionMove) << "above half life";
        boss->getHitParams()->life = half;
        const int charge = w.stepUntilLabel(*boss, 0, "press_charge", 3);
        ASSERT_GT(charge, 0);
        EXPECT_EQ(boss->actionState, cBs02::kActionPress);
        EXPECT_EQ(boss->pressReady, 0u);
        const float startY = boss->getPosition().y;
        const int fall = w.stepUntilLabel(*boss, 0, "press_fall", 200);
        EXPECT_NEAR(fall, hard != 0 ? 30 : 60, 1) << hard;
        int landed = -1, landedFrames = 0;
        for (int i = 0; i < 400; ++i) {
            w.h.step();
            if (boss->pressLanded != 0) {
                ++landedFrames;
                if (landed < 0) landed = i;
            }
            if (boss->mushroomForm != 0) break;
        }
        ASSERT_GE(landed, 0);
        EXPECT_EQ(landedFrames, 1);
        EXPECT_NEAR(boss->getPosition().y, Bs02World::kFloorTop, 0.5f);
        EXPECT_EQ(boss->freezing().sprites, &Bs02Record::kFreezeB);
        // Back to the beauty form, the chance on the floor, and the climb.
        int patrol = -1;
        for (int i = 1; i <= 2000 && patrol < 0; ++i) {
            w.h.step();
            if (boss->actionState == cBs02::kActionMove) patrol = i;
        }
        ASSERT_GT(patrol, 0);
        EXPECT_EQ(boss->mushroomForm, 0u);
        EXPECT_EQ(boss->freezing().sprites, &Bs02Record::kFreezeA);
        EXPECT_NEAR(boss->getPosition().y, startY, 0.2f);
        // The next press waits for a foothold attack.
        for (int i = 0; i < 30; ++i) {
            w.h.step();
            EXPECT_NE(boss->actionState, cBs02::kActionPress);
        }
    }
}

TEST(cBs02, PressConditionsFromThePlayers) {
    struct Case {
        float playerX;  // from the boss
        float bossX;    // from home
        uint8_t movingRight;
        bool starts;
    };
    const Case cases[] = {
        {20.0f, 0.0f, 0, true},      {-20.0f, 0.0f, 1, true},   {21.0f, 0.0f, 0, false},
        {200.0f, 120.0f, 0, false},  // beyond the far bound but inside the band is not enough
        {100.0f, 130.0f, 0, true},   // out of the band, player right of the right bound, moving left
        {100.0f, 130.0f, 1, false},  // the same while moving right
        {-100.0f, -130.0f, 1, true},
    };
    for (const Case& c : cases) {
        Bs02World w;
        cBs02::SPtr boss = w.spawn();
        boss->home = boss->getPosition();
        boss->setPosition(boss->home + QorVec3(c.bossX, 0.0f, 0.0f));
        boss->attackedOnce = 1;
        boss->getHitParams()->life = 48.0f;
        boss->movingRight = c.movingRight;
        boss->updateMoveRange();
        w.h.links.players = 1;
        w.h.links.player[0].registered = true;
        const QorVec3 at = boss->getPosition() + QorVec3(c.playerX, 0.0f, 0.0f);
        w.h.links.player[0].position = at;
        w.h.links.player[0].center = at;
        w.h.links.lifeOrder.count = 1;
        w.h.links.lifeOrder.player[0] = 0;
        EXPECT_EQ(boss->canStartPress(), c.starts) << c.playerX << " " << c.bossX;
        boss->attackedOnce = 0;
        EXPECT_FALSE(boss->canStartPress());
    }
}

TEST(cBs02, FreezeInThePressBodyLiftsAndPutsBack) {
    Bs02World w;
    cBs02::SPtr boss = w.spawn();
    boss->playObjSeq(hashName("press_landing"), 0);
    const float y = boss->getPosition().y;
    boss->onFreezeStart();
    EXPECT_EQ(boss->getPosition().y, y + 48.0f);
    boss->playObjSeq(hashName("frozen0"), 0);
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getPosition().y, y);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("press_landing"));
    // Out of the press body nothing moves.
    boss->playObjSeq(hashName("move"), 0);
    boss->onFreezeStart();
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getPosition().y, y);
}

}  // namespace
