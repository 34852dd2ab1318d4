// The Direct3D 11 style back end executing recorded lists on the software device, on the test's
// thread for its handlers and on its render thread for the hand-over.
#include "tests/engine/render/BackEndFixture.h"

#include <gtest/gtest.h>

#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraD3D11.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/storage/QorRes.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/ShaderCompiler.h"
#include "platform/gpu/Surface.h"
#include "platform/os/ManualResetEvent.h"

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Eng = QorSGraEng;
using Dx11 = QorSGraEng::QorImplDX11;
using Dx9 = QorSGraEng::QorImplDX9;
namespace code = QorGraCode;

// The Direct3D 11 back end unless a test names another: the format test also runs the Direct3D 9
// one, and the thread tests a subclass that can be held.
template <class BackEnd = Dx11>
using Graphics = BackEndFixture<BackEnd>;

// Turns pixel words into upload bytes in the machine's own byte order. On a little-endian machine
// the word 1 becomes 1, 0, 0, 0.
std::vector<uint8_t> wordsOf(const std::vector<uint32_t>& values) {
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Reaches the back end's own half of a handle. The cast is to a reference, so asking for the part
// of a different back end throws std::bad_cast instead of giving a null result.
template <class Part, class Handle>
Part& partOf(const QorTSharedPointer<Handle>& handle) {
    return dynamic_cast<Part&>(*handle->impl);
}

// A pixel of the texture behind a handle, as the device samples it.
template <class Part>
uint32_t texel(const Eng::QorResTexture::SPtr& texture, uint32_t x, uint32_t y) {
    // Reads the device's image directly, so the list that wrote the texture must have been
    // submitted first.
    return partOf<Part>(texture->handle).texture->image()->pixel(x, y);
}

// The display's colour and depth after the list ran (queued drawing finished first).
const gpu::Surface& displayColor(Graphics<>& g) {
    g.backEnd->getContext()->flush();
    return *g.backEnd->getContext()->renderTarget()->texture()->image();
}
// The depth counterpart of displayColor(), with the same flush before the image is read. It also
// gives access to the stencil values.
const gpu::Surface& displayDepth(Graphics<>& g) {
    g.backEnd->getContext()->flush();
    return *g.backEnd->getContext()->depthTarget()->texture()->image();
}

// A triangle-list quad over the whole target in clip space, with a colour: what the built-in
// clear shader draws.
struct Quad {
    Eng::QorResVB::SPtr vertices{new Eng::QorResVB()};
    Eng::QorResShader::SPtr shader{new Eng::QorResShader()};
};

} // namespace

// Covers both outcomes of device creation: a cleared display of the window's size, and a back end
// that stays usable as an object with no device behind it.
TEST(QorGraD3D11, CreationMakesTheSwapChainOnTheWindowAndClearsIt) {
    Graphics<> g(64, 32);
    g.init();
    ASSERT_NE(g.backEnd->getSwapChain(), nullptr);
    EXPECT_EQ(g.backEnd->getDisplayWidth(), 64u);
    EXPECT_EQ(g.backEnd->getDisplayHeight(), 32u);
    EXPECT_EQ(g.backEnd->getSwapChain()->desc().format, d3d11::Format::R8G8B8A8Unorm);
    EXPECT_EQ(g.backEnd->getTargetWidth(), 64u);
    // The creation's own clear: black colour, depth 1.
    EXPECT_EQ(displayColor(g).pixel(10, 10), 0xff000000u);
    // The device stores depth as integers, with depthMax() standing for depth 1.
    EXPECT_EQ(displayDepth(g).depth()[0], displayDepth(g).depthMax());

    // The callback changes the options before init() runs, so this adapter refuses to create a
    // device.
    Graphics<> refused(64, 32, [](Dx11::QorOptions& options) { options.adapter.deviceCreation = false; });
    refused.init();
    EXPECT_EQ(refused.backEnd->getDevice(), nullptr);
    // Without a device every handler returns at once.
    refused.rec<Eng::CmdClear>(1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, code::kClearColor);
    refused.rec<Eng::CmdDraw>(code::kTriangles, 0u, 2u);
    refused.rec<Eng::CmdFlip>();
    refused.submit();
    // The flip was executed but returned early, so the window never received a picture.
    EXPECT_EQ(refused.window.presentCount(), 0u);
}

// These records are accepted and run, yet must have no effect on this back end. Call counters
// catch device work, and copies of the descriptions catch changes that would only show at a later
// draw.
TEST(QorGraD3D11, DoNothingTypesLeaveDeviceAndDescriptionsAlone) {
    Graphics<> g;
    g.init();
    d3d11::DeviceContext& context = *g.backEnd->getContext();
    // Creation makes calls of its own, so the counters start again after init().
    context.resetCallCounts();
    g.backEnd->getDevice()->resetCallCounts();
    // Taken by value: a reference would follow any change and compare equal to itself.
    const d3d11::DepthStencilDesc depth = g.backEnd->getDepthStencilDesc();
    const d3d11::BlendDesc blend = g.backEnd->getBlendDesc();
    const d3d11::RasterizerDesc rasterizer = g.backEnd->getRasterizerDesc();
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    Eng::QorResSeparateShader::SPtr separate(new Eng::QorResSeparateShader(0, nullptr));
    g.rec<Eng::CmdEndScene>();
    g.rec<Eng::CmdDeleteShader>(shader->handle);
    g.rec<Eng::CmdSetCurrentDisplay>(1u);
    g.rec<Eng::CmdTransferBuffer>();
    g.rec<Eng::CmdDeleteSeparateShader>(separate->handle);
    g.submit();
    const d3d11::DeviceContext::CallCounts& calls = context.callCounts();
    // One sum covers all these counters, as it is zero only when none of the calls was made.
    EXPECT_EQ(calls.draw + calls.drawIndexed + calls.updateSubresource + calls.setVertexShader + calls.setPixelShader +
                  calls.setShaderResources + calls.setRasterizerState,
              0u);
    EXPECT_EQ(g.backEnd->getDevice()->callCounts().createBuffer, 0u);
    EXPECT_EQ(g.backEnd->getDepthStencilDesc(), depth);
    EXPECT_EQ(g.backEnd->getBlendDesc(), blend);
    EXPECT_EQ(g.backEnd->getRasterizerDesc(), rasterizer);
    EXPECT_EQ(g.window.presentCount(), 0u);
}

