// The sprite's geometry builders and the bounds-checked reading of geometry blobs.
#include "engine/render/QorSOSprite.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraResource.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include "tests/engine/render/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Puts the bytes together as little-endian whatever the host's order is, and goes through memcpy
// because the address may be unaligned and a pointer cast would break the aliasing rules.
float floatAt(const uint8_t* p) {
    uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The floats of vertex i of a section.
std::vector<float> vertexOf(const QorSOSprite::QorSectionView& view, uint32_t i) {
    std::vector<float> out;
    // The number of floats follows from the vertex size: 36 bytes give 9 (position, uv, colour)
    // and 20 bytes give 5 (position, uv).
    for (uint32_t k = 0; k < view.vertexSize / 4; ++k) out.push_back(floatAt(view.vertices + i * view.vertexSize + 4 * k));
    return out;
}

std::vector<uint32_t> indicesOf(const QorSOSprite::QorSectionView& view) {
    std::vector<uint32_t> out;
    // Indices are 16-bit little-endian, so the bytes 2 and 1 read as 2 + 256 = 258.
    for (uint32_t i = 0; i < view.indexCount; ++i) out.push_back(view.indices[2 * i] | view.indices[2 * i + 1] << 8);
    return out;
}

// The view points into the sprite's geometry, so it is valid only while the sprite keeps that
// buffer. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value;
// after a failed read the caller carries on with the view as it is.
QorSOSprite::QorSectionView sectionOf(const QorSOSprite& sprite) {
    QorSOSprite::QorSectionView view;
    EXPECT_TRUE(QorSOSprite::readSection(sprite.geometry.get(), sprite.section, view));
    return view;
}

class SpriteGeometryTest : public testing::Test {
protected:
    // No test here uses it by name. It exists from before the test body until after the body's
    // locals are destroyed.
    RecordingGraphics gfx;
};

TEST_F(SpriteGeometryTest, QuadsAreInsetByOneTexelAndCentredOnTheirPosition) {
    struct Case {
        QorSOSprite::QorAtlasPart part;
        uint32_t textureWidth, textureHeight;
        float u0, v0, u1, v1;  // top-left and bottom-right uv
    };
    // A part is left, top, width, height in texels, and each edge moves one texel inwards. For the
    // second part u runs from (32 + 1) / 128 to (32 + 64 - 1) / 128 = 95 / 128, and v from (8 + 1)
    // / 64 to (8 + 16 - 1) / 64 = 23 / 64.
    const Case cases[] = {
        {{0, 0, 16, 16}, 256, 256, 1.0f / 256, 1.0f / 256, 15.0f / 256, 15.0f / 256},
        {{32, 8, 64, 16}, 128, 64, 33.0f / 128, 9.0f / 64, 95.0f / 128, 23.0f / 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part.left);
        QorSOSprite sprite;
        QorSOSprite::QorQuad quad;
        quad.part = &c.part;
        // The position is the centre: 8 by 4 around (10, 20) spans x from 6 to 14 and y from 18 to
        // 22.
        quad.x = 10.0f;
        quad.y = 20.0f;
        quad.width = 8.0f;
        quad.height = 4.0f;
        // Colour i belongs to vertex i. All four differ, so a swapped corner cannot go unnoticed.
        quad.colors[0] = {1, 0, 0, 1};
        quad.colors[1] = {0, 1, 0, 1};
        quad.colors[2] = {0, 0, 1, 1};
        quad.colors[3] = {1, 1, 1, 0.5f};
        auto set = textureSetOf(c.textureWidth, c.textureHeight);
        sprite.setQuads(&quad, 1, set.get());
        EXPECT_EQ(sprite.textureSet.get(), set.get());
        const auto view = sectionOf(sprite);
        EXPECT_EQ(view.format, QorSOSprite::kFormatColored);
        ASSERT_EQ(view.vertexCount, 4u);
        // Two triangles that share the diagonal from vertex 0 to vertex 2.
        EXPECT_EQ(indicesOf(view), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
        // bottom-left, top-left, top-right, bottom-right; y grows upwards.
        EXPECT_EQ(vertexOf(view, 0), (std::vector<float>{6, 18, 0, c.u0, c.v1, 1, 0, 0, 1}));
        // The top corners take v0, the smaller value, because v grows downwards in the image while
        // y grows upwards.
        EXPECT_EQ(vertexOf(view, 1), (std::vector<float>{6, 22, 0, c.u0, c.v0, 0, 1, 0, 1}));
        EXPECT_EQ(vertexOf(view, 2), (std::vector<float>{14, 22, 0, c.u1, c.v0, 0, 0, 1, 1}));
        EXPECT_EQ(vertexOf(view, 3), (std::vector<float>{14, 18, 0, c.u1, c.v1, 1, 1, 1, 0.5f}));
    }
}

TEST_F(SpriteGeometryTest, ManyQuadsShareOneSectionWhoseVerticesStartAtByte28) {
    QorSOSprite sprite;
    QorSOSprite::QorAtlasPart part{0, 0, 4, 4};
    std::vector<QorSOSprite::QorQuad> quads(3);
    for (auto& q : quads) q.part = &part;
    auto set = textureSetOf(4, 4);
    sprite.setQuads(quads.data(), 3, set.get());
    ASSERT_EQ(QorSOSprite::sectionCount(sprite.geometry.get()), 1u);
    const auto view = sectionOf(sprite);
    // The blob starts with a 4-byte section count and one 24-byte header, which makes 28.
    EXPECT_EQ(view.vertices - sprite.geometry->data, 28);
    EXPECT_EQ(view.indices, view.vertices + 12 * 36);
    // Twelve coloured vertices take 432 bytes and eighteen 16-bit indices take 36, for 496 bytes
    // in all.
    EXPECT_EQ(sprite.geometry->size, 28u + 12 * 36 + 18 * 2);
    const auto indices = indicesOf(view);
    // The third quad's indices start at 2 * 6 = 12 and count from its first vertex, 2 * 4 = 8,
    // because all quads share one vertex array.
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 12, indices.end()), (std::vector<uint32_t>{8, 9, 10, 8, 10, 11}));
}

