#pragma once
// The command records: one structure per line of QorGraCmdList.h, with the fields its handler
// reads. Constructors take their own references on what the record names.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraCmdBuffer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorGraTypes.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/render/QorVertexElement.h"

#include <cstdint>
#include <cstring>
#include <vector>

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

namespace QorGraCmd {

struct CmdInit : CmdOf<CmdInit, kInit> {
    explicit CmdInit(uint32_t reservedWord = 0x20000000u) : reserved(reservedWord) {}
    uint32_t reserved;
};

struct CmdBeginScene : CmdOf<CmdBeginScene, kBeginScene> {};
struct CmdEndScene : CmdOf<CmdEndScene, kEndScene> {};

struct CmdClear : CmdOf<CmdClear, kClear> {
    CmdClear(float r, float g, float b, float a, float depthValue, uint32_t stencilValue, uint32_t clearFlags)
        : red(r), green(g), blue(b), alpha(a), depth(depthValue), stencil(stencilValue), flags(clearFlags) {}
    float red, green, blue, alpha;
    float depth;
    uint32_t stencil;
    uint32_t flags;
};

struct CmdFlip : CmdOf<CmdFlip, kFlip> {};

struct CmdReset : CmdOf<CmdReset, kReset> {
    // The frame window passes its windowed flag (non-zero: windowed).
    CmdReset(uint32_t w, uint32_t h, uint8_t windowedFlag) : width(w), height(h), windowed(windowedFlag) {}
    uint32_t width;
    uint32_t height;
    uint8_t windowed;
};

struct CmdCreateIB : CmdOf<CmdCreateIB, kCreateIB> {
    CmdCreateIB(QorResIB& res, uint32_t isDynamic, uint32_t indices32, uint32_t indexCount, uint32_t createFlags)
        : handle(res.handle), dynamic(isDynamic), is32Bit(indices32), count(indexCount), flags(createFlags) {}
    QorHandleIB::SPtr handle;
    uint32_t dynamic;
    uint32_t is32Bit;
    uint32_t count;
    uint32_t flags;
};

struct CmdWriteIB : CmdOf<CmdWriteIB, kWriteIB> {
    CmdWriteIB(QorResIB& res, const QorSharedBufferRange& range) : handle(res.handle), data(range) {}
    QorHandleIB::SPtr handle;
    QorSharedBufferRange data;
};

struct CmdDeleteIB : CmdOf<CmdDeleteIB, kDeleteIB> {
    explicit CmdDeleteIB(const QorHandleIB::SPtr& h) : handle(h) {}
    QorHandleIB::SPtr handle;
};

struct CmdSetCurrentIB : CmdOf<CmdSetCurrentIB, kSetCurrentIB> {
    explicit CmdSetCurrentIB(const QorHandleIB::SPtr& h) : handle(h) {}
    QorHandleIB::SPtr handle;
};

struct CmdCreateVB : CmdOf<CmdCreateVB, kCreateVB> {
    CmdCreateVB(QorResVB& res, uint32_t isDynamic, const std::vector<QorVertexElement>& elementList,
                uint32_t count, uint32_t createFlags)
        : handle(res.handle), dynamic(isDynamic), elements(elementList), vertexCount(count), flags(createFlags) {}
    QorHandleVB::SPtr handle;
    uint32_t dynamic;
    std::vector<QorVertexElement> elements;
    uint32_t vertexCount;
    uint32_t flags;
};

struct CmdWriteVB : CmdOf<CmdWriteVB, kWriteVB> {
    CmdWriteVB(QorResVB& res, const QorSharedBufferRange& range) : handle(res.handle), data(range) {}
    QorHandleVB::SPtr handle;
    QorSharedBufferRange data;
};

struct CmdDeleteVB : CmdOf<CmdDeleteVB, kDeleteVB> {
    explicit CmdDeleteVB(const QorHandleVB::SPtr& h) : handle(h) {}
    QorHandleVB::SPtr handle;
};

struct CmdSetCurrentVB : CmdOf<CmdSetCurrentVB, kSetCurrentVB> {
    explicit CmdSetCurrentVB(const QorHandleVB::SPtr& h) : handle(h) {}
    QorHandleVB::SPtr handle;
};

struct CmdCreateShader : CmdOf<CmdCreateShader, kCreateShader> {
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

struct CmdDeleteShader : CmdOf<CmdDeleteShader, kDeleteShader> {
    explicit CmdDeleteShader(const QorHandleShader::SPtr& h) : handle(h) {}
    QorHandleShader::SPtr handle;
};

struct CmdSetCurrentShader : CmdOf<CmdSetCurrentShader, kSetCurrentShader> {
    explicit CmdSetCurrentShader(const QorHandleShader::SPtr& h) : handle(h) {}
    QorHandleShader::SPtr handle;
};

// A primitive count: two triangles are a count of 2.
struct CmdDraw : CmdOf<CmdDraw, kDraw> {
    CmdDraw(uint32_t primitiveCode, uint32_t first, uint32_t count)
        : primitive(primitiveCode), firstVertex(first), primitiveCount(count) {}
    uint32_t primitive;
    uint32_t firstVertex;
    uint32_t primitiveCount;
};

// An index count: two triangles are a count of 6.
struct CmdDrawIndexed : CmdOf<CmdDrawIndexed, kDrawIndexed> {
    CmdDrawIndexed(uint32_t primitiveCode, uint32_t first, uint32_t count)
        : primitive(primitiveCode), firstIndex(first), indexCount(count) {}
    uint32_t primitive;
    uint32_t firstIndex;
    uint32_t indexCount;
};

struct CmdCreateTex : CmdOf<CmdCreateTex, kCreateTex> {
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

struct CmdWriteTex : CmdOf<CmdWriteTex, kWriteTex> {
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

struct CmdDeleteTex : CmdOf<CmdDeleteTex, kDeleteTex> {
    explicit CmdDeleteTex(const QorHandleTexture::SPtr& h) : handle(h) {}
    QorHandleTexture::SPtr handle;
};

struct CmdSetCurrentTex : CmdOf<CmdSetCurrentTex, kSetCurrentTex> {
    CmdSetCurrentTex(const QorHandleTexture::SPtr& h, uint32_t textureStage) : handle(h), stage(textureStage) {}
    QorHandleTexture::SPtr handle;
    uint32_t stage;
};

struct CmdSetViewProjMat : CmdOf<CmdSetViewProjMat, kSetViewProjMat> {
    // Copies both matrices with their stamps.
    CmdSetViewProjMat(QorResShader& res, const QorMatrix& viewMatrix, const QorMatrix& viewProjMatrix)
        : handle(res.handle), view(viewMatrix), viewProj(viewProjMatrix) {}
    QorHandleShader::SPtr handle;
    QorMatrix view;
    QorMatrix viewProj;
};

// Origin at the target's centre, y up.
struct CmdSetCissorRect : CmdOf<CmdSetCissorRect, kSetCissorRect> {
    CmdSetCissorRect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
    float x, y, width, height;
};

struct CmdSetBlendMode : CmdOf<CmdSetBlendMode, kSetBlendMode> {
    CmdSetBlendMode(uint32_t colorBlend, uint32_t alphaBlend) : colorMode(colorBlend), alphaMode(alphaBlend) {}
    uint32_t colorMode;
    uint32_t alphaMode;
};

struct CmdSetSamplerState : CmdOf<CmdSetSamplerState, kSetSamplerState> {
    CmdSetSamplerState(uint32_t textureStage, uint32_t samplerKind, uint32_t samplerValue)
        : stage(textureStage), kind(samplerKind), value(samplerValue) {}
    uint32_t stage;
    uint32_t kind;
    uint32_t value;
};

struct CmdCreateRTarget : CmdOf<CmdCreateRTarget, kCreateRTarget> {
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
struct CmdSetCurrentRTarget : CmdOf<CmdSetCurrentRTarget, kSetCurrentRTarget> {
    explicit CmdSetCurrentRTarget(const QorHandleRTarget::SPtr& h) : handle(h) {}
    QorHandleRTarget::SPtr handle;
};

struct CmdDeleteRTarget : CmdOf<CmdDeleteRTarget, kDeleteRTarget> {
    explicit CmdDeleteRTarget(const QorHandleRTarget::SPtr& h) : handle(h) {}
    QorHandleRTarget::SPtr handle;
};

struct CmdSetFaceCullingMode : CmdOf<CmdSetFaceCullingMode, kSetFaceCullingMode> {
    explicit CmdSetFaceCullingMode(uint32_t cullMode) : mode(cullMode) {}
    uint32_t mode;
};

struct CmdSetCurrentDisplay : CmdOf<CmdSetCurrentDisplay, kSetCurrentDisplay> {
    explicit CmdSetCurrentDisplay(uint32_t displayIndex) : display(displayIndex) {}
    uint32_t display;
};

struct CmdTransferBuffer : CmdOf<CmdTransferBuffer, kTransferBuffer> {};

struct CmdSetModColor : CmdOf<CmdSetModColor, kSetModColor> {
    CmdSetModColor(float r, float g, float b, float a) : color{r, g, b, a} {}
    float color[4];
};

struct CmdSetAddColor : CmdOf<CmdSetAddColor, kSetAddColor> {
    CmdSetAddColor(float r, float g, float b, float a) : color{r, g, b, a} {}
    float color[4];
};

struct CmdSetModelMat : CmdOf<CmdSetModelMat, kSetModelMat> {
    CmdSetModelMat(QorResShader& res, const QorMatrix& modelMatrix) : handle(res.handle), model(modelMatrix) {}
    QorHandleShader::SPtr handle;
    QorMatrix model;
};

struct CmdSetColorMask : CmdOf<CmdSetColorMask, kSetColorMask> {
    CmdSetColorMask(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : red(r), green(g), blue(b), alpha(a) {}
    uint8_t red, green, blue, alpha;
};

// Value 1 switches the state on, anything else off.
struct CmdSetRenderState : CmdOf<CmdSetRenderState, kSetRenderState> {
    CmdSetRenderState(uint32_t renderState, uint32_t stateValue) : state(renderState), value(stateValue) {}
    uint32_t state;
    uint32_t value;
};

struct CmdSetStencilFunc : CmdOf<CmdSetStencilFunc, kSetStencilFunc> {
    CmdSetStencilFunc(uint32_t stencilFunction, uint32_t referenceValue, uint32_t maskValue)
        : function(stencilFunction), reference(referenceValue), mask(maskValue) {}
    uint32_t function;
    uint32_t reference;
    uint32_t mask;
};

struct CmdSetStencilOp : CmdOf<CmdSetStencilOp, kSetStencilOp> {
    CmdSetStencilOp(uint32_t onFail, uint32_t onDepthFail, uint32_t onPass)
        : failOp(onFail), depthFailOp(onDepthFail), passOp(onPass) {}
    uint32_t failOp;
    uint32_t depthFailOp;
    uint32_t passOp;
};

struct CmdCompileShader : CmdOf<CmdCompileShader, kCompileShader> {
    explicit CmdCompileShader(const QorResShaderSource::SPtr& shaderSource) : source(shaderSource) {}
    QorResShaderSource::SPtr source;
};

struct CmdCreateSeparateShader
    : CmdOf<CmdCreateSeparateShader, kCreateSeparateShader> {
    CmdCreateSeparateShader(QorResSeparateShader& res, const QorSharedBufferRange& codeRange)
        : handle(res.handle), code(codeRange) {}
    QorHandleSeparateShader::SPtr handle;
    QorSharedBufferRange code;
};

struct CmdSetCurrentSeparateShader
    : CmdOf<CmdSetCurrentSeparateShader, kSetCurrentSeparateShader> {
    explicit CmdSetCurrentSeparateShader(const QorHandleSeparateShader::SPtr& h) : handle(h) {}
    QorHandleSeparateShader::SPtr handle;
};

struct CmdDeleteSeparateShader
    : CmdOf<CmdDeleteSeparateShader, kDeleteSeparateShader> {
    explicit CmdDeleteSeparateShader(const QorHandleSeparateShader::SPtr& h) : handle(h) {}
    QorHandleSeparateShader::SPtr handle;
};

struct CmdSetUniformData : CmdOf<CmdSetUniformData, kSetUniformData> {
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

} // namespace QorGraCmd

#ifdef QOR_GRA_EXTRA_RECORDS
#include QOR_GRA_EXTRA_RECORDS
#endif