// A scene starts from default descriptions and forgets the bound shaders and buffers, but the
// texture ids survive. The first list moves everything away from its defaults, so that the reset
// has something to undo.
TEST(QorGraD3D11, BeginSceneResetsDescriptionsAndBoundIdsButKeepsTextureIds) {
    Graphics<> g;
    g.init();
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatARGB8, 4u, 4u, 0u);
    // Slot 3 is arbitrary but must match the index read from the bound ids below.
    g.rec<Eng::CmdSetCurrentTex>(texture->handle, 3u);
    g.rec<Eng::CmdSetBlendMode>(1u, 1u);
    g.rec<Eng::CmdSetRenderState>(code::kDepthTest, 1u);
    g.rec<Eng::CmdSetFaceCullingMode>(0u);
    g.rec<Eng::CmdSetStencilFunc>(5u, 7u, 0x0fu);
    g.rec<Eng::CmdSetSamplerState>(2u, code::kMinFilter, 0u);
    g.rec<Eng::CmdClear>(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, code::kClearColor);  // binds the clear quad's objects
    g.submit();
    // The id belongs to the device part of the handle, which is filled in when the creation record
    // runs, so it is read after submit().
    const uint32_t textureId = partOf<Eng::QorHandleTexture::QorImplDX11>(texture->handle).id;
    EXPECT_EQ(g.backEnd->getBoundIds().textures[3], textureId);
    EXPECT_NE(g.backEnd->getBoundIds().vertexShader, 0u);
    EXPECT_NE(g.backEnd->getBoundIds().vertexBuffer, 0u);

    // The only record in this list, so every difference from the state above is its doing.
    g.rec<Eng::CmdBeginScene>();
    g.submit();
    const Dx11::QorBoundIds& bound = g.backEnd->getBoundIds();
    // Zero means nothing is bound, and the sum is zero only if all four ids are.
    EXPECT_EQ(bound.vertexShader + bound.pixelShader + bound.vertexBuffer + bound.indexBuffer, 0u);
    EXPECT_EQ(bound.textures[3], textureId);
    const d3d11::DepthStencilDesc& depth = g.backEnd->getDepthStencilDesc();
    // The first list had turned the depth test on, so a false here proves the reset.
    EXPECT_FALSE(depth.depthEnable);
    EXPECT_TRUE(depth.depthWriteAll);
    EXPECT_EQ(depth.depthFunc, d3d11::Comparison::LessEqual);
    EXPECT_FALSE(depth.stencilEnable);
    EXPECT_EQ(depth.frontFace.stencilFunc, d3d11::Comparison::Always);
    EXPECT_EQ(depth.backFace.stencilPassOp, d3d11::StencilOp::Keep);
    EXPECT_EQ(g.backEnd->getStencilRef(), 0u);
    // Every target's blend entry is looked at, not just the first, because a reset that stopped at
    // entry 0 would leave the others as they were.
    for (const d3d11::RenderTargetBlendDesc& target : g.backEnd->getBlendDesc().renderTarget) {
        EXPECT_FALSE(target.blendEnable);
        EXPECT_EQ(target.srcBlend, d3d11::Blend::One);
        EXPECT_EQ(target.destBlend, d3d11::Blend::Zero);
        EXPECT_EQ(target.renderTargetWriteMask, d3d11::kColorWriteAll);
    }
    const d3d11::RasterizerDesc& rasterizer = g.backEnd->getRasterizerDesc();
    EXPECT_EQ(rasterizer.cullMode, d3d11::CullMode::Back);
    EXPECT_FALSE(rasterizer.frontCounterClockwise);
    EXPECT_TRUE(rasterizer.scissorEnable);
    EXPECT_TRUE(rasterizer.depthClipEnable);
    // Slot 2 is the one whose minifying filter the first list changed; it must be back to linear.
    const d3d11::SamplerDesc& sampler = g.backEnd->getSamplerDesc(2);
    EXPECT_EQ(sampler.minFilter, d3d11::FilterType::Linear);
    EXPECT_EQ(sampler.mipFilter, d3d11::FilterType::Linear);
    EXPECT_EQ(sampler.addressW, d3d11::AddressMode::Clamp);
    EXPECT_EQ(sampler.maxAnisotropy, 1u);
    EXPECT_EQ(sampler.comparisonFunc, d3d11::Comparison::Never);
    EXPECT_EQ(sampler.borderColor[0], 1.0f);
}

