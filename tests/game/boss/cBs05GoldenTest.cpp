// Pictures of the lava dragon on the software device, from the sample data's sprite files: an
// arch through the lava line with its splashes, the fire sweep, and the last crossing under the
// stand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/QorWndView.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs05/cBs05.h"
#include "game/boss/common/BossShared.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "platform/gpu/Surface.h"
#include "tests/support/golden/GoldenImage.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/boss/Bs05StandFake.h"

namespace {

using Bs05::cBs05;

class cBs05Golden : public ::testing::Test {
protected:
    cBs05Golden() {
        registerBossParamSheets();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        h.loadSequence("Bs_15.osb", sampleBossSprite("Bs_15.json"));
        h.loadSequence("Set56_01.osb", sampleBossSprite("Set56_01.json"));
        h.step();
        setNextGameDraw(0x2468aceu);
        scene = cBossRoomScene::open(h, QorVec3(cBs05::kStartX, cBs05::kStartY, 0.0f), {4, 12, 14, 16});
        boss = new cBs05();
        QorWorkBase::addToSceneLayer(boss.get(), cBs05::kSceneLayer, nullptr);
    }
    ~cBs05Golden() override {
        boss = nullptr;
        QorRand::game() = generator_;
    }
    void run(int frames) { scene->run(h, frames); }
    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = nullptr;
    cBs05::SPtr boss;
};

TEST_F(cBs05Golden, AnArchThroughTheLavaLine) {
    boss->switchAction<&cBs05::coActBodyBlowD>(boss.get(), 0, true);
    run(90 + 110);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "dragon_arch", *picture));
}

TEST_F(cBs05Golden, TheFireSweep) {
    boss->switchAction<&cBs05::coActSweep>(boss.get(), 0);
    // Warning, rise, charge, then into the sweep.
    run(90 + 60 + 15 + 240 + 60);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "dragon_fire_sweep", *picture));
}

TEST_F(cBs05Golden, TheLastCrossingUnderTheStand) {
    const Bs05StandFake stand(true, "Set56_01.osb");
    boss->getHitParams()->life = 0.0f;
    boss->switchAction<&cBs05::coActLastAttack>(boss.get(), 0);
    run(300 + 130);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "dragon_last_crossing", *picture));
    boss->removeAllChains();
}

// Each chain's own sequence plays "Dummy" under its links, at the boss's root, where the room's
// view is centred for the whole fight: with every link hidden, nothing is drawn.
TEST_F(cBs05Golden, AChainWithItsLinksHiddenDrawsNothing) {
    run(1);
    const gpu::Surface* before = h.draw();
    ASSERT_NE(before, nullptr);
    const gpu::Surface empty = *before;
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 0, 0, 0, false);
    slot->placeParts(slot->path.getLength());
    for (const auto& part : slot->parts) {
        if (part->node != nullptr) part->node->visible = 0;
    }
    run(1);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    uint32_t drawn = 0;
    for (uint32_t y = 0; y < picture->height(); ++y) {
        for (uint32_t x = 0; x < picture->width(); ++x) drawn += picture->pixel(x, y) != empty.pixel(x, y);
    }
    EXPECT_EQ(drawn, 0u);
    boss->removeAllChains();
}

}  // namespace
