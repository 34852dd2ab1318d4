#include "tests/engine/render/SoftwareFrame.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResRenderingPass.h"

#include <cstring>
#include <memory>

using Eng = QorSGraEng;
using Dx9 = QorSGraEng::QorImplDX9;

SoftwareFrame::SoftwareFrame(uint32_t width, uint32_t height, const float clearColor[4], bool pixelUnits,
                             unsigned rasterThreads, uint32_t selector)
    : savedFrame_(applicationFrameCounter), savedSelector_(backEndSelector), selector_(selector), window_(width, height) {
    // World values are cached per frame: a frame of its own makes the objects' colours and
    // matrices fresh.
    ++applicationFrameCounter;
    // The switch of the back end, set before the engine exists as the program's start-up does.
    backEndSelector = selector;
    engine_ = new QorSGraEng([this, rasterThreads, selector](Eng::QorCmdHandOver* handOver) {
        if (selector == 1) {
            QorSGraEng::QorImplDX11::QorOptions options;
            options.window = &window_;
            options.adapter.rasterThreads = rasterThreads;
            return std::unique_ptr<Eng::QorImpl>(std::make_unique<QorSGraEng::QorImplDX11>(handOver, options));
        }
        Dx9::QorOptions options;
        options.window = &window_;
        options.adapter.rasterThreads = rasterThreads;
        auto made = std::make_unique<Dx9>(handOver, options);
        backEnd_ = made.get();
        return std::unique_ptr<Eng::QorImpl>(std::move(made));
    });
    if (selector != 0) engine_->getBackEnd()->startRenderThread();
    scenes_ = new QorSSceneGraphEng();
    pool_ = new QorSResPool();
    engine_->beginCommandList();
    engine_->record<Eng::CmdInit>();
    engine_->record<Eng::CmdBeginScene>();
    scenes_->setup();

    // What a window view does with the default pass: its own graph, its clear colour, and a
    // scissor over its visible rectangle.
    graph_ = QorSceneGraph::SPtr(new QorSceneGraph());
    auto* pass = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(pool_->find("RenderingPassQorDefault"));
    if (pass == nullptr) return;
    root_ = pass->createPassList(nullptr, nullptr, graph_.get());
    diffuse_ = root_ ? root_->findPass(hashName("Diffuse")) : nullptr;
    if (diffuse_ == nullptr) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float visible[4] = {-w / 2.0f, -h / 2.0f, w, h};
    std::memcpy(diffuse_->clearColor, clearColor, sizeof diffuse_->clearColor);
    std::memcpy(diffuse_->scissorRect, visible, sizeof visible);
    if (pixelUnits) {
        diffuse_->projection = QorMatrix::scaling({2.0f / w, 2.0f / h, 1.0f});
        // The render-thread back end's device puts pixel centres half a pixel right of and below
        // the other's: the view's selector offset moves the picture by the difference of the two
        // back ends' offsets, so that both draw the same pixels.
        if (selector == 1) {
            const bool evenW = width % 2 == 0, evenH = height % 2 == 0;
            const float dx = (evenW ? 0.0f : -1.0f / w) - (evenW ? -1.0f / w : 0.0f);
            const float dy = (evenH ? 0.0f : -1.0f / h) - (evenH ? 1.0f / h : 0.0f);
            diffuse_->projection.translate({dx, dy, 0.0f});
        }
        diffuse_->projectionDirty = 1;
    }
}

SoftwareFrame::~SoftwareFrame() {
    root_ = nullptr;
    graph_ = nullptr;
    delete pool_;
    delete scenes_;
    delete engine_;
    applicationFrameCounter = savedFrame_;
    backEndSelector = savedSelector_;
}

void SoftwareFrame::execute() {
    engine_->submitCommandList();
    if (selector_ == 0) backEnd_->executeCommandList();
    else engine_->getHandOver().consumedEvent.wait();
}

void SoftwareFrame::drawWithoutPresent() {
    if (root_) scenes_->draw(root_.get());
    execute();
    engine_->beginCommandList();
}

const gpu::Surface* SoftwareFrame::draw() {
    if (root_) scenes_->draw(root_.get());
    engine_->record<Eng::CmdEndScene>();
    engine_->record<Eng::CmdFlip>();
    execute();
    engine_->beginCommandList();
    return window_.lastFrame();
}
