// Boss 09's footings: the row's layout, the staggered rise and the standing count, the hover and
// its hold modes, breaking and regrowing, the death scythe's return one screen lower, and a row
// that loses its master.
#include "game/gimmick/bossroom/bs09/cGmkBs09Footing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gimmick/bossroom/bs09/cGmkBs09RoomLinks.h"
#include "tests/game/boss/Bs09World.h"

namespace {

using namespace GmkBs09;

// A solid box takes part while it is linked into the scroll engine's list.
bool boxOn(cGmkBs09Footing& f) {
    const QorObjAdjust& box = *f.solids().boxes.at(0).box;
    return box.next != &box;
}

class FootingRow : public ::testing::Test {
protected:
    void build(bool hard = false) {
        boss = w.spawn();
        master = createBs09FootingMaster(w.camera, hard, boss.get());
        ASSERT_NE(master, nullptr);
        hold = cGmkBs09FootingMaster::SPtr(master);
        for (QorTaskNode* t : w.h.tasksOf(cGmkBs09Footing::kLayer))
            if (auto* f = dynamic_cast<cGmkBs09Footing*>(t)) row[f->index()] = f;
    }
    // The row's place: the build point is 96 below the given boss position.
    float place(int i) const { return w.camera.y - 96.0f + row[i]->height(); }
    void rise(bool hard = false) {
        build(hard);
        master->appearSignal = 1;
        w.h.step(140);
    }

    Bs09World w;
    // The master's link; it never enters its appearance here.
    BS09::cBs09::SPtr boss;
    cGmkBs09FootingMaster* master = nullptr;
    cGmkBs09FootingMaster::SPtr hold;
    cGmkBs09Footing* row[cGmkBs09Footing::kCount] = {};
};

TEST(cGmkBs09Footing, LayoutOfTheRow) {
    const struct {
        float x;
        uint32_t parameter;
        const char* label;
    } rows[cGmkBs09Footing::kCount] = {
        {0, 6, "block_1cellA"},     {-16, 5, "block_1cellB"},   {16, 7, "block_1cellC"},    {-40, 4, "block_2cellA"},
        {40, 8, "block_2cellB"},    {-72, 3, "block_2cellC"},   {72, 9, "block_2cellA"},    {-104, 2, "block_2cellB"},
        {104, 10, "block_2cellC"},  {-136, 1, "block_2cellA"},  {136, 11, "block_2cellB"},  {-168, 0, "block_2cellC"},
        {168, 12, "block_2cellA"},  {-200, 12, "block_2cellC"}, {200, 12, "block_2cellA"},
    };
    for (uint8_t i = 0; i < cGmkBs09Footing::kCount; ++i) {
        EXPECT_EQ(cGmkBs09Footing::xOffset(i), rows[i].x) << int(i);
        EXPECT_EQ(cGmkBs09Footing::parameterNumber(i), rows[i].parameter) << int(i);
        EXPECT_STREQ(cGmkBs09Footing::blockLabel(i), rows[i].label) << int(i);
    }
}

TEST_F(FootingRow, RisesStaggeredAndCountsItselfStanding) {
    build();
    // Gimmicks of type word 42.
    for (cGmkBs09Footing* f : row) {
        EXPECT_EQ(f->getWorkKind(), cWork::kKindGimmick);
        EXPECT_EQ(f->subKind, cGmkBs09Footing::kTypeWord);
    }
    EXPECT_EQ(row[11]->getPosition().y, place(11) - 152.0f);
    EXPECT_EQ(master->trackedHeight, w.camera.y - 96.0f);
    w.h.step(10);
    EXPECT_EQ(row[3]->getPosition().y, place(3) - 152.0f);
    master->appearSignal = 1;
    int full = -1;
    for (int frame = 1; frame <= 160 && full < 0; ++frame) {
        w.h.step();
        if (master->standingCount == 15) full = frame;
    }
    // The last to rise (12) waits 12 frames first.
    EXPECT_NEAR(full, 12 + 120 + 2, 2);
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(row[i]->getPosition().y, place(i), 4.01f) << i;
    EXPECT_EQ(row[13]->visible, 0);
    EXPECT_EQ(row[14]->visible, 0);
}

TEST_F(FootingRow, HardRowHidesNineAndTenAndCountsThirteenEarly) {
    build(true);
    master->appearSignal = 1;
    int thirteen = -1;
    for (int frame = 1; frame <= 160 && thirteen < 0; ++frame) {
        w.h.step();
        if (master->standingCount >= 13) thirteen = frame;
    }
    EXPECT_GT(thirteen, 0);
    EXPECT_EQ(row[9]->visible, 0);
    EXPECT_EQ(row[10]->visible, 0);
    // Footings 11 and 12 are still rising when the count passes 13.
    EXPECT_LT(row[12]->getPosition().y, place(12) - 1.0f);
}

TEST_F(FootingRow, HoverSwingsAQuarterOfItsWidthAndHolds) {
    rise();
    // Footing 3 hovers 16 wide starting downward: 4 down, 4 back up, 4 up, 4 back, 60 frames each.
    cGmkBs09Footing& f = *row[3];
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 240; ++i) {
        w.h.step();
        low = std::min(low, f.getPosition().y);
        high = std::max(high, f.getPosition().y);
    }
    EXPECT_NEAR(low, place(3) - 4.0f, 0.05f);
    EXPECT_NEAR(high, place(3) + 4.0f, 0.05f);
    // Mode 1 stops a footing of direction 1 at its low point, one of direction -1 at its high.
    master->holdMode = 1;
    w.h.step(240);
    EXPECT_NEAR(f.getPosition().y, place(3) - 4.0f, 0.05f);
    EXPECT_NEAR(row[5]->getPosition().y, place(5) + 8.0f, 0.05f);
    w.h.step(60);
    EXPECT_NEAR(f.getPosition().y, place(3) - 4.0f, 0.05f);
    master->holdMode = 3;
    w.h.step(240);
    const float y3 = f.getPosition().y;
    w.h.step(60);
    EXPECT_EQ(f.getPosition().y, y3);
    master->holdMode = 0;
    w.h.step(30);
    EXPECT_NE(f.getPosition().y, y3);
}

