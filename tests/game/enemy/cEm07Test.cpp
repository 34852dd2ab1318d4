// The swelling flyer: the test of the nearest player ahead, the appearing rules, the blow-back
// and swelling of the first hit, and the explosion of its death unless it dies frozen.
#include <gtest/gtest.h>

#include "game/enemy/em07/cBody.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEshStd.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em07Body = Em07::cBody;

TEST(cEm07, TheNearestPlayerIsAheadOnlyStrictlyWithinTheRange) {
    EnemyWorld w;
    // Facing 0 looks right and 1 looks left. Both ends are excluded: 87.5 is ahead, while 88 and 0
    // are not. The height difference of 300 plays no part.
    const struct {
        float dx;
        uint32_t dir;
        bool ahead;
    } cases[] = {{88, 0, false}, {87.5f, 0, true}, {0, 0, false}, {-10, 0, false}, {-10, 1, true}, {-88, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dir);
        w.placePlayer(0, QorVec3(500 + c.dx, 300, 0));
        EXPECT_EQ(isNearestPlayerAhead(88.0f, QorVec3(500, 0, 0), c.dir), c.ahead);
    }
    // A nearer player behind hides one ahead.
    w.placePlayer(0, QorVec3(540, 0, 0));
    w.placePlayer(1, QorVec3(490, 0, 0));
    w.h.links.players = 2;
    // Player 1 is 10 to the left and so the nearest. Player 0, 40 to the right and within 88, is
    // not considered in its place.
    EXPECT_FALSE(isNearestPlayerAhead(88.0f, QorVec3(500, 0, 0), 0));
}

