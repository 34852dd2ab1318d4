// The Direct3D 9 style back end executing recorded lists on the software device.
#include "tests/engine/render/BackEndFixture.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/PngImage.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Eng = QorSGraEng;
using Dx9 = QorSGraEng::QorImplDX9;
namespace code = QorGraCode;

// Source texts the test compiler knows: the device's built-in sprite programs.
bool builtinCompiler(const std::string& source, const std::string&, const std::string& entry,
                     std::vector<uint8_t>& out, std::string& messages) {
    // An entry other than "main" is refused with messages left untouched, so a test that wants a
    // reason must fail on the source text instead.
    if (entry != "main") return false;
    // The source string serves as a lookup key, not as shader text: "sprite_vs" yields the
    // device's ready-made vertex program whatever profile was asked for.
    if (source == "sprite_vs") out = gpu::builtin::spriteVertexProgram();
    else if (source == "sprite_ps") out = gpu::builtin::spritePixelProgram();
    else messages = "unknown program " + source;
    // Success is judged by out alone, so it must arrive empty; the unknown-program branch fills in
    // messages and leaves out as it was.
    return !out.empty();
}

// The engine over this back end, its adapter and shader compiler chosen by the test; submit
// executes the list at once as the main loop does.
class Dx9Graphics : public BackEndFixture<Dx9> {
public:
    // The lambda holds references to this constructor's parameters, so it has to run while the
    // fixture is being constructed and must not be kept for later. The default size has an odd
    // width, which makes rounding visible where a test works from the window's centre.
    explicit Dx9Graphics(d3d9::AdapterConfig adapter = {}, QorShaderCompiler compiler = builtinCompiler,
                      uint32_t width = 427, uint32_t height = 240)
        : BackEndFixture<Dx9>(width, height, [&](Dx9::QorOptions& options) {
              options.adapter = adapter;
              options.compiler = compiler;
          }) {}
    // Dereferences the back end's device, so call it only after the init list has run and a device
    // was created. The case with device creation refused leaves the pointer null and never gets
    // here.
    d3d9::Device& device() { return *backEnd->getDevice(); }
    // Tests read these counters afresh after each submit and copy a single number when they need
    // an earlier value to compare with.
    const d3d9::Device::CallCounts& calls() { return device().callCounts(); }
};

// Packs values into a byte range in host memory layout, so T must be trivially copyable. Five
// floats give 20 bytes. A fresh vector is built per call, so two calls with equal values are two
// separate uploads, which the repeated-upload test relies on.
template <class T>
QorSharedBufferRange valuesOf(const std::vector<T>& values) {
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytesOf(bytes);
}

// The cast is to a reference, so a handle that belongs to a different back end throws
// std::bad_cast instead of giving a null pointer. The handle must already have its implementation
// part.
Eng::QorHandleTexture::QorImplDX9& texturePart(const Eng::QorResTexture::SPtr& texture) {
    return dynamic_cast<Eng::QorHandleTexture::QorImplDX9&>(*texture->handle->impl);
}

// Reads the pixel from the device texture itself, not from any kept copy, as a word 0xAARRGGBB.
// The device texture must exist: it is null between a failed reset and the later recovery.
uint32_t texel(const Eng::QorResTexture::SPtr& texture, uint32_t x, uint32_t y) {
    return texturePart(texture).texture->image()->pixel(x, y);
}

// Three floats of position followed by two of texture coordinates make 20 bytes per vertex. The
// vertex data in these tests is laid out to match, five floats at a time.
std::vector<QorVertexElement> spriteElements() {
    return {QorVertexElement(QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position"),
            QorVertexElement(QorVertexElement::kFloat2, QorVertexElement::kTexCoord, 0, "uv")};
}

::testing::AssertionResult matchesGolden(const std::string& name, const gpu::Surface& image) {
    return matchesGoldenImage("engine/render", name, image);
}

} // namespace

