// Boss 04's files of the sample data tree hold every label the boss and its shells play, the
// heads carry the damage boxes, and the first form takes hits through its head.
#include <gtest/gtest.h>

#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/bs04/EshBs04Labels.h"
#include "game/boss/bs04/cBs04.h"
#include "game/framework/cWork.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

namespace {

using namespace Bs04Label;

TEST(cBs04SampleData, TheSpriteFilesHoldEveryLabel) {
    TempFolder tree("qor-sample-bs04");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    cGameHarness h;
    for (const char* file : {"Bs_14.osb", "Bs_14_Head.osb", "Set41_01.osb", "Item01.osb"}) {
        std::optional<std::vector<uint8_t>> block =
            qordata::unpackData(sampledata::readTreeFile(tree.path().string(), file), *qordata::findDataKind("osb"), true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        h.loadSequenceBlock(file, *block);
    }
    h.runUntilLoaded();

    std::vector<cLabelWord> body = {kDemoUp, kDemoDown, kDemoStart, kDemoEnd, kStay1, kHowlingStart, kHowlingEnd,
                                    kBreathCharge, kBreathStart, kBreathEnd, kDead1Wobble, kDead1NeckFall, kDead1Shake,
                                    kDead1TsunamiStart, kDead1TsunamiEnd, kDead1TsunamiUp, kDead1TsunamiChange,
                                    kFrozen1_0, kFrozen1_1, kFrozen2_0, kFrozen2_1};
    std::vector<cLabelWord> head = {kDemoUp, kStay1, kHowlingStart, kBreathEnd, kDead1Wobble, kFrozen2_0f, kFrozen2_1f,
                                    kFrozen2_0b, kFrozen2_1b};
    for (const auto& row : kMove1)
        for (const cLabelWord& l : row) body.push_back(l), head.push_back(l);
    for (const cLabelWord& l : kTsunami1) body.push_back(l), head.push_back(l);
    std::vector<Pose2> poses = {kStay2, kFilthCharge, kFilthStart, kFilthStay, kDead1HowlStart, kDead1HowlEnd, kDead2,
                                kDead2Sink};
    for (const Pose2& p : kTsunami2) poses.push_back(p);
    for (const auto& row : kMove2)
        for (const Pose2& p : row) poses.push_back(p);
    for (const Pose2& p : poses) {
        body.push_back(p.body);
        head.push_back(p.front);
        head.push_back(p.back);
    }
    using namespace EshBs04Label;
    for (const cLabelWord& l :
         {kDemoWave1, kDemoWave2, kDemoWave3, kDemoWave4, kDemoStartWave, kBreathChargeEff, kHowlingBeat, kDead1Splash,
          kNormalTsunamiB, kNormalTsunamiF, kHardTsunamiB, kHardTsunamiF, kBreathNormalWave, kBreathHardWave,
          kBreathShell1, kBreathShell2, kBreathShell3, kHowlingFallIcicle, kHowlingLandingIcicle, kTsunamiIcicleAppear,
          kTsunamiIcicleStay, kFilthShellShot, kFilthShellFall, kFilthShellEnd, kTentaclesStart, kTentaclesStay,
          kTentaclesDead, kTentaclesDeadReturn, kTentaclesEnd, kFilthShellPLend, kIcicleFragments[0],
          kIcicleFragments[1], kIcicleFragments[2]})
        body.push_back(l);

    const struct {
        const char* file;
        const std::vector<cLabelWord>& labels;
    } files[] = {{"Bs_14.osb", body}, {"Bs_14_Head.osb", head}};
    for (const auto& f : files) {
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr);
        for (const cLabelWord& label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << f.file << " " << label.text;
    }
    cWork::SPtr pieces(new cWork(0, 0, 0, 0));
    QorObjSeq* set = pieces->createObjSeq("Set41_01.osb", 10, 0);
    for (const cLabelWord& label : kDebris) EXPECT_TRUE(set->setup->hasLabel(*set, label)) << label.text;
    QorObjSeq* item = pieces->createObjSeq("Item01.osb", 10, 1);
    EXPECT_TRUE(item->setup->hasLabel(*item, kSword02Fall));

    // Only the head's boxes take hits.
    h.links.hasEventManager = true;
    h.links.bossEvents[0];
    Bs04::cBs04::SPtr boss(new Bs04::cBs04);
    h.addToLayer(boss.get(), Bs04::cBs04::kSceneLayer);
    boss->playPose1(kStay1);
    h.step();
    EXPECT_GT(boss->getHitParams()->damageEntries.size(), 0u);
    h.clearLayers();
}

}  // namespace
