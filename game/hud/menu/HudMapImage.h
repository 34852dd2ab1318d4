#pragma once
// The picture of a stage in the file select's preview of a slot, faded in and out.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/SeqFadeComponent.h"

#include <cstdint>

namespace HudMapImage {

class cBody : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr uint32_t kBusy = 0x1;
    static constexpr uint32_t kPart = 0;

    cBody();
    ~cBody() override;

    // Stage 0 shows the picture of stage 1; every episode uses the same pictures.
    void setImage(int32_t episode, int32_t stageNo);
    void fadeIn();
    void fadeOut();
    bool isBusy() const { return (stateFlags & kBusy) != 0; }

    uint32_t stateFlags = 0;
    FadeComponent::List fades;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> imageFade;
    uint32_t loopLabel = 0;
    uint32_t inLabel = 0;
    uint32_t outLabel = 0;

private:
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
};

} // namespace HudMapImage
