#pragma once
// The command list and its records. Records lie back to back in the list's bytes, each built in
// place at the offset where the previous one ended, and are executed in order by the back end's
// handler table, indexed by the record's type. A record's size is the only way to the next one.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorVertexElement.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace QorGraCmd {

// The type numbers: each is the index of its handler in every back end's table.
enum Type : uint32_t {
    kInit = 0,
    kBeginScene = 1,
    kEndScene = 2,
    kClear = 3,
    kFlip = 4,
    kReset = 5,
    kCreateIB = 6,
    kWriteIB = 7,
    kDeleteIB = 8,
    kSetCurrentIB = 9,
    kCreateVB = 10,
    kWriteVB = 11,
    kDeleteVB = 12,
    kSetCurrentVB = 13,
    kCreateShader = 14,
    kDeleteShader = 15,
    kSetCurrentShader = 16,
    kDraw = 17,
    kDrawIndexed = 18,
    kCreateTex = 19,
    kWriteTex = 20,
    kDeleteTex = 21,
    kSetCurrentTex = 22,
    kSetViewProjMat = 23,
    kSetCissorRect = 24,
    kSetBlendMode = 25,
    kSetSamplerState = 26,
    kCreateRTarget = 27,
    kSetCurrentRTarget = 28,
    kDeleteRTarget = 29,
    kSetFaceCullingMode = 30,
    kSetCurrentDisplay = 31,
    kTransferBuffer = 32,
    kSetModColor = 33,
    kSetAddColor = 34,
    kSetModelMat = 35,
    kSetColorMask = 36,
    kSetRenderState = 37,
    kSetStencilFunc = 38,
    kSetStencilOp = 39,
    kCompileShader = 40,
    kCreateSeparateShader = 41,
    kSetCurrentSeparateShader = 42,
    kDeleteSeparateShader = 43,
    kSetUniformData = 44,
    kTypeCount = 45,
};

// Every record starts on a multiple of this, so that records holding pointers stay aligned.
constexpr uint32_t kRecordAlign = 16;

template <class T>
constexpr uint32_t recordSize() {
    return static_cast<uint32_t>((sizeof(T) + kRecordAlign - 1) & ~static_cast<std::size_t>(kRecordAlign - 1));
}

// The header of every record.
class Cmd {
public:
    virtual ~Cmd() = default;
    uint32_t type;
    uint32_t size;

protected:
    Cmd(uint32_t recordType, uint32_t recordSize) : type(recordType), size(recordSize) {}
    Cmd(const Cmd&) = default;
    Cmd& operator=(const Cmd&) = default;
};

// Fills the header of record class T: its type number and its own size.
template <class T, uint32_t TypeNumber>
class CmdOf : public Cmd {
public:
    static constexpr uint32_t kType = TypeNumber;

protected:
    CmdOf() : Cmd(TypeNumber, recordSize<T>()) {}
};

// One frame's list: capacity bytes allocated once, recorded into by push, executed once.
class QorCmdBuffer : public QorSharedBuffer {
public:
    using SPtr = QorTSharedPointer<QorCmdBuffer>;

    explicit QorCmdBuffer(uint32_t capacity);
    // Records that were never executed are destroyed here, so that the references they hold are
    // dropped even when a list is replaced before its hand-over.
    ~QorCmdBuffer() override;

    // Appends a copy of the record (which takes its own references). It fits when used plus its
    // size stays strictly below the capacity; otherwise it is dropped and later smaller records
    // may still fit.
    template <class T>
    bool push(const T& record) {
        return emplace<T>(record);
    }

    // Builds a record directly in place, under the same rule.
    template <class T, class... Args>
    bool emplace(Args&&... args) {
        static_assert(std::is_base_of_v<Cmd, T>, "records derive from QorGraCmd::Cmd");
        static_assert(alignof(T) <= kRecordAlign, "a record may not need more than the record alignment");
        constexpr uint32_t bytes = recordSize<T>();
        if (static_cast<uint64_t>(used) + bytes >= size) return false;
        // The offset is claimed before the record is built, so that a record whose construction
        // records something else (a resource released on the way) cannot overlap it.
        const uint32_t offset = used;
        used += bytes;
        new (data + offset) T(std::forward<Args>(args)...);
        return true;
    }

