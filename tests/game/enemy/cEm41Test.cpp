// The moat soldier: which placements rise for which player, the generator's soldier, the march
// that turns at walls and ledges, and its attack boxes while it stands in ice.
#include <gtest/gtest.h>

#include "game/enemy/em41/cEm41.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

const std::vector<std::pair<const char*, int>> kEm41Labels = {
    {"appear", 12}, {"attack", 32}, {"frozen0", 32}, {"frozen1", 32}};

struct Soldier {
    Soldier(uint32_t p0, QorVec3 playerCentre,
            std::vector<std::string> rows = {std::string(64, ' '), std::string(64, '#')}) {
        loadEnemySprite(w.h, "Em_41.osb", kEm41Labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(playerCentre.x, playerCentre.y - 16, 0));
        em = w.spawn(createEm41, QorVec3(512, 16, 0), p0);
    }
    ~Soldier() { w.h.clearLayers(); }
    bool rises(int frames = 30) { return w.stepUntilLabel(*em, "appear", frames) > 0; }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm41, ThePlacementChoosesWhereAPlayerMakesItRise) {
    // (option byte, player centre relative to the feet) -> rises. H short 176, long 302; U 80, D 16.
    const struct {
        uint32_t p0;
        float dx, dy;
        bool rises;
    } cases[] = {
        {0, -1, 0, true},    {0, -175, 500, true}, {0, -176, 0, false}, {0, 10, 0, false},
        {1, -100, 79, true}, {1, -100, 80, false}, {1, -100, -16, true}, {1, -100, -17, false},
        {2, -301, 0, true},  {2, -302, 0, false},  {3, -301, 81, false},
        {4, 10, 0, false},   {4, 176, 0, true},    {4, 1000, 0, true},   {5, 200, 100, false},
        {6, 301, 0, false},  {6, 302, 0, true},    {7, 302, -10, true},
        {9, -10, 0, false},  {9, 200, 0, false},
    };
    for (const auto& c : cases) {
        Soldier s(c.p0, QorVec3(512 + c.dx, 16 + c.dy, 0));
        EXPECT_EQ(s.rises(), c.rises) << c.p0 << " at " << c.dx << ", " << c.dy;
        EXPECT_EQ(s.em->movement().directionFlags, c.p0 <= 3 ? 1u : 0u) << "rising does not turn it";
    }
}

TEST(cEm41, TheGeneratorsSoldierRisesAtOnceFacingTheNearestPlayer) {
    {
        Soldier s(8, QorVec3(200, 500, 0));
        EXPECT_TRUE(s.rises(5));
        EXPECT_EQ(s.em->movement().directionFlags, 1u);
        EXPECT_EQ(s.em->movement().outOfRangeX, 48.0f);
        EXPECT_EQ(s.em->movement().outOfRangeY, 80.0f);
    }
    // One world at a time: a world's set-up points the data paths, which its storage threads read,
    // at its own folder.
    Soldier placed(0, QorVec3(200, 500, 0));
    EXPECT_EQ(placed.em->movement().outOfRangeX, 0.0f);
}

TEST(cEm41, ItMarchesAtTwoAndReversesAtEveryWallAndLedge) {
    // Floor from column 24 to 39 (x 384-640), a wall at column 38.
    std::vector<std::string> rows = {std::string(64, ' '), std::string(64, ' ')};
    for (int c = 24; c < 40; ++c) rows[1][c] = '#';
    rows[0][38] = '#';
    Soldier s(8, QorVec3(700, 30, 0), rows);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "attack", 40), 0);
    s.w.h.step();
    const float x0 = s.em->getPosition().x;
    s.w.h.step();
    EXPECT_NEAR(s.em->getPosition().x - x0, 2.0f, 0.01f);
    // Walking right it meets the wall and turns; walking left it turns at the ledge.
    float minX = 1e9f, maxX = -1e9f;
    int turns = 0;
    uint32_t facing = s.em->movement().directionFlags;
    for (int i = 0; i < 400; ++i) {
        s.w.h.step();
        minX = std::min(minX, s.em->getPosition().x);
        maxX = std::max(maxX, s.em->getPosition().x);
        if (s.em->movement().directionFlags != facing) ++turns;
        facing = s.em->movement().directionFlags;
    }
    EXPECT_GE(turns, 4);
    EXPECT_LE(maxX, 608.0f - 12.0f + 2.0f);
    EXPECT_GE(minX, 384.0f - 2.0f);
    EXPECT_EQ(s.em->getPosition().y, 16.0f);
}

TEST(cEm41, ItsAttackBoxesHurtNobodyWhileItStandsInIce) {
    Soldier s(8, QorVec3(700, 30, 0));
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "attack", 40), 0);
    EXPECT_NE(s.em->hits().flags & cHitWork::kHitAttack, 0);
    DamageInfo hit;
    hit.damage = 0.5f;
    hit.attackKind = 0x4;
    s.em->onDamage(hit);
    EXPECT_EQ(s.em->hits().flags & cHitWork::kHitAttack, 0);
    s.em->onFreezeEnd();
    EXPECT_NE(s.em->hits().flags & cHitWork::kHitAttack, 0);
    EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("attack"));
}

}  // namespace
