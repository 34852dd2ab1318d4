// Boss 03's sprite file of the sample data tree holds every label the boss, its shell and its
// effect play, the debris file every piece its terrain throws, and the mech dog's files every
// label it plays in the fight; the sample stage 3 holds the machine's room.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"

#include "game/boss/bs03/Bs03Labels.h"
#include "game/event/cEvBoss03.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cWork.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"

namespace {

TEST(cBs03SampleData, TheSpriteFilesHoldEveryLabelAndNode) {
    std::string error;
    cGameHarness h;
    for (const char* file : {"Bs_13.osb", "Set02_01.osb", "PlPumble.osb", "PlPumbleInv.osb"}) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << " " << error;
        h.loadSequenceBlock(file, *block);
    }
    h.runUntilLoaded();
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_13.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    for (std::span<const cLabelWord> table : Bs03Label::kPartTables)
        for (const cLabelWord& label : table) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    for (const cLabelWord& label : Bs03Label::kShellTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    for (const cLabelWord& label : Bs03Label::kEffectTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    work->playObjSeq(Bs03Label::kMainWeakPoint[2], 0);
    for (const char* node : {"human", "mouth", "Root"}) EXPECT_NE(seq->findNode(hashName(node)), nullptr) << node;
    QorObjSeq* debris = work->createObjSeq("Set02_01.osb", 10, 1);
    ASSERT_NE(debris, nullptr);
    for (const char* label : {"Map03_A_01", "Map03_A_02", "Map03_A_03", "Map03_A_04", "Map03_A_05", "Map03_A_06"})
        EXPECT_TRUE(debris->setup->hasLabel(*debris, hashName(label))) << label;
    // The mech dog that helps in the fight, and its glowing copy.
    for (const char* file : {"PlPumble.osb", "PlPumbleInv.osb"}) {
        QorObjSeq* dog = work->createObjSeq(file, 10, 2);
        ASSERT_NE(dog, nullptr) << file;
        for (const char* label : {"stay0", "jump0", "jump1", "landing", "muteki", "attack_stand0", "attack_stand1",
                                  "pose3", "attack_steam_stand"})
            EXPECT_TRUE(dog->setup->hasLabel(*dog, hashName(label))) << file << " " << label;
        work->removeObjSeq(2);
    }
}

// Sample stage 3 as the stage loads it: its set, and a scroll of its map.
class cBs03SampleStage : public testing::Test {
protected:
    void SetUp() override {
        stage = loadSampleStage("map03.stb");
        ASSERT_TRUE(stage.scroll);
        setLoader = stage.set;
        scroll = stage.scroll;
    }
    const QorResSetData& set() const { return *setLoader->resource; }
    uint32_t attrAt(float x, float y) const { return scroll->getChipAttrAt(QorVec3(x, y, 0.0f)); }
    bool solid(float x, float y) const { return (attrAt(x, y) & 0xffu) != 0; }
    uint16_t chipAt(uint32_t layer, float x, float y) const {
        return scroll->getChip(layer, int32_t(x) / 16, int32_t(y) / 16);
    }
    // The x of every placement of the set layer with the type id.
    std::vector<float> placed(const char* layerName, int32_t typeId) const {
        std::vector<float> out;
        const auto* layer = set().findLayer(hashName(layerName));
        for (uint32_t i = 0; layer != nullptr && i < layer->objectCount; ++i)
            if (set().placementAt(*layer, i).typeId == typeId) out.push_back(set().objectX(*layer, i));
        return out;
    }

    SampleStage stage;
    QorResUpdaterLoadSTB::SPtr setLoader;
    QorScroll::SPtr scroll;
};

// The room the machine digs into: it waits inside the rock under the ledge the players walk in
// on, breaks through it to its arrival in the room, and every rush halts over lava with a lava
// piece; the rush stretches carry rock that pins players, the back rock and the lake's two
// scrolling layers; the boss line lies past the drop into the room, walked to from the corridor.
TEST_F(cBs03SampleStage, TheSampleStageHoldsTheRoomTheFightNeeds) {
    const std::optional<QorResSetData::Label> boss = set().findLabel("Boss0");
    const std::optional<QorResSetData::Label> arrive = set().findLabel("Bs03Arrive0");
    const std::optional<QorResSetData::Label> corridor = set().findLabel("Boss03Corridor");
    ASSERT_TRUE(boss && arrive && corridor);
    EXPECT_LT(boss->x, arrive->x);
    EXPECT_EQ(boss->y, arrive->y);
    // The drive: every column from the boss to its arrival holds rock the machine breaks, five
    // rows from its feet, its top row the end of the breakable range; the players walk over it.
    bool topOfRange = false;
    for (float x = boss->x + 12.0f; x < arrive->x - 12.0f; x += 16.0f) {
        for (float y = arrive->y + 4.0f; y < arrive->y + 84.0f; y += 16.0f) {
            const uint16_t chip = chipAt(0, x, y);
            EXPECT_TRUE(chip >= 2848 && chip <= 2929) << x << ", " << y << ": " << chip;
            EXPECT_TRUE(solid(x, y)) << x << ", " << y;
            topOfRange = topOfRange || chip == 2929;
        }
    }
    EXPECT_TRUE(topOfRange);
    EXPECT_FALSE(solid(corridor->x, corridor->y + 4.0f));
    EXPECT_TRUE(solid(corridor->x, corridor->y - 4.0f));
    for (float x = corridor->x; x < boss->x; x += 16.0f) EXPECT_TRUE(solid(x, corridor->y - 4.0f)) << x;
    // The room: a floor under the arrival and all ten rushes and the last tackle beyond them.
    const float lastTackle = arrive->x - 12.0f + 2400.0f + 48.0f;
    for (float x = arrive->x; x < lastTackle + 432.0f; x += 16.0f) {
        EXPECT_TRUE(solid(x, arrive->y - 4.0f)) << x;
    }
    for (int rush = 0; rush <= 10; ++rush) {
        SCOPED_TRACE(rush);
        const float halt = arrive->x - 12.0f + float(rush) * 240.0f;
        bool lava = false, piece = false;
        for (float x = halt; x < halt + 7.0f * 16.0f; x += 16.0f) {
            for (float y = arrive->y - 32.0f; y < arrive->y + 32.0f; y += 16.0f) {
                const uint16_t chip = chipAt(7, x, y);
                lava = lava || (chip >= 2800 && chip <= 2823);
                piece = piece || chip == 2804;
            }
        }
        EXPECT_TRUE(lava && piece);
        if (rush == 10) continue;
        bool pinning = false, back = false;
        for (float x = halt; x < halt + 240.0f; x += 16.0f) {
            const uint16_t chip = chipAt(0, x, arrive->y + 4.0f);
            pinning = pinning || (chip >= 2912 && chip <= 2929);
            const uint16_t behind = chipAt(2, x, arrive->y + 20.0f);
            back = back || (behind >= 2833 && behind <= 2839);
        }
        EXPECT_TRUE(pinning && back);
    }
    for (uint32_t layer : {3u, 4u}) {
        bool drawn = false;
        for (float x = arrive->x; x < lastTackle && !drawn; x += 16.0f) {
            for (float y = 0.0f; y < 320.0f && !drawn; y += 16.0f) drawn = chipAt(layer, x, y) != 32;
        }
        EXPECT_TRUE(drawn) << "layer " << layer;
    }
    for (const char* name : {"LakeMoonEP01", "LakeMoonEP02", "LakeMoonEP03", "LakeMoonEP04", "wheel"}) {
        scroll->playSequence(hashName(name));
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(name)), 1u) << name;
    }
    bool bossLine = false;
    for (float x : placed("COMMON", 0x60013)) bossLine = bossLine || (x > arrive->x && x < arrive->x + 240.0f);
    const bool block = !placed("COMMON", 0x6001e).empty();
    EXPECT_TRUE(bossLine) << "the boss line just past the drop into the room";
    EXPECT_TRUE(block) << "the room gimmick's row, with the boss's sprite file";
}

