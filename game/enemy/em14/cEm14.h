#pragma once
// The giant bat: it hangs from the ceiling until a player passes below, drops, swoops at the
// player and rises, then hovers and attacks in a fixed rhythm of small dips, full swoops and a
// dip-and-rise for a player above it. It flies through walls and floors, its own move smoothing
// the velocity its motion asks for. After its third full swoop (p0 4 and 5: its first) it climbs
// away and is let go above the screen. One hit kills it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em14 {

class cEm14 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm14>;

    // The time a swoop of depth d takes from rest at 0.1 a frame squared; at least a frame, so
    // that a level swoop still has a finite speed.
    static float swoopTime(float depth);

    cEm14(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;
    // Follows the motion's displacement through a 0.9 / 0.1 smoothing, at most 8 a frame, and
    // through the map.
    void updateMove() override;

    bool hanging = false;
    QorVec3 spawnPosition;
    QorVec3 velocity;
    uint32_t phase = 0;
    uint32_t strongAttackCount = 0;
    uint32_t targetPlayer = 0;
    bool dead = false;

protected:
    void startFirstAction() override {}

private:
    // Leaves for good after its first swoop.
    bool leavesEarly() const { return createWord0 == 4 || createWord0 == 5; }
    // The strongest player that is present and alive (its index kept in targetPlayer), else
    // player 0's centre; the zero vector when no player is in the order.
    QorVec3 getTargetCenter();
    QorCo waitForMoveY(QorTask::QorCoArgs& args);
    QorCo mainLoop(QorTask::QorCoArgs& args);
    QorCo appearState(QorTask::QorCoArgs& args);
    QorCo stayState(QorTask::QorCoArgs& args);
    QorCo findPlayerState(QorTask::QorCoArgs& args);
    QorCo flyStayState(QorTask::QorCoArgs& args);
    QorCo littleAttackState(QorTask::QorCoArgs& args);
    QorCo strongAttackState(QorTask::QorCoArgs& args);
    QorCo upperAttackState(QorTask::QorCoArgs& args);
};

}  // namespace Em14

inline constexpr EnemyFactory createEm14 = &createEnemy<Em14::cEm14>;
// The bat reads no sheet: its title is registered with no items, which makes no sheet.
void registerEm14ParamSheet();
