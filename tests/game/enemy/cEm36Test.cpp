// The snake: the distance band that shows it (facing the player), the first rest that waits for a
// player close by, crawls and rests, the generator's snake, and crawls of length 0.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/common/cEmPouncer.h"
#include "game/enemy/em36/cEm36.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

const std::vector<std::string> kFloor = {std::string(64, ' '), std::string(64, ' '), std::string(64, '#')};
const std::vector<std::pair<const char*, int>> kEm36Labels = {
    {"appear", 12}, {"stay", 32}, {"walk", 32}, {"frozen0", 32}, {"frozen1", 32}};

struct Snake {
    // sheet: defaults of the snake's sheet in place of the built-in ones.
    explicit Snake(uint32_t p0, QorVec3 player, const float (*sheet)[6] = nullptr) {
        if (sheet != nullptr) registerPouncerSheet(Em36::cEm36::kSheetTitle, *sheet);
        loadEnemySprite(w.h, "Em_36.osb", kEm36Labels);
        w.loadRows(kFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, player);
        em = w.spawn(createEm36, QorVec3(512, 16, 0), p0);
    }
    ~Snake() { w.h.clearLayers(); }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm36, OnlyAPlayerBeyondEightyAndWithin176ShowsItFacingThatPlayerAtAnyHeight) {
    const struct {
        float dx, dy;
        bool appears;
    } cases[] = {{40, 0, false}, {80, 0, false}, {81, 0, true}, {-176, 0, true}, {177, 0, false}, {-100, 300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        Snake s(0, QorVec3(512 + c.dx, 16 + c.dy, 0));
        EXPECT_EQ(s.w.stepUntilLabel(*s.em, "appear", 20) > 0, c.appears);
        if (c.appears) {
            EXPECT_EQ(s.em->movement().directionFlags, c.dx < 0 ? 1u : 0u);
        }
    }
    // A player too close keeps it hidden until it moves away into the band.
    Snake s(0, QorVec3(512 + 30, 16, 0));
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "appear", 20), -1);
    s.w.placePlayer(0, QorVec3(512 + 120, 16, 0));
    EXPECT_GT(s.w.stepUntilLabel(*s.em, "appear", 3), 0);
}

TEST(cEm36, TheFirstRestWaitsForAPlayerInSightThenItCrawlsAndRestsInTurn) {
    // In the band but far above the rest's sight (16 below to 96 above the feet).
    Snake s(0, QorVec3(612, 300, 0));
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "stay", 40), 0);
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "walk", 100), -1);
    s.w.placePlayer(0, QorVec3(612, 16, 0));
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "walk", 10), 2);
    const float start = s.em->getPosition().x;
    // 64 at 1 a frame, resting in the frame the crawl is over, then the rest of 60.
    const int frames = s.w.stepUntilLabel(*s.em, "stay", 200);
    EXPECT_EQ(frames, 64);
    EXPECT_NEAR(s.em->getPosition().x - start, 64.0f, 1.0f);
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "walk", 200), 60);
}

TEST(cEm36, AGeneratorsSnakeShowsAtOnceFacingTheNearestAndEndsOffTheScreen) {
    const struct {
        float dx;
        uint32_t facing;
    } cases[] = {{-300, 1}, {300, 0}, {0, 1}};
    for (const auto& c : cases) {
        Snake s(1, QorVec3(512 + c.dx, 16, 0));
        EXPECT_GT(s.w.stepUntilLabel(*s.em, "appear", 5), 0) << c.dx;
        EXPECT_EQ(s.em->movement().directionFlags, c.facing) << c.dx;
        EXPECT_EQ(s.em->movement().outOfRangeX, 32.0f);
        EXPECT_EQ(s.em->movement().outOfRangeY, 32.0f);
    }
    Snake placed(0, QorVec3(612, 16, 0));
    EXPECT_EQ(placed.em->movement().outOfRangeX, 0.0f);
}

TEST(cEm36, CrawlsOfLengthZeroEndInTheirFrame) {
    const float zeroStep[6] = {10.0f, 0.0f, 1.0f, 80.0f, 176.0f, 144.0f};
    Snake s(1, QorVec3(612, 16, 0), &zeroStep);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "stay", 40), 0);
    const float x = s.em->getPosition().x;
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "walk", 60), -1);
    EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("stay"));
    EXPECT_EQ(s.em->getPosition().x, x);
    registerEm36ParamSheet();
}

}  // namespace
