// The shield strikers: facing and search area by placement, the turn to a player behind, the
// target over both bands, the strike with its shake, pads and wave and the wait for the wave,
// the cool-down, no strike off the screen, and the subspecies' walk after each strike.
#include <gtest/gtest.h>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/enemy/em35/cEm35.h"
#include "game/shell/Esh35.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace cem35test {

const std::vector<std::pair<const char*, int>> kEm35Labels = {
    {"stay", 32}, {"attack_standby", 6}, {"attack", 6}, {"attack_end", 4}, {"death", 8}, {"walk", 32},
    {"shell", 12}, {"frozen0", 32}, {"frozen1", 32}};

// Floor at y 16 from column 4 up to the last column given.
std::vector<std::string> room(int endColumn = 60) {
    std::vector<std::string> rows(10, std::string(64, ' '));
    for (int c = 4; c < endColumn; ++c) rows[9][c] = '#';
    return rows;
}

struct Shield {
    Shield(EnemyFactory factory, uint32_t p0, float playerDx, float x = 512, std::vector<std::string> rows = room()) {
        scene->params().camera = camera.get();
        app.setCurrentScene(scene.get());
        for (const char* file : {"Em_35_a.osb", "Em_35_b.osb"}) loadEnemySprite(w.h, file, kEm35Labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(x + playerDx, 16, 0));
        w.h.links.lifeOrder = {{0, 1}, 1};
        em = w.spawn(factory, QorVec3(x, 16, 0), p0);
    }
    ~Shield() {
        w.h.clearLayers();
        app.setCurrentScene(nullptr);
    }
    Em35::cEm35Base& body() { return static_cast<Em35::cEm35Base&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    Esh35::cEsh35Base* wave() { return dynamic_cast<Esh35::cEsh35Base*>(body().wave.get()); }
    sApplication app;
    cScene::SPtr scene{new cScene()};
    cTaskCamera::SPtr camera{new cTaskCamera()};
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm35, ThePlacementSetsTheFacingTheTurnAndTheSearchArea) {
    const struct {
        uint32_t p0;
        float dx;
        uint32_t facing;  // at construction
        bool strikes;
        uint32_t facingThen;
    } cases[] = {
        {0, 176, 0, true, 0},  {0, 177, 0, false, 0}, {0, -100, 0, true, 1}, {1, 100, 1, true, 0},
        {2, -100, 1, true, 1}, {2, 100, 0, true, 0},  {3, 176, 0, true, 0},  {3, 177, 0, false, 0},
        {3, -100, 0, false, 0}, {4, -176, 1, true, 1}, {4, 60, 1, false, 1},
    };
    for (const auto& c : cases) {
        Shield s(createEm35, c.p0, c.dx);
        SCOPED_TRACE(testing::Message() << "option " << c.p0 << " at " << c.dx);
        EXPECT_EQ(s.em->movement().directionFlags, c.facing);
        EXPECT_EQ(s.until("attack_standby", 60) > 0, c.strikes);
        EXPECT_EQ(s.em->movement().directionFlags, c.facingThen);
    }
}

TEST(cEm35, TheTargetIsChosenOverBothBands) {
    // Player 0 is the healthiest; where only player 1 stands in the band, it is chosen.
    Shield s(createEm35, 0, 3000);
    s.w.h.links.players = 2;
    s.w.h.links.lifeOrder = {{0, 1}, 2};
    const struct {
        float y0, x1, y1;
        uint32_t target;
    } cases[] = {
        {400, 600, 16, 1},   // only player 1 in the band
        {16, 600, 400, 0},   // only player 0
        {16, 600, 16, 1},    // both in the band, only player 1 in the area
        {16, 3100, 16, 0},   // both in the band, neither in the area: the healthiest
        {400, 600, 400, 0},  // neither in the band
    };
    for (const auto& c : cases) {
        s.w.placePlayer(0, QorVec3(3000, c.y0, 0));
        s.w.placePlayer(1, QorVec3(c.x1, c.y1, 0));
        EXPECT_EQ(s.body().selectTarget(), c.target) << c.y0 << " " << c.x1 << " " << c.y1;
    }
    s.w.h.links.lifeOrder = {{0, 1}, 0};
    EXPECT_EQ(s.body().selectTarget(), 0u);
}

TEST(cEm35, TheStrikeShakesSendsTheWaveWaitsForItAndCoolsDown) {
    Shield s(createEm35, 0, 100);
    ASSERT_GT(s.until("attack", 60), 0);
    s.w.h.links.vibrationCalls.clear();
    s.camera->params().shakes.clear();
    // The strike's end: shake, pads, and the wave 40 ahead.
    int frames = 0;
    while (s.wave() == nullptr && frames < 20) {
        s.w.h.step();
        ++frames;
    }
    ASSERT_NE(s.wave(), nullptr);
    ASSERT_FALSE(s.camera->params().shakes.empty());
    EXPECT_EQ(s.camera->params().shakes.front().amplitude.y, 4.0f);
    EXPECT_EQ(s.camera->params().shakes.front().remaining, 8.0f);
    ASSERT_EQ(s.w.h.links.vibrationCalls.size(), 1u);
    EXPECT_EQ(s.w.h.links.vibrationCalls[0].request.power, 0.25f);
    EXPECT_EQ(s.w.h.links.vibrationCalls[0].request.frames, 20.0f);
    // Its first piece stands 40 ahead.
    bool first = false;
    for (QorTaskNode* task : s.w.h.tasksOf(16))
        if (auto* piece = dynamic_cast<Esh35::cEsh35*>(task)) first = first || piece->getPosition().x == 552.0f;
    EXPECT_TRUE(first);
    // It waits while the wave runs on the screen (to x 960 at most, off it past 728), then 30.
    int waited = 0;
    while (s.wave() != nullptr && s.wave()->endRequested == 0 &&
           std::fabs(s.wave()->getPosition().x - 512.0f) < 216.0f && waited < 300) {
        EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("attack"));
        s.w.h.step();
        ++waited;
    }
    EXPECT_GT(waited, 40);
    EXPECT_NEAR(s.until("attack_end", 40), 30, 1);
    // Back to standing, it strikes again once the 90 frames of cool-down have run.
    ASSERT_GT(s.until("stay", 10), 0);
    EXPECT_NEAR(s.until("attack_standby", 200), 90, 1);
}

