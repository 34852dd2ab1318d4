#pragma once
// An after-image: a frozen copy of one sprite part of another work in its pose of the moment,
// which runs through a short list of tints and disappears. Fast characters and bosses leave
// trails of them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cEffWork.h"

namespace EffAfterShadow {

// One tint of the list; a step of duration 0 ends it.
struct TintStep {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    float duration = 0.0f;  // frames
};

// The list of tint index 0 or 1; any other index has the empty list (only the end step).
const TintStep* getTintTable(int32_t index);

class cEffAfterShadow : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffAfterShadow>;

    static constexpr uint32_t kRenderPass = 14;
    static constexpr uint32_t kSubKind = 4;

    // A label of 0 gives the effects' default label. The caller puts it into a layer.
    cEffAfterShadow(cWork* owner, uint32_t partKey, const char* osbName, int32_t tintIndex, uint32_t groupLabel);

    QorTWeakPointer<cWork> owner;
    const TintStep* tints;

private:
    QorCo coActionAfterShadow(QorTask::QorCoArgs& args);
    void copyOwnerPose();
};

} // namespace EffAfterShadow
