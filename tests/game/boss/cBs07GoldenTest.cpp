// Pictures of the flyer on the software device, from the sample data's sprite file: a majesty
// pose with its legion marching, a camel ring about it, and the moon's landing with its pillar.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/QorWndView.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "game/boss/common/BossShared.h"
#include "platform/gpu/Surface.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"
#include "tests/game/boss/BossTestFiles.h"

namespace {

using Bs07::cBs07;

class cBs07Golden : public ::testing::Test {
protected:
    cBs07Golden() {
        registerBossParamSheets();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        h.loadSequence("Bs_17.osb", sampleBossSprite("Bs_17.json"));
        h.step();
        setNextGameDraw(0x1357acefu);
        scene = cBossRoomScene::open(h, QorVec3(cBs07::kStartX, cBs07::kStartY, 0.0f), {12, 14, 16});
        boss = new cBs07();
        QorWorkBase::addToSceneLayer(boss.get(), cBs07::kSceneLayer, nullptr);
        // The flyer hovers in the upper right, where it comes down to.
        boss->setPosition(QorVec3(cBs07::kStartX + 96.0f, cBs07::kStartY - 24.0f, 0.0f));
        boss->homeY = boss->getPosition().y;
        boss->targetX = cBs07::kStartX - 100.0f;
    }
    ~cBs07Golden() override {
        boss = nullptr;
        QorRand::game() = generator_;
    }
    void run(int frames) { scene->run(h, frames); }
    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = nullptr;
    cBs07::SPtr boss;
};

TEST_F(cBs07Golden, AMajestyPoseWithItsLegion) {
    boss->colour = 1;
    boss->directionCursor = 3;  // direction 0: the legion marches along the bottom
    BossShared::switchAction<&cBs07::majestyOfBaal>(boss.get());
    boss->startCo<&cBs07::degionMove>(boss.get(), cBs07::kGroupLegion, 0);
    // The shake, then twelve shells on their way while the pose holds.
    run(60 + 12 * 6);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "flyer_majesty_legion", *picture));
}

TEST_F(cBs07Golden, ACamelRing) {
    boss->colour = 0;
    boss->flags |= cBs07::kFlagDive;
    BossShared::switchAction<&cBs07::camelVaemitA>(boss.get());
    // The ten shells launched and spread, still turning.
    run(10 + 9 * 9 + 20);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "flyer_camel_ring", *picture));
}

TEST_F(cBs07Golden, TheMoonLandsWithItsPillar) {
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    // The whole fall up to the pillar's burning, with a little of it.
    int frames = 0;
    while (boss->pillar.get() == nullptr && frames < 3000) {
        run(1);
        ++frames;
    }
    ASSERT_LT(frames, 3000);
    run(30);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "flyer_moon_pillar", *picture));
}

}  // namespace
