// The program driven by a virtual game controller: the calibration takes each of the eighteen
// buttons from the pad and writes the player's section of config.ini; a pad is read only once it
// is calibrated, and then it leads from the title into the pad page of the options, where it
// gives jump a new button, and back.
#include "game/app/InputManager.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace programrun;

namespace {

// The first pad button (a logical button) of an action for the first player.
uint32_t padButtonOf(int action) { return Input::cManager::instance()->player(0).actions[action][2].code; }

TEST(PadRun, ThePadCalibratesItselfThenGivesJumpANewButtonOnThePadPage) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ProgramRun run(folder);
    // The first run left the pad uncalibrated, so the keyboard leads into its calibration.
    run.runTo(187);
    run.press(kEnterCode);
    run.runTo(run.frames() + 10);
    for (int row = 0; row < 2; ++row) {
        run.press(kDownCode);
        run.runTo(run.frames() + 10);
    }
    run.press(kEnterCode);
    // The screen fades in, then shows the first button before it asks for it.
    run.runTo(run.frames() + 240);
    auto next = [&run] { run.runTo(run.frames() + 30); };
    for (int button : {kDpadUp, kDpadDown, kDpadLeft, kDpadRight}) {
        pad.press(run, button);
        next();
    }
    for (auto [axis, positive] : {std::pair{kLeftY, false}, {kLeftY, true}, {kLeftX, false}, {kLeftX, true}}) {
        pad.push(run, axis, positive);
        next();
    }
    // A and B named the other way round.
    for (int button : {kB, kA, kX, kY, kLeftShoulder, kRightShoulder}) {
        pad.press(run, button);
        next();
    }
    pad.push(run, kLeftTrigger, true);
    next();
    pad.push(run, kRightTrigger, true);
    next();
    pad.press(run, kStart);
    next();
    pad.press(run, kBack);
    run.runTo(run.frames() + 200);
    const std::string file = readText(folder.bin() / "config.ini");
    const std::string section = kFirstPadCalibration;
    EXPECT_NE(file.find(section), std::string::npos) << file;

    // Back at the title, the pad leads: the prompt, down to the options, the pad page. Its
    // decide is now the pad's B, which the calibration named A.
    pad.press(run, kB);
    run.runTo(run.frames() + 10);
    pad.press(run, kDpadDown);
    run.runTo(run.frames() + 10);
    pad.press(run, kB);
    run.runTo(run.frames() + 120);
    pad.press(run, kDpadDown);
    run.runTo(run.frames() + 10);
    pad.press(run, kB);
    run.runTo(run.frames() + 60);
    // The jump row waits for a button; X, attack's, is taken, and attack gets jump's A.
    pad.press(run, kDpadDown);
    run.runTo(run.frames() + 10);
    pad.press(run, kB);
    run.runTo(run.frames() + 5);
    ASSERT_EQ(padButtonOf(1), 0u);
    pad.press(run, kX);
    run.runTo(run.frames() + 5);
    EXPECT_EQ(padButtonOf(1), 2u);
    EXPECT_EQ(padButtonOf(2), 0u);
    EXPECT_EQ(padButtonOf(8), 0u) << "decide keeps A";
}

} // namespace
