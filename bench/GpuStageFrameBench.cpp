// The standard stage frame at 1278 by 720 on the software device, through the Direct3D 9
// style facade: a clear; three full-screen layers, each a 426 by 240 window of a texture drawn
// at three times its size, point-sampled, the first opaque and the other two alpha-tested;
// and 300 alpha-blended 32 by 32 sprites drawn at 96 by 96 with a colour multiply. The
// programs are the built-in map-chip and sprite shaders compiled from their sources; each
// thread count runs once on the fast paths and once with every pixel through the VM, and each
// run first checks that its picture is the VM's on one thread. Thread count 0 is the device's
// own choice for the frame's size (its `threads` counter says how many that is).
//
// The second workload draws the same frame with its three layers as scroll layers: chip objects
// of 54 x 54 chips of 16 units (the scroll engine's view of 864) filled by QorScroll and drawn
// by the map-chip renderer through the Direct3D 9 back end, then the same sprites on the same
// device. Its picture must equal the first workload's.
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorTextureSet.h"
#include "engine/core/QorHashName.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/gpu/BuiltinShaderSources.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/RasterThreads.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tools/QordataScb.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kWidth = 1278, kHeight = 720;

// The texel of the layer textures (kinds 0 to 2) and of the sprite (kind 3).
uint32_t texel(uint32_t x, uint32_t y, int kind) {
    uint32_t rgb = ((x * 7 + uint32_t(kind) * 40) & 0xff) << 16 | ((y * 5) & 0xff) << 8 | ((x ^ y) & 0xff);
    uint32_t a = 0xff;
    if (kind == 1 || kind == 2) a = ((x / 16 + y / 16 + uint32_t(kind)) % 3 == 0) ? 0 : 0xff;
    if (kind == 3) {
        int dx = int(x) - 16, dy = int(y) - 16;
        a = dx * dx + dy * dy < 196 ? 0xff : (dx * dx + dy * dy < 256 ? 0x80 : 0);
    }
    return a << 24 | rgb;
}

struct Frame {
    gpu::HeadlessPresenter window{kWidth, kHeight};
    std::unique_ptr<d3d9::Direct3D> d3d;
    std::unique_ptr<d3d9::Device> ownDevice;
    d3d9::Device* device = nullptr;
    std::shared_ptr<d3d9::Texture> layers[3], sprite;
    std::shared_ptr<d3d9::VertexBuffer> vb;
    std::shared_ptr<d3d9::IndexBuffer> ib;
    std::shared_ptr<d3d9::VertexDeclaration> decl;
    std::shared_ptr<d3d9::VertexShader> vs;
    std::shared_ptr<d3d9::PixelShader> ps;
    float block[10][4] = {};

    Frame(unsigned threads, bool fastPaths) {
        d3d9::AdapterConfig config;
        config.rasterThreads = threads;
        d3d = d3d9::Direct3D::create(d3d9::kSdkVersion, config);
        d3d9::PresentParameters pp;
        pp.windowed = true;
        pp.deviceWindow = &window;
        pp.backBufferFormat = d3d9::Format::X8R8G8B8;
        pp.backBufferCount = 1;
        pp.presentationInterval = d3d9::PresentInterval::Immediate;
        d3d->createDevice(0, d3d9::DeviceType::Hardware, &window, d3d9::kCreateHardwareVertexProcessing, &pp, &ownDevice);
        device = ownDevice.get();
        init(fastPaths);
    }

    // The sprites' resources on a device that the scroll workload's back end owns.
    Frame(d3d9::Device* external, bool fastPaths) : device(external) { init(fastPaths); }

