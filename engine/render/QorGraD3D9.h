#pragma once
// The Direct3D 9 style back end: executes each handed-over list on the main thread against the
// d3d9 device facade, keeps the display surfaces and a cache of what is bound, and brings the
// device back after a loss. The handle parts below hold the device objects of each handle.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorSGraEngImpl.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QorTimer;

namespace gpu {
class Presenter;
}

// The run-time shader compiler: source text, profile ("vs_3_0", "ps_3_0"), entry point. True with
// the device code in code; false with the compiler's text (possibly empty) in messages.
using QorShaderCompiler = std::function<bool(const std::string& source, const std::string& profile,
                                             const std::string& entry, std::vector<uint8_t>& code,
                                             std::string& messages)>;

// The compiler this build has: the software device's compiler of our shader language. An empty
// compiler makes every compilation fail with "shader compiler not available".
QorShaderCompiler defaultShaderCompiler();

class QorSGraEng::QorImplDX9 : public QorSGraEng::QorImpl {
public:
    struct QorOptions {
        // What the adapter offers (tests reach the creation fall-backs through it).
        d3d9::AdapterConfig adapter;
        // The device window; null takes frameWindowHandle when the device is created.
        gpu::Presenter* window = nullptr;
        QorShaderCompiler compiler = defaultShaderCompiler();
    };

    static constexpr uint32_t kTextureStages = 16;

    explicit QorImplDX9(QorCmdHandOver* engineHandOver);
    QorImplDX9(QorCmdHandOver* engineHandOver, QorOptions options);
    ~QorImplDX9() override;

    uint32_t getDisplayWidth() const override { return presentParams.backBufferWidth; }
    uint32_t getDisplayHeight() const override { return presentParams.backBufferHeight; }
    float getFrameTime() const override { return frameTime; }

    std::unique_ptr<QorHandleIB::QorImpl> newIBPart(uint32_t id) override;
    std::unique_ptr<QorHandleVB::QorImpl> newVBPart(uint32_t id) override;
    std::unique_ptr<QorHandleTexture::QorImpl> newTexturePart(uint32_t id) override;
    std::unique_ptr<QorHandleRTarget::QorImpl> newRTargetPart(uint32_t id) override;
    std::unique_ptr<QorHandleSeparateShader::QorImpl> newSeparateShaderPart(
        uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout) override;

    // Resets the device to a back buffer of width by height (windowed, or the largest mode);
    // nothing happens without a device or with a zero size.
    void resetDevice(uint32_t width, uint32_t height, uint8_t windowedFlag);
    // The engine texture format's device format and bytes per pixel (Unknown and 0 for none).
    static d3d9::Format mapTextureFormat(uint32_t format, uint32_t* bytesPerPixel);

    void setShaderCompiler(QorShaderCompiler compiler) { shaderCompiler = std::move(compiler); }

    // For tests and tools: the device (null before CmdInit or after a failed creation).
    d3d9::Device* getDevice() const { return device.get(); }
    uint8_t isWindowed() const { return windowed; }
    uint32_t getTargetWidth() const { return targetWidth; }
    uint32_t getTargetHeight() const { return targetHeight; }

    void onInit(CmdInit& cmd) override;
    void onBeginScene(CmdBeginScene& cmd) override;
    void onEndScene(CmdEndScene& cmd) override;
    void onClear(CmdClear& cmd) override;
    void onFlip(CmdFlip& cmd) override;
    void onReset(CmdReset& cmd) override;
    void onCreateIB(CmdCreateIB& cmd) override;
    void onWriteIB(CmdWriteIB& cmd) override;
    void onDeleteIB(CmdDeleteIB& cmd) override;
    void onSetCurrentIB(CmdSetCurrentIB& cmd) override;
    void onCreateVB(CmdCreateVB& cmd) override;
    void onWriteVB(CmdWriteVB& cmd) override;
    void onDeleteVB(CmdDeleteVB& cmd) override;
    void onSetCurrentVB(CmdSetCurrentVB& cmd) override;
    void onDraw(CmdDraw& cmd) override;
    void onDrawIndexed(CmdDrawIndexed& cmd) override;
    void onCreateTex(CmdCreateTex& cmd) override;
    void onWriteTex(CmdWriteTex& cmd) override;
    void onDeleteTex(CmdDeleteTex& cmd) override;
    void onSetCurrentTex(CmdSetCurrentTex& cmd) override;
    void onSetCissorRect(CmdSetCissorRect& cmd) override;
    void onSetBlendMode(CmdSetBlendMode& cmd) override;
    void onSetSamplerState(CmdSetSamplerState& cmd) override;
    void onCreateRTarget(CmdCreateRTarget& cmd) override;
    void onSetCurrentRTarget(CmdSetCurrentRTarget& cmd) override;
    void onDeleteRTarget(CmdDeleteRTarget& cmd) override;
    void onSetFaceCullingMode(CmdSetFaceCullingMode& cmd) override;
    void onSetColorMask(CmdSetColorMask& cmd) override;
    void onSetRenderState(CmdSetRenderState& cmd) override;
    void onSetStencilFunc(CmdSetStencilFunc& cmd) override;
    void onSetStencilOp(CmdSetStencilOp& cmd) override;
    void onCreateSeparateShader(CmdCreateSeparateShader& cmd) override;

protected:
    QorSharedBuffer::SPtr compileShaderSource(const QorResShaderSource& source, std::string& messages) override;
    void releaseDeviceObjects() override;
    void makeSeparateShaderCurrent(const QorHandleSeparateShader::SPtr& handle) override;

private:
    struct QorBoundCache {
        uint32_t indexBuffer = 0;
        uint32_t vertexBuffer = 0;
        uint32_t declaration = 0;
        uint32_t vertexShader = 0;
        uint32_t pixelShader = 0;
        uint32_t textures[kTextureStages] = {};
    };

