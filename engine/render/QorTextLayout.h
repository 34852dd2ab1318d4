#pragma once
// What the scalable and the bitmap layout share: the pen, the lines, the drawn range, the quads
// and glyph boxes, the tags both know ("color", "var", "pos"), alignment and the geometry blobs.
// Coordinates: x grows to the right, y upward; the pen starts at (0, 0) on the top line and each
// new line moves it down.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorTextMarkup.h"
#include "engine/render/QorTextSprite.h"

#include <cstdint>
#include <vector>

class QorKEMString;

class QorTextLayout {
public:
    // One drawn glyph, corners in the order top-left, top-right, bottom-left, bottom-right.
    struct Quad {
        float x[4] = {0, 0, 0, 0};
        float y[4] = {0, 0, 0, 0};
        float u[4] = {0, 0, 0, 0};
        float v[4] = {0, 0, 0, 0};
        QorColor4 color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Vertex formats of the blobs: 1 with a colour per vertex, 0 without.
    static constexpr uint32_t kFormatColored = 1;
    static constexpr uint32_t kFormatPlain = 0;
    // 16-bit indices reach 65536 vertices: a blob holds at most this many quads.
    static constexpr uint32_t kMaxQuadsPerBlob = 16384;

    // Left/top 0, centre 0.5, right/bottom 1 for the codes 0, 1 and 2 (others count as 0).
    static float alignFactor(int32_t code);
    // A one-section geometry blob of the quads: vertices from byte 28, then six 16-bit indices a
    // quad (4k, 4k+1, 4k+2, 4k+2, 4k+1, 4k+3).
    static QorSharedBuffer::SPtr buildBlob(const Quad* quads, std::size_t count, uint32_t format);

protected:
    QorTextLayout(QorSFontEng& engine, QorSFontEng::QorTextSprite& sprite, int32_t hAlign, int32_t vAlign,
                  const QorKEMString& text, const QorSFontEng::Variables* variables);

    // Whether the glyph counter lies in the style's drawn range (the sum taken without overflow).
    bool inDrawnRange() const;
    // The colour stack change of a "color" tag.
    void applyColorTag(const QorTextMarkup::Tag& tag);
    // "pos": the raw pen position under the argument's name hash.
    void applyPosTag(const QorTextMarkup::Tag& tag);
    // The glyph's box at the pen; moves the pen on.
    void placeGlyph(float advance);
    // Truncation: the current line's quads go (its glyph boxes stay).
    void removeLineQuads();
    bool lineHasGlyphs() const { return sprite_.glyphBoxes.size() > lineBoxStart_; }
    // Moves the line's glyph boxes: x by -shift, y down by drop, height drop.
    void finishLineBoxes(float shift, float drop);
    void startNewLine(float advance);
    // Vertical alignment of everything, then the floored layout box and the glyph count.
    void finishLayout(float lastLineHeight, float extraOffset);

    QorSFontEng& engine_;
    QorSFontEng::QorTextSprite& sprite_;
    const QorTextStyle& style_;
    float hFactor_;
    float vFactor_;
    int32_t vAlign_;
    QorTextMarkup markup_;
    float penX_ = 0.0f;
    float penY_ = 0.0f;
    float width_ = 0.0f;
    std::size_t lineQuadStart_ = 0;
    std::size_t lineBoxStart_ = 0;
    uint32_t counter_ = 0;
    std::vector<Quad> quads_;
};
