#pragma once
// The boss's life as a bar: it slides in from the right, fills up to the boss's life ratio with
// ticking sounds, then follows the life every frame. A loss flashes the bar black and white and
// leaves a trailing bar that waits a second and shrinks to the new length.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cHudWork.h"

#include <cstdint>

namespace HudBossGauge {

class cBody : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr uint32_t kBusy = 0x1;
    // Parts: the frame behind, the damage trail, the life bar, the frame in front.
    static constexpr uint32_t kUnderPart = 0;
    static constexpr uint32_t kDamagePart = 1;
    static constexpr uint32_t kLifePart = 2;
    static constexpr uint32_t kUpPart = 3;
    static constexpr uint32_t kRenderPass = 25;
    static constexpr float kSlideDistance = 158.0f;
    static constexpr float kSlideFrames = 10.0f;
    static constexpr float kFillFrames = 60.0f;
    static constexpr float kTickFrames = 4.0f;
    static constexpr float kTrailHold = 60.0f;
    static constexpr float kTrailStep = 1.0f / 128.0f;  // of the gauge, per frame
    static constexpr float kFlashFrames = 3.0f;
    // The shortest bar of a boss that still has life, of the gauge: the frame's edge covers the
    // bar's first 64th, and a shorter share of a little life drew a living boss as dead.
    static constexpr float kLeastLivingLength = 1.0f / 32.0f;

    // Hidden and idle, at the origin.
    cBody();
    ~cBody() override;

    // Null leaves the gauge without a boss.
    void setBoss(cHitWork* work);
    // The boss's life over its maximum; 0 without a boss, a life record or a positive maximum.
    float getLifeRatio();
    // How much of the gauge a bar of that ratio fills: all of the ratio, but never less than
    // the least living length while there is any life.
    static float barLength(float ratio);

    // Each sets the busy bit and replaces what runs in the action groups.
    void open();
    void close();
    void init();
    void setUp();
    bool isBusy() const { return (stateFlags & kBusy) != 0; }

    uint32_t stateFlags = 0;
    int32_t style = 0;  // 0 or 1: the label set
    QorTWeakPointer<cHitWork> boss;
    // The tick sounds of the fill, each replacing the one before.
    SePlayer ticks[2];

private:
    uint32_t label(int which) const;
    void setBarScale(uint32_t partKey, float x);
    void startAction(QorCo (cBody::*action)(QorCoArgs&));
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coActionInit(QorCoArgs& args);
    QorCo coActionSetUp(QorCoArgs& args);
    QorCo coActionStay(QorCoArgs& args);
};

} // namespace HudBossGauge
