// The stacking cannon: facing and burst by p0, the strip it watches, the burst's timing and its
// shots off screen, the column it stands for, and the chain of deaths along the column.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemy/em05/cEm05.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em05::cEm05;

// Shots are counted by this sound cue, not by the shells themselves, so only a shot that is heard
// counts.
constexpr uint32_t kShotCue = 0xa92d40deu;
const std::vector<std::string> kEm05Floor = {std::string(64, ' '), std::string(64, ' '), std::string(64, ' '),
                                         std::string(64, ' '), std::string(64, '#')};

// The destructor empties the layers while every member still exists. After that the members go in
// reverse order: the cannon first, then the shell links, and the world last.
struct Battery {
    // The factory is called directly because the column's height goes in as its own argument. The
    // default y of 16 is the floor's top.
    explicit Battery(uint32_t p0, uint32_t height = 0, float playerDx = 100.0f, float y = 16.0f) {
        w.loadRows(kEm05Floor);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + playerDx, 16, 0));
        QorVec3 at(512, y, 0);
        em = cEmWork::SPtr(createEm05(&at, 0, p0, height, 0, 0, 0));
        w.h.addToLayer(em.get(), 10);
    }
    ~Battery() { w.h.clearLayers(); }
    cEm05& cannon() { return static_cast<cEm05&>(*em); }
    // The count runs over all sounds recorded since the world was made, so a test that wants the
    // frame of a shot must compare the count before and after a step.
    int shots() const {
        return static_cast<int>(std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                              [](const auto& s) { return s.cue == kShotCue; }));
    }
    std::vector<cEm05*> column() {
        std::vector<cEm05*> out;
        for (QorTaskNode* t : w.h.tasksOf(10))
            if (auto* c = dynamic_cast<cEm05*>(t)) out.push_back(c);
        // Sorting by stackIndex frees the tests from the layer's order: element 0 is the lowest
        // cannon and each next one stands on it. A lone cannon has index -1.
        std::sort(out.begin(), out.end(), [](cEm05* a, cEm05* b) { return a->stackIndex < b->stackIndex; });
        return out;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm05, P0ChoosesTheFacingAndTheShotsOfABurst) {
    const struct {
        uint32_t p0;
        uint32_t facing;
        int shots;
    } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 0, 3}, {3, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p0);
        // The player stands on the side the cannon faces, since it would not start a burst for one
        // behind it.
        Battery b(c.p0, 0, c.facing == 0 ? 100.0f : -100.0f);
        EXPECT_EQ(b.em->movement().directionFlags, c.facing);
        // Rest, warning and the burst, but not the next rest.
        b.w.h.step(120 + 60 + 2 * 21 + 10);
        // The 232 frames reach ten past the third shot, due at about 120 + 60 + 42 = 222. A second
        // round would need another rest of 120 frames first, so a single shot stays single.
        EXPECT_EQ(b.shots(), c.shots);
    }
}

TEST(cEm05, ItSeesOnlyAheadWithinItsRangeAtAnyHeight) {
    const struct {
        // Facing right, the strip includes its far end at 192 but not the cannon's own x, so 0 is
        // unseen and 1 is seen.
        float dx;
        bool seen;
    } cases[] = {{192, true}, {1, true}, {0, false}, {193, false}, {-50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        Battery b(0, 0, c.dx);
        // Only the centre is raised, after the cannon is made; the same sideways limits must hold
        // 200 units higher up.
        b.w.h.links.player[0].center.y += 200.0f;
        EXPECT_EQ(b.w.stepUntilLabel(*b.em, "standby", 200) > 0, c.seen);
    }
}

// Each later shot follows the one before by the interval's 20 frames and the frame of the shot.
TEST(cEm05, ABurstOfThreeTakesTheWarningAndTwoIntervals) {
    Battery b(2);
    const int warned = b.w.stepUntilLabel(*b.em, "standby", 200);
    ASSERT_GT(warned, 120);
    std::vector<int> shotFrames;
    // Frames are counted from the start of the warning. The limit of 200 ends the loop if a shot
    // never comes, and the size check below then fails.
    for (int frame = 1; b.shots() < 3 && frame <= 200; ++frame) {
        const int before = b.shots();
        b.w.h.step();
        if (b.shots() != before) shotFrames.push_back(frame);
    }
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(shotFrames[1] - shotFrames[0], 21);
    EXPECT_EQ(shotFrames[2] - shotFrames[1], 21);
    EXPECT_NEAR(shotFrames[2], 60 + 2 * 21, 1);
    EXPECT_EQ(b.w.stepUntilLabel(*b.em, "stay", 40), 2) << "the rest follows the frame after the done frame";
}

TEST(cEm05, ShotsOffScreenAreCountedNotFired) {
    Battery b(2);
    // The cannon's 16 by 48 around its position lies just beyond the screen's right edge.
    b.w.h.setCamera(QorVec3(512 - 216 - 9, 120, 0));
    // The screen's edge is at 287 + 216 = 503 and the cannon's left side at 512 - 8 = 504, one
    // unit outside. The player is still within range, so the warning starts as usual.
    ASSERT_GT(b.w.stepUntilLabel(*b.em, "standby", 200), 0);
    // These 103 frames are one more than the 102 after which the third shot falls on screen, so
    // the rest is then one frame away instead of two: the unseen burst takes the same time.
    b.w.h.step(60 + 2 * 21 + 1);
    EXPECT_EQ(b.shots(), 0);
    EXPECT_EQ(b.w.stepUntilLabel(*b.em, "stay", 5), 1);
}

TEST(cEm05, AColumnAlternatesItsFacingAndRestsSixteenApartAboveTheFloor) {
    // Placed at y 80, the column has to come down to the floor at 16.
    Battery b(1, 4, -100.0f, 80.0f);
    std::vector<cEm05*> column = b.column();
    ASSERT_EQ(column.size(), 4u);
    b.w.h.step(60);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column[i]->stackIndex, i);
        // The lowest cannon keeps the facing of p0, here 1 for left, and each one above turns the
        // other way: 1, 0, 1, 0.
        EXPECT_EQ(column[i]->movement().directionFlags, i % 2 == 0 ? 1u : 0u);
        EXPECT_FLOAT_EQ(column[i]->homePos.y, 16.0f + 16.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(column[i]->getPosition().y, column[i]->homePos.y);
    }
    EXPECT_EQ(column[0]->linkBelow.get(), nullptr);
    EXPECT_EQ(column[1]->linkBelow.get(), column[0]);
    EXPECT_EQ(column[2]->linkAbove.get(), column[3]);
    EXPECT_EQ(column[3]->linkAbove.get(), nullptr);
    // Released by the set layer, the placed cannon takes the column with it.
    EXPECT_FALSE(b.cannon().onReleaseFromSet(true, 0));
    // The loop skips index 0, the placed cannon itself, whose release is the call above.
    for (int i = 1; i < 4; ++i) EXPECT_NE(column[i]->endRequested, 0);
}

