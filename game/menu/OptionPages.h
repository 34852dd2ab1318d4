#pragma once
// The assignment pages the option screen's buttons open: the keyboard-and-mouse page (twelve
// rows, the first player only) and the pad page (eight rows, one column for each player, both
// editable at once). Decide on a row waits for the new key or button; reserved inputs are
// refused, an input another row held is swapped, and every change reaches the system data and
// the input manager at once. Action 0 resets a column. On the pad page the keyboard's cancel key
// ends a wait with no change, so that a player without a pad is never shut in.
#include "game/framework/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"

#include <cstdint>
#include <string>

namespace SubOption {

class cHudKeyConfigBase : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudKeyConfigBase>;
    static constexpr uint32_t kMaxRows = 12;
    static constexpr uint32_t kBusy = 1u << 0;
    // Capture bits of column c: requested 1 << (1 + 2c), running 1 << (2 + 2c).
    static constexpr uint32_t requestedBit(int column) { return 1u << (1 + 2 * column); }
    static constexpr uint32_t runningBit(int column) { return 1u << (2 + 2 * column); }
    // Results of captureInput.
    static constexpr int32_t kAccepted = 0;
    static constexpr int32_t kRefused = 1;
    static constexpr int32_t kNothing = 2;
    // The wait ended with no change.
    static constexpr int32_t kCancelled = 3;
    static constexpr uint32_t kRowFramePart = 26;
    static constexpr uint32_t kFirstCellPart = 38;
    static constexpr uint32_t kSecondCellPart = 50;

    cHudKeyConfigBase(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide, int32_t player, uint32_t rowCount,
                      uint32_t layoutLabel, bool twoColumns, const char* const* rowTexts);
    ~cHudKeyConfigBase() override;

    virtual void refreshColumn(int column) { (void)column; }
    virtual int32_t captureInput(uint32_t& code, int column) {
        (void)code;
        (void)column;
        return kRefused;
    }
    virtual void assign(uint32_t row, uint32_t code, int column) {
        (void)row;
        (void)code;
        (void)column;
    }
    virtual void resetColumn(int column) { (void)column; }
    virtual const char* getTitleKey() const { return nullptr; }
    virtual void showNormalGuide() {}
    virtual void showCaptureGuide() {}

    void startActionOpen();
    void startActionSelect();
    void startActionClose();
    void updateCursor(int column, bool animate);
    bool isBusy() const { return (state & kBusy) != 0; }
    int columns() const { return twoColumns ? 2 : 1; }
    int32_t player() const { return createWord1; }

    uint32_t state = 0;
    QorTWeakPointer<HudTitleGuide::cTitle> title;
    QorTWeakPointer<HudTitleGuide::cGuide> guide;
    uint32_t cursorRows[2] = {0, 0};
    uint32_t rowCount;
    float rowPitch = 0.0f;
    bool twoColumns;
    FadeComponent::List fades;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> rowFrameFades[kMaxRows];
    QorTWeakPointer<SeqFadeComponent::cSeqFade> cellFades[2][kMaxRows];
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> rowTextFades[kMaxRows];
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> cellTextFades[2][kMaxRows];
    uint32_t guideMode = 2;

protected:
    void setTitleText(const char* key);
    void setGuideText(const char* text, bool fromTable);
    // The guide's table text of a key in the current language.
    std::string guideTableText(const char* key) const;

private:
    class QorCoArgscoActionSelect_Input : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionSelect_Input(int c) : column(c) {}
        int column;
    };
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionSelect_Input(QorCoArgscoActionSelect_Input& args);
    QorCo coActionClose(QorCoArgs& args);
    void endAction() { state &= ~kBusy; }
    uint32_t cursorPart(int column) const { return column == 0 ? 8 : 10; }
    uint32_t cellPart(int column, uint32_t row) const { return (column == 0 ? kFirstCellPart : kSecondCellPart) + row; }
};

class cHudKeyConfig : public cHudKeyConfigBase {
public:
    cHudKeyConfig(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide, int32_t player);

    void refreshColumn(int column) override;
    int32_t captureInput(uint32_t& code, int column) override;
    void assign(uint32_t row, uint32_t code, int column) override;
    void resetColumn(int column) override;
    const char* getTitleKey() const override { return "ITEM_KEYBOARD_MOUSE"; }
    void showNormalGuide() override;
    void showCaptureGuide() override;
};

class cHudButtonConfig : public cHudKeyConfigBase {
public:
    cHudButtonConfig(HudTitleGuide::cTitle* title, HudTitleGuide::cGuide* guide, int32_t player);

    void refreshColumn(int column) override;
    int32_t captureInput(uint32_t& code, int column) override;
    void assign(uint32_t row, uint32_t code, int column) override;
    void resetColumn(int column) override;
    const char* getTitleKey() const override { return "ITEM_BUTTON_CONFIG"; }
    void showNormalGuide() override;
    void showCaptureGuide() override;
};

} // namespace SubOption
