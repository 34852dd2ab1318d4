/*
 * Builds and drives the pieces that menu works share: sequence parts and texts hung on nodes,
 * fades over them, and short sounds. Creation goes through the work, and the transform's parent is
 * then pointed at a node that HudParts looks up. The fade functions end in the same two steps,
 * making the fade a child of the work and appending it to the caller's list, so one list can later
 * start or poll them together. Parts and texts must exist before their fades are added, because
 * the fades look them up by key.
 */
#include "game/menu/MenuParts.h"

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/SeqFadeComponent.h"

namespace MenuParts {

QorObjSeq* createSeqAtNode(cWork& work, const char* file, uint32_t renderPass, uint32_t partKey, uint32_t parentPart,
                           uint32_t nodeLabel) {
    // A missing node does not stop the creation: the part is still made and returned, only without
    // the new parent.
    QorObjParams* anchor = HudParts::nodeParams(work, parentPart, nodeLabel);
    QorObjSeq* seq = work.createObjSeq(file, renderPass, partKey);
    // The qualified name makes sure that the parent written is the one of the transform base.
    if (seq != nullptr && anchor != nullptr) seq->QorObjParams::parent = anchor;
    return seq;
}

cTextPart* createTextAtNode(cWork& work, const char* font, uint32_t renderPass, uint32_t textKey, uint32_t parentPart,
                            uint32_t nodeLabel) {
    cTextPart* text = work.createTextSprite(font, renderPass, textKey);
    if (text == nullptr) return nullptr;
    if (QorObjParams* anchor = HudParts::nodeParams(work, parentPart, nodeLabel)) text->textParams().parent = anchor;
    // The text starts hidden whether or not the node was found, so the caller has to show it.
    text->setTextVisible(false);
    return text;
}

QorObjParams* textParams(cWork& work, uint32_t textKey) {
    cTextPart* text = work.getTextSprite(textKey);
    return text != nullptr ? &text->textParams() : nullptr;
}

// Walks from the application to the scene to its camera on each call and caches nothing, so the
// answer follows a change of scene.
QorObjParams* screenFixedParams() {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    cTaskCamera* camera = scene != nullptr ? scene->params().camera : nullptr;
    return camera != nullptr ? camera->getScreenFixedParams() : nullptr;
}

void setTranslation(QorMatrix& matrix, const QorVec3& at) {
    float numbers[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) numbers[r * 4 + c] = matrix.m[r][c];
    }
    // Row 3, columns 0 to 2 hold the translation: with r * 4 + c they land at 12, 13 and 14. The
    // other thirteen numbers go back as they were read.
    numbers[12] = at.x;
    numbers[13] = at.y;
    numbers[14] = at.z;
    matrix.setElements(numbers);
}

void setTextColor(cWork& work, uint32_t textKey, const QorColor4& color) {
    if (QorObjParams* params = textParams(work, textKey)) params->modColor = color;
}

SeqFadeComponent::cSeqFade* addSeqFade(cWork& work, FadeComponent::List& list, uint32_t partKey, uint32_t in,
                                       uint32_t out, uint32_t hold) {
    QorObjSeq* seq = work.getObjSeq(partKey);
    if (seq == nullptr) return nullptr;
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(seq, in, out, hold);
    QorTaskNode::addChildComponent(&work, fade);
    FadeComponent::appendToList(list, fade);
    return fade;
}

SeqFadeComponent::cSeqFade* addSeqFade(cWork& work, FadeComponent::List& list, uint32_t partKey,
                                       const SeqLabels& labels) {
    return addSeqFade(work, list, partKey, labels.in, labels.out, labels.hold);
}

PaletteAnimLikeFadeComponent::cPalFade* addPalFade(cWork& work, FadeComponent::List& list, QorObjParams* target,
                                                   const PaletteAnimLikeFadeComponent::FadeSetting& in,
                                                   const PaletteAnimLikeFadeComponent::FadeSetting& out) {
    // This check also serves addTextFade, which passes on the null that textParams gives for a
    // missing text.
    if (target == nullptr) return nullptr;
    auto* fade = PaletteAnimLikeFadeComponent::cPalFade::createWithSettings(target, in, out);
    QorTaskNode::addChildComponent(&work, fade);
    FadeComponent::appendToList(list, fade);
    return fade;
}

void setSeqLabels(SeqFadeComponent::cSeqFade* fade, const SeqLabels& labels) {
    if (fade != nullptr) fade->setLabels(labels.in, labels.out, labels.hold);
}

// Only stores the settings and starts nothing, so a caller that wants the new colours on screen
// starts the fade afterwards.
void setTextColours(PaletteAnimLikeFadeComponent::cPalFade* fade, bool chosen) {
    using namespace PaletteAnimLikeFadeComponent;
    if (fade == nullptr) return;
    fade->fadeInSetting = chosen ? gPalFadeInFull : gPalFadeInDim;
    fade->fadeOutSetting = chosen ? gPalFadeOutFull : gPalFadeOutDim;
}

PaletteAnimLikeFadeComponent::cPalFade* addTextFade(cWork& work, FadeComponent::List& list, uint32_t textKey) {
    using namespace PaletteAnimLikeFadeComponent;
    return addPalFade(work, list, textParams(work, textKey), gPalFadeInDim, gPalFadeOutDim);
}

void playSound(cWork& work, const Sound& sound) {
    cWork::SePlayer player;
    work.playSe(player, sound.cue, sound.bank, 0.0f);
}

// Coroutines loop on this, so waiting on a part with no animation ends at once instead of hanging.
bool hasSeqEnded(const cWork& work, uint32_t partKey) { return !work.isObjSeqPlaying(partKey); }

} // namespace MenuParts
