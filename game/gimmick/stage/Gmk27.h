#pragma once
// A solid block in one of seven looks, as tall as the solid cells stacked on it. It guards
// against ordinary attacks, breaks in three bursts under attacks that ignore guards and stays
// broken while its placement record lives.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/gimmick/stage/GmkBreakable.h"

namespace Gmk27 {

constexpr uint32_t kSubKind = 17;
constexpr uint32_t kLookCount = 7;

class cBody : public GmkBreakable::cBase {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;

    const float* solidBox() const { return box_; }

private:
    QorCo coActionDead(QorTask::QorCoArgs& args);

    uint32_t look_ = 0;
    float box_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk27
