/*
 * Feeds SDL virtual joysticks through the pad service and checks the device records of the input
 * engine. A test changes a raw button or axis, calls pollKeyboard() once per frame and reads the
 * record by its id. Pads attached before start() are found by it; after later changes
 * enumerateDevices() has to run before the service sees new pads. The service is destroyed
 * together with the engine.
 */
#include "engine/app/QorSDirectInput.h"
#include "engine/app/QorSInputEng.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// These are SDL's own game controller numbers, which a virtual joystick of the controller type
// uses for its raw buttons. They differ from the pad codes: the left shoulder is button 9 here but
// reads as code 4.
enum VirtualButton { kA = 0, kB = 1, kLeftShoulder = 9, kDpadUp = 11, kDpadRight = 14 };
enum VirtualAxis { kLeftX = 0, kLeftY = 1, kLeftTrigger = 4, kRightTrigger = 5 };

class PadsFixture : public testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<QorSInputEng>();
        // No key is ever held, so the results do not depend on a real keyboard.
        engine_->setKeyStateReader([](uint32_t) -> uint16_t { return 0; });
    }
    void TearDown() override {
        // The test opened these handles itself and closes them while the pad service still exists.
        for (SDL_Joystick* j : handles_) {
            SDL_JoystickClose(j);
        }
        engine_.reset();  // takes the pad service with it
        EXPECT_EQ(QorSDirectInput::instance(), nullptr);
    }
    void start() {
        new QorSDirectInput();
        QorSDirectInput::instance()->start(engine_.get());
        ASSERT_TRUE(QorSDirectInput::instance()->isStarted());
    }
    SDL_Joystick* attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Six axes and fifteen buttons cover the highest numbers in the enums above, 5 and 14.
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        // Triggers rest at the bottom of their raw range.
        SDL_JoystickSetVirtualAxis(handle, kLeftTrigger, -32768);
        SDL_JoystickSetVirtualAxis(handle, kRightTrigger, -32768);
        handles_.push_back(handle);
        return handle;
    }
    // Detaching needs a device index, and indexes shift when devices come or go. The instance id
    // stays with the handle, so it is used to find the current index.
    void detach(SDL_Joystick* handle) {
        SDL_JoystickID id = SDL_JoystickInstanceID(handle);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
            }
        }
    }
    const QorInputDevice& pad(uint32_t id) const { return engine_->device(id); }

    std::unique_ptr<QorSInputEng> engine_;
    std::vector<SDL_Joystick*> handles_;
};

TEST_F(PadsFixture, PadsGetIdsFromSixteenAndReadTheirCodes) {
    SDL_Joystick* first = attach("First Pad");
    start();
    ASSERT_EQ(QorSDirectInput::instance()->padCount(), 1u);
    EXPECT_EQ(pad(16).name.compare("First Pad"), 0);

    engine_->pollKeyboard();
    for (int code = 0; code < 48; ++code) {
        EXPECT_EQ(pad(16).current[code], 0) << code;  // nothing is held at rest
    }

    SDL_JoystickSetVirtualButton(first, kLeftShoulder, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(first, kDpadUp, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(first, kDpadRight, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(first, kLeftTrigger, 32767);
    SDL_JoystickSetVirtualAxis(first, kLeftX, -32768);
    SDL_JoystickSetVirtualAxis(first, kLeftY, -32768);
    engine_->pollKeyboard();
    const QorInputDevice& record = pad(16);
    EXPECT_EQ(record.current[4], 1);   // the default binding of "L"
    // The two held directions become one diagonal hat position, which sets both neighbouring
    // codes.
    EXPECT_EQ(record.current[44], 1);  // hat up
    EXPECT_EQ(record.current[45], 1);  // and right
    EXPECT_EQ(record.current[36], 1);  // "LT"
    // The stick's full left and full up lie beyond the threshold, so the analog axes also appear
    // as the button-like codes 32 and 34.
    EXPECT_EQ(record.current[32], 1);
    EXPECT_EQ(record.current[34], 1);
    // The pad shares the keyboard's repeat counter: 16 is its value in the frame of the press.
    EXPECT_EQ(record.repeat[4], 16);
    EXPECT_FLOAT_EQ(record.analog[0], -1.0f);
    EXPECT_FLOAT_EQ(record.analog[2], 1.0f);  // stick up reads positive

    // A pad plugged in later gets the next id at the next look.
    SDL_Joystick* second = attach("Second Pad");
    QorSDirectInput::instance()->enumerateDevices();
    ASSERT_EQ(QorSDirectInput::instance()->padCount(), 2u);
    SDL_JoystickSetVirtualButton(second, kB, SDL_PRESSED);
    engine_->pollKeyboard();
    EXPECT_EQ(pad(17).current[1], 1);
    EXPECT_EQ(pad(17).name.compare("Second Pad"), 0);

    // Inactive, the pads are not polled and read as released.
    engine_->setActive(false);
    engine_->pollKeyboard();
    EXPECT_EQ(pad(17).current[1], 0);
    EXPECT_EQ(pad(17).previous[1], 1);
    EXPECT_EQ(pad(16).analog[0], 0.0f);
}

TEST_F(PadsFixture, AnUnpluggedPadReadsReleasedAndKeepsItsIdWhenItComesBack) {
    SDL_Joystick* first = attach("Pad");
    start();
    SDL_JoystickSetVirtualButton(first, kA, SDL_PRESSED);
    engine_->pollKeyboard();
    ASSERT_EQ(pad(16).current[0], 1);

    detach(first);
    engine_->pollKeyboard();
    EXPECT_EQ(pad(16).current[0], 0);
    EXPECT_EQ(pad(16).previous[0], 1);
    EXPECT_EQ(pad(16).analog[0], 0.0f);
    QorSDirectInput::instance()->enumerateDevices();
    // The count stays at 1 because the record is kept for the absent pad. That lets the same pad
    // take id 16 again below.
    EXPECT_EQ(QorSDirectInput::instance()->padCount(), 1u);

    SDL_Joystick* again = attach("Pad");
    QorSDirectInput::instance()->enumerateDevices();
    EXPECT_EQ(QorSDirectInput::instance()->padCount(), 1u);  // the same pad, not a new one
    SDL_JoystickSetVirtualButton(again, kA, SDL_PRESSED);
    engine_->pollKeyboard();
    EXPECT_EQ(pad(16).current[0], 1);
    // findDevice() gives null for an id without a record, which shows that the returning pad did
    // not also use up the next id.
    EXPECT_EQ(engine_->findDevice(17), nullptr);
}

} // namespace