    void init(bool fastPaths) {
        for (int i = 0; i < 3; ++i) layers[i] = makeTexture(512, 256, i);
        sprite = makeTexture(32, 32, 3);
        device->createVertexBuffer(4 * 20, d3d9::kUsageDynamic | d3d9::kUsageWriteOnly, 0, d3d9::Pool::Default, &vb);
        device->createIndexBuffer(12, 0, d3d9::Format::Index16, d3d9::Pool::Managed, &ib);
        void* p = nullptr;
        ib->lock(0, 12, &p, 0);
        const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
        std::memcpy(p, idx, sizeof idx);
        ib->unlock();
        const d3d9::VertexElement elements[] = {
            {0, 0, d3d9::DeclType::Float3, d3d9::DeclMethod::Default, d3d9::DeclUsage::Position, 0},
            {0, 12, d3d9::DeclType::Float2, d3d9::DeclMethod::Default, d3d9::DeclUsage::TexCoord, 0},
            d3d9::kDeclEnd,
        };
        device->createVertexDeclaration(elements, &decl);
        device->createVertexShader(gpu::compileBuiltinShader(gpu::shaders::kMapChipVertex), &vs);
        device->createPixelShader(gpu::compileBuiltinShader(gpu::shaders::kSpritePixel), &ps);
        device->renderer().setFastPathsEnabled(fastPaths);
        // Every frame is the same: it must be drawn each time to be timed.
        device->renderer().setBatchReuseEnabled(false);
        // Pixel-space orthographic projection (rows are the transposed matrix's) and identity model.
        const float vp[4][4] = {{2.0f / kWidth, 0, 0, -1}, {0, -2.0f / kHeight, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        std::memcpy(block, vp, sizeof vp);
        for (int i = 0; i < 4; ++i) block[4 + i][i] = 1.0f;
    }

    std::shared_ptr<d3d9::Texture> makeTexture(uint32_t w, uint32_t h, int kind) {
        std::shared_ptr<d3d9::Texture> t;
        device->createTexture(w, h, 1, 0, d3d9::Format::A8R8G8B8, d3d9::Pool::Managed, &t);
        d3d9::LockedRect lr;
        t->lockRect(0, &lr, nullptr, 0);
        for (uint32_t y = 0; y < h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(lr.bits + size_t(y) * uint32_t(lr.pitch));
            for (uint32_t x = 0; x < w; ++x) row[x] = texel(x, y, kind);
        }
        t->unlockRect(0);
        return t;
    }

    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        void* p = nullptr;
        vb->lock(0, 0, &p, d3d9::kLockDiscard);
        const float v[4][5] = {{x0, y0, 0, u0, v0}, {x1, y0, 0, u1, v0}, {x0, y1, 0, u0, v1}, {x1, y1, 0, u1, v1}};
        std::memcpy(p, v, sizeof v);
        vb->unlock();
        device->setVertexShaderConstantF(0, &block[0][0], 10);
        device->drawIndexedPrimitive(gpu::Topology::TriangleList, 0, 0, 4, 0, 2);
    }

    // Time of the last frame's submission (state, vertices and set-up, before the bands run).
    double submitMs = 0;

    void render() {
        auto start = std::chrono::steady_clock::now();
        using d3d9::RenderState;
        device->beginScene();
        device->setRenderState(RenderState::ZEnable, 0);
        device->setRenderState(RenderState::ScissorTestEnable, 1);
        device->setRenderState(RenderState::AlphaTestEnable, 1);
        device->setRenderState(RenderState::AlphaFunc, uint32_t(d3d9::CompareFunc::Greater));
        device->setRenderState(RenderState::AlphaRef, 0);
        device->setRenderState(RenderState::SeparateAlphaBlendEnable, 1);
        device->setRenderState(RenderState::CullMode, uint32_t(d3d9::Cull::None));
        device->clear(0, nullptr, d3d9::kClearTarget, 0xff000000u, 1.0f, 0);
        device->setVertexDeclaration(decl);
        device->setStreamSource(0, vb, 0, 20);
        device->setIndices(ib);
        device->setVertexShader(vs);
        device->setPixelShader(ps);
        device->setSamplerState(0, d3d9::SamplerStateType::MinFilter, uint32_t(d3d9::TextureFilter::Point));
        device->setSamplerState(0, d3d9::SamplerStateType::MagFilter, uint32_t(d3d9::TextureFilter::Point));
        const float white[2][4] = {{1, 1, 1, 1}, {0, 0, 0, 0}};
        std::memcpy(block[8], white, sizeof white);
        device->setRenderState(RenderState::AlphaBlendEnable, 0);
        for (int i = 0; i < 3; ++i) {
            device->setTexture(0, layers[i]);
            float su = float(17 * i) / 512.0f, sv = float(5 * i) / 256.0f;
            quad(-0.5f, -0.5f, kWidth - 0.5f, kHeight - 0.5f, su, sv, su + 426.0f / 512, sv + 240.0f / 256);
        }
        drawSprites();
        device->endScene();
        auto submitted = std::chrono::steady_clock::now();
        device->present();
        submitMs = std::chrono::duration<double, std::milli>(submitted - start).count();
    }

    // The 300 alpha-blended sprites over whatever the frame holds.
    void drawSprites() {
        using d3d9::RenderState;
        device->setVertexDeclaration(decl);
        device->setStreamSource(0, vb, 0, 20);
        device->setIndices(ib);
        device->setVertexShader(vs);
        device->setPixelShader(ps);
        device->setRenderState(RenderState::AlphaBlendEnable, 1);
        for (RenderState s : {RenderState::SrcBlend, RenderState::SrcBlendAlpha})
            device->setRenderState(s, uint32_t(d3d9::BlendFactor::SrcAlpha));
        for (RenderState s : {RenderState::DestBlend, RenderState::DestBlendAlpha})
            device->setRenderState(s, uint32_t(d3d9::BlendFactor::InvSrcAlpha));
        device->setTexture(0, sprite);
        const float tint[4] = {1.0f, 0.8f, 0.6f, 0.9f};
        std::memcpy(block[8], tint, sizeof tint);
        uint32_t seed = 12345;
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1103515245u + 12345u;
            float x = float((seed >> 8) % (kWidth - 96)) - 0.5f;
            seed = seed * 1103515245u + 12345u;
            float y = float((seed >> 8) % (kHeight - 96)) - 0.5f;
            quad(x, y, x + 96, y + 96, 0, 0, 1, 1);
        }
    }
};

