#pragma once
// The triggered lift: it rests until a player stands on it, rides a set distance along one axis,
// waits at the far end, rides back, waits at home and is ready again.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"
#include "game/player/registry/PlayerRegistry.h"

namespace Gmk03 {

constexpr uint32_t kSubKind = 7;
constexpr uint32_t kVariantCount = 4;
constexpr const char* kSheetTitle = "[GMK]汎用リフト（起動型）";
constexpr float kFarWait = 120.0f;
constexpr float kHomeWait = 60.0f;

class cGmk03 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk03>;

    cGmk03(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk03() override;

    // The ride: its speed in units a frame along the variant's axis and its length in frames.
    float rideSpeed() const;
    float rideFrames() const;

    Rect trigger;

private:
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);

    uint32_t variant_ = 0;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk03ParamSheet();

}  // namespace Gmk03
