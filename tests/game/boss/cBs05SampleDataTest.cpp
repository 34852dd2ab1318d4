// Boss 05's files of the sample data tree: every label its links and shells play, and the
// stand's file with its pieces; a chain built from it lines up and shows its links. And the room
// of the sample stage 5: the corridor, the boss line, the floor the dragon breaks over the lava,
// the upper lava line and the walls, around the boss's fixed place, and the pit's floor under the
// lava, a jump below the room's floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs05/Bs05ShellLabels.h"
#include "tests/game/boss/Bs05World.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

TEST(cBs05SampleData, TheRoomHoldsWhatTheFightNeeds) {
    const SampleStage stage = loadSampleStage("map05.stb");
    ASSERT_TRUE(stage.scroll);
    const QorResSetData& set = *stage.set->resource;
    const auto solid = [&](float x, float y) { return stage.solidAt(x, y); };

    // The floor of row 17 runs from the corridor under both walk targets and the whole breakable
    // stretch (columns 566 to 594, groups 0 to 6 about the boss's column 580); the room is open
    // above it up to the upper lava line at y 416, and the lava lies open below it down from 272.
    const float floorTop = 288.0f;
    constexpr float kPitFloor = 256.0f, kJumpRise = 36.0f;
    for (float x = 8512.0f; x < 9520.0f; x += 16.0f) {
        EXPECT_TRUE(solid(x, floorTop - 4.0f)) << x;
        EXPECT_FALSE(solid(x, floorTop + 4.0f)) << x;
    }
    for (float x = 9056.0f; x < 9520.0f; x += 16.0f) {
        for (float y = 280.0f; y < 416.0f; y += 16.0f) {
            if (y < floorTop) continue;
            EXPECT_FALSE(solid(x, y + 4.0f)) << x << " " << y;
        }
        EXPECT_FALSE(solid(x, 268.0f)) << "the lava under the floor at " << x;
        EXPECT_FALSE(solid(x, 420.0f)) << "the upper lava line at " << x;
        // A player knocked into a hole the dragon breaks stands on the pit's floor a riser below
        // the room's (a jump rises 36) and jumps out; a deeper pit would hold him under the floor,
        // out of the dragon's reach, for good.
        EXPECT_TRUE(solid(x, kPitFloor - 4.0f)) << "the pit's floor at " << x;
        EXPECT_FALSE(solid(x, kPitFloor + 4.0f)) << x;
    }
    EXPECT_LE(floorTop - kPitFloor, kJumpRise);
    EXPECT_FALSE(solid(Bs05::cBs05::kStartX, Bs05::cBs05::kStartY)) << "the boss and the camera's point in the open";
    EXPECT_TRUE(solid(9530.0f, 320.0f)) << "the room's right wall";
    for (int32_t c = 566; c <= 594; ++c) EXPECT_EQ(stage.scroll->getChip(0, c, 17), 16u) << c;

    // The boss breaks group 0 (columns 566-570) from its fixed place: its debris rises from the
    // middle of that stretch, just above the lava surface.
    BossWorld w;
    Bs05::cBs05::SPtr boss(new Bs05::cBs05);
    const QorVec3 debris = boss->breakFloor(0);
    EXPECT_EQ(debris.x, 9096.0f);
    EXPECT_EQ(debris.y, 280.0f);

    // The corridor's start stands on the floor left of the boss line, which the players cross on
    // their way to the walk targets 9160 and 9192.
    const std::optional<QorResSetData::Label> corridor = set.findLabel("Boss05Corridor");
    ASSERT_TRUE(corridor.has_value());
    EXPECT_EQ(corridor->y, floorTop);
    const auto* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    bool bossLine = false;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const float x = set.objectX(*common, i);
        if (set.placementAt(*common, i).typeId == 0x60013 && x > corridor->x && x < 9160.0f - 16.0f) bossLine = true;
    }
    EXPECT_TRUE(bossLine);
}

