// The blade throwers: the distance they keep, the seconds timer and its throws, the blades and
// the boomerang that comes back to be caught, and the pieces they break into.
#include "game/enemy/em31/cBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorRand.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/shell/EshEm31.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em31Body = Em31::cBody;
using Em31::cEm31B;

// Fourteen blank rows sit over one solid row, so the floor's surface is at y 16, the height at
// which throwers and players are placed. The tests pass state around as raw pointers into the
// layers, which hold only until the next step may remove the work.
struct ThrowerRoom {
    ThrowerRoom() {
        // The poses that should hold are given 400 frames so they outlast the waits in the tests.
        // The lengths 40, 16 and 30 are short because the tests wait for those animations to end.
        // Shell_pos at (14, 20) is the hand offset that the throw tests add back to the thrower's
        // position.
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": {
            "stay": 400, "stay1": 400, "walk0": 400, "walk1": 400, "walk2": 400, "walk3": 400,
            "attack_standby_upper": {"length": 40, "nodes": {"Shell_pos": {"cell": 0, "x": 14, "y": 20}}},
            "attack_standby_lower": {"length": 40, "nodes": {"Shell_pos": {"cell": 0, "x": 14, "y": 20}}},
            "attack_upper": {"length": 16, "nodes": {"Shell_pos": {"cell": 0, "x": 14, "y": 20}}},
            "attack_lower": {"length": 16, "nodes": {"Shell_pos": {"cell": 0, "x": 14, "y": 20}}},
            "attack_upper_back": 16, "attack_lower_back": 16, "shell": 400, "shell_back_standby": 30,
            "shell_back": 400, "frozen0": 400, "frozen1": 400, "frozen2": 400, "frozen3": 400,
            "fragment1": 32, "fragment2": 32, "fragment3": 32, "fragment4": 32}})";
        w.h.loadSequence("Em_31_a.osb", sprite);
        w.h.loadSequence("Em_31_b.osb", sprite);
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(512, 120, 0));
    }
    // A destructor's body runs before the members are destroyed, so the layers are emptied while
    // the world and the held enemies still exist.
    ~ThrowerRoom() { w.h.clearLayers(); }
    // Variant 0 makes the thrower of straight blades, any other value the boomerang thrower. The
    // pointer kept in enemies holds the work for the room's lifetime, so a test can still read the
    // returned raw pointer after the enemy has asked to end.
    Em31Body* spawn(int32_t variant, QorVec3 at = QorVec3(512, 16, 0)) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm31a : createEm31b, at, 0);
        enemies.push_back(made);
        return static_cast<Em31Body*>(made.get());
    }
    void placePlayer(float x) {
        w.placePlayer(0, QorVec3(x, 16, 0));
        // The trailing 1 is the number of entries in use. The second zero only fills the pair and
        // does not list a player twice.
        w.h.links.lifeOrder = {{0, 0}, 1};
    }
    // Picks the blades out of layer 14 by type, since broken pieces live there too. A blade that
    // has asked to end but is still in the layer is included, so tests that go on stepping move
    // the result into a weak pointer first.
    std::vector<EshEm31::cBase*> blades() {
        std::vector<EshEm31::cBase*> out;
        for (QorTaskNode* task : w.h.tasksOf(14))
            if (auto* blade = dynamic_cast<EshEm31::cBase*>(task)) out.push_back(blade);
        return out;
    }
    // Adds up the pieces inside the burst managers rather than counting managers, so one burst of
    // four gives 4.
    size_t pieces() {
        size_t n = 0;
        for (QorTaskNode* task : w.h.tasksOf(14))
            if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) n += burst->pieces.size();
        return n;
    }
    // Steps until the work's part 0 shows the label; the frames stepped, or -1.
    int stepUntil(cWork& work, const char* label, int frames) {
        // The step comes before the check, so a label that is already showing gives 1 at the
        // earliest, never 0.
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (work.getObjSeqLabel(0) == hashName(label)) return i;
        }
        return -1;
    }
    // Steps until either standby label plays; the frames stepped, or -1.
    int stepUntilStandby(Em31Body& em, int frames) {
        // Which of the two poses comes up depends on a random draw, so tests that leave the draw
        // alone have to accept either.
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            const uint32_t l = em.getObjSeqLabel(0);
            if (l == hashName("attack_standby_upper") || l == hashName("attack_standby_lower")) return i;
        }
        return -1;
    }
    // Members are destroyed in reverse order. With the world declared first, the enemy pointers
    // are released while it still exists.
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm31, ItBacksOffWithin128ClosesInBeyond176AndKeepsItsWayBetween) {
    // Thirty frames for 20 pixels is a walk of 2/3 a frame. At 100 the thrower moves away from the
    // player, at 200 towards it, and the negative distances mirror both.
    const struct {
        float dx;
        float moved;  // along x over 30 frames
    } cases[] = {{100.0f, -20.0f}, {-100.0f, 20.0f}, {200.0f, 20.0f}, {-200.0f, -20.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        ThrowerRoom r;
        Em31Body* em = r.spawn(0);
        r.placePlayer(512.0f + c.dx);
        // Lets the thrower pick its direction before the start point is read, so the 30 frames
        // measured are all walking.
        r.w.h.step(3);
        const float start = em->getPosition().x;
        r.w.h.step(30);
        EXPECT_NEAR(em->getPosition().x - start, c.moved, 1.5f);
        // It faces its target whichever way it walks.
        EXPECT_EQ(em->movement().directionFlags & 1u, c.dx > 0.0f ? 0u : 1u);
        // Only the closing-in cases continue. The player is put 150 away from where the thrower
        // now stands, and ten frames at 2/3 bring that to about 143, still between 128 and 176, so
        // no new choice of direction is due.
        if (std::fabs(c.dx) > 176.0f) {
            // Between the two distances the way it walks stays.
            r.placePlayer(em->getPosition().x + (c.dx > 0.0f ? 150.0f : -150.0f));
            const float before = em->moveDirection;
            r.w.h.step(10);
            EXPECT_EQ(em->moveDirection, before);
        }
    }
}

TEST(cEm31, TheSecondsTimerRunsFrozenTooAndAThrowWaitsItsVariantsInterval) {
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        ThrowerRoom r;
        Em31Body* em = r.spawn(variant);
        // A distance of 150 lies between the two limits, so the thrower has no cause to turn
        // around while its timer is measured.
        r.placePlayer(512.0f + 150.0f);
        // The first throw comes a second after it appears, then 40 frames of standby.
        const int first = r.stepUntilStandby(*em, 90);
        EXPECT_NEAR(first, 60, 12);
        // The pose is drawn at random here, so the test reads which one came up, checks it against
        // attackKind (1 for upper) and waits for the matching throw.
        const bool upper = em->getObjSeqLabel(0) == hashName("attack_standby_upper");
        EXPECT_EQ(upper, em->attackKind == 1);
        EXPECT_EQ(r.w.stepUntilLabel(*em, upper ? "attack_upper" : "attack_lower", 50), 40);
        r.w.h.step();
        const std::vector<EshEm31::cBase*> thrown = r.blades();
        ASSERT_EQ(thrown.size(), 1u);
        // From the hand node, mirrored by the facing.
        EXPECT_NEAR(thrown[0]->getPosition().y, em->getPosition().y + 20.0f, 0.01f);
        // Facing right, the blade should be 14 + 2 x 8/3 = 19.33 ahead of the thrower. The sum is
        // for the straight blade's constant speed, so the boomerang is left out.
        if (variant == 0) {
            // Two frames of flight at 8/3 since it left the hand.
            EXPECT_NEAR(thrown[0]->getPosition().x, em->getPosition().x + 14.0f + 16.0f / 3.0f, 0.01f);
        }
        // Gives the throw time to set the next interval: 1.5 seconds for the straight blade, 2 for
        // the boomerang, which is still out at this point.
        r.w.h.step(10);
        if (variant == 0) {
            EXPECT_FLOAT_EQ(em->attackInterval, 1.5f);
        } else {
            EXPECT_FLOAT_EQ(em->attackInterval, 2.0f);
        }
        // Frozen for a second, it still counts.
        const float before = em->attackTimer;
        // The second argument picks the ice entry. It has to be 0 for both variants, because a
        // thrower whose boomerang is out has just one entry left.
        em->startFreeze(0, 0);
        r.w.h.step(60);
        EXPECT_TRUE(em->isFrozen());
        // Sixty frames add one second, and the tolerance of 0.05 allows three frames either way.
        // The check that it is still frozen comes first, so the count cannot be credited to an
        // early thaw.
        EXPECT_NEAR(em->attackTimer - before, 1.0f, 0.05f);
    }
}

