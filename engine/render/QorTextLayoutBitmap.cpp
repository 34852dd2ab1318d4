/*
 * Lays out text in one pass over the markup and hands the sprite one batch per colour run. run
 * takes a glyph name from a tag or from the text, looks it up in the font, wraps or truncates, and
 * adds a quad and a box. finishLine aligns each line, finishLayout the whole, and only then does
 * commitRuns cut the quads at the vertex positions noted in runs_.
 */
#include "engine/render/QorTextLayoutBitmap.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorSOSprite.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>
#include <cmath>
#include <optional>

QorTextLayoutBitmap::QorTextLayoutBitmap(QorSFontEng& engine, QorSFontEng::QorTextSprite& sprite, int32_t hAlign,
                                         int32_t vAlign, const QorKEMString& text,
                                         const QorSFontEng::Variables* variables)
    : QorTextLayout(engine, sprite, hAlign, vAlign, text, variables) {}

// Leaves a cleared sprite one font size high; run returns straight afterwards, so no quads are
// committed.
void QorTextLayoutBitmap::abandon() {
    sprite_.clear();
    sprite_.layoutBox.height = fontSize_;
}

// Consumes consecutive tags and returns true only when an emoji tag has supplied a glyph name. On
// false the caller reads the next character itself.
bool QorTextLayoutBitmap::applyTags(std::string& glyphName) {
    QorTextMarkup::Tag tag;
    while (markup_.peek() == '<') {
        if (!markup_.readTag(tag)) return false;
        if (tag.is("color")) {
            applyColorTag(tag);
            // The run begins at the next quad's first vertex. back() needs a stack that is not
            // empty: run starts it with one colour and applyColorTag never removes the last.
            runs_.push_back({uint32_t(quads_.size() * 4), engine_.colorStack.back()});
        } else if (tag.is("var")) {
            markup_.expandVariable(tag);
        } else if (tag.is("pos")) {
            applyPosTag(tag);
        } else if (tag.is("emoji") && tag.count() >= 2) {
            auto alias = engine_.glyphAliases.find(hashName(tag.args[1].c_str()));
            // Without an alias the argument itself serves as the glyph name.
            glyphName = alias != engine_.glyphAliases.end() ? std::string(alias->second.getCStr()) : tag.args[1];
            return true;
        }
    }
    return false;
}

void QorTextLayoutBitmap::finishLine(bool last) {
    const float shift = hFactor_ * penX_;
    const float rise = float(ascent_ / 64);  // whole pixels, truncated toward zero
    for (std::size_t q = lineQuadStart_; q < quads_.size(); ++q) {
        for (int corner = 0; corner < 4; ++corner) {
            // Rounds to the nearest whole coordinate, halves upward: 2.5 becomes 3 and -2.5
            // becomes -2.
            quads_[q].x[corner] = std::floor(quads_[q].x[corner] - shift + 0.5f);
            quads_[q].y[corner] = std::floor(quads_[q].y[corner] - rise + 0.5f);
        }
    }
    const float advance = lineHeight_ + style_.lineSpacing;
    // The last line's boxes leave out the line spacing. The quads above and these boxes must be
    // done before startNewLine moves the line's start indices.
    finishLineBoxes(shift, last ? lineHeight_ : advance);
    if (!last) startNewLine(advance);
}

