/*
 * Draws the toolkit's small images in code, so no picture files are needed for them. Each image is
 * a function from a pixel centre to a colour, which paint samples for the whole rectangle; build
 * collects the results once, and qorWndBuiltinParts hands out that one list. The names are the
 * keys by which windows ask the engine for a part, so renaming one here means changing its users
 * too.
 */
#include "engine/app/QorWndParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Each channel must lie within 0 to 255, or its bits spill into the next one. Opaque red,
// pixel(255, 0, 0, 255), is 0xFF0000FF.
constexpr uint32_t pixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return a << 24 | b << 16 | g << 8 | r; }

constexpr uint32_t kWhite = pixel(255, 255, 255, 255);
constexpr uint32_t kClear = 0;

// An image of the size drawn by a function of the pixel centre (x right, y down from the top-left).
QorWndBuiltinPart paint(const char* name, int w, int h, const std::function<uint32_t(float, float)>& shade) {
    QorWndBuiltinPart part{name, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y) {
        // Rows are stored from the top down, and the half added to each index samples the middle
        // of the pixel, which keeps symmetric shapes symmetric.
        for (int x = 0; x < w; ++x) part.pixels[static_cast<size_t>(y) * w + x] = shade(x + 0.5f, y + 0.5f);
    }
    return part;
}

// Distance of a point from the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // Projects the point onto the line and clamps to the ends. For (16, 9) and the segment (9, 9)
    // to (23, 23), t is 98 / 392 = 0.25, the nearest point (12.5, 12.5) and the distance about
    // 4.95. The ends must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A shadow piece: transparent black whose density grows towards (fx, fy), a corner or edge of it.
QorWndBuiltinPart shadow(const char* name, float fx, float fy) {
    return paint(name, 4, 4, [=](float x, float y) {
        // A negative focus coordinate drops that axis, so an edge piece is even along its length.
        // With the focus at (4, 4), the pixel at (3.5, 3.5) gets an alpha of 92 and the one at
        // (0.5, 0.5) falls to the floor of 20.
        const float d = std::hypot(fx < 0 ? 0.0f : x - fx, fy < 0 ? 0.0f : y - fy);
        const uint32_t a = static_cast<uint32_t>(std::clamp(110.0f - d * 25.0f, 20.0f, 110.0f));
        return pixel(0, 0, 0, a);
    });
}

// Fills a disc or an upright triangle and sets a white mark on it: glyph 0 is a bar with a dot
// above, 1 a bar with a dot below and 2 a cross. Other values leave the shape plain.
QorWndBuiltinPart icon(const char* name, uint32_t fill, bool triangle, int glyph) {
    return paint(name, 66, 66, [=](float x, float y) {
        const float cx = 33.0f, cy = 33.0f;
        bool inside;
        if (triangle) {
            inside = y > 6.0f && y < 60.0f && std::fabs(x - cx) < (y - 6.0f) * 0.58f;
        } else {
            inside = std::hypot(x - cx, y - cy) < 30.0f;
        }
        if (!inside) return kClear;
        bool mark = false;
        if (glyph == 0) mark = (std::fabs(x - cx) < 3.5f && y > 28.0f && y < 50.0f) || std::hypot(x - cx, y - 19.0f) < 4.0f;
        if (glyph == 1) mark = (std::fabs(x - cx) < 3.5f && y > 22.0f && y < 44.0f) || std::hypot(x - cx, y - 51.0f) < 3.5f;
        if (glyph == 2) {
            mark = segmentDistance(x, y, 21, 21, 45, 45) < 3.5f || segmentDistance(x, y, 45, 21, 21, 45) < 3.5f;
        }
        return mark ? kWhite : fill;
    });
}

QorWndBuiltinPart box(const char* name, bool round, bool checked) {
    return paint(name, 20, 20, [=](float x, float y) {
        // The larger of the two offsets gives square rings and the true distance round ones, so
        // both shapes share the limits below: outline from 7.5 to 9, mark within 4.5.
        const float d = round ? std::hypot(x - 10.0f, y - 10.0f) : std::max(std::fabs(x - 10.0f), std::fabs(y - 10.0f));
        if (d > 9.0f) return kClear;
        if (d > 7.5f) return kWhite;
        if (checked && d < 4.5f) return kWhite;
        return pixel(30, 30, 40, 255);
    });
}

