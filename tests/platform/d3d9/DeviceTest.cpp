/*
 * Drives the Direct3D 9 layer against a headless window: creating devices, clearing, locking
 * resources, losing and resetting the device, drawing sprites and switching render targets. Most
 * tests start from Fixture, which holds a 427x240 presenter and a device bound to it; the creation
 * tests build their own. Pictures are read from the presenter's last frame after present(), or
 * straight from a texture's image. Refused calls are checked for their exact Result next to the
 * nearest call that is accepted, so the limits themselves are pinned down.
 */
#include <gtest/gtest.h>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/PngImage.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"

#include <cstdio>
#include <cstring>

using namespace d3d9;

namespace {

// The back-buffer size is left unset, so that createDevice takes it from the window.
PresentParameters windowedParams(gpu::Presenter* window) {
    PresentParameters p;
    p.deviceWindow = window;
    p.windowed = true;
    p.swapEffect = SwapEffect::Discard;
    p.backBufferFormat = Format::X8R8G8B8;
    p.backBufferCount = 1;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = Format::D24S8;
    p.flags = kPresentFlagDiscardDepthStencil;
    p.presentationInterval = PresentInterval::One;
    return p;
}

// The member order matters: params takes the address of window, and the device, declared after the
// window and d3d, is destroyed before both.
struct Fixture {
    gpu::HeadlessPresenter window{427, 240};
    std::unique_ptr<Direct3D> d3d = Direct3D::create(kSdkVersion);
    std::unique_ptr<Device> device;
    PresentParameters params = windowedParams(&window);

    Fixture() {
        // An ASSERT returns from its function with a value, which a constructor cannot do, so a
        // failure here is recorded with EXPECT. createDevice also writes the 427x240 size back
        // into params.
        EXPECT_EQ(d3d->createDevice(kDefaultAdapter, DeviceType::Hardware, &window, kCreateHardwareVertexProcessing, &params,
                                    &device),
                  Result::Ok);
    }
};

} // namespace

TEST(D3d9Direct3D, CreationNeedsTheSdkVersionAndOffersOurModes) {
    EXPECT_FALSE(Direct3D::create(31));
    auto d3d = Direct3D::create(kSdkVersion);
    ASSERT_TRUE(d3d);
    uint32_t n = d3d->getAdapterModeCount(kDefaultAdapter, Format::X8R8G8B8);
    ASSERT_GT(n, 1u);
    // Starts with an area of 0, so the search below does not depend on the order in which the
    // modes are listed.
    DisplayMode largest{};
    for (uint32_t i = 0; i < n; ++i) {
        DisplayMode m;
        ASSERT_EQ(d3d->enumAdapterModes(kDefaultAdapter, Format::X8R8G8B8, i, &m), Result::Ok);
        if (m.width * m.height > largest.width * largest.height) largest = m;
    }
    EXPECT_EQ(largest.width, 1920u);
    EXPECT_EQ(largest.height, 1080u);
    DisplayMode m;
    // Valid indices run from 0 to n - 1, so n is the first one refused.
    EXPECT_EQ(d3d->enumAdapterModes(kDefaultAdapter, Format::X8R8G8B8, n, &m), Result::InvalidCall);
    // A format with alpha is no display format here: it has a count of 0 modes.
    EXPECT_EQ(d3d->getAdapterModeCount(kDefaultAdapter, Format::A8R8G8B8), 0u);
}

TEST(D3d9Direct3D, DeviceCreationFallsBack) {
    gpu::HeadlessPresenter window(320, 200);
    AdapterConfig config;
    config.hardwareVertexProcessing = false;
    config.depth24Stencil8 = false;
    auto d3d = Direct3D::create(kSdkVersion, config);
    EXPECT_EQ(d3d->checkDeviceFormat(kDefaultAdapter, DeviceType::Hardware, Format::X8R8G8B8, kUsageDepthStencil,
                                     ResourceType::Surface, Format::D24S8),
              Result::NotAvailable);
    PresentParameters p = windowedParams(&window);
    // D24S8 is switched off in this adapter, so D16 is asked for; the refusal that follows is then
    // due to hardware vertex processing alone.
    p.autoDepthStencilFormat = Format::D16;
    std::unique_ptr<Device> device;
    EXPECT_EQ(d3d->createDevice(kDefaultAdapter, DeviceType::Hardware, &window, kCreateHardwareVertexProcessing, &p, &device),
              Result::NotAvailable);
    EXPECT_FALSE(device);
    // Only the vertex processing flag differs from the refused call.
    ASSERT_EQ(d3d->createDevice(kDefaultAdapter, DeviceType::Hardware, &window, kCreateSoftwareVertexProcessing, &p, &device),
              Result::Ok);
    // A zero back-buffer size takes the window's client size and is written back.
    EXPECT_EQ(p.backBufferWidth, 320u);
    EXPECT_EQ(p.backBufferHeight, 200u);
    // With device creation off, even the arguments that have just succeeded are refused.
    config.deviceCreation = false;
    auto none = Direct3D::create(kSdkVersion, config);
    EXPECT_EQ(none->createDevice(kDefaultAdapter, DeviceType::Hardware, &window, kCreateSoftwareVertexProcessing, &p, &device),
              Result::NotAvailable);
}

