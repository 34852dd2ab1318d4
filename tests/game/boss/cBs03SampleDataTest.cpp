// Boss 03's sprite file of the sample data tree holds every label the boss, its shell and its
// effect play, the debris file every piece its terrain throws, and the mech dog's files every
// label it plays in the fight.
#include <gtest/gtest.h>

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

}  // namespace
