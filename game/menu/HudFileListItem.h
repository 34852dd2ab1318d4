#pragma once
// The rows of the save-file list: a slot row ("PLAYER %02d" or "NO DATA %02d") and the "COPY"
// and "DELETE" rows. Each is a sprite from "Sub.osb" with a text, a sequence fade on the sprite
// and a colour fade on the text; focusing a row gives it its On look, white text and the bright
// fades, unfocusing its Off look, grey text and the dim fades.
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"

#include <cstdint>

namespace SubFileSelect {

// The hold, in and out labels of one look.
struct RowLook {
    uint32_t hold;
    uint32_t in;
    uint32_t out;
};

class cHudFileListItemBase : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudFileListItemBase>;
    static constexpr uint32_t kSpritePart = 0;
    static constexpr uint32_t kTextPart = 0;

    cHudFileListItemBase(const RowLook& on, const RowLook& off);
    ~cHudFileListItemBase() override;

    virtual void focus();
    virtual void unfocus();

    // Appends the row's two fades.
    void appendFades(FadeComponent::List& list);
    bool isFocused() const { return focused_; }

    uint32_t state = 0;

protected:
    void setRowText(const char* text);

private:
    void applyLook(const RowLook& look, const QorColor4& color, const PaletteAnimLikeFadeComponent::FadeSetting& in,
                   const PaletteAnimLikeFadeComponent::FadeSetting& out);

    RowLook on_;
    RowLook off_;
    bool focused_ = false;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> seqFade_;
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> palFade_;
};

class cHudFileListItem : public cHudFileListItemBase {
public:
    cHudFileListItem();
    // The slot's number 1-32 with whether it holds a game.
    void setSlot(uint32_t slot, bool holdsGame);
};

class cHudFileListItemCopy : public cHudFileListItemBase {
public:
    cHudFileListItemCopy();
};

class cHudFileListItemDelete : public cHudFileListItemBase {
public:
    cHudFileListItemDelete();
};

} // namespace SubFileSelect
