#pragma once
// The pad calibration of one player, without its pictures yet: it names the eighteen buttons
// one after the other and takes, for each, the first pad input newly pressed on the player's
// pad. On the keyboard Enter skips a button, Backspace steps back and Escape cancels. Once all
// eighteen are through (not cancelled) the player's pad section of the settings is refilled and
// written.
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubCalibration {

// One button of the order the calibration asks in: the logical button of the settings and the
// key of its name in "Calibration.ttb".
struct PadCalibrationStep {
    uint32_t button;
    const char* textKey;
};

class cSubCalibration : public cMenuScreen {
public:
    static constexpr uint32_t kStepCount = 18;
    static constexpr uint32_t kUnassigned = 127;
    static constexpr uint32_t kTextPart = 5;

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

private:
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionCalibration(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
    void store();
};

} // namespace SubCalibration
