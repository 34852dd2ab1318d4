// The default pass list drawn as the frame draws its root object, through the Direct3D 9 style
// back end on the software device.
#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/PngImage.h"
#include "platform/gpu/Surface.h"

#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Eng = QorSGraEng;
using Dx9 = QorSGraEng::QorImplDX9;

::testing::AssertionResult matchesGolden(const std::string& name, const gpu::Surface& image) {
    return matchesGoldenImage("engine/render", name, image);
}

TEST(QorSSceneGraphEngGolden, DefaultPassListClearsThePicture) {
    gpu::HeadlessPresenter window(32, 24);
    Dx9* backEnd = nullptr;
    QorSGraEng* engine = new QorSGraEng([&](Eng::QorCmdHandOver* handOver) {
        Dx9::QorOptions options;
        options.window = &window;
        auto made = std::make_unique<Dx9>(handOver, options);
        backEnd = made.get();
        return std::unique_ptr<Eng::QorImpl>(std::move(made));
    });
    QorSSceneGraphEng* scenes = new QorSSceneGraphEng();
    QorSResPool* pool = new QorSResPool();
    {
        engine->beginCommandList();
        engine->record<Eng::CmdInit>();
        engine->record<Eng::CmdBeginScene>();
        scenes->setup();
        // What a window view does with the default pass: its own graph, its clear colour, and a
        // scissor over its visible rectangle (the view's centre is the origin).
        QorSceneGraph::SPtr viewGraph(new QorSceneGraph());
        auto* found = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(pool->find("RenderingPassQorDefault"));
        ASSERT_NE(found, nullptr);
        QorSceneGraph::QorSOPassList::SPtr root = found->createPassList(nullptr, nullptr, viewGraph.get());
        QorSceneGraph::QorPassContext* diffuse = root->findPass(hashName("Diffuse"));
        ASSERT_NE(diffuse, nullptr);
        const float clearColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};
        const float visible[4] = {-16.0f, -12.0f, 32.0f, 24.0f};
        std::memcpy(diffuse->clearColor, clearColor, sizeof clearColor);
        std::memcpy(diffuse->scissorRect, visible, sizeof visible);
        scenes->draw(root.get());
        engine->record<Eng::CmdEndScene>();
        engine->record<Eng::CmdFlip>();
        engine->submitCommandList();
        backEnd->executeCommandList();
        ASSERT_NE(window.lastFrame(), nullptr);
        const gpu::Surface& frame = *window.lastFrame();
        EXPECT_EQ(frame.pixel(0, 0), 0xff336699u);
        EXPECT_EQ(frame.pixel(31, 23), 0xff336699u);
        EXPECT_TRUE(matchesGolden("scene_default_pass_clear", frame));
        engine->beginCommandList();
    }
    delete pool;
    delete scenes;
    delete engine;
}

} // namespace
