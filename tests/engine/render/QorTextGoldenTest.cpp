// A line of scalable text and a line of bitmap text drawn as the frame draws its root object,
// through the Direct3D 9 style back end on the software device. The fonts are fixed Debian
// packages, so FreeType's pixels are part of the picture here and nowhere else.
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/render/QorTextSprite.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/QorTextTestFonts.h"

#include "tests/support/golden/GoldenImage.h"
#include "tools/QordataBfb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using Eng = QorSGraEng;
using Dx9 = QorSGraEng::QorImplDX9;

// Draws what place() puts into the view's graph on a 128 x 40 picture (one unit a pixel, origin
// at the centre, y up) and compares it with the golden image.
void drawAndCompare(const char* golden, const std::function<void(QorSFontEng&, QorSceneGraph&)>& place,
                    const std::function<QorResBMPFont::SPtr()>& makeFont = nullptr) {
    const uint32_t savedFrame = applicationFrameCounter;
    ++applicationFrameCounter;
    gpu::HeadlessPresenter window(128, 40);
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
    QorSFontEng* fonts = new QorSFontEng();
    fonts->systemFontsFolder = textfonts::makeFontsFolder("golden", {{"meiryo.ttc", textfonts::kDejaVuSans}});
    {
        engine->beginCommandList();
        engine->record<Eng::CmdInit>();
        engine->record<Eng::CmdBeginScene>();
        scenes->setup();
        QorResBMPFont::SPtr font = makeFont ? makeFont() : nullptr;

        QorSceneGraph::SPtr viewGraph(new QorSceneGraph());
        auto* found = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(pool->find("RenderingPassQorDefault"));
        ASSERT_NE(found, nullptr);
        QorSceneGraph::QorSOPassList::SPtr root = found->createPassList(nullptr, nullptr, viewGraph.get());
        QorSceneGraph::QorPassContext* diffuse = root->findPass(hashName("Diffuse"));
        ASSERT_NE(diffuse, nullptr);
        const float clearColor[4] = {0.1f, 0.1f, 0.2f, 1.0f};
        const float visible[4] = {-64.0f, -20.0f, 128.0f, 40.0f};
        std::memcpy(diffuse->clearColor, clearColor, sizeof clearColor);
        std::memcpy(diffuse->scissorRect, visible, sizeof visible);
        diffuse->projection = QorMatrix::scaling({2.0f / 128.0f, 2.0f / 40.0f, 1.0f});
        diffuse->projectionDirty = 1;

        place(*fonts, *viewGraph);

        scenes->draw(root.get());
        engine->record<Eng::CmdEndScene>();
        engine->record<Eng::CmdFlip>();
        engine->submitCommandList();
        backEnd->executeCommandList();
        ASSERT_NE(window.lastFrame(), nullptr);
        const gpu::Surface& frame = *window.lastFrame();
        EXPECT_EQ(frame.pixel(0, 0), 0xff191933u);
        EXPECT_TRUE(matchesGoldenImage("engine/render", golden, frame));
        engine->beginCommandList();
    }
    delete fonts;
    delete pool;
    delete scenes;
    delete engine;
    applicationFrameCounter = savedFrame;
}

} // namespace

TEST(QorTextGolden, ALineOfScalableTextWithAColouredWord) {
    QorSFontEng::QorTextSprite::SPtr text(new QorSFontEng::QorTextSprite());
    drawAndCompare("text_scalable_line", [&](QorSFontEng& fonts, QorSceneGraph& graph) {
        text->style.markup = 1;
        text->style.size = 16.0f;
        fonts.layoutText(*text, 1, 1, QorKEMString("Qor <color/1/0.8/0.2/1>text<color> 1-2-3"), true);
        graph.moveToLayer(text->sprite.get(), 5);
    });
}

TEST(QorTextGolden, ALineOfBitmapTextWithAColouredWord) {
    QorSFontEng::QorTextSprite::SPtr text(new QorSFontEng::QorTextSprite());
    drawAndCompare(
        "text_bitmap_line",
        [&](QorSFontEng& fonts, QorSceneGraph& graph) {
            text->style.markup = 1;
            text->style.fontName = QorKEMString("Test.bfb");
            fonts.layoutBitmapText(*text, 1, 1, QorKEMString("Bitmap <color/green>text<color> 4-5-6"));
            graph.moveToLayer(text->sprite.get(), 5);
        },
        [] {
            // Written from DejaVu Sans by the data tool's bitmap-font writer.
            qordata::BfbOptions options;
            const QorSharedBuffer::SPtr latin = textfonts::loadFile(textfonts::kDejaVuSans);
            EXPECT_TRUE(latin);
            if (!latin) return QorResBMPFont::SPtr();
            options.font.assign(latin->data, latin->data + latin->size);
            options.size = 14.0f;
            std::string error;
            std::optional<qordata::BfbResult> written = qordata::writeBfb(options, error);
            EXPECT_TRUE(written) << error;
            return written ? textfonts::makeBitmapFont("Test.bfb", written->bytes) : QorResBMPFont::SPtr();
        });
}
