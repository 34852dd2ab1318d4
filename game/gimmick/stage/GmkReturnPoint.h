#pragma once
// An invisible area that files itself as a return point with the stage event manager and makes
// itself the current return point whenever a player steps into it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkReturnPoint {

constexpr uint32_t kSubKind = 4;

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    // a bit 0: facing; b: id (0: derived from the position); c: the packed area.
    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    uint32_t explicitId() const { return static_cast<uint32_t>(createWord1); }
    // b, or the position's id when b is 0.
    uint32_t key() const { return explicitId() != 0 ? explicitId() : positionId_; }
    // The area {centre x, centre y, half width, half height}.
    void area(float out[4]) const;
    bool isAnyPlayerInside() const;

    // The id of a position: x in the upper and y in the lower 16 bits.
    static uint32_t positionId(const QorVec3& position);

private:
    QorCo coActionCheck(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    void switchTo(bool stay);

    uint32_t positionId_ = 0;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
QorWorkBase::SPtr createCasual(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                               uint32_t e);

}  // namespace GmkReturnPoint
