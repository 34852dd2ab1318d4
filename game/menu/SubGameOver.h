#pragma once
// The screen after the party has lost every life: the game-over wallpaper, lettering, menu
// (continue, change of play style, end) and help line. A change of style asks first; accepted, it
// lowers the current slot's style and continues.
#include "game/hud/menu/HudGameOver.h"
#include "game/hud/menu/HudGraphicText.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/menu/HudWallPaper.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubGameOver {

class cSubGameOver : public cMenuScreen {
public:
    static constexpr int32_t kUndecided = 0;
    static constexpr int32_t kContinue = 1;
    static constexpr int32_t kEnd = 2;

    cSubGameOver();
    ~cSubGameOver() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    int32_t result = kUndecided;
    QorTWeakPointer<HudWallPaper::cBody> wallpaper;
    QorTWeakPointer<HudGameOver::cManager> menu;
    QorTWeakPointer<HudGraphicText::cHudGraphicText> title;
    QorTWeakPointer<HudTitleGuide::cGuide> guide;
    // The question while it is asked.
    QorTWeakPointer<HudPopup::cYesNo> popup;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace SubGameOver
