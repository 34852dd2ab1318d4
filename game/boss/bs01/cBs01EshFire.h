#pragma once
// A ground fire left by the wyvern's breath: it burns while the body keeps its fires alight and
// goes out at the first hit it gives or takes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs01 {
class cBs01;
}

namespace Bs01Esh {

class cBs01EshFire : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs01EshFire>;

    cBs01EshFire(Bs01::cBs01* owner, const QorVec3& pos, bool hard);
    ~cBs01EshFire() override;

    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    QorTWeakPointer<Bs01::cBs01> boss;
    bool extinguished = false;

private:
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
};

}  // namespace Bs01Esh
