#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

#include <functional>
#include <vector>

using namespace gpu;
using gputest::Scene;

namespace {

// One frame: a clear (whole, partial or none), then a textured quad blended over it.
struct Frame {
    enum class Clear { Whole, Part, None } clear = Clear::Whole;
    float tint = 0.5f;
};

void drawFrame(Scene& s, const std::shared_ptr<Surface>& texture, const Frame& f) {
    if (f.clear == Frame::Clear::Whole) s.r().clear({}, kClearColor, 0xff204060u, 1, 0);
    if (f.clear == Frame::Clear::Part) {
        const IntRect part{0, 0, 20, 20};
        s.r().clear({&part, 1}, kClearColor, 0xff204060u, 1, 0);
    }
    s.r().setTexture(0, texture);
    PipelineState& p = s.r().pipeline();
    p.blendEnable = true;
    p.colorSrc = BlendFactor::SrcAlpha;
    p.colorDst = BlendFactor::InvSrcAlpha;
    s.quad(4.5f, 3.5f, 40.5f, 30.5f, 1, f.tint, 1, 0.6f);
}

} // namespace

// The same frame again reuses the picture only when nothing it depends on has changed; with
// reuse and without, every frame's picture is the same.
TEST(GpuBatchReuse, OnlyAnUnchangedFrameOnAnUnchangedPictureIsReused) {
    struct Step {
        const char* what;
        Frame frame;
        std::function<void(Surface& target, Surface& texture)> between;
        bool reused;
    };
    const std::vector<Step> steps = {
        {"first frame", {}, nullptr, false},
        {"the same frame", {}, nullptr, true},
        {"the same frame again", {}, nullptr, true},
        {"another colour", {Frame::Clear::Whole, 0.7f}, nullptr, false},
        {"that colour again", {Frame::Clear::Whole, 0.7f}, nullptr, true},
        {"a texel changed", {Frame::Clear::Whole, 0.7f}, [](Surface&, Surface& t) { t.setPixel(3, 3, 0x80ff0000u); }, false},
        {"the target written", {Frame::Clear::Whole, 0.7f}, [](Surface& c, Surface&) { c.setPixel(1, 1, 0xffffffffu); }, false},
        {"a partial clear", {Frame::Clear::Part, 0.7f}, nullptr, false},
        {"blending onto the last picture", {Frame::Clear::None, 0.7f}, nullptr, false},
        {"blending onto it again", {Frame::Clear::None, 0.7f}, nullptr, false},
        {"cleared again", {Frame::Clear::Whole, 0.7f}, nullptr, false},
        {"and the same", {Frame::Clear::Whole, 0.7f}, nullptr, true},
    };
    for (unsigned threads : {1u, 3u}) {
        Scene reusing(48, 36, threads), plain(48, 36, threads);
        plain.r().setBatchReuseEnabled(false);
        reusing.usePixelProgram(gputest::texturePixelProgram());
        plain.usePixelProgram(gputest::texturePixelProgram());
        auto texReusing = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
        auto texPlain = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.between) {
                step.between(reusing.target(), *texReusing);
                step.between(plain.target(), *texPlain);
            }
            const uint64_t before = reusing.r().stats().batchesReused;
            drawFrame(reusing, texReusing, step.frame);
            drawFrame(plain, texPlain, step.frame);
            EXPECT_EQ(reusing.pixels(), plain.pixels());
            EXPECT_EQ(reusing.r().stats().batchesReused - before, step.reused ? 1u : 0u);
        }
        EXPECT_EQ(plain.r().stats().batchesReused, 0u);
    }
}

// Frames whose batches were handed to the band threads early are drawn whole again once the
// screen stays still (a batch that agrees with the last one kept is not cut), and the next
// still frame is reused.
TEST(GpuBatchReuse, AStillScreenIsReusedAlsoAfterEarlyStarts) {
    struct Step {
        const char* what;
        float tint;
        bool early, reused;
    };
    const std::vector<Step> steps = {
        {"first frame: nothing to reuse", 0.5f, true, false},
        {"a new tint: cut where it differs", 0.6f, true, false},
        {"the same", 0.6f, false, true},
        {"moving again: cut where it differs", 0.7f, true, false},
        {"the same", 0.7f, false, true},
        {"and again", 0.7f, false, true},
    };
    Scene reusing(48, 36, 3), plain(48, 36, 1);
    reusing.r().setEarlyStartPixels(1);
    plain.r().setBatchReuseEnabled(false);
    auto texReusing = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
    auto texPlain = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
    for (Scene* s : {&reusing, &plain}) s->usePixelProgram(gputest::texturePixelProgram());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const RenderStats before = reusing.r().stats();
        drawFrame(reusing, texReusing, {Frame::Clear::Whole, step.tint});
        drawFrame(plain, texPlain, {Frame::Clear::Whole, step.tint});
        EXPECT_EQ(reusing.pixels(), plain.pixels());
        EXPECT_EQ(reusing.r().stats().batchesReused - before.batchesReused, step.reused ? 1u : 0u);
        EXPECT_EQ(reusing.r().stats().batchesStartedEarly > before.batchesStartedEarly, step.early);
    }
}

