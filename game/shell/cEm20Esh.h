#pragma once
// The headless warrior's head: thrown out in a slowing straight flight or slammed down in an arc
// around its body, it lands, waits until the body calls it, flies back behind the body and ends.
// While the body is frozen the head falls as a block of ice that players stand on. It ends at
// once when its body dies or goes. The shells know the body only through the owner interface
// below, which the body implements.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em20Esh {

// What the head asks of the body that threw it, besides what every hit work answers.
class cEm20HeadOwner {
public:
    // The point the head returns to: behind the body's feet.
    virtual QorVec3& getPointBehind(QorVec3& out) = 0;
    // The point a slammed head comes down on: ahead of the body's feet.
    virtual QorVec3& getPointAhead(QorVec3& out) = 0;

protected:
    ~cEm20HeadOwner() = default;
};

class cEm20Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm20Esh>;

    static constexpr int32_t kThrown = 0;
    static constexpr int32_t kSlammed = 1;
    // State bits: the head's flight is over; the body calls it back.
    static constexpr uint32_t kLanded = 0x1;
    static constexpr uint32_t kRecall = 0x2;

    // The body becomes the owner; it counts only when it is a hit work with the owner interface.
    cEm20Esh(const QorVec3& pos, uint32_t dirFlags, int32_t action, int32_t layer, cWork* body, float distance,
             float time, float returnTime, int32_t variant);

    float getMaxSpeedX() override;
    float getMaxSpeedY() override;

    uint32_t state = 0;
    int32_t action = kThrown;
    float distance = 0.0f;
    float flightTime = 0.0f;
    float returnTime = 0.0f;
    int32_t variant = 0;
    bool frozen = false;

private:
    cHitWork* thrower() const;
    cEm20HeadOwner* bodyPoints() const;
    // Stops the head's actions and starts the return.
    void startBack();
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo trhow(QorTask::QorCoArgs& args);
    QorCo swing(QorTask::QorCoArgs& args);
    QorCo back(QorTask::QorCoArgs& args);
    QorCo freeze(QorTask::QorCoArgs& args);
};

}  // namespace Em20Esh
