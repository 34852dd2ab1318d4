#pragma once
// The pad calibration of one player: over a wallpaper, a window with a title, a guide line, the
// controller picture and a help line, it names the eighteen buttons one after the other, shows
// each on the controller, and takes, for each, the first pad input newly pressed on the
// player's pad. On the keyboard Enter skips a button, Backspace steps back and Escape cancels.
// Once all eighteen are through (not cancelled) the player's pad section of the settings is
// refilled and written.
#include "game/hud/FadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/menu/HudWallPaper.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubCalibration {

// One button of the order the calibration asks in: the logical button of the settings and the
// key of its name in "Calibration.ttb".
struct PadCalibrationStep {
    uint32_t label;  // the controller picture's animation of the button
    uint32_t button;
    const char* textKey;
};

class cSubCalibration : public cMenuScreen {
public:
    static constexpr uint32_t kStepCount = 18;
    static constexpr uint32_t kUnassigned = 127;
    // Parts: the layout, its window, title and guide nodes, the controller picture, the
    // button's name and the help line.
    static constexpr uint32_t kLayoutPart = 0;
    static constexpr uint32_t kWindowPart = 1;
    static constexpr uint32_t kTitleNodePart = 2;
    static constexpr uint32_t kGuideNodePart = 3;
    static constexpr uint32_t kControllerPart = 4;
    static constexpr uint32_t kTextPart = 5;
    static constexpr uint32_t kHelpPart = 6;

    // Keyboard commands.
    enum Command : int32_t { kNone = 0, kSkip = 1, kBack = 2, kCancel = 3 };

    explicit cSubCalibration(int32_t player);
    ~cSubCalibration() override;

    static const PadCalibrationStep (&steps())[kStepCount];

    void startFadeIn();
    void startCalibration();
    void startFadeOut();

    int32_t player() const { return createWord1; }
    // The keyboard's command of this frame.
    int32_t readKeyboardCommand() const;
    // The first input code 0-127 of the player's pad pressed this frame and not the frame
    // before; -1 for none.
    int32_t readNewPadCode() const;

    uint32_t stepIndex = 0;
    uint32_t assigned[32];

    QorTSharedPointer<HudWallPaper::cBody> wallpaper;
    QorTSharedPointer<HudTitleGuide::cTitle> title;
    QorTSharedPointer<HudTitleGuide::cGuide> guide;
    FadeComponent::List fades;

private:
    bool isAnyWidgetBusy() const;
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionCalibration(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
    void store();
};

} // namespace SubCalibration
