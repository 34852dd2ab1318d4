// Pictures of the stage's later enemies and its boss on the software device, from the sample
// data's sprite files: the large aircraft's spray beside two wall turrets, and the boss's threat
// pose, its beam and its explosion.
#include <gtest/gtest.h>

#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneMainGame.h"
#include "game/framework/cParamSheet.h"
#include "game/shooting/ShootingLaterEnemies.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingManager.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

constexpr QorColor4 kClear{0, 0, 0, 0};

class ShootingEnemiesGolden : public ::testing::Test {
protected:
    ShootingEnemiesGolden() {
        registerShootingParamSheets();
        gShootingPlayInfo = ShootingPlayInfo();
        for (const char* file : {"Em_Stg_07_a", "Em_Stg_08_a", "Em_Stg_09", "Bs_Stg", "Esh_Stg_Cmm"}) {
            h.loadSequence((std::string(file) + ".osb").c_str(), sampleBossSprite((std::string("../stage10/") + file + ".json").c_str()));
        }
        h.loadSequence("EffCmm.osb", sampleBossSprite("../effects/EffCmm.json"));
        h.loadSequence("Item01.osb", sampleBossSprite("../player/Item01.json"));
        h.step();
        setNextGameDraw(0x0badf00du);
        scene = new cBossRoomScene(QorVec3(), {4, cShootingEnemyShell::kSceneLayer, 7, 8});
        pushScene(scene, false);
        setFadeColorNow(kClear);
        h.step(2);
        manager = cShootingManager::SPtr(new cShootingManager(scene));
        QorSSceneContext::instance()->getLayerRoot(0)->addChild(manager.get());
        setShootingManager(manager.get());
    }
    ~ShootingEnemiesGolden() override {
        if (manager) manager->requestEnd();
        manager = cShootingManager::SPtr();
        h.step(2);
        QorRand::game() = generator_;
        clearParamSheets();
    }
    cShootingEnemy* spawn(int32_t type, float fx, float fy, float exitX = 0.0f) {
        cShootingEnemyCreateParam p;
        p.type = type;
        p.entry = QorVec3(fx, fy, 0.0f);
        p.exit = QorVec3(exitX, 0.0f, 0.0f);
        return createLaterShootingEnemy(p);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene->drawLayersInView();
            h.step();
        }
        scene->drawLayersInView();
    }
    ::testing::AssertionResult picture(const char* name) {
        const gpu::Surface* image = h.draw();
        if (image == nullptr) return ::testing::AssertionFailure() << "no picture";
        return matchesGoldenImage("game/shooting", name, *image);
    }

    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = nullptr;
    cShootingManager::SPtr manager;
};

TEST_F(ShootingEnemiesGolden, TheAircraftSpraysBetweenTwoWallTurrets) {
    cShootingEnemy::SPtr craft(spawn(15, 0.0f, 1.0f));
    cShootingEnemy::SPtr left(spawn(18, 0.0f, 0.2f, -1.0f));
    cShootingEnemy::SPtr right(spawn(19, 0.0f, -0.2f, 1.0f));
    // The entry, the volleys, the opening and 40 frames of the spray.
    run(27 + 30 + 120 + 40);
    EXPECT_TRUE(picture("aircraft_spray_turrets"));
}

TEST_F(ShootingEnemiesGolden, TheBossThreatensFiresItsBeamAndExplodes) {
    cShootingEnemy12::SPtr body(dynamic_cast<cShootingEnemy12*>(spawn(24, 0.0f, 0.0f)));
    ASSERT_TRUE(body);
    run(200);
    ASSERT_NE(body->local().flags & cShootingEnemy12::kFlagThreat, 0u);
    EXPECT_TRUE(picture("boss_threat"));
    int frames = 0;
    while (!body->isBattleReady() && frames++ < 200) run(1);
    body->getHitParams()->life = 100.0f;
    frames = 0;
    while ((body->local().flags & cShootingEnemy12::kFlagBeamFiring) == 0 && frames++ < 400) run(1);
    run(100);
    EXPECT_TRUE(picture("boss_beam"));
    body->getHitParams()->life = 0.0f;
    run(30);
    EXPECT_TRUE(picture("boss_explosion"));
}

}  // namespace
