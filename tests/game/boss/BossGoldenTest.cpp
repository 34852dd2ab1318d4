// Pictures of the bosses on the software device, from the sample data's sprite files: the test
// boss at its shout; the wyvern at its landing, its howl, its high breath over burning ground, its
// crash into the wall and the exorcist's flash through it; the ghost mushroom with its
// butterflies and footholds and drawing in its gas; the sea creature; the digging machine.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/app/cScene.h"
#include "game/app/SceneFunctions.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs00/cBs00Test.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/bs01/cBs01EshFire.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/bs02/cEshBs02AshibaControl.h"
#include "game/boss/bs02/cEshBs02DeathAttackControl.h"
#include "game/boss/bs02/cEshBs02PressControl.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/common/BossShared.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "platform/gpu/Surface.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/sampledata/SampleArt.h"

namespace {

// The sample description of a sprite file, with its pictures drawn.
nlohmann::json sampleSprite(const char* description, const char* folder = "boss") {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/" + folder + "/" + description);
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
    // Every work of the boss's, the shells' and the effects' layers, the boss's parts among them.
    void drawLayersInView() {
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (contexts == nullptr) return;
        for (int32_t layer : {12, 14, 16}) {
            QorSceneTaskRoot* root = contexts->getLayerRoot(layer);
            if (root == nullptr) continue;
            for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode())
                if (auto* work = dynamic_cast<cWork*>(n)) drawInView(*work);
        }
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
        for (const char* file : {"Bs_00_Test", "Bs_00_Test_head", "Bs_11", "Bs_12", "Bs_13", "Set02_01"})
            h.loadSequence((std::string(file) + ".osb").c_str(), sampleSprite((std::string(file) + ".json").c_str()));
        h.loadSequence("BlackBg00.osb", sampleSprite("BlackBg00.json", "common"));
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
    // The wyvern in its fighting pose at its room's place, facing the players on its left.
    cBossScene* startWyvernFight() {
        // The fragments of the crash fly at random speeds.
        setNextGameDraw(0x13579bdu);
        cBossScene* scene = start(QorVec3(Bs01::cBs01::kStartX, 2540.0f, 0.0f), [] { return new Bs01::cBs01; });
        auto* wyvern = static_cast<Bs01::cBs01*>(scene->boss.get());
        wyvern->movement().directionFlags = 1;
        h.step();
        wyvern->setPartsActive(true);
        wyvern->setHeadOffset(QorVec3(-106.0f, 120.0f, 0.0f));
        return scene;
    }
    uint32_t& state() { return h.links.bossEvents[0].state; }

public:
    cBossScene* startAt(QorVec3 focus, std::function<cBsWork*()> make) { return start(focus, std::move(make)); }

protected:
    // A test that seeds the game's generator leaves it as it found it for the pictures after it.
    ~BossGolden() override { QorRand::game() = generator_; }
    QorRand generator_ = QorRand::game();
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

TEST_F(BossGolden, TheWyvernBreathingHighOverBurningGround) {
    h.links.slot.bossDifficulty = 1;
    cBossScene* scene = startWyvernFight();
    auto* wyvern = static_cast<Bs01::cBs01*>(scene->boss.get());
    wyvern->currentAction = Bs01::cBs01::kActionUpperBreath;
    wyvern->switchAction<&Bs01::cBs01::coActDragonBreath>(wyvern);
    int frames = 0;
    for (; frames < 600 && wyvern->getObjSeqLabel(0) != Bs01Label::kBreathupBody.word; ++frames) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_LT(frames, 600);
    // The room has no map here: the fires the flame laid on the floor are put down by hand.
    std::vector<Bs01Esh::cBs01EshFire::SPtr> fires;
    for (int i = 0; i < 6; ++i) {
        fires.emplace_back(new Bs01Esh::cBs01EshFire(wyvern, QorVec3(11392.0f - 32.0f * i, 2448.0f, 0.0f), true));
        QorWorkBase::addToSceneLayer(fires.back().get(), Bs01Esh::kShellLayer, nullptr);
    }
    for (int i = 0; i < 20; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "wyvern_high_breath", *picture));
}

TEST_F(BossGolden, TheWyvernCrashingIntoTheWall) {
    cBossScene* scene = startWyvernFight();
    auto* wyvern = static_cast<Bs01::cBs01*>(scene->boss.get());
    wyvern->switchAction<&Bs01::cBs01::coActLastAttackDefault>(wyvern);
    int frames = 0;
    for (; frames < 2000 && state() != 15; ++frames) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_LT(frames, 2000);
    for (int i = 0; i < 2; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "wyvern_wall_crash", *picture));
}

