// Pictures of boss 10 on the software device, from the sample data's sprite files: its second
// form's split laser, both spheres out and the lasers fanned below them; the bad ending's
// flash-back halfway through its fade.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/boss/bs10/cEshBs10.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using Bs10::cBs10Body;
using Bs10::cEshBs10;

const QorVec3 kBodyAt(1120.0f, 200.0f, 0.0f);

class cBs10Golden : public ::testing::Test {
protected:
    cBs10Golden() {
        registerBossParamSheets();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        h.loadSequence("Bs_20.osb", sampleBossSprite("Bs_20.json"));
        h.loadSequence("Bs_20_ef.osb", sampleBossSprite("Bs_20_ef.json"));
        h.loadSequence(EffBs10::cEffBs10ScreenEff::kFlashBackOsb, sampleBossSprite("FlashBack.json"));
        h.step();
        setNextGameDraw(0x2468ace1u);
        scene = cBossRoomScene::open(h, kBodyAt + QorVec3(0.0f, -20.0f, 0.0f), {12, cEshBs10::kShellLayer, 16});
        body = new cBs10Body(kBodyAt);
        QorWorkBase::addToSceneLayer(body.get(), cBs10Body::kSceneLayer, nullptr);
    }
    ~cBs10Golden() override {
        body = nullptr;
        QorRand::game() = generator_;
    }
    void run(int frames) { scene->run(h, frames); }
    size_t lasers() const {
        size_t n = 0;
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(cEshBs10::kShellLayer) : nullptr;
        if (root == nullptr) return 0;
        for (QorTaskNode* t = root->nextNode(); t != nullptr && t != root->lastNode()->nextNode(); t = t->nextNode())
            if (auto* shell = dynamic_cast<cEshBs10*>(t); shell != nullptr && shell->kind == cEshBs10::kLaser) ++n;
        return n;
    }
    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = nullptr;
    cBs10Body::SPtr body;
};

TEST_F(cBs10Golden, TheSplitLaser) {
    body->playBodyAnim(13);
    body->startCo<&cBs10Body::coActSplitLaser>(body.get(), cWork::kGroupAction);
    // Up to the fire sphere's sixth laser, the ice sphere's first ones on their way.
    int frames = 0;
    while (lasers() < 6 && frames < 1000) {
        run(1);
        ++frames;
    }
    ASSERT_LT(frames, 1000);
    run(20);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "winged_split_laser", *picture));
}

// The flash-back plays its whole fade-in, and the picture covers the room halfway through it.
TEST_F(cBs10Golden, TheFlashBack) {
    QorTWeakPointer<EffBs10::cEffBs10ScreenEff> flash(EffBs10::cEffBs10ScreenEff::create(1, kBodyAt + QorVec3(0.0f, -20.0f, 0.0f)));
    ASSERT_TRUE(flash);
    run(60);
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash.get()->isPlaying());
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "flash_back", *picture));
    run(55);
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash.get()->isPlaying());
    run(10);
    EXPECT_FALSE(flash && flash.get()->isPlaying());
}

}  // namespace