TEST(cEm35, OffTheScreenItNeverStrikes) {
    Shield s(createEm35, 0, 100, 760);
    EXPECT_EQ(s.until("attack_standby", 200), -1);
}

TEST(cEm35, TheSubspeciesWalksItsDistanceFirstBackwardsAndStopsAtALedge) {
    Shield s(createEm35b, 0, 100);
    ASSERT_GT(s.until("walk", 300), 0);
    const float x0 = s.em->getPosition().x;
    // Facing right at the player: the first walk goes left, 64 over the 60 frames of cool-down.
    s.w.h.step(70);
    EXPECT_NEAR(s.em->getPosition().x - x0, -64.0f, 2.0f);
    // Then it strikes again without standing first, and walks back the other way.
    ASSERT_GT(s.until("walk", 300), 0);
    const float x1 = s.em->getPosition().x;
    s.w.h.step(70);
    EXPECT_NEAR(s.em->getPosition().x - x1, 64.0f, 2.0f);

    // Facing left, its first walk goes right: the floor ends at x 640, so it stops once that
    // ledge is 24 ahead.
    Shield edge(createEm35b, 1, -100, 600, room(40));
    ASSERT_GT(edge.until("walk", 300), 0);
    ASSERT_GT(edge.until("stay", 60), 0);
    EXPECT_LT(edge.em->getPosition().x, 640.0f - 24.0f + 2.0f);
    EXPECT_GT(edge.em->getPosition().x, 600.0f);
}

}  // namespace