    void clearBoundCache() { bound = QorBoundCache{}; }
    void uploadUniforms();
    void setViewport(uint32_t width, uint32_t height);

    uint8_t windowed = 1;
    std::unique_ptr<d3d9::Direct3D> direct3D;
    d3d9::PresentParameters presentParams;
    std::unique_ptr<d3d9::Device> device;
    std::shared_ptr<d3d9::Surface> backBuffer;
    std::shared_ptr<d3d9::Surface> depthSurface;
    QorBoundCache bound;
    std::unique_ptr<QorTimer> frameTimer;
    float frameTime = 0.0f;
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    QorHandleSeparateShader::SPtr currentShader[kStageCount];
    // The vertex count of indexed draws: that of the last vertex buffer made current.
    uint32_t currentVertexCount = 0;

    d3d9::AdapterConfig adapterConfig;
    gpu::Presenter* window;
    QorShaderCompiler shaderCompiler;
    std::vector<float> constantScratch;
};

class QorSGraEng::QorHandleIB::QorImplDX9 : public QorSGraEng::QorHandleIB::QorImpl {
public:
    using QorImpl::QorImpl;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects(QorResIB& res) override;

    uint32_t count = 0;
    std::shared_ptr<d3d9::IndexBuffer> buffer;
    uint32_t dynamic = 0;
    uint32_t is32Bit = 0;
    uint32_t flags = 0;
    QorSharedBuffer::SPtr keptCopy;
    // The upload the buffer holds now (its buffer held, so that no other takes the address).
    QorSharedBufferRange written;
};

class QorSGraEng::QorHandleVB::QorImplDX9 : public QorSGraEng::QorHandleVB::QorImpl {
public:
    using QorImpl::QorImpl;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects(QorResVB& res) override;

    std::shared_ptr<d3d9::VertexBuffer> buffer;
    std::shared_ptr<d3d9::VertexDeclaration> declaration;
    uint32_t dynamic = 0;
    std::vector<QorVertexElement> elements;
    uint32_t vertexCount = 0;
    uint32_t stride = 0;
    uint32_t flags = 0;
    QorSharedBuffer::SPtr keptCopy;
    // The upload the buffer holds now (its buffer held, so that no other takes the address).
    QorSharedBufferRange written;
};

class QorSGraEng::QorHandleTexture::QorImplDX9 : public QorSGraEng::QorHandleTexture::QorImpl {
public:
    using QorImpl::QorImpl;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects(QorResTexture& res) override;

    std::shared_ptr<d3d9::Texture> texture;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    uint32_t dynamic = 0;
    uint32_t flags = 0;
    QorSharedBuffer::SPtr keptCopy;
};

class QorSGraEng::QorHandleRTarget::QorImplDX9 : public QorSGraEng::QorHandleRTarget::QorImpl {
public:
    using QorImpl::QorImpl;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects(QorResRTarget& res) override;

    std::shared_ptr<d3d9::Surface> colorSurface;
    std::shared_ptr<d3d9::Surface> depthSurface;
};

class QorSGraEng::QorHandleSeparateShader::QorImplDX9 : public QorSGraEng::QorHandleSeparateShader::QorImpl {
public:
    using QorImpl::QorImpl;
    std::shared_ptr<d3d9::VertexShader> vertexShader;
    std::shared_ptr<d3d9::PixelShader> pixelShader;
};
