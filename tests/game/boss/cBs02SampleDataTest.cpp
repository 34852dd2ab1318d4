// Boss 02's sprite file of the sample data tree holds every label the boss and its shells play.
#include <gtest/gtest.h>

#include "game/boss/bs02/Bs02Labels.h"
#include "game/framework/cWork.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

namespace {

TEST(cBs02SampleData, TheSpriteFileHoldsEveryLabel) {
    TempFolder tree("qor-sample-bs02");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    cGameHarness h;
    std::optional<std::vector<uint8_t>> block = qordata::unpackData(
        sampledata::readTreeFile(tree.path().string(), "Bs_12.osb"), *qordata::findDataKind("osb"), true, error);
    ASSERT_TRUE(block) << error;
    h.loadSequenceBlock("Bs_12.osb", *block);
    h.runUntilLoaded();
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_12.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    for (const cLabelWord& label : Bs02Label::kTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    for (const cLabelWord& label : {Bs02Label::kFrozenD0, Bs02Label::kFrozenD1, Bs02Label::kFrozenB0, Bs02Label::kFrozenB1})
        EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
}

}  // namespace
