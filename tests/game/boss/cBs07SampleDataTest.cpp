// Boss 07's sprite file in the sample data tree holds every label of its table, and the body's
// poses carry the damage boxes on part 0. And the room of the sample stage 7: the corridor with
// its boss line, the floor, the wall beyond the room, the camera band and the lights' sequences;
// and the way from the start through the boss door into the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/event/cEvBoss07.h"

#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/framework/work/cWork.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"
#include "tests/game/boss/BossTestFiles.h"

namespace {

TEST(cBs07SampleData, TheRoomHoldsWhatTheFightNeeds) {
    const SampleStage stage = loadSampleStage("map07.stb");
    ASSERT_TRUE(stage.scroll);
    const QorResSetData& set = *stage.set->resource;
    const QorScroll::SPtr& scroll = stage.scroll;
    const auto solid = [&](float x, float y) { return stage.solidAt(x, y); };

    // One floor from the corridor to the wall beyond the room's right edge, open up to above the
    // view of the camera band.
    const float floorTop = 1072.0f;
    for (float x = 4112.0f; x < 5632.0f; x += 16.0f) {
        EXPECT_TRUE(solid(x, floorTop - 4.0f)) << x;
        for (float y = floorTop + 4.0f; y < 1290.0f; y += 16.0f) EXPECT_FALSE(solid(x, y)) << x << " " << y;
    }
    EXPECT_TRUE(solid(5640.0f, floorTop + 40.0f)) << "the wall beyond the room";
    EXPECT_FALSE(solid(EventBoss::cEvBoss07::kBossX, EventBoss::cEvBoss07::kBossY)) << "the flyer's point";
    // The floor's band of the camera is its own area, the cells below and above another.
    EXPECT_EQ(scroll->getAreaAt(QorVec3(5400.0f, 1100.0f, 0.0f)), 2u);
    EXPECT_EQ(scroll->getAreaAt(QorVec3(4200.0f, 1100.0f, 0.0f)), 2u);
    EXPECT_NE(scroll->getAreaAt(QorVec3(5400.0f, 1000.0f, 0.0f)), 2u);
    EXPECT_NE(scroll->getAreaAt(QorVec3(5400.0f, 1300.0f, 0.0f)), 2u);
    for (const char* id : {"Boss_Light_Out", "Boss_Light_In", "Boss_Light_Reset"}) {
        scroll->playSequence(hashName(id));
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(id)), 1u) << id;
    }

    // The corridor's start stands on the floor left of the boss line, which the players cross on
    // their way to the walk targets.
    const std::optional<QorResSetData::Label> corridor = set.findLabel("Boss07Corridor");
    ASSERT_TRUE(corridor.has_value());
    EXPECT_EQ(corridor->y, floorTop);
    const auto* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    bool bossLine = false;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const float x = set.objectX(*common, i);
        if (set.placementAt(*common, i).typeId == 0x60013 && x > corridor->x && x < EventBoss::cEvBoss07::kGatherX)
            bossLine = true;
    }
    EXPECT_TRUE(bossLine);

}