// Spawning is apart from construction so that a test can place its players before the flyer
// exists. The life order names player 0 alone, which makes it the strongest even when a test adds
// player 1.
struct Flyer {
    Flyer() {
        w.loadRows({std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        w.h.links.lifeOrder = {{0, 1}, 1};
    }
    ~Flyer() { w.h.clearLayers(); }
    void spawn(uint32_t p0) { em = w.spawn(createEm07, QorVec3(512, 80, 0), p0); }
    Em07Body& flyer() { return static_cast<Em07Body&>(*em); }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm07, P0TwoAndThreeShowItForTheStrongestAheadWhenTheNearestIsNotAheadWithinRange) {
    // p0 2 faces left: ahead is to the left.
    const struct {
        // The offsets belong to player 0 and player 1. With -200 and 300, player 0 is also the
        // nearest, but lies outside 88, so being the strongest and ahead brings the flyer out. At
        // -60 it is within 88, and the flyer stays hidden.
        float strongest;
        float nearest;
        bool appears;
    } cases[] = {{-200, 300, true}, {-200, -40, false}, {200, 300, false}, {-60, 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strongest << " " << c.nearest);
        Flyer f;
        f.w.placePlayer(0, QorVec3(512 + c.strongest, 64, 0));
        f.w.placePlayer(1, QorVec3(512 + c.nearest, 64, 0));
        f.w.h.links.players = 2;
        // The nearest of the two for the case where player 1 stands 40 ahead.
        f.spawn(2);
        EXPECT_EQ(f.em->movement().directionFlags, 1u);
        EXPECT_EQ(f.w.stepUntilLabel(*f.em, "appear_loop", 5) > 0, c.appears);
    }
}

// Up to the chase, with the player right ahead of the facing (p0 1 faces right).
void appear(Flyer& f) {
    f.w.placePlayer(0, QorVec3(560, 64, 0));
    f.spawn(1);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run.
    ASSERT_GT(f.w.stepUntilLabel(*f.em, "stay0", 80), 0);
}

TEST(cEm07, AFirstHitThrowsItBackThenItSwellsAndLaterHitsOnlyCostLife) {
    Flyer f;
    appear(f);
    DamageInfo hit;
    hit.damage = 1.0f;
    f.em->onDamage(hit);
    const QorVec3 start = f.em->getPosition();
    // Labels are compared by hash, so this one must be spelled letter for letter as the animation
    // has it.
    EXPECT_EQ(f.w.stepUntilLabel(*f.em, "hitstaop", 2), 1);
    // Back against its facing and up, at 24 / k for k of 1 to 29.
    float expected = 0.0f;
    // The sum is about 95 units on each axis. The first step alone is 24, hence the tolerance of
    // 24 below: being off by one frame at the start may cost that much.
    for (int k = 1; k < 30; ++k) expected += 24.0f / static_cast<float>(k);
    f.w.h.step(30);
    EXPECT_NEAR(start.x - f.em->getPosition().x, expected, 24.0f);
    EXPECT_NEAR(f.em->getPosition().y - start.y, expected, 24.0f);
    // The flyer is at rest from here until it swells, so its x must be the same when the new label
    // shows.
    const QorVec3 stopped = f.em->getPosition();
    EXPECT_NEAR(f.w.stepUntilLabel(*f.em, "fat", 40), 30, 1);
    EXPECT_EQ(f.em->getPosition().x, stopped.x) << "it stands still meanwhile";
    EXPECT_EQ(f.flyer().isFat, 1u);
    ASSERT_NE(f.em->freezing().sprites, nullptr);
    // Swelling also changes how it freezes: the ice label and the box follow the larger body, and
    // would no longer fit it if they stayed as they were.
    EXPECT_EQ(f.em->freezing().sprites->freezeLabel, hashName("frozen2"));
    EXPECT_EQ(f.em->freezing().sprites->freezeBoxes[0].width, 32.0f);
    EXPECT_GT(f.w.stepUntilLabel(*f.em, "stay1", kSwellFrames + 3), 0);
    f.em->onDamage(hit);
    f.w.h.step(3);
    EXPECT_EQ(f.em->getObjSeqLabel(0), hashName("stay1"));
    // Two blows of 1 leave 3, so it starts with 5. That is why the kills below deal 5 in one blow.
    EXPECT_FLOAT_EQ(f.em->getHitParams()->life, 3.0f);
}

size_t fragmentsOfEm07(EnemyWorld& w) {
    size_t n = 0;
    for (QorTaskNode* task : w.h.tasksOf(14))
        if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) n += burst->pieces.size();
    return n;
}

TEST(cEm07, AKillFlashesSixtyFramesAndExplodesBySizeAFrozenKillDoesNot) {
    const struct {
        bool fat;
        const char* dying;
        const char* blast;
    } cases[] = {{false, "dead0", "bomb_S"}, {true, "dead1", "bomb_L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dying);
        Flyer f;
        appear(f);
        // Setting the size directly skips the throw and the swelling; the death reads it to choose
        // both its own animation and the blast's.
        f.flyer().isFat = c.fat ? 1 : 0;
        DamageInfo hit;
        hit.damage = 5.0f;
        f.em->onDamage(hit);
        EXPECT_EQ(f.w.stepUntilLabel(*f.em, c.dying, 2), 1);
        // The score is given when the dying starts, 60 frames before the explosion.
        EXPECT_EQ(f.w.h.links.slot.scores, std::vector<uint32_t>{200});
        // A blow while it dies neither restarts the death nor scores again.
        f.w.h.step(20);
        f.em->onDamage(hit);
        // With the 20 frames already stepped this makes 60. Had the second blow restarted the
        // death, the explosion would lie 60 frames ahead, past the limit of 50.
        EXPECT_EQ(f.w.stepUntilLabel(*f.em, "bomb", 50), 40);
        EXPECT_EQ(f.w.h.links.slot.scores, std::vector<uint32_t>{200});
        cEmWork& em = *f.em;
        ASSERT_TRUE(em.isShellAlive(0));
        auto* shell = dynamic_cast<EshStd::cEshStd*>(em.stdShells[0].get());
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->startAnim, hashName(c.blast));
        EXPECT_EQ(shell->getHitParams()->defenceTable->freezeTime, 0.0f) << "the blast cannot be frozen";
        // Both sizes break into the same four fragments.
        EXPECT_EQ(fragmentsOfEm07(f.w), 4u);
        f.w.h.step(2);
        EXPECT_NE(f.em->endRequested, 0);
        // A body hit while dying changes nothing.
        AttackInfo touch;
        f.em->onHitTarget(touch);
    }

    Flyer f;
    appear(f);
    f.flyer().startFreeze(0, 0);
    // The freeze takes hold only in the next step, so isFrozen is asked after it.
    f.w.h.step();
    ASSERT_TRUE(f.em->isFrozen());
    DamageInfo hit;
    hit.damage = 5.0f;
    f.em->onDamageFrozen(hit);
    // No step lies between the blow and this check: a frozen flyer ends at once, without the 60
    // frames of flashing, but still gives its score.
    EXPECT_NE(f.em->endRequested, 0);
    EXPECT_EQ(f.w.h.links.slot.scores, std::vector<uint32_t>{200});
    EXPECT_EQ(f.em->workFlags & 1u, 0u) << "no defeat flag";
    // Two frames leave time for a blast or fragments to appear, so finding neither means that none
    // were made.
    f.w.h.step(2);
    EXPECT_FALSE(f.em->isShellAlive(0));
    EXPECT_EQ(fragmentsOfEm07(f.w), 0u);
}

}  // namespace
