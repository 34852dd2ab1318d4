#pragma once
// The layer's own record of which keys and mouse buttons are down, fed by the events the layer
// processes (pushed test events included). The asynchronous key-state read consults it.
#include <array>
#include <cstdint>

namespace wnd {

class KeyStateTable {
public:
    // Records a key or button by its virtual-key code; codes of 256 and more are ignored.
    void setDown(uint32_t key, bool down);
    // Shift, Control and Alt read as down when either side is.
    bool isDown(uint32_t key) const;
    // 0x8000 set while the key is down, as the asynchronous key-state read gives it.
    uint16_t asyncKeyState(uint32_t key) const { return isDown(key) ? 0x8000u : 0u; }
    // What the layer can no longer see (the window lost the keyboard) reads as released.
    void releaseAll() { down_.fill(false); }

private:
    std::array<bool, 256> down_{};
};

} // namespace wnd
