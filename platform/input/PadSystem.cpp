/*
 * Tracks joysticks through SDL and ties each one to a slot whose instance identity outlasts SDL's
 * own ids. refresh reconciles the slots with SDL's device list; attachedPads and createDevice
 * begin with it, and acquire falls back on it when a device's pad is gone. A PadDevice keeps a
 * reference to its PadSystem and its pad's identity, so it can find the pad again through the slot
 * and reopen it under a new id. For current readings, a caller acquires the device, polls, then
 * calls getState.
 */
#include "platform/input/PadSystem.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace pad {

std::unique_ptr<PadSystem> PadSystem::create(std::string* error) {
    // Pads are read while the window is in the background too; the engine decides whether to.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // Devices are found by polling on the main thread, so their events would only pile up.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<PadSystem>(new PadSystem());
}

PadSystem::~PadSystem() {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

// SDL's device indices shift as pads come and go, while an instance id holds for one attachment.
// Slots therefore store ids, and the index is looked up just before use. Returns -1 when the
// joystick is no longer listed.
int PadSystem::deviceIndexOf(int32_t joystickId) const {
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == joystickId) {
            return i;
        }
    }
    return -1;
}

// The pointer leads into slots_ and can dangle once refresh appends a slot, so use it before the
// next refresh.
PadSystem::Slot* PadSystem::slotOf(const InstanceId& instance) {
    for (Slot& slot : slots_) {
        if (slot.instance == instance) {
            return &slot;
        }
    }
    return nullptr;
}

// Gives every attached joystick a slot. A joystick that comes back with the SDL identity and
// device path of a slot whose joystick is gone takes that slot over, so a pad plugged in again
// keeps its instance identity.
void PadSystem::refresh() {
    SDL_JoystickUpdate();
    for (Slot& slot : slots_) {
        // Departed joysticks are marked before new ones are matched, so a pad that was unplugged
        // and replugged between two calls finds its slot free in the same pass. The slot itself
        // stays, as it holds the identity.
        if (slot.joystickId >= 0 && deviceIndexOf(slot.joystickId) < 0) {
            slot.joystickId = -1;
        }
    }
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        int32_t id = SDL_JoystickGetDeviceInstanceID(i);
        bool known = false;
        for (const Slot& slot : slots_) {
            known = known || slot.joystickId == id;
        }
        // A negative id is SDL's failure value; stored in a slot it would read as unplugged.
        if (known || id < 0) {
            continue;
        }
        SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        std::array<uint8_t, 16> sdlGuid{};
        std::memcpy(sdlGuid.data(), guid.data, sdlGuid.size());
        const char* path = SDL_JoystickPathForIndex(i);
        // Without a path the match rests on the GUID alone, and the first free slot with that GUID
        // and no path is taken.
        std::string devicePath = path ? path : "";
        Slot* reused = nullptr;
        for (Slot& slot : slots_) {
            // Requiring a free slot keeps two attached pads of one model from sharing an identity.
            if (slot.joystickId < 0 && slot.sdlGuid == sdlGuid && slot.path == devicePath) {
                reused = &slot;
                break;
            }
        }
        if (!reused) {
            Slot slot;
            slot.sdlGuid = sdlGuid;
            slot.path = devicePath;
            // SDL's identity names the model; the count makes two pads of one model distinct.
            std::memcpy(slot.instance.data(), sdlGuid.data(), 12);
            // The count starts at 1 and goes into bytes 12 to 15, low byte first: 258 is stored as
            // 2, 1, 0, 0. It lives in this PadSystem, so identities depend on the order in which
            // pads were first seen.
            ++minted_;
            for (int b = 0; b < 4; ++b) {
                slot.instance[12 + b] = static_cast<uint8_t>(minted_ >> (8 * b));
            }
            slots_.push_back(slot);
            // Taken after push_back, which may move the slots.
            reused = &slots_.back();
        }
        reused->joystickId = id;
    }
}

// Listing follows SDL's order, not slot order, and leaves out slots whose pad is unplugged.
std::vector<PadInstance> PadSystem::attachedPads() {
    refresh();
    std::vector<PadInstance> pads;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        int32_t id = SDL_JoystickGetDeviceInstanceID(i);
        for (const Slot& slot : slots_) {
            if (slot.joystickId == id) {
                PadInstance pad;
                pad.instance = slot.instance;
                pad.gameController = SDL_IsGameController(i) == SDL_TRUE;
                const char* name = pad.gameController ? SDL_GameControllerNameForIndex(i) : SDL_JoystickNameForIndex(i);
                // SDL may have no name for a device and return null, which a std::string cannot be
                // built from.
                pad.productName = name ? name : "";
                pads.push_back(std::move(pad));
                break;
            }
        }
    }
    return pads;
}

std::unique_ptr<PadDevice> PadSystem::createDevice(const InstanceId& instance) {
    refresh();
    Slot* slot = slotOf(instance);
    if (!slot || slot->joystickId < 0) {
        return nullptr;
    }
    // slot is still valid here because nothing since slotOf has changed slots_.
    int index = deviceIndexOf(slot->joystickId);
    PadInstance info;
    info.instance = instance;
    info.gameController = index >= 0 && SDL_IsGameController(index) == SDL_TRUE;
    const char* name = info.gameController ? SDL_GameControllerNameForIndex(index) : SDL_JoystickNameForIndex(index);
    info.productName = name ? name : "";
    std::unique_ptr<PadDevice> device(new PadDevice(*this, std::move(info)));
    // On failure the device is destroyed on return, and its destructor releases whatever was
    // opened.
    if (index < 0 || !device->open(index)) {
        return nullptr;
    }
    return device;
}