std::vector<uint32_t> surfacePixels(const gpu::Surface* s) {
    std::vector<uint32_t> out;
    if (!s) return out;
    for (uint32_t y = 0; y < s->height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(s->row(y));
        out.insert(out.end(), row, row + s->width());
    }
    return out;
}

std::vector<uint32_t> framePixels(const Frame& frame) { return surfacePixels(frame.window.lastFrame()); }

// The frame with every pixel through the VM on one thread: every run must give this picture.
const std::vector<uint32_t>& referencePixels() {
    static const std::vector<uint32_t> pixels = [] {
        Frame frame(1, false);
        frame.render();
        return framePixels(frame);
    }();
    return pixels;
}

struct FrameTimes {
    double meanMs, bestMs, submitMs;
};

// Renders the frame once per iteration: mean and best frame time, mean submission time.
template <class F>
FrameTimes timeFrames(benchmark::State& state, F& frame) {
    double totalMs = 0, bestMs = 1e30, submitMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame.render();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalMs += ms;
        submitMs += frame.submitMs;
        bestMs = std::min(bestMs, ms);
    }
    const double iterations = std::max(1.0, double(state.iterations()));
    return {totalMs / iterations, bestMs, submitMs / iterations};
}

// Batches a frame handed to the band threads before its flush, since `before`.
double earlyBatchesPerFrame(const benchmark::State& state, const gpu::Renderer& renderer, uint64_t before) {
    return double(renderer.stats().batchesStartedEarly - before) / std::max(1.0, double(state.iterations()));
}

void BM_StageFrame(benchmark::State& state) {
    // Drawn as the program draws after its update: world values are cached for the frame.
    applicationUpdateRunning = 0;
    unsigned threads = unsigned(state.range(0));
    bool fastPaths = state.range(1) != 0;
    Frame frame(threads, fastPaths);
    frame.render();  // warm up
    if (framePixels(frame) != referencePixels()) {
        state.SkipWithError("the picture differs from the VM's on one thread");
        return;
    }
    const uint64_t earlyBefore = frame.device->renderer().stats().batchesStartedEarly;
    const FrameTimes times = timeFrames(state, frame);
    state.counters["early_batches"] = earlyBatchesPerFrame(state, frame.device->renderer(), earlyBefore);
    // Pixels touched per frame: the clear, three full-screen layers and the sprites.
    const double pixelsPerFrame = double(kWidth) * kHeight * 4 + 300.0 * 96 * 96;
    const double meanMs = times.meanMs;
    state.counters["ms_per_frame"] = meanMs;
    state.counters["best_ms"] = times.bestMs;
    state.counters["submit_ms"] = times.submitMs;
    state.counters["Mpix_per_s"] = pixelsPerFrame / (meanMs * 1e3);
    state.counters["threads"] = double(frame.device->renderer().threadCount());
    state.counters["fast_paths"] = fastPaths ? 1 : 0;
    state.SetLabel(fastPaths ? "fast paths" : "VM");
}

