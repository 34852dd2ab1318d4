/*
 * Drives the pad system with SDL's virtual joysticks, so no hardware is needed. A test attaches a
 * pad, sets raw axes, buttons and hats through the SDL handle it gets back, and then reads the
 * same pad through a PadDevice as a JoyState. The two sides meet only inside SDL, which is why a
 * device is polled before its state is compared. The tests cover the game controller layout, the
 * raw layout of other pads, and pads that are unplugged and plugged in again.
 */
#include "platform/input/PadSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// SDL's own button and axis numbers of a virtual game controller with 15 buttons and 6 axes.
enum VirtualButton { kA = 0, kB, kX, kY, kBack, kGuide, kStart, kLeftStick, kRightStick, kLeftShoulder,
                     kRightShoulder, kDpadUp, kDpadDown, kDpadLeft, kDpadRight };
enum VirtualAxis { kLeftX = 0, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger };

class PadFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        system_ = pad::PadSystem::create(&error);
        ASSERT_TRUE(system_) << error;
    }
    void TearDown() override {
        // The handles are closed while the pad system still exists, because an SDL joystick handle
        // must not be used once SDL's joystick subsystem has shut down. Handles of detached pads
        // are in the list too and still need closing.
        for (SDL_Joystick* j : handles_) {
            SDL_JoystickClose(j);
        }
        system_.reset();
    }

    // Attaches a virtual pad and returns the handle that drives it.
    SDL_Joystick* attach(bool controller, const char* name = "Test Pad", Uint16 product = 0x28e) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // The type selects the layout under test. A game controller gets 15 buttons and no hat, as
        // its directional pad is four of those buttons; the other kind gets 12 buttons and two
        // hats.
        desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 6;
        desc.nbuttons = controller ? 15 : 12;
        desc.nhats = controller ? 0 : 2;
        desc.vendor_id = 0x45e;
        desc.product_id = product;
        desc.name = name;
        // This is a device index, which can shift when pads come or go, so it is used at once to
        // open the handle and not kept.
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr);
        handles_.push_back(handle);
        return handle;
    }
    // SDL detaches by device index, but a handle only knows its instance id, so the current index
    // is looked up first. The handle stays open and remains in handles_ for TearDown() to close.
    void detach(SDL_Joystick* handle) {
        SDL_JoystickID id = SDL_JoystickInstanceID(handle);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
        ADD_FAILURE() << "pad not attached";
    }
    // Opens the one attached pad. With none attached it records a failure and returns null, so
    // callers assert on the result before using it.
    std::unique_ptr<pad::PadDevice> openOnly() {
        std::vector<pad::PadInstance> pads = system_->attachedPads();
        EXPECT_EQ(pads.size(), 1u);
        return pads.empty() ? nullptr : system_->createDevice(pads[0].instance);
    }
    // Values set on a virtual joystick show up only after SDL's next joystick update, so poll()
    // has to come before getState(). Use this only for a pad that should be readable, as a failed
    // read counts as a test failure.
    pad::JoyState read(pad::PadDevice& device) {
        pad::JoyState state;
        device.poll();
        EXPECT_TRUE(device.getState(state));
        return state;
    }

    std::unique_ptr<pad::PadSystem> system_;
    std::vector<SDL_Joystick*> handles_;
};

