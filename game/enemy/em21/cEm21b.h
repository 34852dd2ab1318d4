#pragma once
// The leaper of type B: standing, it waits for its target to come into the short reach in front
// of it, winds up twice, faces the target once and lobs a burst of shells, each landing 8 further
// than the last.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em21/cBase.h"

class cEmWork;

namespace Em21::TypeB {

class cEm21b : public Common::cBase {
public:
    using SPtr = QorTSharedPointer<cEm21b>;

    static constexpr float kShellStep = 8.0f;

    cEm21b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    int32_t burstCount = 3;
    float shellMinDistance = 64.0f;
    float shotWarnTime = 30.0f;
    float shotRecovery = 40.0f;

protected:
    void startAttack() override;
    bool canStartAttack() override;
    bool isActionAnimDone() override;

private:
    // The shot'th shell of the burst, only while the leaper is on screen.
    void fireShell(int32_t shot);
    // Counts the wind-up down; false once it has fallen off the floor (the fall has started).
    bool windUp(float& timer);
    QorCo coActionAttack(QorTask::QorCoArgs& args);
};

}  // namespace Em21::TypeB

inline constexpr EnemyFactory createEm21b = &createEnemy<Em21::TypeB::cEm21b>;
void registerEm21bParamSheet();
