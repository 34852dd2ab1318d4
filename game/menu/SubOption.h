#pragma once
// The option screen: a column of five items (the keyboard and pad assignment pages, language,
// resolution, viewing mode) under a title and a help line. Each item applies its own setting the
// moment it is decided; the screen itself only restores the defaults of the language.
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/menu/HudWallPaper.h"
#include "game/menu/OptionItems.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubOption {

class cSubOption : public cMenuScreen {
public:
    static constexpr uint32_t kMaxItems = 8;
    static constexpr uint32_t kKeyboardItem = 0;

    cSubOption(int32_t fromPause, int32_t player);
    ~cSubOption() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    int32_t player() const { return createWord1; }

    void openItems();
    void closeItems();
    void activateItems();
    void deactivateItems();
    bool isAnyItemBusy() const;
    // The language from the platform's and the fraction back to 1.
    void restoreDefaults();

    QorTSharedPointer<HudWallPaper::cBody> wallpaper;
    QorTSharedPointer<HudTitleGuide::cTitle> title;
    QorTSharedPointer<HudTitleGuide::cGuide> guide;
    uint32_t itemCount = 0;
    uint32_t cursor = 0;
    QorTWeakPointer<cHudItemBase> items[kMaxItems];

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    // Waits until the title, the guide and every item are still.
    bool isAnyWidgetBusy() const;
};

} // namespace SubOption
