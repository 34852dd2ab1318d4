// A layer of sprites drawn as the frame draws its root object, through either back end on the
// software device, with the built-in sprite shader.
#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextureSet.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/EngineGolden.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Eng = QorSGraEng;

// A 16 by 16 atlas of four 8 by 8 parts: a red and white checker, solid green, half-transparent
// blue, and white fading to transparent from left to right.
QorSharedBuffer::SPtr atlasPixels() {
    QorSharedBuffer::SPtr pixels(new QorSharedBuffer(16 * 16 * 4));
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            uint32_t argb;
            if (y < 8 && x < 8) argb = ((x / 2 + y / 2) % 2) != 0 ? 0xffffffffu : 0xffff0000u;
            else if (y < 8) argb = 0xff00ff00u;
            else if (x < 8) argb = 0x800000ffu;
            else argb = (static_cast<uint32_t>(255 - (x - 8) * 32) << 24) | 0x00ffffffu;
            uint8_t* p = pixels->data + 4 * (16 * y + x);
            for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(argb >> (8 * i));
        }
    }
    return pixels;
}

QorSOSprite::QorQuad quadOf(const QorSOSprite::QorAtlasPart& part, float x, float y, float size) {
    QorSOSprite::QorQuad quad;
    quad.part = &part;
    quad.x = x;
    quad.y = y;
    quad.width = quad.height = size;
    return quad;
}

TEST_P(EngineGolden, ALayerOfSprites) {
    const float clearColor[4] = {0.1f, 0.1f, 0.2f, 1.0f};
    SoftwareFrame frame(64, 48, clearColor, true, 0, selector());
    ASSERT_TRUE(frame.ready());
    QorSGraEng& engine = frame.engine();
    {
        QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
        engine.record<Eng::CmdCreateTex>(*texture, 0u, QorGraCode::kFormatARGB8, 16u, 16u, 0u);
        QorSharedBuffer::SPtr pixels = atlasPixels();
        engine.record<Eng::CmdWriteTex>(*texture, QorSharedBufferRange(pixels, 0, pixels->size),
                                         QorGraCode::kFormatARGB8, 0, 0, 16, 16);
        QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet());
        set->setTexture(hashName("diffuse"), texture);

        const QorSOSprite::QorAtlasPart checker{0, 0, 8, 8}, green{8, 0, 8, 8}, blue{0, 8, 8, 8}, fade{8, 8, 8, 8};
        std::vector<QorSOSprite::SPtr> sprites;
        auto add = [&](const std::vector<QorSOSprite::QorQuad>& quads) {
            QorSOSprite::SPtr sprite(new QorSOSprite());
            sprite->setQuads(quads.data(), static_cast<uint32_t>(quads.size()), set.get());
            frame.graph().moveToLayer(sprite.get(), 5);
            sprites.push_back(sprite);
            return sprite.get();
        };
        // Two quads of one sprite, nearest filtering, snapped to whole pixels.
        QorSOSprite* pair = add({quadOf(checker, -18, 10, 20), quadOf(green, 18, 10, 12)});
        pair->minFilter = pair->magFilter = 0;
        pair->localMatrix.translate({0.6f, 0.0f, 0.0f});
        pair->snapToPixels = 1;
        // A turned quad with linear filtering and corner colours.
        auto turnedQuad = quadOf(checker, 0, 0, 16);
        turnedQuad.colors[0] = {1, 1, 0, 1};
        turnedQuad.colors[2] = {0, 1, 1, 1};
        QorSOSprite* turned = add({turnedQuad});
        turned->localMatrix.rotateZ(0.5f);
        turned->localMatrix.translate({4.0f, 8.0f, 0.0f});
        // Half-transparent blue over it, alpha blended.
        add({quadOf(blue, 8, 2, 18)});
        // A fading white quad added in orange, and a ribbon in the same blend mode.
        QorSOSprite* added = add({quadOf(fade, -14, -12, 20)});
        added->blendMode = 3;
        added->modColor = {1.0f, 0.5f, 0.0f, 1.0f};
        QorSOSprite::QorRibbonPoint points[3];
        const float xs[3] = {4.0f, 16.0f, 28.0f}, ys[3] = {-18.0f, -10.0f, -18.0f};
        for (int i = 0; i < 3; ++i) {
            points[i].position = {xs[i], ys[i], 0.0f};
            points[i].up = {0.0f, 0.0f, 1.0f};
            points[i].uv0[0] = points[i].uv1[0] = 9.0f / 16.0f;
            points[i].uv0[1] = 9.0f / 16.0f;
            points[i].uv1[1] = 15.0f / 16.0f;
        }
        QorSOSprite* ribbon = add({});
        ribbon->setRibbon(points, 3, 6.0f);
        ribbon->blendMode = 3;
        ribbon->modColor = {0.2f, 0.6f, 1.0f, 1.0f};

        const gpu::Surface* picture = frame.draw();
        ASSERT_NE(picture, nullptr);
        // The clear colour shows in a corner that no sprite covers.
        EXPECT_EQ(picture->pixel(0, 0), 0xff191933u);
        EXPECT_TRUE(matchesGoldenImage("engine/render", "sprite_layer", *picture));
    }
}

} // namespace