// The three layers as scroll layers of 16-unit chips in a 128 x 128 chip map: each map chip
// shows a chip of its layer's 512 x 256 texture (stored bottom row first), so that a layer
// repeats its texture; the camera scales the world three times and each layer's fixed offset
// puts the texture window of the first workload on the screen.
struct ScrollFrame {
    static constexpr int32_t kMapChips = 128;
    // World x 816 and y 1152 are texel column 0 and the picture's top row of every layer.
    static constexpr int32_t kOriginX = 816, kOriginY = 1152;
    SoftwareFrame frame;
    QorScroll::SPtr scroll;
    QorObjParams camera;
    QorSGraEng::QorTextureSet::SPtr sets[3];
    std::unique_ptr<Frame> sprites;
    double submitMs = 0;

    ScrollFrame(unsigned threads, bool fastPaths)
        : frame(kWidth, kHeight, std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}.data(), true, threads) {
        using nlohmann::json;
        json d;
        d["chip"] = {{"width", 16}, {"height", 16}};
        d["block"] = {{"width", 16}, {"height", 16}};
        // No pixels: the textures are made below; only the size matters to the chips.
        d["texture"] = {{"width", 512}, {"height", 256}, {"bytes", json::array()}};
        json chips = json::array();
        for (uint32_t i = 0; i < 512; ++i) chips.push_back({{"x", (i % 32) * 16}, {"y", (i / 32) * 16}});
        d["chips"] = chips;
        d["legend"] = {{"0", 0}};
        const std::vector<std::string> rows(kMapChips, std::string(kMapChips, '0'));
        d["layers"] = json::array({{{"flags", 0x30}, {"rows", rows}}, {{"flags", 0x20}, {"rows", rows}},
                                   {{"flags", 0x10}, {"rows", rows}}});
        std::string error;
        std::optional<std::vector<uint8_t>> block = qordata::buildScbBlock(d, "", error);
        if (!block) return;
        QorSharedBuffer::SPtr data(new QorSharedBuffer(static_cast<uint32_t>(block->size())));
        std::memcpy(data->data, block->data(), block->size());

        for (int k = 0; k < 3; ++k) {
            QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
            frame.engine().record<QorSGraEng::CmdCreateTex>(*texture, 0u, QorGraCode::kFormatARGB8, 512u, 256u, 0u);
            QorSharedBuffer::SPtr pixels(new QorSharedBuffer(512 * 256 * 4));
            for (uint32_t y = 0; y < 256; ++y)
                for (uint32_t x = 0; x < 512; ++x) {
                    const uint32_t argb = texel(x, 255 - y, k);
                    std::memcpy(pixels->data + 4 * (y * 512 + x), &argb, 4);
                }
            frame.engine().record<QorSGraEng::CmdWriteTex>(*texture, QorSharedBufferRange(pixels, 0, pixels->size),
                                                           QorGraCode::kFormatARGB8, 0, 0, 512, 256);
            sets[k] = new QorSGraEng::QorTextureSet();
            sets[k]->setTexture(hashName("diffuse"), texture);
        }
        scroll = new QorScroll(data, sets[0], QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f);
        scroll->sceneGraph = &frame.graph();
        scroll->usePointMinFilter();
        scroll->usePointMagFilter();
        for (int k = 0; k < 3; ++k) {
            QorScroll::QorLayer& layer = *scroll->layers[k];
            layer.chipObject->textureSet = sets[k];
            layer.chipObject->blendMode = 0;  // opaque texels or discarded ones, as the quads are drawn
            layer.baseOffset = QorVec3(17.0f * k, -5.0f * k, 0.0f);
            for (int32_t row = 0; row < kMapChips; ++row)
                for (int32_t column = 0; column < kMapChips; ++column) {
                    const int32_t chipColumn = ((column - kOriginX / 16) % 32 + 32) % 32;
                    const int32_t chipRow = ((kOriginY / 16 - row - 1) % 16 + 16) % 16;
                    scroll->setChip(k, column, row, static_cast<uint16_t>(chipRow * 32 + chipColumn));
                }
        }
        // The camera's block: three pixels a unit, centred on (kOriginX + 213, kOriginY - 120).
        const float cx = kOriginX + 213.0f, cy = kOriginY - 120.0f;
        const float m[16] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, -3 * cx, -3 * cy, 0, 1};
        camera.localMatrix.setElements(m);
        scroll->QorObjParams::parent = &camera;
        // The quads of the first workload start half a pixel before the screen, so that pixel
        // centres sample texel centres; the same half pixel here.
        QorSceneGraph::QorPassContext& pass = frame.diffuse();
        pass.projection = QorMatrix::translation({-0.5f, 0.5f, 0.0f})
                              .multiply(QorMatrix::scaling({2.0f / kWidth, 2.0f / kHeight, 1.0f}));
        pass.projectionDirty = 1;
        fastPathsWanted = fastPaths;
    }

    bool fastPathsWanted = true;

    void render() {
        auto start = std::chrono::steady_clock::now();
        ++applicationFrameCounter;
        scroll->frame();
        frame.drawWithoutPresent();
        d3d9::Device* device = frame.backEnd().getDevice();
        if (!sprites) {
            sprites = std::make_unique<Frame>(device, fastPathsWanted);
        }
        sprites->drawSprites();
        device->endScene();
        auto submitted = std::chrono::steady_clock::now();
        device->present();
        frame.engine().record<QorSGraEng::CmdBeginScene>();
        submitMs = std::chrono::duration<double, std::milli>(submitted - start).count();
    }

    std::vector<uint32_t> pixels() const { return surfacePixels(frame.picture()); }
};

