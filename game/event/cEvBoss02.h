#pragma once
// The fight against the ghost mushroom on stage 2. The players arrive on the ivy high in the
// shaft; the ivy's cells are cleared, the players walk to its middle, it breaks and they fall
// into the room; the fog clears over the waiting mushroom, which then makes its own entrance.
// During the battle the camera is held on the room and a solid ceiling closes the shaft. On the
// first episode's early stages the gunner jumps in and ends the mushroom with one shot.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cBs02.h"
#include "game/event/EventBossManager.h"
#include "game/event/cEvBoss02Ceiling.h"
#include "game/event/cEvBoss02Gas.h"
#include "game/event/cEvBoss02Ivy.h"

namespace EventBoss {

class cEvBoss02 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kRoomLayer = 4;
    static constexpr int32_t kEntranceMusic = 6;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr int32_t kInitGroup = 1;
    // States beyond the common ones: the boss's.
    using enum Bs02::cBs02::BattleState;
    static constexpr float kWaitFrames = 30.0f;
    // The walk to the middle of the ivy: two players side by side, otherwise one in the middle.
    static constexpr float kWalkTwoX = 20108.0f;
    static constexpr float kWalkTwoSpacing = 40.0f;
    static constexpr float kWalkOneX = 20087.0f;
    // The ivy's cells, cleared on arrival where they still hold the ivy's chips.
    static constexpr int32_t kIvyRow = 157;
    static constexpr int32_t kIvyFirstColumn = 1253;
    static constexpr int32_t kIvyLastColumn = 1257;
    static constexpr uint16_t kIvyFirstChip = 843;
    static constexpr Rect kBattleLimit{19872.0f, 672.0f, 20304.0f, 672.0f};
    static constexpr int32_t kBattleLimitKey = 0;

    cEvBoss02();
    ~cEvBoss02() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;
    void createAssistAlly() override;
    void dismissAssistAlly() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coLastAttackAllyAssist(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coMovePl(QorCoArgs& args);
    QorCo coWriteCell(QorCoArgs& args);
    QorCo coBossRoomGas(QorCoArgs& args);

    // Every player that can move has landed: not in the air, on the ground or on stairs.
    bool arePlayersSettled();

    // Where the gunner appears: fixed by the first call for him in the program's run.
    static std::optional<QorVec3>& allyStartPoint();

    Ivy::WPtr ivy;
    StageGasBase::WPtr gas;
    CeilingAdjustTemporary::WPtr ceiling;
    QorTWeakPointer<cWork> bossWork;

private:
    QorCo coEventMain(QorCoArgs& args);
    QorCo coInitialize(QorCoArgs& args);
};

// The event of stage 2, not yet in the task tree.
cManager* createEvBoss02();

}  // namespace EventBoss
