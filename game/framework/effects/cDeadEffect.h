#pragma once
// The body a fallen character leaves behind: the last frame of the character's "dead" animation,
// blinking (shown one frame in three) for one second of its own time before it goes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffPl {

class cDeadEffect : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cDeadEffect>;

    static constexpr float kDuration = 60.0f;  // frames
    static constexpr uint32_t kRenderPass = 19;

    // character: 0-7, a caller's promise (createPlayerEffect checks it).
    cDeadEffect(const QorVec3& position, uint32_t dirFlags, int32_t p0, int32_t character);

private:
    QorCo coActionMove(QorTask::QorCoArgs& args);
};

} // namespace EffPl