// State objects are made anew for each draw, even when nothing changed since the one before. The
// expected counts record that behaviour, so adding a cache of state objects means changing them.
TEST(QorGraD3D11, EveryDrawMakesItsStateObjectsFromTheDescriptionsInForce) {
    Graphics<> g;
    g.init();
    Eng::QorResVB::SPtr vertices(new Eng::QorResVB());
    // The buffer is never created or written: this test looks at state objects and calls, not at
    // pixels.
    g.rec<Eng::CmdSetCurrentVB>(vertices->handle);
    g.rec<Eng::CmdSetBlendMode>(3u, 3u);
    g.rec<Eng::CmdSetFaceCullingMode>(1u);
    g.rec<Eng::CmdSetStencilFunc>(5u, 9u, 0x3fu);
    g.submit();
    d3d11::Device& device = *g.backEnd->getDevice();
    // Reset after the setup list, so that just the three draws below are counted.
    device.resetCallCounts();
    g.rec<Eng::CmdDraw>(code::kTriangles, 0u, 1u);
    g.rec<Eng::CmdDraw>(code::kTriangles, 0u, 1u);
    // Placed between the second and third draw, so the last draw must show blending off while the
    // culling and stencil settings still hold.
    g.rec<Eng::CmdSetBlendMode>(0u, 0u);
    g.rec<Eng::CmdDrawIndexed>(code::kTriangles, 0u, 3u);
    g.submit();
    const d3d11::Device::CallCounts& calls = device.callCounts();
    EXPECT_EQ(calls.createRasterizerState, 3u);
    EXPECT_EQ(calls.createBlendState, 3u);
    EXPECT_EQ(calls.createDepthStencilState, 3u);
    // One sampler for each of 16 slots at each of three draws, 48 in all.
    EXPECT_EQ(calls.createSamplerState, 3u * 16u);
    // The objects bound for the last draw are those of the descriptions then in force.
    d3d11::DeviceContext& context = *g.backEnd->getContext();
    EXPECT_FALSE(context.blendState()->desc().renderTarget[0].blendEnable);
    EXPECT_EQ(context.rasterizerState()->desc().cullMode, d3d11::CullMode::Front);
    EXPECT_EQ(context.depthStencilState()->desc().frontFace.stencilFunc, d3d11::Comparison::Equal);
    EXPECT_EQ(context.depthStencilState()->desc().stencilReadMask, 0x3fu);
    EXPECT_EQ(context.stencilRef(), 9u);
    // The last slot is bound too, although no sampler record was sent.
    ASSERT_NE(context.sampler(15), nullptr);
}

TEST(QorGraD3D11, DrawCountsAndTopologies) {
    struct Case {
        uint32_t primitive, count;
        d3d11::Topology topology;
        uint32_t vertices;
    };
    const Case cases[] = {
        {code::kTriangles, 2, d3d11::Topology::TriangleList, 6},
        {code::kPoints, 5, d3d11::Topology::PointList, 5},
        {code::kLines, 3, d3d11::Topology::LineList, 6},
        {code::kTriangleStrip, 2, d3d11::Topology::TriangleStrip, 4},
    };
    // One back end serves all cases, because the check after the loop relies on the strip, the
    // last case, still being in force.
    Graphics<> g;
    g.init();
    for (const Case& c : cases) {
        g.rec<Eng::CmdDraw>(c.primitive, 0u, c.count);
        g.submit();
        EXPECT_EQ(g.backEnd->getContext()->lastDrawVertexCount(), c.vertices);
        EXPECT_EQ(g.backEnd->getContext()->topology(), c.topology);
    }
    // Another code draws nothing and an indexed draw keeps the topology in force.
    g.rec<Eng::CmdDraw>(9u, 0u, 4u);
    // An indexed draw passes its count on as the number of indices, so 7 stays 7. Had the unknown
    // plain draw before it changed the topology, the strip would be gone.
    g.rec<Eng::CmdDrawIndexed>(9u, 0u, 7u);
    g.submit();
    EXPECT_EQ(g.backEnd->getContext()->lastDrawVertexCount(), 7u);
    EXPECT_EQ(g.backEnd->getContext()->topology(), d3d11::Topology::TriangleStrip);
}

