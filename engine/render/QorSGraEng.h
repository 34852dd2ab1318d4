#pragma once
// The graphics engine: the one command list that all drawing is recorded into, its hand-over to
// the back end that executes it, and the per-stage uniform staging that the back end's handlers
// fill and upload before every draw. Recording code never touches a device.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSingleton.h"
#include "engine/render/QorGraCmdBuffer.h"
#include "engine/render/QorGraTypes.h"
#include "platform/os/ManualResetEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

class QorSGraEng : public QorTSingleton<QorSGraEng> {
public:
    class QorImpl;
    // The Direct3D 9 style back end (selector 0).
    class QorImplDX9;
    // The Direct3D 11 style back end on a render thread (selector 1).
    class QorImplDX11;
    class QorCmdHandOver;

    // Handles, resources and command records (QorGraTypes.h), by their names in the engine.
    using QorHandleIB = QorGraCmd::QorHandleIB;
    using QorHandleVB = QorGraCmd::QorHandleVB;
    using QorHandleTexture = QorGraCmd::QorHandleTexture;
    using QorHandleRTarget = QorGraCmd::QorHandleRTarget;
    using QorHandleShader = QorGraCmd::QorHandleShader;
    using QorHandleSeparateShader = QorGraCmd::QorHandleSeparateShader;
    using QorResIB = QorGraCmd::QorResIB;
    using QorResVB = QorGraCmd::QorResVB;
    using QorResTexture = QorGraCmd::QorResTexture;
    using QorResRTarget = QorGraCmd::QorResRTarget;
    using QorResShader = QorGraCmd::QorResShader;
    using QorResSeparateShader = QorGraCmd::QorResSeparateShader;
    using QorResShaderSource = QorGraCmd::QorResShaderSource;
    using QorTextureSet = QorGraCmd::QorTextureSet;
#define QOR_GRA_CMD(Name) using Cmd##Name = QorGraCmd::Cmd##Name;
#include "engine/render/QorGraCmdList.h"

    using CmdBufferPtr = QorTSharedPointer<QorGraCmd::QorCmdBuffer>;

    // What a blend mode (0 to 10) means, in the engine's own codes that each back end maps to
    // its device's values.
    enum BlendOperation : uint32_t { kBlendOpAdd = 0, kBlendOpReverseSubtract = 1 };
    enum BlendFactor : uint32_t {
        kBlendZero = 0,
        kBlendOne,
        kBlendSrcAlpha,
        kBlendInvSrcAlpha,
        kBlendSrcColor,
        kBlendInvSrcColor,
        kBlendDestColor,
        kBlendInvDestColor,
    };
    struct QorBlendFactors {
        uint32_t operation;
        uint32_t source;
        uint32_t destination;
    };
    static constexpr uint32_t kBlendModeCount = 11;
    // False (and out untouched) for a mode beyond the table.
    static bool mapBlendMode(uint32_t mode, QorBlendFactors& out);
    // Blending is off only when both modes are 0.
    static bool blendEnabled(uint32_t colorMode, uint32_t alphaMode) { return colorMode != 0 || alphaMode != 0; }
    // Depth is written with blending off and with colour mode 1, the one difference between
    // modes 1 and 2.
    static bool blendWritesDepth(uint32_t colorMode, uint32_t alphaMode) {
        return !blendEnabled(colorMode, alphaMode) || colorMode == 1;
    }

    // The exchange between the recording side and the executing back end.
    class QorCmdHandOver {
    public:
        QorCmdHandOver();
        ~QorCmdHandOver();
        QorCmdHandOver(const QorCmdHandOver&) = delete;
        QorCmdHandOver& operator=(const QorCmdHandOver&) = delete;

        // Set: the back end holds no unfinished list.
        os::ManualResetEvent consumedEvent{true};
        // Set: a list has been handed over.
        os::ManualResetEvent readyEvent{false};
        CmdBufferPtr recordingList;
        CmdBufferPtr submittedList;
        uint32_t capacity = kDefaultCapacity;
        // Set only while the back end is being destroyed.
        uint8_t stopping = 0;
    };

    static constexpr uint32_t kDefaultCapacity = 1u << 20;
    static constexpr uint32_t kVertexStage = 0;
    static constexpr uint32_t kPixelStage = 1;
    static constexpr uint32_t kStageCount = 2;
    // The vertex constants used while the vertex shader has no layout: view-projection (rows
    // 0-3), view or model (rows 4-7), modulate colour (row 8), add colour (row 9).
    static constexpr uint32_t kFixedBlockSize = 160;

