#pragma once
// What the menu screens do to their parts beyond the work's own part operations: parts of any
// sequence file hung from a node of another part, texts anchored on nodes, the grey and white of
// menu lines, and the fades that open and close them.
#include "engine/core/QorHashName.h"
#include "engine/core/QorObjParams.h"
#include "game/framework/work/cWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"

#include <cstdint>

namespace MenuParts {

inline constexpr QorColor4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr QorColor4 kGrey{115.0f / 255.0f, 117.0f / 255.0f, 115.0f / 255.0f, 1.0f};

// A part of the file hanging from a node of another part; from the work's sequence transform
// when the node is missing.
QorObjSeq* createSeqAtNode(cWork& work, const char* file, uint32_t renderPass, uint32_t partKey, uint32_t parentPart,
                           uint32_t nodeLabel);
// A text part whose parent is a node of a part; null without a text sprite.
cTextPart* createTextAtNode(cWork& work, const char* font, uint32_t renderPass, uint32_t textKey, uint32_t parentPart,
                            uint32_t nodeLabel);
void setTextColor(cWork& work, uint32_t textKey, const QorColor4& color);
// Null when the part or text is missing.
QorObjParams* textParams(cWork& work, uint32_t textKey);
// The transform the current scene's camera keeps for screen-fixed works; null without one.
QorObjParams* screenFixedParams();
// Moves the matrix to the point and keeps its other numbers. Writing the numbers straight into an
// identity matrix would leave it marked as the identity, and its parent's transform would drop them.
void setTranslation(QorMatrix& matrix, const QorVec3& at);

// Fades under the work, appended to the list; null, adding nothing, without the part or target.
// The sequence fade takes "<base>_In", "<base>_Out" and the base itself.
SeqFadeComponent::cSeqFade* addSeqFade(cWork& work, FadeComponent::List& list, uint32_t partKey, uint32_t in,
                                       uint32_t out, uint32_t hold);
PaletteAnimLikeFadeComponent::cPalFade* addPalFade(cWork& work, FadeComponent::List& list, QorObjParams* target,
                                                   const PaletteAnimLikeFadeComponent::FadeSetting& in,
                                                   const PaletteAnimLikeFadeComponent::FadeSetting& out);

// The in, out and resting labels of a sequence fade, as name hashes.
struct SeqLabels {
    uint32_t in;
    uint32_t out;
    uint32_t hold;
};
constexpr SeqLabels seqLabels(const char* in, const char* out, const char* hold) {
    return {hashNameConst(in), hashNameConst(out), hashNameConst(hold)};
}
SeqFadeComponent::cSeqFade* addSeqFade(cWork& work, FadeComponent::List& list, uint32_t partKey,
                                       const SeqLabels& labels);
// Nothing for a null fade.
void setSeqLabels(SeqFadeComponent::cSeqFade* fade, const SeqLabels& labels);
// A menu line's text fade: the bright colours for the chosen line, the dim ones for the others.
void setTextColours(PaletteAnimLikeFadeComponent::cPalFade* fade, bool chosen);
PaletteAnimLikeFadeComponent::cPalFade* addTextFade(cWork& work, FadeComponent::List& list, uint32_t textKey);

// A sound of the menus: a cue hash and a bank word, played at once and let go.
struct Sound {
    uint32_t cue;
    uint32_t bank;
};
void playSound(cWork& work, const Sound& sound);

// True when a part has ended its animation or has none to play.
bool hasSeqEnded(const cWork& work, uint32_t partKey);

} // namespace MenuParts
