/*
 * Checks how SDL keys become virtual key codes and how the table of held keys answers for them. A
 * key symbol and its physical position go through virtualKeyFromSdl to a code that tells left from
 * right modifiers, and messageKeyOf then folds the two sides into one shared code. KeyStateTable
 * keeps the sided codes and works out the shared ones when asked.
 */
#include "platform/window/KeyStateTable.h"
#include "platform/window/SdlKeyMap.h"
#include "platform/window/VirtualKey.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlKeyMap, SdlKeysGiveTheVirtualKeysOfTheKeyTable) {
    // sym is what the layout types and scan is the physical position; rows where the two disagree
    // show which one wins. An unknown key must give 0.
    struct Case { SDL_Keycode sym; SDL_Scancode scan; uint32_t key; };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0x41},
        {SDLK_z, SDL_SCANCODE_Z, 0x5A},
        {SDLK_q, SDL_SCANCODE_A, 0x51},            // letters follow the layout
        {0x3b1, SDL_SCANCODE_A, 0x41},             // a non-Latin layout falls back to the position
        {SDLK_0, SDL_SCANCODE_0, 0x30},
        {SDLK_9, SDL_SCANCODE_9, 0x39},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0x31},    // a layout whose digit row types symbols
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F11, SDL_SCANCODE_F11, 0x7A},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0xA0},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0xA1},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0xA2},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0xA3},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0xA4},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0xA5},
        {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        // The scancode name tells which row failed, since the loop carries on after a mismatch.
        EXPECT_EQ(wnd::virtualKeyFromSdl(c.sym, c.scan), c.key) << SDL_GetScancodeName(c.scan);
    }
    // Sided modifiers collapse to the shared code, while an ordinary key such as 0x41 passes
    // through unchanged.
    EXPECT_EQ(wnd::messageKeyOf(0xA1), wnd::vk::kShift);
    EXPECT_EQ(wnd::messageKeyOf(0xA2), wnd::vk::kControl);
    EXPECT_EQ(wnd::messageKeyOf(0xA5), wnd::vk::kAlt);
    EXPECT_EQ(wnd::messageKeyOf(0x41), 0x41u);
}

TEST(KeyStateTable, ModifiersReadDownFromEitherSide) {
    wnd::KeyStateTable keys;
    keys.setDown(wnd::vk::kRightControl, true);
    keys.setDown(999, true);  // out of range: ignored
    // Only the right key was set, so the shared code reads down but the left one stays up; 0x8000
    // is the down bit.
    EXPECT_EQ(keys.asyncKeyState(wnd::vk::kControl), 0x8000);
    EXPECT_EQ(keys.asyncKeyState(wnd::vk::kRightControl), 0x8000);
    EXPECT_EQ(keys.asyncKeyState(wnd::vk::kLeftControl), 0);
    EXPECT_EQ(keys.asyncKeyState(999), 0);
    keys.releaseAll();
    EXPECT_EQ(keys.asyncKeyState(wnd::vk::kControl), 0);
}

} // namespace
