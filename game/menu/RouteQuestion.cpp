/*
 * Builds a two-answer box as a child of the asking screen and, once it has closed, reduces its
 * state to one yes or no.
 */
#include "game/menu/RouteQuestion.h"

namespace RouteQuestion {

namespace {

constexpr int32_t kStyle = 0;
constexpr int32_t kPass = 4;

} // namespace

HudPopup::cYesNo* create(cWork& owner, uint32_t player) {
    auto* popup = new HudPopup::cYesNo(kStyle, kPass, int32_t(player));
    owner.addChildWork(popup, &owner);
    popup->setItemText(kYes, "CommonText.ttb", "POPUP_YES");
    popup->setItemText(kNo, "CommonText.ttb", "POPUP_NO");
    popup->setItemEnabled(kYes, true);
    popup->setItemEnabled(kNo, true);
    return popup;
}

bool saidYes(const HudPopup::cYesNo& popup) {
    // The cursor can rest on Yes without a decision, so the result is tested too.
    return !popup.hasEnded() && popup.result == HudPopup::cBase::kDecided && popup.cursor == kYes;
}

} // namespace RouteQuestion
