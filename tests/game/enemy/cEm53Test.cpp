// The skeletons: the lancer's sighting by placement, its charges, turns at walls and at the end
// of its patrol and its run off a ledge; the armoured skeleton's turn to a player behind it, its
// double charge, the charge a wall cuts short and its floor it never leaves.
#include <gtest/gtest.h>

#include "game/enemy/em53/cEm53.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace cem53test {

const std::vector<std::pair<const char*, int>> kEm53Labels = {
    {"stay", 32},       {"attack_standby", 6}, {"attack", 32},  {"attack_end", 4},
    {"attack_Back", 32}, {"frozen0", 32},      {"frozen1", 32}};

// A floor from column 8 to 55 (x 128-896) at y 16, with optional walls on it.
std::vector<std::string> room(std::initializer_list<int> wallColumns = {}) {
    std::vector<std::string> rows = {std::string(64, ' '), std::string(64, ' '), std::string(64, ' ')};
    for (int c = 8; c < 56; ++c) rows[2][c] = '#';
    for (int c : wallColumns) rows[0][c] = rows[1][c] = '#';
    return rows;
}

struct Skeleton {
    Skeleton(EnemyFactory factory, uint32_t p0, float playerX, std::vector<std::string> rows = room(),
             float x = 512.0f) {
        for (const char* file : {"Em_53_a.osb", "Em_53_b.osb"}) loadEnemySprite(w.h, file, kEm53Labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(playerX, 16, 0));
        em = w.spawn(factory, QorVec3(x, 16, 0), p0);
    }
    ~Skeleton() { w.h.clearLayers(); }
    Em53::cEm53& body() { return static_cast<Em53::cEm53&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm53, TheLancersPlacementChoosesItsFacingAndWhereItSightsAPlayer) {
    const struct {
        uint32_t p0;
        float dx;
        bool charges;
        uint32_t facing;
    } cases[] = {
        {0, -1, true, 1},    {0, -176, true, 1}, {0, -177, false, 1}, {0, 0, false, 1}, {0, 50, false, 1},
        {1, -260, true, 1},  {1, -261, false, 1}, {2, 176, false, 0}, {2, 177, true, 0}, {2, -50, false, 0},
        {3, 261, true, 0},   {3, 260, false, 0}, {4, 5000, true, 0},  {5, -10, false, 0}, {5, 300, false, 0},
    };
    for (const auto& c : cases) {
        Skeleton s(createEm53a, c.p0, 512 + c.dx);
        EXPECT_EQ(s.em->movement().directionFlags, c.facing) << c.p0 << " at " << c.dx;
        EXPECT_EQ(s.until("attack_standby", 30) > 0, c.charges) << c.p0 << " at " << c.dx;
    }
}

TEST(cEm53, BothStandInTheirIdlePoseWhileTheyFallToTheirFloor) {
    for (EnemyFactory factory : {createEm53a, createEm53b}) {
        Skeleton s(factory, 5, 100, room(), 512.0f);
        s.em->setPosition(QorVec3(512, 96, 0));
        int airborne = 0;
        for (int frame = 0; frame < 60 && (s.em->movement().flags & cHitWork::kMoveOnGround) == 0; ++frame) {
            s.w.h.step();
            if ((s.em->movement().flags & cHitWork::kMoveGravity) == 0) continue;
            ++airborne;
            EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("stay")) << frame;
        }
        EXPECT_GT(airborne, 0);
        EXPECT_NE(s.em->movement().flags & cHitWork::kMoveOnGround, 0);
    }
}

