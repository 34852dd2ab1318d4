// Boss 01 in a running scene: the split waits for the scene's slow motion.
#include <gtest/gtest.h>

#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/common/BossShared.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using Bs01::cBs01;

TEST(cBs01Scene, TheSplitWaitsForARunningSlowMotionThenSlowsTheSceneForSixtyFrames) {
    cSceneHarness h;
    registerBossParamSheets();
    h.links.hasEventManager = true;
    h.links.bossEvents[0];
    h.loadSequence("Bs_11.osb", cSceneHarness::describeLabels({{"stay_body", 40}, {"split_body1", 1000}}));
    auto* scene = new cLoggingScene("Wyvern", 0, nullptr);
    pushScene(scene, false);
    h.step(2);
    cBs01::SPtr boss(new cBs01);
    QorWorkBase::addToSceneLayer(boss.get(), cBs01::kSceneLayer, nullptr);
    h.step();

    // Another slow motion runs for 30 frames when the blow lands.
    scene->setSlowMotion(0.5f, 30.0f);
    boss->switchAction<&cBs01::coActLastAttackSprit>(boss.get());
    h.step();
    EXPECT_EQ(h.links.bossEvents[0].state, 15u);
    int frames = 1;
    bool ownSeen = false;
    for (; frames < 400 && boss->getObjSeqLabel(0) != Bs01Label::kSplitBody1.word; ++frames) {
        auto it = scene->params().slowRequests.find(0);
        if (it != scene->params().slowRequests.end() && it->second.rate == 0.1f) {
            if (!ownSeen) {
                EXPECT_GE(frames, 30);
            }
            ownSeen = true;
        }
        h.step();
    }
    EXPECT_TRUE(ownSeen);
    // 30 frames of the running request, then 60 of its own.
    EXPECT_NEAR(frames, 90, 3);
    EXPECT_TRUE(scene->params().slowRequests.empty());
}

}  // namespace
