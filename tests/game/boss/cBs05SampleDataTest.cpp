// Boss 05's files of the sample data tree: every label its links and shells play, and the
// stand's file with its pieces; a chain built from it lines up and shows its links.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/Bs05ShellLabels.h"
#include "tests/game/boss/Bs05World.h"
#include "tests/support/TempFolder.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

namespace {

TEST(cBs05SampleData, TheSpriteFilesHoldEveryLabel) {
    TempFolder tree("qor-sample-bs05");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    BossWorld w;
    for (const char* file : {"Bs_15.osb", "Set56_01.osb"}) {
        std::optional<std::vector<uint8_t>> block = qordata::unpackData(
            sampledata::readTreeFile(tree.path().string(), file), *qordata::findDataKind("osb"), true, error);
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

}  // namespace
