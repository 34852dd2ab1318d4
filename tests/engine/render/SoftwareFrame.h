#pragma once
// One frame drawn the way the application draws its root object, on the software device: the
// graphics engine with the back end of a selector over a headless picture (0 the Direct3D 9 style
// back end executing on this thread, 1 the Direct3D 11 style one on its render thread), the
// scene-graph engine and resource pool, and the default pass list over a view graph whose
// visible rectangle is the whole picture with its centre at the origin.
#include "engine/render/QorGraD3D11.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/HeadlessPresenter.h"

#include <cstdint>

namespace gpu {
class Surface;
}

class SoftwareFrame {
public:
    // With pixelUnits the projection maps one unit to one pixel, y up; otherwise the pass keeps
    // its own. The command list is open and the scene-graph engine set up on return.
    SoftwareFrame(uint32_t width, uint32_t height, const float clearColor[4], bool pixelUnits = true,
                  unsigned rasterThreads = 0, uint32_t selector = 0);
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // False when the default pass or its "Diffuse" pass is missing (nothing can be drawn).
    bool ready() const { return diffuse_ != nullptr; }
    QorSGraEng& engine() { return *engine_; }
    QorSResPool& pool() { return *pool_; }
    QorSceneGraph& graph() { return *graph_; }
    QorSceneGraph::QorPassContext& diffuse() { return *diffuse_; }

    // Draws the pass list, ends and executes the command list and returns the presented picture
    // (null when nothing was presented). A new command list is open afterwards.
    const gpu::Surface* draw();
    // Draws the pass list and executes the command list without ending the scene, so that more
    // can be drawn on the device before it presents; a new command list is open afterwards.
    void drawWithoutPresent();
    // The Direct3D 9 style back end (selector 0 only).
    QorSGraEng::QorImplDX9& backEnd() { return *backEnd_; }
    const gpu::Surface* picture() const { return window_.lastFrame(); }

private:
    // Hands the list over and waits until it has been executed.
    void execute();

    uint32_t savedFrame_;
    uint32_t savedSelector_;
    uint32_t selector_;
    gpu::HeadlessPresenter window_;
    QorSGraEng::QorImplDX9* backEnd_ = nullptr;
    QorSGraEng* engine_;
    QorSSceneGraphEng* scenes_;
    QorSResPool* pool_;
    QorSceneGraph::SPtr graph_;
    QorSceneGraph::QorSOPassList::SPtr root_;
    QorSceneGraph::QorPassContext* diffuse_ = nullptr;
};
