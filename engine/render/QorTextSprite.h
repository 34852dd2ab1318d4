#pragma once
// A piece of laid-out text: the style a client sets, the sprite scene object that draws the
// result, and what the last layout measured (a box, one box per glyph, named positions). Between
// layouts it keeps its atlas places, so glyphs it goes on using stay where they are.
//
// A client makes one, sets its style and lays text out through the font engine, then puts the
// scene object into a graph:
//     QorSFontEng::QorTextSprite::SPtr caption(new QorSFontEng::QorTextSprite());
//     caption->style.size = 20.0f;
//     caption->style.markup = 1;  // "<color/red>", "<size/24>", "<var/NAME>", "<pos/NAME>", ...
//     QorSFontEng::instance()->layoutText(*caption, 1, 1, QorKEMString("<color/red>OK"), true);
//     graph->moveToLayer(caption->sprite.get(), layer);
// layoutText(..., false) only measures (layoutBox, glyphBoxes, namedPositions); bitmap fonts go
// through layoutBitmapText with style.fontName naming the font resource ("BMPFont.bfb").
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorRectAllocator.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorTextStyle.h"

#include <cstdint>
#include <map>
#include <vector>

class QorSOSprite;

class QorSFontEng::QorTextSprite : public QorTSharedInstance<QorSFontEng::QorTextSprite> {
public:
    using SPtr = QorTSharedPointer<QorTextSprite>;

    // x, y, width, height in the sprite's space (y grows upward).
    struct QorBox {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct QorNamedPosition {
        float x = 0.0f;
        float y = 0.0f;
        uint32_t word = 0;  // the layouts set 0
    };

    QorTextSprite();
    ~QorTextSprite() override;
    QorTextSprite(const QorTextSprite&) = delete;
    QorTextSprite& operator=(const QorTextSprite&) = delete;

    // Empties the measurements: glyph boxes, layout box, named positions, glyph count.
    void clear();
    // Gives this sprite's atlas places back: a place that only this sprite and the atlas hold
    // leaves the atlas, and an atlas that only the engine and this sprite hold leaves the engine
    // unless it is the last one. The sprite keeps its atlas pointer.
    void releaseGlyphPlaces();

    QorFontTexture::SPtr atlas;
    std::map<uint32_t, QorRectAllocator::QorRect::SPtr> glyphPlaces;
    QorTSharedPointer<QorSOSprite> sprite;  // draws the laid-out text; snaps to pixels
    QorBox layoutBox;
    std::vector<QorBox> glyphBoxes;  // one per laid-out glyph, text order
    QorTextStyle style;
    std::map<uint32_t, QorNamedPosition> namedPositions;  // by the name hash of the position name
    uint32_t glyphCount = 0;  // glyphs the last layout placed, drawn or not
};