    // The record at a byte offset of the recorded part, or null when none starts there whole.
    Cmd* recordAt(uint32_t offset) const;

    uint32_t used = 0;
    uint32_t readPos = 0;
};

} // namespace QorGraCmd

template <class T>
bool QorSGraEng::push(const T& cmd) {
    QorGraCmd::QorCmdBuffer* list = getRecordingList();
    return list != nullptr && list->push(cmd);
}

template <class T, class... Args>
bool QorSGraEng::record(Args&&... args) {
    QorGraCmd::QorCmdBuffer* list = getRecordingList();
    return list != nullptr && list->emplace<T>(std::forward<Args>(args)...);
}

// Field codes used by several records.
namespace QorGraCode {
// Texture formats.
constexpr uint32_t kFormatARGB8 = 0;
constexpr uint32_t kFormatRGB8 = 1;  // uploads three bytes a pixel, stored as format 0
constexpr uint32_t kFormatA1RGB5 = 2;
constexpr uint32_t kFormatR5G6B5 = 3;
constexpr uint32_t kFormatARGB4 = 4;
constexpr uint32_t kFormatA8 = 5;
constexpr uint32_t kFormatA8Second = 6;
// Create flags of buffers and textures.
constexpr uint32_t kKeepCopy = 1;
constexpr uint32_t kRenderTarget = 2;
// Primitives.
constexpr uint32_t kPoints = 0;
constexpr uint32_t kLines = 1;
constexpr uint32_t kTriangles = 2;
constexpr uint32_t kTriangleStrip = 3;
// Clear flags.
constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearDepth = 2;
constexpr uint32_t kClearStencil = 4;
// Sampler kinds and values.
constexpr uint32_t kMinFilter = 0;
constexpr uint32_t kMagFilter = 1;
constexpr uint32_t kAddressU = 2;
constexpr uint32_t kAddressV = 3;
// Render states.
constexpr uint32_t kStencilTest = 0;
constexpr uint32_t kDepthTest = 1;
} // namespace QorGraCode

struct QorSGraEng::CmdInit : QorGraCmd::CmdOf<CmdInit, QorGraCmd::kInit> {
    explicit CmdInit(uint32_t reservedWord = 0x20000000u) : reserved(reservedWord) {}
    uint32_t reserved;
};

struct QorSGraEng::CmdBeginScene : QorGraCmd::CmdOf<CmdBeginScene, QorGraCmd::kBeginScene> {};
struct QorSGraEng::CmdEndScene : QorGraCmd::CmdOf<CmdEndScene, QorGraCmd::kEndScene> {};

struct QorSGraEng::CmdClear : QorGraCmd::CmdOf<CmdClear, QorGraCmd::kClear> {
    CmdClear(float r, float g, float b, float a, float depthValue, uint32_t stencilValue, uint32_t clearFlags)
        : red(r), green(g), blue(b), alpha(a), depth(depthValue), stencil(stencilValue), flags(clearFlags) {}
    float red, green, blue, alpha;
    float depth;
    uint32_t stencil;
    uint32_t flags;
};

struct QorSGraEng::CmdFlip : QorGraCmd::CmdOf<CmdFlip, QorGraCmd::kFlip> {};

struct QorSGraEng::CmdReset : QorGraCmd::CmdOf<CmdReset, QorGraCmd::kReset> {
    // The frame window passes its windowed flag (non-zero: windowed).
    CmdReset(uint32_t w, uint32_t h, uint8_t windowedFlag) : width(w), height(h), windowed(windowedFlag) {}
    uint32_t width;
    uint32_t height;
    uint8_t windowed;
};

struct QorSGraEng::CmdCreateIB : QorGraCmd::CmdOf<CmdCreateIB, QorGraCmd::kCreateIB> {
    CmdCreateIB(QorResIB& res, uint32_t isDynamic, uint32_t indices32, uint32_t indexCount, uint32_t createFlags)
        : handle(res.handle), dynamic(isDynamic), is32Bit(indices32), count(indexCount), flags(createFlags) {}
    QorHandleIB::SPtr handle;
    uint32_t dynamic;
    uint32_t is32Bit;
    uint32_t count;
    uint32_t flags;
};

