#pragma once
// The large game-over lettering of the game-over screen, faded in and out with its menu.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"

#include <cstdint>

namespace HudGraphicText {

class cHudGraphicText : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudGraphicText>;
    static constexpr uint32_t kPart = 0;

    cHudGraphicText();
    ~cHudGraphicText() override;

    void fadeIn();
    void fadeOut();
    bool isBusy() const { return busy != 0; }

    FadeComponent::List fades;
    uint8_t busy = 0;

private:
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
};

} // namespace HudGraphicText