TEST(cEm31, AnEvenDrawThrowsUpperAndAnOddOneLower) {
    for (uint32_t odd : {0u, 1u}) {
        SCOPED_TRACE(odd);
        ThrowerRoom r;
        Em31Body* em = r.spawn(0);
        // At 200 the thrower is beyond 176 and has to walk, which gives the test a clear change
        // from walk0 to stay to wait for.
        r.placePlayer(512.0f + 200.0f);
        // It walks up to its timer, stops and stands 10 frames before it decides.
        ASSERT_GT(r.w.stepUntilLabel(*em, "walk0", 10), 0);
        ASSERT_GT(r.w.stepUntilLabel(*em, "stay", 90), 0);
        // Looks for the lowest seed whose first draw has the wanted low bit, trying it on a
        // separate generator so that the game's own is not advanced.
        uint32_t seed = 1;
        while ((QorRand(seed, 2, 3, 4).next() & 1u) != odd) ++seed;
        // Set during the ten standing frames, so that the decision takes the first draw from this
        // state. Any other draw from the game's generator in between would shift the result.
        QorRand::game().setState(seed, 2, 3, 4);
        EXPECT_GT(r.w.stepUntilLabel(*em, odd != 0 ? "attack_standby_lower" : "attack_standby_upper", 12), 0);
    }
}