struct QorSGraEng::CmdWriteIB : QorGraCmd::CmdOf<CmdWriteIB, QorGraCmd::kWriteIB> {
    CmdWriteIB(QorResIB& res, const QorSharedBufferRange& range) : handle(res.handle), data(range) {}
    QorHandleIB::SPtr handle;
    QorSharedBufferRange data;
};

struct QorSGraEng::CmdDeleteIB : QorGraCmd::CmdOf<CmdDeleteIB, QorGraCmd::kDeleteIB> {
    explicit CmdDeleteIB(const QorHandleIB::SPtr& h) : handle(h) {}
    QorHandleIB::SPtr handle;
};

struct QorSGraEng::CmdSetCurrentIB : QorGraCmd::CmdOf<CmdSetCurrentIB, QorGraCmd::kSetCurrentIB> {
    explicit CmdSetCurrentIB(const QorHandleIB::SPtr& h) : handle(h) {}
    QorHandleIB::SPtr handle;
};

struct QorSGraEng::CmdCreateVB : QorGraCmd::CmdOf<CmdCreateVB, QorGraCmd::kCreateVB> {
    CmdCreateVB(QorResVB& res, uint32_t isDynamic, const std::vector<QorVertexElement>& elementList,
                uint32_t count, uint32_t createFlags)
        : handle(res.handle), dynamic(isDynamic), elements(elementList), vertexCount(count), flags(createFlags) {}
    QorHandleVB::SPtr handle;
    uint32_t dynamic;
    std::vector<QorVertexElement> elements;
    uint32_t vertexCount;
    uint32_t flags;
};

struct QorSGraEng::CmdWriteVB : QorGraCmd::CmdOf<CmdWriteVB, QorGraCmd::kWriteVB> {
    CmdWriteVB(QorResVB& res, const QorSharedBufferRange& range) : handle(res.handle), data(range) {}
    QorHandleVB::SPtr handle;
    QorSharedBufferRange data;
};

struct QorSGraEng::CmdDeleteVB : QorGraCmd::CmdOf<CmdDeleteVB, QorGraCmd::kDeleteVB> {
    explicit CmdDeleteVB(const QorHandleVB::SPtr& h) : handle(h) {}
    QorHandleVB::SPtr handle;
};

struct QorSGraEng::CmdSetCurrentVB : QorGraCmd::CmdOf<CmdSetCurrentVB, QorGraCmd::kSetCurrentVB> {
    explicit CmdSetCurrentVB(const QorHandleVB::SPtr& h) : handle(h) {}
    QorHandleVB::SPtr handle;
};

struct QorSGraEng::CmdCreateShader : QorGraCmd::CmdOf<CmdCreateShader, QorGraCmd::kCreateShader> {
    // The code pointers are not owned: the caller keeps the bytes until the list has executed.
    CmdCreateShader(QorResShader& res, const char* vsSource, const char* vsProfile, const char* psSource,
                    const char* psProfile, const uint8_t* vsCode, uint32_t vsCodeLength, const uint8_t* psCode,
                    uint32_t psCodeLength, const std::vector<QorVertexElement>& elementList)
        : handle(res.handle),
          vertexCode(vsCode),
          pixelCode(psCode),
          vertexCodeLength(vsCodeLength),
          pixelCodeLength(psCodeLength),
          vertexSource(vsSource != nullptr ? vsSource : ""),
          vertexProfile(vsProfile != nullptr ? vsProfile : ""),
          pixelSource(psSource != nullptr ? psSource : ""),
          pixelProfile(psProfile != nullptr ? psProfile : ""),
          elements(elementList) {}
    QorHandleShader::SPtr handle;
    const uint8_t* vertexCode;
    const uint8_t* pixelCode;
    uint32_t vertexCodeLength;
    uint32_t pixelCodeLength;
    QorKEMString vertexSource;
    QorKEMString vertexProfile;
    QorKEMString pixelSource;
    QorKEMString pixelProfile;
    std::vector<QorVertexElement> elements;
};

