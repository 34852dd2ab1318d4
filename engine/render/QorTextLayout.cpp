/*
 * Supplies the steps a concrete layout calls while it walks the text. Glyphs are placed at the
 * pen, each line's boxes are closed by finishLineBoxes before startNewLine resets the pen, and
 * finishLayout comes once at the end, since it reads the widest line and the final pen height.
 * buildBlob turns finished quads into vertex and index bytes.
 */
#include "engine/render/QorTextLayout.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Writes the low byte first whatever the host's byte order, and moves the caller's pointer on.
void putU32(uint8_t*& out, uint32_t value) {
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    out[2] = uint8_t(value >> 16);
    out[3] = uint8_t(value >> 24);
    out += 4;
}

void putU16(uint8_t*& out, uint16_t value) {
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    out += 2;
}

void putF32(uint8_t*& out, float value) { putU32(out, std::bit_cast<uint32_t>(value)); }

float number(const std::string& argument) { return QorKEMString(argument.c_str()).updateFloatFromText(); }

} // namespace

float QorTextLayout::alignFactor(int32_t code) {
    switch (code) {
    case 1: return 0.5f;
    case 2: return 1.0f;
    default: return 0.0f;
    }
}

QorSharedBuffer::SPtr QorTextLayout::buildBlob(const Quad* quads, std::size_t count, uint32_t format) {
    // Quads past the limit are left out. The last one allowed, 16383, uses indices 65532 to 65535,
    // which just fit 16 bits.
    count = std::min<std::size_t>(count, kMaxQuadsPerBlob);
    // A plain vertex is five floats, 20 bytes; the colour adds four more, making 36.
    const uint32_t vertexSize = format == kFormatColored ? 36 : 20;
    const uint32_t vertexCount = uint32_t(count) * 4;
    const uint32_t indexCount = vertexCount * 6 / 4;
    // Two plain quads give 8 vertices and 12 indices: 28 + 160 + 24 = 212 bytes.
    const uint32_t size = 28 + vertexCount * vertexSize + vertexCount * 12 / 4;
    QorSharedBuffer::SPtr blob(new QorSharedBuffer(size));
    uint8_t* out = blob->data;
    putU32(out, 1);
    putU32(out, 24);
    putU32(out, format);
    // This offset and the next count from byte 4, which puts the vertices at byte 28, right behind
    // the seven header words.
    putU32(out, 24);
    putU32(out, 24 + vertexCount * vertexSize);
    putU32(out, vertexCount);
    putU32(out, indexCount);
    for (std::size_t q = 0; q < count; ++q) {
        const Quad& quad = quads[q];
        for (int corner = 0; corner < 4; ++corner) {
            putF32(out, quad.x[corner]);
            putF32(out, quad.y[corner]);
            putF32(out, 0.0f);
            putF32(out, quad.u[corner]);
            putF32(out, quad.v[corner]);
            if (format == kFormatColored) {
                putF32(out, quad.color.r);
                putF32(out, quad.color.g);
                putF32(out, quad.color.b);
                putF32(out, quad.color.a);
            }
        }
    }
    for (uint32_t q = 0; q < uint32_t(count); ++q) {
        const uint16_t k = uint16_t(q * 4);
        for (uint16_t index : {k, uint16_t(k + 1), uint16_t(k + 2), uint16_t(k + 2), uint16_t(k + 1), uint16_t(k + 3)}) {
            putU16(out, index);
        }
    }
    return blob;
}

QorTextLayout::QorTextLayout(QorSFontEng& engine, QorSFontEng::QorTextSprite& sprite, int32_t hAlign, int32_t vAlign,
                             const QorKEMString& text, const QorSFontEng::Variables* variables)
    : engine_(engine),
      sprite_(sprite),
      style_(sprite.style),
      hFactor_(alignFactor(hAlign)),
      vFactor_(alignFactor(vAlign)),
      vAlign_(vAlign),
      markup_(text, variables) {
    quads_.reserve(1024 / 4);
}

bool QorTextLayout::inDrawnRange() const {
    if (counter_ < style_.firstGlyph) return false;
    if (style_.glyphCount == QorTextStyle::kAllGlyphs) return true;
    // firstGlyph 3 with glyphCount 2 draws counters 3 and 4. The test has to come before
    // placeGlyph raises the counter.
    return uint64_t(counter_) < uint64_t(style_.firstGlyph) + style_.glyphCount;
}

void QorTextLayout::applyColorTag(const QorTextMarkup::Tag& tag) {
    std::vector<QorColor4>& stack = engine_.colorStack;
    // The count includes the tag's own name, so 2 is a named colour, 5 four components and 1 a
    // return to the previous colour.
    if (tag.count() == 2) {
        auto named = engine_.colorNames.find(hashName(tag.args[1].c_str()));
        if (named != engine_.colorNames.end()) stack.push_back(named->second);
    } else if (tag.count() == 5) {
        stack.push_back({number(tag.args[1]), number(tag.args[2]), number(tag.args[3]), number(tag.args[4])});
    } else if (tag.count() == 1) {
        // The bottom colour is never popped, so a surplus closing tag leaves the stack usable.
        if (stack.size() >= 2) stack.pop_back();
    }
}

void QorTextLayout::applyPosTag(const QorTextMarkup::Tag& tag) {
    if (tag.count() < 2) return;
    // A later tag with the same name replaces the position.
    sprite_.namedPositions[hashName(tag.args[1].c_str())] = {penX_, penY_, 0};
}

void QorTextLayout::placeGlyph(float advance) {
    ++counter_;
    sprite_.glyphBoxes.push_back({penX_, penY_, advance, 0.0f});
    penX_ += advance;
}

void QorTextLayout::removeLineQuads() { quads_.resize(std::min(quads_.size(), lineQuadStart_)); }

void QorTextLayout::finishLineBoxes(float shift, float drop) {
    for (std::size_t i = lineBoxStart_; i < sprite_.glyphBoxes.size(); ++i) {
        QorSFontEng::QorTextSprite::QorBox& box = sprite_.glyphBoxes[i];
        box.x -= shift;
        box.y -= drop;
        box.height = drop;
    }
    // Reads the line's full width from the pen, so it must happen before startNewLine sets penX_
    // to 0.
    width_ = std::max(width_, penX_);
}

void QorTextLayout::startNewLine(float advance) {
    penX_ = 0.0f;
    penY_ -= advance;
    lineQuadStart_ = quads_.size();
    lineBoxStart_ = sprite_.glyphBoxes.size();
}

void QorTextLayout::finishLayout(float lastLineHeight, float extraOffset) {
    // penY_ is negative below the first line: two lines of 20 give -20 - 20 = -40. Centred without
    // extra offset, the offset is -20, which moves everything up by 20 and gives a layout box with
    // y 20 and height 40.
    const float total = penY_ - lastLineHeight;
    const float offset = vFactor_ * total + extraOffset;
    for (Quad& quad : quads_) {
        for (float& y : quad.y) y -= offset;
    }
    for (QorSFontEng::QorTextSprite::QorBox& box : sprite_.glyphBoxes) box.y -= offset;
    QorSFontEng::QorTextSprite::QorBox& layout = sprite_.layoutBox;
    layout.x = std::floor(-(hFactor_ * width_));
    layout.y = std::floor(-offset);
    layout.width = std::floor(width_);
    layout.height = std::floor(-total);
    sprite_.glyphCount = counter_;
}