TEST(D3d9Device, ClearIsLimitedByTheScissorAndPresentsToTheWindow) {
    Fixture f;
    Device& d = *f.device;
    // Fills the whole target before the scissor is set, so that the pixels around the rectangle
    // have a known red.
    ASSERT_EQ(d.clear(0, nullptr, kClearTarget | kClearZBuffer, 0x7fff0000u, 1.0f, 0), Result::Ok);
    d.setRenderState(RenderState::ScissorTestEnable, 1);
    // Right and bottom are exclusive: columns 214 to 223 and rows 110 to 119 are inside, which is
    // why the checks below pair 213 with 214 and 223 with 224.
    d.setScissorRect({214, 110, 224, 120});
    // No rectangles are passed, which alone would mean the whole target; the scissor is what
    // limits this clear.
    d.clear(0, nullptr, kClearTarget, 0xff0000ffu, 1.0f, 0);
    ASSERT_EQ(d.present(), Result::Ok);
    const gpu::Surface* frame = f.window.lastFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 427u);
    EXPECT_EQ(frame->pixel(213, 110), 0xffff0000u);  // the back buffer has no alpha
    EXPECT_EQ(frame->pixel(214, 110), 0xff0000ffu);
    EXPECT_EQ(frame->pixel(223, 119), 0xff0000ffu);
    EXPECT_EQ(frame->pixel(224, 119), 0xffff0000u);
    // Byte 3 of a pixel is the top byte of its little-endian word, the alpha 0x7f of the first
    // clear. pixel() reports 0xff for the same format.
    EXPECT_EQ(frame->row(0)[3], 0x7f);  // the word is stored as given

    std::string path = ::testing::TempDir() + "d3d9_frame.png";
    ASSERT_TRUE(f.window.writeLastFrame(path));
    auto png = gpu::readPng(path);
    ASSERT_TRUE(png);
    // Column 218 of row 115 lies inside the blue square; the PNG's pixels are packed 427 to a row.
    EXPECT_EQ(png->argb[size_t(115) * 427 + 218], 0xff0000ffu);
    std::remove(path.c_str());
}

TEST(D3d9Device, TexturesLockOnlyInsideAndStageSixteenIsRefused) {
    Fixture f;
    Device& d = *f.device;
    std::shared_ptr<Texture> tex, target;
    ASSERT_EQ(d.createTexture(8, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &tex), Result::Ok);
    ASSERT_EQ(d.createTexture(8, 4, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &target), Result::Ok);
    // A render target must be in the default pool, and a texture must not have a width of 0. Both
    // refused calls have to leave tex alone, since the locks below go on using the first texture.
    EXPECT_EQ(d.createTexture(8, 4, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Managed, &tex), Result::InvalidCall);
    EXPECT_EQ(d.createTexture(0, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &tex), Result::InvalidCall);
    LockedRect lr;
    // Given as left, top, right, bottom on an 8x4 texture: left below 0, right 9 past 8, an empty
    // width (3 to 3), and bottom 5 past 4.
    const Rect outside[] = {{-1, 0, 2, 2}, {0, 0, 9, 1}, {3, 3, 3, 4}, {0, 0, 1, 5}};
    for (const Rect& r : outside) EXPECT_EQ(tex->lockRect(0, &lr, &r, 0), Result::InvalidCall);
    const Rect inside{2, 1, 4, 3};
    ASSERT_EQ(tex->lockRect(0, &lr, &inside, 0), Result::Ok);
    // The pitch is that of the whole row, 8 texels * 4 bytes, not of the 2 texels locked.
    EXPECT_EQ(lr.pitch, 32);
    EXPECT_EQ(tex->lockRect(0, &lr, nullptr, 0), Result::InvalidCall);  // already locked
    // Blue, green, red, alpha in memory, which reads as the word 0xff123456. bits points at the
    // rectangle's corner, so the word lands in texel (2, 1).
    const uint8_t word[4] = {0x56, 0x34, 0x12, 0xff};
    std::memcpy(lr.bits, word, 4);
    EXPECT_EQ(tex->unlockRect(0), Result::Ok);
    EXPECT_EQ(tex->image()->pixel(2, 1), 0xff123456u);
    // A render target in the default pool cannot be locked at all.
    EXPECT_EQ(target->lockRect(0, &lr, nullptr, 0), Result::InvalidCall);

    // Stages 0 to 15 take a texture. The count goes up for the refused call too, hence 2 below.
    d.resetCallCounts();
    EXPECT_EQ(d.setTexture(16, tex), Result::InvalidCall);
    EXPECT_EQ(d.setTexture(15, tex), Result::Ok);
    EXPECT_EQ(d.callCounts().setTexture, 2u);
}

