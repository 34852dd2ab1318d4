#include "engine/render/QorSGraEng.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorSGraEngImpl.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the uniform layout blob's header and records.
constexpr uint32_t kLayoutHeaderSize = 36;
constexpr uint32_t kLayoutTotalSize = 12;
constexpr uint32_t kLayoutTreeOffset = 20;
constexpr uint32_t kTreeNodeSize = 16;
constexpr uint32_t kConstantEntrySize = 24;
// More uniform data than a stage's constant space could ever hold marks a broken layout; it would
// otherwise size the staging bytes from an untrusted word.
constexpr uint32_t kMaxStagingBytes = 65536;

// The blob arrives inside loaded data: every offset and index in it is checked against its size.
class LayoutReader {
public:
    explicit LayoutReader(const QorSharedBuffer& blob) : bytes_(blob.data), size_(blob.size) {}
    bool has(uint64_t offset, uint64_t length) const { return offset + length <= size_; }
    uint32_t word(uint64_t offset) const { return qorLoadU32(bytes_ + offset); }

private:
    const uint8_t* bytes_;
    uint64_t size_;
};

} // namespace

QorSGraEng::QorCmdHandOver::QorCmdHandOver() = default;

QorSGraEng::QorCmdHandOver::~QorCmdHandOver() = default;

QorSGraEng::QorSGraEng() { backEnd = createBackEnd(backEndSelector, &handOver); }

QorSGraEng::QorSGraEng(const BackEndMaker& makeBackEnd) {
    if (makeBackEnd) backEnd = makeBackEnd(&handOver);
}

QorSGraEng::~QorSGraEng() {
    // The back end first: it stops its render thread while the hand-over still exists.
    backEnd.reset();
    {
        QorScopedLock lock(sharedReferenceLock());
        for (uint32_t stage = 0; stage < kStageCount; ++stage) {
            layoutBlob[stage].reset();
            layoutTree[stage] = nullptr;
        }
    }
    // No waiter may stay blocked on a hand-over that no longer changes.
    handOver.consumedEvent.set();
    handOver.readyEvent.set();
    std::vector<CmdBufferPtr> late = takeRenderThreadLists();
    QorScopedLock lock(sharedReferenceLock());
    late.clear();
    handOver.submittedList.reset();
    handOver.recordingList.reset();
}

bool QorSGraEng::onRenderThread() const { return backEnd != nullptr && backEnd->isRenderThread(); }

QorGraCmd::QorCmdBuffer* QorSGraEng::renderThreadListFor(uint32_t bytes) {
    if (bytes >= kRenderThreadListCapacity) return nullptr;
    if (renderThreadLists.empty() ||
        static_cast<uint64_t>(renderThreadLists.back()->used) + bytes >= renderThreadLists.back()->size) {
        CmdBufferPtr fresh(new QorGraCmd::QorCmdBuffer(kRenderThreadListCapacity));
        QorScopedLock lock(sharedReferenceLock());
        renderThreadLists.push_back(fresh);
    }
    return renderThreadLists.back().get();
}

std::vector<QorSGraEng::CmdBufferPtr> QorSGraEng::takeRenderThreadLists() {
    std::vector<CmdBufferPtr> taken;
    std::lock_guard lock(renderThreadLock);
    taken.swap(renderThreadLists);
    return taken;
}

void QorSGraEng::beginCommandList() {
    if (!listBlocks || listBlocks->blockBytes() != handOver.capacity)
        listBlocks = std::make_shared<QorGraCmd::QorCmdBlockPool>(handOver.capacity);
    CmdBufferPtr fresh(new QorGraCmd::QorCmdBuffer(handOver.capacity, listBlocks));
    QorScopedLock lock(sharedReferenceLock());
    handOver.recordingList = fresh;
}

QorGraCmd::QorCmdBuffer* QorSGraEng::getRecordingList() const { return handOver.recordingList.get(); }

void QorSGraEng::submitCommandList() {
    handOver.consumedEvent.wait();
    if (handOver.stopping != 0) return;
    handOver.consumedEvent.reset();
    {
        QorScopedLock lock(sharedReferenceLock());
        handOver.submittedList = handOver.recordingList;
    }
    handOver.readyEvent.set();
}

void QorSGraEng::growStaging(uint32_t stage, uint32_t byteCount) {
    // Never shrinks: a later layout with less data keeps the larger array.
    if (stagingBytes[stage].size() < byteCount) stagingBytes[stage].resize(byteCount, 0);
}

void QorSGraEng::setStageLayout(const QorSharedBuffer::SPtr& layout, uint32_t stage) {
    if (stage >= kStageCount) return;
    {
        QorScopedLock lock(sharedReferenceLock());
        layoutBlob[stage] = layout;
    }
    if (!layout) {
        layoutTree[stage] = nullptr;
        return;
    }
    const LayoutReader reader(*layout);
    // A blob too short for its header or declaring more data than a stage holds is broken: it
    // stays the stage's layout, but no uniform can be found in it and nothing is uploaded.
    if (!reader.has(0, kLayoutHeaderSize) || reader.word(kLayoutTotalSize) > kMaxStagingBytes) {
        layoutTree[stage] = nullptr;
        stagedSize[stage] = 0;
        return;
    }
    const uint32_t totalSize = reader.word(kLayoutTotalSize);
    const uint32_t treeOffset = reader.word(kLayoutTreeOffset);
    layoutTree[stage] = reader.has(treeOffset, kTreeNodeSize) ? layout->data + treeOffset : nullptr;
    stagedSize[stage] = totalSize;
    growStaging(stage, totalSize);
}