void BM_ScrollStageFrame(benchmark::State& state) {
    // Drawn as the program draws after its update: world values are cached for the frame.
    applicationUpdateRunning = 0;
    const unsigned threads = unsigned(state.range(0));
    ScrollFrame frame(threads, true);
    if (!frame.scroll) {
        state.SkipWithError("the scroll map could not be written");
        return;
    }
    frame.render();  // warm up
    const std::vector<uint32_t> pixels = frame.pixels();
    if (pixels != referencePixels()) {
        size_t differing = 0;
        for (size_t i = 0; i < pixels.size() && i < referencePixels().size(); ++i) differing += pixels[i] != referencePixels()[i];
        state.SkipWithError(("the picture differs from the single-quad workload's in " + std::to_string(differing) +
                             " pixels")
                                .c_str());
        return;
    }
    gpu::Renderer& renderer = frame.frame.backEnd().getDevice()->renderer();
    const uint64_t earlyBefore = renderer.stats().batchesStartedEarly;
    const FrameTimes times = timeFrames(state, frame);
    state.counters["early_batches"] = earlyBatchesPerFrame(state, renderer, earlyBefore);
    state.counters["ms_per_frame"] = times.meanMs;
    state.counters["best_ms"] = times.bestMs;
    state.counters["submit_ms"] = times.submitMs;
    state.counters["threads"] = double(renderer.threadCount());
    state.SetLabel("scroll layers");
}

} // namespace

// The device's choice (0), one, two, the most it chooses and one per processor the benchmark may
// run on.
std::vector<int64_t> threadCounts() {
    std::vector<int64_t> counts = {0, 1, 2};
    for (unsigned n : {gpu::kMaxRasterThreads, gpu::usableProcessors()})
        if (std::find(counts.begin(), counts.end(), int64_t(n)) == counts.end()) counts.push_back(n);
    return counts;
}

BENCHMARK(BM_StageFrame)
    ->ArgsProduct({threadCounts(), {1, 0}})
    ->ArgNames({"threads", "fast"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ScrollStageFrame)
    ->ArgsProduct({threadCounts()})
    ->ArgNames({"threads"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
