// The hidden bomber: whom it sees on which side, how far it throws, when it throws again, the
// ice of its wind-up, its turns, its deaths and the bomb it never leaves behind.
#include "game/enemy/em43/cEm43.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em43::cEm43;

// Length in frames of both the "bomb" and the "fragment_shell" label. They run out quickly, while
// the labels of 400 outlast the waits below, so leaving one of those is the bomber's own decision
// and not the end of an animation.
constexpr int kBurstFrames = 6;

struct BomberRoom {
    BomberRoom() {
        const std::string sprite =
            R"({"cells": [{"size": [8, 8]}], "labels": {"stay": 400, "attack_standby": 400, "attack": 8,
                "fragment_dead": 12, "shell": 400, "bomb": )" + std::to_string(kBurstFrames) +
            R"(, "fragment_shell": )" + std::to_string(kBurstFrames) + "}}";
        w.h.loadSequence("Em_43_a.osb", sprite);
        w.h.loadSequence("Em_43_b.osb", sprite);
        // Fourteen empty rows above one solid row. With tiles of 16 units the top of the ground is
        // at y 16, the height at which spawn() places the bomber, so it starts at ground level and
        // not in a fall.
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    // A destructor's body runs before its members are destroyed, so the layers are cleared while
    // the world and the enemies still exist.
    ~BomberRoom() { w.h.clearLayers(); }
    cEm43* spawn(int32_t variant, uint32_t option, float x = 256.0f) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm43a : createEm43b, QorVec3(x, 16, 0), option);
        // This strong pointer is what keeps the returned raw pointer usable. A test that clears
        // enemies must not use its em afterwards.
        enemies.push_back(made);
        return static_cast<cEm43*>(made.get());
    }
    // Steps until the bomber winds up; the frames stepped, or -1.
    int stepUntilWindUp(cEm43& em, int frames = 20) { return w.stepUntilLabel(em, "attack_standby", frames); }
    EnemyWorld w;
    // Declared after the world, so destroyed before it: the room lets go of its enemies while
    // their world is still there.
    std::vector<cEmWork::SPtr> enemies;
};

struct RangeCase {
    uint32_t option;
    float dx;  // player centre x minus the bomber's
    float dy;
    bool attacks;
};

// The rows pin the limits: 160 to the left is seen and 161 is not, and 200 of height makes no
// difference. Options 0 and 2 attack to the left, 1 and 3 to the right, 5 to neither side.
TEST(cEm43, EachOptionWatchesItsSideWithinItsRangeAtAnyHeight) {
    const RangeCase cases[] = {
        {0, -160.0f, 0.0f, true},  {0, -161.0f, 0.0f, false}, {0, 0.0f, 0.0f, false},   {0, 40.0f, 0.0f, false},
        {0, -40.0f, 200.0f, true}, {1, 160.0f, 0.0f, true},   {1, -40.0f, 0.0f, false}, {2, -40.0f, 0.0f, true},
        {3, 40.0f, 0.0f, true},    {3, -40.0f, 0.0f, false},  {5, 40.0f, 0.0f, false},  {5, -40.0f, 0.0f, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " dx " << c.dx << " dy " << c.dy);
        BomberRoom r;
        cEm43* em = r.spawn(0, c.option);
        r.w.placePlayer(0, QorVec3(256.0f + c.dx, 16.0f + c.dy - 16.0f + 8.0f, 0.0f));
        // Sets the centre directly so that dx holds exactly: for -161 it lies at x 95, one unit
        // past the range.
        r.w.h.links.player[0].center = QorVec3(256.0f + c.dx, 24.0f + c.dy, 0.0f);
        // A row without an attack runs the full 20 frames and gets -1, which makes the comparison
        // false.
        EXPECT_EQ(r.stepUntilWindUp(*em) > 0, c.attacks);
    }
}

