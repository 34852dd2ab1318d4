#pragma once
// One shot of the dragon's tail: large, middle or small, flying straight at 3 units a frame
// until it leaves its bounds, or broken where it is by a hit it gives or takes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs05 {

class cEshBs05_Tail : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs05_Tail>;
    static constexpr float kSpeed = 3.0f;
    // Lengths along the shot of the three sizes.
    static constexpr float kLengths[3] = {40.0f, 24.0f, 24.0f};

    // rect = {x min, y min, x max, y max}; angle in radians, anticlockwise with y up.
    cEshBs05_Tail(const QorVec3& position, int32_t size, const float rect[4], float angle);
    ~cEshBs05_Tail() override;

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;
    // 0 the flight label, 1 the broken one, of the shot's size.
    uint32_t getLabel(int32_t which) const;

    float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t size = 0;
    bool broken = false;

private:
    void breakNow();
    class QorCoArgscoAction : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAction(float a) : angle(a) {}
        float angle;
    };
    QorCo coAction(QorCoArgscoAction& args);
    QorCo coBreak(QorTask::QorCoArgs& args);
};

}  // namespace Bs05
