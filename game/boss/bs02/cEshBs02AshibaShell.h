#pragma once
// Boss 02's footing mushroom: a gimmick with a one-way solid box on its cap that the players
// stand on and ride. Wave 0 runs out to the wall on its side, slides down to rest above the
// floor, crosses back and clings where it stops until it is asked to go or its time is up;
// waves 1 and 2 drift outwards while they sink and wither as they reach the floor. Nothing
// hurts it, but it freezes, and frozen it is still a platform.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace EshBs02 {

// The waves of mushrooms, each with its own move: up the first wall and across to cling to the
// second; a drift out and a sink to the floor; the same drift, no farther than the wall.
enum AshibaWave : int32_t { kWaveClimb = 0, kWaveDrift = 1, kWaveDriftToWall = 2 };

struct cEshBs02AshibaShellParam {
    int32_t type = kWaveClimb;  // the wave
    int32_t side = 1;  // 1 right of the boss, 2 left
    QorVec3 pos;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float lifeTime = 0.0f;  // frames; wave 0 only
};

class cEshBs02AshibaShell : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02AshibaShell>;
    static constexpr int32_t kSubKind = 44;
    static constexpr uint32_t kSolidKey = 0;
    // How close to its wall, and to its resting height, a wave-0 mushroom turns its move.
    static constexpr float kNearDistance = 32.0f;
    // The farthest a wave-2 mushroom drifts.
    static constexpr float kMaxDrift = 64.0f;

    explicit cEshBs02AshibaShell(const cEshBs02AshibaShellParam& p);
    ~cEshBs02AshibaShell() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;
    void startCoDead();

    class QorCoArgscoMoveType02 : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoMoveType02(float distance) : drift(distance) {}
        float drift;
    };
    class QorCoArgscoDead : public QorTask::QorCoArgs {
    public:
        QorCoArgscoDead() = default;
    };
    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coMoveType01(QorTask::QorCoArgs& args);
    QorCo coMoveSticking(QorTask::QorCoArgs& args);
    QorCo coMoveType02(QorCoArgscoMoveType02& args);
    QorCo coMoveType03(QorTask::QorCoArgs& args);
    QorCo coDeadTimeChk(QorTask::QorCoArgs& args);
    QorCo coDead(QorCoArgscoDead& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    // The wall on the given side (1 right, 2 left), or the screen edge when none is in reach.
    float wallOrScreenEdge(int32_t wallSide);

    cEshBs02AshibaShellParam param;
    bool nearWall = false;
    bool firstAtWall = false;
    bool finishRequest = false;
};

}  // namespace EshBs02
