/*
 * Turns calls on a bare task pointer into calls on the HUD sub-screen, through a checked cast each
 * time.
 */
#include "game/menu/SubMainGameLinks.h"

#include "game/hud/HudMainGame.h"
#include "game/menu/SubMainGame.h"

namespace SubMainGame {

namespace {

// Gives null for a null pointer or a task of another type, which makes the requests below do
// nothing.
cSubMainGame* asSubMainGame(QorTask* task) { return dynamic_cast<cSubMainGame*>(task); }

} // namespace

QorTask* cSubMainGameLinks::createSubMainGame() { return new cSubMainGame(); }

void cSubMainGameLinks::showMainHud(QorTask* subScreen) {
    if (cSubMainGame* sub = asSubMainGame(subScreen)) sub->showHud();
}

void cSubMainGameLinks::fadeOutMainHud(QorTask* subScreen) {
    if (cSubMainGame* sub = asSubMainGame(subScreen)) sub->fadeOutHud();
}

void cSubMainGameLinks::initMainBossGauge(QorTask* subScreen) {
    if (cSubMainGame* sub = asSubMainGame(subScreen)) sub->initBossGauge();
}

cHudWork* cSubMainGameLinks::mainHudOf(QorTask* subScreen) const {
    cSubMainGame* sub = asSubMainGame(subScreen);
    // The lock lasts for this expression only, so the returned pointer does not keep the HUD
    // alive.
    return sub != nullptr ? sub->getHud().lock().get() : nullptr;
}

bool cSubMainGameLinks::isMainHudShown(QorTask* subScreen) const {
    cSubMainGame* sub = asSubMainGame(subScreen);
    HudMainGame::cHudMainGame::SPtr hud = sub != nullptr ? sub->getHud().lock() : nullptr;
    return hud && hud->isShown();
}

} // namespace SubMainGame
