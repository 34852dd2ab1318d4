// A virtual game controller for the real-program runs.
#pragma once

#include "tests/game/main/ProgramRun.h"

#include <SDL2/SDL.h>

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

} // namespace programrun
