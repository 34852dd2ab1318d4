#pragma once
// Sprites: scene objects (kind 2) that carry a prepared geometry blob (textured quads or a
// ribbon), a texture set and their render states. The sprite renderer transforms their vertices
// on the processor and draws runs of sprites with equal state as one batch.
//
// Geometry blob (little-endian): a 32-bit section count, then per section six 32-bit words
// {24, vertex format, vertex offset, index offset, vertex count, index count}, the offsets
// counting from the start of that section's header. Format 1 vertices are 36 bytes (x, y, z,
// u, v, r, g, b, a), format 0 vertices 20 bytes (x, y, z, u, v); indices are 16-bit, three per
// triangle. Blobs may come from files, so every read of one is bounds-checked.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>
#include <vector>

class QorSOSprite : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOSprite>;
    class QorSORendererSprite;

    // Geometry blob layout.
    static constexpr uint32_t kSectionHeaderSize = 24;
    static constexpr uint32_t kFormatPlain = 0;    // position, uv
    static constexpr uint32_t kFormatColored = 1;  // position, uv, colour
    static constexpr uint32_t kPlainVertexSize = 20;
    static constexpr uint32_t kColoredVertexSize = 36;
    // 16-bit indices name at most 65536 vertices: the builders make at most this many quads.
    static constexpr uint32_t kMaxBuiltQuads = 16384;

    // Blend and stencil defaults of a new sprite.
    static constexpr uint32_t kStencilAlways = 7;
    static constexpr uint8_t kColorMaskAll = 15;  // bit 3 red, 2 green, 1 blue, 0 alpha

    // A rectangle of an atlas image in texels.
    struct QorAtlasPart {
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // One textured quad for setQuads. Corner colours in the order bottom-left, top-left,
    // top-right, bottom-right; y grows upwards. A quad without atlas part shows the whole texture.
    struct QorQuad {
        const QorAtlasPart* part = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        QorColor4 colors[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    };

    // One point of a ribbon: where it is, which way is up, and the texture coordinates of its
    // two edges.
    struct QorRibbonPoint {
        QorVec3 position;
        QorVec3 up;
        float uv0[2] = {0.0f, 0.0f};
        float uv1[2] = {0.0f, 0.0f};
    };

    // One further draw of the sprite (text sprites draw each page this way): the record's values
    // stand in for the sprite's own while it is drawn.
    struct QorBatchRecord {
        QorSharedBuffer::SPtr geometry;
        const uint8_t* section = nullptr;  // a section header inside geometry, or null
        QorSGraEng::QorTextureSet::SPtr textureSet;
        QorColor4 modColor{1.0f, 1.0f, 1.0f, 1.0f};
        QorColor4 addColor{};
        uint32_t blendMode = 1;
        uint32_t alphaBlendMode = 0;
        uint32_t stencilFunc = kStencilAlways;
        uint32_t stencilRef = 0;
        uint32_t stencilMask = 255;
        uint32_t stencilFailOp = 0;
        uint32_t stencilDepthFailOp = 0;
        uint32_t stencilPassOp = 0;
        uint8_t clearStencilFirst = 0;
        uint8_t stencilEnable = 0;
        uint8_t colorMask = kColorMaskAll;
    };

    // A section read out of a blob, every range checked against the blob.
    struct QorSectionView {
        uint32_t format = 0;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        uint32_t vertexSize = 0;
        const uint8_t* vertices = nullptr;
        const uint8_t* indices = nullptr;
    };

    QorSOSprite();
    ~QorSOSprite() override;

    // Builds one section of format 1 with four vertices and six indices a quad and makes it the
    // geometry, then stores the set. The texture rectangle is inset by one texel on every side;
    // uv divides by the size of the set's "diffuse" texture. A null set changes nothing; quads
    // beyond kMaxBuiltQuads are left out.
    void setQuads(const QorQuad* quads, uint32_t count, QorSGraEng::QorTextureSet* set);
    // One quad of format 0 per segment, width wide across the points' up vectors. Fewer than two
    // points clear the geometry.
    void setRibbon(const QorRibbonPoint* points, uint32_t count, float width);
    // One quad of format 1 centred on the origin with the size of the set's "diffuse" texture,
    // uv 0 to 1, all corners in colour. A null set changes nothing.
    void setTextureQuad(const QorColor4& color, QorSGraEng::QorTextureSet* set);
    // Stores the blob and draws its section sectionIndex when the blob has it (else no section);
    // a null blob clears both.
    void setGeometry(const QorSharedBuffer::SPtr& blob, uint32_t sectionIndex);
    // Stores the set under the shared-reference lock.
    void setTextureSet(QorSGraEng::QorTextureSet* set);
    // Appends a batch record of the current geometry, section, texture set, colours and render
    // states, then resets those to a new sprite's values: a text of several colour runs draws
    // each run through one record.
    void commitBatch();

    // The section count of a blob (0 for null or a blob too short to hold it).
    static uint32_t sectionCount(const QorSharedBuffer* blob);
    // The header of section index, or null when the blob does not hold it whole.
    static const uint8_t* sectionAt(const QorSharedBuffer* blob, uint32_t index);
    // Reads a section header of blob: false unless the header, the vertex data and the index
    // data lie inside the blob, the format is known and every index names one of the vertices.
    static bool readSection(const QorSharedBuffer* blob, const uint8_t* section, QorSectionView& out);

    QorSharedBuffer::SPtr geometry;
    const uint8_t* section = nullptr;
    QorSGraEng::QorTextureSet::SPtr textureSet;
    std::vector<QorBatchRecord> batchList;
    uint32_t blendMode = 1;  // "Alpha"
    uint32_t alphaBlendMode = 0;
    uint32_t minFilter = 1;  // linear
    uint32_t magFilter = 1;
    uint32_t stencilFunc = kStencilAlways;
    uint32_t stencilRef = 0;
    uint32_t stencilMask = 255;
    uint32_t stencilFailOp = 0;
    uint32_t stencilDepthFailOp = 0;
    uint32_t stencilPassOp = 0;
    // Extra vertex attributes for custom shaders.
    QorColor4 color2{};
    QorColor4 color3{};
    // x, y, width, height; a width of 0 means the pass's scissor rectangle.
    float clipRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Set: the world translation's x and y are truncated to whole numbers before transforming.
    uint8_t snapToPixels = 0;
    // Set: the stencil buffer is cleared to 0 before this sprite is drawn.
    uint8_t clearStencilFirst = 0;
    uint8_t stencilEnable = 0;
    uint8_t colorMask = kColorMaskAll;
};
