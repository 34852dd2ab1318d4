#pragma once
// The ambush enemy that shoots: one straight shell from the muzzle node of its sprite. Its body
// is a solid box that others stand on, narrower while it shoots and gone from a freezing hit
// until the ice melts. With p0 3 to 5 it sees farther, but only a player who has turned away.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em13/cEm13.h"

class cEmWork;

namespace Em13::TypeB {

class cEm13b : public Common::cEm13 {
public:
    cEm13b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    float getStayWaitTime() override { return 120.0f; }
    bool isPlayerInAttackRange() override;
    void setAttackSolidBox() override;
    void setStaySolidBox() override;
    void enableSolidBox() override;
    void disableSolidBox() override;

protected:
    void startAttack() override;

private:
    void setSolidBox(float width);
    QorCo coActionAttack(QorTask::QorCoArgs& args);
};

}  // namespace Em13::TypeB

inline constexpr EnemyFactory createEm13b = &createEnemy<Em13::TypeB::cEm13b>;
