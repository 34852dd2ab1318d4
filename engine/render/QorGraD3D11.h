/*
 * Declares a back end class that answers engine commands, together with one part class for each
 * kind of resource handle. The part factories give the engine a part for an id, and the command
 * handlers then fill that part with device objects. The back end holds what belongs to the whole
 * device: the swap chain and its views, the pipeline descriptions, the ids of what is bound and
 * the resources for clearing. The parts hold what belongs to one resource, so a handler works by
 * joining the part named in its command with this shared state.
 */
#pragma once
// The Direct3D 11 style back end: executes each handed-over list on a render thread of its own
// against the d3d11 device facade. Every pipeline state is kept as a description and the state
// objects are made from the descriptions right before each draw; buffers are made when their
// data arrives, immutable; a clear draws a quad, so the scissor rectangle limits it. Shaders
// arrive as shader model 5 code or are compiled from source on this thread.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorSGraEngImpl.h"
#include "platform/d3d11/Context.h"
#include "platform/d3d11/Device.h"

#include <cstdint>
#include <memory>
#include <string>

// A forward declaration is enough for the unique_ptr member below, but destroying that member
// needs the full type. This is one reason why the destructor is declared here and defined in a
// source file.
class QorTimer;

namespace gpu {
class Presenter;
}

class QorSGraEng::QorImplDX11 : public QorSGraEng::QorImpl {
public:
    // Each member has a default, so a caller sets just the ones that differ.
    struct QorOptions {
        // What the adapter offers (tests reach the creation failures through it).
        d3d11::AdapterConfig adapter;
        // The window of the swap chain; null takes frameWindowHandle when the device is created.
        gpu::Presenter* window = nullptr;
        QorShaderCompiler compiler = defaultShaderCompiler();
    };

    // Sizes both the sampler array and the bound texture ids, so a stage index from 0 to 15 fits
    // either one.
    static constexpr uint32_t kTextureStages = 16;
    static constexpr uint32_t kRenderTargets = 8;

    explicit QorImplDX11(QorCmdHandOver* engineHandOver);
    QorImplDX11(QorCmdHandOver* engineHandOver, QorOptions options);
    ~QorImplDX11() override;

    uint32_t getDisplayWidth() const override { return displayWidth; }
    uint32_t getDisplayHeight() const override { return displayHeight; }
    float getFrameTime() const override { return frameTime; }

    // The caller owns the returned part and sees it through the base type of its handle.
    std::unique_ptr<QorHandleIB::QorImpl> newIBPart(uint32_t id) override;
    std::unique_ptr<QorHandleVB::QorImpl> newVBPart(uint32_t id) override;
    std::unique_ptr<QorHandleTexture::QorImpl> newTexturePart(uint32_t id) override;
    std::unique_ptr<QorHandleRTarget::QorImpl> newRTargetPart(uint32_t id) override;
    std::unique_ptr<QorHandleSeparateShader::QorImpl> newSeparateShaderPart(
        uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout) override;

    // The device format of an engine texture format: what its uploads are converted into, so
    // that every format gives the same texels as on the Direct3D 9 style back end.
    static d3d11::Format mapTextureFormat(uint32_t format);

    // The assignment takes no lock, so it must not run while the render thread may be compiling a
    // shader.
    void setShaderCompiler(QorShaderCompiler compiler) { shaderCompiler = std::move(compiler); }

    // For tests and tools (the render thread owns these while it runs).
    d3d11::Device* getDevice() const { return device.get(); }
    // The raw pointer adds no reference: it is null until a context exists and is good for as long
    // as the back end keeps that context.
    d3d11::DeviceContext* getContext() const { return context.get(); }
    d3d11::SwapChain* getSwapChain() const { return swapChain.get(); }
    uint32_t getTargetWidth() const { return targetWidth; }
    uint32_t getTargetHeight() const { return targetHeight; }
    const d3d11::DepthStencilDesc& getDepthStencilDesc() const { return depthStencilDesc; }
    const d3d11::BlendDesc& getBlendDesc() const { return blendDesc; }
    const d3d11::RasterizerDesc& getRasterizerDesc() const { return rasterizerDesc; }
    // The stage is used as an index without a check, so it must be below kTextureStages.
    const d3d11::SamplerDesc& getSamplerDesc(uint32_t stage) const { return samplers[stage].desc; }
    uint32_t getStencilRef() const { return stencilRef; }
    // Notes what is bound by id instead of by reference, so an entry here does not keep a part
    // alive.
    struct QorBoundIds {
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        uint32_t vertexShader = 0;
        uint32_t pixelShader = 0;
        uint32_t textures[kTextureStages] = {};
    };
    // Returns the live record, not a snapshot. Copy it to compare the bindings before and after a
    // command.
    const QorBoundIds& getBoundIds() const { return bound; }

    void onInit(CmdInit& cmd) override;
    void onBeginScene(CmdBeginScene& cmd) override;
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
    void onCreateShader(CmdCreateShader& cmd) override;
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
    void takeMessagesOfSuccess(QorResShaderSource& source, const std::string& compilerMessages,
                               const QorHandleSeparateShader::QorImpl& part) override;
    void releaseDeviceObjects() override;
    void makeSeparateShaderCurrent(const QorHandleSeparateShader::SPtr& handle) override;

private:
    // Direct3D 11 packs the min and mag filters into one filter value, while the engine sets them
    // with separate commands. The two flags remember each half, so that changing one does not lose
    // the other. Both start as linear.
    struct QorSampler {
        d3d11::SamplerDesc desc;
        std::shared_ptr<d3d11::SamplerState> state;
        bool minLinear = true;
        bool magLinear = true;
    };

