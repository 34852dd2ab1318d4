// The pad calibration: Enter skips a button, Backspace steps back but not from the first,
// Escape discards the run, an input held from the step before is not taken, and the second
// player's pad and section.
#include "engine/app/QorSInputEng.h"
#include "engine/app/cConfig.h"
#include "game/app/sApplication.h"
#include "game/menu/SubCalibration.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using menutest::MenuEnvironment;
using SubCalibration::cSubCalibration;

constexpr uint32_t kEnter = 27, kBackspace = 35, kEscape = 36;

// folder is declared first and therefore destroyed last, after everything that may use the
// configuration kept in it.
struct CalibrationRig {
    TempFolder folder{"calibration"};
    MenuEnvironment env;
    QorSInputEng input;
    cMenuScreen::SPtr keep;
    cSubCalibration* screen = nullptr;
    // The player counts from 0: player 0 is calibrated on the first pad and player 1 on the
    // second. The configuration points at the temporary folder before the screen starts, so
    // config.ini is written there.
    explicit CalibrationRig(int32_t player) {
        env.tables.push_back(hudtest::makeTextTable("Calibration.ttb", {{"BUTTON_UP", {{"ja", "UP"}}}}));
        env.app->config = new cConfig(folder.string());
        input.addDevice(QorSInputEng::kKeyboardId, QorKEMString("keyboard"));
        input.addDevice(QorSInputEng::kFirstPadId, QorKEMString("pad1"));
        input.addDevice(QorSInputEng::kFirstPadId + 1, QorKEMString("pad2"));
        screen = new cSubCalibration(player);
        keep = screen;
        env.place(screen, 20);
        screen->startCalibration();
        env.idle(2);
    }
    ~CalibrationRig() {
        env.h.clearLayers();
        env.h.step();
    }
    // One frame with the code newly down on the device, then one with it held.
    void tap(uint32_t device, uint32_t code, bool release = true) {
        QorInputDevice* d = input.findDevice(device);
        d->previous[code] = 0;
        d->current[code] = 1;
        env.idle();
        // previous 0 with current 1 reads as newly pressed. With release, the second frame sees 1
        // then 0 and both end at 0; without it both stay at 1, so the code remains held in later
        // frames.
        d->previous[code] = 1;
        if (release) d->current[code] = 0;
        env.idle();
        if (release) d->previous[code] = 0;
    }
    // A missing config.ini gives an empty string.
    std::string file() {
        std::ifstream in(folder / "config.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(SubCalibration, EnterSkipsBackspaceStepsBackAndAHeldInputIsNotTaken) {
    CalibrationRig rig(1);
    rig.tap(QorSInputEng::kKeyboardId, kBackspace);
    EXPECT_EQ(rig.screen->stepIndex, 0u) << "no step before the first";
    rig.tap(QorSInputEng::kKeyboardId, kEnter);
    EXPECT_EQ(rig.screen->stepIndex, 1u);
    rig.tap(QorSInputEng::kFirstPadId, 9);  // the first pad is not this player's
    EXPECT_EQ(rig.screen->stepIndex, 1u);
    // This is the one input taken: code 9 at step 1. It stays down for the rest of the test and
    // must not fill any later step.
    rig.tap(QorSInputEng::kFirstPadId + 1, 9, false);  // held on
    EXPECT_EQ(rig.screen->stepIndex, 2u);
    rig.env.idle(5);
    EXPECT_EQ(rig.screen->stepIndex, 2u) << "held from the step before";
    rig.tap(QorSInputEng::kKeyboardId, kBackspace);
    EXPECT_EQ(rig.screen->stepIndex, 1u);
    while (rig.screen->isBusy()) rig.tap(QorSInputEng::kKeyboardId, kEnter);
    std::string expected = "bFirst=1\n";
    // Step 1 belongs to button 6. Its 9 survives both stepping back to it and skipping it with
    // Enter, while buttons that were just skipped are written as 127.
    for (uint32_t button = 0; button < cConfig::kButtonCount; ++button) {
        expected += std::string(cConfig::buttonKey(button)) + "=" + (button == 6 ? "9" : "127") + "\n";
    }
    const std::string text = rig.file();
    const std::size_t section = text.find("[PadCalibration2]\n");
    // Stops the test if the section is absent, because npos + 18 would wrap round to 17 and
    // compare unrelated text. The 18 is the length of the heading with its line break.
    ASSERT_NE(section, std::string::npos) << text;
    EXPECT_EQ(text.substr(section + 18, expected.size()), expected);
    EXPECT_EQ(text.find("[PadCalibration1]"), std::string::npos);
}

TEST(SubCalibration, EscapeDiscardsTheRun) {
    CalibrationRig rig(0);
    // One input is taken first, so there is something to discard. No file may exist afterwards,
    // which means nothing is written while the run is still going.
    rig.tap(QorSInputEng::kFirstPadId, 3);
    rig.tap(QorSInputEng::kKeyboardId, kEscape);
    rig.env.idle(2);
    EXPECT_FALSE(rig.screen->isBusy());
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "config.ini"));
}

} // namespace
