#pragma once
// The ambush enemy that strikes in place: a wind-up, a 70-frame attack pose whose animation
// carries the attack boxes, a recovery, then it closes up.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em13/cEm13.h"

class cEmWork;

namespace Em13::TypeA {

class cEm13a : public Common::cEm13 {
public:
    cEm13a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    float getStayWaitTime() override { return 90.0f; }
    bool isPlayerInAttackRange() override;

protected:
    void startAttack() override;

private:
    QorCo coActionAttack(QorTask::QorCoArgs& args);
};

}  // namespace Em13::TypeA

inline constexpr EnemyFactory createEm13a = &createEnemy<Em13::TypeA::cEm13a>;