TEST(cEm31, BladeAFliesStraightAndAnyBlowBreaksItWithASpark) {
    ThrowerRoom r;
    Em31Body* em = r.spawn(0);
    r.placePlayer(512.0f - 150.0f);
    ASSERT_GT(r.stepUntilStandby(*em, 90), 0);
    // Forty frames of standby and one more for the blade to be in its layer.
    r.w.h.step(41);
    std::vector<EshEm31::cBase*> thrown = r.blades();
    ASSERT_EQ(thrown.size(), 1u);
    // The blade may be removed during the steps below. The weak pointer then gives null, where the
    // raw one would dangle.
    QorTWeakPointer<EshEm31::cBase> blade;
    blade.assign(thrown[0]);
    const float x = blade.get()->getPosition().x;
    r.w.h.step(3);
    // Three frames at 8/3 make 8, to the left because the player stands there.
    EXPECT_NEAR(blade.get()->getPosition().x - x, -8.0f, 0.01f);
    EXPECT_EQ(blade.get()->handler.get(), nullptr);
    DamageInfo blow;
    // With zero damage, it is the blow itself that has to break the blade, not a loss of life.
    blow.damage = 0.0f;
    blade.get()->onDamage(blow);
    r.w.h.step(2);
    EXPECT_TRUE(blade.get() == nullptr || blade.get()->endRequested != 0);
}

TEST(cEm31, TheBoomerangTurns192OutHoversAndIsCaughtOnlyOnItsWayBack) {
    ThrowerRoom r;
    auto* em = static_cast<cEm31B*>(r.spawn(1));
    r.placePlayer(512.0f + 150.0f);
    ASSERT_GT(r.stepUntilStandby(*em, 90), 0);
    r.w.h.step(41);
    std::vector<EshEm31::cBase*> thrown = r.blades();
    ASSERT_EQ(thrown.size(), 1u);
    QorTWeakPointer<EshEm31::cBase> boomerang;
    boomerang.assign(thrown[0]);
    // The hand is 14 ahead of the thrower, which faces right towards the player. The 192 of the
    // flight is measured from here.
    const float start = em->getPosition().x + 14.0f;
    ASSERT_TRUE(em->handler);
    // While it is out: no throw, the second poses and only the second pose's ice.
    EXPECT_FALSE(em->isAttackReady());
    EXPECT_EQ(em->freezing().spriteCount, 1u);
    EXPECT_EQ(em->freezing().sprites->freezeLabel, hashName("frozen2"));
    // A box naming the second entry finds none now.
    em->startFreeze(0, 1);
    r.w.h.step();
    EXPECT_FALSE(em->isFrozen());
    // The throwing animation lasts 16 frames, so by now it has given way to one of the poses used
    // while the boomerang is out.
    r.w.h.step(20);
    const uint32_t pose = em->getObjSeqLabel(0);
    EXPECT_TRUE(pose == hashName("stay1") || pose == hashName("walk2") || pose == hashName("walk3"));
    ASSERT_GT(r.stepUntil(*boomerang.get(), "shell_back_standby", 60), 0);
    EXPECT_NEAR(boomerang.get()->getPosition().x - start, 192.0f, 4.0f);
    // The hover lasts as long as the 30 frames the sprite gives shell_back_standby.
    EXPECT_EQ(r.stepUntil(*boomerang.get(), "shell_back", 40), 30);
    EXPECT_GT(r.w.stepUntilLabel(*em, "attack_upper_back", 120) + r.w.stepUntilLabel(*em, "attack_lower_back", 1), 0);
    EXPECT_TRUE(boomerang.get() == nullptr || boomerang.get()->endRequested != 0);
    EXPECT_FALSE(em->handler);
    // Catching the boomerang undoes what the throw changed: the handler is empty and both ice
    // entries are back.
    EXPECT_EQ(em->freezing().spriteCount, 2u);
    r.w.h.step(11);
    // A catch earns the short interval of 1 second, against 2 after a boomerang that is lost or
    // broken.
    EXPECT_FLOAT_EQ(em->attackInterval, 1.0f);
}

