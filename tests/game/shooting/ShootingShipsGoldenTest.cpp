// Pictures of the ships on the software device, from the sample data's sprite files: two ships
// come in, fire every weapon, one dies and scatters its items, and it comes back.
#include <gtest/gtest.h>

#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneMainGame.h"
#include "game/framework/cParamSheet.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

constexpr QorColor4 kClear{0, 0, 0, 0};
constexpr uint32_t kAttack = 1u << 2;

class ShootingShipsGolden : public ::testing::Test {
protected:
    ShootingShipsGolden() {
        registerShootingParamSheets();
        gShootingPlayInfo = ShootingPlayInfo();
        gShootingPlayInfo.playerCount = 2;
        gShootingPlayInfo.characterJoined[1] = 1;  // the normal shot
        h.links.hasInputManager = true;
        // The sprite descriptions live beside the bosses' ones, under data/player and data/effects.
        h.loadSequence("PlShooting.osb", sampleBossSprite("../player/PlShooting.json"));
        h.loadSequence("PshShooting.osb", sampleBossSprite("../player/PshShooting.json"));
        h.loadSequence("Item01.osb", sampleBossSprite("../player/Item01.json"));
        h.loadSequence("EffCmm.osb", sampleBossSprite("../effects/EffCmm.json"));
        h.step();
        setNextGameDraw(0x2468ace1u);
        scene = new cBossRoomScene(QorVec3(), {cShootingPlayer::kSceneLayer, 4, 7, 8});
        pushScene(scene, false);
        setFadeColorNow(kClear);
        h.step(2);
        manager = cShootingManager::SPtr(new cShootingManager(scene));
        QorSSceneContext::instance()->getLayerRoot(0)->addChild(manager.get());
        setShootingManager(manager.get());
        cShootingManagerParam& p = manager->param();
        p.flags |= cShootingManagerParam::kFlagPlayerWatch | cShootingManagerParam::kFlagPlayersAct;
        p.lives = 3;
        for (uint32_t i = 0; i < 2; ++i) {
            cShootingPlayerCreateParam c;
            c.index = i;
            c.playerCount = 2;
            c.inputIndex = i;
            ship[i] = cShootingPlayer::SPtr(cShootingPlayer::create(c));
            p.players[i].player = ship[i].get();
            p.players[i].control = ship[i].get();
        }
    }
    ~ShootingShipsGolden() override {
        for (auto& s : ship) s = cShootingPlayer::SPtr();
        if (manager) manager->requestEnd();
        manager = cShootingManager::SPtr();
        h.step(2);
        QorRand::game() = generator_;
        clearParamSheets();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene->drawLayersInView();
            h.step();
        }
        scene->drawLayersInView();
    }
    void hold(int i, uint32_t held, float x, float y) {
        Input::cPlayerRecord& r = h.links.input[i];
        r.actionHeldBits = held;
        r.axis[0] = x;
        r.axis[1] = y;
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
    cShootingPlayer::SPtr ship[2];
};

// One run: the frames of each picture follow from the ones before.
TEST_F(ShootingShipsGolden, TwoShipsFireEveryWeaponOneDiesAndComesBack) {
    run(70);
    ASSERT_FALSE(ship[0]->isInEvent());
    EXPECT_TRUE(picture("ships_entered"));

    // Ship 0: masks, crawlers, partizans, the brazing call, triple blades, the voltic ray and a
    // bat; ship 1: talismans, winds, the cannon, the punch, the scythe, the shield and a bat.
    for (uint32_t item : {3u, 5u, 7u, 9u, 11u, 14u, 15u}) ship[0]->applyItem(item);
    for (uint32_t item : {4u, 6u, 8u, 10u, 12u, 13u, 15u}) ship[1]->applyItem(item);
    hold(0, kAttack, -0.5f, -0.5f);
    hold(1, kAttack, 0.5f, -0.5f);
    run(30);
    hold(0, kAttack, 0.0f, 0.0f);
    hold(1, kAttack, 0.0f, 0.0f);
    run(16);
    EXPECT_TRUE(picture("ships_every_weapon"));

    hold(0, 0, 0.0f, 0.0f);
    hold(1, 0, 0.0f, 0.0f);
    ASSERT_TRUE(ship[0]->requestEvent(cShootingPlayer::kEventDie));
    run(12);
    ASSERT_TRUE(ship[0]->isDead());
    EXPECT_TRUE(picture("ship_dying"));

    // Back from below, halfway up, with its invincibility to come.
    int frames = 0;
    while (!(ship[0]->isInEvent() && ship[0]->params().eventId == cShootingPlayer::kEventEntry) && frames < 400) {
        run(1);
        ++frames;
    }
    ASSERT_LT(frames, 400);
    run(30);
    EXPECT_EQ(manager->param().lives, 2);
    EXPECT_TRUE(picture("ship_respawn"));
}

}  // namespace