TEST(QorGraD3D9, DeviceCreationFallsBackAndTakesTheWindowSize) {
    // One adapter and what the back end should make of it. When hasDevice is false, depthFormat is
    // not compared, because the loop moves on before reaching that check.
    struct Case {
        const char* what;
        bool depth24, hardware, creation;
        bool hasDevice;
        d3d9::Format depthFormat;
    };
    const Case cases[] = {
        {"everything offered", true, true, true, true, d3d9::Format::D24S8},
        {"16-bit depth only", false, true, true, true, d3d9::Format::D16},
        {"software vertex processing only", true, false, true, true, d3d9::Format::D24S8},
        {"no device at all", true, true, false, false, d3d9::Format::D24S8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d3d9::AdapterConfig adapter;
        adapter.depth24Stencil8 = c.depth24;
        adapter.hardwareVertexProcessing = c.hardware;
        adapter.deviceCreation = c.creation;
        // A new back end per case, since the adapter's abilities are fixed when it is constructed.
        Dx9Graphics g(adapter);
        EXPECT_EQ(g.backEnd->getDisplayWidth(), 1920u);  // before the device exists
        g.init();
        // An ASSERT rather than an EXPECT, because the checks further down dereference the device.
        ASSERT_EQ(g.backEnd->getDevice() != nullptr, c.hasDevice);
        if (!c.hasDevice) {
            // Later lists run without a device and change nothing.
            g.rec<Eng::CmdBeginScene>();
            g.rec<Eng::CmdClear>(1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, code::kClearColor);
            g.rec<Eng::CmdFlip>();
            g.submit();
            continue;
        }
        EXPECT_EQ(g.backEnd->getDisplayWidth(), 427u);
        EXPECT_EQ(g.backEnd->getDisplayHeight(), 240u);
        EXPECT_EQ(g.device().presentParameters().autoDepthStencilFormat, c.depthFormat);
        d3d9::Viewport viewport;
        g.device().getViewport(&viewport);
        EXPECT_EQ(viewport.width, 427u);
        EXPECT_EQ(viewport.maxZ, 0.0f);
    }
}

// Modes are compared by area: 1280 x 720 and 1440 x 640 both come to 921600 pixels, against 307200
// for 640 x 480. The tie has to go to whichever is listed first, so the test runs with both
// orders.
TEST(QorGraD3D9, FullScreenResetTakesTheFirstOfTheLargestModes) {
    const d3d9::DisplayMode a{1280, 720, 60, d3d9::Format::X8R8G8B8}, b{1440, 640, 60, d3d9::Format::X8R8G8B8};
    for (bool aFirst : {true, false}) {
        d3d9::AdapterConfig adapter;
        adapter.modes = {{640, 480, 60, d3d9::Format::X8R8G8B8}, aFirst ? a : b, aFirst ? b : a};
        Dx9Graphics g(adapter);
        g.init();
        // The last argument selects windowed mode, here 0 for full screen. The display then takes
        // its size from the chosen adapter mode and not from the 800 x 600 asked for.
        g.rec<Eng::CmdReset>(800u, 600u, uint8_t(0));
        g.submit();
        EXPECT_EQ(g.backEnd->getDisplayWidth(), aFirst ? 1280u : 1440u);
        EXPECT_EQ(g.backEnd->isWindowed(), 0);
        EXPECT_FALSE(g.device().presentParameters().windowed);
        // The target size is the requested one, also in full screen.
        EXPECT_EQ(g.backEnd->getTargetWidth(), 800u);
        // Back in a window no mode is looked up, and the display takes the requested size exactly.
        g.rec<Eng::CmdReset>(640u, 400u, uint8_t(1));
        g.submit();
        EXPECT_EQ(g.backEnd->getDisplayWidth(), 640u);
        EXPECT_EQ(g.backEnd->getDisplayHeight(), 400u);
        EXPECT_EQ(g.backEnd->isWindowed(), 1);
    }
}

// A reset with no width leaves the device and display size alone but still drops the remembered
// bindings. The second bind of the same texture shows this: with the cache intact it would be
// suppressed and the count would stay at 1.
TEST(QorGraD3D9, ResetToZeroWidthChangesNothingButClearsTheCache) {
    Dx9Graphics g;
    g.init();
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatARGB8, 4u, 4u, 0u);
    g.rec<Eng::CmdSetCurrentTex>(texture->handle, 0u);
    g.submit();
    ASSERT_EQ(g.calls().setTexture, 1u);
    // Copied to a plain number, so that the comparison after the next submit is against the count
    // as it stood here.
    const uint32_t resets = g.calls().reset;

    g.rec<Eng::CmdReset>(0u, 480u, uint8_t(1));
    g.rec<Eng::CmdSetCurrentTex>(texture->handle, 0u);
    g.submit();
    EXPECT_EQ(g.calls().reset, resets);
    EXPECT_EQ(g.backEnd->getDisplayWidth(), 427u);
    EXPECT_EQ(g.backEnd->getDisplayHeight(), 240u);
    EXPECT_EQ(g.calls().setTexture, 2u);  // the cache forgot the binding
}

// Two conversions are pinned down. An alpha of 0.5 becomes 127.5 and is cut to 0x7F, not rounded
// to 0x80. Scissor coordinates start at the centre of the window with y pointing up: 427 / 2 =
// 213.5 gives left 214, and 240 / 2 = 120 is the bottom edge, with the height of 10 reaching up to
// 110.
TEST(QorGraD3D9, ClearColourWordAndScissorFromTheCentre) {
    Dx9Graphics g;
    g.init();
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    g.rec<Eng::CmdCreateRTarget>(*target, code::kFormatARGB8, 8u, 8u);
    g.rec<Eng::CmdBeginScene>();
    g.rec<Eng::CmdSetCurrentRTarget>(target->handle);
    g.rec<Eng::CmdClear>(1.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0u, code::kClearColor);
    // An empty handle selects the window's own target again. This has to come before the scissor
    // record, whose expected values are worked out from 427 x 240 and not from the 8 x 8 target.
    g.rec<Eng::CmdSetCurrentRTarget>(Eng::QorHandleRTarget::SPtr());
    g.rec<Eng::CmdSetCissorRect>(0.0f, 0.0f, 10.0f, 10.0f);
    g.rec<Eng::CmdEndScene>();
    g.submit();
    g.device().finish();
    EXPECT_EQ(texel(target->texture, 3, 3), 0x7FFF0000u);
    d3d9::Rect scissor;
    g.device().getScissorRect(&scissor);
    EXPECT_EQ(scissor.left, 214);
    EXPECT_EQ(scissor.top, 110);
    EXPECT_EQ(scissor.right, 224);
    EXPECT_EQ(scissor.bottom, 120);
}

