#pragma once
// The menu shown when the party has been defeated: up to three items of "GameOver.ttb" (continue,
// change of play style, end; fewer on the difficulty with unlimited lives and in the boss rush),
// a size-fit cursor on the selected item and a help line in a guide. Decide leaves the chosen
// item in result (0 continue, 1 style change, 2 end); there is no cancel.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/popup/HudSizeFitCursor.h"

#include <cstdint>

namespace HudGameOver {

class cManager : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cManager>;
    static constexpr uint32_t kBusy = 0x1;
    static constexpr int32_t kNothingChosen = 3;
    static constexpr uint32_t kLayoutPart = 0;
    static constexpr uint32_t kFirstItemText = 6;
    static constexpr uint32_t kMaxItems = 3;

    cManager();
    ~cManager() override;

    void setGuide(HudTitleGuide::cGuide* guideLine);
    void open();
    void select();
    void close();
    bool isBusy() const { return (stateFlags & kBusy) != 0; }

    // 3 in the boss rush, else the slot's difficulty word when below 3, else 0; 0 without a slot.
    static uint32_t menuKind();
    static uint32_t itemCount(uint32_t kind);

    void applyItemPresets();
    void showItemsNow();
    void updateHelp();
    void placeCursor();

    uint32_t stateFlags = 0;
    FadeComponent::List fades;
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> itemFades[kMaxItems];
    int32_t result = kNothingChosen;
    uint32_t selected = 0;
    float itemSpacing = 0.0f;
    QorTWeakPointer<HudTitleGuide::cGuide> guide;
    QorTWeakPointer<HudSizeFitCursor::cBody> cursor;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace HudGameOver
