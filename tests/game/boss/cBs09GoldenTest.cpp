// Pictures of the fly boss's second form on the software device, from the sample data's sprite
// files: its silhouette rising through the stormy sky on its way into the room, and a fly-beam
// sweep across the room.
#include <gtest/gtest.h>

#include "engine/core/QorRand.h"
#include "game/app/SceneFunctions.h"
#include "game/boss/BossParamSheets.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cBs09.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using BS09::cBs09;

// Frames from the start of the entry (the event's state 1) to the silhouette halfway up the
// screen: the priority cloud's 120, the procession, the drop out of sight and
// the silhouette's flight up to the screen's middle.
constexpr int kRiseFrame = 380;

// The room scene over the boss's sprite file (and the sky's when asked), with the game's draws
// seeded so that the picture is the same on every run.
cBossRoomScene* openRoom(cSceneHarness& h, bool withSky, uint32_t drawSeed) {
    registerCommonParamSheets();
    registerBossParamSheets();
    h.links.hasEventManager = true;
    h.links.bossEvents[cBs09::kBossId];
    h.loadSequence(Bs09Label::kOsb, sampleBossSprite("Bs_19.json"));
    if (withSky) h.loadSequence(Bs09Label::kSkyOsb, sampleBossSprite("Set57_01.json"));
    h.step();
    setNextGameDraw(drawSeed);
    auto* scene = cBossRoomScene::open(h, QorVec3(29160.0f, 1116.0f, 0.0f), {12, 14, 16});
    return scene;
}

TEST(cBs09Golden, TheSilhouetteRisesThroughTheSky) {
    const QorRand saved = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = openRoom(h, true, 0x2468ace1u);
    {
        cBs09::SPtr boss(new cBs09());
        QorWorkBase::addToSceneLayer(boss.get(), cBs09::kSceneLayer, nullptr);
        uint32_t& state = h.links.bossEvents[cBs09::kBossId].state;
        state = cBsWork::kStateAppear;
        bool rising = false;
        for (int frame = 0; frame < kRiseFrame; ++frame) {
            // Every figure of the opening has landed at once.
            if (frame == 1) state = 2;
            scene->drawLayersInView();
            h.step();
            if (boss->verticalSpeedLimit > 8.0f) rising = true;
        }
        scene->drawLayersInView();
        ASSERT_TRUE(rising);
        ASSERT_GT(boss->verticalSpeedLimit, 8.0f) << "still on its way up";
        const float y = boss->getPosition().y;
        EXPECT_GT(y, 1116.0f - 120.0f);
        EXPECT_LT(y, 1116.0f + 120.0f);
        const gpu::Surface* picture = h.draw();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(matchesGoldenImage("game/boss", "fly_boss_silhouette_rise", *picture));
        boss->requestEnd();
        h.step(2);
    }
    QorRand::game() = saved;
}

TEST(cBs09Golden, AFlyBeamSweep) {
    const QorRand saved = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = openRoom(h, false, 0x13579bdfu);
    {
        cBs09::SPtr boss(new cBs09());
        QorWorkBase::addToSceneLayer(boss.get(), cBs09::kSceneLayer, nullptr);
        for (Bs09Label::Column c : {Bs09Label::kCrown, Bs09Label::kWaist, Bs09Label::kHorn, Bs09Label::kBody,
                                    Bs09Label::kArm, Bs09Label::kWing, Bs09Label::kHip, Bs09Label::kHand})
            boss->parts->setPartVisible(true, Bs09Label::kPartKeys[c]);
        boss->prepareFlyBeam(0);
        boss->startCo<&cBs09::coActFlyBeamSlaughter>(boss.get(), cBs09::kGroupAction, uint8_t{0});
        // The warning, the straight phase and 40 frames of the sweep from the left.
        for (int frame = 0; frame < 30 + 42 + 60 + 40; ++frame) {
            scene->drawLayersInView();
            h.step();
        }
        scene->drawLayersInView();
        const gpu::Surface* picture = h.draw();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(matchesGoldenImage("game/boss", "fly_boss_fly_beam_sweep", *picture));
        boss->requestEnd();
        h.step(2);
    }
    QorRand::game() = saved;
}

}  // namespace
