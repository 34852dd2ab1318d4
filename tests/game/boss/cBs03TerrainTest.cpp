// Boss 03 digging through its stage: the one column it breaks while it drives, the column after
// it, the players it frees, and the lava it clears when it halts.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/boss/Bs03World.h"

namespace {

using Bs03::cBs03;
using Bs03::cEffBs03;

// The boss at (400, 160) probes x 412, y 164: column 25, rows 10 to 14.
constexpr int kColumn = 25;
// 412 / 16 = 25.75 and 164 / 16 = 10.25, cut down to whole cells. Rows count upwards, so this is
// the lowest of the five and kRow + 4 the highest.
constexpr int kRow = 10;

// A test writes its own chips over the loaded room, then starts one coroutine or calls one method
// of the boss directly, with the boss left at its start so that the columns stay known.
class TerrainWorld : public Bs03World {
public:
    TerrainWorld() {
        loadRoom();
        boss = spawn();
        h.step();
    }
    uint16_t chip(uint32_t layer, int column, int row) { return scroll().getChip(layer, column, row); }
    void set(uint32_t layer, int column, int row, uint16_t value) { scroll().setChip(layer, column, row, value); }
    cBs03::SPtr boss;
};

TEST(cBs03Terrain, TheDriveBreaksOnlyItsColumnAndLeavesAFloorUnderIt) {
    TerrainWorld w;
    struct Cell {
        uint32_t layer;
        int column;
        int row;
        uint16_t before;
        uint16_t after;
    };
    // Rows whose chip stays the same mark the limits. On layer 0, 2848 and 2929 break while 2847
    // and 2930 stay. Layers 7 and 2 have ranges of their own: 2810 goes but 2824 stays, 2835 goes
    // but 2840 stays.
    const Cell cells[] = {
        {0, kColumn, kRow, 2848, 2832},      // the bottom row is rebuilt
        {0, kColumn, kRow + 1, 2929, 0},
        {0, kColumn, kRow + 2, 2847, 2847},  // outside the breakable range
        {0, kColumn, kRow + 3, 2930, 2930},
        {0, kColumn, kRow + 4, 2900, 0},
        {0, kColumn, kRow + 5, 2900, 2900},  // above the five rows
        {0, kColumn - 1, kRow + 1, 2900, 2900},
        {7, kColumn, kRow, 2810, 0},
        {7, kColumn, kRow + 1, 2824, 2824},
        {2, kColumn, kRow + 2, 2835, 0},
        {2, kColumn, kRow + 3, 2840, 2840},
        // The column after the drive loses only its 2912-2929 chips, in the five rows.
        {0, kColumn + 1, kRow, 2920, 0},
        {0, kColumn + 1, kRow + 1, 2911, 2911},
        {0, kColumn + 1, kRow + 5, 2920, 2920},
    };
    for (const Cell& c : cells) w.set(c.layer, c.column, c.row, c.before);
    w.boss->startCo<&cBs03::coSubBreakCell>(w.boss.get(), cBs03::kGroupLoops);
    w.h.step(2);
    EXPECT_NE(w.boss->loopSeBits & 2u, 0u) << "the break sound runs from the first burst";
    EXPECT_EQ(w.chip(0, kColumn + 1, kRow), 2920) << "not yet: the drive still runs";
    // Dropping the flag is what ends the drive for the coroutine. Only then does it clear the next
    // column and take the break sound's bit away, so the world needs further frames before the
    // cells are read.
    w.boss->clearFlag(cBs03::kBreakCellsActive);
    w.h.step(2);
    for (const Cell& c : cells)
        EXPECT_EQ(w.chip(c.layer, c.column, c.row), c.after) << c.layer << " " << c.column << " " << c.row;
    EXPECT_EQ(w.boss->loopSeBits & 2u, 0u);
}

TEST(cBs03Terrain, APlayerPressedAgainstTheFrontIsFreedWithinItsReach) {
    struct Case {
        float dx;
        bool freed;
    };
    // The reach runs from 16 left to 20 right, both ends included. With the boss at x 400, offsets
    // 20 and 21 give x 420 and 421, both in column 26, so the distance decides and not the cell.
    for (const Case& c : {Case{20.0f, true}, Case{-16.0f, true}, Case{21.0f, false}, Case{-17.0f, false}}) {
        TerrainWorld w;
        cHitWork::SPtr body(new cHitWork(0, 0, 0, 0));
        const QorVec3 at(Bs03World::kStartX + c.dx, 200.0f, 0.0f);
        body->setPosition(at);
        w.h.links.player[0].registered = true;
        w.h.links.player[0].body = body.get();
        const int column = int(at.x) / 16;
        const int row = int(at.y) / 16;
        w.set(0, column, row, 2915);
        w.set(0, column + 1, row + 1, 2877);
        w.set(0, column, row + 2, 2879);
        w.boss->startCo<&cBs03::coSubPushOutPlayer>(w.boss.get(), cBs03::kGroupLoops);
        w.h.step(2);
        EXPECT_EQ(w.chip(0, column, row) == 0, c.freed) << c.dx;
        EXPECT_EQ(w.chip(0, column + 1, row + 1) == 0, c.freed) << c.dx;
        EXPECT_EQ(w.chip(0, column, row + 2), 2879) << c.dx;
        w.boss->clearFlag(cBs03::kPushOutActive);
        w.h.step();
        // The link holds a plain pointer to a body that dies at the end of this pass, before the
        // world does, so it is cut here, after the coroutine has had a frame to finish.
        w.h.links.player[0].registered = false;
        w.h.links.player[0].body = nullptr;
    }
}

TEST(cBs03Terrain, AHaltOverLavaClearsItAndThrowsAPiecePerLavaCell) {
    TerrainWorld w;
    // 7 columns from 25 and 4 rows from 10 - 2 = 8.
    w.set(7, 25, 8, 2804);
    w.set(7, 31, 11, 2804);
    // This chip is cleared like the others but throws no piece, which is why three cells empty and
    // only two pieces are counted.
    w.set(7, 28, 9, 2810);
    w.set(7, 32, 9, 2804);  // outside the cleared cells
    w.boss->clearLavaChips(w.boss->getPosition());
    EXPECT_EQ(w.chip(7, 25, 8), 0);
    EXPECT_EQ(w.chip(7, 31, 11), 0);
    EXPECT_EQ(w.chip(7, 28, 9), 0);
    EXPECT_EQ(w.chip(7, 32, 9), 2804);
    int pieces = 0;
    for (cEffBs03* e : w.objectsOf<cEffBs03>(cEffBs03::kEffectLayer)) {
        pieces += e->variantWord() == cEffBs03::kVariantLavaPiece;
        // The piece of cell (25, 8) starts at (392, 120), half a chip left of and below the cell's
        // lower left corner.
        if (e->getPosition() == QorVec3(25 * 16 - 8.0f, 8 * 16 - 8.0f, 0.0f)) {
            w.h.step(3);
            EXPECT_GT(e->getPosition().x, 25 * 16 - 8.0f) << "it flies right";
            EXPECT_GT(e->getPosition().y, 8 * 16 - 8.0f) << "and up first";
        }
    }
    EXPECT_EQ(pieces, 2);
}

}  // namespace