// With drawing off, frames leave the targets as they were; once it is on again every frame is
// the picture that drawing all of them gives, whether or not its batch is the last one run.
TEST(GpuBatchReuse, FramesDrawnWithDrawingOffLeaveThePictureAsItWas) {
    Scene skipping(48, 36, 3), plain(48, 36, 1);
    plain.r().setBatchReuseEnabled(false);
    auto texSkipping = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
    auto texPlain = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
    for (Scene* s : {&skipping, &plain}) s->usePixelProgram(gputest::texturePixelProgram());
    auto both = [&](float tint) {
        drawFrame(skipping, texSkipping, {Frame::Clear::Whole, tint});
        drawFrame(plain, texPlain, {Frame::Clear::Whole, tint});
    };
    both(0.5f);
    const std::vector<uint32_t> shown = skipping.pixels();
    skipping.r().setDrawingEnabled(false);
    for (float tint : {0.7f, 0.8f}) {
        both(tint);
        EXPECT_EQ(skipping.pixels(), shown);
    }
    skipping.r().setDrawingEnabled(true);
    for (float tint : {0.5f, 0.7f, 0.7f}) {
        SCOPED_TRACE(tint);
        both(tint);
        EXPECT_EQ(skipping.pixels(), plain.pixels());
    }
}

// A scene whose passes each clear the whole target first: clears alone are not handed over
// early, and the last full clear takes the place of the earlier ones, so that the frame is one
// batch starting with the same clear every time and a still frame is reused.
TEST(GpuBatchReuse, AStillFrameOfPassesThatEachClearTheTargetIsReused) {
    Scene s(48, 36, 3);
    s.r().setEarlyStartPixels(1);
    s.usePixelProgram(gputest::texturePixelProgram());
    auto texture = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const uint64_t before = s.r().stats().batchesReused;
        s.r().clear({}, kClearColor, 0xff102030u, 1, 0);
        drawFrame(s, texture, {});
        s.r().flush();
        EXPECT_EQ(s.r().stats().batchesReused - before, round > 0 ? 1u : 0u);
    }
}

// A clear that writes again all that the queued work wrote takes its place; one that leaves any
// of it does not. Either way the picture is the one that running every pass in a batch of its
// own gives.
TEST(GpuBatchReuse, AClearTakesThePlaceOfQueuedWorkOnlyWhenItWritesAllOfItAgain) {
    struct Case {
        const char* what;
        bool partial;  // the second pass clears part of the target only
        bool depth;    // the first pass writes depth that the second pass does not clear
    };
    const Case cases[] = {
        {"two passes each clearing the whole target", false, false},
        {"a partial clear keeps the first pass's picture", true, false},
        {"a colour clear keeps the depth the first pass wrote", false, true},
    };
    auto frame = [](Scene& s, const std::shared_ptr<Surface>& texture, const Case& c, bool apart) {
        PipelineState& p = s.r().pipeline();
        s.r().clear({}, kClearColor | kClearDepth | kClearStencil, 0xff102030u, 1, 0);
        p.depthEnable = c.depth;
        s.r().setTexture(0, texture);
        s.draw(Topology::TriangleStrip, {{2, 2, 0.2f}, {40, 2, 0.2f}, {2, 30, 0.2f}, {40, 30, 0.2f}}, 2);
        if (apart) s.r().flush();
        const IntRect part{10, 10, 30, 20};
        s.r().clear(c.partial ? std::span<const IntRect>(&part, 1) : std::span<const IntRect>(),
                    kClearColor | (c.depth ? 0u : kClearDepth | kClearStencil), 0xff405060u, 1, 0);
        s.draw(Topology::TriangleStrip,
               {{6, 4, 0.5f, 1, 0, 0, 1, 0.5f, 0}, {46, 4, 0.5f, 1, 1, 0, 1, 0.5f, 0}, {6, 34, 0.5f, 1, 0, 1, 1, 0.5f, 0},
                {46, 34, 0.5f, 1, 1, 1, 1, 0.5f, 0}},
               2);
        p.depthEnable = false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene together(48, 36, 3), apart(48, 36, 1);
        for (Scene* s : {&together, &apart}) {
            s->useDepthStencil();
            s->usePixelProgram(gputest::texturePixelProgram());
        }
        auto texture = gputest::checkerTexture(8, 0xffff8000u, 0xff00ff80u);
        frame(together, texture, c, false);
        frame(apart, texture, c, true);
        EXPECT_EQ(together.pixels(), apart.pixels());
    }
}

