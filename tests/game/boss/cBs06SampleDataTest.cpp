// The pharaoh's sprite file of the sample data tree: every label of its table is there, and the
// boss rises, cracks and starts its battle on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QorHashName.h"
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/enemy/em55/cEm55.h"
#include "tests/game/boss/BossWorld.h"
#include "tests/support/TempFolder.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

namespace {

TEST(cBs06SampleData, TheSpriteFileHoldsEveryLabelAndCarriesTheFight) {
    TempFolder tree("qor-sample-bs06");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error))
        << error;
    BossWorld w;
    registerEm55dParamSheet();
    registerEm55eParamSheet();
    std::optional<std::vector<uint8_t>> block = qordata::unpackData(
        sampledata::readTreeFile(tree.path().string(), "Bs_16.osb"), *qordata::findDataKind("osb"), true, error);
    ASSERT_TRUE(block) << error;
    w.h.loadSequenceBlock("Bs_16.osb", *block);
    w.h.runUntilLoaded();

    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_16.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    for (const cLabelWord& l : Bs06Label::kTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, l.word)) << l.text;

    w.h.setCamera(QorVec3(Bs06::cBs06::kRoomX, Bs06::cBs06::kRoomY + 120.0f, 0.0f));
    Bs06::cBs06::CreateArgs args;
    args.pos = QorVec3(Bs06::cBs06::kRoomX, Bs06::cBs06::kRoomY, 0.0f);
    Bs06::cBs06::SPtr boss(new Bs06::cBs06(args));
    w.h.addToLayer(boss.get(), Bs06::cBs06::kSceneLayer);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 2000), 0);
    w.state() = cBsWork::kStateBattle;
    EXPECT_GT(w.stepUntilLabel(*boss, 0, "saucershot", 2000), 0);
    w.h.clearLayers();
}

}  // namespace
