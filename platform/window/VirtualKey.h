/*
 * Defines one number space for keyboard keys and mouse buttons, so a single code identifies
 * either. Letters, digits, keypad digits and function keys form unbroken runs, and the small
 * helpers at the end reach a member by its offset from the first code. Modifiers have both a
 * shared code and separate left and right codes.
 */
#pragma once
// Key codes of the window layer. They carry the numbers of the Windows virtual keys, because the
// engine's key table, its default key assignments and the saved settings are written in them.
#include <cstdint>

namespace wnd::vk {

// Also the result for an SDL key that has no mapping, so it must not be given to a real key.
constexpr uint32_t kNone = 0x00;
constexpr uint32_t kLeftButton = 0x01;
constexpr uint32_t kRightButton = 0x02;
constexpr uint32_t kMiddleButton = 0x04;
constexpr uint32_t kExtraButton1 = 0x05;
constexpr uint32_t kExtraButton2 = 0x06;
constexpr uint32_t kBackspace = 0x08;
constexpr uint32_t kTab = 0x09;
constexpr uint32_t kEnter = 0x0D;
constexpr uint32_t kShift = 0x10;
constexpr uint32_t kControl = 0x11;
constexpr uint32_t kAlt = 0x12;
constexpr uint32_t kPause = 0x13;
constexpr uint32_t kCapsLock = 0x14;
constexpr uint32_t kEscape = 0x1B;
constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kPageUp = 0x21;
constexpr uint32_t kPageDown = 0x22;
constexpr uint32_t kEnd = 0x23;
constexpr uint32_t kHome = 0x24;
constexpr uint32_t kLeft = 0x25;
constexpr uint32_t kUp = 0x26;
constexpr uint32_t kRight = 0x27;
constexpr uint32_t kDown = 0x28;
constexpr uint32_t kPrintScreen = 0x2C;
constexpr uint32_t kInsert = 0x2D;
constexpr uint32_t kDelete = 0x2E;
constexpr uint32_t kDigit0 = 0x30;   // to 0x39 for 9
constexpr uint32_t kLetterA = 0x41;  // to 0x5A for Z
constexpr uint32_t kLeftSystem = 0x5B;
constexpr uint32_t kRightSystem = 0x5C;
constexpr uint32_t kApplication = 0x5D;
constexpr uint32_t kNumpad0 = 0x60;  // to 0x69 for 9
constexpr uint32_t kMultiply = 0x6A;
constexpr uint32_t kAdd = 0x6B;
constexpr uint32_t kSubtract = 0x6D;
constexpr uint32_t kDecimal = 0x6E;
constexpr uint32_t kDivide = 0x6F;
constexpr uint32_t kF1 = 0x70;       // to 0x87 for F24
constexpr uint32_t kF10 = 0x79;
constexpr uint32_t kF11 = 0x7A;
constexpr uint32_t kF12 = 0x7B;
constexpr uint32_t kNumLock = 0x90;
constexpr uint32_t kScrollLock = 0x91;
constexpr uint32_t kLeftShift = 0xA0;
constexpr uint32_t kRightShift = 0xA1;
constexpr uint32_t kLeftControl = 0xA2;
constexpr uint32_t kRightControl = 0xA3;
constexpr uint32_t kLeftAlt = 0xA4;
constexpr uint32_t kRightAlt = 0xA5;
constexpr uint32_t kSemicolon = 0xBA;
constexpr uint32_t kEquals = 0xBB;
constexpr uint32_t kComma = 0xBC;
constexpr uint32_t kMinus = 0xBD;
constexpr uint32_t kPeriod = 0xBE;
constexpr uint32_t kSlash = 0xBF;
constexpr uint32_t kBackquote = 0xC0;
constexpr uint32_t kLeftBracket = 0xDB;
constexpr uint32_t kBackslash = 0xDC;
constexpr uint32_t kRightBracket = 0xDD;
constexpr uint32_t kQuote = 0xDE;

// One more than the largest value a byte can hold; the codes above all lie below it, the highest
// being 0xDE.
constexpr uint32_t kCount = 256;

// Takes 'A' to 'Z' only: letter('C') is 0x43, while a lower-case 'a' would give 0x61, the code of
// keypad 1.
constexpr uint32_t letter(char upper) { return kLetterA + static_cast<uint32_t>(upper - 'A'); }
constexpr uint32_t digit(int n) { return kDigit0 + static_cast<uint32_t>(n); }
// Takes 0 to 9; numpad(10) would already be kMultiply.
constexpr uint32_t numpad(int n) { return kNumpad0 + static_cast<uint32_t>(n); }
// Counts from 1, hence the subtraction: function(10) is 0x70 + 9 = 0x79, the same as kF10.
constexpr uint32_t function(int n) { return kF1 + static_cast<uint32_t>(n - 1); }

} // namespace wnd::vk
