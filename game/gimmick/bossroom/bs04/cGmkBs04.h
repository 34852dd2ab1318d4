#pragma once
// The sea creature's room trigger: once the leading player walks past it on screen, lightning
// flashes over the sea and, in variant 0, the ship's shadow passes; then the trigger is gone.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs04 {

constexpr uint32_t kTypeId = 0x60030;
// How close across the leading player must come.
constexpr float kNearX = 16.0f;
constexpr float kShadowFrames = 64.0f;

class cGmkBs04 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs04>;

    cGmkBs04(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer);
    ~cGmkBs04() override;

    // The leading player (by life) is within 16 across and the trigger is on screen.
    bool isPassed() const;

private:
    QorCo coAction(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkBs04
