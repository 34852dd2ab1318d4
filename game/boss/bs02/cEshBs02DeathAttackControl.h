#pragma once
// Boss 02's last attack: the controller stands two invisible walls beside the boss and calls
// four waves of poison gas from 240 to either side, which fly into the boss by one of four
// paths; the boss's inhale stages follow the waves (waveDone), and it explodes once the
// controller has ended. Players can break the gases on their way.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cEshBs02ControlBase.h"

namespace EshBs02 {

// One invisible wall of 200 by 300 beside the boss.
class cEshBs02Inhale : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02Inhale>;
    static constexpr float kWidth = 200.0f;
    static constexpr float kHeight = 300.0f;

    // Side 0 stands left of the boss, 1 right.
    cEshBs02Inhale(float x, float y, float z, int32_t side);
    ~cEshBs02Inhale() override;

    QorCo coInhaleMain(QorTask::QorCoArgs& args);
    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    // Set to take the wall away.
    bool finish = false;
};

class cEshBs02DeathAttackGas : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02DeathAttackGas>;
    static constexpr float kAppearTime = 30.0f;
    // The dip of the curved move, beside and below the boss.
    static constexpr float kDip = 112.0f;
    // How a gas travels into the boss, as moveType holds it: straight in and curving to the boss's
    // height (the first wave's move and, at the same pace, the third's), straight in from rest,
    // or along a curve that dips below the boss's side.
    enum MoveType : int32_t { kMoveStraight = 0, kMoveFromRest = 1, kMoveStraightAgain = 2, kMoveDip = 3 };

    cEshBs02DeathAttackGas(int32_t moveType, float x, float y, float z, QorTWeakPointer<Bs02::cBs02> master,
                           cEshBs02Param param, int32_t p0 = 0, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0,
                           int32_t p4 = 0);
    ~cEshBs02DeathAttackGas() override;

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    QorCo coDeathAttackGasMain(QorTask::QorCoArgs& args);
    QorCo coApp(QorTask::QorCoArgs& args);
    // Straight in at constant speed, curving to the boss's height over the last stretch.
    QorCo coMoveType01(QorTask::QorCoArgs& args);
    // Straight in along x, from rest.
    QorCo coMoveType02(QorTask::QorCoArgs& args);
    QorCo coMoveType03(QorTask::QorCoArgs& args);
    // A Bezier flight that dips below the boss's side.
    QorCo coMoveType04(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    int32_t moveType = kMoveStraight;
    QorTWeakPointer<Bs02::cBs02> master;
    cEshBs02Param param;

private:
    void burst();
};

class cEshBs02DeathAttackControl : public cEshBs02ControlBase {
public:
    using SPtr = QorTSharedPointer<cEshBs02DeathAttackControl>;
    static constexpr int32_t kGasCount = 14;
    static constexpr int32_t kWaveCount = 4;
    static constexpr float kInhaleOffsetX = 100.0f;

    struct GasSlot {
        uint8_t wave;
        float x;
        float y;
        int32_t moveType;
    };
    static const GasSlot kGasTable[kGasCount];

    class QorCoArgscoGasDeadCheck : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoGasDeadCheck(uint8_t waveIndex) : wave(waveIndex) {}
        uint8_t wave;
    };

    cEshBs02DeathAttackControl(QorTWeakPointer<Bs02::cBs02> master, bool hard);
    ~cEshBs02DeathAttackControl() override;

    QorCo coControlBootShell(QorTask::QorCoArgs& args) override;
    QorCo coControlMasterDead(QorTask::QorCoArgs& args) override;

    QorCo coDeathAttackControlMain(QorTask::QorCoArgs& args);
    QorCo coBootInhale(QorTask::QorCoArgs& args);
    QorCo coBootGas(QorTask::QorCoArgs& args);
    QorCo coGasDeadCheck(QorCoArgscoGasDeadCheck& args);

    QorTWeakPointer<cEshBs02Inhale> inhales[2];
    QorTWeakPointer<cEshBs02DeathAttackGas> attackGases[kGasCount];
    bool waveDone[kWaveCount] = {};

private:
    void bootWave(uint8_t wave);
    void finishWalls();
};

}  // namespace EshBs02