// The offset is 28, so a player 60 away gives 60 + 28 = 88. At 200 the sum would be 228, and the
// throw is held at 144.
TEST(cEm43, TheThrowIsTheDistancePlusItsOffsetWithinItsBoundsFromBehindTheHand) {
    const std::pair<float, float> cases[] = {{0.0f, 28.0f}, {60.0f, 88.0f}, {200.0f, 144.0f}};
    for (const auto& [dx, expected] : cases) {
        SCOPED_TRACE(dx);
        BomberRoom r;
        cEm43* em = r.spawn(0, 3);
        // Option 3 watches the right, so the first row's player stands half a unit to that side.
        // Its 0.5 + 28 = 28.5 still fits the tolerance of 0.6 below.
        r.w.placePlayer(0, QorVec3(256.0f + dx + (dx == 0.0f ? 0.5f : 0.0f), 16, 0));
        // Far players are seen only within the range: make the range wide enough for this row.
        em->searchRange = 400.0f;
        ASSERT_GT(r.stepUntilWindUp(*em), 0);
        EXPECT_EQ(em->freezing().sprites->freezeLabel, hashName("frozen2"));
        // By the 31st frame the wind-up is over and the bomb thrown, so its distance and launch
        // point can be read.
        r.w.h.step(31);
        ASSERT_TRUE(em->bombOut);
        EXPECT_NEAR(em->bomb()->distance, expected, 0.6f);
        EXPECT_FLOAT_EQ(em->bomb()->launchPos.x, 256.0f - 16.0f);
        EXPECT_FLOAT_EQ(em->bomb()->launchPos.y, 32.0f);
        // The ice is the standing one again once it stands.
        r.w.stepUntilLabel(*em, "stay", 20);
        EXPECT_EQ(em->freezing().sprites->freezeLabel, hashName("frozen0"));
    }
}

TEST(cEm43, OffScreenItStaysWoundUpAndThrowsAgainOnlyOnceItsBombIsBackAtRest) {
    BomberRoom r;
    cEm43* em = r.spawn(1, 3);
    r.w.placePlayer(0, QorVec3(300, 16, 0));
    ASSERT_GT(r.stepUntilWindUp(*em), 0);
    r.w.h.setCamera(QorVec3(1000, 120, 0));
    // Sixty frames is well past the 31 that suffice for a throw on screen, so it is the camera
    // that holds this one back.
    r.w.h.step(60);
    EXPECT_FALSE(em->bombOut);
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("attack_standby"));
    r.w.h.setCamera(QorVec3(256, 120, 0));
    // One frame is enough, because the wind-up has already run its time and the throw waits for
    // nothing but the screen.
    r.w.h.step();
    EXPECT_TRUE(em->bombOut);
    // Recovery (90 frames for b), then it waits for the bomb, then winds up again.
    int frames = r.stepUntilWindUp(*em, 300);
    ASSERT_GT(frames, 90);
    EXPECT_FALSE(em->bombOut);
}

TEST(cEm43, OptionsTwoAndThreeTurnToTheHealthierAfterEachAttackAndZeroAndOneNever) {
    for (uint32_t option : {1u, 3u}) {
        SCOPED_TRACE(option);
        BomberRoom r;
        cEm43* em = r.spawn(0, option);
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        r.w.placePlayer(1, QorVec3(100, 16, 0));
        // Player 1 leads the life order but stands on the left, where a bomber facing right does
        // not look, so the first attack still picks player 0.
        r.w.h.links.lifeOrder = {{1, 0}, 2};
        ASSERT_GT(r.stepUntilWindUp(*em), 0);
        EXPECT_EQ(em->target, 0u);
        r.w.h.step(200);
        // Bit 0 set means facing left. After the attack option 3 has turned towards player 1 at x
        // 100, while option 1 still faces right.
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, option == 3u);
    }
}

TEST(cEm43, TheTwoPlayerChoiceAttacksInTheSameFrameAndTheIndexOrderOneInTheNext) {
    int frames[2] = {0, 0};
    for (int twoPlayers = 0; twoPlayers < 2; ++twoPlayers) {
        BomberRoom r;
        cEm43* em = r.spawn(0, 1);
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        if (twoPlayers != 0) {
            // Both players are now in range on the right, 44 and 64 away, so the life order
            // decides and the farther player 1 becomes the target.
            r.w.placePlayer(1, QorVec3(320, 16, 0));
            r.w.h.links.lifeOrder = {{1, 0}, 2};
        }
        frames[twoPlayers] = r.stepUntilWindUp(*em);
        EXPECT_EQ(em->target, twoPlayers != 0 ? 1u : 0u);
    }
    EXPECT_EQ(frames[0], frames[1] + 1);
}

