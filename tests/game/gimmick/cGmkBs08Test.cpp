// The swarm columns of the fly boss's room: a breaking column clears the cells its units pass
// and throws debris from each; a plain one flies through the walls and leaves the map as it is.
#include "game/gimmick/bossroom/bs08/cGmkBs08.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/QorScroll.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using GmkBs08::cGmkBs08;
using GmkBs08::cGmkBs08Unit;

// Sends swarm columns up at a wall of 30 cells and compares what is left of it. The second
// argument of create chooses between breaking (1) and plain (0), and the units carry that choice
// on. Results are read from outside the column: the map's chips, the debris managers in layer 16
// and the units in the column's own layer.
class cGmkBs08Test : public testing::Test {
protected:
    cGmkBs08Test() {
        Gmk52::registerGmk52ParamSheet();
        h.loadSequence("Set52_01.osb", R"({"labels": {"Region": 30, "Region_standby": 30}})");
        h.loadSequence("Set02_01.osb", R"({"labels": {"Map08_B_01": 30, "Map08_B_02": 30}})");
        // A wall three cells wide from row 10 to row 19 (y 160 to 320), columns 10 to 12.
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 32;
        map.rows.assign(rows, std::string(64, ' '));
        // Rows are listed from the top, so row 10 from the bottom is entry 32 - 1 - 10 = 21.
        for (int row = 10; row < 20; ++row) map.rows[rows - 1 - row].replace(10, 3, "###");
        h.loadMap(map);
        h.setCamera(QorVec3(176, 240, 0));
    }
    // The body runs before the members are destroyed, so the works leave their layers while the
    // harness still exists.
    ~cGmkBs08Test() override { h.clearLayers(); }

    int wallCells() {
        int n = 0;
        for (int row = 10; row < 20; ++row)
            for (int column = 10; column < 13; ++column) n += h.scroll()->getChip(0, column, row) != 0 ? 1 : 0;
        return n;
    }
    // Counts the managers that throw the pieces, not single pieces.
    size_t debris() { return tasksBelow<EffBrokenPiece::cManager>(h.layer(16)).size(); }

    cGameHarness h;
};

TEST_F(cGmkBs08Test, BreakingColumnClearsTheCellsItPassesWithDebris) {
    ASSERT_EQ(wallCells(), 30);
    cGmkBs08* column = cGmkBs08::create(QorVec3(184, 100, 0), 1);
    ASSERT_NE(column, nullptr);
    // Stops on the frame the last cell goes, so that units are still in flight for the checks
    // below.
    for (int f = 0; f < 240 && wallCells() > 0; ++f) h.step();
    EXPECT_EQ(wallCells(), 0);
    EXPECT_GT(debris(), 0u);
    std::vector<cGmkBs08Unit*> units = tasksBelow<cGmkBs08Unit>(h.layer(cGmkBs08::kLayer));
    ASSERT_FALSE(units.empty());
    for (cGmkBs08Unit* u : units) {
        EXPECT_EQ(u->breaks, 1);
        EXPECT_EQ(u->hits().flags & cHitWork::kHitActive, 0u);
    }
    column->requestEnd();
    h.step(2);
}

TEST_F(cGmkBs08Test, PlainColumnFliesThroughTheWall) {
    cGmkBs08* column = cGmkBs08::create(QorVec3(184, 100, 0), 0);
    ASSERT_NE(column, nullptr);
    h.step(200);
    // Without this, a column that sent out no units would pass the untouched wall check too.
    EXPECT_FALSE(tasksBelow<cGmkBs08Unit>(h.layer(cGmkBs08::kLayer)).empty());
    EXPECT_EQ(wallCells(), 30);
    EXPECT_EQ(debris(), 0u);
    column->requestEnd();
    h.step(2);
}

TEST_F(cGmkBs08Test, BreakingOutsideTheMapChangesNothing) {
    // The column starts left of and below the map's origin, where x -40 falls in column -3. Such
    // cells must be passed over without a change or debris.
    cGmkBs08* column = cGmkBs08::create(QorVec3(-40, -60, 0), 1);
    ASSERT_NE(column, nullptr);
    h.step(30);
    EXPECT_EQ(wallCells(), 30);
    EXPECT_EQ(debris(), 0u);
    column->requestEnd();
    h.step(2);
}

}  // namespace
