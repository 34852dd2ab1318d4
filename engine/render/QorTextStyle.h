#pragma once
// How a text sprite's text looks and where it stops: set by the client before each layout.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"

#include <cstdint>
#include <limits>

struct QorTextStyle {
    // Every glyph from the first one gets geometry.
    static constexpr uint32_t kAllGlyphs = 0xFFFFFFFFu;

    float size = 16.0f;  // pixel size of scalable text
    QorColor4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Bitmap text: the resource name of the bitmap font ("BMPFont.bfb"). Scalable text: the
    // family name; empty means the system font.
    QorKEMString fontName;
    uint8_t markup = 0;       // 1: "<" opens a markup tag
    uint8_t antialiased = 1;  // scalable glyphs rendered with anti-aliasing
    float maxWidth = std::numeric_limits<float>::max();   // lines break before this width
    float maxHeight = std::numeric_limits<float>::max();  // lines ending below this depth are left out
    float lineSpacing = 10.0f;                            // added to the line height between lines
    // The drawn range, for type-out effects: glyphCount glyphs from firstGlyph get geometry.
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = kAllGlyphs;
};
