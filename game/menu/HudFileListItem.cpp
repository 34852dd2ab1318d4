/*
 * Builds one row of the list from a sprite and a text and switches both between two looks. The
 * constructor creates the parts and their fades, focus() and unfocus() pass the stored look to
 * applyLook(), and appendFades() adds the fades to a list for the caller to run. The three derived
 * rows differ in their labels and text only.
 */
#include "game/menu/HudFileListItem.h"

#include "game/framework/talk/cTextPart.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"

#include <cstdio>

namespace SubFileSelect {

namespace {

using namespace PaletteAnimLikeFadeComponent;
using namespace MenuLabels;

constexpr uint32_t kSpritePass = 3;
constexpr uint32_t kTextPass = 4;

} // namespace

// A part that could not be created gets no fade, and its weak pointer stays empty. No look is
// applied here, so the owner must call focus() or unfocus() before the fades have the row's
// labels.
cHudFileListItemBase::cHudFileListItemBase(const RowLook& on, const RowLook& off) : on_(on), off_(off) {
    QorObjSeq* seq = createObjSeq("Sub.osb", kSpritePass, kSpritePart);
    cTextPart* text = createTextSprite("BMPFont2.bfb", kTextPass, kTextPart);
    if (seq != nullptr) {
        SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(seq, 0, 0, 0);
        QorTaskNode::addChildComponent(this, fade);
        seqFade_ = fade;
    }
    if (text != nullptr) {
        cPalFade* fade = cPalFade::create(&text->textParams());
        QorTaskNode::addChildComponent(this, fade);
        palFade_ = fade;
    }
}

cHudFileListItemBase::~cHudFileListItemBase() = default;

void cHudFileListItemBase::appendFades(FadeComponent::List& list) {
    FadeComponent::appendToList(list, seqFade_.get());
    FadeComponent::appendToList(list, palFade_.get());
}

void cHudFileListItemBase::applyLook(const RowLook& look, const QorColor4& color, const FadeSetting& in,
                                     const FadeSetting& out) {
    playObjSeq(look.hold, kSpritePart);
    MenuParts::setTextColor(*this, kTextPart, color);
    // setLabels() takes in, out, hold, while RowLook stores hold, in, out. All are uint32_t, so
    // the compiler would not notice a swap.
    if (SeqFadeComponent::cSeqFade* fade = seqFade_.get()) fade->setLabels(look.in, look.out, look.hold);
    cPalFade::setFadeInSetting(palFade_.get(), in);
    cPalFade::setFadeOutSetting(palFade_.get(), out);
}

void cHudFileListItemBase::focus() {
    focused_ = true;
    applyLook(on_, MenuParts::kWhite, gPalFadeInFull, gPalFadeOutFull);
}

void cHudFileListItemBase::unfocus() {
    focused_ = false;
    applyLook(off_, MenuParts::kGrey, gPalFadeInDim, gPalFadeOutDim);
}

void cHudFileListItemBase::setRowText(const char* text) { setTextAligned(0, 0, text, kTextPart); }

cHudFileListItem::cHudFileListItem()
    : cHudFileListItemBase({kFileOn, kFileOnIn, kFileOnOut}, {kFileOff, kFileOffIn, kFileOffOut}) {}

void cHudFileListItem::setSlot(uint32_t slot, bool holdsGame) {
    char text[24];
    // Slot 7 with a game gives "PLAYER 07". Even a ten-digit number needs only 19 bytes with its
    // terminator, so the buffer suffices.
    std::snprintf(text, sizeof text, holdsGame ? "PLAYER %02u" : "NO DATA %02u", slot);
    setRowText(text);
}

cHudFileListItemCopy::cHudFileListItemCopy()
    : cHudFileListItemBase({kFileCopyOn, kFileCopyOnIn, kFileCopyOnOut}, {kFileCopyOff, kFileCopyOffIn, kFileCopyOffOut}) {
    setRowText("COPY");
}

cHudFileListItemDelete::cHudFileListItemDelete()
    : cHudFileListItemBase({kFileDeleteOn, kFileDeleteOnIn, kFileDeleteOnOut},
                           {kFileDeleteOff, kFileDeleteOffIn, kFileDeleteOffOut}) {
    setRowText("DELETE");
}

} // namespace SubFileSelect
