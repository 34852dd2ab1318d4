// Boss 10's body: construction, the poses and their clipping, the poison floor, the appearance
// against the event's states, and the choice of the second form's attacks.
#include "game/boss/bs10/cBs10.h"

#include <gtest/gtest.h>

#include "engine/core/QorRand.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"
#include "tests/game/boss/Bs10World.h"
#include "tests/support/game/cFakePictureScaleLinks.h"

namespace {

using Bs10::cBs10Body;
using namespace Bs10Label;

TEST(cBs10Body, ConstructionTakesNoHits) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    EXPECT_EQ(body->subKind, 10u);
    EXPECT_EQ(body->bossId, 0u);
    EXPECT_EQ(body->getPosition().x, Bs10World::kBodyX);
    EXPECT_EQ(body->getHitParams()->life, 256.0f);
    EXPECT_EQ(body->getHitParams()->lifeRecord->maxLife, 256.0f);
    EXPECT_EQ(body->getHitParams()->lifeRecord->score, 0u);
    EXPECT_EQ(body->movement().centerOffset.y, 20.0f);
    EXPECT_EQ(body->hits().flags & (cHitWork::kHitActive | cHitWork::kHitFlash), 0);
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBody), hashName("Demo_standby"));
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBack), hashName("dead_back"));

    // A player's attack over the body through a whole appearance never takes its life.
    cBossTestAttack::SPtr attack(new cBossTestAttack(8.0f));
    attack->setPosition(body->getPosition() + QorVec3(0.0f, 40.0f, 0.0f));
    w.h.addToLayer(attack.get(), 12);
    ASSERT_TRUE(w.toBattle());
    w.h.step(200);
    EXPECT_EQ(body->getHitParams()->life, 256.0f);
}

// Fight poses draw unclipped; the demo and death poses keep to the play area, in the target
// pixels of a window three times the picture's size, as the program's is.
TEST(cBs10Body, PoseClipping) {
    Bs10World w;
    const cFakePictureScaleLinks tripled(3.0f);
    cBs10Body::SPtr body = w.spawn();
    const cPlayAreaRect& picture = getPlayAreaRect();
    const cPlayAreaRect area{3.0f * picture.x, 3.0f * picture.y, 3.0f * picture.width, 3.0f * picture.height};
    for (uint8_t index = 0; index < 29; ++index) {
        body->playBodyAnim(index);
        const float* clip = body->getObjSeq(cBs10Body::kPartBody)->clipRect;
        EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBody), kBodyTable[index].word) << int(index);
        if (index >= 4 && index <= 18) {
            EXPECT_EQ(clip[2], 0.0f) << int(index);
            EXPECT_EQ(clip[0], 0.0f) << int(index);
        } else {
            EXPECT_EQ(clip[0], area.x) << int(index);
            EXPECT_EQ(clip[1], area.y) << int(index);
            EXPECT_EQ(clip[2], area.width) << int(index);
            EXPECT_EQ(clip[3], area.height) << int(index);
        }
    }
}

// The row is the one under the body when called; the room's floor chip stands either side.
TEST(cBs10Body, PoisonFloorWritesSeventeenCells) {
    for (bool poison : {true, false}) {
        Bs10World w;
        cBs10Body::SPtr body = w.spawn();
        QorScroll* scroll = w.h.scroll();
        const int32_t column = static_cast<int32_t>(Bs10World::kBodyX / 16.0f);
        const uint16_t floor = scroll->getChip(0, column, Bs10World::kFloorRow);
        ASSERT_NE(floor, 0);
        body->setPoisonFloor(poison);
        for (int32_t c = column - 8; c <= column + 8; ++c)
            EXPECT_EQ(scroll->getChip(0, c, Bs10World::kFloorRow), poison ? 783 : 782) << c;
        EXPECT_EQ(scroll->getChip(0, column - 9, Bs10World::kFloorRow), floor);
        EXPECT_EQ(scroll->getChip(0, column + 9, Bs10World::kFloorRow), floor);
        EXPECT_EQ(scroll->getChip(0, column, Bs10World::kFloorRow + 1), 0);
    }
}

