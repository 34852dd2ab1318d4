// A virtual game controller for the real-program runs.
#pragma once

#include "tests/game/main/ProgramRun.h"

#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace programrun {

// SDL's button and axis numbers of a virtual game controller with 15 buttons and 6 axes.
enum VirtualButton { kA = 0, kB, kX, kY, kBack, kGuide, kStart, kLeftStick, kRightStick, kLeftShoulder,
                     kRightShoulder, kDpadUp, kDpadDown, kDpadLeft, kDpadRight };
enum VirtualAxis { kLeftX = 0, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger };

// A controller attached before the program starts, so that the program finds it as its first
// pad. Its triggers rest at the bottom of their range, as real ones do.
class VirtualPad {
public:
    VirtualPad() {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.vendor_id = 0x45e;
        desc.product_id = 0x28e;
        desc.name = "Virtual Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        handle_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
        rest(kLeftTrigger);
        rest(kRightTrigger);
    }
    ~VirtualPad() {
        if (handle_ != nullptr) SDL_JoystickClose(handle_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool attached() const { return handle_ != nullptr; }

    // A button held for two frames, then let go, and `after` frames more.
    void press(ProgramRun& run, int button, unsigned after = 1) {
        SDL_JoystickSetVirtualButton(handle_, button, SDL_PRESSED);
        run.runTo(run.frames() + 2);
        SDL_JoystickSetVirtualButton(handle_, button, SDL_RELEASED);
        run.runTo(run.frames() + after);
    }
    // A button held until `done` holds, at most `limit` frames, then let go for one frame; false
    // when it never held.
    bool holdUntil(ProgramRun& run, int button, const std::function<bool()>& done, unsigned limit) {
        SDL_JoystickSetVirtualButton(handle_, button, SDL_PRESSED);
        const bool reached = run.runUntil(done, limit);
        SDL_JoystickSetVirtualButton(handle_, button, SDL_RELEASED);
        run.runTo(run.frames() + 1);
        return reached;
    }
    // An axis pushed to one end for two frames, then back to rest.
    void push(ProgramRun& run, int axis, bool positive) {
        SDL_JoystickSetVirtualAxis(handle_, axis, positive ? 32767 : -32768);
        run.runTo(run.frames() + 2);
        if (axis == kLeftTrigger || axis == kRightTrigger) {
            rest(axis);
        } else {
            SDL_JoystickSetVirtualAxis(handle_, axis, 0);
        }
        run.runTo(run.frames() + 1);
    }

private:
    void rest(int axis) { SDL_JoystickSetVirtualAxis(handle_, axis, -32768); }
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

// The first player's section of config.ini as the calibration screen leaves it for this
// controller when its A and B are named the other way round: its A reads as the pad's logical B
// and its B as the logical A, which decides.
inline constexpr const char* kFirstPadCalibration =
    "[PadCalibration1]\n"
    "bFirst=0\nA=1\nB=0\nX=2\nY=3\nUP=44\nRIGHT=45\nDOWN=46\nLEFT=47\nVIEW=6\nMENU=7\n"
    "L=4\nR=5\nLT=36\nRT=37\nSTICK_L=127\nSTICK_R=127\nSTICK_LL=32\nSTICK_LR=33\n"
    "STICK_LU=34\nSTICK_LD=35\nSTICK_RL=127\nSTICK_RR=127\nSTICK_RU=127\nSTICK_RD=127\n";

// The folder's config.ini with that section in place of the one its first run wrote, so that
// the next run reads the pad without calibrating it first.
inline void calibrateFirstPad(const ProgramFolder& folder) {
    std::string config = readText(folder.bin() / "config.ini");
    const size_t start = config.find("[PadCalibration1]");
    if (start != std::string::npos) {
        const size_t end = config.find("\n[", start);
        config.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }
    if (!config.empty() && config.back() != '\n') config += '\n';
    config += kFirstPadCalibration;
    writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

} // namespace programrun