namespace {

// A frame of four bands of 16 rows: a still quad in band 0, a quad over bands 2 and 3 whose
// tint may change, and then a still quad in band 1 with the second quad's texture.
void drawBandsFrame(Scene& s, const std::shared_ptr<Surface>& still, const std::shared_ptr<Surface>& moving, float tint) {
    s.r().clear({}, kClearColor, 0xff204060u, 1, 0);
    PipelineState& p = s.r().pipeline();
    p.blendEnable = true;
    p.colorSrc = BlendFactor::SrcAlpha;
    p.colorDst = BlendFactor::InvSrcAlpha;
    s.r().setTexture(0, still);
    s.quad(4.5f, 2.5f, 40.5f, 12.5f, 1, 0.5f, 1, 0.6f);
    s.r().setTexture(0, moving);
    s.quad(6.5f, 34.5f, 44.5f, 60.5f, 1, tint, 1, 0.6f);
    s.quad(8.5f, 18.5f, 30.5f, 28.5f, 0.5f, 1, 1, 0.8f);
    s.r().flush();
}

} // namespace

// Bands whose work is the same as the last frame's on the picture it left are not drawn again,
// and every picture is the one drawing every band gives; a write to the target or to a texture
// a band reads since the last frame has those bands drawn.
TEST(GpuBatchReuse, BandsOfAFrameThatRepeatTheLastFramesAreNotDrawnAgain) {
    struct Step {
        const char* what;
        float tint;
        std::function<void(Surface& target, Surface& still)> between;
        uint64_t bandsReused, batchesReused;
    };
    const std::vector<Step> steps = {
        {"first frame", 0.5f, nullptr, 0, 0},
        {"the lower quad's tint changed", 0.6f, nullptr, 2, 0},
        {"and again", 0.7f, nullptr, 2, 0},
        {"the same frame", 0.7f, nullptr, 0, 1},
        {"the target written", 0.8f, [](Surface& c, Surface&) { c.setPixel(1, 1, 0xffffffffu); }, 0, 0},
        {"the upper quad's texture written", 0.9f, [](Surface&, Surface& t) { t.setPixel(3, 3, 0x80ff0000u); }, 1, 0},
        {"the tint back", 0.5f, nullptr, 2, 0},
    };
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        Scene reusing(48, 64, threads), plain(48, 64, 1);
        plain.r().setBatchReuseEnabled(false);
        struct Textures {
            std::shared_ptr<Surface> still, moving;
        } forReusing{gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u), gputest::checkerTexture(8, 0xff0080ffu, 0x40ffffffu)},
            forPlain{gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u), gputest::checkerTexture(8, 0xff0080ffu, 0x40ffffffu)};
        for (Scene* s : {&reusing, &plain}) s->usePixelProgram(gputest::texturePixelProgram());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.between) {
                step.between(reusing.target(), *forReusing.still);
                step.between(plain.target(), *forPlain.still);
            }
            const RenderStats before = reusing.r().stats();
            drawBandsFrame(reusing, forReusing.still, forReusing.moving, step.tint);
            drawBandsFrame(plain, forPlain.still, forPlain.moving, step.tint);
            EXPECT_EQ(reusing.pixels(), plain.pixels());
            EXPECT_EQ(reusing.r().stats().bandsReused - before.bandsReused, step.bandsReused);
            EXPECT_EQ(reusing.r().stats().batchesReused - before.batchesReused, step.batchesReused);
        }
        EXPECT_EQ(plain.r().stats().bandsReused, 0u);
    }
}

// Frames cut by early starts cannot be compared band by band; now and then two are held whole
// to see whether their bands repeat, and while most do, frames are no longer cut.
TEST(GpuBatchReuse, AFrameWhoseBandsMostlyRepeatIsNoLongerCutEarly) {
    Scene reusing(48, 64, 3), plain(48, 64, 1);
    reusing.r().setEarlyStartPixels(1);
    plain.r().setBatchReuseEnabled(false);
    auto still = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u), moving = gputest::checkerTexture(8, 0xff0080ffu, 0x40ffffffu);
    auto stillPlain = gputest::checkerTexture(8, 0xc0ff8000u, 0x4000ff80u),
         movingPlain = gputest::checkerTexture(8, 0xff0080ffu, 0x40ffffffu);
    for (Scene* s : {&reusing, &plain}) s->usePixelProgram(gputest::texturePixelProgram());
    bool cutAtFirst = false;  // the frame after the first, where the moving quad differs
    for (int frame = 0; frame < 48; ++frame) {
        SCOPED_TRACE(frame);
        const float tint = frame % 2 ? 0.5f : 0.6f;
        const RenderStats before = reusing.r().stats();
        drawBandsFrame(reusing, still, moving, tint);
        drawBandsFrame(plain, stillPlain, movingPlain, tint);
        ASSERT_EQ(reusing.pixels(), plain.pixels());
        const bool cut = reusing.r().stats().batchesStartedEarly > before.batchesStartedEarly;
        if (frame == 2) cutAtFirst = cut;
        if (frame >= 40) {
            EXPECT_FALSE(cut);
            EXPECT_EQ(reusing.r().stats().bandsReused - before.bandsReused, 2u);
        }
    }
    EXPECT_TRUE(cutAtFirst);
}