std::vector<QorWndBuiltinPart> build() {
    std::vector<QorWndBuiltinPart> list;
    // Plain white, so that the colour given with a quad decides how the block looks.
    list.push_back(paint("QorWndPartsFace", 3, 3, [](float, float) { return kWhite; }));
    list.push_back(paint("QorWndPartsCursor", 18, 18, [](float x, float y) {
        if (x > y * 0.75f + 1.0f || y > 16.0f) return kClear;
        return x > y * 0.75f - 0.5f || x < 1.5f || y > 15.0f ? pixel(0, 0, 0, 255) : kWhite;
    }));
    list.push_back(paint("QorWndPartsClose", 32, 32, [](float x, float y) {
        const float d = std::min(segmentDistance(x, y, 9, 9, 23, 23), segmentDistance(x, y, 23, 9, 9, 23));
        return d < 1.6f ? kWhite : kClear;
    }));
    list.push_back(shadow("QorWndPartsShadowLT", 4, 4));
    list.push_back(shadow("QorWndPartsShadowT", -1, 4));
    list.push_back(shadow("QorWndPartsShadowRT", 0, 4));
    list.push_back(shadow("QorWndPartsShadowR", 0, -1));
    list.push_back(shadow("QorWndPartsShadowRB", 0, 0));
    list.push_back(shadow("QorWndPartsShadowB", -1, 0));
    list.push_back(shadow("QorWndPartsShadowLB", 4, 0));
    list.push_back(shadow("QorWndPartsShadowL", 4, -1));
    const auto folder = [](bool open) {
        // The inner function copies open, because it is called after this outer call has returned.
        return [open](float x, float y) {
            if (y > 5.0f && y < 9.0f && x > 2.0f && x < 11.0f) return pixel(220, 180, 80, 255);
            if (y >= 9.0f && y < 22.0f && x > 2.0f && x < 24.0f) {
                return open && y < 13.0f ? pixel(250, 220, 130, 255) : pixel(230, 190, 90, 255);
            }
            return kClear;
        };
    };
    list.push_back(paint("QorWndPartsFldOpen", 26, 26, folder(true)));
    list.push_back(paint("QorWndPartsFldClose", 26, 26, folder(false)));
    list.push_back(paint("QorWndPartsArrow", 17, 17, [](float x, float y) {
        // The half width shrinks from 6.5 in the top row to 0.5 in the last, so the arrow points
        // down.
        return y > 5.0f && y < 12.0f && std::fabs(x - 8.5f) < (12.0f - y) ? kWhite : kClear;
    }));
    list.push_back(paint("QorWndPartsArrowL", 8, 13, [](float x, float y) {
        return std::fabs(y - 6.5f) < x - 1.0f && x < 7.0f ? kWhite : kClear;
    }));
    list.push_back(paint("QorWndPartsArrowR", 8, 13, [](float x, float y) {
        return std::fabs(y - 6.5f) < 7.0f - x && x > 1.0f ? kWhite : kClear;
    }));
    list.push_back(box("QorWndPartsBox", false, false));
    list.push_back(box("QorWndPartsBoxChecked", false, true));
    list.push_back(box("QorWndPartsRadio", true, false));
    list.push_back(box("QorWndPartsRadioChecked", true, true));
    list.push_back(icon("QorWndPartsInfo", pixel(40, 110, 200, 255), false, 0));
    list.push_back(icon("QorWndPartsCaution", pixel(230, 180, 30, 255), true, 1));
    list.push_back(icon("QorWndPartsError", pixel(200, 50, 50, 255), false, 2));
    list.push_back(paint("QorWndPartsItem", 34, 34, [](float x, float y) {
        const bool edge = x < 2.0f || y < 2.0f || x > 32.0f || y > 32.0f;
        return edge ? pixel(120, 130, 150, 255) : pixel(40, 40, 50, 255);
    }));
    return list;
}

} // namespace

const std::vector<QorWndBuiltinPart>& qorWndBuiltinParts() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const std::vector<QorWndBuiltinPart> parts = build();
    return parts;
}
