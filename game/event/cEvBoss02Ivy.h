#pragma once
// The ivy platform high in the shaft above the mushroom's room. The players arrive standing on
// it; when the fight asks, it gives way (its solid box goes, it plays its breaking animation
// and throws its debris) and the players fall into the room. It ends with the boss.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace EventBoss {

class Ivy : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<Ivy>;
    using WPtr = QorTWeakPointer<Ivy>;

    static constexpr uint32_t kRenderPass = 14;
    static constexpr uint32_t kBoxKey = 0;
    static constexpr uint32_t kBoxFlags = 0x10000;
    static constexpr float kBox[4] = {0.0f, 0.0f, 112.0f, 16.0f};
    static constexpr int32_t kDebrisLayer = 16;

    Ivy(const QorTWeakPointer<cWork>& boss, const QorVec3& position, int32_t p0 = 0, int32_t p1 = 0, int32_t p2 = 0,
        int32_t p3 = 0, uint32_t layer = 0);
    ~Ivy() override;

    uint8_t breakRequested = 0;
    uint8_t broken = 0;
    QorTWeakPointer<cWork> boss;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
    QorCo coPiece(QorTask::QorCoArgs& args);
};

}  // namespace EventBoss
