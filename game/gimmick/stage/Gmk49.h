#pragma once
// The lava lift in its two roles: an invisible generator that drops a lift at a fixed interval,
// in step with the generators of its timer group, and the lift itself, which falls, lands on
// lava with a splash, drifts sideways ever faster and stops for good on solid ground (and stops
// its generator). A lift that lands on ground at once, or loses its generator, is gone.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk49 {

constexpr uint32_t kSubKind = 35;
constexpr uint32_t kLiftRole = 2;
constexpr const char* kSheetTitle = "[Gmk]49 溶岩リフト";
constexpr uint32_t kLavaCell = 0x80000000u;

class cGmk49;

struct Creation {
    QorVec3 position;
    uint32_t direction = 0;  // bit 0: the lift drifts towards -x
    QorTWeakPointer<cGmk49> generator;
};

class cGmk49 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk49>;

    enum State : uint32_t { kFalling = 0, kOnLava = 1, kStopped = 2 };

    cGmk49(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e, const Creation& creation);
    ~cGmk49() override;

    bool isGenerator() const { return createWord0 != static_cast<int32_t>(kLiftRole); }
    // The generator's drop interval in frames: never less than one frame, so that a negative
    // extra time cannot make it drop lifts without end in one frame.
    float interval() const;
    // The timer of the generator's group.
    uint32_t timerId() const { return timerId_; }

    QorTWeakPointer<cGmk49> generator;
    uint32_t direction = 0;
    bool stopped = false;  // generator: one of its lifts has reached ground
    uint32_t state = kFalling;
    float drift = 0.0f;

private:
    QorCo coActionGenerator(QorTask::QorCoArgs& args);
    QorCo coActionLiftMove(QorTask::QorCoArgs& args);
    // Whether either cell under the lift's corners is lava.
    bool isOverLava() const;

    uint32_t timerId_ = 0;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk49ParamSheet();

}  // namespace Gmk49
