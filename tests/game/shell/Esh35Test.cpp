// The ground wave on its own: a piece at once where it is made, then one every interval 32
// further on; it stops over no floor, above the floor, before a wall (only for plain facings)
// and where the map ends, and the spawner ends after its last piece; spawner and pieces are enemy
// shells like any other, so a door that ends the works on screen ends them.
#include "game/shell/Esh35.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/work/cWorkGroup.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using Esh35::cEsh35;
using Esh35::cEsh35Base;

constexpr int kPieceFrames = 20;

struct Wave {
    // The floor's top row is y 16; wallColumn puts a two-chip wall on it.
    explicit Wave(std::string floor, int wallColumn = -1) {
        loadEnemySprite(h, "Em_35_a.osb", {{"shell", kPieceFrames}});
        h.links.hasScene = true;
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        std::vector<std::string> rows(4, std::string(floor.size(), ' '));
        rows[3] = std::move(floor);
        if (wallColumn >= 0) rows[2][wallColumn] = rows[1][wallColumn] = '#';
        map.rows = rows;
        h.loadMap(map);
        h.setCamera(QorVec3(256, 120, 0));
    }
    ~Wave() { h.clearLayers(); }
    cEsh35Base& start(QorVec3 at, uint32_t dirFlags) {
        spawner = cEsh35Base::SPtr(new cEsh35Base(at, 10.0f, dirFlags, 0, 0));
        h.addToLayer(spawner.get(), 16);
        return *spawner;
    }
    std::vector<float> pieceXs() {
        std::vector<float> xs;
        for (QorTaskNode* task : h.tasksOf(16))
            if (auto* piece = dynamic_cast<cEsh35*>(task)) xs.push_back(piece->getPosition().x);
        return xs;
    }
    bool spawnerDone() const { return spawner->endRequested != 0 || spawner->hasEnded(); }
    cGameHarness h;
    cEsh35Base::SPtr spawner;
};

TEST(Esh35, PiecesEveryTenFramesThirtyTwoApartUntilTheFloorEnds) {
    // Floor from x 0 to 320: pieces at 100, 132, ... 292, the next (324) lies over no floor.
    Wave w(std::string(20, '#') + std::string(12, ' '));
    cEsh35Base& s = w.start(QorVec3(100, 16, 0), 0);
    w.h.step();
    EXPECT_EQ(w.pieceXs(), std::vector<float>({100.0f}));
    w.h.step(9);
    EXPECT_EQ(w.pieceXs().size(), 1u);
    w.h.step();
    EXPECT_EQ(w.pieceXs().back(), 132.0f);
    w.h.step(52);
    EXPECT_EQ(s.pieces, 7u);
    // It waits for its last piece, then ends.
    EXPECT_FALSE(w.spawnerDone());
    w.h.step(kPieceFrames + 2);
    EXPECT_TRUE(w.spawnerDone());
}

TEST(Esh35, WallsAndStartsInTheAirOrOverAPit) {
    const struct {
        float x, y;
        uint32_t dirFlags;
        int wallColumn;
        uint32_t pieces;
    } cases[] = {
        // A wall at column 12 (x 192): a piece at 160 is 16 short of it, the next (176) not.
        {96, 16, 0, 12, 3},
        // Facing left, the wall's right edge at x 208 stops the piece at 208 + 16 > 224.
        {288, 16, 1, 12, 3},
        // The y-flipped facing skips the wall tests: it runs on until the floor ends (x 512).
        {96, 16, 2, 12, 0},
        {96, 40, 0, -1, 0},   // above the floor
        {400, 16, 0, -1, 0},  // over no floor
    };
    for (const auto& c : cases) {
        Wave w(std::string(24, '#') + std::string(8, ' '), c.wallColumn);
        cEsh35Base& s = w.start(QorVec3(c.x, c.y, 0), c.dirFlags);
        w.h.step(200);
        SCOPED_TRACE(testing::Message() << c.x << " facing " << c.dirFlags);
        if (c.dirFlags == 2) {
            // Through the wall chips: it stands on them too and they are floor.
            EXPECT_GE(s.pieces, 8u);
        } else {
            EXPECT_EQ(s.pieces, c.pieces);
        }
        if (c.pieces == 0 && c.dirFlags != 2) {
            EXPECT_TRUE(w.spawnerDone());
        }
    }
}

TEST(Esh35, AFloorThatReachesTheMapsEdgeEndsTheWaveThere) {
    // The map is 320 wide and floored to its end: the wave stops at its edge, it does not walk
    // on clamped chips for ever.
    Wave w(std::string(20, '#'));
    cEsh35Base& s = w.start(QorVec3(200, 16, 0), 0);
    w.h.step(400);
    EXPECT_EQ(s.pieces, 4u);
    EXPECT_TRUE(w.spawnerDone());
    Wave left(std::string(20, '#'));
    cEsh35Base& l = left.start(QorVec3(56, 16, 0), 1);
    left.h.step(400);
    EXPECT_EQ(l.pieces, 2u);
    EXPECT_TRUE(left.spawnerDone());
}

TEST(Esh35, TheSpawnerAndItsPiecesEndWithTheWorksOnScreen) {
    Wave w(std::string(32, '#'));
    cEsh35Base& s = w.start(QorVec3(100, 16, 0), 0);
    w.h.step(12);
    ASSERT_EQ(w.pieceXs().size(), 2u);
    endWorksOnScreen();
    EXPECT_TRUE(w.spawnerDone());
    for (QorTaskNode* task : w.h.tasksOf(16)) {
        if (auto* piece = dynamic_cast<cEsh35*>(task)) {
            EXPECT_NE(piece->endRequested, 0) << piece->getPosition().x;
        }
    }
    EXPECT_EQ(s.pieces, 2u);
}

}  // namespace