TEST_F(FootingRow, BrokenFootingRegrowsOnlyOnRequest) {
    rise();
    cGmkBs09Footing& f = *row[4];
    master->breakRequestBits |= 1u << 4;
    master->brokenBits |= 1u << 4;
    w.h.step();
    EXPECT_EQ(master->breakRequestBits, 0);
    EXPECT_EQ(f.visible, 0);
    EXPECT_FALSE(boxOn(f));
    w.h.step(61);
    EXPECT_EQ(f.getPosition().y, place(4) - 120.0f);
    w.h.step(600);
    EXPECT_EQ(f.getPosition().y, place(4) - 120.0f);
    EXPECT_EQ(f.visible, 0);
    master->regrowBits |= 1u << 4;
    w.h.step(2);
    EXPECT_EQ(f.visible, 1);
    w.h.step(900);
    EXPECT_NEAR(f.getPosition().y, place(4) - 60.0f, 1.0f);
    w.h.step(902);
    EXPECT_NEAR(f.getPosition().y, place(4), 4.01f);
    EXPECT_EQ(master->brokenBits, 0);
    EXPECT_EQ(master->regrowBits, 0);
    EXPECT_TRUE(boxOn(f));
}

TEST_F(FootingRow, DeathScytheBringsTheRowBackLower) {
    rise();
    master->deathScytheStage = 1;
    w.h.step(12);
    EXPECT_EQ(master->deathScytheStage, 2);
    EXPECT_EQ(row[7]->motion.component(QorObjMotion::kModColorB), 0.0f);
    master->deathScytheStage = 3;
    w.h.step(2);
    for (cGmkBs09Footing* f : row) EXPECT_EQ(f->visible, 0);
    master->deathScytheStage = 4;
    w.h.step(155);
    for (int i = 0; i < cGmkBs09Footing::kCount; ++i) {
        EXPECT_EQ(row[i]->visible, 1) << i;
        EXPECT_NEAR(row[i]->getPosition().y, place(i) - 240.0f, 4.01f) << i;
    }
    master->deathScytheStage = 0;
    w.h.step(2);
    EXPECT_EQ(master->standingCount, 15);
}

// The footing under the lance reports its height; the centre never does, so over it the height
// last reported stays.
TEST_F(FootingRow, TheTrackedFootingReportsItsHeightButTheCentreNever) {
    rise();
    master->trackedIndex = 0;
    w.h.step();
    EXPECT_EQ(master->trackedHeight, w.camera.y - 96.0f);
    master->trackedIndex = 4;
    w.h.step();
    // Reported before the frame's move.
    EXPECT_NEAR(master->trackedHeight, row[4]->getPosition().y, 0.5f);
    EXPECT_NE(master->trackedHeight, master->getPosition().y);
    const float last = master->trackedHeight;
    master->trackedIndex = 0;
    w.h.step(30);
    EXPECT_EQ(master->trackedHeight, last);
}

// A master gone before its row stood: the children still waiting for the signal or rising end
// with it, rather than staying below their places with their boxes on.
TEST(cGmkBs09Footing, ChildrenNotYetStandingEndWithTheMaster) {
    for (bool signalled : {false, true}) {
        SCOPED_TRACE(signalled);
        Bs09World w;
        BS09::cBs09::SPtr boss = w.spawn();
        cGmkBs09FootingMaster::SPtr master(createBs09FootingMaster(w.camera, false, boss.get()));
        ASSERT_TRUE(master);
        if (signalled) master->appearSignal = 1;
        w.h.step(30);
        master->requestEnd();
        master = nullptr;
        boss->footingMaster = nullptr;
        w.h.step(3);
        EXPECT_TRUE(w.live<cGmkBs09Footing>(cGmkBs09Footing::kLayer).empty());
    }
}

}  // namespace

namespace {

TEST(cGmkBs09Footing, BossWaitsForTheRowBeforeItsEntry) {
    const GmkBs09::cGmkBs09RoomLinks room;
    Bs09World w;
    BS09::cBs09::SPtr boss = w.spawn();
    w.event() = cBsWork::kStateAppear;
    w.h.step(2);
    ASSERT_NE(boss->footings(), nullptr);
    EXPECT_EQ(w.live<GmkBs09::cGmkBs09Footing>(GmkBs09::cGmkBs09Footing::kLayer).size(), 15u);
    EXPECT_EQ(boss->footings()->appearSignal, 0);
    // The priority cloud's 120 frames, then the row's 134.
    w.h.step(125);
    EXPECT_EQ(boss->footings()->appearSignal, 1);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    w.h.step(140);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0);
    w.event() = 2;
    ASSERT_GT(w.stepUntilEvent(cBsWork::kStateAppeared, 900), 0);
    w.event() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_EQ(boss->footings()->holdMode, 0);
    // The boss gone, the row goes with it.
    boss->requestEnd();
    boss->parts->requestEnd();
    boss = nullptr;
    w.h.step(3);
    EXPECT_TRUE(w.live<GmkBs09::cGmkBs09Footing>(GmkBs09::cGmkBs09Footing::kLayer).empty());
}

}  // namespace
