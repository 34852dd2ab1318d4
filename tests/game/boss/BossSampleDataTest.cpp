// The bosses' files of the sample data tree hold every label the bosses play and the points
// they read.
#include <gtest/gtest.h>

#include "game/boss/bs00/Bs00Labels.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"

namespace {


TEST(BossSampleData, TheBossFilesHoldTheirLabelsAndPoints) {
    std::string error;
    cGameHarness h;
    for (const char* file : {"Bs_00_Test.osb", "Bs_00_Test_head.osb", "Bs_11.osb", "Set02_01.osb"}) {
        std::optional<std::vector<uint8_t>> block =
            sampleTreeBytes(file, "osb", true, error);
        // The optional is dereferenced on the next line, so a file that could not be read must end
        // the test here, with the reason from error.
        ASSERT_TRUE(block) << file << ": " << error;
        h.loadSequenceBlock(file, *block);
    }
    // Loading has to finish before createObjSeq is called below, which must return a sequence for
    // each of these files.
    h.runUntilLoaded();
    h.links.hasEventManager = true;
    // Written for its side effect: indexing creates the boss event under key 0.
    h.links.bossEvents[0];

    const struct {
        const char* file;
        std::vector<cLabelWord> labels;
    } files[] = {
        {"Bs_00_Test.osb",
         {Bs00TestLabel::kStay, Bs00TestLabel::kShout, Bs00TestLabel::kShoutEnd, Bs00TestLabel::kDeadreaction,
          Bs00TestLabel::kFinalattack0, Bs00TestLabel::kFinalattack1, Bs00TestLabel::kFinalattack2,
          Bs00TestLabel::kFinalattack3}},
        {"Bs_00_Test_head.osb", {Bs00TestLabel::kStay, Bs00TestLabel::kShout, Bs00TestLabel::kShoutEnd}},
        {"Bs_11.osb",
         {Bs01Label::kDemoFly, Bs01Label::kDemoDivingBody, Bs01Label::kDemoLandingBody, Bs01Label::kDemoHowlBody,
          Bs01Label::kStayBody, Bs01Label::kKillertailBodyBackwing, Bs01Label::kDemoLandingHead,
          Bs01Label::kDemoHowlHead, Bs01Label::kDemoHowlEndHead, Bs01Label::kStayHead, Bs01Label::kNeckF,
          Bs01Label::kNeckFUp, Bs01Label::kNeckFDown, Bs01Label::kNeckB, Bs01Label::kNeckBUp, Bs01Label::kNeckBDown,
          Bs01Label::kKillertailStandbyTail, Bs01Label::kKillertailTail, Bs01Label::kKillertailEndTail,
          Bs01Label::kFrozenHead0, Bs01Label::kFrozenHead1, Bs01Label::kDeadBody, Bs01Label::kSplitBody2,
          "tackle_head_fragment1", "tackle_head_fragment2", "tackle_head_fragment3", "tackle_head_fragment4",
          "tackle_head_fragment5", "tackle_head_fragment6"}},
        {"Set02_01.osb", {"Map01_A_01", "Map01_A_02", "Map01_A_03", "Map01_A_04", "Map01_A_05", "Map01_A_06",
                          "Map01_A_07"}},
    };
    for (const auto& f : files) {
        // A fresh work per file owns the sequence, so seq is used only inside this iteration.
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr);
        // EXPECT lets the loop run on, so one run reports all the labels a file lacks.
        for (const cLabelWord& label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << f.file << " " << label.text;
    }

    Bs01::cBs01::SPtr boss(new Bs01::cBs01);
    h.addToLayer(boss.get(), 12);
    // The boss runs one frame in its layer before its neck offset and hit entries are read.
    h.step();
    QorVec3 root;
    boss->getNeckRootOffset(&root);
    // The same point, (-40, 60), that Bs01World gives its "neckpos" node, so tests on the made-up
    // file and on the sample file place the neck alike.
    EXPECT_EQ(root.x, -40.0f);
    EXPECT_EQ(root.y, 60.0f);
    // The sum is tested, so entries of one sort, damage or attack, are enough.
    EXPECT_GT(boss->getHitParams()->damageEntries.size() + boss->getHitParams()->attackEntries.size(), 0u);
    // Empties the layers while the harness and the boss are both still alive.
    h.clearLayers();
}

}  // namespace