TEST(cEm43, AStandingDeathPlaysOrBurstsAndTheBomberEndsWithItsBombOnceItIsAtRest) {
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        BomberRoom r;
        cEm43* em = r.spawn(variant, 3);
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        ASSERT_GT(r.stepUntilWindUp(*em), 0);
        r.w.h.step(31);
        ASSERT_TRUE(em->bombOut);
        QorTWeakPointer<Em43Esh::cEm43Esh> bomb;
        // A weak pointer watches the bomb without prolonging its life, so at the end either null
        // or a set endRequested proves that it went.
        bomb.assign(em->bomb());
        em->hits().params->life = 0.0f;
        em->onDead();
        r.w.h.step();
        // b bursts into eight pieces instead of playing a death.
        EXPECT_EQ(em->getObjSeqLabel(0) == hashName("fragment_dead"), variant == 0);
        size_t pieces = 0;
        for (QorTaskNode* task : r.w.h.tasksOf(14))
            if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) pieces += burst->pieces.size();
        EXPECT_EQ(pieces, variant == 1 ? 8u : 0u);
        EXPECT_EQ(em->workFlags & 1u, 1u);
        // Hidden, it waits for the bomb in flight before both end.
        for (int i = 0; i < 20; ++i) r.w.h.step();
        // Twenty frames cover the 12 of a's "fragment_dead", so both variants are hidden by now,
        // yet neither has asked to end.
        EXPECT_EQ(em->visible, 0);
        EXPECT_EQ(em->endRequested, 0);
        for (int i = 0; i < 200 && em->endRequested == 0; ++i) r.w.h.step();
        EXPECT_NE(em->endRequested, 0);
        EXPECT_TRUE(bomb.get() == nullptr || bomb.get()->endRequested != 0);
    }
}

TEST(cEm43, ItStandsInItsIdlePoseWhileItDropsToItsFloor) {
    BomberRoom r;
    // Uses the world's spawn because the room's own fixes y at 16. The local pointer holds the
    // enemy instead of the enemies list.
    cEmWork::SPtr em = r.w.spawn(createEm43a, QorVec3(256, 80, 0), 1);
    r.w.h.step(3);
    ASSERT_FALSE(em->isOnGround());
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("stay"));
    for (int i = 0; i < 60 && !em->isOnGround(); ++i) r.w.h.step();
    EXPECT_FLOAT_EQ(em->getPosition().y, 16.0f);
    r.w.h.step(5);
    EXPECT_EQ(em->movement().flags & cHitWork::kMoveGravity, 0u);
}

TEST(cEm43, ADeadBomberWhoseBombWasEndedFromOutsideStillEnds) {
    BomberRoom r;
    cEm43* em = r.spawn(1, 3);
    r.w.placePlayer(0, QorVec3(300, 16, 0));
    ASSERT_GT(r.stepUntilWindUp(*em), 0);
    r.w.h.step(31);
    ASSERT_TRUE(em->bombOut);
    // Ends the bomb in mid-flight, so it cannot come back to rest. The dead bomber must accept the
    // missing bomb as reason enough to end, or it would wait for good.
    em->bomb()->requestEnd();
    r.w.h.step(2);
    ASSERT_EQ(em->bomb(), nullptr);
    em->hits().params->life = 0.0f;
    em->onDead();
    for (int i = 0; i < 10 && em->endRequested == 0; ++i) r.w.h.step();
    EXPECT_NE(em->endRequested, 0);
}

TEST(cEm43, ABomberThatGoesTakesItsIdleBombWithIt) {
    BomberRoom r;
    cEm43* em = r.spawn(0, 5);
    r.w.h.step();
    QorTWeakPointer<Em43Esh::cEm43Esh> bomb;
    bomb.assign(em->bomb());
    ASSERT_NE(bomb.get(), nullptr);
    em->requestEnd();
    // Drops the room's strong pointer as well, so em must not be used from here on; the weak
    // pointer to the bomb stays valid to ask.
    r.enemies.clear();
    r.w.h.step(2);
    EXPECT_TRUE(bomb.get() == nullptr || bomb.get()->endRequested != 0);
}

}  // namespace

namespace {

TEST(cEm43, KilledInTheIceItPlaysNothingAndHidesAtOnce) {
    BomberRoom r;
    cEm43* em = r.spawn(0, 5);
    r.w.h.step(3);
    em->startFreeze(0, 0);
    // The freeze takes hold some frames after startFreeze(), so the loop waits for it, five frames
    // at most.
    for (int i = 0; i < 5 && !em->isFrozen(); ++i) r.w.h.step();
    ASSERT_TRUE(em->isFrozen());
    DamageInfo blow;
    blow.damage = 100.0f;
    em->onDamageFrozen(blow);
    // The killing blow shatters the ice, as the hit pass does.
    em->hitFrozenBody(1.0f);
    em->stopCoroutines(cHitWork::kGroupFreeze);
    // A single frame must do: a standing death of this variant would now be playing
    // "fragment_dead" and still be visible.
    r.w.h.step();
    EXPECT_FALSE(em->deathAnimation);
    EXPECT_NE(em->getObjSeqLabel(0), hashName("fragment_dead"));
    EXPECT_EQ(em->visible, 0);
    EXPECT_EQ(em->workFlags & 1u, 1u);
}

}  // namespace
