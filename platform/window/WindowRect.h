#pragma once
#include <cstdint>

namespace wnd {

// A rectangle by its edges, right and bottom exclusive, as the system's rectangles are.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

} // namespace wnd
