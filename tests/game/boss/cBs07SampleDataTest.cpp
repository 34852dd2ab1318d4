// Boss 07's sprite file in the sample data tree holds every label of its table, and the body's
// poses carry the damage boxes on part 0.
#include <gtest/gtest.h>

#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/framework/cWork.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

namespace {

TEST(cBs07SampleData, TheSpriteFileHoldsEveryLabel) {
    TempFolder tree("qor-sample-bs07");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    cGameHarness h;
    std::optional<std::vector<uint8_t>> block = qordata::unpackData(
        sampledata::readTreeFile(tree.path().string(), "Bs_17.osb"), *qordata::findDataKind("osb"), true, error);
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