// A clear obeys its flags and the scissor, and puts the caller's state back afterwards. Each block
// uses a fresh back end, so nothing leaks from one clear into the next.
TEST(QorGraD3D11, ClearsWriteWhatTheirFlagsSayInsideTheScissor) {
    {
        SCOPED_TRACE("flags 2 writes depth only");
        Graphics<> g(32, 24);
        g.init();
        g.rec<Eng::CmdClear>(1.0f, 0.0f, 0.0f, 1.0f, 0.25f, 0u, code::kClearDepth);
        g.submit();
        // The record asks for red, but without the colour flag the display keeps its black from
        // creation.
        EXPECT_EQ(displayColor(g).pixel(5, 5), 0xff000000u);
        // The image is stored row by row, 32 pixels to a row, so this index is the pixel at column
        // 5, row 5. Depth 0.25 is scaled by depthMax() and rounded to the nearest integer.
        EXPECT_EQ(displayDepth(g).depth()[5 * 32 + 5], uint32_t(0.25 * displayDepth(g).depthMax() + 0.5));
    }
    {
        SCOPED_TRACE("a scissored clear changes only its rectangle");
        Graphics<> g(32, 24);
        g.init();
        // 8 by 6 pixels right of and above the centre: columns 16-23, rows 6-11.
        g.rec<Eng::CmdSetCissorRect>(0.0f, 0.0f, 8.0f, 6.0f);
        g.rec<Eng::CmdClear>(0.5f, 1.0f, 0.0f, 1.0f, 1.0f, 0u, code::kClearColor);
        g.submit();
        const gpu::Surface& color = displayColor(g);
        // Every pixel is visited, since the ones outside the rectangle matter as much as those
        // inside.
        for (uint32_t y = 0; y < 24; ++y) {
            for (uint32_t x = 0; x < 32; ++x) {
                const bool inside = x >= 16 && x < 24 && y >= 6 && y < 12;
                // Red 0.5 truncates to 127, as the other back end's device clears it.
                ASSERT_EQ(color.pixel(x, y), inside ? 0xff7fff00u : 0xff000000u) << x << "," << y;
            }
        }
    }
    {
        SCOPED_TRACE("flags 4 replaces the stencil with the record's value");
        Graphics<> g(32, 24);
        g.init();
        // A reference of 3 and a real comparison are set first: the clear must write its own 0x5a
        // regardless of them, and must not leave its own stencil settings behind.
        g.rec<Eng::CmdSetStencilFunc>(1u, 3u, 0xffu);
        g.rec<Eng::CmdClear>(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0x5au, code::kClearStencil);
        g.submit();
        EXPECT_EQ(displayDepth(g).stencil()[0], 0x5au);
        // The descriptions in force before the clear come back.
        EXPECT_EQ(g.backEnd->getDepthStencilDesc().frontFace.stencilFunc, d3d11::Comparison::Less);
        EXPECT_EQ(g.backEnd->getStencilRef(), 3u);
    }
}