struct QorSGraEng::CmdDeleteShader : QorGraCmd::CmdOf<CmdDeleteShader, QorGraCmd::kDeleteShader> {
    explicit CmdDeleteShader(const QorHandleShader::SPtr& h) : handle(h) {}
    QorHandleShader::SPtr handle;
};

struct QorSGraEng::CmdSetCurrentShader : QorGraCmd::CmdOf<CmdSetCurrentShader, QorGraCmd::kSetCurrentShader> {
    explicit CmdSetCurrentShader(const QorHandleShader::SPtr& h) : handle(h) {}
    QorHandleShader::SPtr handle;
};

// A primitive count: two triangles are a count of 2.
struct QorSGraEng::CmdDraw : QorGraCmd::CmdOf<CmdDraw, QorGraCmd::kDraw> {
    CmdDraw(uint32_t primitiveCode, uint32_t first, uint32_t count)
        : primitive(primitiveCode), firstVertex(first), primitiveCount(count) {}
    uint32_t primitive;
    uint32_t firstVertex;
    uint32_t primitiveCount;
};

// An index count: two triangles are a count of 6.
struct QorSGraEng::CmdDrawIndexed : QorGraCmd::CmdOf<CmdDrawIndexed, QorGraCmd::kDrawIndexed> {
    CmdDrawIndexed(uint32_t primitiveCode, uint32_t first, uint32_t count)
        : primitive(primitiveCode), firstIndex(first), indexCount(count) {}
    uint32_t primitive;
    uint32_t firstIndex;
    uint32_t indexCount;
};

struct QorSGraEng::CmdCreateTex : QorGraCmd::CmdOf<CmdCreateTex, QorGraCmd::kCreateTex> {
    // Also tells the resource its size.
    CmdCreateTex(QorResTexture& res, uint32_t isDynamic, uint32_t textureFormat, uint32_t w, uint32_t h,
                 uint32_t createFlags)
        : handle(res.handle), dynamic(isDynamic), format(textureFormat), width(w), height(h), flags(createFlags) {
        res.width = w;
        res.height = h;
    }
    QorHandleTexture::SPtr handle;
    uint32_t dynamic;
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t flags;
};

