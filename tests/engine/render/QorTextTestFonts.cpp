/*
 * Builds the fonts and folders the tests run on and decodes the geometry they get back. A bitmap
 * font goes from a plan to bytes in memory and then through the loader's buildFont, so its metrics
 * are known exactly. In the other direction, readBlob checks a blob's header, sizes and index
 * pattern and returns the vertices. The fixture creates the graphics before the engine and
 * releases them in reverse.
 */
#include "tests/engine/render/QorTextTestFonts.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorBfbFile.h"
#include "engine/render/QorResUpdaterLoadBFB.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextureSet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace textfonts {

namespace {

// Writes little-endian whatever the host's order. The vector is not grown, so all four bytes from
// at must lie within it.
void put32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}
void put16(std::vector<uint8_t>& out, std::size_t at, uint16_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
float getF(const uint8_t* p) { return std::bit_cast<float>(get32(p)); }

} // namespace

QorSharedBuffer::SPtr loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes.size())));
    std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

std::string makeFontsFolder(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& links) {
    namespace fs = std::filesystem;
    // Test programs run side by side: each process has folders of its own.
    const fs::path folder = fs::path(testing::TempDir()) / ("qor_fonts_" + std::to_string(getpid()) + "_" + tag);
    // Clears what an earlier call with the same tag left, since creating a link over an existing
    // one throws. Two folders in use at once therefore need different tags.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A link can be made to a target that does not exist, so a font absent from the machine shows
    // only when it is opened.
    for (const auto& [name, target] : links) fs::create_symlink(target, folder / name);
    return folder.string();
}

BitmapFontPlan standardBitmapFont() {
    BitmapFontPlan plan;
    uint16_t tx = 0;
    for (const char* name : {"A", "B", "C", "D", "E", "F", " ", "a", "Invalid"}) {
        BitmapGlyph glyph;
        glyph.name = name;
        glyph.tx = tx;
        tx = uint16_t(tx + 8);
        plan.glyphs.push_back(glyph);
    }
    return plan;
}

std::vector<uint8_t> bitmapFontBytes(const BitmapFontPlan& plan) {
    std::vector<BitmapGlyph> glyphs = plan.glyphs;
    // Ascending keys, each the right child of the one before: a valid search tree.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const BitmapGlyph& a, const BitmapGlyph& b) { return hashName(a.name.c_str()) < hashName(b.name.c_str()); });
    // A 48-byte header and one 20-byte language record precede the glyph records of 28 bytes. The
    // standard nine glyphs start at 68 and end at 320, where the pixels begin.
    const uint32_t section = 48 + 20;
    const uint32_t dataSize = section + uint32_t(glyphs.size()) * 28;
    const uint32_t pixelSize = plan.textureWidth * plan.textureHeight * 4;
    std::vector<uint8_t> out(dataSize + pixelSize, 0);
    put32(out, 12, uint32_t(plan.ascent));
    put32(out, 16, uint32_t(plan.descent));
    put32(out, 20, 1);
    put32(out, 24, plan.textureWidth);
    put32(out, 28, plan.textureHeight);
    out[32] = 0;
    out[33] = plan.centreAdjust;
    put32(out, 36, std::bit_cast<uint32_t>(plan.size));
    put32(out, 40, dataSize);
    put32(out, 44, pixelSize);
    put32(out, 48, hashName(plan.language.c_str()));
    put32(out, 52, uint32_t(-1));
    put32(out, 56, uint32_t(-1));
    put32(out, 60, 1);
    put32(out, 64, section);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::size_t at = section + i * 28;
        const BitmapGlyph& g = glyphs[i];
        put32(out, at, hashName(g.name.c_str()));
        put32(out, at + 4, uint32_t(-1));
        // The right child is a record index, not a byte offset: record 0 points to 1, and the last
        // holds -1 for no child.
        put32(out, at + 8, i + 1 < glyphs.size() ? uint32_t(i + 1) : uint32_t(-1));
        put16(out, at + 12, g.tx);
        put16(out, at + 14, g.ty);
        put16(out, at + 16, uint16_t(g.width));
        put16(out, at + 18, uint16_t(g.height));
        // Advance and offsets are in 1/64 pixel, so 640 means 10, while width and height are whole
        // texels.
        put16(out, at + 20, uint16_t(g.advance));
        put16(out, at + 24, uint16_t(g.offsetX));
        put16(out, at + 26, uint16_t(g.offsetY));
    }
    // White texels in a pattern of frames and diagonals, one per 8 x 10 cell, so that each
    // drawn glyph shows where its texels came from.
    for (uint32_t y = 0; y < plan.textureHeight; ++y) {
        for (uint32_t x = 0; x < plan.textureWidth; ++x) {
            const uint32_t cx = x % 8, cy = y % 10;
            // The diagonal moves one column per cell: in row 3 it is at column 3 of the first cell
            // and column 4 of the next.
            const bool ink = cx == 0 || cx == 7 || cy == 0 || cy == 9 || cx == (cy + x / 8) % 8;
            uint8_t* texel = out.data() + dataSize + (y * plan.textureWidth + x) * 4;
            texel[0] = texel[1] = texel[2] = 0xFF;
            texel[3] = ink ? 0xFF : 0x00;
        }
    }
    return out;
}

