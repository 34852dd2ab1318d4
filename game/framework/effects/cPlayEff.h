#pragma once
// A character animation played for one second of the effect's own time: kind 0 the resurrection
// angel, kind 1 the explosion.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffPl {

class cPlayEff : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cPlayEff>;

    static constexpr uint32_t kRenderPass = 20;
    static constexpr int32_t kKindCount = 2;

    // kind: 0 or 1, a caller's promise (createPlayerEffect checks it).
    cPlayEff(const QorVec3& position, uint32_t dirFlags, int32_t p0, int32_t kind);

    float duration = 0.0f;  // frames

private:
    QorCo coActionPlay(QorTask::QorCoArgs& args);
};

} // namespace EffPl