struct QorSGraEng::CmdWriteTex : QorGraCmd::CmdOf<CmdWriteTex, QorGraCmd::kWriteTex> {
    CmdWriteTex(QorResTexture& res, const QorSharedBufferRange& range, uint32_t textureFormat, int32_t left,
                int32_t top, int32_t w, int32_t h)
        : handle(res.handle), data(range), format(textureFormat), x(left), y(top), width(w), height(h) {}
    QorHandleTexture::SPtr handle;
    QorSharedBufferRange data;
    uint32_t format;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct QorSGraEng::CmdDeleteTex : QorGraCmd::CmdOf<CmdDeleteTex, QorGraCmd::kDeleteTex> {
    explicit CmdDeleteTex(const QorHandleTexture::SPtr& h) : handle(h) {}
    QorHandleTexture::SPtr handle;
};

struct QorSGraEng::CmdSetCurrentTex : QorGraCmd::CmdOf<CmdSetCurrentTex, QorGraCmd::kSetCurrentTex> {
    CmdSetCurrentTex(const QorHandleTexture::SPtr& h, uint32_t textureStage) : handle(h), stage(textureStage) {}
    QorHandleTexture::SPtr handle;
    uint32_t stage;
};

struct QorSGraEng::CmdSetViewProjMat : QorGraCmd::CmdOf<CmdSetViewProjMat, QorGraCmd::kSetViewProjMat> {
    // Copies both matrices with their stamps.
    CmdSetViewProjMat(QorResShader& res, const QorMatrix& viewMatrix, const QorMatrix& viewProjMatrix)
        : handle(res.handle), view(viewMatrix), viewProj(viewProjMatrix) {}
    QorHandleShader::SPtr handle;
    QorMatrix view;
    QorMatrix viewProj;
};

// Origin at the target's centre, y up.
struct QorSGraEng::CmdSetCissorRect : QorGraCmd::CmdOf<CmdSetCissorRect, QorGraCmd::kSetCissorRect> {
    CmdSetCissorRect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
    float x, y, width, height;
};

struct QorSGraEng::CmdSetBlendMode : QorGraCmd::CmdOf<CmdSetBlendMode, QorGraCmd::kSetBlendMode> {
    CmdSetBlendMode(uint32_t colorBlend, uint32_t alphaBlend) : colorMode(colorBlend), alphaMode(alphaBlend) {}
    uint32_t colorMode;
    uint32_t alphaMode;
};

struct QorSGraEng::CmdSetSamplerState : QorGraCmd::CmdOf<CmdSetSamplerState, QorGraCmd::kSetSamplerState> {
    CmdSetSamplerState(uint32_t textureStage, uint32_t samplerKind, uint32_t samplerValue)
        : stage(textureStage), kind(samplerKind), value(samplerValue) {}
    uint32_t stage;
    uint32_t kind;
    uint32_t value;
};

struct QorSGraEng::CmdCreateRTarget : QorGraCmd::CmdOf<CmdCreateRTarget, QorGraCmd::kCreateRTarget> {
    // Also tells the target and its texture their size (and the target its format).
    CmdCreateRTarget(QorResRTarget& res, uint32_t textureFormat, uint32_t w, uint32_t h)
        : target(&res), format(textureFormat), width(w), height(h) {
        res.width = w;
        res.height = h;
        res.format = textureFormat;
        if (res.texture) {
            res.texture->width = w;
            res.texture->height = h;
        }
    }
    QorResRTarget::SPtr target;
    uint32_t format;
    uint32_t width;
    uint32_t height;
};

// A null handle selects the display again.
struct QorSGraEng::CmdSetCurrentRTarget : QorGraCmd::CmdOf<CmdSetCurrentRTarget, QorGraCmd::kSetCurrentRTarget> {
    explicit CmdSetCurrentRTarget(const QorHandleRTarget::SPtr& h) : handle(h) {}
    QorHandleRTarget::SPtr handle;
};

struct QorSGraEng::CmdDeleteRTarget : QorGraCmd::CmdOf<CmdDeleteRTarget, QorGraCmd::kDeleteRTarget> {
    explicit CmdDeleteRTarget(const QorHandleRTarget::SPtr& h) : handle(h) {}
    QorHandleRTarget::SPtr handle;
};

struct QorSGraEng::CmdSetFaceCullingMode : QorGraCmd::CmdOf<CmdSetFaceCullingMode, QorGraCmd::kSetFaceCullingMode> {
    explicit CmdSetFaceCullingMode(uint32_t cullMode) : mode(cullMode) {}
    uint32_t mode;
};

struct QorSGraEng::CmdSetCurrentDisplay : QorGraCmd::CmdOf<CmdSetCurrentDisplay, QorGraCmd::kSetCurrentDisplay> {
    explicit CmdSetCurrentDisplay(uint32_t displayIndex) : display(displayIndex) {}
    uint32_t display;
};

struct QorSGraEng::CmdTransferBuffer : QorGraCmd::CmdOf<CmdTransferBuffer, QorGraCmd::kTransferBuffer> {};

struct QorSGraEng::CmdSetModColor : QorGraCmd::CmdOf<CmdSetModColor, QorGraCmd::kSetModColor> {
    CmdSetModColor(float r, float g, float b, float a) : color{r, g, b, a} {}
    float color[4];
};

struct QorSGraEng::CmdSetAddColor : QorGraCmd::CmdOf<CmdSetAddColor, QorGraCmd::kSetAddColor> {
    CmdSetAddColor(float r, float g, float b, float a) : color{r, g, b, a} {}
    float color[4];
};

struct QorSGraEng::CmdSetModelMat : QorGraCmd::CmdOf<CmdSetModelMat, QorGraCmd::kSetModelMat> {
    CmdSetModelMat(QorResShader& res, const QorMatrix& modelMatrix) : handle(res.handle), model(modelMatrix) {}
    QorHandleShader::SPtr handle;
    QorMatrix model;
};

struct QorSGraEng::CmdSetColorMask : QorGraCmd::CmdOf<CmdSetColorMask, QorGraCmd::kSetColorMask> {
    CmdSetColorMask(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : red(r), green(g), blue(b), alpha(a) {}
    uint8_t red, green, blue, alpha;
};

// Value 1 switches the state on, anything else off.
struct QorSGraEng::CmdSetRenderState : QorGraCmd::CmdOf<CmdSetRenderState, QorGraCmd::kSetRenderState> {
    CmdSetRenderState(uint32_t renderState, uint32_t stateValue) : state(renderState), value(stateValue) {}
    uint32_t state;
    uint32_t value;
};

struct QorSGraEng::CmdSetStencilFunc : QorGraCmd::CmdOf<CmdSetStencilFunc, QorGraCmd::kSetStencilFunc> {
    CmdSetStencilFunc(uint32_t stencilFunction, uint32_t referenceValue, uint32_t maskValue)
        : function(stencilFunction), reference(referenceValue), mask(maskValue) {}
    uint32_t function;
    uint32_t reference;
    uint32_t mask;
};

struct QorSGraEng::CmdSetStencilOp : QorGraCmd::CmdOf<CmdSetStencilOp, QorGraCmd::kSetStencilOp> {
    CmdSetStencilOp(uint32_t onFail, uint32_t onDepthFail, uint32_t onPass)
        : failOp(onFail), depthFailOp(onDepthFail), passOp(onPass) {}
    uint32_t failOp;
    uint32_t depthFailOp;
    uint32_t passOp;
};

struct QorSGraEng::CmdCompileShader : QorGraCmd::CmdOf<CmdCompileShader, QorGraCmd::kCompileShader> {
    explicit CmdCompileShader(const QorResShaderSource::SPtr& shaderSource) : source(shaderSource) {}
    QorResShaderSource::SPtr source;
};

struct QorSGraEng::CmdCreateSeparateShader
    : QorGraCmd::CmdOf<CmdCreateSeparateShader, QorGraCmd::kCreateSeparateShader> {
    CmdCreateSeparateShader(QorResSeparateShader& res, const QorSharedBufferRange& codeRange)
        : handle(res.handle), code(codeRange) {}
    QorHandleSeparateShader::SPtr handle;
    QorSharedBufferRange code;
};

struct QorSGraEng::CmdSetCurrentSeparateShader
    : QorGraCmd::CmdOf<CmdSetCurrentSeparateShader, QorGraCmd::kSetCurrentSeparateShader> {
    explicit CmdSetCurrentSeparateShader(const QorHandleSeparateShader::SPtr& h) : handle(h) {}
    QorHandleSeparateShader::SPtr handle;
};

struct QorSGraEng::CmdDeleteSeparateShader
    : QorGraCmd::CmdOf<CmdDeleteSeparateShader, QorGraCmd::kDeleteSeparateShader> {
    explicit CmdDeleteSeparateShader(const QorHandleSeparateShader::SPtr& h) : handle(h) {}
    QorHandleSeparateShader::SPtr handle;
};

struct QorSGraEng::CmdSetUniformData : QorGraCmd::CmdOf<CmdSetUniformData, QorGraCmd::kSetUniformData> {
    static constexpr uint32_t kValueBytes = sizeof(float) * 16;
    // The record holds at most sixteen floats of the caller's bytes (the rest reads as 0); the
    // declared size is kept as given, so that the handler can refuse values too big for their
    // uniform.
    CmdSetUniformData(uint32_t shaderStage, uint32_t uniformHash, const void* bytes, uint32_t byteCount,
                      uint32_t elementIndex)
        : stage(shaderStage), nameHash(uniformHash), data{}, dataSize(byteCount), arrayIndex(elementIndex) {
        if (bytes != nullptr) std::memcpy(data, bytes, byteCount < kValueBytes ? byteCount : kValueBytes);
    }
    uint32_t stage;
    uint32_t nameHash;
    float data[16];
    uint32_t dataSize;
    uint32_t arrayIndex;
};
