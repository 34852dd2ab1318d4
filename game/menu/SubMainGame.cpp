#include "game/menu/SubMainGame.h"

namespace SubMainGame {

cSubMainGame::cSubMainGame() {
    // The scene's camera keeps no transform of its own for screen-fixed works, so the HUD hangs
    // from the sub-screen, which sits on a layer that does not scroll.
    HudMainGame::cHudMainGame::SPtr hud(new HudMainGame::cHudMainGame());
    addChildWork(hud.get(), this);
    hud_ = hud;
    startCo<&cSubMainGame::coSubMain>(this, kGroupIdle);
}

cSubMainGame::~cSubMainGame() { hud_.reset(); }

void cSubMainGame::fadeOutHud() {
    if (HudMainGame::cHudMainGame::SPtr hud = hud_.lock()) hud->fadeOut();
}

void cSubMainGame::initBossGauge() {
    HudMainGame::cHudMainGame::SPtr hud = hud_.lock();
    if (!hud) return;
    if (HudBossGauge::cBody* gauge = hud->getBossGauge()) gauge->init();
}

QorCo cSubMainGame::coSubMain(QorCoArgs&) {
    for (;;) co_await qorNextFrame();
}

} // namespace SubMainGame
