// The hovering brutes: the floor-ahead test, which placements sense which players, the drop
// straight down of placement 0 and the rise back, the tracking of a player, the landing shells and
// ground waves only where the floor goes on, the blood bringer's platform, the curse borg's rise,
// and the pieces they break into unless killed in ice.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "game/enemy/common/GroundSteps.h"
#include "game/enemy/em52/cEm52.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

const std::vector<std::pair<const char*, int>> kEm52Labels = {
    {"appear", 10}, {"stay0", 32},  {"stay1", 32},   {"attack_standby", 8}, {"attack", 32}, {"attack_end", 8},
    {"grandattack_standby", 8}, {"grandattack", 8}, {"reset", 10}, {"shell", 32}, {"grandshell", 32},
    {"frozen0", 32}, {"frozen1", 32}, {"frozen2", 32}, {"frozen3", 32}, {"fragment0", 32}, {"fragment1", 32},
    {"fragment2", 32}, {"fragment3", 32}};

// A floor from column 8 to 47 (x 128-768) at y 16; the brute hovers at y 160.
std::vector<std::string> room() {
    std::vector<std::string> rows(16, std::string(64, ' '));
    for (int c = 8; c < 48; ++c) rows[15][c] = '#';
    return rows;
}

struct Brute {
    Brute(EnemyFactory factory, uint32_t p0, QorVec3 playerFeet, float x = 512.0f,
          std::vector<std::string> rows = room()) {
        for (const char* file : {"Em_52_a.osb", "Em_52_b.osb"}) loadEnemySprite(w.h, file, kEm52Labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, playerFeet);
        em = w.spawn(factory, QorVec3(x, 160, 0), p0);
    }
    ~Brute() { w.h.clearLayers(); }
    Em52::cEm52& body() { return static_cast<Em52::cEm52&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    std::vector<cEshWork*> shells() const {
        std::vector<cEshWork*> out;
        for (QorTaskNode* task : w.h.tasksOf(14))
            if (auto* s = dynamic_cast<cEshWork*>(task)) out.push_back(s);
        return out;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm52, TheFloorGoesOnWhereThePointBesideIsFreeAndTheOneBelowItSolid) {
    Brute b(createEm52a, 9, QorVec3(0, 16, 0));
    const struct {
        float x, y, dx;
        bool ahead;
    } cases[] = {{512, 16, 16, true},  {512, 16, -16, true}, {760, 16, 16, false}, {136, 16, -16, false},
                 {512, 10, 0, false},  {512, 40, 0, false},  {767, 16, 0, true},   {768, 16, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(hasFloorAhead(*b.em, QorVec3(c.x, c.y, 0), c.dx), c.ahead) << c.x << " " << c.y << " " << c.dx;
}

TEST(cEm52, EachPlacementSensesItsPlayers) {
    // Centres: the brute's at y 192, the player's 16 above its feet.
    const struct {
        uint32_t p0;
        float dx;
        bool senses;
    } cases[] = {
        {0, 16, true},   {0, -16, true},   {0, 17, false},  {1, -145, true},  {1, -160, true},  {1, -144, false},
        {1, 150, false}, {2, 150, true},   {2, -150, false}, {3, -392, true}, {3, 300, true},   {3, 393, false},
        {4, 0, false},
    };
    for (const auto& c : cases) {
        Brute b(createEm52b, c.p0, QorVec3(512 + c.dx, 16, 0));
        EXPECT_EQ(b.until("appear", 20) > 0, c.senses) << c.p0 << " at " << c.dx;
    }
}

TEST(cEm52, PlacementZeroDropsStraightDownRisesBackAndDropsAgain) {
    Brute b(createEm52b, 0, QorVec3(512, 16, 0));
    ASSERT_GT(b.until("attack", 80), 0);
    ASSERT_GT(b.until("attack_end", 80), 0);
    EXPECT_EQ(b.em->getPosition().y, 16.0f);
    EXPECT_EQ(b.em->getPosition().x, 512.0f);
    // The curse borg resets and rises back to its height at 1.75 a frame.
    ASSERT_GT(b.until("reset", 200), 0);
    ASSERT_GT(b.until("stay0", 40), 0);
    const int rise = b.until("attack_standby", 200);
    EXPECT_NEAR(rise, 144.0f / 1.75f, 3.0f);
    EXPECT_NEAR(b.em->getPosition().y, 160.0f, 0.05f);
    EXPECT_EQ(b.em->getPosition().x, 512.0f);
}

TEST(cEm52, ItTracksItsTargetSidewaysThenDrops) {
    Brute b(createEm52b, 3, QorVec3(700, 16, 0));
    ASSERT_GT(b.until("appear", 5), 0);
    ASSERT_GT(b.until("stay0", 40), 0);
    float fastest = 0.0f, x = b.em->getPosition().x;
    for (int i = 0; i < 150; ++i) {
        b.w.h.step();
        fastest = std::max(fastest, std::fabs(b.em->getPosition().x - x));
        x = b.em->getPosition().x;
    }
    EXPECT_NEAR(x, 700.0f, 40.0f);
    EXPECT_LE(fastest, 3.5f + 0.01f);
    EXPECT_GT(fastest, 2.0f);
    EXPECT_GT(b.until("attack_standby", 20), 0);
}

TEST(cEm52, TheDropReachesSevenAFrameAndAWallThrowsTheTrackingBackOnce) {
    // The fall: 0.5 more a frame up to 7 after 14 frames.
    Brute drop(createEm52b, 0, QorVec3(512, 16, 0), 512.0f, std::vector<std::string>(16, std::string(64, ' ')));
    ASSERT_GT(drop.until("attack", 80), 0);
    float y = drop.em->getPosition().y, fastest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        drop.w.h.step();
        fastest = std::max(fastest, y - drop.em->getPosition().y);
        y = drop.em->getPosition().y;
    }
    EXPECT_NEAR(fastest, 7.0f, 0.01f);

    // A wall at column 36 (x 576) between the brute and its target: one recoil of 16 back.
    std::vector<std::string> rows = room();
    for (int r = 0; r < 15; ++r) rows[r][36] = '#';
    Brute b(createEm52b, 3, QorVec3(700, 16, 0), 540.0f, rows);
    ASSERT_GT(b.until("stay0", 40), 0);
    float maxX = 0.0f, minAfter = 1e9f;
    for (int i = 0; i < 150; ++i) {
        b.w.h.step();
        maxX = std::max(maxX, b.em->getPosition().x);
        if (maxX > 570.0f) minAfter = std::min(minAfter, b.em->getPosition().x);
    }
    EXPECT_LE(maxX, 576.0f - 3.0f + 0.01f);
    EXPECT_LT(minAfter, maxX - 6.0f);
}

TEST(cEm52, LandingShellsAndGroundWavesRunOnlyWhereTheFloorGoesOn) {
    // Above the floor's right end (768): only the left side has floor.
    Brute b(createEm52a, 0, QorVec3(756, 16, 0), 756.0f);
    b.w.h.setCamera(QorVec3(700, 120, 0));
    ASSERT_GT(b.until("attack_end", 120), 0);
    std::vector<cEshWork*> landing = b.shells();
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_EQ(landing[0]->getPosition().x, 740.0f);
    // The blood bringer is a platform now.
    EXPECT_NE(QorSScrollEng::instance()->findAdjust(nullptr, 756.0f, 16.0f + 45.0f, 0.0f, 0.0f), nullptr);
    // Waves: left pairs at 16, 32, ... from 740, six frames apart; the right side stays closed.
    ASSERT_GT(b.until("grandattack", 200), 0);
    std::vector<float> xs;
    for (int i = 0; i < 40; ++i) {
        for (cEshWork* s : b.shells())
            if (s->getObjSeqLabel(0) == hashName("grandshell") &&
                std::find(xs.begin(), xs.end(), s->getPosition().x) == xs.end())
                xs.push_back(s->getPosition().x);
        b.w.h.step();
    }
    EXPECT_EQ(xs, (std::vector<float>{740, 724, 708, 692, 676}));
}

TEST(cEm52, TheCurseBorgRisesFrozenInItsAirPassAndPiecesComeOnlyFromADeathOutOfIce) {
    Brute b(createEm52b, 0, QorVec3(512, 16, 0));
    EXPECT_EQ(b.em->getFrozenRenderPass(), 17);
    ASSERT_GT(b.until("attack_end", 120), 0);
    EXPECT_EQ(b.em->getFrozenRenderPass(), 6);
    ASSERT_GT(b.until("stay0", 200), 0);
    EXPECT_EQ(b.em->getFrozenRenderPass(), 17);

    auto pieces = [](Brute& x) {
        int n = 0;
        for (QorTaskNode* task : x.w.h.tasksOf(14)) n += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr;
        return n;
    };
    b.em->onDead();
    b.w.h.step(2);
    EXPECT_EQ(pieces(b), 1);
    // In ice on the ground (the landed record holds the ice block).
    Brute iced(createEm52b, 0, QorVec3(512, 16, 0));
    ASSERT_GT(iced.until("stay1", 120), 0);
    iced.em->startFreeze(0, 0);
    iced.w.h.step(5);
    ASSERT_TRUE(iced.em->isFrozen());
    iced.em->onDead();
    iced.w.h.step(2);
    EXPECT_EQ(pieces(iced), 0);
}

}  // namespace
