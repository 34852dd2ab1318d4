#pragma once
// Fixtures of the font-engine tests: a font engine over a recording graphics engine whose system
// fonts folder leads to DejaVu, small bitmap fonts built byte by byte with known metrics, and a
// reader for the geometry blobs the layouts hand to the sprite.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorTextSprite.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace textfonts {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

QorSharedBuffer::SPtr loadFile(const std::string& path);

// A fresh folder under the test temporary directory holding links name -> target.
std::string makeFontsFolder(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& links);

struct BitmapGlyph {
    std::string name;
    uint16_t tx = 0, ty = 0;
    int16_t width = 8, height = 10;
    int16_t advance = 10 * 64;
    int16_t offsetX = 0, offsetY = 8 * 64;
};

struct BitmapFontPlan {
    std::string name = "Test.bfb";
    std::string language = "ja";
    int32_t ascent = 12 * 64;
    int32_t descent = 4 * 64;
    float size = 16.0f;
    uint8_t centreAdjust = 0;
    uint32_t textureWidth = 128;
    uint32_t textureHeight = 64;
    std::vector<BitmapGlyph> glyphs;
};

// The glyphs "A" to "F", " ", "a" and "Invalid", each 8 x 10 texels 8 apart in a 128 x 64
// texture, with a 10 pixel advance.
BitmapFontPlan standardBitmapFont();
// The font-data part and pixels of a ".bfb" (as loaded: unscrambled and inflated).
std::vector<uint8_t> bitmapFontBytes(const BitmapFontPlan& plan);
// A bitmap-font resource in the pool with the plan's glyphs and metrics and a texture set, built as the loader
// builds it (the texture's commands go to the graphics engine, when there is one).
QorResBMPFont::SPtr makeBitmapFont(const BitmapFontPlan& plan);
QorResBMPFont::SPtr makeBitmapFont(const std::string& name, const std::vector<uint8_t>& bytes);

struct Vertex {
    float x = 0, y = 0, z = 0, u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;
};
// The vertices of a one-section blob; format receives its vertex format. Fails the test on a
// blob that is not laid out as the layouts write it.
std::vector<Vertex> readBlob(const QorSharedBuffer* blob, uint32_t* format = nullptr);

// A font engine over recording graphics; the system fonts folder leads to DejaVu Sans.
class FontEngTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QorSFontEng::QorTextSprite::SPtr newSprite(bool markup = false);
    // The vertices of the sprite's own geometry.
    std::vector<Vertex> vertices(const QorSFontEng::QorTextSprite& sprite);

    std::unique_ptr<RecordingGraphics> gfx;
    QorSFontEng* engine = nullptr;
};

} // namespace textfonts
