// The keyboard's whole road: SDL key events, the window layer's key-state table, the per-frame
// poll of the keyboard engine.
#include "engine/app/QorSInputEng.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(KeyboardPath, SdlKeysReachTheKeyboardRecordAndFocusLossReleasesThem) {
    std::string error;
    std::unique_ptr<wnd::WindowSystem> system = wnd::WindowSystem::create(&error);
    ASSERT_TRUE(system) << error;
    QorSInputEng engine;
    engine.setKeyStateReader([&](uint32_t key) { return system->asyncKeyState(key); });
    std::unique_ptr<wnd::NativeWindow> window = wnd::NativeWindow::create(
        *system, {"keys", {0, 0, 320, 240}, true},
        [&](wnd::NativeWindow&, const wnd::WindowMessage& m) {
            if (m.id == wnd::MessageId::Activate) {
                engine.setActive(m.active);
            }
            return true;
        },
        &error);
    ASSERT_TRUE(window) << error;

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_z;
    key.key.keysym.scancode = SDL_SCANCODE_Z;
    SDL_PushEvent(&key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.clicks = 1;
    SDL_PushEvent(&button);
    int code = 0;
    system->drainMessages(code);
    engine.pollKeyboard();
    const QorInputDevice& keyboard = engine.device(QorSInputEng::kKeyboardId);
    EXPECT_EQ(keyboard.current[26], 1);  // Z
    EXPECT_EQ(keyboard.current[72], 1);  // right mouse button
    EXPECT_EQ(keyboard.repeat[26], 16);

    // A mouse button is a key like the others: its release is seen in the next poll, so one
    // click is one press, never a button left held.
    button.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&button);
    system->drainMessages(code);
    engine.pollKeyboard();
    EXPECT_EQ(keyboard.current[72], 0);
    EXPECT_EQ(keyboard.previous[72], 1);
    engine.pollKeyboard();
    EXPECT_EQ(keyboard.previous[72], 0);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = window->sdlWindowId();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    system->drainMessages(code);
    engine.pollKeyboard();
    EXPECT_EQ(keyboard.current[26], 0);
    EXPECT_EQ(keyboard.previous[26], 1);

    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    system->drainMessages(code);
    engine.pollKeyboard();
    EXPECT_EQ(keyboard.current[26], 0);  // what was held while away is not seen as held
    window.reset();
}

} // namespace
