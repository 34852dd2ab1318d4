#include "game/app/ToolIcons.h"

#include "engine/app/QorSWndEng.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The window engine takes pixels with red in the low byte.
constexpr uint32_t pixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return a << 24 | b << 16 | g << 8 | r; }

constexpr uint32_t kClear = 0;
constexpr uint32_t kLight = pixel(235, 235, 240, 255);
constexpr uint32_t kAttackRed = pixel(230, 70, 60, 255);
constexpr uint32_t kDamageBlue = pixel(70, 130, 230, 255);

constexpr int kResetPosSide = 36;
constexpr int kIconSide = 34;
// Half the width of the strokes, in pixels.
constexpr float kStroke = 1.6f;

using Shade = std::function<uint32_t(float x, float y)>;

// Paints a square icon pixel by pixel at the pixel centres (x right, y down) and registers it.
void paintAndRegister(QorSWndEng& windows, const char* name, int side, const Shade& shade) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels[static_cast<size_t>(y) * side + x] = shade(x + 0.5f, y + 0.5f);
    windows.registerPart(name, pixels.data(), side, side);
}

// Whether a point lies on the outline of the rectangle [l, r] x [t, b].
bool onOutline(float x, float y, float l, float t, float r, float b) {
    const bool inside = x >= l - kStroke && x <= r + kStroke && y >= t - kStroke && y <= b + kStroke;
    const bool inner = x > l + kStroke && x < r - kStroke && y > t + kStroke && y < b - kStroke;
    return inside && !inner;
}

}  // namespace

void ToolIcons::registerAll(QorSWndEng& windows) {
    // Reset position: a ring with a cross through its centre.
    paintAndRegister(windows, "PartsIconResetPos", kResetPosSide, [](float x, float y) {
        const float c = kResetPosSide * 0.5f;
        const float d = std::hypot(x - c, y - c);
        const bool ring = std::fabs(d - 11.0f) < kStroke;
        const bool cross = (std::fabs(x - c) < kStroke || std::fabs(y - c) < kStroke) && d < 16.0f;
        return ring || cross ? kLight : kClear;
    });
    // Hit view: an attack box overlapping a damage box.
    paintAndRegister(windows, "PartsIconHit", kIconSide, [](float x, float y) {
        if (onOutline(x, y, 5.0f, 5.0f, 21.0f, 21.0f)) return kAttackRed;
        if (onOutline(x, y, 13.0f, 13.0f, 29.0f, 29.0f)) return kDamageBlue;
        return kClear;
    });
    // Reset: a ring open at the top right with an arrow head at the gap.
    paintAndRegister(windows, "PartsIconReset", kIconSide, [](float x, float y) {
        const float c = kIconSide * 0.5f;
        const float angle = std::atan2(c - y, x - c);  // counter-clockwise from the right
        const bool gap = angle > 0.2f && angle < 1.2f;
        const bool ring = std::fabs(std::hypot(x - c, y - c) - 10.0f) < kStroke && !gap;
        // The head points down from the ring's end just past the gap.
        const float hx = c + 10.0f * std::cos(0.2f), hy = c - 10.0f * std::sin(0.2f);
        const bool head = y > hy - 5.0f && y < hy + 2.0f && std::fabs(x - hx) < (hy + 2.0f - y) * 0.8f;
        return ring || head ? kLight : kClear;
    });
    // Pause: two upright bars.
    paintAndRegister(windows, "PartsIconPause", kIconSide, [](float x, float y) {
        const bool rows = y > 8.0f && y < 26.0f;
        const bool bars = (x > 10.0f && x < 15.0f) || (x > 19.0f && x < 24.0f);
        return rows && bars ? kLight : kClear;
    });
    // Play: a triangle pointing right.
    paintAndRegister(windows, "PartsIconPlay", kIconSide, [](float x, float y) {
        const float c = kIconSide * 0.5f;
        const bool inside = x > 10.0f && x < 26.0f && std::fabs(y - c) < (26.0f - x) * 0.56f;
        return inside ? kLight : kClear;
    });
}
