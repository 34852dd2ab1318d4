// A line of scalable text and a line of bitmap text drawn as the frame draws its root object,
// through either back end on the software device. The fonts are fixed Debian
// packages, so FreeType's pixels are part of the picture here and nowhere else.
#include "engine/core/QorHashName.h"
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextSprite.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/QorTextTestFonts.h"
#include "tests/engine/render/EngineGolden.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/QordataBfb.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// Draws what place() puts into the view's graph on a 128 x 40 picture (one unit a pixel, origin
// at the centre, y up) and compares it with the golden image.
void drawAndCompare(uint32_t selector, const char* golden, const std::function<void(QorSFontEng&, QorSceneGraph&)>& place,
                    const std::function<QorResBMPFont::SPtr()>& makeFont = nullptr) {
    const float clearColor[4] = {0.1f, 0.1f, 0.2f, 1.0f};
    SoftwareFrame frame(128, 40, clearColor, true, 0, selector);
    ASSERT_TRUE(frame.ready());
    std::unique_ptr<QorSFontEng> fonts(new QorSFontEng());
    fonts->systemFontsFolder = textfonts::makeFontsFolder("golden", {{"meiryo.ttc", textfonts::kDejaVuSans}});
    {
        QorResBMPFont::SPtr font = makeFont ? makeFont() : nullptr;
        place(*fonts, frame.graph());
        const gpu::Surface* picture = frame.draw();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixel(0, 0), 0xff191933u);
        EXPECT_TRUE(matchesGoldenImage("engine/render", golden, *picture));
    }
}

} // namespace

TEST_P(EngineGolden, ALineOfScalableTextWithAColouredWord) {
    QorSFontEng::QorTextSprite::SPtr text(new QorSFontEng::QorTextSprite());
    drawAndCompare(selector(), "text_scalable_line", [&](QorSFontEng& fonts, QorSceneGraph& graph) {
        text->style.markup = 1;
        text->style.size = 16.0f;
        fonts.layoutText(*text, 1, 1, QorKEMString("Qor <color/1/0.8/0.2/1>text<color> 1-2-3"), true);
        graph.moveToLayer(text->sprite.get(), 5);
    });
}

TEST_P(EngineGolden, ALineOfBitmapTextWithAColouredWord) {
    QorSFontEng::QorTextSprite::SPtr text(new QorSFontEng::QorTextSprite());
    drawAndCompare(
        selector(), "text_bitmap_line",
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