TEST(QorGraD3D9, TextureWritesClipConvertAndStayInsideTheirData) {
    // The filler differs from zero and from every value the cases upload, so a texel that was left
    // alone can be told from one that was cleared or overwritten.
    const uint32_t kBlank = 0x01010101u;
    // One write into a 4 by 2 texture that already holds the filler. The rectangle may stick out
    // on any side, and data may be shorter than w * h pixels.
    struct Case {
        const char* what;
        uint32_t format;
        int32_t x, y, w, h;
        std::vector<uint8_t> data;
        std::vector<uint32_t> expected;  // the 4 by 2 texture afterwards, row by row
    };
    // Gives the raw vector, as the cases store bytes and wrap them only when the write is
    // recorded. On a little-endian host the bytes 7, 0, 0, 0 read back as the word 7.
    auto words = [](std::vector<uint32_t> values) {
        std::vector<uint8_t> bytes(values.size() * 4);
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    };
    const uint32_t B = kBlank;
    // Clipping must skip source pixels, not shift them. With source rows {1, 2} and {3, 4} at x =
    // -1, column 0 takes 2 and 4; at (3, 1) only the 1 falls inside, in the last texel. A format
    // other than the texture's is dropped whole. Six bytes hold one complete four-byte pixel, so
    // the trailing two are ignored.
    const std::vector<Case> cases = {
        {"whole texture", code::kFormatARGB8, 0, 0, 4, 2, words({1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 3, 4, 5, 6, 7, 8}},
        {"fully left at x = -w", code::kFormatARGB8, -2, 0, 2, 2, words({1, 2, 3, 4}), {B, B, B, B, B, B, B, B}},
        {"x = -1 skips the first column", code::kFormatARGB8, -1, 0, 2, 2, words({1, 2, 3, 4}),
         {2, B, B, B, 4, B, B, B}},
        {"clipped at the right and bottom", code::kFormatARGB8, 3, 1, 2, 2, words({1, 2, 3, 4}),
         {B, B, B, B, B, B, B, 1}},
        {"another format", code::kFormatA8, 0, 0, 4, 2, std::vector<uint8_t>(8, 9), {B, B, B, B, B, B, B, B}},
        {"short range writes what it holds", code::kFormatARGB8, 0, 0, 4, 2, words({1, 2, 3, 4, 5}),
         {1, 2, 3, 4, 5, B, B, B}},
        {"range ending inside a pixel", code::kFormatARGB8, 0, 0, 4, 2,
         std::vector<uint8_t>{7, 0, 0, 0, 8, 0}, {7, B, B, B, B, B, B, B}},
        {"empty range writes nothing", code::kFormatARGB8, 0, 0, 4, 2, {}, {B, B, B, B, B, B, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dx9Graphics g;
        g.init();
        Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
        g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatARGB8, 4u, 2u, 0u);
        // Fills all eight texels first; the write under test follows in the same list and must
        // leave the filler wherever it doesn't reach.
        g.rec<Eng::CmdWriteTex>(*texture, bytesOf(words(std::vector<uint32_t>(8, kBlank))), code::kFormatARGB8, 0, 0, 4, 2);
        g.rec<Eng::CmdWriteTex>(*texture, bytesOf(c.data), c.format, c.x, c.y, c.w, c.h);
        g.submit();
        // Texel i lies at column i % 4 and row i / 4, so i = 7 is (3, 1).
        for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(texel(texture, i % 4, i / 4), c.expected[i]) << "texel " << i;
    }
}

// The bytes of a pixel arrive as red, green, blue: 0x12, 0x34, 0x56 become 0xFF123456, with the
// alpha supplied by the upload. The second pixel has two of its three bytes, so it isn't written
// at all and its alpha stays 0 as well.
TEST(QorGraD3D9, TwentyFourBitUploadGetsOpaqueAlpha) {
    Dx9Graphics g;
    g.init();
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatRGB8, 2u, 1u, 0u);
    // One pixel and a half: only the whole one is written.
    g.rec<Eng::CmdWriteTex>(*texture, bytesOf({0x12, 0x34, 0x56, 0x78, 0x9a}), code::kFormatRGB8, 0, 0, 2, 1);
    g.submit();
    EXPECT_EQ(texel(texture, 0, 0), 0xFF123456u);
    EXPECT_EQ(texel(texture, 1, 0), 0u);
}

// Three rounds of the same four binds should reach the device once per kind. The cache remembers
// what is bound now, not everything ever bound, so going from one texture to another and back
// costs two more calls: 1 + 2 = 3.
TEST(QorGraD3D9, BoundObjectCacheSuppressesRepeatedBinds) {
    Dx9Graphics g;
    g.init();
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    Eng::QorResIB::SPtr ib(new Eng::QorResIB());
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatARGB8, 4u, 4u, 0u);
    g.rec<Eng::CmdCreateVB>(*vb, 0u, spriteElements(), 4u, 0u);
    g.rec<Eng::CmdCreateIB>(*ib, 0u, 0u, 6u, 0u);
    g.rec<Eng::CmdCreateShader>(*shader, "sprite_vs", "vs_3_0", "sprite_ps", "ps_3_0", nullptr, 0u, nullptr, 0u,
                                spriteElements());
    // All rounds go into one list together with the creation records, so the handles are bound
    // before the test has submitted anything. This works because records execute in the order they
    // were recorded.
    for (int i = 0; i < 3; ++i) {
        g.rec<Eng::CmdSetCurrentTex>(texture->handle, 2u);
        g.rec<Eng::CmdSetCurrentVB>(vb->handle);
        g.rec<Eng::CmdSetCurrentIB>(ib->handle);
        g.rec<Eng::CmdSetCurrentShader>(shader->handle);
    }
    g.rec<Eng::CmdSetCurrentTex>(texture->handle, 16u);  // beyond the stages: ignored
    g.submit();
    EXPECT_EQ(g.calls().setTexture, 1u);
    EXPECT_EQ(g.calls().setVertexDeclaration, 1u);
    EXPECT_EQ(g.calls().setStreamSource, 1u);
    EXPECT_EQ(g.calls().setIndices, 1u);
    EXPECT_EQ(g.calls().setVertexShader, 1u);
    EXPECT_EQ(g.calls().setPixelShader, 1u);

    // Another texture on the stage is bound; the first one again is bound again.
    Eng::QorResTexture::SPtr other(new Eng::QorResTexture());
    g.rec<Eng::CmdCreateTex>(*other, 0u, code::kFormatARGB8, 4u, 4u, 0u);
    g.rec<Eng::CmdSetCurrentTex>(other->handle, 2u);
    g.rec<Eng::CmdSetCurrentTex>(texture->handle, 2u);
    g.submit();
    EXPECT_EQ(g.calls().setTexture, 3u);
}

