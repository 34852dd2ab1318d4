// Pictures of the bosses on the software device, from the sample data's sprite files: the test
// boss at its shout, the wyvern at its landing and at its howl.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "game/app/cScene.h"
#include "game/app/SceneFunctions.h"
#include "engine/app/QorWndView.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs00/cBs00Test.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "tests/support/game/cSceneHarness.h"
#include "platform/gpu/Surface.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/sampledata/SampleArt.h"

namespace {

// The sample description of a sprite file, with its pictures drawn.
nlohmann::json sampleSprite(const char* description) {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/boss/" + description);
    const nlohmann::json d = nlohmann::json::parse(in);
    nlohmann::json data = d.at("data");
    data["art"] = d.at("art");
    std::string error;
    EXPECT_TRUE(sampledata::drawArt(data, error)) << error;
    return data;
}

constexpr QorColor4 kClear{0, 0, 0, 0};

// A scene whose camera looks at a point and which puts the boss into its layer 12.
class cBossScene : public cScene {
public:
    cBossScene(QorVec3 focus, std::function<cBsWork*()> make) : focus_(focus), make_(std::move(make)) {}
    void onStart() override {
        params().camera->setFocus(focus_);
        params().camera->snapToTarget();
    }
    // Once the scene has run a frame its context is the current one, which the boss's sprites
    // and layer come from.
    void addBoss() {
        boss = make_();
        QorWorkBase::addToSceneLayer(boss.get(), 12, nullptr);
        // The harness draws the view's graph, not the scene's own passes.
        drawInView(*boss);
    }
    void drawInView(cWork& work) {
        for (auto& [key, part] : work.objSeqParts)
            if (part.seq) part.seq->sceneGraph = params().view->sceneGraph.get();
    }
    cBsWork::SPtr boss;

private:
    QorVec3 focus_;
    std::function<cBsWork*()> make_;
};

class BossGolden : public ::testing::Test {
protected:
    BossGolden() {
        registerBossParamSheets();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        for (const char* file : {"Bs_00_Test", "Bs_00_Test_head", "Bs_11", "Set02_01"})
            h.loadSequence((std::string(file) + ".osb").c_str(), sampleSprite((std::string(file) + ".json").c_str()));
        h.step();
    }
    cBossScene* start(QorVec3 focus, std::function<cBsWork*()> make) {
        auto* scene = new cBossScene(focus, std::move(make));
        pushScene(scene, false);
        setFadeColorNow(kClear);
        h.step(2);
        scene->addBoss();
        return scene;
    }
    uint32_t& state() { return h.links.bossEvents[0].state; }
    cSceneHarness h;
};

TEST_F(BossGolden, TheTestBossAtItsShout) {
    cBossScene* scene = start(QorVec3(648.0f, 1730.0f, 0.0f), [] { return new Bs00Test::cBs00Test; });
    state() = 1;
    h.step(10);
    ASSERT_EQ(scene->boss->getObjSeqLabel(0), hashName("shout"));
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "test_boss_shout", *picture));
}

TEST_F(BossGolden, TheWyvernAtItsLandingAndItsHowl) {
    cBossScene* scene = start(QorVec3(12060.0f, 2540.0f, 0.0f), [] { return new Bs01::cBs01; });
    auto* wyvern = static_cast<Bs01::cBs01*>(scene->boss.get());
    scene->drawInView(*wyvern->head.get());
    scene->drawInView(*wyvern->necks[0].get());
    scene->drawInView(*wyvern->necks[1].get());
    state() = 1;
    int frames = 0;
    for (; frames < 600 && scene->boss->getObjSeqLabel(0) != Bs01Label::kDemoLandingBody.word; ++frames) h.step();
    ASSERT_LT(frames, 600);
    h.step(10);
    const gpu::Surface* landing = h.draw();
    ASSERT_NE(landing, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "wyvern_landing", *landing));

    state() = 3;
    for (frames = 0; frames < 600 && state() != 4; ++frames) h.step();
    ASSERT_LT(frames, 600);
    h.step(20);
    const gpu::Surface* howl = h.draw();
    ASSERT_NE(howl, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "wyvern_howl", *howl));
}

}  // namespace