TEST_F(SpriteGeometryTest, BuildersWithoutATextureSetChangeNothing) {
    QorSOSprite sprite;
    QorSOSprite::QorQuad quad;
    auto set = textureSetOf(16, 16);
    sprite.setQuads(&quad, 1, set.get());
    const QorSharedBuffer* before = sprite.geometry.get();
    // A null texture set makes both builders return with the previous geometry and texture set
    // kept. This differs from setRibbon with too few points, which clears the geometry.
    sprite.setQuads(&quad, 1, nullptr);
    sprite.setTextureQuad({1, 1, 1, 1}, nullptr);
    EXPECT_EQ(sprite.geometry.get(), before);
    EXPECT_EQ(sprite.textureSet.get(), set.get());
}

TEST_F(SpriteGeometryTest, TextureQuadHasTheTextureSizeAndTheWholeImage) {
    QorSOSprite sprite;
    auto set = textureSetOf(64, 32);
    sprite.setTextureQuad({0.5f, 1, 1, 1}, set.get());
    const auto view = sectionOf(sprite);
    ASSERT_EQ(view.vertexCount, 4u);
    // The quad is centred on the origin, so 64 by 32 gives plus and minus 32 and 16. The uv values
    // reach exactly 0 and 1, without the one-texel inset that setQuads applies.
    EXPECT_EQ(vertexOf(view, 0), (std::vector<float>{-32, -16, 0, 0, 1, 0.5f, 1, 1, 1}));
    EXPECT_EQ(vertexOf(view, 1), (std::vector<float>{-32, 16, 0, 0, 0, 0.5f, 1, 1, 1}));
    EXPECT_EQ(vertexOf(view, 2), (std::vector<float>{32, 16, 0, 1, 0, 0.5f, 1, 1, 1}));
    EXPECT_EQ(vertexOf(view, 3), (std::vector<float>{32, -16, 0, 1, 1, 0.5f, 1, 1, 1}));
}

