// The veiled mages: what the veil stops and when, where each option looks, the row of circles
// and when the attack comes, the wait for the walls before the veil rises again, the screen
// test, and a death that lets the walls finish before everything ends.
#include "game/enemy/em54/cEm54.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em54::cEm54;

// The mage is spawned at (256, 16), on the top of the floor, and the camera starts above it at the
// same x, so a test only has to give offsets from x 256. The destructor empties the layers while
// the world and the held enemies still exist.
struct MageRoom {
    MageRoom() {
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": {"stay": 400, "stay_veil": 400,
            "stay_veil_B": 400, "attack_standby": 400, "attack": 8, "attack_end": 6, "attack_veil": 400,
            "attack_veil_B": 400, "attack_veil_end": 8, "fall": 400, "circle": 400, "circle_end": 4,
            "wall": 400, "wall_end": 4}})";
        w.h.loadSequence("Em_54_a.osb", sprite);
        w.h.loadSequence("Em_54_b.osb", sprite);
        // Fourteen empty rows over one solid row, 64 columns of 16 each: a floor 1024 wide whose
        // top is at y 16, with no wall near the mage.
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~MageRoom() { w.h.clearLayers(); }
    // Variant 0 makes the a mage, any other value the b mage. The raw pointer handed back stays
    // valid because the room keeps its own reference in enemies.
    cEm54* spawn(int32_t variant, uint32_t option) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm54a : createEm54b, QorVec3(256, 16, 0), option);
        enemies.push_back(made);
        return static_cast<cEm54*>(made.get());
    }
    // The player's centre at (dx, dy) from the mage's feet.
    void placeAt(float dx, float dy = 16.0f) {
        w.placePlayer(0, QorVec3(256.0f + dx, dy, 0));
    }
    EnemyWorld w;
    // Declared after the world, so these references are released before the world is destroyed.
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm54, TheVeilStopsItsKindOnlyWhileUpIsNeverHurtAndTheMageNeverFreezes) {
    MageRoom r;
    cEm54* em = r.spawn(0, 1);
    r.w.h.step(3);
    ASSERT_NE(em->veil(), nullptr);
    ASSERT_EQ(em->veil()->veilUp, 1);
    EXPECT_EQ(em->veil()->getObjSeqLabel(0), hashName("stay_veil_B"));
    EXPECT_EQ(em->veil()->getObjSeqLabel(1), hashName("stay_veil"));
    DamageInfo plain;
    plain.attackKind = 1;
    DamageInfo veiled;
    veiled.attackKind = 2;
    const uint32_t spark = hashName("Damage Effect");
    EXPECT_TRUE(em->canTakeDamage(plain));
    // This must be looked up before the veiled blow: canTakeDamage itself raises the spark when it
    // refuses, so afterwards the effect is there.
    EXPECT_EQ(em->findCommonEffect(spark), nullptr);
    EXPECT_FALSE(em->canTakeDamage(veiled));
    EXPECT_NE(em->findCommonEffect(spark), nullptr);
    // The veil refuses even the kind that harms the mage through it; its own spark comes from
    // onGuard, not from this question.
    EXPECT_FALSE(em->veil()->canTakeDamage(plain));
    em->veil()->onGuard(plain);
    EXPECT_NE(em->veil()->findCommonEffect(spark), nullptr);
    // During the row the veil is open and the same blow harms.
    r.placeAt(100.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 10), 0);
    EXPECT_EQ(em->veil()->veilUp, 0);
    EXPECT_EQ(em->veil()->getObjSeqLabel(0), hashName("attack_veil_B"));
    EXPECT_TRUE(em->canTakeDamage(veiled));
    EXPECT_FALSE(em->veil()->canTakeDamage(veiled));
    // The mage takes the call without freezing, even with its veil open.
    em->startFreeze(0, 0);
    r.w.h.step(2);
    EXPECT_FALSE(em->isFrozen());
}

struct Em54OptionCase {
    // The range is compared with searchRect[2], the far edge of the rectangle the mage watches.
    uint32_t option;
    float range;
    bool facesLeft;  // after landing, with a player far behind on the left
};