TEST(cEm05, AColumnIsNeverTallerThanTheScreenAndASingleCannonHasNone) {
    // Heights 0 and 1 both give a lone cannon outside any column. The last height would be
    // negative as a signed 32-bit number, and must still be cut to 16 and not to none.
    const struct {
        uint32_t height;
        size_t cannons;
        int32_t index;
    } cases[] = {{0, 1, -1}, {1, 1, -1}, {3, 3, 0}, {16, 16, 0}, {1000000, 16, 0}, {0x80000000u, 16, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Battery b(0, c.height);
        EXPECT_EQ(b.column().size(), c.cannons);
        EXPECT_EQ(b.cannon().stackIndex, c.index);
        b.cannon().endStack();
    }
}

TEST(cEm05, WithoutAFloorTheCannonStaysWhereItWasPlaced) {
    Battery b(0, 0, 100.0f, 80.0f);
    b.w.loadRows({std::string(64, ' ')});
    QorVec3 at(300, 80, 0);
    cEmWork::SPtr floating(createEm05(&at, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(static_cast<cEm05&>(*floating).homePos.y, 80.0f);
    b.w.h.addToLayer(floating.get(), 10);
    // The 130 frames outlast the rest of 120. The player is 312 to the right, beyond the range of
    // 192, so the cannon goes on resting.
    b.w.h.step(130);
    EXPECT_FLOAT_EQ(floating->getPosition().y, 80.0f);
    EXPECT_EQ(floating->getObjSeqLabel(0), hashName("stay"));
}

// Bit 0 of workFlags marks a defeat. It is set before the cannon's end is requested, so it gives
// the frame in which each one is killed.
int defeatedOf(const std::vector<cEm05*>& column) {
    int n = 0;
    for (cEm05* c : column) n += (c->workFlags & 1u) != 0;
    return n;
}

TEST(cEm05, KillingTheMiddleCannonKillsItsNeighboursSixFramesLaterEachWithItsScore) {
    for (bool frozenTop : {false, true}) {
        SCOPED_TRACE(frozenTop);
        Battery b(0, 3);
        std::vector<cEm05*> column = b.column();
        ASSERT_EQ(column.size(), 3u);
        b.w.h.step(30);
        if (frozenTop) {
            column[2]->startFreeze(0, 0);
            b.w.h.step();
            ASSERT_TRUE(column[2]->isFrozen());
        }
        // These references keep the cannons alive once they leave their layer; without them the
        // plain pointers in column could dangle at the checks below.
        std::vector<cEmWork::SPtr> held(column.begin(), column.end());
        DamageInfo hit;
        hit.damage = 9.0f;
        column[1]->onDamage(hit);
        b.w.h.step();
        EXPECT_EQ(defeatedOf(column), 1);
        // The first step shows one defeat, five more change nothing, and the seventh brings both
        // neighbours at once, a frozen one above included.
        b.w.h.step(5);
        EXPECT_EQ(defeatedOf(column), 1);
        b.w.h.step();
        EXPECT_EQ(defeatedOf(column), 3);
        EXPECT_EQ(b.w.h.links.slot.scores, (std::vector<uint32_t>{300, 300, 300}));
        // A cannon already dying is not started again.
        column[0]->destroyByChain();
        b.w.h.step(8);
        EXPECT_EQ(b.w.h.links.slot.scores.size(), 3u);
        for (cEm05* c : column) EXPECT_NE(c->endRequested, 0);
    }
}

TEST(cEm05, WithoutAScenePlacingAColumnBuildsOnlyTheOneCannon) {
    // There is no EnemyWorld in this test, so the parameter sheets are registered here before the
    // cannon is created.
    registerEnemyParamSheets();
    const QorVec3 at(0, 0, 0);
    cEmWork::SPtr em(createEm05(&at, 0, 0, 4, 0, 0, 0));
    EXPECT_EQ(static_cast<cEm05&>(*em).stackIndex, -1);
    EXPECT_EQ(static_cast<cEm05&>(*em).linkAbove.get(), nullptr);
}

}  // namespace
