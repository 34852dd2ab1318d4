// Pictures of the final boss on the software device from the sample data's sprite files: its two
// rabbit heads at home with their chains, the moons of a moon fall in flight under the ring, and
// a head's volley of spears falling from under their rings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/QorRand.h"
#include "game/app/SceneFunctions.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_AngelRing.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Javelin.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

constexpr float kCameraX = 1024.0f;
constexpr float kCameraY = 360.0f;

class cGoldenBs11 : public cBs11_Base {
public:
    using cBs11_Base::cBs11_Base;
};

// The final boss's sprite files loaded into a boss room around the camera point, with the
// boss's battle record in place; the game's random stream is put back afterwards.
class cBs11Golden : public testing::Test {
protected:
    void SetUp() override {
        registerBossParamSheets();
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
    }
    void TearDown() override { QorRand::game() = generator_; }

    // The sprite files (by name without their extension) loaded, the drawing stream seeded, and
    // the room's layers shown.
    cBossRoomScene* openRoom(std::initializer_list<const char*> sprites, uint32_t drawSeed,
                             std::initializer_list<int32_t> layers) {
        for (const char* name : sprites) {
            const std::string stem(name);
            h.loadSequence((stem + ".osb").c_str(), sampleBossSprite((stem + ".json").c_str()));
        }
        h.step();
        setNextGameDraw(drawSeed);
        return cBossRoomScene::open(h, QorVec3(kCameraX, kCameraY, 0.0f), layers);
    }
    // A boss set up at that height in its own scene layer.
    static cBs11_Base::SPtr makeBoss(float y) {
        cBs11_Base::cCreateParam bossParam;
        bossParam.position = QorVec3(kCameraX, y, 0.0f);
        cBs11_Base::SPtr boss(new cGoldenBs11(bossParam));
        boss->setupBoss();
        QorWorkBase::addToSceneLayer(boss.get(), cBs11_Base::kSceneLayer, nullptr);
        return boss;
    }

private:
    const QorRand generator_ = QorRand::game();

protected:
    cSceneHarness h;
};

TEST_F(cBs11Golden, TwoHeadsAtHomeWithTheirChains) {
    cBossRoomScene* scene = openRoom({"Bs_21_2"}, 0x1357badu, {10});
    cBs11_Base::SPtr boss = makeBoss(kCameraY - 120.0f);
    cEmBs11::SPtr heads[2];
    for (int32_t side = 0; side < 2; ++side) {
        cEmBs11::cCreateParam param;
        param.boss = boss.get();
        param.position = QorVec3(kCameraX + (side == 0 ? -216.0f : 216.0f), kCameraY - 88.0f, 0.0f);
        param.params[0] = 0;
        param.params[1] = side;
        heads[side] = cEmBs11::create(param);
        ASSERT_TRUE(heads[side]);
    }
    for (int i = 0; i < 40; ++i) {
        scene->drawLayersInView();
        h.step();
    }
    scene->drawLayersInView();
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "bs11_heads_at_home", *picture));
    for (cEmBs11::SPtr& head : heads) head->requestAction(17);
    h.step(2);
    boss->requestEnd();
    h.step();
}

TEST_F(cBs11Golden, MoonsInFlightUnderTheGlowingRing) {
    cBossRoomScene* scene = openRoom({"Bs_21_1", "bs21_ef"}, 0x2468badu, {12, 14});
    // The ring hangs at the boss's position, here above the screen's centre.
    cBs11_Base::SPtr boss = makeBoss(kCameraY + 60.0f);
    h.step();
    cEshBs11_ShellManager& manager = *boss->shellManager;
    ASSERT_NE(manager.angelRing.get(), nullptr);
    manager.chooseMoonfallSide();
    manager.startAngelRingAttack();
    manager.createMoonfallTwi();
    manager.notifyMoonfallTwiShot();
    for (int i = 0; i < 100; ++i) {
        if (i == 60) manager.notifyMoonfallTwiShot();
        scene->drawLayersInView();
        h.step();
    }
    scene->drawLayersInView();
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "bs11_moons_in_flight", *picture));
    manager.endAllShells();
    boss->requestEnd();
    h.step(3);
}

// Pattern 1's four spears, 60 apart across the top of the view: 27 frames after the drop they
// have fallen below their rings, which hang where they showed and have begun to fade out.
TEST_F(cBs11Golden, ASpearVolleyFallsFromUnderItsRings) {
    cBossRoomScene* scene = openRoom({"bs21_ef"}, 0x3579badu, {14});
    cBs11_Base::SPtr boss = makeBoss(kCameraY - 120.0f);
    cEshBs11_RabbitHead_Javelin::cCreateParam param;
    param.master = boss.get();
    param.boss = boss.get();
    param.params[0] = 1;
    param.spacing = 60.0f;
    param.dropWait = 30.0f;
    param.interval = 65.0f;
    QorTWeakPointer<cEshBs11_RabbitHead_Javelin> javelin(cEshBs11_RabbitHead_Javelin::create(param));
    ASSERT_TRUE(javelin);
    scene->run(h, 1 + 12 + 30 + 27);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/boss", "bs11_spear_volley", *picture));
    // The boss's end takes its shells at once.
    boss->requestEnd();
    boss = nullptr;
    h.step(5);
    EXPECT_FALSE(javelin);
}

}  // namespace
