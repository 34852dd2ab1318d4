// The digging machine's room block: the floor of variant 1, the bare marker of variant 0, and the
// stop that removes either.
#include "game/gimmick/cGmkBs03.h"

#include <gtest/gtest.h>

#include "tests/game/gimmick/GimmickFixture.h"

namespace {

using GmkBs03::cGmkBs03;

class cGmkBs03Test : public testing::Test, public gimmicktest::cGimmickFixture {};

TEST_F(cGmkBs03Test, OnlyTheFloorVariantHoldsASolidBoxAndAStopRemovesTheBlock) {
    for (int32_t variant : {0, 1}) {
        cGmkBs03* block = place(new cGmkBs03(QorVec3(100.0f, 40.0f, 0.0f), variant, 0, 0, 0, 0));
        step();
        EXPECT_EQ(block->solidBoxes.count(0), variant == 1 ? 1u : 0u) << variant;
        EXPECT_EQ(block->hitFlags & cHitWork::kHitActive, 0);
        EXPECT_EQ(block->moveFlags & (cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes), 0u);
        EXPECT_EQ(block->subKind, GmkBs03::kSubKind);
        step(5);
        EXPECT_EQ(block->endRequested, 0) << "it waits for ever";
        block->stopCoroutines(cWork::kGroupAction);
        EXPECT_NE(block->endRequested, 0) << variant;
    }
}

}  // namespace
