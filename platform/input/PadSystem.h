#pragma once
// The pads SDL sees, offered the way the classic joystick interface offers them: each attached
// pad has an instance identity that survives unplugging and plugging in again, a device opened
// by that identity reads JoyState records, and a pad SDL knows as a game controller reads in the
// layout of an Xbox pad (buttons A, B, X, Y, LB, RB, Back, Start, left and right stick; both
// triggers on the Z axis, left positive; the d-pad as hat 0), so nothing reads as held at rest.
// Main thread only; SDL's joystick events are not used, devices are found by polling.
#include "platform/input/JoyState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_Joystick;
struct _SDL_GameController;

namespace pad {

using InstanceId = std::array<uint8_t, 16>;

struct PadInstance {
    InstanceId instance{};
    std::string productName;  // UTF-8
    bool gameController = false;
};

class PadDevice;

class PadSystem {
public:
    // Starts SDL's joystick and game-controller support; nothing, with SDL's reason in error,
    // when it cannot start (the program then has the keyboard only).
    static std::unique_ptr<PadSystem> create(std::string* error = nullptr);
    ~PadSystem();  // every PadDevice must be gone first
    PadSystem(const PadSystem&) = delete;
    PadSystem& operator=(const PadSystem&) = delete;

    // The pads attached now, in SDL's order, after taking in plugging and unplugging.
    std::vector<PadInstance> attachedPads();
    // Opens the attached pad of that instance; nothing when it is not attached or fails to open.
    std::unique_ptr<PadDevice> createDevice(const InstanceId& instance);

private:
    friend class PadDevice;
    struct Slot {
        InstanceId instance{};
        std::array<uint8_t, 16> sdlGuid{};
        std::string path;
        int32_t joystickId = -1;  // SDL's id of the attached joystick, -1 while unplugged
    };
    PadSystem() = default;
    void refresh();
    Slot* slotOf(const InstanceId& instance);
    int deviceIndexOf(int32_t joystickId) const;

    std::vector<Slot> slots_;
    uint32_t minted_ = 0;
};

class PadDevice {
public:
    ~PadDevice();
    PadDevice(const PadDevice&) = delete;
    PadDevice& operator=(const PadDevice&) = delete;

    // Still answers after the pad was unplugged.
    const PadInstance& info() const { return info_; }
    // (Re)binds the device to its pad; false while the pad is unplugged.
    bool acquire();
    // Takes in the pad's newest input.
    void poll();
    // Reads the pad; false when it is unplugged or was not acquired since.
    bool getState(JoyState& state) const;

private:
    friend class PadSystem;
    PadDevice(PadSystem& system, PadInstance info) : system_(system), info_(std::move(info)) {}
    bool open(int deviceIndex);
    void close();

    PadSystem& system_;
    PadInstance info_;
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
    int32_t joystickId_ = -1;
};

} // namespace pad
