#pragma once
// The fight against the wyvern on stage 1. The players are walled into the room and walk in, the
// camera sweeps to the landing wyvern and back while its landing blows the players away, the
// entrance music gives way to the battle music once the gauge is open; the fight ends by the
// wyvern's own last attack or, on the first episode's early stages, by the exorcist's lance.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs01/cBs01.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss01 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kAllyLayer = 4;
    static constexpr uint32_t kAllyBoss = 1;
    static constexpr int32_t kEntranceMusic = 6;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr int32_t kInitGroup = 1;
    static constexpr float kWalkFrames = 112.0f;
    // States of the entrance and of the two last attacks beyond the common ones: the wyvern's.
    using enum Bs01::cBs01::BattleState;
    // The ally's requests.
    static constexpr int32_t kAllyAttack = 1;
    static constexpr int32_t kAllyLeave = 2;
    // Where the players stand for the exorcist's strike; player 2 a step to the left.
    static constexpr float kAllyStandX = 11797.0f;
    static constexpr float kAllyStandY = 2448.0f;
    static constexpr float kAllyPartnerOffset = 32.0f;
    // The camera walls of the entrance by key, and the one wall of the battle. The room's floor
    // and ceiling walls (keys 1 and 2) stay through the battle: they hold the view on the room's
    // screen, where the wyvern's head and tail stand below the HUD's band, and the sample map's
    // camera cells (128 high) cannot stop the view there.
    static constexpr Rect kEntranceWalls[3] = {{12528.0f, 2400.0f, 12528.0f, 2640.0f},
                                               {11664.0f, 2400.0f, 12528.0f, 2400.0f},
                                               {11664.0f, 2640.0f, 12528.0f, 2640.0f}};
    static constexpr int32_t kEntranceSideWallKey = 0;
    static constexpr int32_t kRoomFloorWallKey = 1;
    static constexpr int32_t kRoomCeilingWallKey = 2;
    static constexpr Rect kBattleWall{12096.0f, 2400.0f, 12096.0f, 2640.0f};
    static constexpr int32_t kBattleWallKey = 3;

    cEvBoss01();

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;
    void createAssistAlly() override;
    void dismissAssistAlly() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coLastAttackAllyAssist(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coMoveCam(QorCoArgs& args);
    QorCo coMovePl(QorCoArgs& args);

    // Sets or clears the camera-clamp bit of every player that can move.
    void setPlayersMoveFlag20(bool on);

private:
    QorCo coEventMain(QorCoArgs& args);
    QorCo coInitialize(QorCoArgs& args);
};

// The event of stage 1, not yet in the task tree.
cManager* createEvBoss01();

}  // namespace EventBoss