TEST_F(SpriteGeometryTest, AMissingDiffuseTextureGivesFiniteCoordinates) {
    QorSOSprite sprite;
    // The set exists but holds no diffuse texture, so there is no size to divide texel positions
    // by. The builder must not let a zero size turn the uv into infinity or NaN.
    QorSGraEng::QorTextureSet::SPtr empty(new QorSGraEng::QorTextureSet());
    QorSOSprite::QorAtlasPart part{0, 0, 16, 16};
    QorSOSprite::QorQuad quad;
    quad.part = &part;
    sprite.setQuads(&quad, 1, empty.get());
    const auto view = sectionOf(sprite);
    for (uint32_t i = 0; i < 4; ++i)
        for (float f : vertexOf(view, i)) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(SpriteGeometryTest, RibbonQuadsFollowTheSegmentsWithAveragedSides) {
    // Up is +z and the ribbon runs along +x, then turns to +y: cross(up, direction) points to +y
    // for the first segment and to -x for the second.
    QorSOSprite::QorRibbonPoint points[3];
    points[0].position = {0, 0, 0};
    points[1].position = {10, 0, 0};
    points[2].position = {10, 10, 0};
    // u counts the points along the ribbon, while v is 0 on the uv0 edge and 1 on the uv1 edge, so
    // each expected vertex shows which point and which edge it came from.
    for (int i = 0; i < 3; ++i) {
        points[i].up = {0, 0, 1};
        points[i].uv0[0] = static_cast<float>(i);
        points[i].uv0[1] = 0.0f;
        points[i].uv1[0] = static_cast<float>(i);
        points[i].uv1[1] = 1.0f;
    }
    QorSOSprite sprite;
    sprite.setRibbon(points, 3, 2.0f);
    const auto view = sectionOf(sprite);
    EXPECT_EQ(view.format, QorSOSprite::kFormatPlain);
    // Three points make two segments of four vertices each. The joint's vertices are stored twice,
    // once for each segment, and not shared.
    ASSERT_EQ(view.vertexCount, 8u);
    EXPECT_EQ(indicesOf(view), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Segment 0: starts with side (0, 1, 0); its end side averages (0, 1, 0) and (-1, 0, 0).
    EXPECT_EQ(vertexOf(view, 0), (std::vector<float>{0, -1, 0, 0, 0}));
    // The averaged side is (-0.5, 0.5, 0) and is not brought back to unit length. With half the
    // width being 1, the uv0 edge is (10, 0) minus that side, which is (10.5, -0.5), and the
    // ribbon is about 1.41 wide at the bend instead of 2.
    EXPECT_EQ(vertexOf(view, 1), (std::vector<float>{10.5f, -0.5f, 0, 1, 0}));
    EXPECT_EQ(vertexOf(view, 2), (std::vector<float>{9.5f, 0.5f, 0, 1, 1}));
    EXPECT_EQ(vertexOf(view, 3), (std::vector<float>{0, 1, 0, 0, 1}));
    // Segment 1 starts where segment 0 ended and ends with its own side (-1, 0, 0).
    EXPECT_EQ(vertexOf(view, 4), (std::vector<float>{10.5f, -0.5f, 0, 1, 0}));
    EXPECT_EQ(vertexOf(view, 5), (std::vector<float>{11, 10, 0, 2, 0}));
    EXPECT_EQ(vertexOf(view, 6), (std::vector<float>{9, 10, 0, 2, 1}));
    EXPECT_EQ(vertexOf(view, 7), (std::vector<float>{9.5f, 0.5f, 0, 1, 1}));
}

TEST_F(SpriteGeometryTest, RibbonOfFewerThanTwoPointsOrNoSideClearsOrFlattens) {
    QorSOSprite sprite;
    QorSOSprite::QorRibbonPoint points[2];
    points[1].position = {5, 0, 0};
    points[0].up = points[1].up = {1, 0, 0};  // parallel to the direction: no side
    sprite.setRibbon(points, 2, 4.0f);
    const auto view = sectionOf(sprite);
    ASSERT_EQ(view.vertexCount, 4u);
    // The cross product of parallel vectors is zero, so both edges fall onto the centre line. The
    // result is flat but finite, which means the zero side must not be normalised into NaN.
    EXPECT_EQ(vertexOf(view, 0), (std::vector<float>{0, 0, 0, 0, 0}));
    EXPECT_EQ(vertexOf(view, 2), (std::vector<float>{5, 0, 0, 0, 0}));
    // One point makes no segment. The geometry from the earlier call is dropped along with its
    // section and does not stay behind.
    sprite.setRibbon(points, 1, 4.0f);
    EXPECT_FALSE(sprite.geometry);
    EXPECT_EQ(sprite.section, nullptr);
}

// A blob of two sections {format, vertices, indices} written as a file would hold it.
std::vector<uint8_t> twoSectionBlob() {
    std::vector<uint8_t> b;
    // Appends 32 bits with the lowest byte first, the order in which the blob is read back.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto flt = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        word(bits);
    };
    // The section count comes first. Each header after it is six words, of which the last five are
    // vertex format, vertex offset, index offset, vertex count and index count.
    word(2);
    // Section 0 at 4: three plain vertices at 52, indices at 112. Section 1 at 28: one vertex at
    // 120, indices at 140.
    word(24), word(0), word(48), word(108), word(3), word(3);
    // Offsets count from the start of the header they stand in, not from the start of the blob: 28
    // + 92 = 120 and 28 + 112 = 140.
    word(24), word(0), word(92), word(112), word(1), word(3);
    // Three vertices of 20 bytes fill 52 to 112. Each vertex has its own number as x, so a reader
    // can be checked for the right one.
    for (int v = 0; v < 3; ++v) flt(static_cast<float>(v)), flt(0), flt(0), flt(0), flt(0);
    b.push_back(0), b.push_back(0), b.push_back(1), b.push_back(0), b.push_back(2), b.push_back(0);
    // Section 0's indices end at 118; two bytes bring the next vertex to 120, a multiple of 4.
    b.push_back(0), b.push_back(0);  // padding
    // The x of 7 occurs only in section 1 and tells the two sections apart.
    flt(7), flt(0), flt(0), flt(0), flt(0);
    for (int i = 0; i < 3; ++i) b.push_back(0), b.push_back(0);
    return b;
}

QorSharedBuffer::SPtr bufferOf(const std::vector<uint8_t>& bytes) {
    QorSharedBuffer::SPtr blob(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    std::memcpy(blob->data, bytes.data(), bytes.size());
    return blob;
}

TEST_F(SpriteGeometryTest, EverySectionFindsItsOwnDataAndOutOfRangeIndicesGiveNoSection) {
    auto blob = bufferOf(twoSectionBlob());
    QorSOSprite sprite;
    sprite.setGeometry(blob, 1);
    auto view = sectionOf(sprite);
    EXPECT_EQ(view.vertexCount, 1u);
    EXPECT_EQ(vertexOf(view, 0)[0], 7.0f);
    sprite.setGeometry(blob, 0);
    view = sectionOf(sprite);
    EXPECT_EQ(vertexOf(view, 2)[0], 2.0f);
    // Valid indices are 0 and 1. An index equal to the count still stores the blob but leaves the
    // section null, so users of a sprite must check the section and not only the geometry.
    sprite.setGeometry(blob, 2);
    EXPECT_EQ(sprite.geometry.get(), blob.get());
    EXPECT_EQ(sprite.section, nullptr);
    sprite.setGeometry(nullptr, 0);
    EXPECT_FALSE(sprite.geometry);
}

TEST_F(SpriteGeometryTest, MalformedSectionsAreRejectedWithoutReadingOutOfRange) {
    struct Case {
        const char* what;
        uint32_t at;  // byte offset of a word to overwrite
        uint32_t value;
    };
    // The two counts are picked to overflow: 0x40000000 vertices of 20 bytes and 0x80000000
    // indices of 2 bytes both come to 0 in 32-bit arithmetic, so a size check done in 32 bits
    // would let them pass. In the last case the first index becomes 3 while the section has only
    // vertices 0 to 2.
    const Case cases[] = {
        {"vertex data beyond the blob", 4 + 8, 1000},
        {"index data beyond the blob", 4 + 12, 0xfffffff0u},
        {"too many vertices", 4 + 16, 0x40000000u},
        {"too many indices", 4 + 20, 0x80000000u},
        {"an unknown vertex format", 4 + 4, 5},
        {"an index naming a missing vertex", 112, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = twoSectionBlob();
        for (int i = 0; i < 4; ++i) bytes[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
        auto blob = bufferOf(bytes);
        QorSOSprite::QorSectionView view;
        EXPECT_FALSE(QorSOSprite::readSection(blob.get(), QorSOSprite::sectionAt(blob.get(), 0), view));
    }
    // A section count larger than the blob holds gives no header past the end.
    auto bytes = twoSectionBlob();
    // Only the low byte of the count changes, from 2 to 200. Header 1 still lies inside the 146
    // bytes, while header 199 would start at 4 + 199 * 24 = 4780.
    bytes[0] = 200;
    auto blob = bufferOf(bytes);
    EXPECT_NE(QorSOSprite::sectionAt(blob.get(), 1), nullptr);
    EXPECT_EQ(QorSOSprite::sectionAt(blob.get(), 199), nullptr);
    // A header of another blob is not read against this one.
    auto other = bufferOf(twoSectionBlob());
    QorSOSprite::QorSectionView view;
    // The header is valid in its own blob. It is refused because its address lies outside the blob
    // it is read against.
    EXPECT_FALSE(QorSOSprite::readSection(blob.get(), QorSOSprite::sectionAt(other.get(), 0), view));
    // Two bytes cannot hold the 4-byte count, so the answer is 0 without a read, although the
    // bytes alone would look like a count of 1.
    auto tiny = bufferOf({1, 0});
    EXPECT_EQ(QorSOSprite::sectionCount(tiny.get()), 0u);
}

} // namespace
