#pragma once
// What the boss-rush menu and clear screen share: a set-up step run once after construction,
// a run that clears its running flag when it ends, and the fades and guide line the scene opens
// and closes around it. The three starters drive that protocol as open (wait for the set-up,
// then fade in), select (the run) and close (fade out).
#include "game/hud/FadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/menu/cMenuScreen.h"

class cBossRushScreen : public cMenuScreen {
public:
    cBossRushScreen();
    ~cBossRushScreen() override;

    virtual void startRun() = 0;
    void startActionOpen();
    void startActionSelect();
    void startActionClose();
    // The fades or the guide still moving.
    bool isFading();

    bool setUp = false;
    bool running = false;
    FadeComponent::List fades;
    QorTSharedPointer<HudTitleGuide::cGuide> guide;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};