TEST(cEm31, ALostOrBrokenBoomerangFreesTheThrowerWithTheLongerInterval) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        ThrowerRoom r;
        auto* em = static_cast<cEm31B*>(r.spawn(1));
        r.placePlayer(512.0f + 150.0f);
        ASSERT_GT(r.stepUntilStandby(*em, 90), 0);
        r.w.h.step(41);
        std::vector<EshEm31::cBase*> thrown = r.blades();
        ASSERT_EQ(thrown.size(), 1u);
        // A blow to the boomerang reaches the thrower within two steps. Ending the boomerang
        // directly tells it nothing, so the thrower's own time limit has to free it.
        if (broken) {
            DamageInfo blow;
            thrown[0]->onDamage(blow);
            r.w.h.step(2);
            EXPECT_FALSE(em->handler);
        } else {
            // Gone without a word: the thrower waits out the six seconds.
            thrown[0]->requestEnd();
            // Six seconds are 360 frames. At 300 the handler is still held although the boomerang
            // is gone, and 62 more bring the count to 362, just past the limit.
            r.w.h.step(300);
            EXPECT_TRUE(em->handler);
            r.w.h.step(62);
            EXPECT_FALSE(em->handler);
        }
        EXPECT_FLOAT_EQ(em->attackInterval, 2.0f);
        // Being freed restarts the timer, so the longer interval is waited in full. Less than 0.1
        // means under six frames have been counted since.
        EXPECT_LT(em->attackTimer, 0.1f);
    }
}

TEST(cEm31, WithoutAThrowerTheBoomerangFliesOnOutOfRange) {
    ThrowerRoom r;
    EshEm31::Params params;
    params.type = EshEm31::Params::kBoomerangB;
    params.position = QorVec3(512, 40, 0);
    EshEm31::cBase::SPtr made(params.create());
    r.w.h.addToLayer(made.get(), 14);
    QorTWeakPointer<EshEm31::cBase> boomerang;
    boomerang.assign(made.get());
    // Drops the test's own reference, leaving the layer to hold the boomerang, so the weak pointer
    // can become null when it is removed.
    made = nullptr;
    int frames = 0;
    // Ends on removal or on a request to end, whichever is seen first. The cap of 400 turns a
    // boomerang that never leaves into a failed check instead of an endless loop.
    while (boomerang.get() != nullptr && boomerang.get()->endRequested == 0 && frames < 400) {
        r.w.h.step();
        ++frames;
        if (frames == 60) {
            EXPECT_NEAR(boomerang.get()->getPosition().x, 512.0f + 192.0f, 4.0f);
        }
    }
    EXPECT_LT(frames, 400);
    // For a type it does not know, create gives null and not some default blade, so callers have
    // to check the result.
    EshEm31::Params other;
    other.type = 2;
    EXPECT_EQ(other.create(), nullptr);
}

TEST(cEm31, ItFallsTwiceAsFastAndBreaksIntoFourPiecesButNoneInTheIce) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        ThrowerRoom r;
        Em31Body* em = r.spawn(0, QorVec3(512, 200, 0));
        r.placePlayer(512.0f + 150.0f);
        r.w.h.step(12);
        // One step of the 21-frame curve a frame would have fallen some 33 by now.
        EXPECT_LT(em->getPosition().y, 200.0f - 60.0f);
        r.w.h.step(20);
        // After 32 frames in all the thrower must have landed and be resting on the floor's
        // surface.
        EXPECT_NEAR(em->getPosition().y, 16.0f, 0.5f);
        if (frozen) {
            em->onDeadFrozen();
        } else {
            // onDead is called directly, with no damage behind it, so the life is brought to 0 by
            // hand to match a real death.
            em->hits().params->life = 0.0f;
            em->onDead();
        }
        r.w.h.step();
        EXPECT_EQ(r.pieces(), frozen ? 0u : 4u);
        // Bit 0 is set after both deaths, and the 300 points are given exactly once: comparing the
        // whole list would also catch a second award.
        EXPECT_EQ(em->workFlags & 1u, 1u);
        EXPECT_EQ(r.w.h.links.slot.scores, std::vector<uint32_t>{300});
    }
}

}  // namespace