    // Makes the back end of a given selector; the result may be null (no back end).
    using BackEndMaker = std::function<std::unique_ptr<QorImpl>(QorCmdHandOver* handOver)>;

    // The back end named by the platform's back-end selector.
    QorSGraEng();
    // The back end the maker builds (test back ends, tools).
    explicit QorSGraEng(const BackEndMaker& makeBackEnd);
    ~QorSGraEng() override;

    // The back ends this build knows, by selector: null for a selector without one.
    static std::unique_ptr<QorImpl> createBackEnd(uint32_t selector, QorCmdHandOver* handOver);

    QorImpl* getBackEnd() const { return backEnd.get(); }
    QorCmdHandOver& getHandOver() { return handOver; }

    // Starts a new recording list of the hand-over's capacity; the previous list goes when its
    // last holder lets go.
    void beginCommandList();
    QorGraCmd::QorCmdBuffer* getRecordingList() const;

    // Waits for the back end to consume the previous list, then hands over the recording list.
    void submitCommandList();

    // Appends a record to the current recording list (see QorCmdBuffer::push). False when there
    // is no list or the record does not fit.
    template <class T>
    bool push(const T& record);
    // Builds a record in place in the current recording list.
    template <class T, class... Args>
    bool record(Args&&... args);
    // The same through the singleton, for code that may run without an engine (a resource dying
    // at teardown): without one nothing is recorded.
    template <class T, class... Args>
    static bool recordCmd(Args&&... args) {
        QorSGraEng* engine = instance();
        return engine != nullptr && engine->template record<T>(std::forward<Args>(args)...);
    }

    // The lists of the records made on the back end's render thread, in the order they were
    // made; the render thread runs them after its current list. None remain afterwards.
    std::vector<CmdBufferPtr> takeRenderThreadLists();

    // Uniform staging (executing thread only).
    void setStageLayout(const QorSharedBuffer::SPtr& layout, uint32_t stage);
    void selectStageLayout(const QorHandleSeparateShader& shader);
    // data is sixteen floats, row-major.
    void setUniform(uint32_t stage, uint32_t nameHash, const float* data, uint32_t size, uint32_t arrayIndex);
    // Writes rows of the fixed vertex block, only while the vertex staging holds it whole.
    void writeFixedBlockMatrix(uint32_t firstRow, const float (&rowMajor)[4][4]);
    void writeFixedBlockRow(uint32_t row, const float (&values)[4]);

    const QorSharedBuffer::SPtr& getStageLayout(uint32_t stage) const { return layoutBlob[stage]; }
    bool hasLayoutTree(uint32_t stage) const { return layoutTree[stage] != nullptr; }
    const std::vector<uint8_t>& getStagingBytes(uint32_t stage) const { return stagingBytes[stage]; }
    uint32_t getStagedSize(uint32_t stage) const { return stagedSize[stage]; }

private:
    static constexpr uint32_t kRenderThreadListCapacity = 1u << 16;

    void growStaging(uint32_t stage, uint32_t byteCount);
    // True on the back end's render thread.
    bool onRenderThread() const;
    // A render-thread list with room for a record of the given size (under renderThreadLock).
    QorGraCmd::QorCmdBuffer* renderThreadListFor(uint32_t bytes);

    std::unique_ptr<QorImpl> backEnd;
    QorCmdHandOver handOver;
    // The bytes of finished recording lists, for the next ones (of the hand-over's capacity).
    std::shared_ptr<QorGraCmd::QorCmdBlockPool> listBlocks;
    QorSharedBuffer::SPtr layoutBlob[kStageCount];
    const uint8_t* layoutTree[kStageCount] = {nullptr, nullptr};
    std::vector<uint8_t> stagingBytes[kStageCount];
    uint32_t stagedSize[kStageCount] = {0, 0};
    // A resource whose last reference a record held dies on the render thread while the main
    // thread records into the recording list: what it records goes here instead. Re-entrant,
    // because building a record may release a resource that records in turn.
    std::recursive_mutex renderThreadLock;
    std::vector<CmdBufferPtr> renderThreadLists;
};

template <class T>
bool QorSGraEng::push(const T& cmd) {
    return record<T>(cmd);
}

template <class T, class... Args>
bool QorSGraEng::record(Args&&... args) {
    if (onRenderThread()) {
        std::lock_guard lock(renderThreadLock);
        QorGraCmd::QorCmdBuffer* list = renderThreadListFor(QorGraCmd::recordSize<T>());
        return list != nullptr && list->emplace<T>(std::forward<Args>(args)...);
    }
    QorGraCmd::QorCmdBuffer* list = getRecordingList();
    return list != nullptr && list->emplace<T>(std::forward<Args>(args)...);
}
