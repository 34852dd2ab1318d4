/*
 * Hands out palette fades as plain QorTask pointers and recovers their type by dynamic_cast when
 * one is started or polled. A null task or one of another class starts nothing and counts as not
 * busy.
 */
#include "game/hud/ParamsFadeFactory.h"

#include "game/hud/PaletteAnimLikeFadeComponent.h"

QorTask* cParamsFadeFactory::createParamsFade(QorObjParams& target) {
    namespace Fade = PaletteAnimLikeFadeComponent;
    return Fade::cPalFade::createWithSettings(&target, Fade::gPalFadeInFull, Fade::gPalFadeOutFull);
}

void cParamsFadeFactory::startParamsFade(QorTask* fade, bool fadeIn, bool instant) {
    if (auto* palette = dynamic_cast<PaletteAnimLikeFadeComponent::cPalFade*>(fade)) {
        if (fadeIn) palette->fadeIn(instant);
        else palette->fadeOut(instant);
    }
}

bool cParamsFadeFactory::isParamsFadeBusy(QorTask* fade) const {
    auto* palette = dynamic_cast<PaletteAnimLikeFadeComponent::cPalFade*>(fade);
    return palette != nullptr && palette->isBusy();
}
