// The lantern goblins and their lanterns: who is seen, the wind-up that waits for the screen, the
// fire lantern's arc and its fires, a lantern that misses every floor, the frost lantern's fall
// and its rings of ice, the goblin killed mid-throw, and what a released goblin takes with it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/em42/cEm42.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEm42aEsh.h"
#include "game/shell/cEm42bEsh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em42::cEm42;
using Em42Esh::cEm42bEsh;

const std::vector<std::pair<const char*, int>> kEm42Labels = {
    {"stay", 32},        {"attack_standby", 32},  {"attack", 8},   {"shell", 32},   {"shell_end", 4},
    {"shell_impact", 4}, {"shell_impact_end", 4}, {"icefloor", 32}, {"frozen0", 32}, {"frozen1", 32}};

// Rows run from top to bottom, so row 7 is the lowest, with its top at y 16. Columns are 16 wide:
// a firstFloorColumn of 29 puts the edge at x 464 and leaves everything to its left open.
std::vector<std::string> floorRowsEm42(int firstFloorColumn = 0) {
    std::vector<std::string> rows(8, std::string(64, ' '));
    for (int c = firstFloorColumn; c < 64; ++c) rows[7][c] = '#';
    return rows;
}

// A goblin floating at (512, 64), 48 above the floor's top at y 16; the player's centre given.
struct Goblin {
    Goblin(EnemyFactory factory, QorVec3 playerCentre, std::vector<std::string> rows = floorRowsEm42(),
           QorVec3 camera = QorVec3(512, 120, 0)) {
        loadEnemySprite(w.h, "Em_42_a.osb", kEm42Labels);
        loadEnemySprite(w.h, "Em_42_b.osb", kEm42Labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(camera);
        w.placePlayer(0, QorVec3(playerCentre.x, playerCentre.y - 16, 0));
        em = w.spawn(factory, QorVec3(512, 64, 0), 0);
    }
    ~Goblin() { w.h.clearLayers(); }
    cEm42& goblin() { return static_cast<cEm42&>(*em); }
    Em42Esh::cEm42LanternEsh& lantern(uint32_t i) { return *goblin().lantern(i); }
    // The cast is unchecked, so this holds only for a goblin made by createEm42b.
    cEm42bEsh& frost(uint32_t i) { return static_cast<cEm42bEsh&>(lantern(i)); }
    // Steps until the first lantern flies; the frames stepped, or -1.
    int stepUntilThrown(int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (lantern(0).active != 0) return i;
        }
        return -1;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm42, APlayerCloserThanTheRangeAtAnyHeightIsSeen) {
    const struct {
        float dx, dy;
        bool seen;
    } cases[] = {{119, 300, true}, {-119, -40, true}, {0, 0, true}, {120, 0, false}, {-130, 0, false}};
    for (const auto& c : cases) {
        Goblin g(createEm42a, QorVec3(512 + c.dx, 64 + c.dy, 0));
        const int thrown = g.stepUntilThrown(45);
        EXPECT_EQ(thrown > 0, c.seen) << c.dx << ", " << c.dy;
        if (c.seen) {
            EXPECT_NEAR(thrown, 32, 3) << "after a wind-up of 30";
        }
    }
}

TEST(cEm42, OffScreenItWaitsWoundUpAndBActsBeforeTheCameraArrives) {
    for (EnemyFactory factory : {createEm42a, createEm42b}) {
        // The player stands on the goblin's own x, so it is in range from the start and the screen
        // alone holds back the throw. With the camera 300 to the side, the wind-up of 30 is long
        // over after 80 frames, so the first step with the camera back must throw.
        Goblin g(factory, QorVec3(512, 64, 0), floorRowsEm42(), QorVec3(512 + 300, 120, 0));
        EXPECT_EQ(g.stepUntilThrown(80), -1);
        EXPECT_EQ(g.em->getObjSeqLabel(0), hashName("attack_standby"));
        g.w.h.setCamera(QorVec3(512, 120, 0));
        EXPECT_EQ(g.stepUntilThrown(3), 1);
        EXPECT_EQ(g.lantern(1).active, 1) << "both at once";
    }
    // Outside the camera's room A never wakes; B watches and winds up all the same.
    for (EnemyFactory factory : {createEm42a, createEm42b}) {
        // This world is built by hand because Goblin's constructor takes rows but no areas. The 16
        // columns form two blocks of 8, x 0 to 128 and 128 to 256: the camera at 60 is in the
        // first, goblin and player at 200 in the second.
        EnemyWorld w;
        loadEnemySprite(w.h, "Em_42_a.osb", kEm42Labels);
        loadEnemySprite(w.h, "Em_42_b.osb", kEm42Labels);
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 8;
        map.rows = std::vector<std::string>(8, std::string(16, ' '));
        map.areas = {{0, 1}};
        w.h.loadMap(map);
        w.h.setCamera(QorVec3(60, 60, 0));
        w.placePlayer(0, QorVec3(200, 40, 0));
        cEmWork::SPtr em = w.spawn(factory, QorVec3(200, 60, 0), 0);
        EXPECT_EQ(w.stepUntilLabel(*em, "attack_standby", 20) > 0, factory == createEm42b);
        w.h.clearLayers();
    }
}

TEST(cEm42, TheFireLanternArcsToTheFloorAndLightsAFireUnderItsKey) {
    Goblin g(createEm42a, QorVec3(512, 64, 0));
    auto& left = static_cast<Em42Esh::cEm42aEsh&>(g.lantern(0));
    // The lantern climbs 48, and 320 is 2 * 48 / 0.3, so the arc fits a pull of 0.3 a frame each
    // frame. Its top is at y 112, which leaves 96 down to the floor at 16.
    EXPECT_NEAR(left.riseTime, std::sqrt(320.0f), 1e-4f);
    EXPECT_FLOAT_EQ(left.fallHeight, 96.0f);
    ASSERT_GT(g.stepUntilThrown(40), 0);
    float top = 0.0f;
    int topFrame = 0;
    // 36 frames are about twice the rise time of 17.9: the lantern is back near its starting
    // height and 40 out to the side. Its fire is later found at the same x, 472, so from here it
    // falls straight.
    for (int i = 1; i <= 36; ++i) {
        g.w.h.step();
        if (left.getPosition().y > top) {
            top = left.getPosition().y;
            topFrame = i;
        }
    }
    EXPECT_NEAR(top, 64.0f + 48.0f, 0.5f);
    EXPECT_NEAR(topFrame, 18, 1);
    EXPECT_NEAR(left.getPosition().x, 512.0f - 40.0f, 1.0f);
    EXPECT_NEAR(g.lantern(1).getPosition().x, 512.0f + 40.0f, 1.0f);
    int frames = 0;
    while (!(g.em->isShellAlive(0) && g.em->isShellAlive(1)) && frames++ < 40) g.w.h.step();
    ASSERT_LT(frames, 40) << "both lanterns landed and lit their fires";
    EXPECT_NEAR(g.em->stdShells[0].get()->getPosition().x, 472.0f, 1.0f);
    EXPECT_NEAR(g.em->stdShells[0].get()->getPosition().y, 16.0f, 1.0f);
    // A fire lit again under the same key puts out the one burning there.
    cEshWork::SPtr first(g.em->stdShells[0].get());
    cEshWork* other = g.em->stdShells[1].get();
    // spawnFire is called here outside a real landing, so the lantern's landed mark is set by hand
    // and put back to 0 before the world steps on.
    left.landed = 1;
    ASSERT_TRUE(static_cast<Em42::TypeA::cEm42a&>(*g.em).spawnFire(0, true));
    EXPECT_NE(first->endRequested, 0);
    EXPECT_NE(g.em->stdShells[0].get(), first.get());
    EXPECT_EQ(g.em->stdShells[1].get(), other);
    EXPECT_EQ(other->endRequested, 0);
    first = cEshWork::SPtr();
    left.landed = 0;
    g.w.h.step(40);
    EXPECT_FALSE(g.em->isShellAlive(0)) << "a fire burns 15 frames";
    EXPECT_EQ(left.getPosition().x, 512.0f) << "the idle lantern is back home";
}

TEST(cEm42, ALanternThatMissesEveryFloorEndsOffScreenAndTheGoblinThrowsAgain) {
    Goblin g(createEm42a, QorVec3(512, 64, 0), std::vector<std::string>(8, std::string(64, ' ')));
    EXPECT_FLOAT_EQ(g.goblin().fallDistance, 48.0f + 64.0f) << "down to the bottom of the screen, y 0";
    ASSERT_GT(g.stepUntilThrown(40), 0);
    int frames = 0;
    while (g.goblin().throwInFlight != 0 && frames++ < 200) g.w.h.step();
    ASSERT_LT(frames, 200);
    EXPECT_FALSE(g.em->isShellAlive(0));
    // The rest of 90, then the wind-up of 30, and it throws again.
    EXPECT_NEAR(g.stepUntilThrown(200), 121, 3);
}

TEST(cEm42, EachGoblinRestsItsOwnTimeAfterAThrowThenWindsUpAgain) {
    const struct {
        EnemyFactory factory;
        int rest;
    } cases[] = {{createEm42a, 90}, {createEm42b, 240}};
    for (const auto& c : cases) {
        Goblin g(c.factory, QorVec3(512, 64, 0));
        ASSERT_GT(g.stepUntilThrown(40), 0);
        int frames = 0;
        while (g.goblin().throwInFlight != 0 && frames++ < 100) g.w.h.step();
        ASSERT_LT(frames, 100);
        frames = 1;
        // The step in the loop's head is why frames starts at 1. It ends as the number of steps
        // from the end of one throw to the start of the next: about 121 for A and 271 for B, both
        // under the limit of 400.
        for (g.w.h.step(); g.goblin().throwInFlight == 0 && frames < 400; ++frames) g.w.h.step();
        EXPECT_NEAR(frames, c.rest + 30 + 1, 3) << c.rest;
    }
}

TEST(cEm42, TheFrostLanternDropsAndSpreadsRingsOfIceThatStay) {
    // The floor begins at x 464: the left lantern lands at 472 beside the ledge.
    Goblin g(createEm42b, QorVec3(512, 64, 0), floorRowsEm42(29));
    EXPECT_NEAR(g.frost(0).fallTime, 23.094f, 0.01f);
    // 80 above the floor at 16 is y 96, 32 above the goblin; 23.094 is the root of 2 * 80 / 0.3,
    // the same pull that fits the fire lantern.
    EXPECT_FLOAT_EQ(g.frost(0).fallHeight, 80.0f);
    ASSERT_GT(g.stepUntilThrown(40), 0);
    int frames = 0;
    while (g.frost(1).iceFloor(0)->placed == 0 && frames++ < 100) g.w.h.step();
    ASSERT_LT(frames, 100);
    EXPECT_NEAR(frames, 36 + 23 + 4, 4) << "rise 36, fall 23.1, then the first ring";
    int ringGap = 0;
    while (g.frost(1).iceFloor(1)->placed == 0 && ringGap++ < 10) g.w.h.step();
    EXPECT_EQ(ringGap, 4);
    g.w.h.step(10);
    // Offsets by floor index: the centre, then the left and right floor of each ring. For the left
    // lantern at 472, floors 1 and 3 would lie at 456 and 440, short of the edge at 464, so they
    // stay unplaced.
    const float xs[5] = {0, -16, 16, -32, 32};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(g.frost(1).iceFloor(i)->placed, 1) << i;
        EXPECT_NEAR(g.frost(1).iceFloor(i)->getPosition().x, 552.0f + xs[i], 1.0f) << i;
        // Beside the ledge only the floors on the right side are laid.
        EXPECT_EQ(g.frost(0).iceFloor(i)->placed, i == 1 || i == 3 ? 0 : 1) << i;
    }
    EXPECT_EQ(g.frost(0).iceFloor(0)->getWorkKind(), 6u);
    // The next landing lays nothing new and the laid floors stay where they are.
    ASSERT_GT(g.stepUntilThrown(400), 0);
    // 90 frames outlast the 63 or so to the first ring and the 8 for two more, so the second
    // landing is over when the floors are checked.
    g.w.h.step(90);
    EXPECT_EQ(g.frost(0).iceFloor(1)->placed, 0);
    EXPECT_NEAR(g.frost(1).iceFloor(3)->getPosition().x, 520.0f, 1.0f);
    // Released, the goblin ends its lanterns, and they their unplaced floors; laid ones stay.
    cEm42bEsh::SPtr left(&g.frost(0));
    Em42Esh::cEm42QorEsh::SPtr laid(left->iceFloor(0));
    Em42Esh::cEm42QorEsh::SPtr unlaid(left->iceFloor(1));
    // The end is passed down in stages: from the goblin to its lanterns, then from a lantern to
    // its unplaced floors. The test drops its reference to the goblin, and later to the lantern,
    // before stepping on, so that it does not hold up the next stage.
    g.em->requestEnd();
    g.w.h.step(2);
    g.em = cEmWork::SPtr();
    g.w.h.step(2);
    EXPECT_TRUE(left->endRequested != 0 || left->hasEnded());
    left = cEm42bEsh::SPtr();
    g.w.h.step(2);
    EXPECT_TRUE(unlaid->endRequested != 0 || unlaid->hasEnded());
    EXPECT_FALSE(laid->endRequested != 0 || laid->hasEnded());
}

TEST(cEm42, KilledMidThrowItVanishesButItsLanternsLandAndLightFirstThenAllEnd) {
    Goblin g(createEm42a, QorVec3(512, 64, 0));
    ASSERT_GT(g.stepUntilThrown(40), 0);
    // Five frames in, the lantern is still rising, as its top comes about 18 frames after the
    // throw.
    g.w.h.step(5);
    g.em->onDead();
    g.w.h.step();
    EXPECT_EQ(g.em->visible, 0);
    EXPECT_EQ(g.em->endRequested, 0);
    Em42Esh::cEm42LanternEsh::SPtr left(&g.lantern(0));
    bool lit = false;
    int frames = 0;
    while (g.em->endRequested == 0 && !g.em->hasEnded() && frames++ < 120) {
        // A fire burns 15 frames, so it is looked for before each step and remembered; it may be
        // out again by the time the goblin ends.
        lit = lit || g.em->isShellAlive(0);
        g.w.h.step();
    }
    ASSERT_LT(frames, 120);
    EXPECT_TRUE(lit);
    EXPECT_TRUE(left->endRequested != 0 || left->hasEnded());
}

}  // namespace
