/*
 * Translates SDL keys into the window layer's virtual-key codes in two separate steps. The first
 * tries the key symbol for letters and digits, then falls back on the scan code, and keeps the
 * left and right modifiers apart. The second folds those sided modifier codes into the shared
 * ones. Both are pure functions with no state, but folding loses the side, so a caller that needs
 * it must keep the first result.
 */
#include "platform/window/SdlKeyMap.h"

#include "platform/window/VirtualKey.h"

#include <SDL2/SDL_keyboard.h>

namespace wnd {

// The order of the tests matters: a symbol match wins over the key's position. On a French layout
// the key at SDL_SCANCODE_Q has the symbol 'a', so it returns kLetterA.
uint32_t virtualKeyFromSdl(int32_t keySymbol, int32_t scanCode) {
    if (keySymbol >= SDLK_a && keySymbol <= SDLK_z) {
        return vk::kLetterA + static_cast<uint32_t>(keySymbol - SDLK_a);
    }
    if (keySymbol >= SDLK_0 && keySymbol <= SDLK_9) {
        return vk::kDigit0 + static_cast<uint32_t>(keySymbol - SDLK_0);
    }
    // Reached when the symbol is no Latin letter or digit, as on a Cyrillic layout; the position
    // then picks the letter, so such a layout still yields letter codes.
    if (scanCode >= SDL_SCANCODE_A && scanCode <= SDL_SCANCODE_Z) {
        return vk::kLetterA + static_cast<uint32_t>(scanCode - SDL_SCANCODE_A);
    }
    // SDL numbers the digit row 1 to 9 and then 0, so 0 cannot join this run and has its own case
    // in the switch. The keypad below is split the same way.
    if (scanCode >= SDL_SCANCODE_1 && scanCode <= SDL_SCANCODE_9) {
        return vk::kDigit0 + 1 + static_cast<uint32_t>(scanCode - SDL_SCANCODE_1);
    }
    if (scanCode >= SDL_SCANCODE_F1 && scanCode <= SDL_SCANCODE_F12) {
        return vk::kF1 + static_cast<uint32_t>(scanCode - SDL_SCANCODE_F1);
    }
    // F13 does not follow F12 in SDL's scan codes, though the virtual keys run on without a gap:
    // F13 gives 0x70 + 12 = 0x7C.
    if (scanCode >= SDL_SCANCODE_F13 && scanCode <= SDL_SCANCODE_F24) {
        return vk::kF1 + 12 + static_cast<uint32_t>(scanCode - SDL_SCANCODE_F13);
    }
    if (scanCode >= SDL_SCANCODE_KP_1 && scanCode <= SDL_SCANCODE_KP_9) {
        return vk::kNumpad0 + 1 + static_cast<uint32_t>(scanCode - SDL_SCANCODE_KP_1);
    }
    switch (scanCode) {
    case SDL_SCANCODE_0: return vk::kDigit0;
    case SDL_SCANCODE_KP_0: return vk::kNumpad0;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return vk::kEnter;
    case SDL_SCANCODE_ESCAPE: return vk::kEscape;
    case SDL_SCANCODE_BACKSPACE: return vk::kBackspace;
    case SDL_SCANCODE_TAB: return vk::kTab;
    case SDL_SCANCODE_SPACE: return vk::kSpace;
    case SDL_SCANCODE_DELETE: return vk::kDelete;
    case SDL_SCANCODE_INSERT: return vk::kInsert;
    case SDL_SCANCODE_HOME: return vk::kHome;
    case SDL_SCANCODE_END: return vk::kEnd;
    case SDL_SCANCODE_PAGEUP: return vk::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return vk::kPageDown;
    case SDL_SCANCODE_LEFT: return vk::kLeft;
    case SDL_SCANCODE_RIGHT: return vk::kRight;
    case SDL_SCANCODE_UP: return vk::kUp;
    case SDL_SCANCODE_DOWN: return vk::kDown;
    case SDL_SCANCODE_LSHIFT: return vk::kLeftShift;
    case SDL_SCANCODE_RSHIFT: return vk::kRightShift;
    case SDL_SCANCODE_LCTRL: return vk::kLeftControl;
    case SDL_SCANCODE_RCTRL: return vk::kRightControl;
    case SDL_SCANCODE_LALT: return vk::kLeftAlt;
    case SDL_SCANCODE_RALT: return vk::kRightAlt;
    case SDL_SCANCODE_LGUI: return vk::kLeftSystem;
    case SDL_SCANCODE_RGUI: return vk::kRightSystem;
    case SDL_SCANCODE_APPLICATION: return vk::kApplication;
    case SDL_SCANCODE_PAUSE: return vk::kPause;
    case SDL_SCANCODE_CAPSLOCK: return vk::kCapsLock;
    case SDL_SCANCODE_PRINTSCREEN: return vk::kPrintScreen;
    case SDL_SCANCODE_NUMLOCKCLEAR: return vk::kNumLock;
    case SDL_SCANCODE_SCROLLLOCK: return vk::kScrollLock;
    case SDL_SCANCODE_KP_MULTIPLY: return vk::kMultiply;
    case SDL_SCANCODE_KP_PLUS: return vk::kAdd;
    case SDL_SCANCODE_KP_MINUS: return vk::kSubtract;
    case SDL_SCANCODE_KP_PERIOD: return vk::kDecimal;
    case SDL_SCANCODE_KP_DIVIDE: return vk::kDivide;
    case SDL_SCANCODE_SEMICOLON: return vk::kSemicolon;
    case SDL_SCANCODE_EQUALS: return vk::kEquals;
    case SDL_SCANCODE_COMMA: return vk::kComma;
    case SDL_SCANCODE_MINUS: return vk::kMinus;
    case SDL_SCANCODE_PERIOD: return vk::kPeriod;
    case SDL_SCANCODE_SLASH: return vk::kSlash;
    case SDL_SCANCODE_GRAVE: return vk::kBackquote;
    case SDL_SCANCODE_LEFTBRACKET: return vk::kLeftBracket;
    case SDL_SCANCODE_BACKSLASH: return vk::kBackslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::kRightBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::kQuote;
    // Zero tells the caller that the key has no virtual key.
    default: return vk::kNone;
    }
}

// For example, kRightShift (0xA1) becomes kShift (0x10). Codes without a shared form, the two
// system keys and kNone among them, pass through unchanged.
uint32_t messageKeyOf(uint32_t virtualKey) {
    switch (virtualKey) {
    case vk::kLeftShift: case vk::kRightShift: return vk::kShift;
    case vk::kLeftControl: case vk::kRightControl: return vk::kControl;
    case vk::kLeftAlt: case vk::kRightAlt: return vk::kAlt;
    default: return virtualKey;
    }
}

} // namespace wnd
