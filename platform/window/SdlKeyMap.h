#pragma once
// Which virtual key an SDL key is. Letters and digits follow the keyboard layout (the key symbol),
// the rest the key's position (the scan code), as the virtual keys of the system do.
#include <cstdint>

namespace wnd {

// The virtual key of the SDL key symbol and scan code; 0 when the key has none. Shift, Control
// and Alt give their left or right codes.
uint32_t virtualKeyFromSdl(int32_t keySymbol, int32_t scanCode);

// The code a key message carries: the left and right modifier keys give the shared code.
uint32_t messageKeyOf(uint32_t virtualKey);

} // namespace wnd