TEST(cEm54, EachOptionGivesItsFacingAndRangeAndFourAndFiveTurnToTheFirstPlayerOnLanding) {
    // Options 4 and 5 share the ranges of 0 and 2 but get their side from the player. Option 7 has
    // a range of 0 and keeps facing right although the player is on the left.
    const Em54OptionCase cases[] = {{0, 190.0f, true},  {1, 190.0f, false}, {2, 392.0f, true},
                                {3, 392.0f, false}, {4, 190.0f, true},  {5, 392.0f, true},
                                {7, 0.0f, false}};
    for (const Em54OptionCase& c : cases) {
        SCOPED_TRACE(c.option);
        MageRoom r;
        // The player must be in place before the spawn, as options 4 and 5 read it on landing.
        r.placeAt(-1000.0f);
        cEm54* em = r.spawn(0, c.option);
        r.w.h.step(3);
        EXPECT_FLOAT_EQ(em->searchRect[2], c.range);
        EXPECT_FLOAT_EQ(em->searchRect[1], -16.0f);
        EXPECT_FLOAT_EQ(em->searchRect[3], 80.0f);
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, c.facesLeft);
        // The veil's own direction bit follows only a turn made on landing: with options 0 and 2
        // the mage faces left while the veil's bit stays 0.
        EXPECT_EQ(em->veil()->movement().directionFlags & 1u, c.facesLeft && c.option >= 4 ? 1u : 0u);
    }
}

TEST(cEm54, ItSeesAPlayerInFrontWithinItsRangeEightyUpAndSixteenDown) {
    const struct {
        float dx, dy;
        // Option 1 faces right, and each edge is inclusive: 190 ahead is seen and 191 is not, 80
        // up is seen and 81 is not, 16 down is seen and 17 is not.
        bool sees;
    } cases[] = {{0.0f, 16.0f, true},   {190.0f, 16.0f, true}, {191.0f, 16.0f, false}, {-10.0f, 16.0f, false},
                 {100.0f, 80.0f, true}, {100.0f, 81.0f, false}, {100.0f, -16.0f, true}, {100.0f, -17.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        MageRoom r;
        cEm54* em = r.spawn(0, 1);
        r.placeAt(c.dx, c.dy);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 10) > 0, c.sees);
    }
}

TEST(cEm54, TheRowCallsItsCirclesAheadFifteenFramesApartAndTheAttackFollowsTheWarning) {
    // a's row is over before its warning: the rest of the warning is waited after the row.
    const struct {
        int32_t variant;
        std::vector<float> distances;
        // Counted from the first circle. For a, three circles at 15 frames make 45, then 50 more
        // are waited: 95. For b the attack comes at 30, with the third circle, while the fourth is
        // still to come at 45.
        int attackFrame;
    } cases[] = {{0, {80.0f, 118.0f, 156.0f}, 45 + 50}, {1, {48.0f, 80.0f, 112.0f, 144.0f}, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        MageRoom r;
        cEm54* em = r.spawn(c.variant, 0);
        r.placeAt(-100.0f);
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 10), 0);
        ASSERT_EQ(em->shells.size(), c.distances.size());
        // -1 marks a circle not yet seen active, so each one is recorded and measured once, on its
        // first active frame.
        std::vector<int> started(c.distances.size(), -1);
        int attack = -1;
        for (int frame = 0; frame < 200; ++frame) {
            for (size_t i = 0; i < started.size(); ++i) {
                if (started[i] >= 0 || !em->shell(i)->isActive()) continue;
                started[i] = frame;
                // Option 0 faces left, so the distances are subtracted from the mage's x; the
                // circles stand 16 above its feet.
                EXPECT_FLOAT_EQ(em->shell(i)->getPosition().x, 256.0f - c.distances[i]);
                EXPECT_FLOAT_EQ(em->shell(i)->getPosition().y, 32.0f);
            }
            if (attack < 0 && em->getObjSeqLabel(0) == hashName("attack")) attack = frame;
            r.w.h.step();
        }
        for (size_t i = 1; i < started.size(); ++i) EXPECT_EQ(started[i] - started[i - 1], 15);
        EXPECT_EQ(attack - started[0], c.attackFrame);
    }
}

