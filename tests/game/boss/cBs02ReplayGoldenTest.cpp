// Pictures of the mushroom's fight on the software device, from the sample data's sprite files:
// the fog clearing over the waiting mushroom, a spore attack that grows mushrooms and soldiers,
// and its big explosion.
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
#include "game/boss/bs02/cBs02.h"
#include "game/boss/bs02/cEshBs02MushRoom.h"
#include "game/boss/common/BossShared.h"
#include "engine/render/QorSScrollEng.h"
#include "game/event/cEvBoss02Gas.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/sampledata/SampleArt.h"

namespace {

// The art description is moved into the sprite data, and drawArt then works on that copy. A
// missing file or key throws out of the JSON parser, while a drawing error only marks the test as
// failed and the data is still returned.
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

// A scene whose camera looks at the mushroom's room.
class cRoomScene : public cScene {
public:
    void onStart() override {
        // The focus is set first and then snapped to, so the pictures don't depend on how far the
        // camera has travelled.
        params().camera->setFocus(QorVec3(Bs02::cBs02::kStartX, 560.0f, 0.0f));
        params().camera->snapToTarget();
    }
    // The harness draws the view's graph: every work of the room's layers is put into it.
    void drawLayersInView() {
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (contexts == nullptr) return;
        for (int32_t layer : {4, 10, 12, 14, 16}) {
            QorSceneTaskRoot* root = contexts->getLayerRoot(layer);
            if (root == nullptr) continue;
            // The end is the node after the layer's last one, not null, because the task chain may
            // run on past this layer.
            for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode()) {
                auto* work = dynamic_cast<cWork*>(n);
                if (work == nullptr) continue;
                // A part without a sequence is skipped. The graph is set again before each step,
                // so works that joined the layers since the last one are drawn as well.
                for (auto& [key, part] : work->objSeqParts)
                    if (part.seq) part.seq->sceneGraph = params().view->sceneGraph.get();
            }
        }
    }
};

class cBs02Golden : public ::testing::Test {
protected:
    cBs02Golden() {
        registerBossParamSheets();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        for (const char* file : {"Bs_12", "Set38_01"})
            h.loadSequence((std::string(file) + ".osb").c_str(), sampleSprite((std::string(file) + ".json").c_str()));
        h.step();
        // The seed is set before the scene and the boss exist, so that their random draws, and
        // with them the pictures, repeat from run to run.
        setNextGameDraw(0x2468aceu);
        scene = new cRoomScene();
        pushScene(scene, false);
        setFadeColorNow(kClear);
        h.step(2);
        boss = new Bs02::cBs02();
        QorWorkBase::addToSceneLayer(boss.get(), 12, nullptr);
    }
    // The game generator is shared by the whole process, so the state from before the test is put
    // back for the tests that follow.
    ~cBs02Golden() override { QorRand::game() = generator_; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene->drawLayersInView();
            h.step();
        }
    }
    uint32_t& state() { return h.links.bossEvents[0].state; }

    // Copied by its initializer, which runs before the constructor body sets the seed.
    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cRoomScene* scene = nullptr;
    // Declared after the harness and so released before it.
    Bs02::cBs02::SPtr boss;
};

TEST_F(cBs02Golden, TheFogClearsOverTheWaitingMushroom) {
    EventBoss::StageGasFront::SPtr fog(new EventBoss::StageGasFront());
    QorWorkBase::addToSceneLayer(fog.get(), 4, nullptr);
    step(3);
    boss->playObjSeq(hashName("start"), 0);
    fog->outRequested = 1;
    step(20);
    // The fog must still be in its clearing sequence after 20 frames, or the picture would show
    // another moment.
    ASSERT_EQ(fog->getObjSeqLabel(0), hashName("Kiri_Front_Out"));
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "bs02_fog_clearing", *picture));
}

// The spores fall from the patrol and land on the room's floor (top y 448), where each grows a
// mushroom that lets its soldiers out.
TEST_F(cBs02Golden, ASporeAttackGrowsMushroomsAndSoldiers) {
    scrolltest::json map = scrolltest::baseMap();
    map["block"] = {{"width", 8}, {"height", 8}};
    map["chips"] = scrolltest::chipList(8, 64, 16, 16, {0, 16});
    // Rows run from the top: 20 empty ones, then 28 solid ones up to row 48. At 16 units a row the
    // floor's top is 28 * 16 = 448, and 1272 columns reach x 20352, past the player at 20000.
    std::vector<std::string> rows(20, std::string(1272, '0'));
    rows.resize(48, std::string(1272, '1'));
    map["layers"] = scrolltest::json::array({{{"rows", rows}}});
    QorScroll::SPtr room = scrolltest::scrollOf(map);
    ASSERT_TRUE(room);
    QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = room;
    // A player on the floor left of the mushroom, whom the spores drift across.
    h.links.player[0].registered = true;
    h.links.player[0].position = QorVec3(20000.0f, 448.0f, 0.0f);
    h.links.player[0].center = QorVec3(20000.0f, 464.0f, 0.0f);
    h.links.lifeOrder.count = 1;
    state() = 1;
    int frames = 0;
    // The boss brings the state from 1 to 6 by itself; the test then answers with 7 in place of
    // the fight's event. The limit keeps a stuck entrance from looping forever.
    for (; frames < 2000 && state() != 6; ++frames) step();
    ASSERT_LT(frames, 2000);
    state() = 7;
    step(2);
    // The spore attack is started directly, without waiting for the patrol to choose it.
    boss->switchAction<&Bs02::cBs02::coActAttackHoushi>(boss.get());
    const auto soldiers = [] {
        int count = 0;
        QorSceneTaskRoot* root = QorSSceneContext::instance()->getLayerRoot(EshBs02::cEshBs02MushRoom::kSoldierLayer);
        for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode())
            count += dynamic_cast<EshBs02::cEshBs02MushRoomSoldierBase*>(n) != nullptr;
        return count;
    };
    // The wait ends with the first soldier and not at a fixed frame; 30 more frames give it time
    // to show in the picture.
    for (frames = 0; frames < 1500 && soldiers() == 0; ++frames) step();
    ASSERT_LT(frames, 1500);
    step(30);
    const gpu::Surface* picture = h.draw();
    // The room is taken out of its slot only after the drawing that needs it, and before the
    // ASSERT below, which would leave the test at once.
    QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "bs02_spore_soldiers", *picture));
}

TEST_F(cBs02Golden, TheMushroomsBigExplosion) {
    state() = 1;
    int frames = 0;
    for (; frames < 2000 && state() != 6; ++frames) step();
    ASSERT_LT(frames, 2000);
    state() = 7;
    step(2);
    // The life is emptied and reported by hand, with no hit landing. No ally is set up, so the
    // boss goes on to its explosion at state 15 without a finishing shot.
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    for (frames = 0; frames < 3000 && state() != 15; ++frames) step();
    ASSERT_LT(frames, 3000);
    // The picture is taken 24 frames into state 15; the shell must exist by then, since the
    // explosion is what is compared.
    step(24);
    ASSERT_NE(boss->explosionShell.get(), nullptr);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "bs02_explosion", *picture));
}

}  // namespace
