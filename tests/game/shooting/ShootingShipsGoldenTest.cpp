// Pictures of the ships on the software device, from the sample data's sprite files: two ships
// come in, fire every weapon, one dies and scatters its items, and it comes back.
#include "game/shooting/cShootingPlayer.h"
#include "tests/game/shooting/ShootingGolden.h"

namespace {

constexpr uint32_t kGoldenAttack = 1u << 2;

class ShootingShipsGolden : public ShootingGoldenRoom {
protected:
    ShootingShipsGolden()
        : ShootingGoldenRoom({"player/PlShooting", "player/PshShooting", "player/Item01", "effects/EffCmm"},
                             {cShootingPlayer::kSceneLayer, 4, 7, 8}, 0x2468ace1u) {
        h.links.shootingPlay.playerCount = 2;
        h.links.shootingPlay.characterJoined[1] = 1;  // the normal shot
        h.links.hasInputManager = true;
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
    }
    void hold(int i, uint32_t held, float x, float y) {
        Input::cPlayerRecord& r = h.links.input[i];
        r.actionHeldBits = held;
        r.axis[0] = x;
        r.axis[1] = y;
    }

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
    hold(0, kGoldenAttack, -0.5f, -0.5f);
    hold(1, kGoldenAttack, 0.5f, -0.5f);
    run(30);
    hold(0, kGoldenAttack, 0.0f, 0.0f);
    hold(1, kGoldenAttack, 0.0f, 0.0f);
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
