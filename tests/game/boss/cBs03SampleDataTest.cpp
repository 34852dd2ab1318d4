// Boss 03's sprite file of the sample data tree holds every label the boss, its shell and its
// effect play, the debris file every piece its terrain throws, and the mech dog's files every
// label it plays in the fight; the sample stage 3 holds the machine's room.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"

#include "game/boss/bs03/Bs03Labels.h"
#include "game/framework/cWork.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

namespace {

TEST(cBs03SampleData, TheSpriteFilesHoldEveryLabelAndNode) {
    TempFolder tree("qor-sample-bs03");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    cGameHarness h;
    for (const char* file : {"Bs_13.osb", "Set02_01.osb", "PlPumble.osb", "PlPumbleInv.osb"}) {
        std::optional<std::vector<uint8_t>> block = qordata::unpackData(
            sampledata::readTreeFile(tree.path().string(), file), *qordata::findDataKind("osb"), true, error);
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

// The room the machine digs into: it waits inside the rock under the ledge the players walk in
// on, breaks through it to its arrival in the room, and every rush halts over lava with a lava
// piece; the rush stretches carry rock that pins players, the back rock and the lake's two
// scrolling layers; the boss line lies past the drop into the room, walked to from the corridor.
TEST(cBs03SampleData, TheSampleStageHoldsTheRoomTheFightNeeds) {
    TempFolder tree("qor-sample-bs03room");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    const auto unpacked = [&](const char* logical, const char* kind, bool compressed) {
        std::optional<std::vector<uint8_t>> file = qordata::unpackData(
            sampledata::readTreeFile(tree.path().string(), logical), *qordata::findDataKind(kind), compressed, error);
        QorSharedBuffer::SPtr bytes;
        if (!file) return bytes;
        bytes = new QorSharedBuffer(static_cast<uint32_t>(file->size()));
        std::memcpy(bytes->data, file->data(), file->size());
        return bytes;
    };
    QorSharedBuffer::SPtr setBytes = unpacked("map03.stb", "stb", false);
    ASSERT_TRUE(setBytes) << error;
    QorResUpdaterLoadSTB::SPtr setLoader(new QorResUpdaterLoadSTB(hashName("map03.stb"), setBytes));
    ASSERT_EQ(setLoader->failed, 0);
    const QorResSetData& set = *setLoader->resource;
    QorSharedBuffer::SPtr mapBytes = unpacked(set.getScrollFileName(), "scb", true);
    ASSERT_TRUE(mapBytes) << error;
    QorResUpdaterLoadSCB::SPtr mapLoader(new QorResUpdaterLoadSCB(hashName(set.getScrollFileName()), mapBytes));
    ASSERT_EQ(mapLoader->failed, 0);
    QorScroll::SPtr scroll(new QorScroll(mapLoader->resource->data, mapLoader->resource->textures,
                                         QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f));
    const auto solid = [&](float x, float y) { return (scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) & 0xffu) != 0; };
    const auto chipAt = [&](uint32_t layer, float x, float y) {
        return scroll->getChip(layer, int32_t(x) / 16, int32_t(y) / 16);
    };

    const std::optional<QorResSetData::Label> boss = set.findLabel("Boss0");
    const std::optional<QorResSetData::Label> arrive = set.findLabel("Bs03Arrive0");
    const std::optional<QorResSetData::Label> corridor = set.findLabel("Boss03Corridor");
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
    const auto* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    bool bossLine = false, block = false;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const QorResSetData::Placement placement = set.placementAt(*common, i);
        const float x = set.objectX(*common, i);
        if (placement.typeId == 0x60013 && x > arrive->x && x < arrive->x + 240.0f) bossLine = true;
        if (placement.typeId == 0x6001e) block = true;
    }
    EXPECT_TRUE(bossLine) << "the boss line just past the drop into the room";
    EXPECT_TRUE(block) << "the room gimmick's row, with the boss's sprite file";
}

}  // namespace
