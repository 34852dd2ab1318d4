// Boss 09's sprite files in the sample data tree hold every label the boss, its body, its neck
// and its effects play, and the sky's file every cloud, thunder and block label; the head takes
// hits where the file puts its box.
#include <gtest/gtest.h>

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cBs09.h"
#include "game/framework/work/cWork.h"
#include "tests/game/boss/BossWorld.h"
#include "tests/support/game/SampleTree.h"

namespace {

using namespace Bs09Label;

TEST(cBs09SampleData, TheSpriteFilesHoldEveryLabel) {
    std::string error;
    BossWorld w;
    for (const char* file : {kOsb, kSkyOsb}) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << error;
        w.h.loadSequenceBlock(file, *block);
    }
    // Sequences can be made from the files only once loading is complete, so this must come before
    // the first createObjSeq.
    w.h.runUntilLoaded();

    // A bare work is enough to carry both sequences: the label checks need no boss, event or pose.
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq(kOsb, 10, 0);
    ASSERT_NE(seq, nullptr);
    const auto has = [&](QorObjSeq* s, uint32_t label) { return s->setup->hasLabel(*s, label); };
    for (const auto& row : kPoseTexts)
        for (const char* cell : row)
            if (cell != nullptr) { EXPECT_TRUE(has(seq, hashName(cell))) << cell; }
    // Both halves of a pair must exist, since a freeze swaps the head from one to the other and
    // the blink swaps it back and forth.
    for (const FrozenPair& pair : kHeadFrozen) {
        EXPECT_TRUE(has(seq, pair.label)) << pair.label.text;
        EXPECT_TRUE(has(seq, pair.frozen)) << pair.frozen.text;
    }
    for (const cLabelWord& l : kDeathScytheHead) EXPECT_TRUE(has(seq, l)) << l.text;
    for (const cLabelWord& l : kProcession) EXPECT_TRUE(has(seq, l)) << l.text;
    for (const cLabelWord& l : kSmoke) EXPECT_TRUE(has(seq, l)) << l.text;
    for (const cLabelWord& l : kRubble) EXPECT_TRUE(has(seq, l)) << l.text;
    for (const cLabelWord& l : {kHeadDeath2, kNeckStay, kNeckStayFrozen, kBlood, kSpear})
        EXPECT_TRUE(has(seq, l)) << l.text;

    QorObjSeq* sky = work->createObjSeq(kSkyOsb, 10, 1);
    ASSERT_NE(sky, nullptr);
    for (const cLabelWord& l : kClouds) EXPECT_TRUE(has(sky, l)) << l.text;
    for (const cLabelWord& l : kThunders) EXPECT_TRUE(has(sky, l)) << l.text;
    EXPECT_TRUE(has(sky, kCloudFront));
    for (const char* block : {"block_1cellA", "block_1cellB", "block_1cellC", "block_2cellA", "block_2cellB",
                              "block_2cellC"})
        EXPECT_TRUE(has(sky, hashName(block))) << block;

    // The subscript alone makes the event entry for boss 1, which has to be there before the boss
    // is built.
    w.h.links.bossEvents[1];
    BS09::cBs09::SPtr boss(new BS09::cBs09());
    w.h.addToLayer(boss.get(), BS09::cBs09::kSceneLayer);
    // The head's sequence supplies the hit boxes: the parameters are attached to it, the pose
    // gives it a label, and the step lets the entries fill. The test asks only that there is at
    // least one, so moving or resizing a box in the file doesn't break it.
    boss->attachHitParamsToObjSeq(boss->headKey);
    boss->playPose(kPoseBasic);
    w.h.step();
    EXPECT_GT(boss->getHitParams()->damageEntries.size(), 0u);
    w.h.clearLayers();
}

}  // namespace