// Seven indices make 7 / 3 = 2 whole triangles, and the index left over is dropped. The draw must
// still go out as a single call with the fixed constants uploaded once.
TEST(QorGraD3D9, IndexedDrawCountsWholePrimitivesAndUploadsTheFixedBlock) {
    Dx9Graphics g;
    g.init();
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    Eng::QorResIB::SPtr ib(new Eng::QorResIB());
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    g.rec<Eng::CmdCreateVB>(*vb, 0u, spriteElements(), 4u, 0u);
    g.rec<Eng::CmdCreateIB>(*ib, 0u, 0u, 7u, 0u);
    g.rec<Eng::CmdWriteIB>(*ib, valuesOf<uint16_t>({0, 1, 2, 0, 2, 3, 1}));
    g.rec<Eng::CmdCreateShader>(*shader, "sprite_vs", "vs_3_0", "sprite_ps", "ps_3_0", nullptr, 0u, nullptr, 0u,
                                spriteElements());
    g.rec<Eng::CmdBeginScene>();
    g.rec<Eng::CmdSetCurrentShader>(shader->handle);
    g.rec<Eng::CmdSetCurrentVB>(vb->handle);
    g.rec<Eng::CmdSetCurrentIB>(ib->handle);
    // The last argument counts indices here, not triangles.
    g.rec<Eng::CmdDrawIndexed>(code::kTriangles, 0u, 7u);
    g.rec<Eng::CmdEndScene>();
    g.submit();
    g.device().finish();
    EXPECT_EQ(g.calls().drawIndexedPrimitive, 1u);
    EXPECT_EQ(g.calls().setVertexShaderConstantF, 1u);  // the fixed block, ten rows
    EXPECT_EQ(g.calls().setPixelShaderConstantF, 0u);
    EXPECT_EQ(g.device().renderer().stats().primitivesSubmitted, 2u);
}

// An empty compiler function must lead to a finished, failed source rather than a call into
// nothing. Both flags matter: done says the record was processed, failed says how it ended.
TEST(QorGraD3D9, WithoutACompilerShadersFailWithAMessage) {
    Dx9Graphics g(d3d9::AdapterConfig{}, QorShaderCompiler{});
    g.init();
    Eng::QorResShaderSource::SPtr source(new Eng::QorResShaderSource("sprite_vs", "vs_3_0", Eng::kVertexStage));
    g.rec<Eng::CmdCompileShader>(source);
    g.submit();
    EXPECT_EQ(source->done, 1);
    EXPECT_EQ(source->failed, 1);
    EXPECT_STREQ(source->messages.getCStr(), "shader compiler not available");

    // With a compiler, a source it rejects carries its messages; one it accepts makes a shader.
    g.backEnd->setShaderCompiler(builtinCompiler);
    Eng::QorResShaderSource::SPtr bad(new Eng::QorResShaderSource("nonsense", "ps_3_0", Eng::kPixelStage));
    Eng::QorResShaderSource::SPtr good(new Eng::QorResShaderSource("sprite_ps", "ps_3_0", Eng::kPixelStage));
    g.rec<Eng::CmdCompileShader>(bad);
    g.rec<Eng::CmdCompileShader>(good);
    g.submit();
    EXPECT_EQ(bad->failed, 1);
    EXPECT_STREQ(bad->messages.getCStr(), "unknown program nonsense");
    EXPECT_EQ(good->failed, 0);
    // Stops the test here if no code was produced, before the separate shader is looked into.
    ASSERT_TRUE(good->code);
    auto& part = dynamic_cast<Eng::QorHandleSeparateShader::QorImplDX9&>(*good->separateShader->handle->impl);
    EXPECT_TRUE(part.pixelShader);
}