// Traces the step from centre-based floats to pixel edges, given as left, top, right, bottom. For
// width 427 the halved centre is 213, and the odd width moves it to 214. For height 241 the centre
// is 120, and only the lower edge moves, to 121, while the top stays at 110. Negative sizes
// collapse to an empty rectangle, and oversized ones are cut to the target: 213 - 300 is below
// zero, so the left edge becomes 0.
TEST(QorGraD3D11, ScissorFromTheCentreWithOddSizes) {
    struct Case {
        uint32_t width, height;
        float x, y, w, h;
        d3d11::Rect expected;
    };
    const Case cases[] = {
        {427, 240, 0, 0, 10, 10, {214, 110, 224, 120}},
        {427, 241, 0, 0, 10, 10, {214, 110, 224, 121}},
        // Without a size there is no odd-size correction.
        {427, 241, 0, 0, 0, 0, {213, 120, 213, 120}},
        {427, 241, 0, 0, -5, -5, {213, 120, 213, 120}},
        {427, 240, -300, -200, 1000, 1000, {0, 0, 427, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.x << "," << c.y << " " << c.w << "x" << c.h);
        Graphics<> g(c.width, c.height);
        g.init();
        g.rec<Eng::CmdSetCissorRect>(c.x, c.y, c.w, c.h);
        g.submit();
        EXPECT_EQ(g.backEnd->getContext()->scissorRect(), c.expected);
    }
}

// The minifying and magnifying filters are set by separate records and must not disturb each
// other. The expected mip filter is Point for each pair, even where both of the others are Linear.
TEST(QorGraD3D11, SamplerFiltersFollowTheTwoFlags) {
    struct Case {
        uint32_t minValue, magValue;
        d3d11::FilterType min, mag;
    };
    const Case cases[] = {
        {0, 0, d3d11::FilterType::Point, d3d11::FilterType::Point},
        {1, 0, d3d11::FilterType::Linear, d3d11::FilterType::Point},
        {0, 1, d3d11::FilterType::Point, d3d11::FilterType::Linear},
        {1, 1, d3d11::FilterType::Linear, d3d11::FilterType::Linear},
        // A value that is neither changes nothing.
        {7, 7, d3d11::FilterType::Linear, d3d11::FilterType::Linear},
    };
    for (const Case& c : cases) {
        Graphics<> g;
        g.init();
        g.rec<Eng::CmdSetSamplerState>(4u, code::kMinFilter, c.minValue);
        g.rec<Eng::CmdSetSamplerState>(4u, code::kMagFilter, c.magValue);
        // Changes the U direction only; V must keep Clamp.
        g.rec<Eng::CmdSetSamplerState>(4u, code::kAddressU, 0u);
        g.submit();
        const d3d11::SamplerDesc& sampler = g.backEnd->getSamplerDesc(4);
        EXPECT_EQ(sampler.minFilter, c.min);
        EXPECT_EQ(sampler.magFilter, c.mag);
        EXPECT_EQ(sampler.mipFilter, d3d11::FilterType::Point);
        EXPECT_EQ(sampler.addressU, d3d11::AddressMode::Wrap);
        EXPECT_EQ(sampler.addressV, d3d11::AddressMode::Clamp);
        // The neighbouring slot shows that a sampler record touches no slot but its own.
        EXPECT_EQ(g.backEnd->getSamplerDesc(5).minFilter, d3d11::FilterType::Linear);
    }
}

// One stencil record sets the front and back face alike, so geometry seen from behind is tested by
// the same rule. The three operations come in the order stencil fail, depth fail, pass.
TEST(QorGraD3D11, StencilAppliesToBothFaces) {
    Graphics<> g;
    g.init();
    g.rec<Eng::CmdSetRenderState>(code::kStencilTest, 1u);
    g.rec<Eng::CmdSetStencilFunc>(4u, 0x21u, 0x0fu);
    g.rec<Eng::CmdSetStencilOp>(1u, 3u, 7u);
    g.submit();
    const d3d11::DepthStencilDesc& desc = g.backEnd->getDepthStencilDesc();
    EXPECT_TRUE(desc.stencilEnable);
    for (const d3d11::DepthStencilOpDesc* face : {&desc.frontFace, &desc.backFace}) {
        EXPECT_EQ(face->stencilFunc, d3d11::Comparison::GreaterEqual);
        EXPECT_EQ(face->stencilFailOp, d3d11::StencilOp::Zero);
        EXPECT_EQ(face->stencilDepthFailOp, d3d11::StencilOp::IncrSat);
        EXPECT_EQ(face->stencilPassOp, d3d11::StencilOp::Invert);
    }
    EXPECT_EQ(desc.stencilReadMask, 0x0fu);
    // The mask of the record limits what is compared, not what is written, so all eight bits stay
    // writable.
    EXPECT_EQ(desc.stencilWriteMask, 0xffu);
    EXPECT_EQ(g.backEnd->getStencilRef(), 0x21u);
}

// Rewriting a buffer replaces the device object behind a handle that stays the same. A draw that
// compared handles alone would go on using the old contents.
TEST(QorGraD3D11, ABufferWrittenTwiceIsBoundAgainUnderTheSameHandle) {
    Graphics<> g;
    g.init();
    Eng::QorResVB::SPtr vertices(new Eng::QorResVB());
    const std::vector<QorVertexElement> elements = {
        QorVertexElement(QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position")};
    g.rec<Eng::CmdCreateVB>(*vertices, 0u, elements, 3u, 0u);
    // Three vertices of one float3 each: 3 * 12 = 36 bytes.
    g.rec<Eng::CmdWriteVB>(*vertices, bytesOf(std::vector<uint8_t>(36, 1)));
    g.rec<Eng::CmdSetCurrentVB>(vertices->handle);
    g.rec<Eng::CmdDraw>(code::kTriangles, 0u, 1u);
    g.submit();
    d3d11::DeviceContext& context = *g.backEnd->getContext();
    // A shared pointer, not a raw one: it keeps the first buffer alive, so the second cannot be
    // allocated at the same address and pass for it.
    const std::shared_ptr<d3d11::Buffer> first = context.vertexBuffer();
    ASSERT_NE(first, nullptr);
    // An immutable buffer cannot be updated in place, which is why the second write has to make a
    // new one.
    EXPECT_EQ(first->desc().usage, d3d11::Usage::Immutable);
    EXPECT_EQ(first->desc().structureByteStride, 12u);
    context.resetCallCounts();
    g.rec<Eng::CmdDraw>(code::kTriangles, 0u, 1u);
    g.submit();
    // Nothing changed between the two draws, so the second does not bind the buffer again.
    EXPECT_EQ(context.callCounts().setVertexBuffers, 0u);

    // No new record to select the buffer follows this write: the next draw has to notice the
    // replacement by itself.
    g.rec<Eng::CmdWriteVB>(*vertices, bytesOf(std::vector<uint8_t>(36, 2)));
    g.rec<Eng::CmdDraw>(code::kTriangles, 0u, 1u);
    g.submit();
    EXPECT_EQ(context.callCounts().setVertexBuffers, 1u);
    ASSERT_NE(context.vertexBuffer(), first);
    EXPECT_EQ(context.vertexBuffer()->bytes()[0], 2u);
}

// Texture writes clip to the texture, and a range shorter than its rectangle writes only the
// whole pixels it holds.
TEST(QorGraD3D11, TextureWritesClipAndStayInsideTheirData) {
    // The background fill. It differs from the small pixel values written by the cases, so any
    // texel that still holds it was left alone.
    const uint32_t B = 0x01010101u;
    struct Case {
        const char* what;
        int32_t x, y, w, h;
        std::vector<uint8_t> data;
        std::vector<uint32_t> expected;  // the 4 by 2 texture afterwards, row by row
    };
    // In the first case each row of five loses its three leftmost pixels, which leaves 4, 5 and 9,
    // 10 at columns 0 and 1. In the second the row holding 1, 2 lies above the texture and is
    // dropped. The range that ends inside a pixel has 6 bytes, enough for one whole pixel of four.
    const std::vector<Case> cases = {
        {"x = -3 uploads columns 3 onwards at x = 0", -3, 0, 5, 2, wordsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         {4, 5, B, B, 9, 10, B, B}},
        {"rows above are skipped", 1, -1, 2, 3, wordsOf({1, 2, 3, 4, 5, 6}), {B, 3, 4, B, B, 5, 6, B}},
        {"fully left at x = -w", -2, 0, 2, 2, wordsOf({1, 2, 3, 4}), {B, B, B, B, B, B, B, B}},
        {"short range writes what it holds", 0, 0, 4, 2, wordsOf({1, 2, 3, 4, 5}), {1, 2, 3, 4, 5, B, B, B}},
        {"short range of one partial row", 0, 0, 4, 2, wordsOf({1, 2}), {1, 2, B, B, B, B, B, B}},
        {"range ending inside a pixel", 0, 0, 4, 2, std::vector<uint8_t>{7, 0, 0, 0, 8, 0}, {7, B, B, B, B, B, B, B}},
        {"empty range writes nothing", 0, 0, 4, 2, {}, {B, B, B, B, B, B, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graphics<> g;
        g.init();
        Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
        g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatARGB8, 4u, 2u, 0u);
        // Fills the whole texture first, so that the second write is judged against known
        // contents.
        g.rec<Eng::CmdWriteTex>(*texture, bytesOf(wordsOf(std::vector<uint32_t>(8, B))), code::kFormatARGB8, 0, 0, 4, 2);
        g.rec<Eng::CmdWriteTex>(*texture, bytesOf(c.data), code::kFormatARGB8, c.x, c.y, c.w, c.h);
        g.submit();
        // Index i runs along the rows: i = 5 is column 1, row 1.
        for (uint32_t i = 0; i < 8; ++i)
            EXPECT_EQ(texel<Eng::QorHandleTexture::QorImplDX11>(texture, i % 4, i / 4), c.expected[i]) << "texel " << i;
    }
}

// Every engine format gives the texels of the other back end's device: the 24-bit rows become
// opaque 32-bit texels, four bits a channel keep their alpha and colours, and the second alpha
// format takes a byte a pixel.
TEST(QorGraD3D11, EveryFormatUploadsTheOtherBackEndsTexels) {
    struct Case {
        uint32_t format;
        std::vector<uint8_t> pixels;  // a 2 by 2 upload
    };
    // Rows are packed without padding, so a 2 by 2 upload takes 16 bytes at four bytes a pixel, 12
    // at three, 8 at two and 4 at one. The byte values vary within each upload, so swapped
    // channels or rows would show.
    const Case cases[] = {
        {code::kFormatARGB8, {0x10, 0x20, 0x30, 0x40, 0x11, 0x21, 0x31, 0x41, 0x12, 0x22, 0x32, 0x42, 1, 2, 3, 4}},
        {code::kFormatRGB8, {0x12, 0x34, 0x56, 0xab, 0xcd, 0xef, 1, 2, 3, 4, 5, 6}},
        {code::kFormatA1RGB5, {0x1f, 0x80, 0xe0, 0x03, 0x00, 0x7c, 0x34, 0x92}},
        {code::kFormatR5G6B5, {0x1f, 0x00, 0xe0, 0x07, 0x00, 0xf8, 0x34, 0x92}},
        {code::kFormatARGB4, {0x21, 0x43, 0x65, 0x87, 0xa9, 0xcb, 0xfe, 0x0d}},
        {code::kFormatA8, {0x00, 0x40, 0x80, 0xff}},
        {code::kFormatA8Second, {0x01, 0x7f, 0xc0, 0xfe}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        // One engine at a time: handles take their parts from the engine that exists.
        std::vector<uint32_t> expected;
        {
            // The reference run. Its block destroys this engine before the Direct3D 11 one is
            // made.
            Graphics<Dx9> g9;
            g9.init();
            Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
            g9.rec<Eng::CmdCreateTex>(*texture, 0u, c.format, 2u, 2u, 0u);
            g9.rec<Eng::CmdWriteTex>(*texture, bytesOf(c.pixels), c.format, 0, 0, 2, 2);
            g9.submit();
            // Copied out as plain numbers while the engine is alive, so the comparison later needs
            // nothing from it.
            for (uint32_t i = 0; i < 4; ++i) expected.push_back(texel<Eng::QorHandleTexture::QorImplDX9>(texture, i % 2, i / 2));
        }
        Graphics<> g11;
        g11.init();
        Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
        g11.rec<Eng::CmdCreateTex>(*texture, 0u, c.format, 2u, 2u, 0u);
        g11.rec<Eng::CmdWriteTex>(*texture, bytesOf(c.pixels), c.format, 0, 0, 2, 2);
        g11.submit();
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(texel<Eng::QorHandleTexture::QorImplDX11>(texture, i % 2, i / 2), expected[i]) << "texel " << i;
    }
}

// A resize counts only with a device and a size that is not zero. It then releases and restores
// the device objects of the pooled resources, once each, and drops what was bound to the old
// device state.
TEST(QorGraD3D11, ResizeFollowsTheNewSizeAndWalksThePool) {
    // A resource that counts the pool's device walk.
    class Counting : public QorRes {
    public:
        // Constructing it as a QorRes is enough for the pool's walk to reach it; the test
        // registers it nowhere else.
        Counting() : QorRes("") {}
        void releaseDeviceObjects() override { ++released; }
        void restoreDeviceObjects() override { ++restored; }
        int released = 0, restored = 0;
    };
    Graphics<> g(64, 32);
    // The raw pointer is for reading the counters; the shared pointer on the next line owns the
    // object.
    Counting* counting = new Counting();
    QorTSharedPointer<QorRes> held(counting);

    // Without a device nothing happens.
    g.rec<Eng::CmdReset>(100u, 50u, uint8_t(1));
    g.submit();
    EXPECT_EQ(counting->released, 0);
    g.init();
    // A zero width makes the whole record void, although the height is usable, and the walk does
    // not run.
    g.rec<Eng::CmdReset>(0u, 50u, uint8_t(1));
    g.submit();
    EXPECT_EQ(counting->released, 0);
    EXPECT_EQ(g.backEnd->getDisplayWidth(), 64u);

    // A small scissor left in force would confine the later clear, so the resize has to replace it
    // with the full 100 by 50.
    g.rec<Eng::CmdSetCissorRect>(0.0f, 0.0f, 4.0f, 4.0f);
    g.rec<Eng::CmdReset>(100u, 50u, uint8_t(1));
    g.submit();
    EXPECT_EQ(counting->released, 1);
    EXPECT_EQ(counting->restored, 1);
    EXPECT_EQ(g.backEnd->getDisplayWidth(), 100u);
    EXPECT_EQ(g.backEnd->getTargetHeight(), 50u);
    d3d11::DeviceContext& context = *g.backEnd->getContext();
    EXPECT_EQ(context.viewport().width, 100.0f);
    EXPECT_EQ(context.viewport().height, 50.0f);
    EXPECT_EQ(context.scissorRect(), (d3d11::Rect{0, 0, 100, 50}));
    EXPECT_EQ(g.backEnd->getBoundIds().vertexShader, 0u);
    // The clear after the resize covers the whole new picture.
    g.rec<Eng::CmdClear>(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0u, code::kClearColor);
    g.rec<Eng::CmdFlip>();
    g.submit();
    ASSERT_NE(g.window.lastFrame(), nullptr);
    EXPECT_EQ(g.window.lastFrame()->width(), 100u);
    // The last column and row of the new size, which a clear limited to the old 64 by 32 would
    // miss.
    EXPECT_EQ(g.window.lastFrame()->pixel(99, 49), 0xff0000ffu);
    // The last reference is dropped under the lock that guards shared counts. Being declared last,
    // the lock is released before the engine is torn down at the end of the test.
    QorScopedLock lock(sharedReferenceLock());
    held.reset();
}

// Messages must reach the source object whether or not the compile worked, so warnings are not
// lost on success.
TEST(QorGraD3D11, CompiledSourcesKeepTheCompilersMessagesOnSuccessToo) {
    // Our compiler gives no warnings: one that does stands in for it, on top of the real one.
    QorShaderCompiler compiler = [](const std::string& source, const std::string& profile, const std::string& entry,
                                    std::vector<uint8_t>& code, std::string& messages) {
        // The real compiler's messages pass through unchanged on failure and are replaced by a
        // made-up warning on success. The warning names the profile it was called with, which
        // shows the test what the back end asked for.
        std::string own;
        const bool compiled = gpu::compileShader(source, profile, entry, code, own);
        messages = compiled ? "warning: compiled for " + profile : own;
        return compiled;
    };
    Graphics<> g(64, 32, [&](Dx11::QorOptions& options) { options.compiler = compiler; });
    g.init();
    const std::string pixel = "float4 main(float4 c : COLOR0) : COLOR0 { return c; }";
    Eng::QorResShaderSource::SPtr good(new Eng::QorResShaderSource(pixel.c_str(), "ps_2_0", 1));
    // Broken on purpose, with the parameter list cut short.
    Eng::QorResShaderSource::SPtr bad(new Eng::QorResShaderSource("float4 main( : COLOR0 {", "ps_2_0", 1));
    g.rec<Eng::CmdCompileShader>(good);
    g.rec<Eng::CmdCompileShader>(bad);
    g.submit();
    EXPECT_EQ(good->done, 1);
    EXPECT_EQ(good->failed, 0);
    // The profile text is not used: the pixel stage compiles for shader model 5.
    EXPECT_STREQ(good->messages.getCStr(), "warning: compiled for ps_5_0");
    ASSERT_TRUE(good->separateShader);
    EXPECT_NE(partOf<Eng::QorHandleSeparateShader::QorImplDX11>(good->separateShader->handle).pixelShader, nullptr);
    // The done flag means the compile has finished, not that it succeeded; that is told by the
    // failed flag.
    EXPECT_EQ(bad->done, 1);
    EXPECT_EQ(bad->failed, 1);
    EXPECT_NE(std::string(bad->messages.getCStr()).find("error"), std::string::npos);
    // The shader object exists even after a failed compile, so a pointer that is set is no sign of
    // success.
    EXPECT_TRUE(bad->separateShader);
}

// --- the render thread ---------------------------------------------------------------------------

namespace {

// A back end whose index-buffer creation holds the render thread until the test lets it go, and
// whose exit step says where it ran and what it left.
class HeldBackEnd : public Dx11 {
public:
    using Dx11::Dx11;
    // Signals the test before it starts to wait, so the test knows that the render thread is
    // inside the list. The real creation runs only after the release.
    void onCreateIB(Eng::CmdCreateIB& cmd) override {
        // The device's own clear quad makes an index buffer too: only the test's is held.
        if (hold) {
            entered.set();
            release.wait();
        }
        Dx11::onCreateIB(cmd);
    }
    // The base releases first, so that the values noted are what is left afterwards. The thread
    // check ignores calls made from elsewhere, as the exit step is the one of interest.
    void releaseDeviceObjects() override {
        Dx11::releaseDeviceObjects();
        if (exitThread != nullptr && isRenderThread()) {
            *exitThread = std::this_thread::get_id();
            *deviceGoneAtExit = getDevice() == nullptr && getSwapChain() == nullptr && getContext() == nullptr;
        }
    }
    // Set by the test before the hand-over that carries its index buffer.
    bool hold = false;
    // Manual reset keeps an event set until it is cleared, so a signal given before the other
    // thread starts to wait is not lost.
    os::ManualResetEvent entered{false};
    os::ManualResetEvent release{false};
    // Written by the exit step on the render thread, read once the thread has been joined.
    std::thread::id* exitThread = nullptr;
    // Like the pointer above, it leads to a variable of the test, because the back end no longer
    // exists when the result is read.
    bool* deviceGoneAtExit = nullptr;
};

} // namespace

// Holds the render thread inside the first list to prove that recording the second needs nothing
// from it. The two sides meet only through the hand-over's events.
TEST(QorGraD3D11RenderThread, RunsEachListWhileTheNextIsRecordedMeetingOnlyAtTheEvents) {
    Graphics<HeldBackEnd> g(32, 24);
    g.startThread();
    g.init();
    Eng::QorCmdHandOver& handOver = g.engine->getHandOver();
    // Asked on the test's thread, which stays the recording side once the render thread has been
    // started.
    EXPECT_FALSE(g.backEnd->isRenderThread());

    Eng::QorResIB::SPtr indices(new Eng::QorResIB());
    g.backEnd->hold = true;
    g.rec<Eng::CmdCreateIB>(*indices, 0u, 0u, 6u, 0u);
    g.rec<Eng::CmdClear>(1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, code::kClearColor);
    g.rec<Eng::CmdFlip>();
    // Uses the engine's own hand-over, which returns while the list is still being executed.
    g.engine->submitCommandList();
    g.backEnd->entered.wait();
    // The render thread is inside list 1: the main thread records all of list 2 meanwhile.
    g.engine->beginCommandList();
    g.rec<Eng::CmdClear>(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0u, code::kClearColor);
    g.rec<Eng::CmdFlip>();
    // Both checks hold because the first list is stuck at its index buffer, ahead of its own flip.
    EXPECT_FALSE(handOver.consumedEvent.isSet());
    EXPECT_EQ(g.window.presentCount(), 0u);
    g.backEnd->release.set();
    // The second hand-over waits for list 1 to be consumed.
    g.engine->submitCommandList();
    handOver.consumedEvent.wait();
    // One flip from each list, and the blue of the second is the picture that stays.
    EXPECT_EQ(g.window.presentCount(), 2u);
    EXPECT_EQ(g.window.lastFrame()->pixel(3, 3), 0xff0000ffu);
    EXPECT_EQ(partOf<Eng::QorHandleIB::QorImplDX11>(indices->handle).count, 6u);
    g.engine->beginCommandList();
}

TEST(QorGraD3D11RenderThread, TeardownJoinsTheThreadWhoseExitReleasesTheDevice) {
    // Both results are declared outside the block, so they outlive the back end that writes to
    // them through pointers.
    std::thread::id exitThread;
    bool deviceGone = false;
    {
        Graphics<HeldBackEnd> g(32, 24);
        g.backEnd->exitThread = &exitThread;
        g.backEnd->deviceGoneAtExit = &deviceGone;
        g.startThread();
        g.init();
        ASSERT_NE(g.backEnd->getDevice(), nullptr);
        // The engine goes here, waiting for the render thread while it waits for a list.
    }
    // A default id belongs to no thread, so equality here would mean that the exit step never ran.
    EXPECT_NE(exitThread, std::thread::id());
    // The release must happen on the render thread itself, not on the thread that tears the engine
    // down.
    EXPECT_NE(exitThread, std::this_thread::get_id());
    EXPECT_TRUE(deviceGone);
}

// A resource whose last reference a record holds dies on the render thread: its delete command
// goes into the render thread's own list, run after the current list, never into the list that
// the main thread is recording.
TEST(QorGraD3D11RenderThread, DeletesMadeOnTheRenderThreadRunAfterTheListAndStayOutOfTheRecording) {
    // The inner block drops the target before the hand-over, so that the record keeps the last
    // reference to it. The handle kept outside lets the test look at the device part after the
    // delete has run.
    Graphics<> g(32, 24);
    g.startThread();
    g.init();
    Eng::QorHandleRTarget::SPtr handle;
    {
        Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
        handle = target->handle;
        g.rec<Eng::CmdCreateRTarget>(*target, code::kFormatARGB8, 8u, 8u);
    }
    g.engine->submitCommandList();
    // The main thread records its next list while the render thread runs the delete.
    g.engine->beginCommandList();
    // Taken before the wait, so the check afterwards is on the very list that was open while the
    // delete ran.
    QorGraCmd::QorCmdBuffer* recording = g.engine->getRecordingList();
    g.engine->getHandOver().consumedEvent.wait();
    // A delete sent to the wrong list would show up here as used bytes.
    EXPECT_EQ(recording->used, 0u);
    auto& part = partOf<Eng::QorHandleRTarget::QorImplDX11>(handle);
    // The handle itself is still alive: the delete command empties its device part without ending
    // the handle.
    EXPECT_EQ(part.view, nullptr);
    EXPECT_EQ(part.depthView, nullptr);
    // Nothing is waiting in the render thread's own lists, so the delete was run and not merely
    // queued.
    EXPECT_TRUE(g.engine->takeRenderThreadLists().empty());
    QorScopedLock lock(sharedReferenceLock());
    // Releases the handle while the lock is held, before the engine goes at the end of the test.
    handle.reset();
}
