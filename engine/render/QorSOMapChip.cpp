#include "engine/render/QorSOMapChip.h"

#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSORendererMapChip.h"

#include <algorithm>

QorSOMapChip::QorSOMapChip(uint32_t chipCount)
    : QorSO(QorSceneGraph::kKindMapChip),
      vertexBuffer(new QorSGraEng::QorResVB()),
      indexBuffer(new QorSGraEng::QorResIB()) {
    const uint32_t n = std::min(chipCount, kMaxChips);
    vertexData = new QorSharedBuffer(n * kChipBytes);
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
    indexBuffer.reset();
    vertexBuffer.reset();
    textureSet.reset();
}

QorSharedBuffer::SPtr QorSOMapChip::getVertexData() const {
    QorScopedLock guard(sharedReferenceLock());
    return vertexData;
}
