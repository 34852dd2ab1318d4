#pragma once
// One of the six eyes boss 10 opens around itself in its first form: it opens out of a
// wormhole, fires a homing shell when the body asks, and dies to the players' shots; a frozen
// eye shatters under any other hit.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs10/cBs10.h"

namespace Bs10 {

class cBs10Eye : public cBs10 {
public:
    using SPtr = QorTSharedPointer<cBs10Eye>;
    static constexpr uint32_t kPartEye = 0;
    static constexpr uint32_t kPartWormhole = 1;
    static constexpr float kLife = 48.0f;
    // eyeFlags bits.
    static constexpr uint32_t kFlagDying = 1;
    static constexpr uint32_t kFlagDisappearing = 2;

    cBs10Eye(const QorVec3& pos, uint8_t index);
    ~cBs10Eye() override;

    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    QorCo coActMain(QorTask::QorCoArgs& args) override;
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActShot(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coActDisappear(QorTask::QorCoArgs& args);

    // Ignored while frozen or dying.
    void startActShot();
    void startActDisappear();

    QorTWeakPointer<cBs10Body> owner;
    uint32_t eyeFlags = 0;
    float shotAngle = 0.0f;
    // Whether this eye has been counted among the body's dead eyes.
    bool counted = false;

private:
    QorCo coWaitPartEnd(QorTask::QorCoArgs& args);
    uint32_t waitedPart_ = kPartEye;
};

// Makes eye index at the body's position plus the offset, a child of the body that stays where
// it was placed.
cBs10Eye::SPtr createBs10Eye(cBs10Body* body, uint8_t index, float angle, float dx, float dy);

}  // namespace Bs10
