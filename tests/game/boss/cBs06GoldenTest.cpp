// Pictures of the pharaoh on the software device, from the sample data's sprite files: its face
// cracked open, the whole missile field risen, the laser's sweep across the floor, and a spider
// wave pouring out of the broken face.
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
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/bs06/cEshBs06Spider.h"
#include "game/enemy/em55/cEm55.h"
#include "platform/gpu/Surface.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/sampledata/SampleArt.h"

namespace {

using Bs06::cBs06;

// The art is copied into the data object because drawArt is given only that object. A file that
// can't be opened makes the parse throw; art that can't be drawn fails the test, but the data is
// still returned.
nlohmann::json sampleSpriteAt(const std::string& path) {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/" + path);
    const nlohmann::json d = nlohmann::json::parse(in);
    nlohmann::json data = d.at("data");
    data["art"] = d.at("art");
    std::string error;
    EXPECT_TRUE(sampledata::drawArt(data, error)) << error;
    return data;
}

constexpr QorColor4 kGoldenClear{0, 0, 0, 0};

// A scene looking at the pharaoh's room; every sequence of the fight's layers is drawn in the view.
class cPharaohScene : public cScene {
public:
    void onStart() override {
        params().camera->setFocus(QorVec3(cBs06::kRoomX, cBs06::kRoomY + 120.0f, 0.0f));
        params().camera->snapToTarget();
    }
    // Each child sequence has its own scene graph pointer, so the view's graph is handed down the
    // whole tree.
    void drawSeq(QorObjSeq& seq) {
        seq.sceneGraph = params().view->sceneGraph.get();
        for (QorObjSeq* child : seq.childSequences) drawSeq(*child);
    }
    void drawLayersInView() {
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (contexts == nullptr) return;
        for (int32_t layer : {10, 12, 14, 16}) {
            QorSceneTaskRoot* root = contexts->getLayerRoot(layer);
            if (root == nullptr) continue;
            // The walk ends at the node after the root's last one, read again at each turn. Nodes
            // that are not a cWork are passed over.
            for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode())
                if (auto* work = dynamic_cast<cWork*>(n))
                    for (auto& [key, part] : work->objSeqParts)
                        if (part.seq) drawSeq(*part.seq);
        }
    }
};

class cBs06Golden : public ::testing::Test {
protected:
    cBs06Golden() {
        registerBossParamSheets();
        registerEm55dParamSheet();
        registerEm55eParamSheet();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        h.loadSequence(cBs06::kOsbName, sampleSpriteAt("boss/Bs_16.json"));
        h.loadSequence("Em_55_d.osb", sampleSpriteAt("enemy/Em_55_d.json"));
        h.loadSequence("Em_55_e.osb", sampleSpriteAt("enemy/Em_55_e.json"));
        h.step();
        // The game's random draws start from a fixed value before the boss exists, so that a
        // picture comes out the same on each run.
        setNextGameDraw(0x2468aceu);
        scene = new cPharaohScene();
        pushScene(scene, false);
        setFadeColorNow(kGoldenClear);
        h.step(2);
        cBs06::CreateArgs args;
        args.pos = QorVec3(cBs06::kRoomX, cBs06::kRoomY, 0.0f);
        boss = new cBs06(args);
        QorWorkBase::addToSceneLayer(boss.get(), cBs06::kSceneLayer, nullptr);
    }
    ~cBs06Golden() override {
        // The boss is let go while the harness still stands, and the shared generator gets back
        // the copy taken before the fixture changed it.
        boss = nullptr;
        QorRand::game() = generator_;
    }
    uint32_t& state() { return h.links.bossEvents[0].state; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Sequences made by the previous step get the view's graph here; the call after the
            // loop does the same for those of the last step, so that a picture taken next has them
            // too.
            scene->drawLayersInView();
            h.step();
        }
        scene->drawLayersInView();
    }
    // Steps until the test holds, at most frames; whether it did.
    template <class F>
    bool runUntil(F test, int frames) {
        // The test is asked before each step, so a condition that already holds costs no frame.
        for (int i = 0; i < frames && !test(); ++i) run(1);
        return test();
    }
    // Only the appearance is waited for. The battle state is then written by hand and given one
    // frame, after which the missile controller must exist. False means that one of the two did
    // not happen, so callers assert the result.
    bool toBattle() {
        state() = cBsWork::kStateAppear;
        if (!runUntil([this] { return state() == cBsWork::kStateAppeared; }, 1000)) return false;
        state() = cBsWork::kStateBattle;
        run(1);
        return boss->missileCtrl.get() != nullptr;
    }
    void expectPicture(const char* name) {
        const gpu::Surface* picture = h.draw();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(matchesGoldenImage("game/boss", name, *picture));
    }
    // Declared first, so that the copy is made before the harness is built and the constructor
    // sets the next draw.
    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cPharaohScene* scene = nullptr;
    cBs06::SPtr boss;
};

TEST_F(cBs06Golden, TheCrackedFace) {
    state() = cBsWork::kStateAppear;
    ASSERT_TRUE(runUntil([this] { return state() == 2u; }, 1000));
    run(20);
    expectPicture("pharaoh_cracked_face");
}

TEST_F(cBs06Golden, TheWholeMissileField) {
    ASSERT_TRUE(toBattle());
    // All seven let go at once, so that the attackers still stand when the last has risen.
    for (int32_t n = 0; n < 7; ++n)
        if (Bs06::cEmBs06MissileCtrl* m = boss->missileCtrl->missile(n)) m->stateFlags[0] |= Bs06::cEmBs06MissileCtrl::kGo;
    // 60 frames of boiling sand, 240 of rising and 20 to spare make 320. An attacker starts to
    // shake only about 240 frames after it is up, so none has collapsed yet.
    run(60 + 240 + 20);
    expectPicture("pharaoh_missile_field");
}

TEST_F(cBs06Golden, TheLaserSweep) {
    ASSERT_TRUE(toBattle());
    // The flag of a complete set is raised by hand, so that the laser comes without waiting for
    // seven releases 180 frames apart.
    boss->missileCtrl->stateFlags |= Bs06::cEmBs06MissileAllCtrl::kAllUp;
    ASSERT_TRUE(runUntil([this] { return boss->laserBlastXs.size() >= 7; }, 1500));
    run(2);
    expectPicture("pharaoh_laser_sweep");
}

TEST_F(cBs06Golden, ASpiderWave) {
    ASSERT_TRUE(toBattle());
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    ASSERT_TRUE(runUntil([this] { return boss->getObjSeqLabel(0) == hashName("dead_facecrash1"); }, 1500));
    // The label is reached at the start of the pose; the picture is taken 45 frames into it, when
    // the spiders are out.
    run(45);
    expectPicture("pharaoh_spider_wave");
}

}  // namespace