TEST(cEm54, ItWaitsForItsWallsThenLowersAndRaisesTheVeilAndWatchesAgainSixtyLater) {
    MageRoom r;
    cEm54* em = r.spawn(1, 1);
    r.placeAt(100.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_end", 200), 0);
    ASSERT_EQ(em->shellsActive, 1);
    int wallsDone = -1;
    int frame = 0;
    for (; frame < 400 && em->getObjSeqLabel(0) != hashName("stay"); ++frame) {
        // Shell 3 is the last of b's four, so the row is over when it stops being active.
        if (wallsDone < 0 && !em->shell(3)->isActive()) wallsDone = frame;
        r.w.h.step();
    }
    ASSERT_GE(wallsDone, 0);
    // The frame the walls are done, or the next.
    EXPECT_LE(frame - wallsDone, 2);
    // The mage is already back in "stay" here while the veil is still closing: veilUp remains 0
    // until "attack_veil_end" has given way to "stay_veil_B".
    EXPECT_EQ(em->veil()->veilUp, 0);
    EXPECT_EQ(em->veil()->getObjSeqLabel(1), hashName("attack_veil_end"));
    for (int i = 0; i < 20 && em->veil()->getObjSeqLabel(0) != hashName("stay_veil_B"); ++i) r.w.h.step();
    EXPECT_EQ(em->veil()->veilUp, 1);
    const int again = r.w.stepUntilLabel(*em, "attack_standby", 100);
    // The wait is counted from the veil being up again, not from the end of the walls, with two
    // frames of slack.
    EXPECT_GE(again, 60);
    EXPECT_LE(again, 62);
}

TEST(cEm54, OffScreenItNeitherAttacksNorCallsCircles) {
    MageRoom r;
    cEm54* em = r.spawn(0, 1);
    r.placeAt(100.0f);
    // The player is still 100 ahead, well within the range of 190; only the camera, 300 away from
    // the mage, holds the attack back.
    r.w.h.setCamera(QorVec3(256.0f + 300.0f, 120, 0));
    EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 60), -1);
    // 40 (half the first circle's distance) beyond the screen's 216 the circle is refused.
    r.w.h.setCamera(QorVec3(256.0f + 256.0f, 120, 0));
    EXPECT_FALSE(em->castShell(0));
    r.w.h.setCamera(QorVec3(256.0f + 255.0f, 120, 0));
    EXPECT_TRUE(em->castShell(0));
    r.w.h.step();
    // A circle still out refuses a second call.
    EXPECT_FALSE(em->castShell(0));
    r.w.h.setCamera(QorVec3(256, 120, 0));
    // The circle called by hand does not keep the mage from starting its attack once it is on the
    // screen.
    EXPECT_GT(r.w.stepUntilLabel(*em, "attack_standby", 10), 0);
}

TEST(cEm54, KilledWithWallsOutItScoresAndVanishesAtOnceAndEndsWithVeilAndWallsOnceTheyFinish) {
    MageRoom r;
    cEm54* em = r.spawn(0, 1);
    r.placeAt(100.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 200), 0);
    ASSERT_EQ(em->shellsActive, 1);
    // Weak copies, taken before the death, can still be asked about the shells after the mage or
    // the shells have gone.
    std::vector<QorTWeakPointer<Em54Esh::cEm54Esh>> shells = em->shells;
    QorTWeakPointer<Em54::cEm54Veli> veil;
    veil.assign(em->veil());
    em->onDead();
    r.w.h.step();
    ASSERT_EQ(r.w.h.links.slot.scores.size(), 1u);
    EXPECT_EQ(r.w.h.links.slot.scores[0], 300u);
    // Hidden and scored, the mage must still live on: it has to see its cancelled walls finish
    // before it requests its own end.
    EXPECT_EQ(em->visible, 0);
    EXPECT_EQ(em->workFlags & 1u, 1u);
    EXPECT_EQ(em->endRequested, 0);
    EXPECT_EQ(shells[0].get()->cancel, 1);
    int frames = 0;
    while (frames < 60 && em->endRequested == 0) {
        r.w.h.step();
        ++frames;
    }
    EXPECT_NE(em->endRequested, 0);
    // The walls were cut short, far sooner than they would have stood.
    EXPECT_LT(frames, 30);
    // A shell may already be destroyed or only marked to end at this point, so both count as gone.
    for (const auto& s : shells) EXPECT_TRUE(s.get() == nullptr || s.get()->endRequested != 0);
    EXPECT_TRUE(veil.get() == nullptr || veil.get()->endRequested != 0);
}

TEST(cEm54, AWallThatHasGoneNeverHoldsTheMage) {
    MageRoom r;
    cEm54* em = r.spawn(0, 1);
    r.placeAt(100.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 200), 0);
    // The third wall is ended from outside. Its link turns null, and the mage must count a null
    // link as finished, or it would never return to "stay".
    em->shell(2)->requestEnd();
    r.w.h.step(2);
    ASSERT_EQ(em->shell(2), nullptr);
    EXPECT_GT(r.w.stepUntilLabel(*em, "stay", 400), 0);
    EXPECT_EQ(em->shellsActive, 0);
}

TEST(cEm54, AMageThatGoesTakesItsVeilAndWallsWithIt) {
    MageRoom r;
    cEm54* em = r.spawn(1, 1);
    r.w.h.step(2);
    std::vector<QorTWeakPointer<Em54Esh::cEm54Esh>> shells = em->shells;
    QorTWeakPointer<Em54::cEm54Veli> veil;
    veil.assign(em->veil());
    em->requestEnd();
    // This drops the room's reference, so em must not be used from here on; only the weak copies
    // taken above are asked.
    r.enemies.clear();
    r.w.h.step(2);
    for (const auto& s : shells) EXPECT_TRUE(s.get() == nullptr || s.get()->endRequested != 0);
    EXPECT_TRUE(veil.get() == nullptr || veil.get()->endRequested != 0);
}

}  // namespace
