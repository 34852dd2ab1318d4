// Boss 08's sprite file in the sample data tree holds every label it and its flies play and the
// nodes of its poses, so that the swarm's places come from the file; the falling floor's file
// holds its label. And the room of the sample stage 8: the way up from the start, the boss line,
// the walls the swarm columns break, the floor the death demo clears and the room below.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResSetData.h"

#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "game/framework/work/cWork.h"
#include "tests/game/boss/BossWorld.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

TEST(cBs08SampleData, TheRoomHoldsWhatTheFightNeeds) {
    const SampleStage stage = loadSampleStage("map08.stb");
    ASSERT_TRUE(stage.scroll);
    const QorResSetData& set = *stage.set->resource;
    QorScroll& scroll = *stage.scroll;
    const auto solid = [&](float x, float y) { return stage.solidAt(x, y); };
    const auto label = [&](const char* name) {
        const std::optional<QorResSetData::Label> found = set.findLabel(name);
        EXPECT_TRUE(found.has_value()) << name;
        return found.value_or(QorResSetData::Label{});
    };
    constexpr float kFloorTop = 1248.0f;

    // The fight's screen is the one that holds the spawn point, centred on x 29160, the x of the
    // room below; the battle-start point lies on it too.
    const QorResSetData::Label spawn = label("cBs08_Spawn");
    const QorResSetData::Label battle = label("cBs08_BattleStart");
    const float cameraX = (std::trunc(spawn.x / 432.0f) + 0.5f) * 432.0f;
    const float cameraY = (std::trunc(spawn.y / 240.0f) + 0.5f) * 240.0f;
    EXPECT_EQ(cameraX, 29160.0f);
    EXPECT_GT(kFloorTop, cameraY - 120.0f);
    for (const QorResSetData::Label& point : {spawn, battle}) {
        EXPECT_LT(std::fabs(point.x - cameraX), 152.0f);
        EXPECT_GT(point.y, kFloorTop + 32.0f);
        EXPECT_LT(point.y, cameraY + 120.0f);
    }

    // The break rectangle is the room's floor between the walls, every cell of it solid and
    // nothing below it down to the floor of the room below.
    const QorResSetData::Label start = label("cBs08_DemoBreakCell_Start");
    const QorResSetData::Label end = label("cBs08_DemoBreakCell_End");
    const int32_t column0 = static_cast<int32_t>(start.x - 8.0f) / 16;
    const int32_t columns = static_cast<int32_t>((end.x + 8.0f - (start.x - 8.0f)) / 16.0f);
    const int32_t row0 = static_cast<int32_t>(start.y - 8.0f) / 16;
    const int32_t rows = static_cast<int32_t>((end.y + 8.0f - (start.y - 8.0f)) / 16.0f);
    EXPECT_EQ(static_cast<float>((row0 + rows) * 16), kFloorTop);
    EXPECT_EQ(columns, 22);
    for (int32_t c = 0; c < columns; ++c) {
        const float x = static_cast<float>((column0 + c) * 16 + 8);
        for (int32_t r = 0; r < rows; ++r) EXPECT_TRUE(solid(x, static_cast<float>((row0 + r) * 16 + 8))) << x;
        EXPECT_FALSE(solid(x, kFloorTop + 8.0f)) << x;
        for (float y = 904.0f; y < static_cast<float>(row0 * 16); y += 16.0f) EXPECT_FALSE(solid(x, y)) << x << " " << y;
        EXPECT_TRUE(solid(x, 888.0f)) << "the floor of the room below at " << x;
    }
    // The walls stand where the exact swarm columns rise, 1.5 and 25.5 cells into the screen:
    // the left one over a doorway from the way, the right one from the floor up.
    const float leftWall = cameraX - 216.0f + 1.5f * 16.0f;
    const float rightWall = cameraX - 216.0f + 25.5f * 16.0f;
    for (float y = kFloorTop + 8.0f; y < cameraY + 120.0f; y += 16.0f) {
        EXPECT_EQ(solid(leftWall, y), y > kFloorTop + 96.0f) << "left wall at " << y;
        EXPECT_TRUE(solid(rightWall, y)) << "right wall at " << y;
    }
    // The death demo's places: the players drop into the room below over its floor, which the
    // camera at (29160, 992) shows.
    EXPECT_FALSE(solid(29160.0f, 1128.0f));
    EXPECT_TRUE(solid(29160.0f, 888.0f));
    EXPECT_GT(896.0f, 992.0f - 120.0f);

    // The boss line stands on the floor inside the doorway, where the walk-in check has nothing
    // to do.
    const auto* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    bool bossLine = false;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const QorResSetData::Placement p = set.placementAt(*common, i);
        if (p.typeId == 0x60013 && p.x - 8.0f > cameraX - 152.0f && p.x < cameraX && p.y > kFloorTop &&
            p.y < kFloorTop + 32.0f)
            bossLine = true;
    }
    EXPECT_TRUE(bossLine);

    // From the start floor one-way planks every 32 lead up over x 320-448 to the way, which runs
    // at the room's floor height to the doorway but for its stretches: a ledge and a hill no step
    // of which is higher than a jump, and a bridge broken by gaps of two cells, each a cell deep,
    // so that one who falls in jumps out again.
    constexpr uint32_t kOneWay = 0x10000;
    for (float y = 96.0f; y <= kFloorTop - 32.0f; y += 32.0f)
        EXPECT_NE(scroll.getChipAttrAt(QorVec3(384.0f, y - 4.0f, 0.0f)) & kOneWay, 0u) << "plank at " << y;
    struct Stretch {
        float left;
        float right;
        float top;
    };
    constexpr float kGapFloor = kFloorTop - 16.0f;
    const Stretch stretches[] = {{1024.0f, 1152.0f, 1280.0f},      {5888.0f, 5920.0f, kGapFloor}, {6144.0f, 6176.0f, kGapFloor},
                                 {6400.0f, 6432.0f, kGapFloor},    {6656.0f, 6688.0f, kGapFloor}, {11520.0f, 11648.0f, 1280.0f},
                                 {11648.0f, 12064.0f, 1312.0f}, {12064.0f, 12192.0f, 1280.0f}};
    const auto wayTop = [&](float x) {
        for (const Stretch& s : stretches)
            if (x >= s.left && x < s.right) return s.top;
        return kFloorTop;
    };
    for (float x = 456.0f; x < leftWall; x += 16.0f) {
        const float top = wayTop(x);
        EXPECT_TRUE(solid(x, top - 4.0f)) << x;
        EXPECT_FALSE(solid(x, top + 4.0f)) << x;
        EXPECT_FALSE(solid(x, top + 80.0f)) << x;
        EXPECT_LE(std::fabs(top - wayTop(x - 16.0f)), 32.0f) << "a step too high at " << x;
    }

    // The room's opening and reset are sequences of the map.
    for (const char* name : {"Boss_Open", "Boss_Reset"}) {
        scroll.playSequence(hashName(name));
        EXPECT_EQ(scroll.sequencePlayers.count(hashName(name)), 1u) << name;
    }
}

