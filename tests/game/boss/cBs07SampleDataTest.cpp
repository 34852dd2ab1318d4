// Boss 07's sprite file in the sample data tree holds every label of its table, and the body's
// poses carry the damage boxes on part 0. And the room of the sample stage 7: the corridor with
// its boss line, the floor, the wall beyond the room, the camera band and the lights' sequences,
// and the way from the start to the corridor.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/event/cEvBoss07.h"

#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/framework/cWork.h"
#include "tests/support/game/SampleTree.h"
#include "tests/game/boss/SampleStageWay.h"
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

    // A player who starts the stage climbs from the start floor to the corridor.
    expectWayFromStartToCorridor(stage, "Boss07Corridor");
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