TEST(D3d9Device, BuffersLockWithinTheirLength) {
    Fixture f;
    std::shared_ptr<VertexBuffer> vb;
    ASSERT_EQ(f.device->createVertexBuffer(64, kUsageDynamic | kUsageWriteOnly, 0, Pool::Default, &vb), Result::Ok);
    void* p = nullptr;
    // 60 + 8 = 68 runs past the 64 bytes; an offset of 65 is refused even with a size of 0.
    EXPECT_EQ(vb->lock(60, 8, &p, 0), Result::InvalidCall);
    EXPECT_EQ(vb->lock(65, 0, &p, 0), Result::InvalidCall);
    // A size of 0 locks from the offset to the end, and the pointer returned already includes the
    // offset.
    ASSERT_EQ(vb->lock(16, 0, &p, kLockDiscard), Result::Ok);
    EXPECT_EQ(static_cast<uint8_t*>(p), vb->bytes().data() + 16);
    EXPECT_EQ(vb->unlock(), Result::Ok);
    EXPECT_EQ(vb->unlock(), Result::InvalidCall);
    // Dynamic usage and the managed pool exclude each other.
    EXPECT_EQ(f.device->createVertexBuffer(64, kUsageDynamic, 0, Pool::Managed, &vb), Result::InvalidCall);
}

// A buffer's stamp names its bytes: another after every lock, none while locked, and never the
// same for two buffers of a device.
TEST(D3d9Device, ABuffersStampChangesWithEveryLock) {
    Fixture f;
    std::shared_ptr<VertexBuffer> a, b;
    ASSERT_EQ(f.device->createVertexBuffer(64, 0, 0, Pool::Managed, &a), Result::Ok);
    ASSERT_EQ(f.device->createVertexBuffer(64, 0, 0, Pool::Managed, &b), Result::Ok);
    const uint64_t first = a->stamp();
    EXPECT_NE(first, 0u);
    EXPECT_NE(b->stamp(), first);
    void* p = nullptr;
    ASSERT_EQ(a->lock(0, 0, &p, 0), Result::Ok);
    EXPECT_EQ(a->stamp(), 0u);
    EXPECT_EQ(a->unlock(), Result::Ok);
    // Nothing was written through p, yet the stamp is a new one: taking the lock is what counts,
    // not a change of the bytes.
    EXPECT_NE(a->stamp(), 0u);
    EXPECT_NE(a->stamp(), first);
    EXPECT_NE(a->stamp(), b->stamp());
    const uint64_t written = a->stamp();
    EXPECT_EQ(a->lock(0, 80, &p, 0), Result::InvalidCall);  // a lock refused writes nothing
    EXPECT_EQ(a->stamp(), written);
}