TEST(cBs08SampleData, TheSpriteFilesHoldEveryLabelAndNode) {
    std::string error;
    BossWorld w;
    for (const char* file : {"Bs_18.osb", "Set57_01.osb"}) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << error;
        w.h.loadSequenceBlock(file, *block);
    }
    w.h.runUntilLoaded();

    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_18.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    for (const cLabelWord& label : Bs08Label::kTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    for (const cLabelWord& label : Bs08Label::kFlyPathPoses) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    EXPECT_TRUE(seq->setup->hasLabel(*seq, Bs08Label::kFlyEndPose));
    EXPECT_TRUE(seq->setup->hasLabel(*seq, Bs08Label::kFlyAppearPose));
    for (const char* fly : {"demo_shell_1cell1", "demo_shell_1cell2", "flies_par_a", "demo_shell_3cell1",
                            "demo_shell_3cell2", "demo_shell_4cell1", "demo_shell_4cell2"})
        EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(fly))) << fly;
    QorObjSeq* floor = work->createObjSeq("Set57_01.osb", 10, 1);
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->setup->hasLabel(*floor, hashName("fall")));

    const QorVec3 at(400.0f, 300.0f, 0.0f);
    Bs08::cBs08::SPtr boss(new Bs08::cBs08(&at, at));
    w.h.addToLayer(boss.get(), Bs08::cBs08::kSceneLayer);
    ASSERT_EQ(Bs08::cBs08::flyEndPoints.size(), 7u);
    // The seven places are the file's nodes, each its own.
    for (size_t k = 1; k < 7; ++k) {
        const QorVec3 d = Bs08::cBs08::flyEndPoints[k] - Bs08::cBs08::flyEndPoints[0];
        EXPECT_GT(d.length(), 1.0f) << k;
    }
    boss->playObjSeq(getBs08Label(Bs08Label::kStay), 0);
    w.h.step();
    EXPECT_GT(boss->getHitParams()->damageEntries.size(), 0u);
    w.h.clearLayers();
}

}  // namespace
