// The scene's audio listener and sync timer, hung below a scene stand-in as the scene does it: a
// root task with parameters of its own, walked once a frame.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorTaskNode.h"
#include "game/app/cTaskAudioListener.h"
#include "game/app/cTaskSyncTimer.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <gtest/gtest.h>

namespace {

// Both tasks hang below one root and are stepped by walking it. The fixture holds its own pointers
// to them, so a task can end and leave the tree and still be examined.
class SceneSoundTasksTest : public testing::Test {
protected:
    SceneSoundTasksTest() : root(new QorTask()), listener(new cTaskAudioListener()), timer(new cTaskSyncTimer()) {
        listener->attach(*root, sceneParams);
        timer->attach(*root, sceneParams);
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) stepTaskTree(root.get());
    }

    // Declared before the tasks and therefore destroyed after them, as the listener's parameters
    // point here as their parent.
    QorObjParams sceneParams;
    QorTask::SPtr root;
    cTaskAudioListener::SPtr listener;
    cTaskSyncTimer::SPtr timer;
};

// Each axis gives 1 inside the inner extent, 0 beyond the outer one and a straight line between.
// At 150 with extents 100 and 200 that is (200 - 150) / (200 - 100) = 0.5, and two such axes give
// 0.5 * 0.5 = 0.25.
TEST_F(SceneSoundTasksTest, TheListenerFallsOffPerAxisAndTheAxesMultiply) {
    EXPECT_EQ(listener->QorObjParams::parent, &sceneParams);
    EXPECT_EQ(listener->parentNode(), root.get());
    for (const QorVec3& p : {QorVec3(0, 0, 0), QorVec3(150, 0, 0), QorVec3(-1e6f, 5, 5)}) {
        EXPECT_EQ(listener->getAttenuation(p), 0.0f) << "with the initial extents";
    }

    listener->innerExtents = {100, 100, 100};
    listener->outerExtents = {200, 200, 200};
    struct Case {
        QorVec3 position;
        float attenuation;
    };
    const Case cases[] = {
        {{150, 0, 0}, 0.5f},  {{150, 150, 0}, 0.25f}, {{250, 0, 0}, 0.0f},
        {{50, 50, 50}, 1.0f}, {{-150, 0, 0}, 0.5f},   {{100, 0, 0}, 1.0f},  // the inner face already falls off
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(listener->getAttenuation(c.position), c.attenuation)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
    }

    // The distance is measured from the centre: 850 lies 150 away from 1000, which gives 0.5
    // again.
    listener->centre = {1000, 0, 0};
    EXPECT_FLOAT_EQ(listener->getAttenuation({850, 0, 0}), 0.5f);
    // One flat axis silences everything outside the inner box.
    listener->outerExtents.z = 100;
    // 150 off on X would give 0.5 by itself, but the result is 0 because Z has equal inner and
    // outer extents. The next point is 50 off and inside the inner box, so it keeps its 1.
    EXPECT_EQ(listener->getAttenuation({1150, 0, 0}), 0.0f);
    EXPECT_EQ(listener->getAttenuation({1050, 0, 0}), 1.0f);
}

// One step ends the task and takes it out of the tree. The query needs the object alone, so it
// works for as long as the link can find it.
TEST_F(SceneSoundTasksTest, TheListenerEndsOnItsFirstStepAndStillAnswersThroughTheLink) {
    frame();
    EXPECT_TRUE(listener->hasEnded());
    EXPECT_EQ(listener->parentNode(), nullptr);

    // A value that no attenuation has, so the 0 below must have been written by the failed query.
    float attenuation = -1.0f;
    {
        // Lives in a scope of its own, so it is gone before the second link is made.
        const cTaskAudioListener::cLink none([] { return static_cast<cTaskAudioListener*>(nullptr); });
        EXPECT_FALSE(cWorkLinks::listener().listenerAttenuation({0, 0, 0}, attenuation));
        EXPECT_EQ(attenuation, 0.0f);
    }

    listener->innerExtents = {100, 100, 100};
    listener->outerExtents = {200, 200, 200};
    const cTaskAudioListener::cLink link([this] { return listener.get(); });
    EXPECT_TRUE(cWorkLinks::listener().listenerAttenuation({150, 150, 0}, attenuation));
    EXPECT_FLOAT_EQ(attenuation, 0.25f);
}

TEST_F(SceneSoundTasksTest, TimersGrowOneAFrameAtAnyTimeScaleAndStandStillAsleep) {
    EXPECT_EQ(timer->getTimer(7), 0.0f);
    EXPECT_FALSE(timer->hasTimer(7)) << "reading creates nothing";
    EXPECT_TRUE(timer->timers.empty());

    timer->resetTimer(7);
    // Three frames at the normal time scale and two at 0.25 make 5, where scaled time would make
    // 3.5.
    frame(3);
    sceneParams.timeScale = 0.25f;
    frame(2);
    EXPECT_EQ(timer->getTimer(7), 5.0f);

    // Made just before the sleep. The four sleeping frames add nothing and the one after adds 1,
    // so timer 7 goes from 5 to 6 and timer 9 from 0 to 1.
    timer->resetTimer(9);
    timer->sleeping = 1;
    frame(4);
    timer->sleeping = 0;
    frame();
    EXPECT_EQ(timer->getTimer(7), 6.0f);
    EXPECT_EQ(timer->getTimer(9), 1.0f);

    // A second gimmick resetting a shared id restarts it for both.
    timer->resetTimer(7);
    EXPECT_TRUE(timer->hasTimer(7));
    EXPECT_EQ(timer->getTimer(7), 0.0f);

    // A timer whose bits meet the mask stands still.
    timer->mask = 0x4;
    // Mask and bits share 0x4, so timer 9 stays at 1, while timer 7 goes from 0 to 1 in the same
    // frame.
    timer->timers[9].bits = 0x4;
    frame();
    EXPECT_EQ(timer->getTimer(7), 1.0f);
    EXPECT_EQ(timer->getTimer(9), 1.0f);
    EXPECT_FALSE(timer->hasEnded());
}

TEST_F(SceneSoundTasksTest, GimmicksShareTheCurrentScenesTimers) {
    // The link's function captures this variable by reference and is asked anew at each call, so
    // assigning it further down is enough to change the scene.
    cTaskSyncTimer* current = nullptr;
    const cTaskSyncTimer::cLink link([&current] { return current; });
    // With no current timer task the reset does nothing and leaves no trace for later.
    resetSyncTimer(3);
    EXPECT_FALSE(hasSyncTimer(3)) << "no scene, no timers";

    current = timer.get();
    // A read gives 0 for a missing timer and does not create it. Only the reset below does.
    EXPECT_EQ(getSyncTimer(3), 0.0f);
    EXPECT_FALSE(timer->hasTimer(3));
    resetSyncTimer(3);
    frame(2);
    EXPECT_TRUE(hasSyncTimer(3));
    EXPECT_EQ(getSyncTimer(3), 2.0f);
    resetSyncTimer(3);
    EXPECT_EQ(getSyncTimer(3), 0.0f);
}

} // namespace