// From the start floor a player climbs one-way planks over the start area's wall, walks the way
// over the tutorial floor and drops onto the corridor before the machine's room. The stage has no
// exit before the machine: the boss rush starts its players on the corridor.
TEST_F(cBs03SampleStage, TheStartLeadsOverTheWallToTheCorridor) {
    const std::optional<QorResSetData::Label> start = set().findLabel("Start0");
    const std::optional<QorResSetData::Label> corridor = set().findLabel("Boss03Corridor");
    ASSERT_TRUE(start && corridor);
    constexpr float kLadderX = 384.0f, kWayLeft = 448.0f, kWayTop = 272.0f, kWayRight = 6464.0f;
    EXPECT_EQ(start->y, 64.0f);
    for (float x = start->x; x < 472.0f; x += 8.0f) {
        EXPECT_TRUE(solid(x, start->y - 4.0f)) << x;
        EXPECT_FALSE(solid(x, start->y + 4.0f)) << x;
    }
    EXPECT_TRUE(solid(488.0f, start->y + 4.0f)) << "the start area's wall";
    for (float top = start->y + 32.0f; top < kWayTop; top += 32.0f) {
        const uint32_t plank = attrAt(kLadderX, top - 4.0f);
        EXPECT_EQ(plank & 0xffu, 16u) << top;
        EXPECT_NE(plank & cHitWork::kCellOneWay, 0u) << top;
        EXPECT_FALSE(solid(kLadderX, top + 4.0f)) << top;
    }
    EXPECT_FALSE(solid(kWayLeft - 8.0f, kWayTop - 12.0f)) << "room to jump from the top plank";
    for (float x = kWayLeft; x < kWayRight; x += 16.0f) {
        EXPECT_TRUE(solid(x, kWayTop - 4.0f)) << x;
        EXPECT_FALSE(solid(x, kWayTop + 4.0f)) << x;
    }
    // Past the way's end the player falls onto the corridor.
    for (float y = kWayTop; y > corridor->y; y -= 16.0f) EXPECT_FALSE(solid(kWayRight + 8.0f, y)) << y;
    EXPECT_TRUE(solid(kWayRight + 8.0f, corridor->y - 4.0f));
    EXPECT_LT(kWayRight + 8.0f, corridor->x);

    EXPECT_TRUE(placed("COMMON", 0x6002e).empty());
    EXPECT_TRUE(placed("BOSS_RUSH", 0x6002e).empty());
    const std::optional<QorResSetData::Label> rushStart = set().findLabel("StartBossRush");
    ASSERT_TRUE(rushStart.has_value());
    EXPECT_EQ(rushStart->x, corridor->x);
    EXPECT_EQ(rushStart->y, corridor->y);
}