// Direct3D 9 refuses a reset while default-pool objects are still alive, so the back end must let
// go of its own, reset, then build them again. The managed texture has to come through as the same
// object, while objects made with kKeepCopy get their contents back from the copy.
TEST(QorGraD3D9, LostDeviceRecoversAtFlipAndRestoresKeptCopies) {
    Dx9Graphics g;
    g.init();
    Eng::QorResTexture::SPtr managed(new Eng::QorResTexture());
    Eng::QorResTexture::SPtr kept(new Eng::QorResTexture());
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    const std::vector<uint32_t> pixels = {0xff102030u, 0xff405060u, 0xff708090u, 0xffa0b0c0u};
    g.rec<Eng::CmdCreateTex>(*managed, 0u, code::kFormatARGB8, 2u, 2u, 0u);
    g.rec<Eng::CmdWriteTex>(*managed, valuesOf(pixels), code::kFormatARGB8, 0, 0, 2, 2);
    g.rec<Eng::CmdCreateTex>(*kept, 1u, code::kFormatARGB8, 2u, 2u, code::kKeepCopy);
    g.rec<Eng::CmdWriteTex>(*kept, valuesOf(pixels), code::kFormatARGB8, 0, 0, 2, 2);
    g.rec<Eng::CmdCreateVB>(*vb, 1u, spriteElements(), 4u, code::kKeepCopy);
    // Writes one vertex of the four, 20 bytes; the later check reads back just those.
    g.rec<Eng::CmdWriteVB>(*vb, valuesOf<float>({1, 2, 3, 4, 5}));
    g.rec<Eng::CmdCreateRTarget>(*target, code::kFormatARGB8, 16u, 8u);
    // Bound objects must not keep the device from resetting.
    g.rec<Eng::CmdSetCurrentTex>(kept->handle, 0u);
    g.rec<Eng::CmdSetCurrentVB>(vb->handle);
    g.rec<Eng::CmdSetCurrentRTarget>(target->handle);
    g.submit();
    // Raw pointers only: a held reference to a default-pool object would itself block the reset.
    const d3d9::Texture* oldManaged = texturePart(managed).texture.get();

    // Lost and not yet resettable. A flip in this state must not attempt a reset, which the
    // unchanged count confirms.
    g.device().loseDevice(false);
    g.rec<Eng::CmdFlip>();
    g.submit();
    EXPECT_EQ(g.calls().reset, 0u);  // not yet resettable: the lost device keeps going
    EXPECT_EQ(g.device().testCooperativeLevel(), d3d9::Result::DeviceLost);

    // From here on a reset is allowed, and the next flip is what carries it out.
    g.device().setResettable(true);
    g.rec<Eng::CmdFlip>();
    g.submit();
    EXPECT_EQ(g.calls().reset, 1u);
    EXPECT_EQ(g.device().testCooperativeLevel(), d3d9::Result::Ok);
    EXPECT_EQ(g.backEnd->getDisplayWidth(), 427u);

    EXPECT_EQ(texturePart(managed).texture.get(), oldManaged);  // managed objects survive untouched
    ASSERT_TRUE(texturePart(kept).texture);
    // Four pixels in two rows: i = 2 is column 0 of row 1.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(texel(kept, i % 2, i / 2), pixels[i]);
    auto& vbPart = dynamic_cast<Eng::QorHandleVB::QorImplDX9&>(*vb->handle->impl);
    ASSERT_TRUE(vbPart.buffer);
    float first[5];
    std::memcpy(first, vbPart.buffer->bytes().data(), sizeof(first));
    EXPECT_EQ(first[4], 5.0f);
    // For the render target the surfaces and their size are checked, not the pixels, as it was
    // created without a kept copy.
    auto& targetPart = dynamic_cast<Eng::QorHandleRTarget::QorImplDX9&>(*target->handle->impl);
    ASSERT_TRUE(targetPart.colorSurface);
    EXPECT_TRUE(targetPart.depthSurface);
    EXPECT_EQ(texturePart(target->texture).width, 16u);

    // The cache was cleared: binding the same objects calls the device again.
    const uint32_t textureBinds = g.calls().setTexture;
    g.rec<Eng::CmdSetCurrentTex>(kept->handle, 0u);
    g.submit();
    EXPECT_EQ(g.calls().setTexture, textureBinds + 1);
}

