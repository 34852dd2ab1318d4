// Boss 09's lance through its own operations: the zones of the row, the chase with its
// overshoots onto the leading player's zone, the fall and the landed platform, the flight away,
// and a lance whose boss is gone.
#include "game/gimmick/bossroom/bs09/cGmkBs09Lance.h"

#include <gtest/gtest.h>

#include "game/gimmick/stage/Gmk12.h"
#include "tests/game/boss/Bs09World.h"

namespace {

using GmkBs09::cGmkBs09Lance;

TEST(cGmkBs09Lance, ZonesOfTheRow) {
    const float home = 1000.0f;
    const struct {
        float d;
        uint32_t zone;
        uint16_t mask;
        float centre;
    } cases[] = {{0, 6, 0x0005, 8},      {-1, 0, 0x0003, -8},   {24, 6, 0x0005, 8},     {25, 7, 0x0010, 40},
                 {-100, 3, 0x0080, -104}, {153, 11, 0x1000, 168}, {-400, 5, 0x0800, -168}, {130, 10, 0x0400, 136}};
    for (const auto& c : cases) {
        const uint32_t zone = cGmkBs09Lance::zoneOf(home + c.d, home);
        EXPECT_EQ(zone, c.zone) << c.d;
        EXPECT_EQ(cGmkBs09Lance::zoneMask(zone), c.mask) << c.d;
        EXPECT_EQ(cGmkBs09Lance::zoneCentre(zone, home), home + c.centre) << c.d;
    }
}

struct ChaseRun {
    int turns = 0;
    float settledX = 0.0f;
    bool landed = false;
};

ChaseRun chase(Bs09World& w, cGmkBs09Lance& lance, int limit) {
    ChaseRun run;
    float last = lance.getPosition().x, lastStep = 0.0f;
    for (int i = 0; i < limit && !lance.landed; ++i) {
        w.h.step();
        const float step = lance.getPosition().x - last;
        if (step != 0.0f && lastStep != 0.0f && (step > 0.0f) != (lastStep > 0.0f)) ++run.turns;
        if (step != 0.0f) lastStep = step;
        last = lance.getPosition().x;
    }
    run.settledX = lance.getPosition().x;
    run.landed = lance.landed;
    return run;
}

TEST(cGmkBs09Lance, ChasesSettlesAndFallsOntoThePlayersZone) {
    const struct {
        float d;
        float centre;
        uint16_t mask;
        uint8_t below;
    } cases[] = {{0, 8, 0x0005, 0}, {-100, -104, 0x0080, 7}, {170, 168, 0x1000, 12}};
    for (const auto& c : cases) {
        Bs09World w;
        Gmk12::registerGmk12ParamSheet();  // the lanterns' sheet
        BS09::cBs09::SPtr boss = w.spawn();
        const QorVec3 home = w.camera;
        w.h.links.player[0].registered = true;
        w.h.links.player[0].alive = true;
        w.h.links.player[0].position = home + QorVec3(c.d, 0.0f, 0.0f);
        cGmkBs09Lance* lance = GmkBs09::createBs09Lance(home, boss.get());
        ASSERT_NE(lance, nullptr);
        cGmkBs09Lance::SPtr hold(lance);
        EXPECT_EQ(lance->getPosition().y, home.y + 240.0f);
        w.h.step(60);
        EXPECT_NEAR(lance->getPosition().y, home.y + 56.0f, 0.01f);
        const ChaseRun run = chase(w, *lance, 900);
        ASSERT_TRUE(run.landed) << c.d;
        // Three overshoots before it settles (the last move back onto the centre is the fourth turn
        // only when it passed the centre going the other way).
        EXPECT_GE(run.turns, 3) << c.d;
        EXPECT_EQ(run.settledX, home.x + c.centre) << c.d;
        EXPECT_EQ(lance->footingMask, c.mask) << c.d;
        EXPECT_EQ(lance->getFootingIndexBelow(), c.below) << c.d;
        EXPECT_LT(lance->getPosition().y, home.y + 56.0f + 48.0f - 200.0f) << c.d;
        EXPECT_EQ(lance->solids().boxes.size(), 2u);
        // Landed, it ignores being cut off.
        lance->startActOut();
        w.h.step(30);
        EXPECT_TRUE(lance->landed);
        EXPECT_FALSE(lance->endRequested);
        w.h.clearLayers();
    }
}

TEST(cGmkBs09Lance, LeavesOnRequestAndEndsWithoutItsBoss) {
    Bs09World w;
    Gmk12::registerGmk12ParamSheet();
    BS09::cBs09::SPtr boss = w.spawn();
    w.h.links.player[0].registered = true;
    w.h.links.player[0].alive = true;
    w.h.links.player[0].position = w.camera;
    cGmkBs09Lance::SPtr lance(GmkBs09::createBs09Lance(w.camera, boss.get()));
    w.h.step(60);
    ASSERT_TRUE(chase(w, *lance, 900).landed);
    const float landedY = lance->getPosition().y;
    lance->leaveRequest = true;
    int frames = 0;
    bool boxesOffAt160 = true;
    while (!lance->endRequested && frames < 200) {
        w.h.step();
        ++frames;
        if (lance->getPosition().y - landedY < 150.0f && (lance->hits().flags & cHitWork::kHitActive) == 0)
            boxesOffAt160 = false;
    }
    EXPECT_TRUE(boxesOffAt160);
    EXPECT_NEAR(frames, 121, 2);
    EXPECT_NEAR(lance->getPosition().y, landedY + 400.0f, 0.5f);

    // Cut off before it lands, it flies away; without its boss it ends at once.
    cGmkBs09Lance::SPtr second(GmkBs09::createBs09Lance(w.camera, boss.get()));
    w.h.step(10);
    second->startActOut();
    w.h.step(2);
    EXPECT_GT(second->getPosition().y, w.camera.y + 56.0f);
    cGmkBs09Lance::SPtr third(GmkBs09::createBs09Lance(w.camera, boss.get()));
    w.h.clearLayers();
    boss = nullptr;
    EXPECT_EQ(third->boss.get(), nullptr);
}

}  // namespace
