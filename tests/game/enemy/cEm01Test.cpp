// The walking bones: when each variant rises for each placement, how the straight walker falls
// and turns, how the pacer paces, gravity after a freeze, and the gold one's coins.
#include <gtest/gtest.h>

#include "game/enemy/em01/cEm01a.h"
#include "game/enemy/em01/cEm01b.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em01::TypeA::cEm01a;
using Em01::TypeB::cEm01b;

// A floor from x 0 to 1024 at y 16.
const std::vector<std::string> kLongFloor = {std::string(64, ' '), std::string(64, ' '), std::string(64, '#')};

// One placement to try. The two distances are equal for a player who stands still, and differ in
// sign for one who passes the enemy.
struct AppearCase {
    const char* name;
    EnemyFactory factory;
    // Selects the rule for rising: 0 and 1 go by distance, 2 waits for the player to get past, and
    // 3 needs no player near. Values beyond these never rise.
    uint32_t p0;
    float firstDx;  // the player's place from the enemy while it lands
    float laterDx;  // and from frame 10 on
    bool appears;
};

// The limits are pinned from both sides: with p0 0 a player 128 away wakes it and one 129 away
// does not, and a player at exactly its own x doesn't either. With p0 2 the player starts 50 in
// front, and the limit behind depends on the variant: 216 for the straight walker, 128 for the
// pacer.
TEST(cEm01, EachPlacementRisesForItsPlayerDistance) {
    const AppearCase cases[] = {
        {"p0 0 just in range", createEm01a, 0, 128, 128, true},
        {"p0 0 just out of range", createEm01a, 0, 129, 129, false},
        {"p0 0 facing left", createEm01a, 0, -100, -100, true},
        {"p0 0 the player right above", createEm01a, 0, 0, 0, false},
        {"p0 1 up to 208", createEm01a, 1, 208, 208, true},
        {"p0 1 beyond 208", createEm01b, 1, 209, 209, false},
        {"p0 2 in front never", createEm01a, 2, 50, 100, false},
        {"p0 2 passed by 216", createEm01a, 2, 50, -216, false},
        {"p0 2 passed by more than 216", createEm01a, 2, 50, -217, true},
        {"p0 2 the pacer passed by 128", createEm01b, 2, 50, -128, false},
        {"p0 2 the pacer passed by more", createEm01b, 2, 50, -129, true},
        {"p0 3 at once", createEm01a, 3, 2000, 2000, true},
        {"p0 outside the table", createEm01a, 7, 10, 10, false},
        {"p0 outside the table, negative", createEm01b, 0xffffffffu, 10, -300, false},
    };
    for (const AppearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps a risen enemy or a moved player from reaching the next
        // one.
        EnemyWorld w;
        w.loadRows(kLongFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + c.firstDx, 16, 0));
        cEmWork::SPtr em = w.spawn(c.factory, QorVec3(512, 16, 0), c.p0);
        // These frames pass with the player at the first distance, so the p0 2 cases have seen the
        // player in front before the jump to the other side.
        w.h.step(10);
        w.placePlayer(0, QorVec3(512 + c.laterDx, 16, 0));
        // The frame count is above 0 when the label showed up within the 10 frames and -1 when it
        // didn't.
        EXPECT_EQ(w.stepUntilLabel(*em, "appear", 10) > 0, c.appears);
        w.h.clearLayers();
    }
}

TEST(cEm01, RisingTakesTheFrameAfterTheTriggerThenWalksWhenAppearEnds) {
    EnemyWorld w;
    w.loadRows(kLongFloor);
    w.h.setCamera(QorVec3(512, 120, 0));
    cEmWork::SPtr em = w.spawnRising(createEm01a, QorVec3(512, 16, 0));
    const QorVec3 centre(0, 16, 0);
    // Before it rises, the offset point's x is the largest finite float, so it is no usable place.
    // Once "appear" plays, the point's y is the enemy's own 16.
    EXPECT_FLOAT_EQ(em->getOffsetPoint(0).x, 3.4028235e38f);
    const int appear = w.stepUntilLabel(*em, "appear", 20);
    EXPECT_EQ(appear, 3);
    EXPECT_FLOAT_EQ(em->getOffsetPoint(0).y, centre.y);
    // The size is asserted first because the next lines index the list. It also proves that rising
    // plays one sound, not one a frame.
    ASSERT_EQ(w.h.links.sounds.size(), 1u);
    EXPECT_EQ(w.h.links.sounds[0].cue, 0x143f6bedu);
    EXPECT_EQ(w.h.links.sounds[0].bank, 0x8003u);
    // It walks in the frame after the appear animation has ended.
    EXPECT_EQ(w.stepUntilLabel(*em, "walk", 30), kAppearFrames + 1);
    w.h.clearLayers();
}

