#pragma once
// The bitmap layout: glyphs of a bitmap font resource, whose prepared texture needs no uploads.
// Each colour run becomes one drawing batch of the sprite scene object.
#include "engine/render/QorTextLayout.h"

#include <cstdint>
#include <vector>

class QorResBMPFont;

class QorTextLayoutBitmap : public QorTextLayout {
public:
    QorTextLayoutBitmap(QorSFontEng& engine, QorSFontEng::QorTextSprite& sprite, int32_t hAlign, int32_t vAlign,
                        const QorKEMString& text, const QorSFontEng::Variables* variables);
    void run();

private:
    struct ColorRun {
        uint32_t firstVertex;
        QorColor4 color;
    };

    // Tags of this step; true when an "emoji" tag named the glyph to draw next.
    bool applyTags(std::string& glyphName);
    void finishLine(bool last);
    void abandon();
    void commitRuns(const QorResBMPFont& font);

    const uint8_t* section_ = nullptr;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    float lineHeight_ = 0.0f;
    float fontSize_ = 0.0f;
    std::vector<ColorRun> runs_;
};
