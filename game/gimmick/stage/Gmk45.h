#pragma once
// The icicle: it hangs from the ceiling and hurts a player who touches it; any damaging hit
// shatters it. One look drops: it warns the healthiest player who comes near below it, falls,
// lands and shatters. A shattered icicle stays gone while its placement lives.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk45 {

constexpr const char* kSheetTitle = "[Gmk]45 天井の棘";
constexpr uint32_t kSubKind = 47;
constexpr uint32_t kDroppingLook = 1;
constexpr float kWarningFrames = 60.0f;

class cBody : public cGmkWork {
public:
    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    bool isClipToPlayArea() override;
    void onDamage(DamageInfo& info) override;
    bool onSpawnFromSet(bool reset, uint32_t word) override;
    virtual void startShatter();
    virtual bool isNearView(float marginX, float marginY);

    float triggerDistance = 88.0f;
    uint32_t kind = 0;

private:
    uint32_t look() const { return static_cast<uint32_t>(createWord0); }
    QorCo coActIceNeedle(QorTask::QorCoArgs& args);
    QorCo coActDisappear(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk45ParamSheet();

}  // namespace Gmk45
