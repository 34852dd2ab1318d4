/*
 * Shows a stage's map picture and fades it with labels chosen by stage number. setImage() builds
 * the label hashes and hands them to the sequence fade, so it must come before fadeIn() for
 * anything to play.
 */
#include "game/hud/menu/HudMapImage.h"

#include "engine/core/QorHashName.h"

#include <cstdio>

namespace HudMapImage {
namespace {

uint32_t mapLabel(const char* format, int32_t number) {
    // Large enough for any number: the longest name, with an 11-character negative number and
    // _Out, has 28 characters.
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return hashName(name);
}

} // namespace

cBody::cBody() {
    QorObjSeq* picture = createObjSeq("MapImage.osb", 3, kPart);
    setObjSeqVisible(false, kPart);
    // With all labels 0 the fade does nothing until setImage() supplies real ones.
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(picture, 0, 0, 0);
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
    imageFade = fade;
}

cBody::~cBody() { imageFade = nullptr; }

void cBody::setImage(int32_t, int32_t stageNo) {
    // Stage 0 shares the picture of stage 1. Stage 3 gives Episode01_Map03 and the same name with
    // _In and _Out.
    const int32_t number = stageNo == 0 ? 1 : stageNo;
    loopLabel = mapLabel("Episode01_Map%02d", number);
    inLabel = mapLabel("Episode01_Map%02d_In", number);
    outLabel = mapLabel("Episode01_Map%02d_Out", number);
    // A fade already running keeps the labels it was started with.
    if (SeqFadeComponent::cSeqFade* fade = imageFade.get()) fade->setLabels(inLabel, outLabel, loopLabel);
}

void cBody::fadeIn() {
    stateFlags |= kBusy;
    switchAction<&cBody::coActionFadeIn>(this);
}

void cBody::fadeOut() {
    stateFlags |= kBusy;
    switchAction<&cBody::coActionFadeOut>(this);
}

QorCo cBody::coActionFadeIn(QorCoArgs&) {
    setObjSeqVisible(true, kPart);
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cBody::coActionFadeOut(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    setObjSeqVisible(false, kPart);
    stateFlags &= ~kBusy;
    co_return;
}

} // namespace HudMapImage