QorResBMPFont::SPtr makeBitmapFont(const BitmapFontPlan& plan) {
    return makeBitmapFont(plan.name, bitmapFontBytes(plan));
}

QorResBMPFont::SPtr makeBitmapFont(const std::string& name, const std::vector<uint8_t>& bytes) {
    QorResBMPFont::SPtr font(new QorResBMPFont(name.c_str()));
    const bool built = QorResUpdaterLoadBFB::buildFont(*font, bytes.data(), uint32_t(bytes.size()));
    EXPECT_TRUE(built);
    // EXPECT_TRUE does not stop the caller, so a failed build comes back as null.
    return built ? font : nullptr;
}

std::vector<Vertex> readBlob(const QorSharedBuffer* blob, uint32_t* format) {
    std::vector<Vertex> out;
    if (blob == nullptr) {
        ADD_FAILURE() << "no blob";
        return out;
    }
    const uint8_t* p = blob->data;
    EXPECT_GE(blob->size, 28u);
    // The expectation above only records a failure; this return keeps the seven header words from
    // being read past the end.
    if (blob->size < 28) return out;
    EXPECT_EQ(get32(p), 1u);
    EXPECT_EQ(get32(p + 4), 24u);
    const uint32_t fmt = get32(p + 8);
    const uint32_t vertexSize = fmt == 1 ? 36 : 20;
    const uint32_t count = get32(p + 20);
    EXPECT_EQ(get32(p + 12), 24u);
    // Stored offsets are four less than the distance from the blob's start: the vertices begin at
    // byte 28 and the header says 24.
    EXPECT_EQ(get32(p + 16), 24 + count * vertexSize);
    EXPECT_EQ(get32(p + 24), count * 6 / 4);
    // Each quad has six two-byte indices. Two quads with colour take 28 + 8 * 36 + 24 = 340 bytes.
    EXPECT_EQ(blob->size, 28 + count * vertexSize + count * 12 / 4);
    if (format) *format = fmt;
    if (blob->size != 28 + count * vertexSize + count * 12 / 4) return out;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* v = p + 28 + i * vertexSize;
        Vertex vertex{getF(v), getF(v + 4), getF(v + 8), getF(v + 12), getF(v + 16)};
        if (fmt == 1) {
            vertex.r = getF(v + 20);
            vertex.g = getF(v + 24);
            vertex.b = getF(v + 28);
            vertex.a = getF(v + 32);
        }
        out.push_back(vertex);
    }
    const uint8_t* indices = p + 28 + count * vertexSize;
    for (uint32_t q = 0; q < count / 4; ++q) {
        const uint32_t k = q * 4;
        // Two triangles share the edge between corners 1 and 2; the second quad gives 4, 5, 6, 6,
        // 5, 7.
        const uint32_t expected[6] = {k, k + 1, k + 2, k + 2, k + 1, k + 3};
        for (int i = 0; i < 6; ++i) {
            const uint32_t index = uint32_t(indices[(q * 6 + i) * 2]) | uint32_t(indices[(q * 6 + i) * 2 + 1]) << 8;
            EXPECT_EQ(index, expected[i]);
        }
    }
    return out;
}

void FontEngTest::SetUp() {
    gfx = std::make_unique<RecordingGraphics>();
    gfx->begin();
    engine = new QorSFontEng();
    // The link bears the name meiryo.ttc but opens DejaVu Sans, and is made anew for each test.
    engine->systemFontsFolder = makeFontsFolder("system", {{"meiryo.ttc", kDejaVuSans}});
}

void FontEngTest::TearDown() {
    delete engine;
    engine = nullptr;
    gfx.reset();
}

QorSFontEng::QorTextSprite::SPtr FontEngTest::newSprite(bool markup) {
    QorSFontEng::QorTextSprite::SPtr sprite(new QorSFontEng::QorTextSprite());
    sprite->style.markup = markup ? 1 : 0;
    return sprite;
}

std::vector<Vertex> FontEngTest::vertices(const QorSFontEng::QorTextSprite& sprite) {
    return readBlob(sprite.sprite->geometry.get());
}

} // namespace textfonts
