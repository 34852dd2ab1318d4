#pragma once
// The main game's HUD sub-screen as a test makes and watches it, answering the framework's links
// while it lives; an empty member gives the "nothing there" answer, and nothing is asked of a
// null sub-screen.
#include <functional>

#include "game/framework/links/cMainHudLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeMainHudLinks : public cMainHudLinks {
public:
    std::function<QorTask*()> create;
    std::function<void(QorTask& subScreen)> show;
    std::function<void(QorTask& subScreen)> fadeOut;
    std::function<void(QorTask& subScreen)> initBossGauge;
    std::function<cHudWork*(QorTask& subScreen)> hudOf;
    std::function<bool(QorTask& subScreen)> hudShown;

    QorTask* createSubMainGame() override { return create ? create() : nullptr; }
    void showMainHud(QorTask* subScreen) override {
        if (subScreen != nullptr && show) show(*subScreen);
    }
    void fadeOutMainHud(QorTask* subScreen) override {
        if (subScreen != nullptr && fadeOut) fadeOut(*subScreen);
    }
    void initMainBossGauge(QorTask* subScreen) override {
        if (subScreen != nullptr && initBossGauge) initBossGauge(*subScreen);
    }
    cHudWork* mainHudOf(QorTask* subScreen) const override {
        return subScreen != nullptr && hudOf ? hudOf(*subScreen) : nullptr;
    }
    bool isMainHudShown(QorTask* subScreen) const override {
        return subScreen != nullptr && hudShown && hudShown(*subScreen);
    }

private:
    cLinkInstall<cMainHudLinks> install_{*this};
};
