/*
 * Builds a cHitWork, checks its starting values before any frame has run, then steps it three
 * frames in the harness and expects that it has not asked for its end.
 */
#include "game/framework/cHitWork.h"

#include <gtest/gtest.h>

#include "tests/support/game/cGameHarness.h"

namespace {

TEST(cHitWork, StartsWithItsDefaultsAndStepsInTheHarness) {
    cGameHarness h;
    cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
    h.addToLayer(work.get(), 10);
    EXPECT_EQ(work->moveFlags, 0x50u);
    EXPECT_EQ(work->hitFlags, 0x10u);
    EXPECT_EQ(work->sinkDepth, 16.0f);
    EXPECT_EQ(work->getMaxSpeedX(), 8.0f);
    EXPECT_EQ(work->getFrozenRenderPass(), 14);
    EXPECT_EQ(work->getHitParams()->attackScale, 1.0f);
    h.step(3);
    EXPECT_FALSE(work->endRequested);
}

}  // namespace
