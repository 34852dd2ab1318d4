// The fly boss's second form in a scene with its camera, from the sample data's sprite files:
// pictures of its silhouette rising through the stormy sky on its way into the room and of a
// fly-beam sweep across the room, and the death scythe's move of the camera a screen down.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskCamera.h"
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

// The death scythe takes the camera a screen down: the camera follows the players (here moved
// down by the test) until it is within 60 of its target, which lets the boss enter again; the
// rest of the way the boss moves it 4 a frame, and then sways it about the new place.
TEST(cBs09Scene, TheDeathScytheMovesTheCameraAScreenDownAndSwaysItThere) {
    constexpr float kFollowStep = 2.0f;  // the players' descent, a frame
    const QorRand saved = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = openRoom(h, false, 0x0badf00du);
    cTaskCamera& camera = *scene->params().camera;
    {
        cBs09::SPtr boss(new cBs09());
        QorWorkBase::addToSceneLayer(boss.get(), cBs09::kSceneLayer, nullptr);
        h.step();
        boss->startCo<&cBs09::coPostCameraMove>(boss.get(), cBs09::kGroupCamera);
        boss->getHitParams()->life = 0.3f * boss->getHitParams()->lifeRecord->maxLife;
        boss->startNextAction();
        ASSERT_TRUE(boss->deathScytheDone);

        float target = 0.0f;
        int moveStart = -1, done = -1, entered = -1, arrived = -1;
        std::vector<float> afterDone;  // the camera's y from the frame the flag was set
        for (int frame = 0; frame < 2000 && arrived < 0; ++frame) {
            const bool following = camera.params().focusMode == cTaskCamera::kFocusFollow;
            if (following) {
                if (moveStart < 0) {
                    moveStart = frame;
                    target = camera.getPosition().y - 240.0f;
                    EXPECT_TRUE(camera.params().limitsEnabled);
                }
                camera.params().position.y -= kFollowStep;
            }
            const float seen = camera.getPosition().y;
            h.step();
            if (done < 0 && boss->cameraMoveDone && moveStart >= 0) {
                done = frame;
                // Within 60 of the target in the frame it came there, not a step earlier.
                EXPECT_LE(seen, target + 60.0f);
                EXPECT_GT(seen, target + 60.0f - kFollowStep);
                EXPECT_EQ(camera.params().focusMode, cTaskCamera::kFocusFixed);
                EXPECT_FALSE(camera.params().limitsEnabled);
            }
            if (done >= 0) afterDone.push_back(camera.getPosition().y);
            if (done >= 0 && entered < 0 && boss->visible != 0 && (boss->hits().flags & cHitWork::kHitDamage) != 0)
                entered = frame;
            if (done >= 0 && camera.getPosition().y <= target) arrived = frame;
        }
        ASSERT_GE(moveStart, 0) << "the phase never moved the camera";
        ASSERT_GE(done, 0);
        ASSERT_GE(arrived, 0);
        // The boss comes back while the camera is still on its way down.
        ASSERT_GE(entered, 0);
        EXPECT_LT(entered, arrived);
        // 4 a frame to the target, where it stops.
        ASSERT_GE(afterDone.size(), 3u);
        for (size_t i = 2; i + 1 < afterDone.size(); ++i) EXPECT_FLOAT_EQ(afterDone[i - 1] - afterDone[i], 4.0f) << i;
        EXPECT_FLOAT_EQ(camera.params().focusPoint.y, target);
        // The sway runs again in its group about the new place: a quarter of its 400 frames
        // later the focus is its 8 higher.
        h.step(100);
        EXPECT_NEAR(camera.params().focusPoint.y, target + 8.0f, 0.05f);
        boss->stopCoroutines(cBs09::kGroupCamera);
        const float held = camera.params().focusPoint.y;
        h.step(50);
        EXPECT_EQ(camera.params().focusPoint.y, held);
        boss->requestEnd();
        h.step(2);
    }
    QorRand::game() = saved;
}

}  // namespace
