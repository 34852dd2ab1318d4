#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gimmick/Gmk43.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using Gmk43::cGmk43CreateManager;
using Gmk43::cGmk43WaterManager;
using Gmk43::cGmk43WaterParts;

// Rows from the top, 16 units each: the floor's top is at y 16. A platform (top y 96) spans
// x 96-224 under the source at (160, 200); a wall stands on the platform at x 224 and another on
// the floor at x 16-32.
class FallingWaterTest : public testing::Test {
protected:
    FallingWaterTest() {
        Gmk43::registerGmk43ParamSheet();
        cTextMap map;
        map.legend = {{'#', {16, 1}}};
        map.rows.assign(16, std::string(40, ' '));
        for (int r = 7; r <= 9; ++r) map.rows[r][14] = '#';
        for (int c = 6; c <= 14; ++c) map.rows[10][c] = '#';
        for (int r = 11; r <= 14; ++r) map.rows[r][1] = '#';
        map.rows[15] = std::string(40, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(320, 128, 0));
    }
    ~FallingWaterTest() override { h.clearLayers(); }
    cGmk43CreateManager* source(int32_t b = 0, int32_t c = 0, int32_t d = 0) {
        auto* g = new cGmk43CreateManager(QorVec3(160, 200, 0), 0, b, c, d, 0);
        h.addToLayer(g, 4);
        return g;
    }
    std::vector<cGmk43WaterManager*> segments() { return tasksBelow<cGmk43WaterManager>(h.layer(4)); }
    cGameHarness h;
};

TEST_F(FallingWaterTest, Explore) {
    QorTSharedPointer<cGmk43CreateManager> g(source());
    for (int f = 0; f < 200; ++f) {
        h.step();
        if (f % 5 != 0) continue;
        printf("f%d live %d:", f, g->liveStreams);
        for (auto* s : segments()) {
            printf(" [m%u d%u (%.1f,%.1f) g%d w%x shown%u]", s->mode(), s->directionFlags, s->getPosition().x,
                   s->getPosition().y, s->isOnGround(), s->moveFlags & 0x180, s->shownPieceCount());
        }
        printf("\n");
    }
}

}  // namespace
