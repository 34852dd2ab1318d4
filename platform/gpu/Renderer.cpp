#include "platform/gpu/Renderer.h"

#include "platform/gpu/FastPaths.h"
#include "platform/gpu/ShaderVm.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/TextureSampler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gpu {

uint32_t vertexTypeSize(VertexType t) {
    switch (t) {
    case VertexType::Float1: return 4;
    case VertexType::Float2: return 8;
    case VertexType::Float3: return 12;
    case VertexType::Float4: return 16;
    case VertexType::UByte4: return 4;
    }
    return 0;
}

namespace {

constexpr int64_t kSub = 256;          // sub-pixel steps per pixel
constexpr int32_t kBandRows = 16;      // rows per band; threads take the next free band
constexpr float kGuardBand = 16.0f;    // clip-space x, y beyond +-16 w are clipped
constexpr uint32_t kMaxInterp = 12;

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

struct Plane {
    float c, ax, ay;
};

struct DrawRec {
    PipelineState pipe;
    IntRect clip;
    std::shared_ptr<const ShaderProgram> ps;
    ProgramShape shape;
    std::vector<ConstReg> constants;
    std::shared_ptr<const Surface> tex[16];
    SamplerState samp[16];
    int8_t inputSlot[kInputCount];
    uint32_t interpCount = 0;
    uint8_t texCoordSlot[16];  // per sampler: slot of the input read directly as its coordinates, 0xff none
    bool depthWork = false;    // depth or stencil tests run
    // Colour goes unchanged to a 32-bit target: no blending, every channel written, no depth or
    // stencil work.
    bool directWrite = false;
    // Colour is blended source-over (add, source alpha, one minus source alpha) into a 32-bit
    // target, with no depth or stencil work.
    bool sourceOver = false;
    uint32_t writeMask = 0;  // the colour write mask as ARGB bits
    uint32_t alphaIn = 0;    // ORed into destination words before blending: targets without alpha read 255
};

enum class PrimKind : uint8_t { Triangle, Line, Point };

struct Prim {
    PrimKind kind;
    bool perspective;
    bool xMajor;
    int32_t table;  // channel table of the fast path, -1 for the VM
    int32_t keep;   // fast path: its keep table
    int32_t converted;  // fast path: the texture through the channel table, or -1
    int32_t columns;  // fast path: first texel column of x0 in the column pool, or -1
    uint32_t draw;
    uint32_t planes;  // [z, q, slot*4 + component]
    uint64_t flatMask;
    uint16_t minify;
    int32_t y0, y1, x0, x1;  // inclusive pixel bounds, already clipped
    int32_t xr, yr;          // plane reference point
    int64_t k0[3], kdy[3], dyE[3];  // triangle edges: K(y) = k0 + kdy * y
    double lineStart, lineSlope, lineMinor0;  // line: minor = lineMinor0 + (m - lineStart) * slope
    int32_t m0, m1;
};

struct Command {
    bool isClear;
    uint32_t draw;
    uint32_t first, last;  // prims
    IntRect rect;
    uint32_t flags, argb, stencil, depth;
};

struct ScreenVertex {
    double x, y;    // snapped
    int64_t xi, yi;
    float z, q;
    float attr[kMaxInterp * 4];
};

struct ClipVertex {
    float pos[4];
    float attr[kMaxInterp * 4];
};

bool compare(CompareFunc f, uint32_t a, uint32_t b) { return passesCompare(f, a, b); }

uint8_t stencilOp(StencilOp op, uint8_t s, uint8_t ref) {
    switch (op) {
    case StencilOp::Keep: return s;
    case StencilOp::Zero: return 0;
    case StencilOp::Replace: return ref;
    case StencilOp::IncrSat: return s == 255 ? 255 : uint8_t(s + 1);
    case StencilOp::DecrSat: return s == 0 ? 0 : uint8_t(s - 1);
    case StencilOp::Invert: return uint8_t(~s);
    case StencilOp::Incr: return uint8_t(s + 1);
    case StencilOp::Decr: return uint8_t(s - 1);
    }
    return s;
}

inline uint32_t div255(uint32_t t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t factor(BlendFactor f, uint32_t sc, uint32_t sa, uint32_t dc, uint32_t da) {
    switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 255;
    case BlendFactor::SrcColor: return sc;
    case BlendFactor::InvSrcColor: return 255 - sc;
    case BlendFactor::SrcAlpha: return sa;
    case BlendFactor::InvSrcAlpha: return 255 - sa;
    case BlendFactor::DestAlpha: return da;
    case BlendFactor::InvDestAlpha: return 255 - da;
    case BlendFactor::DestColor: return dc;
    case BlendFactor::InvDestColor: return 255 - dc;
    }
    return 0;
}

inline uint32_t combine(BlendOp op, uint32_t s, uint32_t fs, uint32_t d, uint32_t fd) {
    int32_t a = int32_t(s * fs), b = int32_t(d * fd), t = 0;
    switch (op) {
    case BlendOp::Add: t = a + b; break;
    case BlendOp::Subtract: t = a - b; break;
    case BlendOp::RevSubtract: t = b - a; break;
    case BlendOp::Min: return std::min(s, d);
    case BlendOp::Max: return std::max(s, d);
    }
    t = t < 0 ? 0 : (t > 65025 ? 65025 : t);
    return div255(uint32_t(t));
}

uint32_t blendPixel(const PipelineState& p, uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24, da = dst >> 24, out = 0;
    for (int sh = 0; sh < 24; sh += 8) {
        uint32_t sc = (src >> sh) & 0xff, dc = (dst >> sh) & 0xff;
        out |= combine(p.colorOp, sc, factor(p.colorSrc, sc, sa, dc, da), dc, factor(p.colorDst, sc, sa, dc, da)) << sh;
    }
    BlendOp op = p.separateAlpha ? p.alphaOp : p.colorOp;
    BlendFactor fs = p.separateAlpha ? p.alphaSrc : p.colorSrc, fd = p.separateAlpha ? p.alphaDst : p.colorDst;
    out |= combine(op, sa, factor(fs, sa, sa, da, da), da, factor(fd, sa, sa, da, da)) << 24;
    return out;
}

bool isPlainAlphaBlend(const PipelineState& p) {
    auto plain = [](BlendOp op, BlendFactor s, BlendFactor d) {
        return op == BlendOp::Add && s == BlendFactor::SrcAlpha && d == BlendFactor::InvSrcAlpha;
    };
    return plain(p.colorOp, p.colorSrc, p.colorDst) && (!p.separateAlpha || plain(p.alphaOp, p.alphaSrc, p.alphaDst));
}

uint32_t writeMaskBits(uint8_t m) {
    return (m & 1 ? 0x00ff0000u : 0) | (m & 2 ? 0x0000ff00u : 0) | (m & 4 ? 0x000000ffu : 0) | (m & 8 ? 0xff000000u : 0);
}

uint32_t depthValue(float z, uint32_t max) {
    if (!(z > 0.0f)) return 0;
    if (z >= 1.0f) return max;
    return uint32_t(double(z) * double(max) + 0.5);
}


void writeMasked(uint32_t* dst, const uint32_t* src, const uint8_t* keep, uint32_t n, uint32_t mask) {
    for (uint32_t l = 0; l < n; ++l) {
        uint32_t m = mask & (0u - uint32_t(keep[l]));
        dst[l] = (dst[l] & ~m) | (src[l] & m);
    }
}

} // namespace

struct Renderer::Impl {
    struct ThreadCtx {
        ShaderVm vm;
        uint32_t boundDraw = ~0u;
        RenderStats stats;
        alignas(32) float q[kLanes], u[kLanes], v[kLanes], z[kLanes];
        alignas(32) uint32_t color[kLanes];
        uint8_t killed[kLanes];
    };

    class DrawTexels final : public TexelSource {
    public:
        const DrawRec* d = nullptr;
        uint16_t minify = 0;
        void sample(uint32_t s, const float* u, const float* v, uint32_t n, uint32_t* out) const override {
            const Surface* t = s < 16 ? d->tex[s].get() : nullptr;
            if (!t) {
                std::memset(out, 0, n * sizeof(uint32_t));
                return;
            }
            const SamplerState& st = d->samp[s];
            Filter f = (minify >> s) & 1 ? st.minFilter : st.magFilter;
            if (f == Filter::Point)
                samplePoint(*t, st.addressU, st.addressV, u, v, n, out);
            else
                sampleLinear(*t, st.addressU, st.addressV, u, v, n, out);
        }
    };