void QorTextLayoutBitmap::run() {
    QorSResPool* pool = QorSResPool::instance();
    if (pool == nullptr) return;
    QorResBMPFont::SPtr font(dynamic_cast<QorResBMPFont*>(pool->findResource(style_.fontName.getHash())));
    // The early returns come before the sprite is cleared, so a missing font or language section
    // leaves its former content.
    if (!font) return;
    section_ = font->findLanguageSection(engine_.language.getHash());
    if (section_ == nullptr) return;

    fontSize_ = font->fontSize();
    // The stacks belong to the engine, so each layout resets them to a single entry and inherits
    // nothing from the one before.
    engine_.sizeStack.assign(1, fontSize_);
    engine_.colorStack.assign(1, style_.color);
    engine_.fontNameStack.assign(1, style_.fontName);
    ascent_ = font->ascent();
    descent_ = font->descent();
    // Both measures are in 1/64 pixel: 900 + 250 = 1150 is 17.97 pixels, rounded to 18. The 64-bit
    // sum cannot overflow.
    lineHeight_ = std::floor(float(int64_t(ascent_) + descent_) / 64.0f + 0.5f);
    sprite_.clear();
    sprite_.layoutBox.height = fontSize_;
    // Covers the glyphs before the first colour tag.
    runs_.push_back({0, style_.color});

    const float textureWidth = float(font->textureWidth());
    const float textureHeight = float(font->textureHeight());
    std::string glyphName;
    for (;;) {
        glyphName.clear();
        const bool fromTag = style_.markup == 1 && applyTags(glyphName);
        bool newline = false;
        if (!fromTag) {
            if (markup_.atEnd()) break;
            if (markup_.peek() == '\n') {
                markup_.skipByte();
                newline = true;
                if (markup_.atEnd()) break;  // no empty last line
            } else {
                uint8_t pictograph = 0;
                markup_.nextChar(glyphName, pictograph);
            }
        }

        std::optional<QorBfbGlyph> glyph;
        float advance = 0.0f;
        if (!newline) {
            const bool tab = !fromTag && glyphName == "\t";
            // A tab borrows the space glyph at four times its advance: 320 / 64 = 5 becomes 20.
            glyph = font->findGlyphOrInvalid(section_, tab ? " " : glyphName.c_str());
            if (glyph) advance = float(glyph->advance) / 64.0f * (tab ? 4.0f : 1.0f);
            // The glyph that does not fit is kept and placed first on the new line. If the line
            // has no glyphs yet, wrapping cannot help and the whole layout is given up.
            if (penX_ + advance > style_.maxWidth) {
                if (!lineHasGlyphs()) return abandon();
                finishLine(false);
            }
        } else {
            finishLine(false);
        }
        if (!glyph) continue;

        // Only whole lines are kept: with maxHeight 50 and lineHeight 20, a line at penY_ -40
        // would reach -60, so layout ends there. The lines above are still finished below.
        if (penY_ - lineHeight_ < -style_.maxHeight) {
            removeLineQuads();
            break;
        }
        if (inDrawnRange()) {
            Quad quad;
            const float left = float(glyph->offsetX) / 64.0f + penX_;
            const float top = float(glyph->offsetY) / 64.0f + penY_;
            // The far edges lie width - 1 and height - 1 away in both position and texture: a
            // glyph 8 wide spans 7 pixels and 7 texels, so it is not scaled.
            const float right = left + (float(glyph->width) - 1.0f);
            const float bottom = top - (float(glyph->height) - 1.0f);
            const float u0 = textureWidth > 0.0f ? float(glyph->tx) / textureWidth : 0.0f;
            const float v0 = textureHeight > 0.0f ? float(glyph->ty) / textureHeight : 0.0f;
            const float u1 = textureWidth > 0.0f ? (float(glyph->tx) + float(glyph->width) - 1.0f) / textureWidth : 0.0f;
            const float v1 =
                textureHeight > 0.0f ? (float(glyph->ty) + float(glyph->height) - 1.0f) / textureHeight : 0.0f;
            const float xs[4] = {left, right, left, right};
            const float ys[4] = {top, top, bottom, bottom};
            const float us[4] = {u0, u1, u0, u1};
            const float vs[4] = {v0, v0, v1, v1};
            std::copy(xs, xs + 4, quad.x);
            std::copy(ys, ys + 4, quad.y);
            std::copy(us, us + 4, quad.u);
            std::copy(vs, vs + 4, quad.v);
            quads_.push_back(quad);
        }
        // Glyphs outside the drawn range still move the pen, so the visible ones keep their places
        // when the range changes.
        placeGlyph(advance);
    }

    finishLine(true);
    finishLayout(lineHeight_, vAlign_ == 1 ? float(font->centreAdjust()) : 0.0f);
    commitRuns(*font);
}

void QorTextLayoutBitmap::commitRuns(const QorResBMPFont& font) {
    QorSOSprite& sprite = *sprite_.sprite;
    sprite.batchList.clear();
    sprite.setGeometry(nullptr, 0);
    sprite.setTextureSet(nullptr);
    const uint32_t total = uint32_t(quads_.size() * 4);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // Truncation may have removed quads after a run was noted, so its start can lie beyond the
        // end and is capped.
        const uint32_t first = std::min(runs_[i].firstVertex, total);
        // A run ends where the next begins: starts 0, 8, 8 with 20 vertices draw 0 to 8, skip an
        // empty run, then draw 8 to 20.
        const uint32_t end = i + 1 < runs_.size() ? std::min(runs_[i + 1].firstVertex, total) : total;
        if (end <= first) continue;
        // Colour, geometry and textures must be set before commitBatch for this run's batch to
        // have them.
        sprite.modColor = runs_[i].color;
        sprite.setGeometry(buildBlob(&quads_[first / 4], (end - first) / 4, kFormatPlain), 0);
        sprite.setTextureSet(font.textureSet.get());
        sprite.commitBatch();
    }
}