void QorSGraEng::selectStageLayout(const QorHandleSeparateShader& shader) {
    const QorHandleSeparateShader::QorImpl& part = *shader.impl;
    const uint32_t stage = part.stage;
    if (stage >= kStageCount) return;
    setStageLayout(part.layout, stage);
    if (part.layout) return;
    if (stage == kVertexStage) {
        stagedSize[stage] = kFixedBlockSize;
        growStaging(stage, kFixedBlockSize);
    } else {
        stagedSize[stage] = 0;
    }
}

void QorSGraEng::setUniform(uint32_t stage, uint32_t nameHash, const float* data, uint32_t size,
                            uint32_t arrayIndex) {
    if (stage >= kStageCount || layoutTree[stage] == nullptr || !layoutBlob[stage] || data == nullptr) return;
    const QorSharedBuffer& blob = *layoutBlob[stage];
    const LayoutReader reader(blob);
    const uint64_t treeOffset = static_cast<uint64_t>(layoutTree[stage] - blob.data);

    // A tree from loaded data may loop; no honest walk visits more nodes than the blob holds.
    const uint64_t maxSteps = blob.size / kTreeNodeSize + 1;
    uint64_t nodeIndex = 0;
    uint64_t entryOffset = 0;
    bool found = false;
    for (uint64_t step = 0; step < maxSteps; ++step) {
        const uint64_t node = treeOffset + nodeIndex * kTreeNodeSize;
        if (!reader.has(node, kTreeNodeSize)) return;
        const uint32_t nodeHash = reader.word(node);
        if (nodeHash == nameHash) {
            entryOffset = reader.word(node + 12);
            found = true;
            break;
        }
        const int32_t next = static_cast<int32_t>(reader.word(nameHash < nodeHash ? node + 4 : node + 8));
        if (next < 0) return;
        nodeIndex = static_cast<uint64_t>(next);
    }
    if (!found || !reader.has(entryOffset, kConstantEntrySize)) return;

    const uint32_t offset = reader.word(entryOffset + 4);
    const uint32_t constantClass = reader.word(entryOffset + 8);
    const uint32_t elementSize = reader.word(entryOffset + 16);
    const uint32_t count = reader.word(entryOffset + 20);
    if (arrayIndex >= count || size > elementSize) return;

    // Matrices arrive row-major and are staged transposed, 3x3 and 2x2 as rows of four floats.
    float converted[16] = {};
    uint32_t valueBytes = sizeof(converted);
    switch (constantClass) {
    case 0:
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) converted[r * 4 + c] = data[c * 4 + r];
        break;
    case 1:
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) converted[r * 4 + c] = data[c * 4 + r];
        valueBytes = 12 * sizeof(float);
        break;
    case 2:
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) converted[r * 4 + c] = data[c * 4 + r];
        valueBytes = 8 * sizeof(float);
        break;
    default:
        std::memcpy(converted, data, sizeof(converted));
        break;
    }

    // Offset, element size and index come from loaded data: only bytes that lie inside both the
    // converted value and the stage's declared staging size are copied.
    const uint64_t destination = static_cast<uint64_t>(offset) + static_cast<uint64_t>(elementSize) * arrayIndex;
    const uint64_t limit = std::min<uint64_t>(stagedSize[stage], stagingBytes[stage].size());
    if (destination >= limit) return;
    const uint64_t length = std::min<uint64_t>({elementSize, valueBytes, limit - destination});
    std::memcpy(stagingBytes[stage].data() + destination, converted, static_cast<std::size_t>(length));
}

void QorSGraEng::writeFixedBlockMatrix(uint32_t firstRow, const float (&rowMajor)[4][4]) {
    std::vector<uint8_t>& staging = stagingBytes[kVertexStage];
    if (staging.size() < kFixedBlockSize || firstRow > 6) return;
    float transposed[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) transposed[r * 4 + c] = rowMajor[c][r];
    std::memcpy(staging.data() + firstRow * 16, transposed, sizeof(transposed));
}

void QorSGraEng::writeFixedBlockRow(uint32_t row, const float (&values)[4]) {
    std::vector<uint8_t>& staging = stagingBytes[kVertexStage];
    if (staging.size() < kFixedBlockSize || row > 9) return;
    std::memcpy(staging.data() + row * 16, values, sizeof(values));
}

bool QorSGraEng::mapBlendMode(uint32_t mode, QorBlendFactors& out) {
    static constexpr QorBlendFactors kModes[kBlendModeCount] = {
        {kBlendOpAdd, kBlendOne, kBlendZero},                       // Normal
        {kBlendOpAdd, kBlendSrcAlpha, kBlendInvSrcAlpha},           // Alpha
        {kBlendOpAdd, kBlendSrcAlpha, kBlendInvSrcAlpha},           // AlphaNoZWrite
        {kBlendOpAdd, kBlendSrcAlpha, kBlendOne},                   // Add
        {kBlendOpReverseSubtract, kBlendSrcAlpha, kBlendOne},       // Sub
        {kBlendOpAdd, kBlendZero, kBlendSrcColor},                  // Modulate
        {kBlendOpAdd, kBlendDestColor, kBlendInvSrcAlpha},          // ModulateAlpha
        {kBlendOpAdd, kBlendInvDestColor, kBlendOne},               // Lighten
        {kBlendOpAdd, kBlendInvDestColor, kBlendInvSrcColor},       // Exclusion
        {kBlendOpAdd, kBlendInvDestColor, kBlendZero},              // Invert
        {kBlendOpAdd, kBlendZero, kBlendOne},                       // Keep
    };
    if (mode >= kBlendModeCount) return false;
    out = kModes[mode];
    return true;
}