    // Current state.
    std::shared_ptr<Surface> color, depth;
    Viewport viewport;
    PipelineState pipe;
    std::shared_ptr<const Surface> textures[16];
    SamplerState samplers[16];
    std::shared_ptr<const ShaderProgram> vs, ps;
    float vsConst[kVertexConstCount][4] = {};
    float psConst[kPixelConstCount][4] = {};
    std::vector<VertexElement> layout;
    VertexStream stream;
    IndexStream indices;
    bool fastPaths = true;

    // Queued work.
    std::vector<Command> commands;
    std::vector<DrawRec> draws;
    std::vector<Prim> prims;
    std::vector<Plane> planes;
    std::vector<ChannelTable> tables;
    std::vector<KeepTable> keeps;
    // A texture whose texels went through a channel table once, when its primitives cover many
    // more pixels than it has texels; built when the batch runs, read-only while the bands run.
    struct Conversion {
        int32_t table;
        const Surface* tex;
        uint64_t pixels;  // bounding-box pixels of the primitives that read it
        bool ready;
        std::vector<uint32_t> texels;
    };
    std::vector<Conversion> conversions;
    std::vector<int32_t> columnPool;
    std::shared_ptr<Surface> batchColor, batchDepth;

    // Submission-side scratch.
    ShaderVm vertexVm, tableVm;
    std::vector<ClipVertex> shaded;
    std::vector<uint32_t> vertexIds, vertexRange, vertexMap;
    std::vector<ConstReg> vertexConsts, boundVertexConsts;
    // Programs whose preparation is kept; held so that a new program cannot reuse the address.
    std::shared_ptr<const ShaderProgram> boundVertexProgram, zeroedInputsFor;
    ProgramShape lastShape;
    uint16_t lastSamplers = 0;  // samplers the last analysed pixel program reads
    std::shared_ptr<const ShaderProgram> lastShapeProgram;
    struct TableKey {
        const ShaderProgram* program = nullptr;
        std::vector<ConstReg> constants;
        float inputs[kInputCount][4];
        int32_t table = -1;
    } lastTable;
    struct KeepKey {
        int32_t table = -1;
        bool alphaTest = false;
        CompareFunc alphaFunc = CompareFunc::Always;
        uint8_t alphaRef = 0;
        int32_t keep = -1;
    } lastKeep;

    RenderStats stats;

    // Threads.
    unsigned threads = 1;
    std::vector<std::thread> workers;
    std::vector<std::unique_ptr<ThreadCtx>> ctx;
    std::mutex mutex;
    std::condition_variable wake, done;
    // Workers wait for a new generation, and the submitting thread for remaining to reach 0,
    // spinning a little before they block: waking a sleeping thread can cost more than a band.
    // After a batch the workers spin only a few microseconds, so that an idle program leaves
    // the processor alone; the next batch's first command wakes the sleepers (announced), and
    // they spin while it is recorded, so that its flush finds them awake.
    std::atomic<uint64_t> generation{0};
    std::atomic<uint64_t> announced{0};
    std::atomic<unsigned> sleepers{0};
    std::atomic<unsigned> remaining{0};
    std::atomic<bool> stopping{false};
    // Each thread starts on its own run of neighbouring bands, so that threads write far apart,
    // and then helps with the runs of the others.
    struct alignas(64) BandRun {
        std::atomic<int32_t> next{0};
        int32_t end = 0;
    };
    std::unique_ptr<BandRun[]> runs;
    int32_t bandCount = 0;
    static constexpr uint32_t kClearItem = 0x80000000u;
    std::vector<std::vector<uint32_t>> bandItems;

    ~Impl() { stopWorkers(); }

    void stopWorkers() {
        {
            std::lock_guard<std::mutex> g(mutex);
            stopping.store(true);
        }
        wake.notify_all();
        for (auto& w : workers) w.join();
        workers.clear();
        stopping.store(false);
    }

    void setThreads(unsigned n) {
        if (n == 0) n = std::max(1u, std::thread::hardware_concurrency());
        flush();
        stopWorkers();
        threads = n;
        runs = std::make_unique<BandRun[]>(n);
        ctx.clear();
        for (unsigned i = 0; i < n; ++i) ctx.push_back(std::make_unique<ThreadCtx>());
        for (unsigned i = 1; i < n; ++i) workers.emplace_back([this, i] { workerLoop(i); });
    }

    static constexpr std::chrono::microseconds kBusySpin{2000};  // while a batch is on its way
    static constexpr std::chrono::microseconds kIdleSpin{20};    // after a batch, before blocking

    // Polls pred for about the budget; false when it did not come true.
    template <typename Pred>
    static bool spinUntil(Pred pred, std::chrono::microseconds budget) {
        const auto start = std::chrono::steady_clock::now();
        for (uint32_t i = 1;; ++i) {
            if (pred()) return true;
            if ((i & 15) == 0) {
                if (std::chrono::steady_clock::now() - start > budget) return false;
                if ((i & 255) == 0) std::this_thread::yield();
            }
#if defined(__SSE2__)
            _mm_pause();
#endif
        }
    }

    // A batch is being recorded: sleeping workers get up and spin for its flush. (Both counters
    // are sequentially consistent, so that a worker going to sleep either sees the announcement
    // or is counted and woken.)
    void announceBatch() {
        if (threads <= 1) return;
        announced.fetch_add(1);
        if (sleepers.load() == 0) return;
        { std::lock_guard<std::mutex> g(mutex); }
        wake.notify_all();
    }