TEST(D3d9Device, LostDeviceResetsOnceDefaultPoolObjectsAreReleased) {
    Fixture f;
    Device& d = *f.device;
    std::shared_ptr<Texture> managed, dynamic;
    d.createTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &managed);
    d.createTexture(4, 4, 1, kUsageDynamic, Format::A8R8G8B8, Pool::Default, &dynamic);
    managed->image()->setPixel(1, 1, 0xff112233u);
    std::shared_ptr<Surface> backBuffer;
    d.getBackBuffer(0, &backBuffer);

    EXPECT_EQ(d.testCooperativeLevel(), Result::Ok);
    // With false the device cannot be reset yet: reset() reports DeviceLost until
    // setResettable(true) moves the state on to DeviceNotReset.
    d.loseDevice(false);
    EXPECT_EQ(d.present(), Result::DeviceLost);
    EXPECT_EQ(d.testCooperativeLevel(), Result::DeviceLost);
    PresentParameters p = f.params;
    EXPECT_EQ(d.reset(&p), Result::DeviceLost);
    d.setResettable(true);
    EXPECT_EQ(d.testCooperativeLevel(), Result::DeviceNotReset);
    // Draws and clears of a lost device succeed and change nothing.
    EXPECT_EQ(d.clear(0, nullptr, kClearTarget, 0xffffffffu, 1.0f, 0), Result::Ok);
    EXPECT_EQ(d.reset(&p), Result::InvalidCall);  // the dynamic texture and the back buffer are still held
    // One of the two default-pool references is gone, but the back buffer alone still blocks the
    // reset.
    dynamic.reset();
    EXPECT_EQ(d.reset(&p), Result::InvalidCall);
    backBuffer.reset();
    p.backBufferWidth = 640;
    p.backBufferHeight = 480;
    ASSERT_EQ(d.reset(&p), Result::Ok);
    EXPECT_EQ(d.testCooperativeLevel(), Result::Ok);
    EXPECT_EQ(d.present(), Result::Ok);
    EXPECT_EQ(f.window.lastFrame()->width(), 640u);
    EXPECT_EQ(managed->image()->pixel(1, 1), 0xff112233u);  // managed objects survive
    Viewport vp;
    d.getViewport(&vp);
    // The reset also sets the viewport to the new back buffer's size.
    EXPECT_EQ(vp.width, 640u);
    // Full screen takes only a listed mode.
    p.windowed = false;
    // 1000x480 is refused, while 1920x1080 is the largest mode listed. The refused reset does not
    // keep the next one from succeeding.
    p.backBufferWidth = 1000;
    EXPECT_EQ(d.reset(&p), Result::InvalidCall);
    p.backBufferWidth = 1920;
    p.backBufferHeight = 1080;
    EXPECT_EQ(d.reset(&p), Result::Ok);
    EXPECT_EQ(d.presentParameters().backBufferWidth, 1920u);
}