PadDevice::~PadDevice() {
    close();
}

// Drops earlier handles first, so acquire can call it to rebind a device whose pad came back.
bool PadDevice::open(int deviceIndex) {
    close();
    if (SDL_IsGameController(deviceIndex)) {
        controller_ = SDL_GameControllerOpen(deviceIndex);
        // This joystick belongs to the controller and must not be closed on its own; see close.
        joystick_ = controller_ ? SDL_GameControllerGetJoystick(controller_) : nullptr;
    } else {
        joystick_ = SDL_JoystickOpen(deviceIndex);
    }
    if (!joystick_) {
        // Also releases a controller that opened but gave no joystick.
        close();
        return false;
    }
    joystickId_ = SDL_JoystickInstanceID(joystick_);
    return true;
}

// Closing a controller releases its joystick too, so just one of the two handles is closed.
// Clearing the pointers makes a second call harmless.
void PadDevice::close() {
    if (controller_) {
        SDL_GameControllerClose(controller_);
    } else if (joystick_) {
        SDL_JoystickClose(joystick_);
    }
    controller_ = nullptr;
    joystick_ = nullptr;
    joystickId_ = -1;
}

bool PadDevice::acquire() {
    // While the pad is still attached the open handles stay in use, which makes repeated calls
    // cheap.
    if (joystick_ && SDL_JoystickGetAttached(joystick_)) {
        return true;
    }
    system_.refresh();
    // The pad may be back under a new SDL id; the slot found by identity supplies it.
    PadSystem::Slot* slot = system_.slotOf(info_.instance);
    if (!slot || slot->joystickId < 0) {
        close();
        return false;
    }
    int index = system_.deviceIndexOf(slot->joystickId);
    return index >= 0 && open(index);
}

void PadDevice::poll() {
    // Updates every open joystick, not just this one.
    SDL_JoystickUpdate();
}

// Returns the values of SDL's last update, so poll must run first to see new input. On false,
// state is left as it was.
bool PadDevice::getState(JoyState& state) const {
    if (!joystick_ || !SDL_JoystickGetAttached(joystick_)) {
        return false;
    }
    // Whatever the pad lacks keeps its rest value: axes 0, hats centred, buttons up.
    state = JoyState{};
    if (controller_) {
        auto axis = [this](SDL_GameControllerAxis a) {
            return static_cast<int32_t>(SDL_GameControllerGetAxis(controller_, a));
        };
        auto held = [this](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(controller_, b) != 0;
        };
        state.x = scaleAxis(axis(SDL_CONTROLLER_AXIS_LEFTX));
        state.y = scaleAxis(axis(SDL_CONTROLLER_AXIS_LEFTY));
        state.rotationX = scaleAxis(axis(SDL_CONTROLLER_AXIS_RIGHTX));
        state.rotationY = scaleAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
        // Triggers rest at 0 and reach 32767, so left alone gives 127, right alone -127, and both
        // fully pulled cancel to 0.
        state.z = scaleAxis(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        // The position in this list is the button's index in the record, so reordering it changes
        // what callers read. The remaining buttons stay 0.
        static constexpr SDL_GameControllerButton kOrder[] = {
            SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
            SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
            SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
            SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_START,
            SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
            SDL_CONTROLLER_BUTTON_GUIDE,       SDL_CONTROLLER_BUTTON_MISC1,
            SDL_CONTROLLER_BUTTON_PADDLE1,     SDL_CONTROLLER_BUTTON_PADDLE2,
            SDL_CONTROLLER_BUTTON_PADDLE3,     SDL_CONTROLLER_BUTTON_PADDLE4,
            SDL_CONTROLLER_BUTTON_TOUCHPAD,
        };
        for (size_t i = 0; i < std::size(kOrder); ++i) {
            state.buttons[i] = held(kOrder[i]) ? 0x80 : 0;
        }
        state.pov[0] = povAngle(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                                held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), held(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        return true;
    }
    // Other joysticks have no known layout, so their axes fill the record in SDL's order; a
    // seventh axis onward is ignored.
    int32_t* axes[6] = {&state.x, &state.y, &state.z, &state.rotationX, &state.rotationY, &state.rotationZ};
    int axisCount = SDL_JoystickNumAxes(joystick_);
    for (int i = 0; i < 6 && i < axisCount; ++i) {
        *axes[i] = scaleAxis(SDL_JoystickGetAxis(joystick_, i));
    }
    int hatCount = SDL_JoystickNumHats(joystick_);
    // Each loop stops at the smaller of the record's capacity and the pad's own count.
    for (int i = 0; i < 4 && i < hatCount; ++i) {
        Uint8 hat = SDL_JoystickGetHat(joystick_, i);
        state.pov[static_cast<size_t>(i)] = povAngle(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
    }
    int buttonCount = SDL_JoystickNumButtons(joystick_);
    for (int i = 0; i < 32 && i < buttonCount; ++i) {
        state.buttons[static_cast<size_t>(i)] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
    }
    return true;
}

} // namespace pad