TEST(cEm53, TheLancerChargesItsDistanceTurnsAtAWallAndEndsOffTheScreenAsTheGeneratorsOne) {
    // The generator's lancer charges at once to the right: 60 at 4 a frame.
    Skeleton s(createEm53a, 4, 100, room({40}));
    EXPECT_EQ(s.em->movement().outOfRangeX, 32.0f);
    EXPECT_EQ(s.em->movement().outOfRangeY, 64.0f);
    ASSERT_GT(s.until("attack", 40), 0);
    const float x0 = s.em->getPosition().x;
    ASSERT_GT(s.until("attack_end", 40), 0);
    EXPECT_NEAR(s.em->getPosition().x - x0, 60.0f, 4.0f);
    EXPECT_EQ(s.em->movement().directionFlags, 0u);
    // Its next charge meets the wall at x 640: it stands out the charge and turns.
    for (int i = 0; i < 3 && s.em->movement().directionFlags == 0u; ++i) {
        ASSERT_GT(s.until("attack", 200), 0);
        ASSERT_GT(s.until("attack_end", 200), 0);
        s.w.h.step(5);
    }
    EXPECT_EQ(s.em->movement().directionFlags, 1u);
    EXPECT_LE(s.em->getPosition().x, 640.0f - 8.0f);

    // A placed lancer of option 2 patrols right freely; a ledge makes it run off and fall.
    Skeleton off(createEm53a, 2, 1050, room(), 850);
    ASSERT_GT(off.until("attack", 40), 0);
    for (int i = 0; i < 60; ++i) off.w.h.step();
    EXPECT_GT(off.em->getPosition().x, 896.0f);
    EXPECT_LT(off.em->getPosition().y, 16.0f);
}

TEST(cEm53, TheLancerTurnsAtTheEndOfItsPatrolOnItsOwnSideOnly) {
    // Option 0 faces left; with the patrol range cut to 50 the excursion right of home is
    // limited, the one to the left by walls alone.
    Skeleton s(createEm53a, 0, 400, room({28}));
    s.body().moveRange = 50.0f;
    int turns = 0;
    uint32_t facing = s.em->movement().directionFlags;
    float maxX = 0.0f;
    for (int i = 0; i < 600; ++i) {
        s.w.h.step();
        maxX = std::max(maxX, s.em->getPosition().x);
        if (s.em->movement().directionFlags != facing) ++turns;
        facing = s.em->movement().directionFlags;
    }
    // Turned at the wall on the left, it turns again once a charge ends 50 or more right of
    // home.
    EXPECT_GE(maxX, 512.0f + 50.0f);
    EXPECT_LT(maxX, 512.0f + 50.0f + 60.0f + 4.0f);
    EXPECT_GE(turns, 1);
}

TEST(cEm53, TheArmouredSkeletonTurnsToAPlayerBehindAndChargesTwice) {
    // Option 1 faces right; the player behind it on the left: it turns, steps back from the
    // player, then charges twice towards it.
    Skeleton s(createEm53b, 1, 400);
    EXPECT_EQ(s.em->movement().directionFlags, 0u);
    ASSERT_GT(s.until("attack_Back", 80), 0);
    EXPECT_EQ(s.em->movement().directionFlags, 1u);
    const float before = s.em->getPosition().x;
    ASSERT_GT(s.until("attack_standby", 100), 0);
    EXPECT_GT(s.em->getPosition().x, before);
    int charges = 0;
    for (int i = 0; i < 120; ++i) {
        const uint32_t was = s.em->getObjSeqLabel(0);
        s.w.h.step();
        if (s.em->getObjSeqLabel(0) == hashName("attack") && was != hashName("attack")) ++charges;
        if (s.em->getObjSeqLabel(0) == hashName("attack_Back")) break;
    }
    EXPECT_EQ(charges, 2);

    // No player behind: it charges straight after its wait; a wall ahead skips the second.
    Skeleton blocked(createEm53b, 1, 2000, room({34}));
    ASSERT_GT(blocked.until("attack", 100), 0);
    EXPECT_EQ(blocked.em->movement().directionFlags, 0u);
    ASSERT_GT(blocked.until("attack_end", 40), 0);
    EXPECT_GT(blocked.until("attack_Back", 20), 0) << "the first charge met the wall: no second";
}

TEST(cEm53, TheArmouredSkeletonNeverLeavesItsFloor) {
    Skeleton s(createEm53b, 1, 2000, room(), 880);
    for (int i = 0; i < 800; ++i) {
        s.w.h.step();
        ASSERT_EQ(s.em->getPosition().y, 16.0f) << i;
        ASSERT_LE(s.em->getPosition().x, 896.0f);
    }
}

}  // namespace
