#pragma once
// The items of the option screen: buttons that run an assignment page until it closes, and
// selectors that cycle a value with left and right, apply it on Decide and restore it on Cancel.
// Each item fades with the screen, shows its cursors while it is the chosen one and the screen
// accepts input, and reads the input of the screen's player.
#include "engine/core/QorVec3.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"

#include <cstdint>

namespace SubOption {

class cHudKeyConfigBase;

// Offsets from the option layout's nodes that every item places its parts by; the option screen
// rewrites them before it makes its items.
struct LayoutOffsets {
    QorVec3 buttonLeftCursor;
    QorVec3 buttonRightCursor;
    QorVec3 selectorValueBox;
    QorVec3 selectorLeftCursor;
    QorVec3 selectorRightCursor;
    QorVec3 selectorLeftArrow;
    QorVec3 selectorRightArrow;
};
LayoutOffsets& layoutOffsets();

// What the option screens draw from, and the input actions they read.
inline constexpr const char* kOptionSprites = "Sub.osb";
inline constexpr const char* kOptionFont = "BMPFont2.bfb";
inline constexpr const char* kOptionTable = "Option.ttb";
inline constexpr uint32_t kOptionTextPass = 4;
inline constexpr uint32_t kDecideAction = 8;
inline constexpr uint32_t kCancelAction = 9;
inline constexpr uint32_t kDefaultsAction = 0;
inline constexpr uint32_t kHorizontalAxis = 0;
inline constexpr uint32_t kVerticalAxis = 1;

// The option screens' sounds.
namespace Sounds {
inline constexpr uint32_t kBank = 0x8003;
inline constexpr uint32_t kDecide = 0x996bd611u;
inline constexpr uint32_t kCancel = 0xec19c247u;
inline constexpr uint32_t kMove = 0x8244d607u;
inline constexpr uint32_t kRefuse = 0xeeb6066fu;
} // namespace Sounds
void playOptionSound(cWork& work, uint32_t cue);

class cHudItemBase : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudItemBase>;
    static constexpr uint32_t kBusy = 1u << 0;
    static constexpr uint32_t kFocused = 1u << 1;
    static constexpr uint32_t kActive = 1u << 2;
    // Outcomes of a selector edit.
    static constexpr uint32_t kNone = 0;
    static constexpr uint32_t kDecided = 1;
    static constexpr uint32_t kCancelled = 2;

    explicit cHudItemBase(int32_t player);
    ~cHudItemBase() override;

    virtual const char* getGuideKey() const { return nullptr; }
    virtual bool isPageOpener() const { return false; }
    virtual uint32_t getLeftCursorPart() const = 0;
    virtual uint32_t getRightCursorPart() const = 0;
    void startActionFadeIn();
    void startActionFadeOut();
    void focus();
    void unfocus();
    void activate();
    void deactivate();
    virtual void startActionSelect() = 0;
    virtual void refreshValue() {}
    virtual cHudKeyConfigBase* decide(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide) {
        (void)title;
        (void)guide;
        return nullptr;
    }

    bool isBusy() const { return (flags & kBusy) != 0; }
    int32_t player() const { return createWord1; }

    uint32_t result = kNone;
    uint32_t flags = 0;
    FadeComponent::List fades;

protected:
    // The labels and colours of the chosen or the not-chosen state into every fade.
    virtual void applyFocusLabels(bool chosen) = 0;
    void setFocusFlag();
    void clearFocusFlag();
    void showCursors(bool shown);
    void startSelet();
    QorCo coSelet(QorCoArgs& args);
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
    void endAction() { flags &= ~kBusy; }
    // A text fade that switches between the chosen and the normal colours.
    PaletteAnimLikeFadeComponent::cPalFade* addTextFade(uint32_t textKey);
    SeqFadeComponent::cSeqFade* addSeqFade(uint32_t part);
};

class cHudButton : public cHudItemBase {
public:
    cHudButton(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide, int32_t player, const char* nameKey);
    ~cHudButton() override;

    bool isPageOpener() const override { return true; }
    uint32_t getLeftCursorPart() const override { return 1; }
    uint32_t getRightCursorPart() const override { return 2; }
    void startActionSelect() override;

    QorTWeakPointer<HudTitleGuide::cTitle> title;
    QorTWeakPointer<HudTitleGuide::cGuide> guide;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> frameFade;
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> textFade;
    // The page while it runs.
    QorTWeakPointer<cHudKeyConfigBase> page;

protected:
    void applyFocusLabels(bool chosen) override;

private:
    QorCo coActionSelect(QorCoArgs& args);
};

class cHudKeyboardButton : public cHudButton {
public:
    cHudKeyboardButton(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide, int32_t player);
    cHudKeyConfigBase* decide(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide) override;
};

class cHudConfigButton : public cHudButton {
public:
    cHudConfigButton(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide, int32_t player);
    cHudKeyConfigBase* decide(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide) override;
};

class cHudSelector : public cHudItemBase {
public:
    static constexpr uint32_t kNameText = 0;
    static constexpr uint32_t kValueText = 1;
    static constexpr uint32_t kLeftArrowPart = 4;
    static constexpr uint32_t kRightArrowPart = 5;

    cHudSelector(int32_t player, const char* nameKey, const char* const* valueKeys, int32_t valueCount,
                 int32_t initialIndex);
    ~cHudSelector() override;

    uint32_t getLeftCursorPart() const override { return 2; }
    uint32_t getRightCursorPart() const override { return 3; }
    void startActionSelect() override;
    void setIndex(int32_t index);

    const char* const* values;
    int32_t valueCount;
    int32_t valueIndex;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> nameFade;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> valueFade;
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> textFades[2];

protected:
    void applyFocusLabels(bool chosen) override;

private:
    class QorCoArgscoActionSelect_Cursor : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionSelect_Cursor(uint32_t arrow) : part(arrow) {}
        uint32_t part;
    };
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionSelect_Cursor(QorCoArgscoActionSelect_Cursor& args);
    void showValue();
};

class cHudLanguageSelector : public cHudSelector {
public:
    explicit cHudLanguageSelector(int32_t player);
    const char* getGuideKey() const override { return "GUIDE_LANGUAGE"; }
    void refreshValue() override;
    cHudKeyConfigBase* decide(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide) override;
    // 1 for any language but Japanese.
    static int32_t currentIndex();
};

class cHudWindowSizeSelector : public cHudSelector {
public:
    explicit cHudWindowSizeSelector(int32_t player);
    const char* getGuideKey() const override { return "GUIDE_RESOLUTION"; }
    void refreshValue() override;
    cHudKeyConfigBase* decide(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide) override;
    static int32_t currentIndex();
};

class cHudWindowModeSelector : public cHudSelector {
public:
    explicit cHudWindowModeSelector(int32_t player);
    const char* getGuideKey() const override { return "GUIDE_VIEWING_MODE"; }
    void refreshValue() override;
    cHudKeyConfigBase* decide(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide) override;
    static int32_t currentIndex();

private:
    // Follows a switch made elsewhere (the window's full-screen key) while not being edited.
    QorCo coCheckChangeWindowMode(QorCoArgs& args);
};

} // namespace SubOption
