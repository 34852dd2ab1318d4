// Boss 08's sprite file in the sample data tree holds every label it and its flies play and the
// nodes of its poses, so that the swarm's places come from the file; the falling floor's file
// holds its label.
#include <gtest/gtest.h>

#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "game/framework/cWork.h"
#include "tests/game/boss/BossWorld.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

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