// The ghost mushroom's foothold attack: its three butterflies risen around it and turned to the
// player on the left, the first wave of footing mushrooms running out to either side.
TEST_F(BossGolden, TheGhostMushroomsButterfliesAimedAndItsFootholdsRunningOut) {
    h.links.players = 1;
    h.links.player[0].registered = true;
    h.links.player[0].position = QorVec3(Bs02::cBs02::kStartX - 150.0f, Bs02::cBs02::kStartY - 100.0f, 0.0f);
    cBossScene* scene = start(QorVec3(Bs02::cBs02::kStartX, Bs02::cBs02::kStartY, 0.0f), [] { return new Bs02::cBs02; });
    auto* boss = static_cast<Bs02::cBs02*>(scene->boss.get());
    boss->switchAction<&Bs02::cBs02::coActAttackAshiba>(boss);
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    ASSERT_NE(contexts, nullptr);
    EshBs02::cEshBs02AshibaControl* control = nullptr;
    int frames = 0;
    for (; frames < 600; ++frames) {
        scene->drawLayersInView();
        h.step();
        if (control == nullptr) {
            QorSceneTaskRoot* root = contexts->getLayerRoot(Bs02::cBs02::kControlLayer);
            for (QorTaskNode* n = root != nullptr ? root->nextNode() : nullptr;
                 n != nullptr && n != root->lastNode()->nextNode() && control == nullptr; n = n->nextNode())
                control = dynamic_cast<EshBs02::cEshBs02AshibaControl*>(n);
        }
        // Staying, and the first wave 40 frames on its way.
        if (control != nullptr && control->ashibaShells[0].get() != nullptr &&
            control->ashibaShells[0]->getPosition().x > boss->getPosition().x + 24.0f + 59.0f)
            break;
    }
    ASSERT_LT(frames, 600);
    scene->drawLayersInView();
    h.step();
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "ghost_mushroom_footholds", *picture));
}

// The mushroom's last attack: its first wave of gas halfway in, the second coming in level with
// it from the screen edges and curving up from below.
TEST_F(BossGolden, TheMushroomDrawingInItsSecondWaveOfGas) {
    cBossScene* scene = start(QorVec3(Bs02::cBs02::kStartX, Bs02::cBs02::kStartY, 0.0f), [] { return new Bs02::cBs02; });
    auto* boss = static_cast<Bs02::cBs02*>(scene->boss.get());
    boss->actionState = Bs02::cBs02::kActionLast;
    boss->playObjSeq(hashName("final_inhale1"), 0);
    EshBs02::cEshBs02DeathAttackControl::SPtr control(
        new EshBs02::cEshBs02DeathAttackControl(QorTWeakPointer<Bs02::cBs02>(boss), false));
    QorWorkBase::addToSceneLayer(control.get(), Bs02::cBs02::kControlLayer, nullptr);
    for (int i = 0; i < 130; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_NE(control->attackGases[7].get(), nullptr);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "mushroom_death_attack_wave", *picture));
}

// The sea creature from its sample files, through its entrance into the fight, its shells drawn.
cBossScene* startCreatureFight(BossGolden& t, cSceneHarness& h, uint32_t& state) {
    for (const char* file : {"Bs_14", "Bs_14_Head"})
        h.loadSequence((std::string(file) + ".osb").c_str(), sampleSprite((std::string(file) + ".json").c_str()));
    setNextGameDraw(0x2468aceu);
    cBossScene* scene = t.startAt(QorVec3(Bs04::cBs04::kStartX, 2520.0f, 0.0f), [] { return new Bs04::cBs04; });
    state = 1;
    for (int frames = 0; frames < 3000 && state != 7; ++frames) {
        if (state == 6) state = 7;
        scene->drawLayersInView();
        h.step();
    }
    return scene;
}

void stepDrawn(cBossScene* scene, cSceneHarness& h, int frames) {
    for (int i = 0; i < frames; ++i) {
        scene->drawLayersInView();
        h.step();
    }
}

TEST_F(BossGolden, TheCreatureHowlsItsIciclesDown) {
    cBossScene* scene = startCreatureFight(*this, h, state());
    auto* creature = static_cast<Bs04::cBs04*>(scene->boss.get());
    creature->switchAction<&Bs04::cBs04::coActHowling>(creature);
    stepDrawn(scene, h, 30 + 16 * 3 + 8);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "creature_icicle_fall", *picture));
}

TEST_F(BossGolden, TheCreaturesTsunami) {
    cBossScene* scene = startCreatureFight(*this, h, state());
    auto* creature = static_cast<Bs04::cBs04*>(scene->boss.get());
    creature->switchAction<&Bs04::cBs04::coActWave>(creature);
    // The spawner has sent its waves out for some 30 steps.
    stepDrawn(scene, h, 137 + 40);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "creature_tsunami", *picture));
}

TEST_F(BossGolden, TheCreaturesSecondForm) {
    cBossScene* scene = startCreatureFight(*this, h, state());
    auto* creature = static_cast<Bs04::cBs04*>(scene->boss.get());
    DamageInfo hit;
    hit.damage = creature->getHitParams()->life;
    creature->onDamage(hit);
    for (int frames = 0; frames < 3000 && creature->secondForm == 0; ++frames) stepDrawn(scene, h, 1);
    ASSERT_EQ(creature->secondForm, 1);
    stepDrawn(scene, h, 20);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "creature_second_form", *picture));
}

