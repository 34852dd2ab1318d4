// The hit-stop: while its timer is not 0 the work neither moves nor animates; whichever way the
// timer comes back to 0, both resume.
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cHitWork.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// The speed set below never ends, so a position that stays the same can only come from the
// hit-stop.
TEST(cHitWorkHitStop, MotionAndAnimationResumeWhenTheTimerReachesZeroFromEitherSide) {
    cGameHarness h;
    h.loadSequence("Stop.osb", R"({"labels": {"idle": 60}})");
    cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
    h.addToLayer(work.get(), 10);
    work->createObjSeq("Stop.osb", 14, 0);
    work->playObjSeq(hashName("idle"), 0);
    work->movement().flags = 0;
    work->setSpeed(0, 1.0f, QorObjMotion::kNeverEnds);
    h.step();

    struct Case {
        const char* name;
        float timer;
        int stoppedFrames;
        bool releaseFromOutside;
    };
    const Case cases[] = {{"held by a negative timer", -1.0f, 3, true}, {"a timer of 2 frames", 2.0f, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work->hits().hitStopTimer = c.timer;
        h.step();
        // Sampled after the first stopped frame, so the later comparison covers the remaining
        // stopped frames.
        const float x = work->getPosition().x;
        EXPECT_EQ(work->getObjSeq(0)->timeScale, 0.0f);
        h.step(c.stoppedFrames - 1);
        EXPECT_EQ(work->getPosition().x, x);
        // A negative timer is not counted down and has to be cleared by hand, while the timer of 2
        // has reached 0 by itself after its 2 frames.
        if (c.releaseFromOutside) work->hits().hitStopTimer = 0.0f;
        EXPECT_EQ(work->hits().hitStopTimer, 0.0f);
        h.step();
        EXPECT_EQ(work->getObjSeq(0)->timeScale, 1.0f);
        // The time scale is back one frame after the timer is 0; the position gets a further frame
        // before it must have changed.
        h.step();
        EXPECT_GT(work->getPosition().x, x);
    }
    h.clearLayers();
}

} // namespace
