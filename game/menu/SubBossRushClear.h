#pragma once
// The screen after a boss rush has been cleared: it records the clear with the style played,
// releases the menu rows that style earns, plays the clear jingle and, when something new was
// released, says so in a message box.
#include "game/hud/FadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

class cSubBossRushClear : public cMenuScreen {
public:
    // Frames at the 60-frame rate before Decide may end the screen.
    static constexpr float kMinimumFrames = 150.0f;

    cSubBossRushClear();
    ~cSubBossRushClear() override;

    static cSubBossRushClear* create();

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    void startRun();
    // Sets the clear bit of the style and the rows it releases; true when a row is new.
    static bool recordClear();

    bool setUp = false;
    bool running = false;
    bool newlyReleased = false;
    FadeComponent::List fades;
    QorTSharedPointer<HudTitleGuide::cGuide> guide;

private:
    QorCo coSetup(QorCoArgs& args);
    QorCo coRun(QorCoArgs& args);
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};
