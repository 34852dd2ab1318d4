#pragma once
// The sword user who takes a player's place in boss 10's finale: it lands, walks to the middle
// of the view and stands by; then its player walks it, charges its sword standing still and
// releases the slash once the charge is full. In the extra ending it leaps up and catches the
// falling exorcist.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkBsWork.h"

namespace GmkBs10 {

class cGmkBs10Kessrin : public cGmkBsWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs10Kessrin>;
    static constexpr int32_t kLayer = 6;

    // busy values.
    static constexpr uint8_t kStandingBy = 0;
    static constexpr uint8_t kWalkingIn = 1;
    static constexpr uint8_t kCharging = 2;
    static constexpr uint8_t kReleased = 3;
    // Frames of standing still to each charge stage.
    static constexpr float kCharge2 = 60.0f;
    static constexpr float kCharge3 = 120.0f;
    static constexpr float kChargeFull = 180.0f;
    // The stick keeps the body's edges within camera x +- this.
    static constexpr float kReach = 40.0f;

    enum Action : int32_t { kStand = 0, kStay = 1, kCatch = 2 };

    cGmkBs10Kessrin(const QorVec3& position, int32_t variant);
    ~cGmkBs10Kessrin() override;

    bool isClipToPlayArea() override { return true; }
    void onDetach() override;

    uint32_t player() const { return createWord0 == 0 ? 0u : 1u; }
    uint32_t character() const { return createWord0 == 0 ? 0u : 7u; }

    void startActSlash();
    void startAction(int32_t kind);
    void setTarget(QorObject* target);

    QorCo coActWalk(QorTask::QorCoArgs& args);
    QorCo coActSlash(QorTask::QorCoArgs& args);
    QorCo coActEnd(QorTask::QorCoArgs& args);
    QorCo coActEx(QorTask::QorCoArgs& args);
    QorCo coActStand(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);

    QorTWeakPointer<QorObject> target;
    uint8_t busy = kWalkingIn;
    bool chosen = false;
    float charge = 0.0f;

private:
    QorCo coWaitMove(QorTask::QorCoArgs& args);
    void setBox(float anchorY, float height);
    int32_t waitedComponent_ = 0;
    QorObjParams* carriedFormerParent_ = nullptr;  // the carried exorcist's parent before the catch
};

// Made with its facing and put in layer 6; null without that layer.
cGmkBs10Kessrin* createBs10Kessrin(int32_t variant, const QorVec3& position, uint32_t directionFlags);

}  // namespace GmkBs10