    void workerLoop(unsigned index) {
        uint64_t seen = 0;
        uint64_t heard = announced.load(); // the announcements up to the last batch done
        auto ready = [&] { return stopping.load(std::memory_order_acquire) || generation.load(std::memory_order_acquire) != seen; };
        for (;;) {
            for (bool spunForBatch = false;;) {
                const bool batchComing = announced.load() != heard;
                if (spinUntil(ready, batchComing && !spunForBatch ? kBusySpin : kIdleSpin)) break;
                if (batchComing && !spunForBatch) {
                    spunForBatch = true;
                    continue;
                }
                // Asleep until the flush, or, with no batch on its way yet, until one is announced.
                std::unique_lock<std::mutex> lock(mutex);
                sleepers.fetch_add(1);
                wake.wait(lock, [&] { return ready() || (!batchComing && announced.load() != heard); });
                sleepers.fetch_sub(1);
            }
            if (stopping.load(std::memory_order_acquire)) return;
            seen = generation.load(std::memory_order_acquire);
            execute(index);
            heard = announced.load();
            if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                std::lock_guard<std::mutex> g(mutex);
                done.notify_all();
            }
        }
    }

    IntRect targetBounds() const {
        if (color) return color->bounds();
        if (depth) return depth->bounds();
        return {};
    }

    IntRect viewportRect() const {
        IntRect v{viewport.x, viewport.y, int32_t(viewport.x + int64_t(viewport.width)),
                  int32_t(viewport.y + int64_t(viewport.height))};
        return intersect(v, targetBounds());
    }

    void beginBatch() {
        if (commands.empty()) {
            announceBatch();
            batchColor = color;
            batchDepth = depth;
        }
    }

    // ---- clear ----
    void clear(std::span<const IntRect> rects, uint32_t flags, uint32_t argb, float z, uint32_t stencilValue) {
        if (!color) flags &= ~uint32_t(kClearColor);
        if (!depth) flags &= ~uint32_t(kClearDepth | kClearStencil);
        if (depth && depth->format() == Format::D16) flags &= ~uint32_t(kClearStencil);
        if (!flags) return;
        IntRect area = viewportRect();
        if (pipe.scissorEnable) area = intersect(area, pipe.scissor);
        auto push = [&](const IntRect& r) {
            if (r.empty()) return;
            beginBatch();
            Command c{};
            c.isClear = true;
            c.rect = r;
            c.flags = flags;
            c.argb = argb;
            c.stencil = stencilValue & 0xff;
            c.depth = depth ? depthValue(z, depth->depthMax()) : 0;
            commands.push_back(c);
        };
        if (rects.empty())
            push(area);
        else
            for (const IntRect& r : rects) push(intersect(area, r));
    }

    void runClear(const Command& c, int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            if (c.flags & kClearColor) {
                Surface& s = *batchColor;
                uint32_t bpp = bytesPerPixel(s.format());
                uint8_t* row = s.row(uint32_t(y)) + size_t(c.rect.left) * bpp;
                uint32_t n = uint32_t(c.rect.right - c.rect.left);
                if (bpp == 4) {
                    uint32_t* p = reinterpret_cast<uint32_t*>(row);
                    std::fill(p, p + n, c.argb);
                } else {
                    uint8_t texel[4];
                    encodeTexel(s.format(), c.argb, texel);
                    for (uint32_t i = 0; i < n; ++i) std::memcpy(row + i * bpp, texel, bpp);
                }
            }
            if (c.flags & (kClearDepth | kClearStencil)) {
                Surface& d = *batchDepth;
                if (y >= int32_t(d.height())) continue;
                int32_t right = std::min(c.rect.right, int32_t(d.width()));
                if (right <= c.rect.left) continue;
                size_t base = size_t(y) * d.width() + size_t(c.rect.left);
                size_t n = size_t(right - c.rect.left);
                if (c.flags & kClearDepth) std::fill(d.depth() + base, d.depth() + base + n, c.depth);
                if (c.flags & kClearStencil) std::fill(d.stencil() + base, d.stencil() + base + n, uint8_t(c.stencil));
            }
        }
    }

    // ---- vertex processing ----
    void fetchVertices(const uint32_t* ids, uint32_t n) {
        const ShaderProgram& prog = *vs;
        for (const Declaration& d : prog.declarations()) {
            if (d.kind != 0) continue;
            LaneReg& in = vertexVm.input(d.reg);
            const VertexElement* el = nullptr;
            for (const VertexElement& e : layout)
                if (e.usage == d.usage && e.usageIndex == d.usageIndex) el = &e;
            for (uint32_t l = 0; l < n; ++l) {
                float val[4] = {0, 0, 0, 1};
                if (el && stream.data) {
                    size_t at = size_t(stream.offset) + size_t(ids[l]) * stream.stride + el->offset;
                    uint32_t size = vertexTypeSize(el->type);
                    if (at + size <= stream.size && at + size >= at) {
                        const uint8_t* p = stream.data + at;
                        if (el->type == VertexType::UByte4) {
                            for (int k = 0; k < 4; ++k) val[k] = float(p[k]);
                        } else {
                            std::memcpy(val, p, size);
                        }
                    } else {
                        val[3] = 0;  // outside the buffer: the whole attribute reads 0
                    }
                }
                for (int k = 0; k < 4; ++k) in.c[k][l] = val[k];
            }
        }
    }

    // Shades the vertices ids[0..count) into `shaded` (same order).
    void shadeVertices(const uint32_t* ids, uint32_t count, const DrawRec& d, const uint8_t* vsOut) {
        shaded.resize(count);
        vertexConsts.clear();
        for (uint8_t reg : vs->constantsUsed()) {
            ConstReg cr{reg, {vsConst[reg][0], vsConst[reg][1], vsConst[reg][2], vsConst[reg][3]}};
            vertexConsts.push_back(cr);
        }
        // Draws in a row mostly repeat the program and its constants: keep the bound VM then.
        bool same = boundVertexProgram == vs && boundVertexConsts.size() == vertexConsts.size();
        for (size_t i = 0; same && i < vertexConsts.size(); ++i)
            same = boundVertexConsts[i].index == vertexConsts[i].index &&
                   std::memcmp(boundVertexConsts[i].value, vertexConsts[i].value, sizeof(float) * 4) == 0;
        if (!same) {
            vertexVm.bind(*vs, vertexConsts.data(), uint32_t(vertexConsts.size()));
            boundVertexProgram = vs;
            boundVertexConsts = vertexConsts;
        }
        if (zeroedInputsFor != vs) {
            // Declared inputs are fetched for every batch; the others must read 0.
            for (uint32_t i = 0; i < kInputCount; ++i)
                for (int k = 0; k < 4; ++k) std::memset(vertexVm.input(i).c[k], 0, sizeof(float) * kLanes);
            zeroedInputsFor = vs;
        }
        const uint32_t posReg = vs->mainOutput();
        for (uint32_t base = 0; base < count; base += kLanes) {
            uint32_t n = std::min(kLanes, count - base);
            fetchVertices(ids + base, n);
            vertexVm.run(n, nullptr, nullptr);
            for (uint32_t l = 0; l < n; ++l) {
                ClipVertex& cv = shaded[base + l];
                const LaneReg& p = vertexVm.output(posReg);
                for (int k = 0; k < 4; ++k) cv.pos[k] = p.c[k][l];
                for (uint32_t s = 0; s < d.interpCount; ++s) {
                    const LaneReg& o = vertexVm.output(vsOut[s]);
                    for (int k = 0; k < 4; ++k) cv.attr[s * 4 + k] = o.c[k][l];
                }
            }
        }
    }

    // ---- draw set-up ----
    bool makeDraw(DrawRec& d, uint8_t* vsOut) {
        if (!vs || !ps) return false;
        d.pipe = pipe;
        d.clip = viewportRect();
        if (pipe.scissorEnable) d.clip = intersect(d.clip, pipe.scissor);
        if (d.clip.empty()) return false;
        d.ps = ps;
        if (lastShapeProgram != ps) {
            lastShape = analyseProgram(*ps);
            lastSamplers = 0;
            for (const Instruction& in : ps->instructions())
                if (in.op == Op::Tex && in.src[1].index < 16) lastSamplers |= uint16_t(1u << in.src[1].index);
            lastShapeProgram = ps;
        }
        d.shape = lastShape;
        for (uint8_t reg : ps->constantsUsed()) {
            if (reg >= kPixelConstCount) continue;
            d.constants.push_back({reg, {psConst[reg][0], psConst[reg][1], psConst[reg][2], psConst[reg][3]}});
        }
        // Only the textures the program samples: each copy is a reference count to change.
        for (uint32_t i = 0; i < 16; ++i) {
            if ((lastSamplers >> i) & 1) d.tex[i] = textures[i];
            d.samp[i] = samplers[i];
            d.texCoordSlot[i] = 0xff;
        }
        std::fill(std::begin(d.inputSlot), std::end(d.inputSlot), int8_t(-1));
        for (const Declaration& pd : ps->declarations()) {
            if (pd.kind != 0) continue;
            for (const Declaration& vd : vs->declarations()) {
                if (vd.kind != 1 || vd.reg == vs->mainOutput() || vd.usage != pd.usage || vd.usageIndex != pd.usageIndex)
                    continue;
                if (d.interpCount < kMaxInterp) {
                    d.inputSlot[pd.reg] = int8_t(d.interpCount);
                    vsOut[d.interpCount++] = vd.reg;
                }
            }
        }
        for (const Instruction& in : ps->instructions())
            if (in.op == Op::Tex && in.src[0].file == RegFile::Input && d.inputSlot[in.src[0].index] >= 0 &&
                (in.src[0].swizzle & 0xf) == 0x4)
                d.texCoordSlot[in.src[1].index] = uint8_t(d.inputSlot[in.src[0].index]);
        if (d.shape.textureTable) {
            const Surface* t = d.tex[d.shape.sampler].get();
            if (!t || d.inputSlot[d.shape.coordInput] < 0) d.shape.textureTable = false;
        }
        bool depthWork = depth && (pipe.depthEnable || (pipe.stencilEnable && depth->format() == Format::D24S8)) &&
                         (!color || (depth->width() >= color->width() && depth->height() >= color->height()));
        d.depthWork = depthWork;
        d.directWrite = color && (color->format() == Format::A8R8G8B8 || color->format() == Format::X8R8G8B8) &&
                        !pipe.blendEnable && pipe.colorWriteMask == 0xf && !depthWork;
        d.writeMask = writeMaskBits(pipe.colorWriteMask);
        d.alphaIn = color && color->format() == Format::X8R8G8B8 ? 0xff000000u : 0u;
        d.sourceOver = color && (color->format() == Format::A8R8G8B8 || color->format() == Format::X8R8G8B8) &&
                       pipe.blendEnable && isPlainAlphaBlend(pipe) && !depthWork;
        return true;
    }

    void setupPlane(Plane& p, const ScreenVertex* v, int comp, int32_t xr, int32_t yr) {
        auto val = [&](int i) -> double {
            if (comp == -1) return v[i].z;
            if (comp == -2) return v[i].q;
            return double(v[i].attr[comp]);
        };
        double dx1 = v[1].x - v[0].x, dy1 = v[1].y - v[0].y, dx2 = v[2].x - v[0].x, dy2 = v[2].y - v[0].y;
        double det = dx1 * dy2 - dx2 * dy1;
        double a0 = val(0), da1 = val(1) - a0, da2 = val(2) - a0;
        double ax = (da1 * dy2 - da2 * dy1) / det, ay = (da2 * dx1 - da1 * dx2) / det;
        p.ax = float(ax);
        p.ay = float(ay);
        p.c = float(a0 + ax * (xr - v[0].x) + ay * (yr - v[0].y));
    }

    int32_t tableFor(const DrawRec& d, const Prim& p, const float* flatAttr) {
        float inputs[kInputCount][4] = {};
        for (uint32_t reg = 0; reg < kInputCount; ++reg) {
            if (!((d.shape.flatInputs >> reg) & 1)) continue;
            int slot = d.inputSlot[reg];
            if (slot < 0) continue;
            for (int k = 0; k < 4; ++k) {
                if (!((p.flatMask >> (slot * 4 + k)) & 1)) return -1;
                inputs[reg][k] = flatAttr[slot * 4 + k];
            }
        }
        auto sameConsts = [&] {
            if (lastTable.constants.size() != d.constants.size()) return false;
            for (size_t i = 0; i < d.constants.size(); ++i)
                if (lastTable.constants[i].index != d.constants[i].index ||
                    std::memcmp(lastTable.constants[i].value, d.constants[i].value, sizeof(float) * 4) != 0)
                    return false;
            return true;
        };
        if (lastTable.table >= 0 && lastTable.program == d.ps.get() && sameConsts() &&
            std::memcmp(lastTable.inputs, inputs, sizeof inputs) == 0)
            return lastTable.table;
        tables.emplace_back();
        buildChannelTable(*d.ps, d.shape, d.constants.data(), uint32_t(d.constants.size()), inputs, tableVm, tables.back());
        lastTable.program = d.ps.get();
        lastTable.constants = d.constants;
        std::memcpy(lastTable.inputs, inputs, sizeof inputs);
        lastTable.table = int32_t(tables.size() - 1);
        return lastTable.table;
    }

    ScreenVertex project(const ClipVertex& cv, const DrawRec& d) {
        ScreenVertex s;
        float w = cv.pos[3];
        float iw = 1.0f / w;
        float nx = cv.pos[0] * iw, ny = cv.pos[1] * iw, nz = cv.pos[2] * iw;
        float sx = float(viewport.x) + (nx + 1.0f) * (float(viewport.width) * 0.5f);
        float sy = float(viewport.y) + (1.0f - ny) * (float(viewport.height) * 0.5f);
        s.xi = int64_t(std::floor(double(sx) * kSub + 0.5));
        s.yi = int64_t(std::floor(double(sy) * kSub + 0.5));
        s.x = double(s.xi) / kSub;
        s.y = double(s.yi) / kSub;
        s.z = viewport.minZ + nz * (viewport.maxZ - viewport.minZ);
        s.q = iw;
        for (uint32_t i = 0; i < d.interpCount * 4; ++i) s.attr[i] = cv.attr[i];
        return s;
    }

    void finishPrim(Prim& p, const DrawRec& d, const ScreenVertex* v, int count) {
        // Flat attributes and perspective.
        p.flatMask = 0;
        for (uint32_t i = 0; i < d.interpCount * 4; ++i) {
            bool flat = true;
            for (int k = 1; k < count; ++k)
                if (std::memcmp(&v[k].attr[i], &v[0].attr[i], sizeof(float)) != 0) flat = false;
            if (flat) p.flatMask |= uint64_t(1) << i;
        }
        p.perspective = false;
        for (int k = 1; k < count; ++k)
            if (std::memcmp(&v[k].q, &v[0].q, sizeof(float)) != 0) p.perspective = true;
        p.planes = uint32_t(planes.size());
        planes.resize(planes.size() + 2 + d.interpCount * 4);
        Plane* pl = &planes[p.planes];
        // With perspective, attributes are interpolated as a / w and divided by 1 / w per pixel.
        ScreenVertex pv[3]{};
        for (int k = 0; k < count; ++k) {
            pv[k] = v[k];
            if (p.perspective)
                for (uint32_t i = 0; i < d.interpCount * 4; ++i) pv[k].attr[i] = v[k].attr[i] * v[k].q;
        }
        auto setup = [&](Plane& out, int comp) {
            if (count == 3) {
                setupPlane(out, pv, comp, p.xr, p.yr);
                return;
            }
            auto val = [&](int i) -> double { return comp == -1 ? pv[i].z : comp == -2 ? pv[i].q : pv[i].attr[comp]; };
            out = {float(val(0)), 0.0f, 0.0f};
            if (count == 2) {
                double span = p.xMajor ? pv[1].x - pv[0].x : pv[1].y - pv[0].y;
                double g = (val(1) - val(0)) / span;
                double at = p.xMajor ? double(p.xr) - pv[0].x : double(p.yr) - pv[0].y;
                out.c = float(val(0) + g * at);
                (p.xMajor ? out.ax : out.ay) = float(g);
            }
        };
        setup(pl[0], -1);
        setup(pl[1], -2);
        for (uint32_t i = 0; i < d.interpCount * 4; ++i) {
            if ((p.flatMask >> i) & 1)
                pl[2 + i] = {v[0].attr[i], 0.0f, 0.0f};
            else
                setup(pl[2 + i], int(i));
        }
        // Minification per sampler, from the texel-space footprint of its coordinates.
        p.minify = 0;
        if (count == 3) {
            for (uint32_t s = 0; s < 16; ++s) {
                uint8_t slot = d.texCoordSlot[s];
                const Surface* t = d.tex[s].get();
                if (slot == 0xff || !t || d.samp[s].minFilter == d.samp[s].magFilter) continue;
                Plane pu, pv2;
                setupPlane(pu, v, int(slot) * 4, p.xr, p.yr);
                setupPlane(pv2, v, int(slot) * 4 + 1, p.xr, p.yr);
                double ux = pu.ax * double(t->width()), uy = pu.ay * double(t->width());
                double vx = pv2.ax * double(t->height()), vy = pv2.ay * double(t->height());
                double rho = std::max(ux * ux + vx * vx, uy * uy + vy * vy);
                if (rho > 1.0) p.minify |= uint16_t(1u << s);
            }
        }
        p.table = -1;
        if (fastPaths && d.shape.textureTable) {
            const SamplerState& st = d.samp[d.shape.sampler];
            Filter f = (p.minify >> d.shape.sampler) & 1 ? st.minFilter : st.magFilter;
            if (f == Filter::Point) p.table = tableFor(d, p, v[0].attr);
        }
        p.keep = -1;
        p.converted = -1;
        if (p.table >= 0) p.keep = keepFor(d, p.table);
        p.columns = -1;
        if (p.table >= 0) {
            // When u depends on x alone and v on y alone, every row reads the same texel columns;
            // they are the indices samplePoint would find, from the same interpolated values.
            uint32_t iu = uint32_t(d.inputSlot[d.shape.coordInput]) * 4, iv = iu + 1;
            const Plane& pu = pl[2 + iu];
            const Plane& pv = pl[2 + iv];
            bool uFlat = (p.flatMask >> iu) & 1, vFlat = (p.flatMask >> iv) & 1;
            const Surface& tex = *d.tex[d.shape.sampler];
            if (!p.perspective && (uFlat || pu.ay == 0.0f) && (vFlat || pv.ax == 0.0f) && tex.format() == Format::A8R8G8B8) {
                uint32_t width = uint32_t(p.x1 - p.x0 + 1);
                p.columns = int32_t(columnPool.size());
                columnPool.resize(columnPool.size() + width);
                alignas(32) float u[kLanes];
                for (uint32_t x = 0; x < width; x += kLanes) {
                    uint32_t m = std::min(kLanes, width - x);
                    interpolate(p, pu, uFlat, false, nullptr, p.x0 + int32_t(x), p.yr, m, u);
                    pointIndices(u, m, tex.width(), d.samp[d.shape.sampler].addressU, columnPool.data() + p.columns + x);
                }
                if (!tables[size_t(p.table)].colourIdentity) {
                    uint64_t pixels = uint64_t(width) * uint64_t(p.y1 - p.y0 + 1);
                    p.converted = conversionFor(p.table, &tex, count == 3 ? pixels / 2 : pixels);
                }
            }
        }
    }

    int32_t keepFor(const DrawRec& d, int32_t table) {
        const PipelineState& ps = d.pipe;
        if (lastKeep.table == table && lastKeep.alphaTest == ps.alphaTestEnable && lastKeep.alphaFunc == ps.alphaFunc &&
            lastKeep.alphaRef == ps.alphaRef)
            return lastKeep.keep;
        keeps.emplace_back();
        buildKeepTable(tables[size_t(table)], ps.alphaTestEnable, ps.alphaFunc, ps.alphaRef, keeps.back());
        lastKeep = {table, ps.alphaTestEnable, ps.alphaFunc, ps.alphaRef, int32_t(keeps.size() - 1)};
        return lastKeep.keep;
    }

    int32_t conversionFor(int32_t table, const Surface* tex, uint64_t pixels) {
        for (size_t i = conversions.size(); i-- > 0;) {
            Conversion& c = conversions[i];
            if (c.table == table && c.tex == tex) {
                c.pixels += pixels;
                return int32_t(i);
            }
        }
        conversions.push_back({table, tex, pixels, false, {}});
        return int32_t(conversions.size() - 1);
    }

    // Converts the textures that pay for it: at most half a texel per pixel drawn from them.
    void buildConversions() {
        for (Conversion& c : conversions) {
            const Surface& tex = *c.tex;
            uint64_t texels = uint64_t(tex.width()) * tex.height();
            if (texels * 2 > c.pixels) continue;
            const ChannelTable& t = tables[size_t(c.table)];
            c.texels.resize(size_t(texels));
            for (uint32_t y = 0; y < tex.height(); ++y) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(tex.row(y));
                uint32_t* out = c.texels.data() + size_t(y) * tex.width();
                for (uint32_t x = 0; x < tex.width(); ++x) out[x] = applyChannelTable(t, row[x]);
            }
            c.ready = true;
        }
    }

    void setupTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const DrawRec& d) {
        ScreenVertex v[3] = {a, b, c};
        int64_t area = (v[1].xi - v[0].xi) * (v[2].yi - v[0].yi) - (v[1].yi - v[0].yi) * (v[2].xi - v[0].xi);
        if (area == 0) return;
        bool clockwise = area > 0;
        if ((d.pipe.cull == CullMode::Clockwise && clockwise) || (d.pipe.cull == CullMode::CounterClockwise && !clockwise))
            return;
        if (!clockwise) std::swap(v[1], v[2]);
        int64_t minX = std::min({v[0].xi, v[1].xi, v[2].xi}), maxX = std::max({v[0].xi, v[1].xi, v[2].xi});
        int64_t minY = std::min({v[0].yi, v[1].yi, v[2].yi}), maxY = std::max({v[0].yi, v[1].yi, v[2].yi});
        Prim p{};
        p.kind = PrimKind::Triangle;
        p.x0 = int32_t(std::max<int64_t>(ceilDiv(minX, kSub), d.clip.left));
        p.x1 = int32_t(std::min<int64_t>(floorDiv(maxX, kSub), d.clip.right - 1));
        p.y0 = int32_t(std::max<int64_t>(ceilDiv(minY, kSub), d.clip.top));
        p.y1 = int32_t(std::min<int64_t>(floorDiv(maxY, kSub), d.clip.bottom - 1));
        if (p.x0 > p.x1 || p.y0 > p.y1) return;
        for (int e = 0; e < 3; ++e) {
            const ScreenVertex& s = v[e];
            const ScreenVertex& t = v[(e + 1) % 3];
            int64_t dx = t.xi - s.xi, dy = t.yi - s.yi;
            bool topLeft = dy < 0 || (dy == 0 && dx > 0);
            // Inside when K(y) - dy * 256 * x >= 0, K(y) = dx * (256 y - sy) + dy * sx + bias.
            p.k0[e] = -dx * s.yi + dy * s.xi + (topLeft ? 0 : -1);
            p.kdy[e] = dx * kSub;
            p.dyE[e] = dy;
        }
        p.xr = int32_t(std::floor(v[0].x));
        p.yr = int32_t(std::floor(v[0].y));
        p.draw = uint32_t(draws.size() - 1);
        finishPrim(p, d, v, 3);
        prims.push_back(p);
        ++stats.trianglesRasterised;
    }

    void setupLine(const ScreenVertex& a, const ScreenVertex& b, const DrawRec& d) {
        ScreenVertex v[2] = {a, b};
        double dx = v[1].x - v[0].x, dy = v[1].y - v[0].y;
        Prim p{};
        p.kind = PrimKind::Line;
        p.xMajor = std::fabs(dx) >= std::fabs(dy);
        if ((p.xMajor ? dx : dy) < 0) std::swap(v[0], v[1]);
        double m0 = p.xMajor ? v[0].x : v[0].y, m1 = p.xMajor ? v[1].x : v[1].y;
        if (m1 <= m0) return;
        p.m0 = int32_t(std::ceil(m0));
        p.m1 = int32_t(std::ceil(m1)) - 1;
        p.lineStart = m0;
        p.lineMinor0 = p.xMajor ? v[0].y : v[0].x;
        p.lineSlope = p.xMajor ? (v[1].y - v[0].y) / (m1 - m0) : (v[1].x - v[0].x) / (m1 - m0);
        p.x0 = d.clip.left;
        p.x1 = d.clip.right - 1;
        p.y0 = d.clip.top;
        p.y1 = d.clip.bottom - 1;
        double n0 = p.lineMinor0, n1 = p.lineMinor0 + (m1 - m0) * p.lineSlope;
        int32_t lo = int32_t(std::floor(std::min(n0, n1) + 0.5)), hi = int32_t(std::floor(std::max(n0, n1) + 0.5));
        if (p.xMajor) {
            p.y0 = std::max(p.y0, lo);
            p.y1 = std::min(p.y1, hi);
        } else {
            p.y0 = std::max(p.y0, p.m0);
            p.y1 = std::min(p.y1, p.m1);
        }
        if (p.y0 > p.y1) return;
        p.xr = int32_t(std::floor(v[0].x));
        p.yr = int32_t(std::floor(v[0].y));
        p.draw = uint32_t(draws.size() - 1);
        finishPrim(p, d, v, 2);
        prims.push_back(p);
    }

    void setupPoint(const ScreenVertex& a, const DrawRec& d) {
        Prim p{};
        p.kind = PrimKind::Point;
        int32_t x = int32_t(std::ceil(a.x - 0.5)), y = int32_t(std::ceil(a.y - 0.5));
        if (x < d.clip.left || x >= d.clip.right || y < d.clip.top || y >= d.clip.bottom) return;
        p.x0 = p.x1 = p.xr = x;
        p.y0 = p.y1 = p.yr = y;
        p.draw = uint32_t(draws.size() - 1);
        finishPrim(p, d, &a, 1);
        prims.push_back(p);
    }

    // Homogeneous clipping against 0 <= z <= w and the guard band.
    static float planeDistance(int plane, const ClipVertex& v) {
        const float* p = v.pos;
        switch (plane) {
        case 0: return p[2];
        case 1: return p[3] - p[2];
        case 2: return kGuardBand * p[3] - p[0];
        case 3: return kGuardBand * p[3] + p[0];
        case 4: return kGuardBand * p[3] - p[1];
        case 5: return kGuardBand * p[3] + p[1];
        default: return p[3] - 1.0e-6f;
        }
    }

    static ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t, uint32_t attrs) {
        ClipVertex r;
        for (int k = 0; k < 4; ++k) r.pos[k] = a.pos[k] + t * (b.pos[k] - a.pos[k]);
        for (uint32_t k = 0; k < attrs; ++k) r.attr[k] = a.attr[k] + t * (b.attr[k] - a.attr[k]);
        return r;
    }

    static uint32_t outcode(const ClipVertex& v) {
        uint32_t code = 0;
        for (int pl = 0; pl < 7; ++pl)
            if (!(planeDistance(pl, v) >= 0.0f)) code |= 1u << pl;
        return code;
    }

    void emitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const DrawRec& d) {
        uint32_t ca = outcode(a), cb = outcode(b), cc = outcode(c);
        if (ca & cb & cc) return;
        uint32_t attrs = d.interpCount * 4;
        if (!(ca | cb | cc)) {
            setupTriangle(project(a, d), project(b, d), project(c, d), d);
            return;
        }
        ClipVertex bufA[16], bufB[16];
        ClipVertex* in = bufA;
        ClipVertex* out = bufB;
        int n = 3;
        in[0] = a;
        in[1] = b;
        in[2] = c;
        for (int pl = 0; pl < 7 && n >= 3; ++pl) {
            if (!(((ca | cb | cc) >> pl) & 1)) continue;
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const ClipVertex& s = in[i];
                const ClipVertex& e = in[(i + 1) % n];
                float ds = planeDistance(pl, s), de = planeDistance(pl, e);
                bool sIn = ds >= 0.0f, eIn = de >= 0.0f;
                if (sIn) out[m++] = s;
                if (sIn != eIn && m < 15) {
                    // Interpolate from the inside vertex so both edges sharing it agree.
                    if (sIn)
                        out[m++] = lerp(s, e, ds / (ds - de), attrs);
                    else
                        out[m++] = lerp(e, s, de / (de - ds), attrs);
                }
            }
            std::swap(in, out);
            n = m;
        }
        if (n < 3) return;
        ScreenVertex sv[16];
        for (int i = 0; i < n; ++i) sv[i] = project(in[i], d);
        for (int i = 1; i + 1 < n; ++i) setupTriangle(sv[0], sv[i], sv[i + 1], d);
    }

    void emitLine(const ClipVertex& a, const ClipVertex& b, const DrawRec& d) {
        uint32_t ca = outcode(a), cb = outcode(b);
        if (ca & cb) return;
        ClipVertex s = a, e = b;
        uint32_t attrs = d.interpCount * 4;
        for (int pl = 0; pl < 7; ++pl) {
            float ds = planeDistance(pl, s), de = planeDistance(pl, e);
            bool sIn = ds >= 0.0f, eIn = de >= 0.0f;
            if (!sIn && !eIn) return;
            if (sIn && !eIn) e = lerp(s, e, ds / (ds - de), attrs);
            else if (!sIn && eIn) s = lerp(e, s, de / (de - ds), attrs);
        }
        setupLine(project(s, d), project(e, d), d);
    }

    void draw(Topology topology, bool indexed, int32_t baseVertex, uint32_t first, uint32_t count) {
        ++stats.draws;
        if (count == 0) return;
        uint32_t perPrim = topology == Topology::PointList ? 1 : topology == Topology::LineList ? 2 : 3;
        uint64_t needed64 = topology == Topology::TriangleStrip ? uint64_t(count) + 2 : uint64_t(count) * perPrim;
        // Vertex ids of the draw in order.
        vertexIds.clear();
        if (indexed) {
            uint32_t isz = indices.is32 ? 4 : 2;
            uint64_t available = indices.data ? indices.size / isz : 0;
            if (first >= available) return;
            uint64_t n = std::min<uint64_t>(needed64, available - first);
            vertexIds.resize(size_t(n));
            for (uint64_t i = 0; i < n; ++i) {
                const uint8_t* p = indices.data + (first + i) * isz;
                uint32_t idx = indices.is32 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                                            : uint32_t(p[0]) | uint32_t(p[1]) << 8;
                vertexIds[i] = uint32_t(int64_t(idx) + baseVertex);
            }
        } else {
            if (needed64 > (1u << 26)) return;
            vertexIds.resize(size_t(needed64));
            for (uint64_t i = 0; i < needed64; ++i) vertexIds[i] = uint32_t(first + i);
        }
        uint32_t nIds = uint32_t(vertexIds.size());
        uint32_t prims = topology == Topology::TriangleStrip ? (nIds >= 3 ? nIds - 2 : 0) : nIds / perPrim;
        prims = std::min(prims, count);
        if (prims == 0) return;
        stats.primitivesSubmitted += prims;

        draws.emplace_back();
        DrawRec& d = draws.back();
        uint8_t vsOut[kMaxInterp];
        if (!makeDraw(d, vsOut)) {
            draws.pop_back();
            return;
        }
        beginBatch();
        // Shade each distinct vertex once when the ids are compact, else every id.
        uint32_t lo = *std::min_element(vertexIds.begin(), vertexIds.end());
        uint32_t hi = *std::max_element(vertexIds.begin(), vertexIds.end());
        std::vector<uint32_t>& map = vertexMap;
        if (uint64_t(hi) - lo + 1 <= uint64_t(nIds) * 2 + 64) {
            std::vector<uint32_t>& range = vertexRange;
            range.resize(hi - lo + 1);
            for (uint32_t i = 0; i < range.size(); ++i) range[i] = lo + i;
            shadeVertices(range.data(), uint32_t(range.size()), d, vsOut);
            map.resize(nIds);
            for (uint32_t i = 0; i < nIds; ++i) map[i] = vertexIds[i] - lo;
        } else {
            shadeVertices(vertexIds.data(), nIds, d, vsOut);
            map.resize(nIds);
            for (uint32_t i = 0; i < nIds; ++i) map[i] = i;
        }
        uint32_t firstPrim = uint32_t(this->prims.size());
        for (uint32_t i = 0; i < prims; ++i) {
            switch (topology) {
            case Topology::PointList: {
                const ClipVertex& a = shaded[map[i]];
                if (!outcode(a)) setupPoint(project(a, d), d);
                break;
            }
            case Topology::LineList: emitLine(shaded[map[2 * i]], shaded[map[2 * i + 1]], d); break;
            case Topology::TriangleList:
                emitTriangle(shaded[map[3 * i]], shaded[map[3 * i + 1]], shaded[map[3 * i + 2]], d);
                break;
            case Topology::TriangleStrip:
                if (i & 1)
                    emitTriangle(shaded[map[i + 1]], shaded[map[i]], shaded[map[i + 2]], d);
                else
                    emitTriangle(shaded[map[i]], shaded[map[i + 1]], shaded[map[i + 2]], d);
                break;
            }
        }
        uint32_t lastPrim = uint32_t(this->prims.size());
        if (firstPrim == lastPrim) return;  // draw record stays; harmless
        Command c{};
        c.isClear = false;
        c.draw = uint32_t(draws.size() - 1);
        c.first = firstPrim;
        c.last = lastPrim;
        commands.push_back(c);
    }

    // ---- execution ----
    void flush() {
        if (commands.empty()) {
            clearBatch();
            return;
        }
        ++stats.flushes;
        IntRect bounds = batchColor ? batchColor->bounds() : batchDepth ? batchDepth->bounds() : IntRect{};
        bandCount = (bounds.bottom + kBandRows - 1) / kBandRows;
        binWork();
        buildConversions();
        for (unsigned t = 0; t < threads; ++t) {
            runs[t].next.store(int32_t(int64_t(bandCount) * t / threads), std::memory_order_relaxed);
            runs[t].end = int32_t(int64_t(bandCount) * (t + 1) / threads);
        }
        if (threads <= 1) {
            execute(0);
        } else {
            remaining.store(threads - 1, std::memory_order_relaxed);
            {
                std::lock_guard<std::mutex> g(mutex);
                generation.fetch_add(1, std::memory_order_release);
            }
            wake.notify_all();
            execute(0);
            auto finished = [&] { return remaining.load(std::memory_order_acquire) == 0; };
            if (!spinUntil(finished, kBusySpin)) {
                std::unique_lock<std::mutex> lock(mutex);
                done.wait(lock, finished);
            }
        }
        for (auto& c : ctx) {
            stats.fastPathPixels += c->stats.fastPathPixels;
            stats.programPixels += c->stats.programPixels;
            c->stats = {};
            c->boundDraw = ~0u;
        }
        clearBatch();
    }

    void clearBatch() {
        commands.clear();
        draws.clear();
        prims.clear();
        planes.clear();
        tables.clear();
        keeps.clear();
        conversions.clear();
        columnPool.clear();
        lastTable.table = -1;
        lastKeep.table = -1;
        batchColor.reset();
        batchDepth.reset();
    }

    // Lists, per band, the clears and primitives that touch it, in the order they were queued.
    void binWork() {
        if (bandItems.size() < size_t(bandCount)) bandItems.resize(size_t(bandCount));
        for (int32_t b = 0; b < bandCount; ++b) bandItems[size_t(b)].clear();
        auto add = [&](int32_t y0, int32_t y1, uint32_t item) {
            y0 = std::max(y0, 0);
            y1 = std::min(y1, bandCount * kBandRows - 1);
            for (int32_t b = y0 / kBandRows; b <= y1 / kBandRows && y0 <= y1; ++b) bandItems[size_t(b)].push_back(item);
        };
        for (uint32_t ci = 0; ci < commands.size(); ++ci) {
            const Command& c = commands[ci];
            if (c.isClear) {
                add(c.rect.top, c.rect.bottom - 1, ci | kClearItem);
                continue;
            }
            for (uint32_t pi = c.first; pi < c.last; ++pi) add(prims[pi].y0, prims[pi].y1, pi);
        }
    }

    // Each thread takes the next band of its run, then of the others' runs, and runs the band's
    // work in order, so every pixel sees the same work in the same order whatever the number of
    // threads.
    void execute(unsigned t) {
        ThreadCtx& tc = *ctx[t];
        for (unsigned k = 0; k < threads; ++k) {
            BandRun& run = runs[(t + k) % threads];
            for (;;) {
                int32_t b = run.next.fetch_add(1, std::memory_order_relaxed);
                if (b >= run.end) break;
                executeBand(tc, b);
            }
        }
    }

    void executeBand(ThreadCtx& tc, int32_t b) {
        int32_t top = b * kBandRows, bottom = top + kBandRows - 1;
        for (uint32_t item : bandItems[size_t(b)]) {
            if (item & kClearItem) {
                const Command& c = commands[item & ~kClearItem];
                int32_t y0 = std::max(c.rect.top, top), y1 = std::min(c.rect.bottom - 1, bottom);
                if (y0 <= y1) runClear(c, y0, y1 + 1);
                continue;
            }
            const Prim& p = prims[item];
            int32_t y0 = std::max(p.y0, top), y1 = std::min(p.y1, bottom);
            if (y0 <= y1) rasterise(tc, p.draw, draws[p.draw], p, y0, y1);
        }
    }

    void rasterise(ThreadCtx& tc, uint32_t drawIndex, const DrawRec& d, const Prim& p, int32_t y0, int32_t y1) {
        switch (p.kind) {
        case PrimKind::Point: shadeSpan(tc, drawIndex, d, p, p.x0, p.y0, 1); return;
        case PrimKind::Line:
            if (!p.xMajor) {
                for (int32_t y = y0; y <= y1; ++y) {
                    int32_t x = int32_t(std::floor(p.lineMinor0 + (double(y) - p.lineStart) * p.lineSlope + 0.5));
                    if (x >= p.x0 && x <= p.x1) shadeSpan(tc, drawIndex, d, p, x, y, 1);
                }
            } else {
                int32_t runStart = 0, runY = INT32_MIN, runLen = 0;
                auto emit = [&] {
                    if (runLen > 0) shadeSpan(tc, drawIndex, d, p, runStart, runY, uint32_t(runLen));
                    runLen = 0;
                };
                for (int32_t m = std::max(p.m0, p.x0); m <= std::min(p.m1, p.x1); ++m) {
                    int32_t y = int32_t(std::floor(p.lineMinor0 + (double(m) - p.lineStart) * p.lineSlope + 0.5));
                    if (y < y0 || y > y1) {
                        emit();
                        continue;
                    }
                    if (y != runY || runLen == int32_t(kLanes)) {
                        emit();
                        runStart = m;
                        runY = y;
                    }
                    ++runLen;
                }
                emit();
            }
            return;
        case PrimKind::Triangle: {
            const bool columnRows = p.table >= 0 && p.columns >= 0;
            // Each edge's bound floor(K(y) / (|dy| * 256)) is stepped from row to row with its
            // remainder: the same integers as dividing on every row.
            struct Edge {
                int64_t k, kdy;      // horizontal edges: K(y) itself
                int64_t f, r, df, dr, d;
                int kind;            // 0 horizontal, 1 right bound, 2 left bound
            } edges[3];
            for (int e = 0; e < 3; ++e) {
                Edge& g = edges[e];
                g.k = p.k0[e] + p.kdy[e] * y0;
                g.kdy = p.kdy[e];
                int64_t dy = p.dyE[e];
                g.kind = dy == 0 ? 0 : dy > 0 ? 1 : 2;
                if (dy == 0) continue;
                g.d = (dy > 0 ? dy : -dy) * kSub;
                g.f = floorDiv(g.k, g.d);
                g.r = g.k - g.f * g.d;
                g.df = floorDiv(g.kdy, g.d);
                g.dr = g.kdy - g.df * g.d;
            }
            for (int32_t y = y0; y <= y1; ++y) {
                int64_t xl = p.x0, xh = p.x1;
                for (Edge& g : edges) {
                    if (g.kind == 0) {
                        if (g.k < 0) xh = xl - 1;
                        g.k += g.kdy;
                        continue;
                    }
                    if (g.kind == 1)
                        xh = std::min(xh, g.f);
                    else
                        xl = std::max(xl, -g.f);
                    g.f += g.df;
                    g.r += g.dr;
                    if (g.r >= g.d) {
                        g.r -= g.d;
                        ++g.f;
                    }
                }
                if (columnRows) {
                    if (xl <= xh) shadeColumnRow(tc, d, p, int32_t(xl), int32_t(xh), y);
                    continue;
                }
                for (int64_t x = xl; x <= xh; x += kLanes)
                    shadeSpan(tc, drawIndex, d, p, int32_t(x), y, uint32_t(std::min<int64_t>(kLanes, xh - x + 1)));
            }
            return;
        }
        }
    }

    // Attribute values of one component over a span, as every path reads them.
    static void interpolate(const Prim& p, const Plane& pl, bool flat, bool persp, const float* q, int32_t x0, int32_t y,
                            uint32_t n, float* out) {
        if (flat) {
            for (uint32_t l = 0; l < n; ++l) out[l] = pl.c;
            return;
        }
        float row = pl.c + pl.ay * float(y - p.yr);
        float x = float(x0 - p.xr);
        for (uint32_t l = 0; l < n; ++l) out[l] = row + pl.ax * (x + float(l));
        if (persp)
            for (uint32_t l = 0; l < n; ++l) out[l] = out[l] / q[l];
    }

    // Texel row of a primitive whose v depends on y alone.
    uint32_t columnTexRow(const DrawRec& d, const Prim& p, int32_t x0, int32_t y) const {
        const Plane* pl = &planes[p.planes];
        uint32_t iv = uint32_t(d.inputSlot[d.shape.coordInput]) * 4 + 1;
        float vv;
        interpolate(p, pl[2 + iv], (p.flatMask >> iv) & 1, false, nullptr, x0, y, 1, &vv);
        return uint32_t(pointIndex(vv, d.tex[d.shape.sampler]->height(), d.samp[d.shape.sampler].addressV));
    }

    // One row [x0, x1] of a texture-table primitive whose texel columns the set-up found.
    void shadeColumnRow(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t x1, int32_t y) {
        const Surface* tex = d.tex[d.shape.sampler].get();
        const uint32_t rowIndex = columnTexRow(d, p, x0, y);
        ColumnSpan span;
        span.texRow = reinterpret_cast<const uint32_t*>(tex->row(rowIndex));
        span.cols = columnPool.data() + p.columns + (x0 - p.x0);
        span.table = &tables[size_t(p.table)];
        span.keep = &keeps[size_t(p.keep)];
        span.texWidth = tex->width();
        if (p.converted >= 0 && conversions[size_t(p.converted)].ready)
            span.convRow = conversions[size_t(p.converted)].texels.data() + size_t(rowIndex) * tex->width();
        const uint32_t count = uint32_t(x1 - x0 + 1);
        tc.stats.fastPathPixels += count;
        if (d.directWrite || d.sourceOver) {
            span.n = count;
            uint32_t* dst = reinterpret_cast<uint32_t*>(batchColor->row(uint32_t(y))) + x0;
            if (d.directWrite)
                copyColumns(span, dst);
            else
                blendColumns(span, dst, d.writeMask, d.alphaIn);
            return;
        }
        const int32_t* cols = span.cols;
        uint8_t keep[kLanes];
        for (uint32_t at = 0; at < count; at += kLanes) {
            span.cols = cols + at;
            span.n = std::min(kLanes, count - at);
            gatherColumns(span, tc.color, keep);
            mergeKept(tc, d, p, x0 + int32_t(at), y, span.n, keep);
        }
    }

    void shadeSpan(ThreadCtx& tc, uint32_t drawIndex, const DrawRec& d, const Prim& p, int32_t x0, int32_t y, uint32_t n) {
        const Plane* pl = &planes[p.planes];
        if (p.table >= 0 && p.columns >= 0) {
            shadeColumnRow(tc, d, p, x0, x0 + int32_t(n) - 1, y);
            return;
        }
        if (p.perspective) interpolate(p, pl[1], false, false, nullptr, x0, y, n, tc.q);
        uint8_t keep[kLanes];
        if (p.table >= 0) {
            int slot = d.inputSlot[d.shape.coordInput];
            uint32_t iu = uint32_t(slot) * 4, iv = iu + 1;
            const SamplerState& st = d.samp[d.shape.sampler];
            const Surface& tex = *d.tex[d.shape.sampler];
            interpolate(p, pl[2 + iu], (p.flatMask >> iu) & 1, p.perspective, tc.q, x0, y, n, tc.u);
            interpolate(p, pl[2 + iv], (p.flatMask >> iv) & 1, p.perspective, tc.q, x0, y, n, tc.v);
            samplePoint(tex, st.addressU, st.addressV, tc.u, tc.v, n, tc.color);
            const ChannelTable& t = tables[size_t(p.table)];
            const KeepTable& k = keeps[size_t(p.keep)];
            for (uint32_t l = 0; l < n; ++l) keep[l] = uint8_t(keepsTexel(k, tc.color[l]) & 1);
            if (!t.colourIdentity)
                for (uint32_t l = 0; l < n; ++l) tc.color[l] = applyChannelTable(t, tc.color[l]);
            tc.stats.fastPathPixels += n;
        } else {
            if (tc.boundDraw != drawIndex) {
                tc.vm.bind(*d.ps, d.constants.data(), uint32_t(d.constants.size()));
                for (uint32_t i = 0; i < kInputCount; ++i)
                    for (int k = 0; k < 4; ++k) std::memset(tc.vm.input(i).c[k], 0, sizeof(float) * kLanes);
                tc.boundDraw = drawIndex;
            }
            for (uint32_t reg = 0; reg < kInputCount; ++reg) {
                int slot = d.inputSlot[reg];
                if (slot < 0) continue;
                for (uint32_t k = 0; k < 4; ++k) {
                    uint32_t i = uint32_t(slot) * 4 + k;
                    interpolate(p, pl[2 + i], (p.flatMask >> i) & 1, p.perspective, tc.q, x0, y, n, tc.vm.input(reg).c[k]);
                }
            }
            DrawTexels texels;
            texels.d = &d;
            texels.minify = p.minify;
            tc.vm.run(n, &texels, tc.killed);
            const LaneReg& o = tc.vm.output(d.ps->mainOutput());
            for (uint32_t l = 0; l < n; ++l)
                tc.color[l] = toUnorm8(o.c[3][l]) << 24 | toUnorm8(o.c[0][l]) << 16 | toUnorm8(o.c[1][l]) << 8 |
                              toUnorm8(o.c[2][l]);
            tc.stats.programPixels += n;
            const PipelineState& ps = d.pipe;
            for (uint32_t l = 0; l < n; ++l) keep[l] = uint8_t(!tc.killed[l]);
            if (ps.alphaTestEnable) {
                const uint32_t* src = tc.color;
                if (ps.alphaFunc == CompareFunc::Greater)
                    for (uint32_t l = 0; l < n; ++l) keep[l] &= uint8_t((src[l] >> 24) > ps.alphaRef);
                else
                    for (uint32_t l = 0; l < n; ++l) keep[l] &= uint8_t(compare(ps.alphaFunc, src[l] >> 24, ps.alphaRef));
            }
        }
        mergeKept(tc, d, p, x0, y, n, keep);
    }

    // Stencil and depth tests, blending and the write mask for the pixels in tc.color whose keep
    // is set (the program's discard and the alpha test are already in keep).
    void mergeKept(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t y, uint32_t n, uint8_t* keep) {
        const PipelineState& ps = d.pipe;
        const uint32_t* src = tc.color;
        Surface* ds = batchDepth.get();
        if (d.depthWork) {
            bool stencilOn = ps.stencilEnable && ds->format() == Format::D24S8;
            const Plane& zp = planes[p.planes];
            interpolate(p, zp, false, false, nullptr, x0, y, n, tc.z);
            size_t base = size_t(y) * ds->width() + size_t(x0);
            uint32_t* depthRow = ds->depth() + base;
            uint8_t* stencilRow = ds->stencil() + base;
            uint8_t ref = ps.stencilRef, rmask = ps.stencilReadMask, wmask = ps.stencilWriteMask;
            for (uint32_t l = 0; l < n; ++l) {
                if (!keep[l]) continue;
                uint8_t s = stencilRow[l];
                auto writeStencil = [&](StencilOp op) {
                    uint8_t ns = stencilOp(op, s, ref);
                    stencilRow[l] = uint8_t((s & ~wmask) | (ns & wmask));
                };
                if (stencilOn && !compare(ps.stencilFunc, uint32_t(ref & rmask), uint32_t(s & rmask))) {
                    writeStencil(ps.stencilFail);
                    keep[l] = 0;
                    continue;
                }
                if (ps.depthEnable) {
                    uint32_t zi = depthValue(tc.z[l], ds->depthMax());
                    if (!compare(ps.depthFunc, zi, depthRow[l])) {
                        if (stencilOn) writeStencil(ps.stencilDepthFail);
                        keep[l] = 0;
                        continue;
                    }
                    if (ps.depthWrite) depthRow[l] = zi;
                }
                if (stencilOn) writeStencil(ps.stencilPass);
            }
        }
        Surface* target = batchColor.get();
        if (!target || ps.colorWriteMask == 0) return;
        Format f = target->format();
        if (f == Format::A8R8G8B8 || f == Format::X8R8G8B8) {
            uint32_t* dst = reinterpret_cast<uint32_t*>(target->row(uint32_t(y))) + x0;
            const uint32_t mask = writeMaskBits(ps.colorWriteMask);
            const uint32_t alphaIn = f == Format::X8R8G8B8 ? 0xff000000u : 0u;
            if (!ps.blendEnable) {
                writeMasked(dst, src, keep, n, mask);
            } else if (isPlainAlphaBlend(ps)) {
                blendSourceOver(dst, src, keep, n, mask, alphaIn);
            } else {
                for (uint32_t l = 0; l < n; ++l) {
                    if (!keep[l]) continue;
                    uint32_t out = blendPixel(ps, src[l], dst[l] | alphaIn);
                    dst[l] = (dst[l] & ~mask) | (out & mask);
                }
            }
            return;
        }
        const uint32_t mask = writeMaskBits(ps.colorWriteMask);
        uint32_t bpp = bytesPerPixel(f);
        uint8_t* row = target->row(uint32_t(y)) + size_t(x0) * bpp;
        for (uint32_t l = 0; l < n; ++l) {
            if (!keep[l]) continue;
            uint32_t dw = decodeTexel(f, row + l * bpp);
            uint32_t out = ps.blendEnable ? blendPixel(ps, src[l], dw) : src[l];
            encodeTexel(f, (dw & ~mask) | (out & mask), row + l * bpp);
        }
    }
};