// The map's scenery event, which its trigger grid runs as the stage starts, shows the layers that
// hold chips, and lets the lake's two layers keep every offset the fight writes into them: the
// engine clears the offset of a layer without a repeat, and folds one beyond its repeat.
TEST_F(cBs03SampleStage, TheSceneryEventShowsTheLayersAndKeepsTheLakesOffsets) {
    for (uint32_t layer = 0; layer < 8; ++layer) ASSERT_EQ(scroll->layerAt(layer)->visible, 0) << layer;
    scroll->runEvent(1);
    for (uint32_t layer : {0u, 2u, 3u, 4u, 7u}) EXPECT_EQ(scroll->layerAt(layer)->visible, 1) << layer;
    // The offsets run from six lowerings of 432 below 0 to the run-out's 2592.
    for (uint32_t layer : {3u, 4u}) {
        for (float x : {-2592.0f, -1000.0f, -432.0f, 0.0f, 431.0f, 2592.0f}) {
            QorScroll::QorLayer& l = *scroll->layerAt(layer);
            l.scrollOffset.x = x;
            l.advance(1.0f);
            EXPECT_EQ(l.scrollOffset.x, x) << layer;
        }
    }
}

// The fight scrolls the lake's two layers by whole screens (the event's wrap): each row of what
// they draw repeats every screen over the room, so no lone chip of the far scenery jumps back or
// hangs by itself when the scroll stops.
TEST_F(cBs03SampleStage, TheLakesScrollingLayersRepeatEveryScreen) {
    const int32_t period = static_cast<int32_t>(EventBoss::cEvBoss03::kLayerWrap) / 16;
    for (uint32_t layer : {3u, 4u}) {
        const QorScroll::QorLayer& l = *scroll->layerAt(layer);
        for (int32_t row = 0; row < l.rows; ++row) {
            // The layer's fill (empty air) stands at its left end, far from the room.
            const uint16_t fill = scroll->getChip(layer, 0, row);
            int32_t first = -1, last = -1;
            for (int32_t column = 0; column < l.columns; ++column) {
                if (scroll->getChip(layer, column, row) == fill) continue;
                if (first < 0) first = column;
                last = column;
            }
            if (first < 0) continue;
            // Past the first drawn chip of the row, up to the last whole screen of it.
            for (int32_t column = first; column + period <= last; ++column)
                ASSERT_EQ(scroll->getChip(layer, column, row), scroll->getChip(layer, column + period, row))
                    << "layer " << layer << " row " << row << " column " << column;
        }
    }
}

}  // namespace
