#pragma once
// The fifth and last battle with the final boss on stage 11. The players walk up to the boss's
// standing figure while the stairs behind them crumble, and the boss comes out with its five
// heads stacked up the tower. The fight climbs: whenever the boss has reached its next floor the
// camera, the players and the camera limit go up one floor, and at the top the boss's head start
// is shown. When the boss falls, three demos follow: the party's revival in the boss room and the
// mech dog's flight, the charge through space under the allies' support shells, and the last
// slash that cuts the picture to black.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs12/cBs12.h"
#include "game/event/cEvBossFinal.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EventBoss {

class cEvBoss12 : public cEvBossFinal {
public:
    static constexpr int32_t kSlot = 1;
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kEntranceMusic = 2;
    static constexpr int32_t kBattleMusic = 8;
    static constexpr float kBossX = 17064.0f;
    static constexpr float kBossY = 1440.0f;
    static constexpr Rect kBattleLimit{16848.0f, 1440.0f, 17280.0f, 1200.0f};
    static constexpr float kWalkTargetX = 17064.0f;
    static constexpr int32_t kStairsColumn = 1061;
    static constexpr int32_t kStairsRow = 76;
    static constexpr float kFloorHeight = 64.0f;
    static constexpr float kCameraRamp = 16.0f;
    static constexpr float kCameraSpeed = 2.0f;
    static constexpr int32_t kTopFloor = 5;
    // The camera over a floor: its y above the floor's.
    static constexpr float kCameraOverFloor = kScreenRangeY - 32.0f;
    static constexpr float kHeadStartLook = 128.0f;
    static constexpr float kHeadStartFrames = 120.0f;
    static constexpr int32_t kHudReason = 1;
    // Battle states beyond the common ones: the boss's.
    using enum cBs12::BattleState;
    // The demos' space points.
    static constexpr float kSpaceY = 2280.0f;
    static constexpr float kSpaceX0 = 18360.0f;
    static constexpr float kSpaceX1 = 19656.0f;
    // The support shells' group, beside the fight script; the boss room's camera return.
    static constexpr uint32_t kSideGroup = 0;
    static constexpr uint32_t kCameraReturnGroup = 384;

    // The fight's locals that a test follows.
    struct BattleView {
        Rect floor;
        bool normalLimit = true;
        bool demoWanted = false;
        bool demoOn = false;
        int32_t lastFloorLevel = 0;
    };

    class QorCoArgscoGmkCharacter_Pumble_PuruPuru : public QorCoArgs {
    public:
        explicit QorCoArgscoGmkCharacter_Pumble_PuruPuru(float frames) : duration(frames) {}
        float duration;
    };

    cEvBoss12();
    ~cEvBoss12() override;

    void onPlayStart() override;
    void onPlayRestart() override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;

    // The three demos of the last attack and the two coroutines beside the second.
    QorCo coBossRoomDemo(QorCoArgs& args);
    QorCo coBossSpace00Demo(QorCoArgs& args);
    QorCo coBossSpace01Demo(QorCoArgs& args);
    QorCo coGmkCharacter_Pumble_PuruPuru(QorCoArgscoGmkCharacter_Pumble_PuruPuru& args);
    QorCo coBossSpace00Demo_AllySupportShell(QorCoArgs& args);

    // The boss while it is in play, else null.
    cBs12* liveBs12() const;

    QorTWeakPointer<cBs12> bs12;
    uint32_t supportShellFlag = 0;
    BattleView battle;

private:
    // The boss-room demo's locals: the floor the party stands on, where the camera rises to and
    // where it comes back to, and whether two players play.
    struct RoomDemoLocals {
        float floorY = 0.0f;
        QorVec3 target;
        QorVec3 home;
        bool twoPlayers = false;
    };
    // The boss-room demo's steps: the landing and the camera's rise until the boss starts dying;
    // the party lined up; the revival rite and the leap onto the floor; the players boarding the
    // mech dog; the sword users and the exorcist mounting it; the flight up and the teardown.
    QorCo coRoomDemoAwaitDeath(QorCoArgs& args);
    QorCo coRoomDemoGatherParty(QorCoArgs& args);
    QorCo coRoomDemoRevival(QorCoArgs& args);
    QorCo coRoomDemoBoarding(QorCoArgs& args);
    QorCo coRoomDemoMount(QorCoArgs& args);
    QorCo coRoomDemoFlight(QorCoArgs& args);
    RoomDemoLocals roomDemo;
    // The first space demo's steps: the party and the boss placed below the view and the rise
    // to the boss; the support shells and the exorcist's strike; the sword users' flight and
    // charge; the players' release of the charge and the slash.
    QorCo coSpaceDemoRise(QorCoArgs& args);
    QorCo coSpaceDemoStrike(QorCoArgs& args);
    QorCo coSpaceDemoCharge(QorCoArgs& args);
    QorCo coSpaceDemoSlash(QorCoArgs& args);

    // The rectangle of the fight raised by the floors.
    static Rect raised(float rise);
    QorCo coFloorChange(QorCoArgs& args);
};

// Every player that is alive and not riding along stands on the ground with its centre at or
// below the height; true when no player counts.
bool arePlayersLandedBelow(float maxY);

// The event of stage 11's second boss, not yet in the task tree.
cManager* createEvBoss12();

}  // namespace EventBoss