TEST_F(PadFixture, AGameControllerReadsInTheXboxLayoutAndNothingIsHeldAtRest) {
    SDL_Joystick* pad = attach(true);
    std::unique_ptr<pad::PadDevice> device = openOnly();
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->info().gameController);
    EXPECT_EQ(device->info().productName, "Test Pad");
    ASSERT_TRUE(device->acquire());

    // A virtual controller's triggers rest at the bottom of their raw range, as real ones do.
    SDL_JoystickSetVirtualAxis(pad, kLeftTrigger, -32768);
    SDL_JoystickSetVirtualAxis(pad, kRightTrigger, -32768);
    pad::JoyState rest = read(*device);
    EXPECT_EQ(rest.x, 0);
    // Both triggers share z and pull it in opposite directions, so two triggers at rest balance at
    // 0.
    EXPECT_EQ(rest.z, 0);
    EXPECT_EQ(rest.rotationZ, 0);
    EXPECT_EQ(rest.pov[0], pad::kPovCentred);
    for (uint8_t b : rest.buttons) {
        EXPECT_EQ(b, 0);
    }

    // Pairs SDL's button number with the index in the record. The orders differ after the first
    // four: the left shoulder is SDL's 9 and reads as 4, while Back is SDL's 4 and reads as 6.
    struct Case { int sdlButton; size_t button; };
    const Case buttons[] = {{kA, 0}, {kB, 1}, {kX, 2}, {kY, 3}, {kLeftShoulder, 4}, {kRightShoulder, 5},
                            {kBack, 6}, {kStart, 7}, {kLeftStick, 8}, {kRightStick, 9}, {kGuide, 10}};
    for (const Case& c : buttons) {
        SDL_JoystickSetVirtualButton(pad, c.sdlButton, SDL_PRESSED);
        pad::JoyState state = read(*device);
        // The whole array is checked, so a press that also shows up under a second index fails.
        for (size_t i = 0; i < state.buttons.size(); ++i) {
            EXPECT_EQ(state.buttons[i], i == c.button ? 0x80 : 0) << "SDL button " << c.sdlButton << " read " << i;
        }
        // Without the release the next case would find two buttons held.
        SDL_JoystickSetVirtualButton(pad, c.sdlButton, SDL_RELEASED);
    }

    SDL_JoystickSetVirtualAxis(pad, kLeftX, -32768);
    SDL_JoystickSetVirtualAxis(pad, kLeftY, 32767);
    SDL_JoystickSetVirtualAxis(pad, kRightX, 32767);
    SDL_JoystickSetVirtualAxis(pad, kRightY, -32768);
    // The right trigger is still at the bottom from the start of the test, so z shows the left one
    // alone.
    SDL_JoystickSetVirtualAxis(pad, kLeftTrigger, 32767);
    SDL_JoystickSetVirtualButton(pad, kDpadUp, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, kDpadRight, SDL_PRESSED);
    pad::JoyState moved = read(*device);
    EXPECT_EQ(moved.x, -127);
    EXPECT_EQ(moved.y, 127);
    EXPECT_EQ(moved.rotationX, 127);
    EXPECT_EQ(moved.rotationY, -127);
    EXPECT_EQ(moved.z, 127);  // left trigger positive
    // The pad has no hat; the angle is made from the two directional buttons, up and right giving
    // 45 degrees.
    EXPECT_EQ(moved.pov[0], 4500u);

    // The left trigger has to go back to rest first, or it would cancel the right one.
    SDL_JoystickSetVirtualAxis(pad, kLeftTrigger, -32768);
    SDL_JoystickSetVirtualAxis(pad, kRightTrigger, 32767);
    EXPECT_EQ(read(*device).z, -127);
    SDL_JoystickSetVirtualAxis(pad, kLeftTrigger, 32767);
    EXPECT_EQ(read(*device).z, 0);  // both pulled cancel, as on the shared axis of an Xbox pad
}

TEST_F(PadFixture, AnUnknownPadReadsItsRawAxesHatsAndButtons) {
    SDL_Joystick* pad = attach(false);
    std::unique_ptr<pad::PadDevice> device = openOnly();
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->info().gameController);
    SDL_JoystickSetVirtualAxis(pad, 2, -32768);
    SDL_JoystickSetVirtualAxis(pad, 5, 32767);
    // Left and down lie between 18000 and 27000, hence 22500. The second hat is at rest and a
    // third does not exist; both read as centred.
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFTDOWN);
    // The last of this pad's 12 buttons; index 12 below has no button behind it and reads as
    // released.
    SDL_JoystickSetVirtualButton(pad, 11, SDL_PRESSED);
    // This device reads without an explicit acquire() from the test; the call matters after a pad
    // has been unplugged, as the next test shows.
    pad::JoyState state = read(*device);
    EXPECT_EQ(state.z, -127);
    EXPECT_EQ(state.rotationZ, 127);
    EXPECT_EQ(state.pov[0], 22500u);
    EXPECT_EQ(state.pov[1], pad::kPovCentred);
    EXPECT_EQ(state.pov[2], pad::kPovCentred);
    EXPECT_EQ(state.buttons[11], 0x80);
    EXPECT_EQ(state.buttons[12], 0);
}

TEST_F(PadFixture, APadPluggedInAgainKeepsItsInstanceAndReadsAfterAcquire) {
    SDL_Joystick* first = attach(true);
    std::unique_ptr<pad::PadDevice> device = openOnly();
    ASSERT_TRUE(device);
    pad::InstanceId instance = device->info().instance;

    detach(first);
    pad::JoyState state;
    device->poll();
    EXPECT_FALSE(device->getState(state));
    EXPECT_FALSE(device->acquire());
    EXPECT_TRUE(system_->attachedPads().empty());
    EXPECT_EQ(device->info().instance, instance);  // the information outlives the pad

    // The same name and product as before, but a new SDL joystick, so the old handle no longer
    // drives the pad and presses go through this one.
    SDL_Joystick* again = attach(true);
    std::vector<pad::PadInstance> pads = system_->attachedPads();
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0].instance, instance);
    // The existing device object picks up the returned pad; there is no need to create another.
    ASSERT_TRUE(device->acquire());
    SDL_JoystickSetVirtualButton(again, kY, SDL_PRESSED);
    EXPECT_EQ(read(*device).buttons[3], 0x80);

    // Another pad of the same model is a pad of its own.
    attach(true);
    pads = system_->attachedPads();
    ASSERT_EQ(pads.size(), 2u);
    // Name and product are equal here, so an instance cannot be told from the model alone.
    EXPECT_NE(pads[0].instance, pads[1].instance);
    EXPECT_TRUE(system_->createDevice(pads[1].instance));
    pad::InstanceId unknown{};
    EXPECT_FALSE(system_->createDevice(unknown));
}

} // namespace