TEST(D3d9Device, DrawsSpritesThroughDeclarationsBuffersAndShaders) {
    Fixture f;
    Device& d = *f.device;
    std::shared_ptr<VertexShader> vs;
    std::shared_ptr<PixelShader> ps;
    ASSERT_EQ(d.createVertexShader(gpu::builtin::spriteVertexProgram(), &vs), Result::Ok);
    ASSERT_EQ(d.createPixelShader(gpu::builtin::spritePixelProgram(), &ps), Result::Ok);
    // A vertex program is refused as a pixel shader. ps was passed to that call, so it is created
    // again below before it is used.
    EXPECT_EQ(d.createPixelShader(gpu::builtin::spriteVertexProgram(), &ps), Result::InvalidCall);
    d.createPixelShader(gpu::builtin::spritePixelProgram(), &ps);
    // Position takes bytes 0 to 11 and the texture coordinate 12 to 19, which gives the stride of
    // 20 passed to setStreamSource and 4 * 20 = 80 bytes of vertices.
    const VertexElement elements[] = {
        {0, 0, DeclType::Float3, DeclMethod::Default, DeclUsage::Position, 0},
        {0, 12, DeclType::Float2, DeclMethod::Default, DeclUsage::TexCoord, 0},
        kDeclEnd,
    };
    std::shared_ptr<VertexDeclaration> decl;
    ASSERT_EQ(d.createVertexDeclaration(elements, &decl), Result::Ok);
    std::shared_ptr<VertexBuffer> vb;
    std::shared_ptr<IndexBuffer> ib;
    d.createVertexBuffer(80, 0, 0, Pool::Managed, &vb);
    d.createIndexBuffer(14, 0, Format::Index16, Pool::Managed, &ib);
    const float W = 427, H = 240;
    // Pixel centres lie at whole coordinates, so edges at 9.5 and 19.5 cover pixels 10 to 19 with
    // no centre on an edge.
    const float quad[4][5] = {{9.5f, 9.5f, 0, 0, 0}, {19.5f, 9.5f, 0, 1, 0}, {9.5f, 19.5f, 0, 0, 1}, {19.5f, 19.5f, 0, 1, 1}};
    void* p;
    vb->lock(0, 0, &p, 0);
    std::memcpy(p, quad, sizeof quad);
    vb->unlock();
    // Seven indices make 7 / 3 = 2 triangles; the last index is left over and must not be drawn.
    const uint16_t idx[7] = {0, 1, 2, 2, 1, 3, 0};
    ib->lock(0, 0, &p, 0);
    std::memcpy(p, idx, sizeof idx);
    ib->unlock();
    std::shared_ptr<Texture> tex;
    d.createTexture(2, 2, 1, 0, Format::A8R8G8B8, Pool::Managed, &tex);
    tex->image()->fill(0xff808080u);
    // This texel, with alpha 0, covers the quad's lower right quarter, where the alpha test is
    // checked.
    tex->image()->setPixel(1, 1, 0x00ffffffu);

    // Rows 0 to 3 map pixels to clip space and flip y: x = 0 gives -1, x = 427 gives 1, y = 0
    // gives 1. Rows 4 to 7 are the identity, row 8 multiplies the texel's colour and row 9 is
    // added to it.
    float block[10][4] = {{2 / W, 0, 0, -1}, {0, -2 / H, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0},
                          {0, 0, 1, 0},      {0, 0, 0, 1},      {1, 0.5f, 0.25f, 1}, {0, 0, 0.5f, 0}};
    d.clear(0, nullptr, kClearTarget, 0xff000000u, 1.0f, 0);
    d.setRenderState(RenderState::CullMode, uint32_t(Cull::None));
    d.setRenderState(RenderState::AlphaTestEnable, 1);
    // No reference value is set here, so the Direct3D default of 0 applies and only texels with
    // alpha above 0 pass.
    d.setRenderState(RenderState::AlphaFunc, uint32_t(CompareFunc::Greater));
    d.setVertexDeclaration(decl);
    d.setStreamSource(0, vb, 0, 20);
    d.setIndices(ib);
    d.setVertexShader(vs);
    d.setPixelShader(ps);
    d.setTexture(0, tex);
    d.setVertexShaderConstantF(0, &block[0][0], 10);
    // Clears the counters so that the 2 primitives below come from this draw alone.
    d.renderer().resetStats();
    ASSERT_EQ(d.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 7 / 3), Result::Ok);
    EXPECT_EQ(d.renderer().stats().primitivesSubmitted, 2u);
    d.present();
    const gpu::Surface* frame = f.window.lastFrame();
    EXPECT_EQ(frame->pixel(9, 9), 0xff000000u);
    EXPECT_EQ(frame->pixel(10, 10), 0xff8040a0u);  // 0x80 * (1, 0.5, 0.25) + (0, 0, 0.5)
    EXPECT_EQ(frame->pixel(19, 19), 0xff000000u);  // alpha 0 texel discarded by the alpha test
    EXPECT_EQ(frame->pixel(20, 15), 0xff000000u);
    // The bindings outlast present(), so the same draw succeeds again, and the refusal after it
    // comes only from the missing index buffer.
    EXPECT_EQ(d.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2), Result::Ok);
    d.setIndices(nullptr);
    EXPECT_EQ(d.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2), Result::InvalidCall);
}

TEST(D3d9Device, RenderTargetsBringTheirViewportAndDepthSurfaces) {
    Fixture f;
    Device& d = *f.device;
    std::shared_ptr<Texture> tex;
    ASSERT_EQ(d.createTexture(64, 32, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &tex), Result::Ok);
    std::shared_ptr<Surface> colour, depth, backBuffer;
    tex->getSurfaceLevel(0, &colour);
    ASSERT_EQ(d.createDepthStencilSurface(64, 32, Format::D24S8, true, &depth), Result::Ok);
    d.getBackBuffer(0, &backBuffer);
    // Binding a target resets the viewport to the target's full size, 64x32 here instead of
    // 427x240.
    ASSERT_EQ(d.setRenderTarget(0, colour), Result::Ok);
    ASSERT_EQ(d.setDepthStencilSurface(depth), Result::Ok);
    Viewport vp;
    d.getViewport(&vp);
    EXPECT_EQ(vp.width, 64u);
    EXPECT_EQ(vp.height, 32u);
    d.clear(0, nullptr, kClearTarget | kClearZBuffer | kClearStencil, 0xff00ff00u, 1.0f, 3);
    d.setRenderTarget(0, backBuffer);
    // The texture is read directly, without a present, so the clear has to be completed first.
    d.finish();
    // The last texel shows that the clear reached the whole 64x32 target.
    EXPECT_EQ(tex->image()->pixel(63, 31), 0xff00ff00u);
    EXPECT_EQ(depth->image()->stencil()[0], 3);
    // Each surface is refused in the other's role: depth as a colour target, colour as a depth
    // buffer.
    EXPECT_EQ(d.setRenderTarget(0, depth), Result::InvalidCall);
    EXPECT_EQ(d.setDepthStencilSurface(colour), Result::InvalidCall);
}
