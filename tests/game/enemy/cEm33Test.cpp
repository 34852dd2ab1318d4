// The plants: the rectangle they watch, the petals that close and open with their body and ice,
// the plain plant's turn to player 0, the shooting plants' volleys with each pair's distance and
// flight time, off-screen volleys that make nothing, and a new volley ending the old shells.
#include <gtest/gtest.h>

#include "game/enemy/em33/cEm33.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEshStd.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr int kCloseFrames = 4;
const std::vector<std::pair<const char*, int>> kEm33Labels = {
    {"stay", 32},      {"close", kCloseFrames}, {"close_stay", 32}, {"open", 4}, {"attack_standby", 32},
    {"attack", 6},     {"shell", 32},           {"shell_end", 4},   {"frozen0", 32}, {"frozen1", 32},
    {"frozen2", 32},   {"frozen3", 32}};

struct Plant {
    Plant(EnemyFactory factory, QorVec3 player, QorVec3 at = QorVec3(512, 40, 0)) {
        for (const char* file : {"Em_33_a.osb", "Em_33_b.osb", "Em_33_c.osb"}) loadEnemySprite(w.h, file, kEm33Labels);
        w.loadRows({std::string(64, ' '), std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        // Player centres are placed relative to the plant's feet at (x, 16).
        w.placePlayer(0, QorVec3(at.x + player.x, 16 + player.y - 16, 0));
        em = w.spawn(factory, at, 7);
    }
    ~Plant() { w.h.clearLayers(); }
    Em33::cPlant& body() { return static_cast<Em33::cPlant&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm33, ThePlantFallsThenWatchesItsRectangleAndClosesItsPetals) {
    // Variant a's range is 160: 80 each side; the rectangle runs 80 below and 160 above.
    const struct {
        float dx, dy;
        bool closes;
    } cases[] = {{0, 16, true}, {80, 16, true}, {81, 16, false}, {-80, 160, true}, {0, 161, false},
                 {0, -80, true}, {10, -81, false}};
    for (const auto& c : cases) {
        Plant p(createEm33a, QorVec3(c.dx, c.dy, 0));
        EXPECT_EQ(p.until("close", 40) > 0, c.closes) << c.dx << ", " << c.dy;
        EXPECT_EQ(p.em->getPosition().y, 16.0f);
    }
}

TEST(cEm33, PetalsSwitchTheBodyAndTheIceAndThePlainPlantTurnsToPlayerZero) {
    Plant p(createEm33a, QorVec3(-3000, 16, 0));
    p.w.h.links.players = 2;
    p.w.placePlayer(1, QorVec3(560, 16, 0));
    p.w.h.step(5);
    EXPECT_EQ(p.em->movement().body.width, 64.0f);
    EXPECT_EQ(p.em->movement().body.height, 8.0f);
    EXPECT_EQ(p.em->freezing().sprites->freezeBoxes[0].width, 62.0f);
    // Player 1 is seen on the right; the plant turns left to player 0 all the same.
    ASSERT_GT(p.until("close", 40), 0);
    EXPECT_EQ(p.em->movement().directionFlags, 1u);
    EXPECT_TRUE(p.body().closed);
    EXPECT_EQ(p.em->movement().body.width, 16.0f);
    EXPECT_EQ(p.em->movement().body.height, 40.0f);
    EXPECT_EQ(p.em->freezing().sprites->freezeLabel, hashName("frozen2"));
    // Closed for 15 frames, then open again and resting 60 before it watches again.
    // The close is seen to be over in the frame after its last.
    ASSERT_EQ(p.until("close_stay", 10), kCloseFrames + 1);
    EXPECT_EQ(p.until("open", 30), 15);
    ASSERT_GT(p.until("stay", 10), 0);
    EXPECT_FALSE(p.body().closed);
    EXPECT_EQ(p.em->freezing().sprites->freezeLabel, hashName("frozen0"));
    EXPECT_EQ(p.until("close", 100), 60);
}

// The pairs one volley fires: (distance, flight time) of the shell under key 2i.
std::vector<std::pair<float, float>> volley(Plant& p, uint32_t pairs) {
    std::vector<std::pair<float, float>> out;
    for (uint32_t i = 0; i < pairs; ++i) {
        EXPECT_GT(p.until("attack_standby", 200), 0);
        EXPECT_EQ(p.until("attack", 20), 8);
        for (uint32_t key : {2 * i, 2 * i + 1}) {
            auto it = p.em->stdShells.find(key);
            if (it == p.em->stdShells.end() || !it->second.get()) continue;
            auto* shell = dynamic_cast<EshStd::cEshStd*>(it->second.get());
            if (shell == nullptr) continue;
            if (key == 2 * i) out.push_back({shell->param[0], shell->param[1]});
            EXPECT_EQ(shell->movement().directionFlags, key % 2);
            EXPECT_NEAR(shell->getPosition().x, p.em->getPosition().x, 3.0f);
        }
        p.w.h.step();
    }
    return out;
}

TEST(cEm33, TheShootingPlantsVolleysPairByPair) {
    Plant b(createEm33b, QorVec3(60, 16, 0));
    const std::vector<std::pair<float, float>> bPairs = {{64, 31}, {40, 36}, {16, 41}};
    EXPECT_EQ(volley(b, 3), bPairs);
    // Three pairs, then it opens and rests 25 before it watches again.
    EXPECT_GT(b.until("open", 100), 0);
    EXPECT_EQ(b.em->stdShells.size(), 6u);

    Plant c(createEm33c, QorVec3(60, 16, 0));
    const std::vector<std::pair<float, float>> cPairs = {{46, 31}};
    EXPECT_EQ(volley(c, 1), cPairs);
    // A new volley fires under the same keys and ends the shells of the last one.
    QorTWeakPointer<cEshWork> old = c.em->stdShells[0];
    ASSERT_TRUE(old.get());
    ASSERT_GT(c.until("attack_standby", 300), 0);
    ASSERT_GT(c.until("attack", 20), 0);
    EXPECT_TRUE(!old.get() || old.get()->endRequested != 0);
    EXPECT_TRUE(c.em->isShellAlive(0));
}

TEST(cEm33, AVolleyOffTheScreenKeepsItsTimingButMakesNoShells) {
    int frames[2] = {0, 0};
    for (int screen = 0; screen < 2; ++screen) {
        Plant p(createEm33c, QorVec3(60, 16, 0), QorVec3(screen == 0 ? 512 : 800, 40, 0));
        frames[screen] = p.until("open", 300);
        EXPECT_GT(frames[screen], 0);
        EXPECT_EQ(p.em->isShellAlive(0), screen == 0);
        EXPECT_EQ(p.em->isShellAlive(1), screen == 0);
    }
    EXPECT_EQ(frames[1], frames[0]);
}

TEST(cEm33, AnArcTopBelowTheFortyPixelDropCountsThatFallAsNone) {
    Plant b(createEm33b, QorVec3(-3000, 16, 0));
    b.w.h.step(2);
    auto& plant = static_cast<Em33::TypeBC::cEm33arrange&>(*b.em);
    EXPECT_EQ(plant.flightTime(48.0f), 31.0f);
    // sqrt(2 * 20 / 0.2) + 0, rounded.
    EXPECT_EQ(plant.flightTime(20.0f), 14.0f);
    EXPECT_EQ(plant.flightTime(0.0f), 0.0f);
}

}  // namespace