// The player 30 units to the right is within the 128 of p0 0 and wakes it.
TEST(cEm01, TheStraightWalkerWalksOffALedgeAndTurnsOnlyAtWalls) {
    EnemyWorld w;
    // A ledge at x 160 down to the floor at y 16; a wall from x 320.
    w.loadRows({std::string(20, ' ') + "#", std::string(20, ' ') + "#", "##########" + std::string(10, ' ') + "#",
                std::string(21, '#')});
    w.h.setCamera(QorVec3(160, 120, 0));
    w.placePlayer(0, QorVec3(130, 48, 0));
    cEmWork::SPtr em = w.spawn(createEm01a, QorVec3(100, 48, 0), 0);
    ASSERT_GT(w.stepUntilLabel(*em, "walk", 40), 0);
    // The player has done its part by waking the enemy, and the rest of the walk is tested without
    // a registered one.
    w.h.links.player[0].registered = false;
    w.h.step();
    EXPECT_FLOAT_EQ(em->getSpeed(0), 1.25f);
    float lastX = em->getPosition().x;
    bool fell = false;
    // The loop ends at the first turn. From x 100 to the wall at 320 is 220 units, 176 frames at
    // 1.25 each, so 200 frames leave some slack while still ending the test if it never turns.
    for (int i = 0; i < 200 && em->movement().directionFlags == 0; ++i) {
        w.h.step();
        if (em->getPosition().y < 48.0f && !fell) {
            fell = true;
            EXPECT_FLOAT_EQ(em->getPosition().x - lastX, 1.25f) << "keeps its speed off the ledge";
        }
        // Updated after the check, so the difference measured there is the travel of a single
        // frame.
        lastX = em->getPosition().x;
    }
    EXPECT_TRUE(fell);
    EXPECT_FLOAT_EQ(em->getPosition().y, 16.0f);
    EXPECT_EQ(em->movement().directionFlags, 1u) << "turned at the wall";
    EXPECT_GT(em->getPosition().x, 300.0f);
    // The speed is read one frame after the turn: facing 1 goes with -1.25, as facing 0 went with
    // 1.25.
    w.h.step();
    EXPECT_FLOAT_EQ(em->getSpeed(0), -1.25f);
    w.h.clearLayers();
}

// Frames from the first walking frame to each turn.
std::vector<int> turnFrames(EnemyWorld& w, cEmWork& em, int frames) {
    std::vector<int> turns;
    // Taken before the first step, so an enemy that already faces left doesn't count as having
    // turned.
    uint32_t facing = em.movement().directionFlags;
    for (int i = 1; i <= frames; ++i) {
        w.h.step();
        if (em.movement().directionFlags != facing) turns.push_back(i);
        facing = em.movement().directionFlags;
    }
    return turns;
}

