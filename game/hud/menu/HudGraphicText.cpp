/*
 * Shows and hides the game-over lettering through one sequence fade. fadeIn() and fadeOut() raise
 * busy and switch to a coroutine that starts the fades in the list, waits until none is busy and
 * then clears the flag.
 */
#include "game/hud/menu/HudGraphicText.h"

#include "engine/core/QorHashName.h"
#include "game/hud/SeqFadeComponent.h"

namespace HudGraphicText {

cHudGraphicText::cHudGraphicText() {
    QorObjSeq* lettering = createObjSeq("GraphicText.osb", 2, kPart);
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(
        lettering, hashName("GameOver_In"), hashName("GameOver_Out"), hashName("GameOver"));
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
    visible = 0;
}

cHudGraphicText::~cHudGraphicText() = default;

void cHudGraphicText::fadeIn() {
    busy = 1;
    switchAction<&cHudGraphicText::coActionFadeIn>(this);
}

void cHudGraphicText::fadeOut() {
    busy = 1;
    switchAction<&cHudGraphicText::coActionFadeOut>(this);
}

QorCo cHudGraphicText::coActionFadeIn(QorCoArgs&) {
    // Made visible before the fade starts, or the in label would play unseen.
    visible = 1;
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    busy = 0;
    co_return;
}

QorCo cHudGraphicText::coActionFadeOut(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // Hidden only after the wait, so that the out label is seen to its end.
    visible = 0;
    busy = 0;
    co_return;
}

} // namespace HudGraphicText