// A write is skipped when it repeats the last upload into this buffer: the same shared buffer and
// the same window of it. The contents aren't what counts. The test overwrites the device's copy
// with -1 and then looks whether a write has replaced it.
TEST(QorGraD3D9, AnUploadTheBufferHoldsAlreadyIsNotCopiedAgain) {
    Dx9Graphics g;
    g.init();
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    g.rec<Eng::CmdCreateVB>(*vb, 1u, spriteElements(), 1u, code::kKeepCopy);
    // Held in a variable so that later writes can present the very same buffer again.
    const QorSharedBufferRange first = valuesOf<float>({1, 2, 3, 4, 5});
    g.rec<Eng::CmdWriteVB>(*vb, first);
    g.submit();
    auto& part = dynamic_cast<Eng::QorHandleVB::QorImplDX9&>(*vb->handle->impl);
    // Goes through part on each call, because recovery puts a new object into part.buffer while
    // part itself stays.
    auto firstFloat = [&] {
        float x = 0.0f;
        std::memcpy(&x, part.buffer->bytes().data(), sizeof x);
        return x;
    };
    // Marks the device's copy, to see whether a write reaches it.
    auto mark = [&] {
        // Writes to the device buffer behind the back end's back, so neither the kept copy nor the
        // memory of the last upload changes. Offset 0 with size 0 locks the entire buffer. The
        // ASSERT leaves this lambda only, not the whole test.
        void* bytes = nullptr;
        ASSERT_EQ(part.buffer->lock(0, 0, &bytes, 0), d3d9::Result::Ok);
        const float marked = -1.0f;
        std::memcpy(bytes, &marked, sizeof marked);
        part.buffer->unlock();
    };
    mark();
    g.rec<Eng::CmdWriteVB>(*vb, first);  // the same upload: nothing is copied
    g.submit();
    EXPECT_EQ(firstFloat(), -1.0f);
    // Equal bytes in another buffer, another window of the same one, or the same one after
    // another upload are all written.
    g.rec<Eng::CmdWriteVB>(*vb, valuesOf<float>({1, 2, 3, 4, 5}));
    g.submit();
    EXPECT_EQ(firstFloat(), 1.0f);
    // Six floats, 24 bytes. The window at offset 4 with length 20 covers 8 to 12, so it differs
    // from the full range although the buffer is shared.
    const QorSharedBufferRange wide = valuesOf<float>({7, 8, 9, 10, 11, 12});
    g.rec<Eng::CmdWriteVB>(*vb, wide);
    g.rec<Eng::CmdWriteVB>(*vb, QorSharedBufferRange(wide.buffer, 4, 20));
    g.rec<Eng::CmdWriteVB>(*vb, first);
    g.submit();
    EXPECT_EQ(firstFloat(), 1.0f);
    mark();
    g.rec<Eng::CmdWriteVB>(*vb, QorSharedBufferRange(wide.buffer, 4, 20));
    // This range was uploaded before, but the window came in between, so it no longer counts as
    // the last upload and must be written again.
    g.rec<Eng::CmdWriteVB>(*vb, first);
    g.submit();
    EXPECT_EQ(firstFloat(), 1.0f);
    // A lost device's buffer comes back from the kept copy; the upload is then copied again.
    mark();
    // Resettable at once, so a single flip both resets the device and restores the buffer.
    g.device().loseDevice(true);
    g.rec<Eng::CmdFlip>();
    g.submit();
    ASSERT_TRUE(part.buffer);
    // The restored value is 1 and not the -1 marked just before, as the mark never reached the
    // kept copy.
    EXPECT_EQ(firstFloat(), 1.0f);
    mark();
    // After a recovery the last upload must be forgotten. If it were still remembered, this write
    // would be skipped and the mark would remain.
    g.rec<Eng::CmdWriteVB>(*vb, first);
    g.submit();
    EXPECT_EQ(firstFloat(), 1.0f);
}

TEST(QorGraD3D9, GoldenClearAndTexturedQuad) {
    Dx9Graphics g(d3d9::AdapterConfig{}, builtinCompiler, 32, 32);
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    // Init is recorded in the same list as everything else, so the device is created just ahead of
    // the records that need it.
    g.rec<Eng::CmdInit>();
    g.rec<Eng::CmdCreateShader>(*shader, "sprite_vs", "vs_3_0", "sprite_ps", "ps_3_0", nullptr, 0u, nullptr, 0u,
                                spriteElements());
    // A 4 by 4 checker of opaque red and half-transparent white.
    std::vector<uint32_t> checker(16);
    // Odd column plus row gives white: i = 1 is (1, 0), sum 1, white; i = 5 is (1, 1), sum 2, red.
    for (uint32_t i = 0; i < 16; ++i) checker[i] = ((i % 4) + (i / 4)) % 2 ? 0x80ffffffu : 0xffff0000u;
    g.rec<Eng::CmdCreateTex>(*texture, 0u, code::kFormatARGB8, 4u, 4u, 0u);
    g.rec<Eng::CmdWriteTex>(*texture, valuesOf(checker), code::kFormatARGB8, 0, 0, 4, 4);
    // Pixel coordinates, y down, a quad from (6, 4) to (26, 28).
    g.rec<Eng::CmdCreateVB>(*vb, 0u, spriteElements(), 4u, 0u);
    // Each vertex is x, y, z, u, v. The order top left, top right, bottom left, bottom right suits
    // a triangle strip. The quad is 20 x 24 pixels, so a texel covers 5 x 6 of them.
    g.rec<Eng::CmdWriteVB>(*vb, valuesOf<float>({6, 4, 0, 0, 0, 26, 4, 0, 1, 0, 6, 28, 0, 0, 1, 26, 28, 0, 1, 1}));
    g.rec<Eng::CmdBeginScene>();
    g.rec<Eng::CmdClear>(0.2f, 0.3f, 0.4f, 1.0f, 1.0f, 0u, code::kClearColor | code::kClearDepth);
    g.rec<Eng::CmdSetCurrentShader>(shader->handle);
    // Maps pixels to clip space, with the offsets in the last row. x goes from 0..32 to -1..1, so
    // 6 becomes 6 / 16 - 1 = -0.625; y is flipped, so 4 becomes 1 - 4 / 16 = 0.75. The two 32s
    // must match the window size given above.
    QorMatrix pixelsToClip;
    pixelsToClip.m[0][0] = 2.0f / 32.0f;
    pixelsToClip.m[1][1] = -2.0f / 32.0f;
    pixelsToClip.m[3][0] = -1.0f;
    pixelsToClip.m[3][1] = 1.0f;
    g.rec<Eng::CmdSetViewProjMat>(*shader, QorMatrix(), pixelsToClip);
    g.rec<Eng::CmdSetModelMat>(*shader, QorMatrix());
    // Halves blue, so the white texels turn yellowish and a missing modulation would show in the
    // image.
    g.rec<Eng::CmdSetModColor>(1.0f, 1.0f, 0.5f, 1.0f);
    g.rec<Eng::CmdSetAddColor>(0.0f, 0.0f, 0.0f, 0.0f);
    g.rec<Eng::CmdSetCurrentTex>(texture->handle, 0u);
    g.rec<Eng::CmdSetSamplerState>(0u, code::kMagFilter, 0u);
    g.rec<Eng::CmdSetCurrentVB>(vb->handle);
    g.rec<Eng::CmdSetBlendMode>(1u, 1u);
    // The count here is in triangles: four strip vertices make two.
    g.rec<Eng::CmdDraw>(code::kTriangleStrip, 0u, 2u);
    g.rec<Eng::CmdEndScene>();
    g.rec<Eng::CmdFlip>();
    g.submit();
    ASSERT_NE(g.window.lastFrame(), nullptr);
    // A corner outside the quad shows the bare clear colour: 0.2 * 255 = 51 = 0x33, 0.3 * 255 =
    // 76.5 cut to 0x4c, and 0.4 * 255 = 102 = 0x66.
    EXPECT_EQ(g.window.lastFrame()->pixel(0, 0), 0xff334c66u);
    EXPECT_TRUE(matchesGolden("d3d9_clear_textured_quad", *g.window.lastFrame()));
}

