#pragma once
// One end of a stairs pair: it files itself with the stage event manager, and a player who
// arrives at it on the stairs is carried to the other end by the stairs-warp event.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkStairsWarp {

constexpr uint32_t kSubKind = 2;
constexpr float kReach = 8.0f;

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    // a: end type (bit 0 clear faces right, 2 or more sets bit 1); b: pair id; c 1 / 2: only in
    // story state 4 / 5.
    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    int32_t pairId() const { return createWord1; }
    // The first present player on stairs, not in the Hyoutan action, within reach; 2 for none.
    uint32_t findArrivingPlayer() const;

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkStairsWarp
