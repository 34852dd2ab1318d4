#pragma once
// The volcano toad's burning blob: thrown to one side in an arc that widens with the toad's
// height above the floor, it lands, burns a while on the floor and goes out. Falling below the
// screen, or hit, it goes out at once. It lives on its own: the toad keeps no link to it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em40Esh {

class cEm40Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm40Esh>;
    static constexpr int32_t kLayer = 14;

    // params: the toad's five blob settings, in the order of the fields below from flyConst to
    // riseTime. The blob puts itself into the shell layer of the current scene.
    cEm40Esh(const QorVec3& pos, const float* params, const char* osbName, float side);

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    float flyConst = 0.0f;
    float flyCoeff = 0.0f;
    float riseHeight = 0.0f;
    float burnTime = 0.0f;
    float riseTime = 0.0f;
    float heightCells = 0.0f;
    float side = 0.0f;

private:
    void goOut();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coBurn(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em40Esh