Renderer::Renderer(unsigned threadCount) : impl_(std::make_unique<Impl>()) { impl_->setThreads(threadCount); }
Renderer::~Renderer() = default;

void Renderer::setThreadCount(unsigned n) { impl_->setThreads(n); }
unsigned Renderer::threadCount() const { return impl_->threads; }
void Renderer::setFastPathsEnabled(bool enabled) {
    impl_->flush();
    impl_->fastPaths = enabled;
}

void Renderer::setTargets(std::shared_ptr<Surface> color, std::shared_ptr<Surface> depthStencil) {
    if (color != impl_->color || depthStencil != impl_->depth) impl_->flush();
    impl_->color = std::move(color);
    impl_->depth = std::move(depthStencil);
}
const std::shared_ptr<Surface>& Renderer::colorTarget() const { return impl_->color; }
const std::shared_ptr<Surface>& Renderer::depthTarget() const { return impl_->depth; }
void Renderer::setViewport(const Viewport& v) { impl_->viewport = v; }
const Viewport& Renderer::viewport() const { return impl_->viewport; }
PipelineState& Renderer::pipeline() { return impl_->pipe; }
void Renderer::setTexture(uint32_t stage, std::shared_ptr<const Surface> texture) {
    if (stage < 16) impl_->textures[stage] = std::move(texture);
}
void Renderer::setSampler(uint32_t stage, const SamplerState& state) {
    if (stage < 16) impl_->samplers[stage] = state;
}
const SamplerState& Renderer::sampler(uint32_t stage) const { return impl_->samplers[stage < 16 ? stage : 0]; }
void Renderer::setPrograms(std::shared_ptr<const ShaderProgram> vertex, std::shared_ptr<const ShaderProgram> pixel) {
    setVertexProgram(std::move(vertex));
    setPixelProgram(std::move(pixel));
}
void Renderer::setVertexProgram(std::shared_ptr<const ShaderProgram> vertex) {
    impl_->vs = vertex && vertex->stage() == ShaderStage::Vertex ? std::move(vertex) : nullptr;
}
void Renderer::setPixelProgram(std::shared_ptr<const ShaderProgram> pixel) {
    impl_->ps = pixel && pixel->stage() == ShaderStage::Pixel ? std::move(pixel) : nullptr;
}
void Renderer::setVertexConstants(uint32_t start, const float* data, uint32_t count) {
    for (uint32_t i = 0; i < count && uint64_t(start) + i < kVertexConstCount; ++i)
        std::memcpy(impl_->vsConst[start + i], data + 4 * i, sizeof(float) * 4);
}
void Renderer::setPixelConstants(uint32_t start, const float* data, uint32_t count) {
    for (uint32_t i = 0; i < count && uint64_t(start) + i < kPixelConstCount; ++i)
        std::memcpy(impl_->psConst[start + i], data + 4 * i, sizeof(float) * 4);
}
void Renderer::setVertexLayout(std::span<const VertexElement> elements) {
    impl_->layout.assign(elements.begin(), elements.end());
}
void Renderer::setVertexStream(const VertexStream& stream) { impl_->stream = stream; }
void Renderer::setIndexStream(const IndexStream& stream) { impl_->indices = stream; }

void Renderer::clear(std::span<const IntRect> rects, uint32_t flags, uint32_t argb, float depth, uint32_t stencil) {
    impl_->clear(rects, flags, argb, depth, stencil);
}
void Renderer::draw(Topology topology, uint32_t first, uint32_t primitiveCount) {
    impl_->draw(topology, false, 0, first, primitiveCount);
}
void Renderer::drawIndexed(Topology topology, int32_t baseVertex, uint32_t firstIndex, uint32_t primitiveCount) {
    impl_->draw(topology, true, baseVertex, firstIndex, primitiveCount);
}
void Renderer::flush() { impl_->flush(); }
bool Renderer::hasPendingWork() const { return !impl_->commands.empty(); }
const RenderStats& Renderer::stats() const { return impl_->stats; }
void Renderer::resetStats() { impl_->stats = {}; }

} // namespace gpu
