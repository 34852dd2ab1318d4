#pragma once
// A map-chip scene object (kind 3): n quads of tiles in one vertex buffer with a fixed index
// buffer. The owner (a scroll layer) writes positions and texture coordinates into the
// processor-side copy whenever the visible tiles change, and says so (markVertexDataChanged);
// the renderer uploads a snapshot of it with every draw, taking a new one only after a change,
// and places the quads with the object's world matrix.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>

class QorSOMapChip : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOMapChip>;
    class QorSORendererMapChip;

    // Four vertices of {x, y, z, u, v} floats per chip.
    static constexpr uint32_t kVertexSize = 20;
    static constexpr uint32_t kChipBytes = 4 * kVertexSize;
    // Indices are 16-bit: four vertices a chip leave room for this many chips.
    static constexpr uint32_t kMaxChips = 16384;

    // Records the creation of both buffers and the write of the indices; chipCount is at most
    // kMaxChips (the owner checks).
    explicit QorSOMapChip(uint32_t chipCount);
    ~QorSOMapChip() override;

    // A new reference to the vertex data the owner writes.
    QorSharedBuffer::SPtr getVertexData() const;
    uint32_t chipCount() const { return indexCount / 6; }
    // The owner wrote the vertex data: the next draw takes a new snapshot.
    void markVertexDataChanged() { ++vertexVersion; }
    // The snapshot of the vertex data as it is now: the last one taken while it is unchanged.
    QorSharedBuffer::SPtr vertexSnapshot();

    QorSGraEng::QorTextureSet::SPtr textureSet;
    uint32_t blendMode = 1;  // "Alpha"
    uint32_t alphaBlendMode = 0;
    uint32_t minFilter = 1;  // linear
    uint32_t magFilter = 1;
    uint32_t reserved[2] = {0, 0};
    QorSGraEng::QorResVB::SPtr vertexBuffer;
    QorSGraEng::QorResIB::SPtr indexBuffer;
    QorSharedBuffer::SPtr vertexData;
    uint32_t indexCount = 0;
    // Truncates the world translation's x and y towards zero.
    uint8_t snapToPixels = 0;
    // x, y, width, height; a width of 0 takes the pass's scissor rectangle.
    float clipRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};

private:
    uint32_t vertexVersion = 0;
    // The last snapshot, and the data and version it was taken from (held, so that another
    // buffer cannot take the address).
    QorSharedBuffer::SPtr snapshot, snapshotSource;
    uint32_t snapshotVersion = 0;
};