// The engine's state codes are its own and are translated by table: stencil function 4 becomes
// GreaterEqual, and stencil operations 4, 5 and 7 become Incr, DecrSat and Invert. The states are
// read back from the device, so the whole way from record to device is covered.
TEST(QorGraD3D9, StateRecordsSetTheDeviceStates) {
    using d3d9::RenderState;
    Dx9Graphics g;
    g.init();
    g.rec<Eng::CmdBeginScene>();
    g.rec<Eng::CmdSetBlendMode>(4u, 3u);  // reverse-subtract colour, additive alpha
    g.rec<Eng::CmdSetStencilFunc>(4u, 7u, 0x3fu);
    g.rec<Eng::CmdSetStencilOp>(4u, 5u, 7u);
    g.rec<Eng::CmdSetRenderState>(code::kStencilTest, 1u);
    g.rec<Eng::CmdSetFaceCullingMode>(1u);
    // Red, green, blue, alpha in that order, so 1, 0, 1, 0 leaves red and blue writable.
    g.rec<Eng::CmdSetColorMask>(uint8_t(1), uint8_t(0), uint8_t(1), uint8_t(0));
    g.rec<Eng::CmdSetSamplerState>(3u, code::kMinFilter, 1u);
    g.rec<Eng::CmdSetSamplerState>(3u, code::kAddressV, 1u);
    // Codes beyond their tables change nothing.
    g.rec<Eng::CmdSetFaceCullingMode>(3u);
    // The function code is out of range, and the reference and mask that come with it must be
    // dropped too: 7 and 0x3f are still expected, not 1 and 1.
    g.rec<Eng::CmdSetStencilFunc>(8u, 1u, 1u);
    g.rec<Eng::CmdSetSamplerState>(3u, code::kMagFilter, 2u);
    g.rec<Eng::CmdSetBlendMode>(11u, 0u);
    g.submit();

    auto state = [&](RenderState s) {
        uint32_t value = 0;
        g.device().getRenderState(s, &value);
        return value;
    };
    // ZWriteEnable is 0 without a record that names it: it follows from the blend mode, as an
    // active blend turns depth writes off. The end of the test sees it return to 1.
    const struct {
        RenderState state;
        uint32_t value;
    } expected[] = {
        {RenderState::ZEnable, 0},
        {RenderState::ScissorTestEnable, 1},
        {RenderState::AlphaTestEnable, 1},
        {RenderState::AlphaFunc, uint32_t(gpu::CompareFunc::Greater)},
        {RenderState::AlphaRef, 0},
        {RenderState::SeparateAlphaBlendEnable, 1},
        {RenderState::AlphaBlendEnable, 1},
        {RenderState::ZWriteEnable, 0},
        {RenderState::BlendOp, uint32_t(gpu::BlendOp::RevSubtract)},
        {RenderState::SrcBlend, uint32_t(gpu::BlendFactor::SrcAlpha)},
        {RenderState::DestBlend, uint32_t(gpu::BlendFactor::One)},
        {RenderState::BlendOpAlpha, uint32_t(gpu::BlendOp::Add)},
        {RenderState::SrcBlendAlpha, uint32_t(gpu::BlendFactor::SrcAlpha)},
        {RenderState::DestBlendAlpha, uint32_t(gpu::BlendFactor::One)},
        {RenderState::StencilFunc, uint32_t(gpu::CompareFunc::GreaterEqual)},
        {RenderState::StencilRef, 7},
        {RenderState::StencilMask, 0x3f},
        {RenderState::StencilFail, uint32_t(gpu::StencilOp::Incr)},
        {RenderState::StencilZFail, uint32_t(gpu::StencilOp::DecrSat)},
        {RenderState::StencilPass, uint32_t(gpu::StencilOp::Invert)},
        {RenderState::StencilEnable, 1},
        {RenderState::CullMode, uint32_t(d3d9::Cull::Clockwise)},
        {RenderState::ColorWriteEnable, d3d9::kColorWriteRed | d3d9::kColorWriteBlue},
    };
    for (const auto& e : expected) EXPECT_EQ(state(e.state), e.value) << "state " << int(e.state);
    uint32_t value = 0;
    g.device().getSamplerState(3, d3d9::SamplerStateType::MinFilter, &value);
    EXPECT_EQ(value, uint32_t(d3d9::TextureFilter::Linear));
    g.device().getSamplerState(3, d3d9::SamplerStateType::MagFilter, &value);
    EXPECT_EQ(value, uint32_t(d3d9::TextureFilter::Point));
    g.device().getSamplerState(3, d3d9::SamplerStateType::AddressV, &value);
    EXPECT_EQ(value, uint32_t(d3d9::TextureAddress::Clamp));

    // Both modes 0: blending off, depth written.
    g.rec<Eng::CmdSetBlendMode>(0u, 0u);
    g.submit();
    EXPECT_EQ(state(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(state(RenderState::ZWriteEnable), 1u);
}

// A reset that fails must leave the back end able to try again. It has already released its own
// texture by then, so the part stays empty until a later flip succeeds, and the reset count
// includes the failed attempt.
TEST(QorGraD3D9, FailedResetIsTriedAgainAtTheNextFlip) {
    Dx9Graphics g;
    g.init();
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    g.rec<Eng::CmdCreateTex>(*texture, 1u, code::kFormatARGB8, 2u, 2u, 0u);
    g.rec<Eng::CmdCreateRTarget>(*target, code::kFormatARGB8, 8u, 8u);
    g.rec<Eng::CmdSetCurrentRTarget>(target->handle);
    g.submit();
    // Someone outside the engine still holds the dynamic texture: the reset cannot succeed.
    std::shared_ptr<d3d9::Texture> outside = texturePart(texture).texture;
    g.device().loseDevice(true);
    g.rec<Eng::CmdFlip>();
    g.submit();
    EXPECT_EQ(g.calls().reset, 1u);
    EXPECT_NE(g.device().testCooperativeLevel(), d3d9::Result::Ok);
    EXPECT_FALSE(texturePart(texture).texture);  // released, and not restored yet

    // Dropping the last outside reference is what lets the second reset through.
    outside.reset();
    g.rec<Eng::CmdFlip>();
    g.submit();
    EXPECT_EQ(g.calls().reset, 2u);
    EXPECT_EQ(g.device().testCooperativeLevel(), d3d9::Result::Ok);
    EXPECT_TRUE(texturePart(texture).texture);
    // The target width is that of the window, even though an 8 by 8 render target was bound when
    // the device was lost.
    EXPECT_EQ(g.backEnd->getTargetWidth(), 427u);
}

// Builds the engine itself instead of using the fixture. The window pointer must be in place
// before the engine is constructed and stay valid until the engine is gone, which is why the
// engine lives in an inner scope and the global is cleared after it.
TEST(QorGraD3D9, SelectorZeroMakesThisBackEndOnTheFrameWindow) {
    gpu::HeadlessPresenter window(64, 48);
    frameWindowHandle = &window;
    {
        QorSGraEng engine;
        // A pointer cast, so a different back end gives null and the ASSERT reports it.
        auto* backEnd = dynamic_cast<Dx9*>(engine.getBackEnd());
        ASSERT_NE(backEnd, nullptr);
        engine.beginCommandList();
        engine.record<Eng::CmdInit>();
        engine.record<Eng::CmdBeginScene>();
        engine.record<Eng::CmdClear>(0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0u, code::kClearColor);
        engine.record<Eng::CmdEndScene>();
        engine.record<Eng::CmdFlip>();
        engine.submitCommandList();
        // Submitting by itself does not draw here; the list is executed by this explicit call, in
        // place of the main loop.
        backEnd->executeCommandList();
        EXPECT_EQ(backEnd->getDisplayWidth(), 64u);
        ASSERT_NE(window.lastFrame(), nullptr);
        EXPECT_EQ(window.lastFrame()->pixel(5, 5), 0xff00ff00u);
        EXPECT_GE(backEnd->getFrameTime(), 0.0f);
    }
    frameWindowHandle = nullptr;
}

// The semicolon is missing at the end of the second line, but the parser notices at the closing
// brace on the third, hence "(3,". A failed source must not stop the good one that follows in the
// same list.
TEST(QorGraD3D9, TheBuiltInCompilerFailsASyntaxErrorWithItsPlace) {
    Dx9Graphics g(d3d9::AdapterConfig{}, defaultShaderCompiler());
    g.init();
    Eng::QorResShaderSource::SPtr bad(new Eng::QorResShaderSource(
        "float4 main() : COLOR0 {\n  return float4(1, 0, 0, 1)\n}\n", "ps_3_0", Eng::kPixelStage));
    Eng::QorResShaderSource::SPtr good(new Eng::QorResShaderSource(
        "float4 main() : COLOR0 { return float4(1, 0, 0, 1); }\n", "ps_3_0", Eng::kPixelStage));
    g.rec<Eng::CmdCompileShader>(bad);
    g.rec<Eng::CmdCompileShader>(good);
    g.submit();
    EXPECT_EQ(bad->done, 1);
    EXPECT_EQ(bad->failed, 1);
    EXPECT_NE(std::string(bad->messages.getCStr()).find("(3,"), std::string::npos) << bad->messages.getCStr();
    // A failed compile still gets its separate shader object, with no pixel shader in it, so code
    // that uses one has to check the inner part.
    ASSERT_TRUE(bad->separateShader);
    auto& badPart = dynamic_cast<Eng::QorHandleSeparateShader::QorImplDX9&>(*bad->separateShader->handle->impl);
    EXPECT_FALSE(badPart.pixelShader);
    EXPECT_EQ(good->failed, 0);
    auto& goodPart = dynamic_cast<Eng::QorHandleSeparateShader::QorImplDX9&>(*good->separateShader->handle->impl);
    EXPECT_TRUE(goodPart.pixelShader);
}