// The way a player takes from "Start0": the plank ladder over the start floor, the way at the
// room's floor height with a step and a stair on it, and the boss door into the room. The start,
// the ladder and the way are one camera area and the room's band another, which only the door
// crosses; the stage's exit on the start floor is the boss rush's alone.
TEST(cBs07SampleData, TheWayFromTheStartLeadsThroughTheBossDoorIntoTheRoom) {
    const SampleStage stage = loadSampleStage("map07.stb");
    ASSERT_TRUE(stage.scroll);
    const QorResSetData& set = *stage.set->resource;
    const auto solid = [&](float x, float y) { return stage.solidAt(x, y); };
    const std::optional<QorResSetData::Label> start = set.findLabel("Start0");
    ASSERT_TRUE(start.has_value());
    const float startFloor = 64.0f, wayTop = 1072.0f, wayLeft = 448.0f, doorX = 4080.0f;
    EXPECT_EQ(start->y, startFloor);
    EXPECT_TRUE(solid(start->x, startFloor - 4.0f));
    EXPECT_TRUE(solid(488.0f, startFloor + 4.0f)) << "the start area's wall";
    for (float top = startFloor + 32.0f; top < wayTop; top += 32.0f) {
        const uint32_t plank = stage.scroll->getChipAttrAt(QorVec3(384.0f, top - 4.0f, 0.0f));
        EXPECT_NE(plank & cHitWork::kCellOneWay, 0u) << "plank at " << top;
    }
    // The way's floor, a step of one chip (the sub-weapon's) and a stair of two.
    const struct {
        float left, right, top;
    } stretches[] = {{wayLeft, 2400.0f, wayTop},         {2400.0f, 2528.0f, wayTop + 16.0f},
                     {2528.0f, 3008.0f, wayTop},         {3008.0f, 3040.0f, wayTop + 16.0f},
                     {3040.0f, 3104.0f, wayTop + 32.0f}, {3104.0f, 3136.0f, wayTop + 16.0f},
                     {3136.0f, doorX, wayTop}};
    for (const auto& stretch : stretches) {
        for (float x = stretch.left + 8.0f; x < stretch.right; x += 16.0f) {
            EXPECT_TRUE(solid(x, stretch.top - 4.0f)) << x;
            EXPECT_FALSE(solid(x, stretch.top + 4.0f)) << x;
            EXPECT_FALSE(solid(x, stretch.top + 40.0f)) << x;
        }
    }
    EXPECT_TRUE(solid(doorX, wayTop + 60.0f)) << "the wall over the door";
    const uint32_t wayArea = stage.scroll->getAreaAt(QorVec3(2000.0f, 1100.0f, 0.0f));
    EXPECT_EQ(stage.scroll->getAreaAt(QorVec3(start->x, startFloor, 0.0f)), wayArea);
    EXPECT_EQ(stage.scroll->getAreaAt(QorVec3(384.0f, 600.0f, 0.0f)), wayArea) << "the ladder";
    EXPECT_NE(stage.scroll->getAreaAt(QorVec3(2000.0f, 1000.0f, 0.0f)), wayArea) << "below the way";
    EXPECT_NE(stage.scroll->getAreaAt(QorVec3(2000.0f, 1300.0f, 0.0f)), wayArea) << "above the way";
    EXPECT_NE(stage.scroll->getAreaAt(QorVec3(4200.0f, 1100.0f, 0.0f)), wayArea) << "the room";

    // The placements: the boss door entered from the left, the lanterns and the
    // sub-weapon on the way; no exit, and the boss rush's start in the room past the door.
    const auto placements = [&](const char* layerName) {
        std::vector<QorResSetData::Placement> out;
        if (const auto* layer = set.findLayer(hashName(layerName))) {
            for (uint32_t i = 0; i < layer->objectCount; ++i) {
                // The records at the table's two ends bound the camera's window and hold nothing.
                if (set.placementAt(*layer, i).typeId != QorResSetData::kNoType) out.push_back(set.placementAt(*layer, i));
            }
        }
        return out;
    };
    const std::vector<QorResSetData::Placement> common = placements("COMMON");
    const auto count = [&](int32_t typeId) {
        return std::count_if(common.begin(), common.end(), [typeId](const auto& p) { return p.typeId == typeId; });
    };
    EXPECT_EQ(count(0x6002e), 0) << "no exit before the boss";
    EXPECT_TRUE(placements("BOSS_RUSH").empty());
    const std::optional<QorResSetData::Label> rushStart = set.findLabel("StartBossRush");
    ASSERT_TRUE(rushStart.has_value());
    EXPECT_GT(rushStart->x, doorX);
    EXPECT_LT(rushStart->x, set.findLabel("Boss07Corridor")->x);
    EXPECT_EQ(rushStart->y, wayTop);
    EXPECT_EQ(count(0x6000d), 2) << "the lanterns";
    // Among the way's items, the sword user's second sub-weapon (kind 14) on the step.
    const auto subWeapon = std::find_if(common.begin(), common.end(),
                                        [](const auto& p) { return p.typeId == 0x70000 && p.placeFlags == 14; });
    ASSERT_NE(subWeapon, common.end()) << "the sub-weapon";
    EXPECT_EQ(subWeapon->y, wayTop + 16.0f) << "on the step";
    for (const QorResSetData::Placement& p : common) {
        if (p.typeId == 0x60005) {
            EXPECT_EQ(p.x, doorX);
            EXPECT_EQ(p.y, wayTop);
            EXPECT_EQ(p.placeFlags, 0u) << "entered from the left";
            EXPECT_EQ(p.param0, 10) << "the boss door";
        }
        if (p.typeId == 0x60005 || p.typeId == 0x6000d || p.typeId == 0x70000) {
            EXPECT_GT(p.x, wayLeft);
            EXPECT_LT(p.x, set.findLabel("Boss07Corridor")->x);
        }
    }
    EXPECT_EQ(count(0x60005), 1);
}

TEST(cBs07SampleData, TheSpriteFileHoldsEveryLabel) {
    std::string error;
    cGameHarness h;
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_17.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;
    h.loadSequenceBlock("Bs_17.osb", *block);
    h.runUntilLoaded();

    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_17.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    for (const cLabelWord& label : Bs07Label::kTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;

    h.links.hasEventManager = true;
    h.links.bossEvents[0];
    Bs07::cBs07::SPtr boss(new Bs07::cBs07);
    h.addToLayer(boss.get(), Bs07::cBs07::kSceneLayer);
    boss->playLabel(Bs07Label::kStay);
    h.step();
    EXPECT_GT(boss->getHitParams()->damageEntries.size(), 0u);
    h.clearLayers();
}

}  // namespace
