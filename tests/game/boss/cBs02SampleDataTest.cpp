// Boss 02's sprite file of the sample data tree holds every label the boss and its shells play.
#include <gtest/gtest.h>

#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cEshBs02AimPlShell.h"
#include "game/boss/bs02/cEshBs02AshibaShell.h"
#include "game/boss/bs02/cEshBs02PoisonGasLarge.h"
#include "game/framework/work/cWork.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"

namespace {

TEST(cBs02SampleData, TheSpriteFileHoldsEveryLabel) {
    std::string error;
    cGameHarness h;
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_12.osb", "osb", true, error);
    // An unread file has to end the test here, because the next line dereferences the block; the
    // message shows what the loader left in error.
    ASSERT_TRUE(block) << error;
    h.loadSequenceBlock("Bs_12.osb", *block);
    h.runUntilLoaded();
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_12.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    // EXPECT keeps the loop going after a miss, so one run names every label that is absent.
    for (const cLabelWord& label : Bs02Label::kTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
    for (const cLabelWord& label : {Bs02Label::kFrozenD0, Bs02Label::kFrozenD1, Bs02Label::kFrozenB0, Bs02Label::kFrozenB1})
        EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << label.text;
}

// The shells' labels carry boxes of their shells' size, not the body's: they hit, and the ones
// that can be hurt or frozen can be hit; a platform hurts no one who stands on it.
TEST(cBs02SampleData, TheShellsCarryBoxesOfTheirOwnSize) {
    std::string error;
    cGameHarness h;
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_12.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;
    h.loadSequenceBlock("Bs_12.osb", *block);
    h.runUntilLoaded();
    const QorVec3 at(1000.0f, 1000.0f, 0.0f);
    const struct {
        const char* label;
        int32_t attackWidth;  // 0: no attack box
        int32_t damageWidth;  // 0: no damage box
    } cases[] = {{"butterfly_shell", 16, 16}, {"headpoison_shell", 16, 16}, {"mushfooting", 0, 32},
                 {"mushfooting_cling", 0, 32}, {"frozen_b0", 0, 32}, {"bigpoison_shell", 24, 24},
                 {"bigpoison_gas", 32, 0}, {"land_poisongas", 16, 0}, {"poison_shell", 16, 16},
                 {"inhalepoison_shell", 24, 24}, {"butterfly_end", 0, 0}, {"mushfooting_end", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QorTSharedPointer<cHitWork> work;
        // The label's text picks the class that plays it: a leading "mushfooting" or exactly
        // "frozen_b0" gives the foothold, "gas" anywhere gives the large gas (bigpoison_gas,
        // land_poisongas), and the rest, butterfly_end among them, fall to the aimed shell. A new
        // row must fit one of these patterns.
        if (std::string(c.label).find("mushfooting") == 0 || std::string(c.label) == "frozen_b0") {
            work = QorTSharedPointer<cHitWork>(new EshBs02::cEshBs02AshibaShell({0, 1, at, 0.0f, 0.0f, 600.0f}));
        } else if (std::string(c.label).find("gas") != std::string::npos) {
            work = QorTSharedPointer<cHitWork>(new EshBs02::cEshBs02PoisonGasLarge(at.x, at.y, at.z, 90.0f, false));
        } else {
            work = QorTSharedPointer<cHitWork>(new EshBs02::cEshBs02AimPlShell(
                {at, QorVec3(0.0f, 1.0f, 0.0f), 32.0f, 30.0f, 60.0f, 16.0f, false}));
        }
        h.addToLayer(work.get(), 14);
        work->playObjSeq(hashName(c.label), 0);
        h.step();
        // Played again after the first step, so that the boxes read below belong to this label
        // even if the shell's own start chose another.
        work->playObjSeq(hashName(c.label), 0);
        h.step();
        // Takes the first box of the first entry that has one. Entries without boxes are skipped
        // before boxes[0] is read, and a list with none gives 0, which is how the table writes "no
        // box".
        const auto width = [](const std::vector<QorSHitEng::QorHitEntry>& entries) {
            for (const QorSHitEng::QorHitEntry& e : entries) {
                if (e.boxCount != 0) return e.boxes[0].width;
            }
            return 0;
        };
        EXPECT_EQ(width(work->getHitParams()->attackEntries), c.attackWidth);
        EXPECT_EQ(width(work->getHitParams()->damageEntries), c.damageWidth);
        // The harness serves all the cases and was handed a raw pointer, so the layer is emptied
        // before work lets go of the shell at the end of the pass.
        h.clearLayers();
    }
}

}  // namespace
