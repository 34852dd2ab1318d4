/*
 * Turns the kinds and actions of the framework's links into concrete widgets and calls on them.
 * Creation picks the class from the kind, while starting and polling receive a plain cHudWork and
 * find its class again by dynamic_cast. A new kind therefore needs a branch in all three methods.
 */
#include "game/hud/HudWidgetLinks.h"

#include "game/framework/links/HudWidgetControl.h"
#include "game/hud/menu/HudResurrection.h"
#include "game/hud/menu/HudWallPaper.h"

namespace {

// Works on both widget classes because they share these method names; an action that matches none
// does nothing.
template <class Widget>
void startOn(Widget& widget, uint32_t action) {
    if (action == HudWidget::kOpen) widget.open();
    if (action == HudWidget::kResurrect) widget.resurrect();
    if (action == HudWidget::kClose) widget.close();
}

} // namespace

cHudWork* cHudWidgetFactory::createHudWidget(uint32_t kind, int32_t first, int32_t second) {
    switch (kind) {
    case HudWidget::kResurrection:
        return new HudResurrection::cManager();
    case HudWidget::kWallPaper:
        // For a wallpaper, first must lie in 0 to kKindCount - 1; second is passed on unchecked.
        if (first < 0 || first >= HudWallPaper::cBody::kKindCount) return nullptr;
        return HudWallPaper::createWallPaper(first, second);
    default:
        return nullptr;
    }
}

void cHudWidgetFactory::startHudWidgetAction(cHudWork& widget, uint32_t action) {
    if (auto* display = dynamic_cast<HudResurrection::cManager*>(&widget)) {
        startOn(*display, action);
    } else if (auto* paper = dynamic_cast<HudWallPaper::cBody*>(&widget)) {
        startOn(*paper, action);
    }
}

bool cHudWidgetFactory::isHudWidgetBusy(const cHudWork& widget) const {
    if (const auto* display = dynamic_cast<const HudResurrection::cManager*>(&widget)) return display->isBusy();
    if (const auto* paper = dynamic_cast<const HudWallPaper::cBody*>(&widget)) return paper->isBusy();
    return false;
}
