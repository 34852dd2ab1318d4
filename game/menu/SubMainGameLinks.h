#pragma once
// The main game's HUD sub-screen behind the framework's links, for as long as this lives: its
// creation, the HUD's fades and the HUD itself.
#include "game/framework/links/cMainHudLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace SubMainGame {

class cSubMainGameLinks final : public cMainHudLinks {
public:
    QorTask* createSubMainGame() override;
    void showMainHud(QorTask* subScreen) override;
    void fadeOutMainHud(QorTask* subScreen) override;
    void initMainBossGauge(QorTask* subScreen) override;
    cHudWork* mainHudOf(QorTask* subScreen) const override;
    bool isMainHudShown(QorTask* subScreen) const override;

private:
    cLinkInstall<cMainHudLinks> install_{*this};
};

} // namespace SubMainGame
