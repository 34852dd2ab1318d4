#pragma once
// The wyvern room's trigger: a player passing right above or below it starts the map's dive
// sequence once, and the trigger is gone.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs01 {

constexpr uint32_t kSubKind = 27;
constexpr uint32_t kTypeId = 0x6001b;
constexpr float kNearX = 8.0f;
constexpr float kNearY = 120.0f;

class cGmkBs01 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs01>;

    cGmkBs01(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer);
    ~cGmkBs01() override;

    // A present, alive player whose centre lies within 8 across and 120 up or down (edges in).
    bool isPlayerNear() const;

private:
    QorCo coActStay(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkBs01