// The long floor lets the length of the leg decide the turns, while the platform is shorter than a
// leg, so there its edges decide.
TEST(cEm01, ThePacerTurnsEveryLegAndAtBothEdgesOfAShortPlatform) {
    {
        EnemyWorld w;
        w.loadRows(kLongFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        cEmWork::SPtr em = w.spawnRising(createEm01b, QorVec3(512, 16, 0));
        EXPECT_EQ(em->subKind, 117u);
        ASSERT_GT(w.stepUntilLabel(*em, "walk", 40), 0);
        // 192 / 0.75 frames a leg; the frame of each turn starts the next leg's count.
        const std::vector<int> turns = turnFrames(w, *em, 800);
        ASSERT_EQ(turns.size(), 3u);
        EXPECT_EQ(turns[0], 256);
        EXPECT_EQ(turns[1] - turns[0], 257);
        EXPECT_EQ(turns[2] - turns[1], 257);
        w.h.clearLayers();
    }
    {
        EnemyWorld w;
        // A platform from x 64 to 128 over a pit.
        w.loadRows({std::string(16, ' '), "    ####        ", std::string(16, ' ')});
        w.h.setCamera(QorVec3(96, 120, 0));
        cEmWork::SPtr em = w.spawnRising(createEm01e, QorVec3(96, 32, 0));
        EXPECT_EQ(em->subKind, 118u);
        ASSERT_GT(w.stepUntilLabel(*em, "walk", 40), 0);
        // Crossing the 64 units takes about 85 frames at 0.75. From the middle, the turns come at
        // about 43, 128 and 213, so 300 frames allow the three that are asked for.
        const std::vector<int> turns = turnFrames(w, *em, 300);
        EXPECT_GE(turns.size(), 3u);
        EXPECT_FLOAT_EQ(em->getPosition().y, 32.0f) << "never falls";
        EXPECT_GE(em->getPosition().x, 64.0f);
        EXPECT_LE(em->getPosition().x, 128.0f);
        w.h.clearLayers();
    }
}

// Freezing takes the gravity flag from both variants. What differs is the thaw, which gives it
// back to the straight walker alone, as the pacer walks without it.
TEST(cEm01, AfterAFreezeOnlyTheStraightWalkerHasGravity) {
    for (EnemyFactory factory : {createEm01a, createEm01b}) {
        EnemyWorld w;
        w.loadRows(kLongFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        cEmWork::SPtr em = w.spawnRising(factory, QorVec3(512, 16, 0));
        ASSERT_GT(w.stepUntilLabel(*em, "walk", 40), 0);
        em->startFreeze(0, 0);
        w.h.step();
        EXPECT_TRUE(em->isFrozen());
        EXPECT_EQ(em->movement().flags & cHitWork::kMoveGravity, 0u);
        // Ending the freeze's coroutine group is what thaws the enemy. The walk label and the
        // flags are read without another step, so they must be restored at once.
        em->stopCoroutines(cHitWork::kGroupFreeze);
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("walk"));
        // The expected value is itself a comparison: true in the round of createEm01a, false in
        // that of createEm01b.
        EXPECT_EQ((em->movement().flags & cHitWork::kMoveGravity) != 0, factory == createEm01a);
        w.h.clearLayers();
    }
}

// Counts the pieces among the tasks of layer 16 that play "coineff". Tasks of other types fail the
// cast and are skipped, and so are pieces with another label.
size_t coinsOf(EnemyWorld& w) {
    size_t n = 0;
    for (QorTaskNode* task : w.h.tasksOf(16)) {
        if (auto* piece = dynamic_cast<EffBrokenPiece::cPiece*>(task)) n += piece->getObjSeqLabel(0) == hashName("coineff");
    }
    return n;
}

// Both ways of dying give the same 2500 points; only the coins and their sound depend on the
// freeze.
TEST(cEm01, TheGoldOneGivesItsPointsAndBurstsIntoCoinsUnlessShatteredFrozen) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "plain");
        EnemyWorld w;
        w.loadRows(kLongFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        cEmWork::SPtr em = w.spawnRising(createEm01g, QorVec3(512, 16, 0));
        EXPECT_EQ(em->subKind, 138u);
        ASSERT_GT(w.stepUntilLabel(*em, "walk", 40), 0);
        EXPECT_EQ(em->getHitEffectIndex(), 1);
        EXPECT_EQ(em->getDeathEffectIndex(), 36);
        // Drops the sound of the rising, so that the first entry checked below belongs to the hit.
        w.h.links.sounds.clear();
        DamageInfo hit;
        hit.damage = 0.5f;  // any hit
        // The frozen case calls the frozen handler directly. No freeze is started, so the enemy is
        // still in its walk when it is hit.
        if (frozen)
            em->onDamageFrozen(hit);
        else
            em->onDamage(hit);
        w.h.step();
        // Either sign of the end is accepted, since after one frame the enemy may have ended or
        // only have asked to.
        EXPECT_TRUE(em->hasEnded() || em->endRequested != 0);
        // Comparing the whole list shows that the points are given once and not for each coin.
        EXPECT_EQ(w.h.links.slot.scores, std::vector<uint32_t>{2500});
        // The emptiness test comes first, since a shattered enemy may leave no sound at all to
        // index.
        const bool coinCue = !w.h.links.sounds.empty() && w.h.links.sounds[0].cue == 0x3a360e67u;
        EXPECT_EQ(coinCue, !frozen);
        EXPECT_EQ(coinsOf(w), frozen ? 0u : 10u);
        w.h.clearLayers();
    }
}

}  // namespace