// The appearance answers 1 with 2 after the glass opens, 3 with 6 after the pose, and 7 with
// the first form's stay before the javelins.
TEST(cBs10Body, AppearanceAnswersTheStates) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    w.h.step(5);
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBody), hashName("Demo_standby"));
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilLabel(*body, cBs10Body::kPartBody, "Demo_start", 3), 0);
    const int toGlass = w.stepUntilState(2, 400);
    ASSERT_GT(toGlass, 0);
    // Start, two waits of 60, then the glass opening.
    EXPECT_NEAR(toGlass, 2 * Bs10World::kFrames + 120, 4);
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBody), hashName("Demo_glassopen"));
    w.h.step(50);
    EXPECT_EQ(w.state(), 2u);
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBody), hashName("Demo_glassopen"));
    EXPECT_FALSE(body->isObjSeqVisible(cBs10Body::kPartWings));
    w.state() = 3;
    const int toBattle = w.stepUntilState(cBsWork::kStateAppeared, 400);
    ASSERT_GT(toBattle, 0);
    // Glass close, chest close, fade 30, pose 150, spike-fall end, stay.
    EXPECT_NEAR(toBattle, 4 * Bs10World::kFrames + 180, 8);
    EXPECT_TRUE(body->isObjSeqVisible(cBs10Body::kPartWings));
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartWings), hashName("wing"));
    EXPECT_EQ(body->getObjSeqLabel(cBs10Body::kPartBody), hashName("stay_phese1"));
    w.h.step(30);
    EXPECT_EQ(w.state(), cBsWork::kStateAppeared);
    w.state() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_EQ(body->attackPhase, cBs10Body::kPhaseJavelin);
}

// After a repeat the other attack always follows: never three in a row over a seeded run.
TEST(cBs10Body, SecondFormSelection) {
    Bs10World w(88);
    cBs10Body::SPtr body = w.spawn();
    const struct {
        uint8_t phase;
        uint32_t flags;
        uint32_t raw;
        uint8_t next;
        uint32_t flagsAfter;
    } cases[] = {
        {2, 0, 25, 2, 4},  {2, 0, 125, 2, 4}, {2, 0, 26, 3, 0}, {3, 0, 0, 3, 4},
        {3, 0, 99, 2, 0},  {2, 4, 0, 3, 0},   {3, 4, 0, 2, 0},  {3, 4 | 2, 7, 2, 2},
    };
    for (const auto& c : cases) {
        body->attackPhase = c.phase;
        body->bodyFlags = c.flags;
        EXPECT_EQ(body->chooseSecondFormAttack(c.raw), c.next) << int(c.phase) << " " << c.raw;
        EXPECT_EQ(body->bodyFlags, c.flagsAfter);
    }
    EXPECT_EQ(cBs10Body::chooseFirstSecondFormAttack(50), 2);
    EXPECT_EQ(cBs10Body::chooseFirstSecondFormAttack(150), 2);
    EXPECT_EQ(cBs10Body::chooseFirstSecondFormAttack(51), 3);

    body->bodyFlags = 0;
    body->attackPhase = cBs10Body::kPhaseSplitLaser;
    int run = 1;
    int repeats = 0;
    for (int k = 0; k < 200; ++k) {
        const bool forced = (body->bodyFlags & cBs10Body::kFlagRepeated) != 0;
        const uint8_t next = body->chooseSecondFormAttack(forced ? 0u : randomInt(0));
        run = next == body->attackPhase ? run + 1 : 1;
        if (run == 2) ++repeats;
        ASSERT_LE(run, 2) << k;
        if (forced) { EXPECT_NE(next, body->attackPhase); }
        body->attackPhase = next;
    }
    EXPECT_GT(repeats, 10);
}

}  // namespace
