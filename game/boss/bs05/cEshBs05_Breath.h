#pragma once
// One flame of the dragon's lava breath: it runs out from its origin along its angle, which the
// boss rewrites every frame so that the stream follows the head, and goes out after 480 units or
// at any damage.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs05 {

class cEshBs05_Breath : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs05_Breath>;
    static constexpr float kReach = 480.0f;
    static constexpr float kSpeed = 8.0f;

    // rect = {x min, y min, x max, y max}.
    cEshBs05_Breath(const QorVec3& position, const float rect[4], float angle = 0.0f);
    ~cEshBs05_Breath() override;

    bool isClipToPlayArea() override { return true; }
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    QorVec3 origin;
    float angle = 0.0f;  // radians; the flame moves along (cos, -sin)
    float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float travelled = 0.0f;
    bool broken = false;

private:
    void breakNow();
    QorCo coAction(QorTask::QorCoArgs& args);
    QorCo coBreak(QorTask::QorCoArgs& args);
};

}  // namespace Bs05
