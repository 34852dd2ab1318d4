#pragma once
// The digging machine's room block: in variant 1 a wide floor that the fight lays under the
// players while the room scrolls on; in variant 0 an idle marker that the machine keeps beside
// itself and pushes along. Stopping its coroutine removes it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs03 {

constexpr uint32_t kSubKind = 30;
constexpr uint32_t kTypeId = 0x6001e;
constexpr int32_t kVariantFloor = 1;

class cGmkBs03 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs03>;

    // The floor's solid box: centre (0, 56) from the position, 864 by 128, so its top lies 120
    // above the block's position.
    static constexpr float kFloorBox[4] = {0.0f, 56.0f, 864.0f, 128.0f};
    static constexpr uint32_t kFloorFlags = 0x10;

    cGmkBs03(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer);
    ~cGmkBs03() override;

    float getMaxSpeedX() override { return 16.0f; }

private:
    QorCo coActStay(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkBs03
