#pragma once
// The shield strikers' ground wave: an invisible spawner walks along the floor the way it faces
// and leaves a wave piece every 32 pixels at a fixed interval until the floor ends, a wall is
// near or the map ends; each piece plays once and vanishes, and the spawner ends after its last.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Esh35 {

class cEsh35Base : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEsh35Base>;
    static constexpr float kStep = 32.0f;
    static constexpr int32_t kPieceLayer = 16;

    cEsh35Base(const QorVec3& position, float interval, uint32_t dirFlags, int32_t variant, int32_t layer);

    // Whether a piece may still be made at the point: on a floor, clear of walls, on the map.
    bool canSpawnAt(const QorVec3& point);

    int32_t variant = 0;
    float interval = 0.0f;
    // Pieces made so far.
    uint32_t pieces = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

class cEsh35 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEsh35>;
    static constexpr uint32_t kSubKind = 22;

    cEsh35(const QorVec3& position, cEsh35Base* spawner, uint32_t dirFlags, int32_t variant, int32_t layer);

    QorTWeakPointer<cEsh35Base> link;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

}  // namespace Esh35
