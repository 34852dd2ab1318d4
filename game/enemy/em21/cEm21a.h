#pragma once
// The leaper of type A: standing, it winds up and leaps at its target in an arc of its sheet's
// height and length, lands and pauses.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em21/cBase.h"

class cEmWork;

namespace Em21::TypeA {

class cEm21a : public Common::cBase {
public:
    using SPtr = QorTSharedPointer<cEm21a>;

    cEm21a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    float jumpRecovery = 30.0f;
    float jumpHeight = 48.0f;
    float jumpDistance = 48.0f;

protected:
    void startAttack() override;

private:
    QorCo coActionAttack(QorTask::QorCoArgs& args);
};

}  // namespace Em21::TypeA

inline constexpr EnemyFactory createEm21a = &createEnemy<Em21::TypeA::cEm21a>;
void registerEm21aParamSheet();