    void resetDescriptions();
    void forgetBoundShadersAndTextures();
    void releaseDisplayViews();
    bool createDisplayViews();
    void setTargetArea(uint32_t width, uint32_t height);
    void prepareDraw();
    bool createClearResources();

    // Declared ahead of the objects made from it. Members are destroyed in reverse order, so this
    // reference goes after theirs unless releaseDeviceObjects dropped it earlier.
    std::shared_ptr<d3d11::Device> device;
    std::shared_ptr<d3d11::DeviceContext> context;
    std::shared_ptr<d3d11::SwapChain> swapChain;
    d3d11::SwapChainDesc swapChainDesc;
    // This and the descriptions below are each paired with a state object. Editing a description
    // alone changes nothing on the device until its object is made again and set.
    d3d11::DepthStencilDesc depthStencilDesc;
    std::shared_ptr<d3d11::DepthStencilState> depthStencilState;
    d3d11::BlendDesc blendDesc;
    std::shared_ptr<d3d11::BlendState> blendState;
    d3d11::RasterizerDesc rasterizerDesc;
    std::shared_ptr<d3d11::RasterizerState> rasterizerState;
    QorSampler samplers[kTextureStages];
    // Kept apart from the depth-stencil description because Direct3D 11 takes the reference value
    // when the state is set, not when it is created.
    uint32_t stencilRef = 0;
    std::shared_ptr<d3d11::Texture2D> backBufferTexture;
    std::shared_ptr<d3d11::RenderTargetView> backBufferView;
    std::shared_ptr<d3d11::Texture2D> depthTexture;
    std::shared_ptr<d3d11::DepthStencilView> depthView;
    QorHandleVB::SPtr currentVertexBuffer;
    QorHandleIB::SPtr currentIndexBuffer;
    QorBoundIds bound;
    // The display size has a value from the start, while the target size stays 0 by 0 until a
    // target area is set.
    uint32_t displayWidth = 1920;
    uint32_t displayHeight = 1080;
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    std::unique_ptr<QorTimer> frameTimer;
    float frameTime = 0.0f;
    QorResShader::SPtr clearShader;
    QorResVB::SPtr clearVertices;
    QorResIB::SPtr clearIndices;
    // Indexed by shader stage, with one current shader for each.
    QorHandleSeparateShader::SPtr currentShader[kStageCount];

    d3d11::AdapterConfig adapterConfig;
    // A plain pointer that is not owned here, so the presenter must outlive its use by the back
    // end.
    gpu::Presenter* window;
    QorShaderCompiler shaderCompiler;
};

// The count and index width are kept beside the buffer because the buffer is made later than the
// create command that carries them.
class QorSGraEng::QorHandleIB::QorImplDX11 : public QorSGraEng::QorHandleIB::QorImpl {
public:
    using QorImpl::QorImpl;
    uint32_t count = 0;
    std::shared_ptr<d3d11::Buffer> buffer;
    uint32_t is32Bit = 0;
};

class QorSGraEng::QorHandleVB::QorImplDX11 : public QorSGraEng::QorHandleVB::QorImpl {
public:
    using QorImpl::QorImpl;
    std::shared_ptr<d3d11::Buffer> buffer;
    // Bytes from one vertex to the next. Direct3D 11 wants this when the buffer is bound, not when
    // it is created.
    uint32_t stride = 0;
};

// The texture is the storage and the view is what a shader samples through, so both must be
// replaced together.
class QorSGraEng::QorHandleTexture::QorImplDX11 : public QorSGraEng::QorHandleTexture::QorImpl {
public:
    using QorImpl::QorImpl;
    std::shared_ptr<d3d11::Texture2D> texture;
    std::shared_ptr<d3d11::ShaderResourceView> view;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    uint32_t dynamic = 0;
    uint32_t flags = 0;
};

// Holds a depth texture but no colour texture: the colour view itself refers to the texture it
// draws into.
class QorSGraEng::QorHandleRTarget::QorImplDX11 : public QorSGraEng::QorHandleRTarget::QorImpl {
public:
    using QorImpl::QorImpl;
    std::shared_ptr<d3d11::RenderTargetView> view;
    std::shared_ptr<d3d11::Texture2D> depthTexture;
    std::shared_ptr<d3d11::DepthStencilView> depthView;
};

// One class serves both stages, so just the shader pointer of the part's own stage is of use. The
// input layout sits here and not with the vertex buffer because Direct3D 11 checks a layout
// against vertex shader code.
class QorSGraEng::QorHandleSeparateShader::QorImplDX11 : public QorSGraEng::QorHandleSeparateShader::QorImpl {
public:
    using QorImpl::QorImpl;
    std::shared_ptr<d3d11::InputLayout> inputLayout;
    std::shared_ptr<d3d11::VertexShader> vertexShader;
    std::shared_ptr<d3d11::PixelShader> pixelShader;
    std::shared_ptr<d3d11::Buffer> constantBuffer;
};
