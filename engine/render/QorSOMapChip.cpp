#include "engine/render/QorSOMapChip.h"

#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSORendererMapChip.h"

#include <algorithm>
#include <cstring>

QorSOMapChip::QorSOMapChip(uint32_t chipCount)
    : QorSO(QorSceneGraph::kKindMapChip),
      vertexBuffer(new QorSGraEng::QorResVB()),
      indexBuffer(new QorSGraEng::QorResIB()) {
    const uint32_t n = std::min(chipCount, kMaxChips);
    vertexData = new QorSharedBuffer(n * kChipBytes);
    // Placing compares each row with what the buffer holds and marks the data changed only on a
    // difference: the buffer starts as quads of no area, never as whatever the heap held.
    if (vertexData->size != 0) std::memset(vertexData->data, 0, vertexData->size);
    indexCount = n * 6;
    QorSGraEng::recordCmd<QorSGraEng::CmdCreateVB>(*vertexBuffer, 1u, QorSORendererMapChip::vertexElements(), 4 * n,
                                                   QorGraCode::kKeepCopy);
    QorSGraEng::recordCmd<QorSGraEng::CmdCreateIB>(*indexBuffer, 0u, 0u, indexCount, 0u);
    QorSharedBuffer::SPtr indices(new QorSharedBuffer(indexCount * 2));
    static constexpr uint32_t kCorners[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t i = 0; i < indexCount; ++i) {
        const uint32_t index = 4 * (i / 6) + kCorners[i % 6];
        indices->data[2 * i] = static_cast<uint8_t>(index);
        indices->data[2 * i + 1] = static_cast<uint8_t>(index >> 8);
    }
    QorSGraEng::recordCmd<QorSGraEng::CmdWriteIB>(*indexBuffer, QorSharedBufferRange(indices, 0, indices->size));
}

QorSOMapChip::~QorSOMapChip() {
    QorScopedLock guard(sharedReferenceLock());
    vertexData.reset();
    snapshot.reset();
    snapshotSource.reset();
    indexBuffer.reset();
    vertexBuffer.reset();
    textureSet.reset();
}

QorSharedBuffer::SPtr QorSOMapChip::getVertexData() const {
    QorScopedLock guard(sharedReferenceLock());
    return vertexData;
}

QorSharedBuffer::SPtr QorSOMapChip::vertexSnapshot() {
    QorSharedBuffer::SPtr source = getVertexData();
    QorScopedLock guard(sharedReferenceLock());
    // A snapshot once recorded is read later by the render thread, so it is never written
    // again: an unchanged source hands over the same one, and a change takes a new one.
    if (snapshot && source == snapshotSource && snapshotVersion == vertexVersion) return snapshot;
    QorSharedBuffer::SPtr fresh(new QorSharedBuffer(source ? source->size : 0));
    if (source && source->size != 0) std::memcpy(fresh->data, source->data, source->size);
    snapshot = fresh;
    snapshotSource = source;
    snapshotVersion = vertexVersion;
    return fresh;
}
