/*
 * Drives a fire arc that flies between two lava pools and checks how it freezes, shatters, idles
 * and ends. The fixture sets up the map, the pools and a player in range. A fixture test then adds
 * an arc to layer 4, steps the harness until the arc reaches a wanted time, hits it or changes a
 * chip, and looks at the result, mostly a frame later. Layers are cleared between arcs so that one
 * arc's leftovers aren't counted for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/QorScroll.h"
#include "game/gimmick/stage/Gmk47.h"
#include "game/gimmick/stage/GmkSt05Freezing.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;

constexpr uint16_t kLavaChip = 2;
constexpr uint16_t kIceChip = 3;

// The low bits count cells of 16 units and bit 28 only flips the sign, so 0x10000003 is 3 * 16 =
// 48, negated.
TEST(FireArcZone, BitTwentyEightMakesTheCellCountNegative) {
    EXPECT_FLOAT_EQ(Gmk47::zoneEdge(3), 48.0f);
    EXPECT_FLOAT_EQ(Gmk47::zoneEdge(0x10000003), -48.0f);
    EXPECT_FLOAT_EQ(Gmk47::zoneEdge(0), 0.0f);
}

// An arc at (200, 40) whose pools lie in row 2 at columns 6 and 18, under the arc's two ends.
class FireArcTest : public testing::Test {
protected:
    FireArcTest() {
        Gmk47::registerGmk47ParamSheet();
        for (const char* osb : {"Set47_01.osb", "Set47_02.osb"}) h.loadSequence(osb, R"({"labels": {"Side_R": 60}})");
        cTextMap map;
        map.legend = {{'#', {16, 1}}, {'~', {0, 0x808000, kLavaChip}}, {'=', {16, 1, kIceChip}}};
        // Rows are listed from the top while chips are addressed from the bottom: the pool row is
        // the tenth of twelve, which makes it row 2. Column 6 is centred on x = 104 and column 18
        // on 296, each 96 units from the arc.
        map.rows.assign(9, std::string(24, ' '));
        map.rows.push_back("######~###########~#####");
        map.rows.push_back(std::string(24, '#'));
        map.rows.push_back(std::string(24, '#'));
        scroll = h.loadMap(map);
        h.setCamera(QorVec3(200, 100, 0));
        h.links.player[0].registered = true;
        h.links.player[0].center = QorVec3(200, 60, 0);
    }
    ~FireArcTest() override { h.clearLayers(); }
    Gmk47::cGmk47* arc(uint32_t a = 0) {
        // Its zone reaches 10 cells to either side.
        auto* g = new Gmk47::cGmk47(QorVec3(200, 40, 0), a, 0x1000000a, 10, 0, 0);
        h.addToLayer(g, 4);
        return g;
    }
    // Gives up silently after 200 frames, so a caller has to check the arc itself.
    void runUntil(Gmk47::cGmk47& g, float time) {
        for (int i = 0; i < 200 && !(g.erupting && g.arcTime >= time); ++i) h.step();
    }
    std::vector<GmkSt05Freezing::cGmkSt05Freezing*> writers() const {
        std::vector<GmkSt05Freezing::cGmkSt05Freezing*> out;
        for (QorTaskNode* t : h.tasksOf(4)) {
            if (auto* w = dynamic_cast<GmkSt05Freezing::cGmkSt05Freezing*>(t)) out.push_back(w);
        }
        return out;
    }
    cGameHarness h;
    QorScroll* scroll = nullptr;
};

TEST_F(FireArcTest, FrozenEarlyMidwayOrLateTheIceStandsOverTheStartTheTopOrTheEnd) {
    // x and y are offsets from the arc's position: -96 is the start pool at 200 - 96 = 104, and 0
    // with 96 is the top of the flight.
    struct Case {
        float time;
        float x, y;
    } cases[] = {{10.0f, -96.0f, 16.0f}, {30.0f, 0.0f, 96.0f}, {45.0f, 96.0f, 16.0f}};
    for (const Case& c : cases) {
        QorTSharedPointer<Gmk47::cGmk47> g(arc());
        runUntil(*g, c.time);
        ASSERT_TRUE(g->erupting) << g->arcTime << " " << gone(*g) << " " << g->isObjSeqPlaying(0);
        cAttacker(kFreezingAttack, QorVec3(150, 40, 0)).hit(*g);
        h.step();
        ASSERT_TRUE(g->isFrozen()) << c.time;
        EXPECT_EQ(iceFlagsOf(*g), 0x01010010u);
        EXPECT_FLOAT_EQ(g->freezing().sprites->freezeBoxes->x, c.x) << c.time;
        EXPECT_FLOAT_EQ(g->freezing().sprites->freezeBoxes->y, c.y) << c.time;
        EXPECT_EQ(g->hits().flags & cHitWork::kHitAttack, 0u);
        EXPECT_FALSE(writers().empty());
        h.clearLayers();
        h.step();
    }
}

TEST_F(FireArcTest, AFrozenArcNeverThawsKeepsAFreezingHitAndShattersAtAnotherLeavingBreakWriters) {
    QorTSharedPointer<Gmk47::cGmk47> g(arc());
    runUntil(*g, 30.0f);
    cAttacker(kFreezingAttack, QorVec3(150, 40, 0)).hit(*g);
    h.step();
    ASSERT_TRUE(g->isFrozen());
    g->onFreezeBlink();  // what the freeze does when it would start to blink
    h.step(2);
    EXPECT_TRUE(g->isFrozen());
    h.step(1200);
    EXPECT_TRUE(g->isFrozen());
    cAttacker(kFreezingAttack, QorVec3(150, 40, 0)).hit(*g);
    h.step();
    EXPECT_TRUE(g->isFrozen());
    EXPECT_FALSE(gone(*g));
    h.clearLayers();
    h.step();

    g = arc();
    runUntil(*g, 30.0f);
    cAttacker(kFreezingAttack, QorVec3(150, 40, 0)).hit(*g);
    h.step();
    cAttacker(kPlainAttack, QorVec3(150, 40, 0)).hit(*g);
    EXPECT_TRUE(gone(*g));
    size_t breaking = 0;
    // Freezing leaves writers in the layer too, as the first test shows, so only those with
    // createWord0 equal to 1 are counted.
    for (auto* w : writers()) breaking += w->createWord0 == 1 ? 1 : 0;
    EXPECT_EQ(breaking, 2u);  // both ends are active at time 30
}

TEST_F(FireArcTest, AnEndPoolTurnedToIceFreezesItOnArrivalAndAnIdleArcWithAPoolGoneEnds) {
    QorTSharedPointer<Gmk47::cGmk47> g(arc());
    h.step();
    scroll->setChip(0, 18, 2, kIceChip);
    // Time 29 is just short of the arrival; three more frames carry the arc into the iced pool.
    runUntil(*g, 29.0f);
    EXPECT_FALSE(g->isFrozen());
    h.step(3);
    EXPECT_TRUE(g->isFrozen());
    h.clearLayers();
    h.step();

    // The lava is put back so that the pool removed further down is what ends the idle arc.
    scroll->setChip(0, 18, 2, kLavaChip);
    h.links.player[0].center = QorVec3(900, 60, 0);  // nobody near: the arc idles
    QorTSharedPointer<Gmk47::cGmk47> idle(arc());
    h.step(5);
    EXPECT_FALSE(gone(*idle));
    scroll->setChip(0, 6, 2, 0);
    h.step();
    EXPECT_TRUE(gone(*idle));
}

TEST_F(FireArcTest, NoPlayerInTheZoneNoEruptionAndTheUnfreezableFormsTakeNoHits) {
    // Ten cells of 16 units put the left edge at 200 - 160 = 40. At 39 the player is outside; at
    // 40, exactly on the edge, the arc erupts.
    h.links.player[0].center = QorVec3(200 - 161, 60, 0);  // just beyond the left edge
    QorTSharedPointer<Gmk47::cGmk47> g(arc());
    h.step(10);
    EXPECT_FALSE(g->erupting);
    h.links.player[0].center = QorVec3(200 - 160, 60, 0);
    h.step(2);
    EXPECT_TRUE(g->erupting);
    QorTSharedPointer<Gmk47::cGmk47> fireproof(arc(4));
    // It cannot be frozen but it burns: its fire carries the attack boxes.
    ASSERT_NE(fireproof->getObjSeq(0), nullptr);
    EXPECT_EQ(fireproof->getObjSeq(0)->hitParams, fireproof->getHitParams());
    runUntil(*fireproof, 10.0f);
    cAttacker(kFreezingAttack, QorVec3(150, 40, 0)).hit(*fireproof);
    h.step();
    EXPECT_FALSE(fireproof->isFrozen());
}

}  // namespace
