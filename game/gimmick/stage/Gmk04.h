#pragma once
// The automatic lift: it shuttles for ever between its home and a far point, easing into and
// out of each turn and pausing at both ends. Its position is a function of a phase that every
// automatic lift takes from one shared scene timer, so lifts placed apart move in step.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk04 {

constexpr uint32_t kSubKind = 8;
constexpr uint32_t kVariantCount = 8;
constexpr const char* kSheetTitle = "[Gmk]04 汎用リフト（自動型）";
constexpr const char* kSyncTimer = "cGmk04_SyncTimer";

// One cycle's shape in seconds and pixels.
struct Cycle {
    float speed = 60.0f;
    float turnTime = 0.8f;
    float pause = 0.6f;
    float turnDistance = 12.0f;
    float distance = 32.0f;

    // The eight segments' durations in order.
    void durations(float (&out)[8]) const;
    float length() const;
    // The offset from home along the axis at a phase of the cycle.
    float offsetAt(float phase) const;
};

class cGmk04 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk04>;

    cGmk04(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk04() override;

    void applyPathPosition(bool snap);
    void advancePhase();

    float phase = 0.0f;
    float cycleLength = 0.0f;
    QorVec3 home;
    Cycle cycle;

private:
    QorCo syncCycleTime(QorTask::QorCoArgs& args);
    QorCo move(QorTask::QorCoArgs& args);
    QorCo postProc(QorTask::QorCoArgs& args);
    QorVec3 target() const;

    uint32_t variant_ = 0;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk04ParamSheet();

}  // namespace Gmk04
