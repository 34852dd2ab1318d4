/*
 * Gives pop-ups their common pieces: the layout, the window's labels, the texts, the enabled items
 * and small helpers for parts. The style given at construction decides which set of labels is
 * used, and it is read again whenever a window label is asked for. The constructor plays the
 * layout first because the title and the message take their places from its nodes. Texts are
 * created hidden and the whole work starts invisible, so showing them is a separate step.
 */
#include "game/hud/popup/HudPopupBase.h"

#include "engine/core/QorHashName.h"
#include "platform/os/Assert.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/cTextSprite.h"

namespace HudPopup {
namespace {

constexpr const char* kTitleFont = "BMPFont2.bfb";
constexpr const char* kMessageFont = "BMPFont.bfb";
constexpr const char* kItemFont = "BMPFont2.bfb";
constexpr float kCaptionX = 168.0f;
constexpr float kCaptionY = -60.0f;

struct StyleLabels {
    const char* layout;
    const char* loop;
    const char* in;
    const char* out;
};
const StyleLabels kYesNoLabels[2] = {
    {"Layout_PopUp_YesNo01", "Window_YesNo01", "Window_YesNo01_In", "Window_YesNo01_Out"},
    {"Layout_PopUp_YesNo02", "Window_YesNo02", "Window_YesNo02_In", "Window_YesNo02_Out"},
};
const StyleLabels kSelectLabels = {"Layout_PopUp_Select", "Window_Select", "Window_Select_In", "Window_Select_Out"};

// The two yes/no styles index kYesNoLabels directly, so their constants must stay 0 and 1. The
// other styles share the one select set.
const StyleLabels& labelsOf(int32_t style) {
    QOR_ASSERT(style >= 0 && style < cBase::kStyleCount && "a pop-up style is 0 to 8");
    return style == cBase::kStyleYesNo || style == cBase::kStyleYesNoFileList ? kYesNoLabels[style] : kSelectLabels;
}

} // namespace

cBase::cBase(int32_t style, int32_t renderPass, int32_t drivingPlayer) : player(drivingPlayer) {
    createWord0 = style;
    createWord1 = renderPass;
    createObjSeq(HudParts::kSpriteFile, uint32_t(renderPass), kLayoutPart);
    playObjSeq(hashName(labelsOf(style).layout), kLayoutPart);
    visible = 0;
}

// An owner that ends a pop-up without closing it must not leave its menu deaf.
cBase::~cBase() { removeWorkFromList(this, uint32_t(player)); }

uint32_t cBase::windowLoopLabel() const { return hashName(labelsOf(getStyle()).loop); }
uint32_t cBase::windowInLabel() const { return hashName(labelsOf(getStyle()).in); }
uint32_t cBase::windowOutLabel() const { return hashName(labelsOf(getStyle()).out); }

QorVec3 cBase::layoutNode(const char* name) const {
    QorVec3 out;
    return getObjSeqNodePosition(out, hashName(name), kLayoutPart);
}

// Returns null when the text sprite cannot be created. The position is written once, so the text
// does not follow the node or part it was taken from.
cTextPart* cBase::makeTableText(uint32_t textKey, const char* font, const char* tableName, const char* key,
                                const QorVec3& position) {
    cTextPart* text = createTextSprite(font, getRenderPass(), textKey);
    if (text == nullptr) return nullptr;
    setTextTable(tableName, textKey);
    // The key is looked up in the table set on the line before, so the two calls cannot change
    // places.
    setTableText(1, 0, key, textKey);
    text->setTextVisible(false);
    text->textParams().localMatrix.setTranslation(position);
    return text;
}

void cBase::setTitleText(const char* tableName, const char* key) {
    makeTableText(kTitleText, kTitleFont, tableName, key, layoutNode("MenuTitle"));
}

void cBase::setMessageText(const char* tableName, const char* key) {
    makeTableText(kMessageText, kMessageFont, tableName, key, layoutNode("Window02"));
}

// The text goes where the item's part stands at this moment, so the part has to be created and
// placed first; without it the text lands at the origin. Index 2 pairs kFirstItemText + 2 with
// kFirstItemPart + 2.
void cBase::setItemText(int32_t index, const char* tableName, const char* key) {
    if (index < 0) return;
    makeTableText(kFirstItemText + uint32_t(index), kItemFont, tableName, key,
                  partPosition(kFirstItemPart + uint32_t(index)));
}

// Each item is one bit of an 8-bit mask, hence the limit of 0 to 7. With the mask at 3, enabling
// item 2 adds 4 and gives 7; disabling item 0 then gives 6.
void cBase::setItemEnabled(int32_t index, bool enabled) {
    if (index < 0 || index >= 8) return;
    const uint8_t bit = uint8_t(1u << index);
    enabledItems = enabled ? uint8_t(enabledItems | bit) : uint8_t(enabledItems & ~bit);
}

void cBase::createCaptionText() {
    cTextPart* text = createTextSprite(kMessageFont, getRenderPass(), kCaptionText);
    if (text != nullptr) {
        // The caption starts empty and hidden, at a fixed place and not at a node of the layout.
        text->setText(1, 1, "");
        text->setTextVisible(false);
        text->textParams().localMatrix.setTranslation({kCaptionX, kCaptionY, 0.0f});
    }
    caption = 1;
}

void cBase::setPartPosition(uint32_t partKey, const QorVec3& position) {
    if (QorMatrix* m = getObjSeqParams(partKey)) m->setTranslation(position);
}

// Reads row 3 of the matrix, where the translation is kept. A missing part gives zeros, which a
// caller cannot tell from a part standing at the origin.
QorVec3 cBase::partPosition(uint32_t partKey) {
    const QorMatrix* m = getObjSeqParams(partKey);
    return m != nullptr ? QorVec3{m->m[3][0], m->m[3][1], m->m[3][2]} : QorVec3{};
}

// The height comes from cTextSprite, so the cast is needed: a text 24 high gives 12, and a missing
// text or one of another type gives 0.
float cBase::halfTextHeight(uint32_t textKey) const {
    const auto* text = dynamic_cast<const cTextSprite*>(getTextSprite(textKey));
    return text != nullptr ? text->textHeight() * 0.5f : 0.0f;
}

void cBase::playOnPart(const char* label, uint32_t partKey) { playObjSeq(hashName(label), partKey); }

// A part with no player counts as ended, so a caller waiting on a part that never played goes
// straight on. The local player hides the member of the same name, which holds the driving
// player's number.
bool cBase::hasPartEnded(uint32_t partKey) const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(partKey);
    return player == nullptr || player->ended != 0;
}

void cBase::playSound(uint32_t cue, uint32_t bank) { HudParts::playSound(*this, cue, bank); }

} // namespace HudPopup
