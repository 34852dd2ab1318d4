// Pictures of the stage's later enemies and its boss on the software device, from the sample
// data's sprite files: the large aircraft's spray beside two wall turrets, and the boss's threat
// pose, its beam and its explosion.
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "tests/game/shooting/ShootingGolden.h"

namespace {

class ShootingEnemiesGolden : public ShootingGoldenRoom {
protected:
    ShootingEnemiesGolden()
        : ShootingGoldenRoom({"stage10/Em_Stg_07_a", "stage10/Em_Stg_08_a", "stage10/Em_Stg_09", "stage10/Bs_Stg",
                              "stage10/Esh_Stg_Cmm", "effects/EffCmm", "player/Item01"},
                             {4, cShootingEnemyShell::kSceneLayer, 7, 8}, 0x0badf00du) {}
    cShootingEnemy* spawn(int32_t type, float fx, float fy, float exitX = 0.0f) {
        cShootingEnemyCreateParam p;
        p.type = type;
        p.entry = QorVec3(fx, fy, 0.0f);
        p.exit = QorVec3(exitX, 0.0f, 0.0f);
        return createShootingEnemy(p);
    }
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