// The digging machine at its room's place, with the camera on it.
cBossScene* startMachine(BossGolden& t, cSceneHarness& h, float cameraX) {
    setNextGameDraw(0x2468acfu);
    const QorVec3 at(1220.0f, 150.0f, 0.0f);
    auto* scene = new cBossScene(QorVec3(cameraX, 230.0f, 0.0f), [at] { return new Bs03::cBs03(&at, 0); });
    pushScene(scene, false);
    setFadeColorNow(kClear);
    h.step(2);
    scene->addBoss();
    (void)t;
    return scene;
}

TEST_F(BossGolden, TheDiggingMachineDrivingIn) {
    cBossScene* scene = startMachine(*this, h, 1260.0f);
    auto* machine = static_cast<Bs03::cBs03*>(scene->boss.get());
    machine->setPosition(QorVec3(1100.0f, 150.0f, 0.0f));
    machine->arrivalFallback = 1300.0f;
    machine->arrivalFallbackSet = true;
    state() = 1;
    // A minute of rumble, then 14 a frame towards 1300.
    for (int i = 0; i < 68; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_TRUE(machine->hasSpeed(0)) << "still driving";
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "digging_machine_drive", *picture));
}

TEST_F(BossGolden, TheDiggingMachineWithItsFlamethrowerOpen) {
    cBossScene* scene = startMachine(*this, h, 1300.0f);
    auto* machine = static_cast<Bs03::cBs03*>(scene->boss.get());
    h.step();
    machine->firstFlame = false;
    machine->switchAction<&Bs03::cBs03::coActFlamethrower>(machine);
    int frames = 0;
    for (; frames < 600 && machine->getObjSeqLabel(2) != hashName("mainweak_flame"); ++frames) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_LT(frames, 600);
    for (int i = 0; i < 30; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    EXPECT_TRUE(machine->hasFlag(Bs03::cBs03::kMouthOpen));
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "digging_machine_flamethrower", *picture));
}

TEST_F(BossGolden, TheDiggingMachineSplitInSlowMotion) {
    cBossScene* scene = startMachine(*this, h, 1400.0f);
    auto* machine = static_cast<Bs03::cBs03*>(scene->boss.get());
    machine->arrivalFallback = 1220.0f;
    machine->arrivalFallbackSet = true;
    h.step();
    machine->switchAction<&Bs03::cBs03::coActLastAttackDefault>(machine);
    int frames = 0;
    for (; frames < 600 && machine->partner.get() == nullptr; ++frames) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_LT(frames, 600);
    h.step(5);
    DamageInfo special;
    special.damage = 1.0f;
    special.attackFlag80 = 1;
    machine->onDamage(special);
    for (int i = 0; i < 40; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    EXPECT_EQ(state(), 14u);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "digging_machine_split", *picture));
}

TEST_F(BossGolden, TheExorcistsFlashThroughTheWyvern) {
    cBossScene* scene = startWyvernFight();
    auto* wyvern = static_cast<Bs01::cBs01*>(scene->boss.get());
    wyvern->switchAction<&Bs01::cBs01::coActLastAttackAllyAssist>(wyvern);
    int frames = 0;
    for (; frames < 600 && state() != 9; ++frames) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_LT(frames, 600);
    // The flash as it strikes, the screen darkened behind it.
    scene->drawLayersInView();
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "wyvern_exorcist_flash", *picture));
}

// The mushroom's press, changed into its body: the nine poison heads risen into their two arcs
// above it, turned to the player on the left and waiting to be fired.
TEST_F(BossGolden, TheMushroomsPressShellsStandingInTheirArcs) {
    h.links.players = 1;
    h.links.player[0].registered = true;
    h.links.player[0].position = QorVec3(Bs02::cBs02::kStartX - 150.0f, Bs02::cBs02::kStartY, 0.0f);
    cBossScene* scene = start(QorVec3(Bs02::cBs02::kStartX, Bs02::cBs02::kStartY + 60.0f, 0.0f),
                              [] { return new Bs02::cBs02; });
    auto* boss = static_cast<Bs02::cBs02*>(scene->boss.get());
    boss->playObjSeq(hashName("poison_mushbody"), 0);
    EshBs02::cEshBs02PressControl::SPtr control(
        new EshBs02::cEshBs02PressControl(QorTWeakPointer<Bs02::cBs02>(boss), false));
    QorWorkBase::addToSceneLayer(control.get(), Bs02::cBs02::kControlLayer, nullptr);
    control->transformed = true;
    int frames = 0;
    for (; frames < 100 && control->aimPlShells[8].get() == nullptr; ++frames) {
        scene->drawLayersInView();
        h.step();
    }
    ASSERT_LT(frames, 100);
    // Past the backwards appearance, the rise and the pause.
    for (int i = 0; i < 120; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(control->aimPlShells[i].get(), nullptr) << i;
    }
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "mushroom_press_shells", *picture));
}

}  // namespace