TEST(cBs05SampleData, TheSpriteFilesHoldEveryLabel) {
    std::string error;
    BossWorld w;
    for (const char* file : {"Bs_15.osb", "Set56_01.osb"}) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        w.h.loadSequenceBlock(file, *block);
    }
    w.h.runUntilLoaded();
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_15.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    std::vector<std::string> names = {"Dummy", "magmabreath_shell", "magmabreath_shell_end"};
    for (const char* prefix : {"head_", "body_L_", "body_M_", "body_S_", "tail_"}) {
        for (int32_t a = 0; a < Bs05::kActionCount; ++a) {
            const int32_t g = Bs05::partActionGroup(a);
            for (int d = 0; d < (g == 2 ? 1 : 6); ++d)
                names.push_back(std::string(prefix) + Bs05::partActionText(a) + Bs05::partDirectionSuffix(g, g == 2 ? -1 : d));
        }
    }
    for (uint32_t anim = 0; anim < 6; ++anim)
        EXPECT_TRUE(seq->setup->hasLabel(*seq, Bs05::getBs05ShellLabel(anim, 0))) << anim;
    for (const char* size : {"L", "M", "S"}) {
        names.push_back(std::string("tailshot_shell_") + size);
        names.push_back(std::string("tailshot_shell_") + size + "_end");
    }
    for (const std::string& n : names) EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(n.c_str()))) << n;
    QorObjSeq* stand = work->createObjSeq("Set56_01.osb", 10, 1);
    for (const char* n : {"Ashiba", "Hahen01", "Hahen02", "Hahen03"})
        EXPECT_TRUE(stand->setup->hasLabel(*stand, hashName(n))) << n;

    // A chain of the real file: its head shows its "Stay" facing right, on the curve.
    w.h.links.hasScene = true;
    Bs05::cBs05::SPtr boss(new Bs05::cBs05);
    w.h.addToLayer(boss.get(), Bs05::cBs05::kSceneLayer);
    Bs05::cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 0, 0, 0, false);
    slot->placeParts(400.0f);
    Bs05::cBs05::cPartsSeq::SPtr head = slot->findHead();
    ASSERT_TRUE(head);
    EXPECT_NE(head->currentLabel(), 0u);
    EXPECT_EQ(head->node->visible, 1);
    w.h.clearLayers();
}

// The sweep holds the head still over a block while it charges its breath: the longest time a
// player sees it in the open. A player standing on that block reaches its damage box with a
// jump-slash at the jump's peak, on either side of the room.
TEST(cBs05SampleData, APlayerOnABlockReachesTheSweepsHoveringHeadWithAJumpSlash) {
    constexpr float kFloorTop = 288.0f;
    // The peak of a jump from the floor, and the top of the lowest-reaching jump-slash of the
    // sample characters (a box 8 high centred 14 above the feet).
    constexpr float kJumpPeak = 36.0f, kJumpSlashTop = 18.0f;
    constexpr int32_t kSweepTable = 4;
    const SampleStage stage = loadSampleStage("map05.stb");
    ASSERT_TRUE(stage.scroll);
    std::string error;
    BossWorld w;
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_15.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;
    w.h.loadSequenceBlock("Bs_15.osb", *block);
    w.h.runUntilLoaded();
    w.h.links.hasScene = true;
    for (int32_t side = 0; side < 2; ++side) {
        Bs05::cBs05::SPtr boss(new Bs05::cBs05);
        w.h.addToLayer(boss.get(), Bs05::cBs05::kSceneLayer);
        // Its hit records first, so that the links' cells carry their boxes.
        w.h.step();
        Bs05::cBs05::ChainSlot slot;
        boss->setChainsMove(slot, kSweepTable, side, 0, false);
        slot->placeParts(slot->path.getLength());
        w.h.step();
        Bs05::cBs05::cPartsSeq::SPtr head = slot->findHead();
        ASSERT_TRUE(head);
        ASSERT_NE(head->subSeq, nullptr);
        // The head's picture and boxes lie on its own sequence's part.
        const QorObjSeq::QorNode* picture = head->subSeq->findNode(hashName("body"));
        ASSERT_NE(picture, nullptr);
        ASSERT_GT(picture->damageCount, 0u) << side;
        const QorVec3 at = slot->toWorld(head->getPosition());
        float lowest = at.y;
        for (uint32_t b = 0; b < picture->damageCount; ++b) {
            const QorSHitEng::QorHitBox& box = picture->damageBoxes[b];
            lowest = std::min(lowest, at.y + static_cast<float>(box.centerY) - std::fabs(static_cast<float>(box.height)) / 2.0f);
        }
        EXPECT_LE(lowest, kFloorTop + kJumpPeak + kJumpSlashTop) << "side " << side << ", the head at " << at.y;
        EXPECT_TRUE(stage.solidAt(at.x, kFloorTop - 4.0f)) << "a block under the head at " << at.x;
        w.h.clearLayers();
    }
}

}  // namespace
