#pragma once
// The software device's own workings, shared by its parts: the state it keeps, the queued
// clears and primitives, and the band threads. Only the device's files include it.
#include "platform/gpu/Renderer.h"

#include "platform/gpu/FastPaths.h"
#include "platform/gpu/RasterThreads.h"
#include "platform/gpu/ShaderVm.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/TextureSampler.h"

#include <algorithm>
#include <atomic>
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

namespace raster {

constexpr int64_t kSub = 256;          // sub-pixel steps per pixel
constexpr int32_t kBandRows = 16;      // rows per band; threads take the next free band
constexpr uint32_t kMaxInterp = 12;

inline int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }
// The least and the greatest of three corners' coordinates (written out: the forms taking a
// list are not always inlined).
inline int64_t min3(int64_t a, int64_t b, int64_t c) { return std::min(a, std::min(b, c)); }
inline int64_t max3(int64_t a, int64_t b, int64_t c) { return std::max(a, std::max(b, c)); }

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
    bool sourceAlpha = false;  // with sourceOver: the alpha factors are one and zero, alpha is the source's
    uint32_t writeMask = 0;  // the colour write mask as ARGB bits
    uint32_t alphaIn = 0;    // ORed into destination words before blending: targets without alpha read 255
};

// Whether two draws were made from the same state: the same programs, constants, textures,
// samplers and pipeline, into targets of the same kind.
inline bool sameDraw(const DrawRec& a, const DrawRec& b) {
    if (std::memcmp(&a.pipe, &b.pipe, sizeof a.pipe) != 0 || !(a.clip == b.clip) || a.ps != b.ps ||
        std::memcmp(&a.shape, &b.shape, sizeof a.shape) != 0 || a.constants.size() != b.constants.size() ||
        std::memcmp(a.samp, b.samp, sizeof a.samp) != 0 || std::memcmp(a.inputSlot, b.inputSlot, sizeof a.inputSlot) != 0 ||
        a.interpCount != b.interpCount || std::memcmp(a.texCoordSlot, b.texCoordSlot, sizeof a.texCoordSlot) != 0 ||
        a.depthWork != b.depthWork || a.directWrite != b.directWrite || a.sourceOver != b.sourceOver ||
        a.sourceAlpha != b.sourceAlpha || a.writeMask != b.writeMask || a.alphaIn != b.alphaIn)
        return false;
    for (size_t i = 0; i < a.constants.size(); ++i)
        if (a.constants[i].index != b.constants[i].index ||
            std::memcmp(a.constants[i].value, b.constants[i].value, sizeof a.constants[i].value) != 0)
            return false;
    for (int i = 0; i < 16; ++i)
        if (a.tex[i] != b.tex[i]) return false;
    return true;
}

enum class PrimKind : uint8_t { Triangle, Line, Point };

struct Prim {
    PrimKind kind;
    bool perspective;
    bool xMajor;
    int32_t table;  // channel table of the fast path, -1 for the VM
    int32_t keep;   // fast path: its keep table
    int32_t converted;  // fast path: the texture through the channel table, or -1
    int32_t columns;  // fast path: first texel column of x0 in the column pool, or -1
    int32_t taps;     // linear fast path: the taps along u of x0 in the tap pool, or -1
    int32_t rows;     // fast path: the texel row of y0 in the row pool, or -1 (each row finds its own)
    bool linear;      // fast path: the texture is filtered bilinearly
    bool tapsRise;    // the taps never go back, so a run of them reads from its first to its last
    int32_t tapLo, tapHi;  // the texel columns all taps read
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

// Starts a primitive as all zero bytes, padding too (batches are compared byte for byte),
// with plain stores rather than a string instruction, which is slow to start for one.
inline void blankPrim(Prim& p) {
    alignas(Prim) static const unsigned char kZero[sizeof(Prim)] = {};
    std::memcpy(static_cast<void*>(&p), kZero, sizeof(Prim));
}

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

inline bool compare(CompareFunc f, uint32_t a, uint32_t b) { return passesCompare(f, a, b); }

inline uint8_t stencilOp(StencilOp op, uint8_t s, uint8_t ref) {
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

inline uint32_t blendPixel(const PipelineState& p, uint32_t src, uint32_t dst) {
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

inline bool isPlainAlphaBlend(const PipelineState& p) {
    auto plain = [](BlendOp op, BlendFactor s, BlendFactor d) {
        return op == BlendOp::Add && s == BlendFactor::SrcAlpha && d == BlendFactor::InvSrcAlpha;
    };
    return plain(p.colorOp, p.colorSrc, p.colorDst) && (!p.separateAlpha || plain(p.alphaOp, p.alphaSrc, p.alphaDst));
}

// Colour blended source-over while alpha takes the source's (alpha factors one and zero).
inline bool isSourceAlphaBlend(const PipelineState& p) {
    return p.colorOp == BlendOp::Add && p.colorSrc == BlendFactor::SrcAlpha && p.colorDst == BlendFactor::InvSrcAlpha &&
           p.separateAlpha && p.alphaOp == BlendOp::Add && p.alphaSrc == BlendFactor::One &&
           p.alphaDst == BlendFactor::Zero;
}

inline uint32_t writeMaskBits(uint8_t m) {
    return (m & 1 ? 0x00ff0000u : 0) | (m & 2 ? 0x0000ff00u : 0) | (m & 4 ? 0x000000ffu : 0) | (m & 8 ? 0xff000000u : 0);
}

inline uint32_t depthValue(float z, uint32_t max) {
    if (!(z > 0.0f)) return 0;
    if (z >= 1.0f) return max;
    return uint32_t(double(z) * double(max) + 0.5);
}

inline void writeMasked(uint32_t* dst, const uint32_t* src, const uint8_t* keep, uint32_t n, uint32_t mask) {
    for (uint32_t l = 0; l < n; ++l) {
        uint32_t m = mask & (0u - uint32_t(keep[l]));
        dst[l] = (dst[l] & ~m) | (src[l] & m);
    }
}

// Attribute values of one component over a span, as every path reads them.
inline void interpolate(const Prim& p, const Plane& pl, bool flat, bool persp, const float* q, int32_t x0, int32_t y,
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

// A texture whose texels went through a channel table once, when its primitives cover many
// more pixels than it has texels; built when its batch is handed over, read-only while it runs.
struct Conversion {
    int32_t table;
    const Surface* tex;
    uint64_t pixels;  // bounding-box pixels of the primitives that read it
    bool ready;
    std::vector<uint32_t> texels;
};

// What a thread keeps for the bands it runs.
struct ThreadCtx {
    ShaderVm vm;
    uint32_t boundDraw = ~0u;  // the draw of the batch being run whose program the VM holds
    RenderStats stats;
    alignas(32) float q[kLanes], u[kLanes], v[kLanes], z[kLanes];
    alignas(32) uint32_t color[kLanes];
    uint8_t killed[kLanes];
    std::vector<uint16_t> linearRows;    // a row's two texel rows blended, per texel column
    std::vector<uint32_t> linearTexels;  // a row's filtered texels
    std::vector<uint32_t> linearColours; // and through the channel table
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

// One thread's run of neighbouring bands in a batch, in one word: the batch's serial number
// (bits 40 up), the run's end (bits 20 to 39) and the next band to take. A band is taken only
// together with its batch's serial number, so that a thread still looking at a slot's last
// batch takes nothing of the next one there.
struct alignas(64) BandRun {
    static constexpr uint64_t kField = (uint64_t(1) << 20) - 1;
    std::atomic<uint64_t> claim{0};
    void open(uint64_t serial, int32_t first, int32_t end) {
        claim.store((serial & 0xffffff) << 40 | uint64_t(end) << 20 | uint64_t(first), std::memory_order_relaxed);
    }
    // Takes the next band of the run of batch serial; false when none is left.
    bool take(uint64_t serial, int32_t& band) {
        for (uint64_t c = claim.load(std::memory_order_acquire);;) {
            if ((c >> 40) != (serial & 0xffffff) || (c & kField) >= ((c >> 20) & kField)) return false;
            if (claim.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel)) {
                band = int32_t(c & kField);
                return true;
            }
        }
    }
};

// Allocates like std::allocator but leaves new elements of plain types uninitialised: the texel
// index pools grow by whole runs that are written at once, and zeroing them first cost as much
// as writing them.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    template <typename U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using IndexPool = std::vector<int32_t, UninitialisedAllocator<int32_t>>;

// What the clears and draws of a batch queue, recorded by the device and then moved whole into
// the Batch the band threads run.
struct QueuedWork {
    std::vector<Command> commands;
    std::vector<DrawRec> draws;
    std::vector<Prim> prims;
    std::vector<Plane> planes;
    std::vector<ChannelTable> tables;
    std::vector<KeepTable> keeps;
    std::vector<Conversion> conversions;
    IndexPool columnPool, rowPool;
    std::vector<LinearTap> tapPool;
    void swapWork(QueuedWork& o) {
        commands.swap(o.commands);
        draws.swap(o.draws);
        prims.swap(o.prims);
        planes.swap(o.planes);
        tables.swap(o.tables);
        keeps.swap(o.keeps);
        conversions.swap(o.conversions);
        columnPool.swap(o.columnPool);
        rowPool.swap(o.rowPool);
        tapPool.swap(o.tapPool);
    }
    // Whether the work may write a depth target: clears its depth or stencil, or draws with
    // depth or stencil tests.
    bool writesDepth() const {
        for (const Command& c : commands)
            if (c.isClear ? (c.flags & (kClearDepth | kClearStencil)) != 0 : draws[c.draw].depthWork) return true;
        return false;
    }
    // Empties it, keeping the vectors' room.
    void clearWork() {
        commands.clear();
        draws.clear();
        prims.clear();
        planes.clear();
        tables.clear();
        keeps.clear();
        conversions.clear();
        columnPool.clear();
        rowPool.clear();
        tapPool.clear();
    }
};

// A batch of queued work handed over to the band threads: what its clears and draws queued,
// its targets' pixels and the work of each band. Its bands only read it, so that it can run
// while the next batch is recorded.
struct Batch : QueuedWork {
    std::vector<int32_t> identityColumns;  // 0, 1, 2, ...: filtered texels are read in order
    std::shared_ptr<Surface> color, depth;
    // Writable pixels of the targets, taken once when the batch is handed over, so that the
    // band threads neither count each row as a change of the surface nor race on its version;
    // and the targets' versions right after.
    uint8_t* colorBits = nullptr;
    uint32_t colorPitch = 0;
    uint32_t* depthBits = nullptr;
    uint8_t* stencilBits = nullptr;
    uint64_t colorVersion = 0, depthVersion = 0;
    uint8_t* colorRow(uint32_t y) const { return colorBits + size_t(y) * colorPitch; }

    static constexpr uint32_t kClearItem = 0x80000000u;
    int32_t bandCount = 0;
    std::vector<std::vector<uint32_t>> bandItems;
    // Per band, when not empty: 1 where the band's work is the same as the last run's on the
    // same pixels, which the target still holds, so that the band is not run again.
    std::vector<uint8_t> bandKept;
    std::unique_ptr<BandRun[]> runs;  // one per thread
    std::atomic<int32_t> bandsDone{0};

    // Whether it begins by clearing the whole colour target: only such a batch can be found
    // again and not run (what the target held before it does not matter).
    bool clearsFirst() const {
        return color && !commands.empty() && commands.front().isClear && (commands.front().flags & kClearColor) &&
               commands.front().rect == color->bounds();
    }

    // Lists, per band, the clears and primitives that touch it, in the order they were queued.
    void binWork();
    // Converts the textures that pay for it: at most half a texel per pixel drawn from them.
    void buildConversions();
    // Drops the work and the references to surfaces, keeping the vectors' room.
    void release();

    // Runs band b's work in order, so every pixel sees the same work in the same order whatever
    // the number of threads.
    void executeBand(ThreadCtx& tc, int32_t b);
    void runClear(const Command& c, int32_t y0, int32_t y1);
    void rasterise(ThreadCtx& tc, uint32_t drawIndex, const DrawRec& d, const Prim& p, int32_t y0, int32_t y1);

    // Texel row of a primitive whose v depends on y alone.
    uint32_t columnTexRow(const DrawRec& d, const Prim& p, int32_t x0, int32_t y) const;

    // One row [x0, x1] of a texture-table primitive whose texel columns the set-up found.
    void shadeColumnRow(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t x1, int32_t y);
    // The same for a bilinearly filtered primitive whose taps along u the set-up found.
    void shadeLinearRow(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t x1, int32_t y);
    // Writes a span of texels through the channel and keep tables to the row y from x0.
    void writeColumnSpan(ThreadCtx& tc, const DrawRec& d, const Prim& p, ColumnSpan& span, int32_t x0, int32_t y);
    void shadeSpan(ThreadCtx& tc, uint32_t drawIndex, const DrawRec& d, const Prim& p, int32_t x0, int32_t y, uint32_t n);

    // Stencil and depth tests, blending and the write mask for the pixels in tc.color whose keep
    // is set (the program's discard and the alpha test are already in keep).
    void mergeKept(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t y, uint32_t n, uint8_t* keep);
};

} // namespace raster

using namespace raster;

// The device's recording side is the queued work of the next batch.
struct Renderer::Impl : QueuedWork {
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
    // Subtracted from every snapped position (1/256 pixels): 128 puts pixel centres on half-integers.
    int64_t centreShift = 0;

    // The batch being recorded (its queued work is the QueuedWork this is), handed over to the
    // bands as a Batch.
    std::vector<int32_t> identityColumns;  // 0, 1, 2, ...: filtered texels are read in order
    std::shared_ptr<Surface> batchColor, batchDepth;
    // The pixels its clears and primitives cover (bounding boxes), for starting it early.
    uint64_t queuedPixels = 0;

    // The last batch run and what its targets and textures were after it, to recognise the same
    // batch drawn again onto the picture it made. The references keep those surfaces alive, so
    // that no new surface can take their addresses meanwhile.
    struct RunBatch {
        std::vector<Command> commands;
        std::vector<DrawRec> draws;
        std::vector<Prim> prims;
        std::vector<Plane> planes;
        IndexPool columnPool, rowPool;
        std::vector<LinearTap> tapPool;
        std::vector<uint64_t> textureVersions;  // per draw, per texture it reads, in order
        std::vector<uint32_t> textureVersionsAt;  // per draw, its first in textureVersions
        // What its bands ran, for finding the bands of the next batch that run the same.
        std::vector<ChannelTable> tables;
        std::vector<KeepTable> keeps;
        std::vector<std::vector<uint32_t>> bandItems;
        int32_t bandCount = 0;
        std::shared_ptr<Surface> color, depth;
        uint64_t colorVersion = 0, depthVersion = 0;
        bool valid = false;
    } lastRun;
    bool reuseBatches = true;
    bool drawing = true;
    // Whether the queued batch clears its targets before anything else (so that what they held
    // before does not matter) and is the last one kept: whole, the same batch with its targets
    // unchanged since; otherwise the same as far as both go (it may still become that batch).
    bool matchesLastRun(bool whole) const;
    bool sameAsLastRun() const { return matchesLastRun(true); }
    // Keeps a batch that is done as the last run when it clears its target first; another
    // leaves the last run as it is (it changed the versions of the targets it wrote).
    void keepAsLastRun(Batch& b);
    // Marks the bands of batch b (handed over, its target's version not yet taken) whose work
    // is the same as the last run's bands on the same pixels, while the target holds what that
    // run left; returns how many.
    int32_t markKeptBands(Batch& b);
    // Its per-draw and per-primitive scratch, kept so that a frame allocates none.
    struct KeptBandScratch {
        std::vector<uint8_t> sameDraws;
        std::vector<uint32_t> comparedWith;
        std::vector<uint8_t> comparedSame;
    } keptScratch;
    // A still screen mostly draws again what its last frame drew: a batch whose bands are mostly
    // the last run's again is not started early, since a batch cut in two cannot be compared
    // band by band with the last frame. This many batches that clear first (frames) are held
    // whole: two, so that the first makes the last run and the second is compared with it.
    static constexpr uint32_t kHeldFrames = 2;
    // Frames are held whole while at least one band in this many of theirs is left out: a
    // frame drawn after it is recorded then still has fewer bands to draw than a cut one.
    static constexpr int32_t kBandsPerKeptToHold = 2;
    // Once this many frames were cut without a trial, two are held whole to see whether their
    // bands repeat: a frame in 32 without early starts costs a moving screen little.
    static constexpr uint32_t kFramesBetweenTrials = 32;
    uint32_t framesHeldWhole = 0;
    uint32_t framesSinceTrial = 0;

    // Submission-side scratch.
    ShaderVm vertexVm, tableVm;
    // Shaded vertices of the draw: the first shadedCount. The vectors only grow, so that a large
    // draw after small ones does not clear them again.
    std::vector<ClipVertex> shaded;
    uint32_t shadedCount = 0;
    void holdShaded(uint32_t count) {
        if (shaded.size() < count) shaded.resize(count);
        if (vertexCodes.size() < count) vertexCodes.resize(count);
        shadedCount = count;
    }
    std::vector<uint32_t> vertexIds, vertexRange, vertexMap;
    std::vector<ConstReg> vertexConsts, boundVertexConsts;
    // Programs whose preparation is kept; held so that a new program cannot reuse the address.
    std::shared_ptr<const ShaderProgram> boundVertexProgram, zeroedInputsFor;
    ProgramShape lastShape;
    VertexShape vertexShape;
    std::shared_ptr<const ShaderProgram> vertexShapeProgram;
    uint16_t lastSamplers = 0;  // samplers the last analysed pixel program reads
    std::shared_ptr<const ShaderProgram> lastShapeProgram;
    struct TableKey {
        const ShaderProgram* program = nullptr;
        std::vector<ConstReg> constants;
        float inputs[kInputCount][4];
        int32_t table = -1;
        // The draw (index in the batch) whose program and constants these are; -1 none.
        int64_t draw = -1;
    } lastTable;
    struct KeepKey {
        int32_t table = -1;
        bool alphaTest = false;
        CompareFunc alphaFunc = CompareFunc::Always;
        uint8_t alphaRef = 0;
        int32_t keep = -1;
    } lastKeep;

    // ---- draws made again from a copy ----
    // A large draw whose inputs are all those of a draw made before makes the same primitives,
    // with the same texel columns, rows and tables: they are copied from what that one made
    // instead of being set up again. The inputs are its vertex and index bytes (known by their
    // stamps when the streams have them, else compared with a copy), its programs and their
    // constants, its state (DrawRec), the viewport, and what the tables of the draw before it
    // leave to it (tableFor and keepFor take the last table or keep table again when they fit);
    // a texture's texels are not among them (they are read when the batch is handed over). A
    // still scroll layer's tens of thousands of vertices are then not placed, clipped and
    // joined again every frame.
    struct DrawMemo {
        bool valid = false;
        uint64_t lastUse = 0;  // drawSerial when its buffers were last drawn
        uint32_t changes = 0;  // draws of its buffers in a row that were not the same draw
        // The inputs.
        Topology topology = Topology::TriangleList;
        bool indexed = false, is32 = false, fastPaths = true;
        int32_t baseVertex = 0;
        uint32_t first = 0, count = 0;
        int64_t centreShift = 0;
        Viewport viewport;
        // Where its vertices and indices were: what picks the memo a draw replaces, never what
        // decides that one is the same.
        const uint8_t* streamData = nullptr;
        const uint8_t* indexData = nullptr;
        uint32_t stride = 0, offset = 0;
        // The bytes, or their stamps when the streams name them (the bytes are then not kept).
        size_t vertexSize = 0, indexLength = 0;
        uint64_t vertexStamp = 0, indexStamp = 0;
        std::vector<uint8_t> vertexBytes, indexBytes;
        std::vector<VertexElement> layout;
        std::shared_ptr<const ShaderProgram> vs;
        std::vector<ConstReg> vertexConsts;
        DrawRec draw;
        TableKey tableBefore;
        KeepKey keepBefore;
        bool keepFollowsTable = false;  // the keep table kept before it was made for the last table
        // What it made, its indices into the batch's pools and tables as they were made from
        // the sizes before it (start).
        struct Sizes {
            size_t prims = 0, planes = 0, columns = 0, rows = 0, taps = 0, tables = 0, keeps = 0;
        } start;
        std::vector<Prim> prims;
        std::vector<Plane> planes;
        IndexPool columnPool, rowPool;
        std::vector<LinearTap> tapPool;
        std::vector<ChannelTable> tables;
        std::vector<KeepTable> keeps;
        // The textures' conversions it asked for, in order, and what each gave.
        struct ConversionCall {
            int32_t table;
            const Surface* tex;
            uint64_t pixels;
            int32_t made;
        };
        std::vector<ConversionCall> conversionCalls;
        size_t identityWidth = 0;  // identityColumns it needs
        TableKey tableAfter;
        bool tableTouched = false;  // tableFor was asked: the last table is the one it left
        KeepKey keepAfter;
        bool keepMade = false;
        uint64_t triangles = 0, joined = 0;
    };
    // A frame's large draws are a few scroll layers: kept for this many.
    static constexpr size_t kDrawMemos = 8;
    // Smaller draws cost less to set up than to compare and copy.
    static constexpr uint32_t kMinMemoVertexIds = 2048;
    // Vertex buffers beyond this are not copied (4 MiB: a scroll layer's is a quarter of one).
    static constexpr size_t kMaxMemoVertexBytes = size_t(1) << 22;
    // A memo not used for this many draws (about a hundred frames of the game) lets go of its
    // textures and copies.
    static constexpr uint64_t kMemoIdleDraws = 4096;
    DrawMemo drawMemos[kDrawMemos];
    uint64_t drawSerial = 0;
    // The conversions asked for while a draw is made for a memo.
    std::vector<DrawMemo::ConversionCall>* recordingConversions = nullptr;
    std::vector<int32_t> conversionsMadeAgain;  // copyDrawMemo's scratch: what each of them gives now
    // The memo whose inputs are the draw's, or null. d is the draw made from the current state;
    // indexBytes its indices (n of them).
    DrawMemo* findDrawMemo(const DrawRec& d, Topology topology, bool indexed, int32_t baseVertex, uint32_t first,
                           uint32_t count, const uint8_t* indexBytes, size_t indexLength);
    // Copies what memo m made into the queued work, as making the draw again would.
    void copyDrawMemo(DrawMemo& m);
    // The memo a draw of these vertices and indices is kept in: the one they were kept in, or
    // the least recently used; null while a draw of them that changes every time rests.
    DrawMemo* memoToKeep(Topology topology, bool indexed, uint32_t first, uint32_t count);
    // After this many changed draws of the same buffers in a row, they are kept only every
    // kRestInterval-th time: copying a scroll layer's buffers costs about a tenth of making its
    // draw, which a draw that changes every frame pays for nothing. Kept again every 16th
    // draw, a layer that stops finds its copy within a quarter of a second.
    static constexpr uint32_t kChangesBeforeRest = 2;
    static constexpr uint32_t kRestInterval = 16;
    // Notes the draw's inputs and the state before it in m, before it is made.
    void beginDrawMemo(DrawMemo& m, const DrawRec& d, Topology topology, bool indexed, int32_t baseVertex,
                       uint32_t first, uint32_t count, const uint8_t* indexBytes, size_t indexLength);
    // Keeps what the draw made since beginDrawMemo; the memo stays invalid when what it made
    // cannot be copied.
    void endDrawMemo(DrawMemo& m);
    // Queues the command of the draw just made (or copied) and its pixels.
    void queueDrawCommand(uint32_t firstPrim, uint32_t lastPrim);

    RenderStats stats;

    // Threads.
    unsigned threads = 1;
    bool automaticThreads = false;  // the count follows the largest colour target
    uint64_t largestTarget = 0;     // the pixels of the largest colour target set
    std::vector<std::thread> workers;
    std::vector<std::unique_ptr<ThreadCtx>> ctx;
    std::mutex mutex;
    std::condition_variable wake, done;
    // Batches handed over to the threads, each in slot serial % kSlots. A slot is filled again
    // only once its last batch is done; a batch is started before its flush only while a slot
    // is left for the flush. Every thread runs the batches in order, and a batch's bands start
    // only once the batch before is done, so that every pixel sees the work in the order it was
    // queued whatever the number of threads and wherever the batches were cut.
    static constexpr uint32_t kSlots = 3;
    Batch slots[kSlots];
    Batch& slot(uint64_t serial) { return slots[serial % kSlots]; }
    std::atomic<uint64_t> handedOver{0};  // serial of the last batch handed over
    std::atomic<uint64_t> completed{0};   // of the last one whose bands are all done
    uint64_t kept = 0;                    // of the last one done with (kept as the last run or not)
    // From two threads, a batch whose pixels reach this is handed over at once, so that the
    // band threads run it while the next draws are recorded; 0 never.
    uint64_t earlyPixels = uint64_t(1) << 18;
    // A batch's pixels (bounding boxes) worth waking one more sleeping thread for when no batch
    // is started early; otherwise the pixels that start one early are.
    static constexpr uint64_t kPixelsPerHelper = uint64_t(1) << 18;
    // While the queued batch could still be the last run again, it is compared with it only each
    // time its pixels have doubled.
    uint64_t reuseCheckPixels = 0;
    // A thread with nothing to do sleeps at once: a worker between batches or waiting for the
    // batch before to be done, the submitting thread waiting for the other threads' last bands.
    // Waking one takes about 5 microseconds on the development machine (15 to 25 in one case of
    // ten), against bands of some tens; spinning instead cost the running game 0.02 to 0.05 of a
    // core at sixty frames a second and gained nothing measurable. A hand-over wakes as many sleepers as its batch is
    // worth (see kPixelsPerHelper).
    std::atomic<unsigned> sleepers{0};
    std::atomic<bool> stopping{false};

    ~Impl() {
        finishRunning();
        stopWorkers();
    }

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

    // 0 leaves the count to the targets (see followTarget).
    void setThreads(unsigned n) {
        automaticThreads = n == 0;
        startThreads(automaticThreads ? rasterThreadsFor(largestTarget, usableProcessors()) : n);
    }

    // With the count left to the targets, a colour target larger than any before may need more
    // threads. The count only grows: a program that draws its frame into smaller targets as well
    // keeps the threads its frame needs instead of starting and stopping them.
    void followTarget(const Surface* target) {
        if (!target) return;
        const IntRect b = target->bounds();
        const uint64_t pixels = uint64_t(b.right - b.left) * uint64_t(b.bottom - b.top);
        if (pixels <= largestTarget) return;
        largestTarget = pixels;
        if (!automaticThreads) return;
        const unsigned n = rasterThreadsFor(pixels, usableProcessors());
        if (n > threads) startThreads(n);
    }

    void startThreads(unsigned n) {
        flush();
        stopWorkers();
        threads = n;
        for (Batch& b : slots) b.runs = std::make_unique<BandRun[]>(n);
        ctx.clear();
        for (unsigned i = 0; i < n; ++i) ctx.push_back(std::make_unique<ThreadCtx>());
        for (unsigned i = 1; i < n; ++i) workers.emplace_back([this, i] { workerLoop(i); });
    }

    // Waits for the chunks of a large draw's vertices that other threads have taken: each is
    // running and takes some microseconds, less than sleeping and being woken would.
    static void spinUntil(const std::atomic<uint32_t>& value, uint32_t wanted) {
        for (uint32_t i = 1; value.load() != wanted; ++i) {
            if ((i & 255) == 0) std::this_thread::yield();
#if defined(__SSE2__)
            _mm_pause();
#endif
        }
    }

    void workerLoop(unsigned index) {
        nameRasterThread();
        uint64_t next = handedOver.load() + 1;  // the next batch this thread takes part in
        auto ready = [&] { return stopping.load(std::memory_order_acquire) || handedOver.load() >= next; };
        for (;;) {
            while (!ready()) {
                // The vertices of a large draw being recorded are work while there are chunks of
                // them left; otherwise there is none before a hand-over, and the thread sleeps
                // at once (see the threads' fields).
                if (takeVertexChunks()) continue;
                // (Both atomics are sequentially consistent, so that a worker going to sleep
                // either sees the hand-over or is counted and woken.)
                std::unique_lock<std::mutex> lock(mutex);
                sleepers.fetch_add(1);
                wake.wait(lock, ready);
                sleepers.fetch_sub(1);
            }
            if (stopping.load(std::memory_order_acquire)) return;
            const uint64_t last = handedOver.load();
            for (next = std::max(next, completed.load(std::memory_order_acquire) + 1); next <= last; ++next)
                runBands(index, next);
        }
    }

    // Hands the queued batch over to the threads (waiting for its slot to be free).
    void handOver();
    // Hands the queued batch over before its flush when it is large enough, has draws, a slot is left for
    // the flush, and it cannot be the last run again (which its flush would not draw).
    void startEarly();
    // Thread t's part of batch serial: bands while there are any, after the batch before is done.
    void runBands(unsigned t, uint64_t serial);
    // Takes part in every batch handed over until all are done; keeps them.
    void finishRunning();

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
            batchColor = color;
            batchDepth = depth;
        }
    }

    // ---- clear ----
    void clear(std::span<const IntRect> rects, uint32_t flags, uint32_t argb, float z, uint32_t stencilValue);
    // Whether a clear of r with flags writes again everything the queued work wrote: its whole
    // colour target, and every plane a queued clear or draw wrote. (A scene whose passes each
    // clear the target first then costs one clear, and its batch starts with the clear that is
    // the same every frame.)
    bool supersedesQueuedWork(const IntRect& r, uint32_t flags) const;
    // Drops the queued work, keeping the batch's targets.
    void dropQueuedWork();
    // What a depth target holds everywhere, as far as the device knows: the planes (kClearDepth,
    // kClearStencil) a clear of the whole target left uniform and nothing has written since, and
    // their values. It holds while the surface's version is the one noted. A scene that clears
    // depth every frame but draws without it then clears depth once, not every frame.
    struct UniformDepth {
        std::weak_ptr<Surface> surface;
        uint64_t version = 0;
        uint32_t planes = 0;
        uint32_t depth = 0, stencil = 0;
    } uniformDepth;
    // The planes among flags that a clear of r to these values would only write again as they are.
    uint32_t depthPlanesAlreadyClear(const IntRect& r, uint32_t flags, uint32_t depthBits, uint32_t stencilValue) const;
    // Notes what the batch leaves in its depth target, from what it held before (its version then).
    void noteUniformDepth(const Batch& b, uint64_t versionBefore);

    // ---- vertex processing ----
    void fetchVertices(const uint32_t* ids, uint32_t n);
    // The stream element a declared input reads (the last that matches), or null.
    const VertexElement* elementFor(const Declaration& d) const;
    // Reads one vertex's element as the VM's inputs see it.
    void readElement(const VertexElement* el, uint32_t id, float* val) const;
    // shadeVertices for a matrix-placement program (VertexShape), without the VM: every vertex
    // is placed and coded, but its other outputs are filled in only when a primitive that uses
    // it is made (most vertices of a scroll layer's chips are off the target).
    void shadeMatrixVertices(const uint32_t* ids, uint32_t count, const DrawRec& d, const uint8_t* vsOut);
    // An element of the stream read as a matrix-placement vertex's input.
    struct InputFetch {
        uint8_t reg;
        bool present, ubyte;
        uint32_t offset, size;
    };
    // What filling in a placed vertex needs: the draw's fixed output components and those
    // copied from inputs.
    struct PlacedOutputs {
        bool pending = false;  // some vertices of `shaded` are placed only
        const uint32_t* ids = nullptr;
        uint32_t fieldCount = 0, copyCount = 0, fetchCount = 0;
        float fixed[kMaxInterp * 4];
        uint64_t alike = 0;  // the fields not copied from inputs: the same in every vertex
        struct Copy {
            uint8_t field, reg, comp;
            bool saturate;
        } copies[kMaxInterp * 4];
        InputFetch fetches[kInputCount];
    } placedOutputs;
    // What placing the vertices of a matrix-placement draw reads: every vertex's position is
    // fetched and placed, and coded for the clip rectangle, on its own.
    struct Placing {
        VertexPlacement placement{0, nullptr};
        const uint32_t* ids = nullptr;
        ScreenMapping mapping;
        InputFetch position{};
        bool positionDeclared = false, plainFloats = false;
    };
    // Places vertices [begin, end) of the draw into placedPositions and vertexCodes.
    void placeRange(const Placing& pl, uint32_t begin, uint32_t end);
    // The placing of a large draw shared with the band threads that are awake: the vertices in
    // chunks, each taken by whichever thread comes first, so that the submitting thread waits
    // only for chunks taken, never for a thread that is asleep or elsewhere. A
    // job's placing is not touched again before all its chunks are done, and a chunk is taken
    // only together with its job's serial number, so that a late helper takes nothing.
    struct VertexJob {
        static constexpr uint32_t kChunk = 1024;  // vertices, a multiple of eight
        Placing placing;
        uint32_t count = 0;
        // Serial number (bits 40 up), chunk count (bits 20 to 39) and the next chunk to take.
        std::atomic<uint64_t> claim{0};
        std::atomic<uint32_t> done{0};  // chunks finished
    } vertexJob;
    // Takes chunks of the job until none are left; whether it took any.
    bool takeVertexChunks();
    std::vector<uint8_t> vertexFilled;  // per shaded vertex, with placedOutputs.pending
    std::vector<Float4> placedPositions;  // with placedOutputs.pending, per shaded vertex
    InputFetch inputFetch(const VertexElement* el, uint8_t reg) const;
    // Reads an element at base (the vertex's first byte in the stream) as the VM's inputs see it.
    void readInput(const InputFetch& f, size_t base, float* x) const;
    void fillVertex(uint32_t v);
    // Shaded vertex v with every output.
    const ClipVertex& shadedVertex(uint32_t v) {
        if (placedOutputs.pending && !vertexFilled[v]) fillVertex(v);
        return shaded[v];
    }

    // Shades the vertices ids[0..count) into `shaded` (same order).
    void shadeVertices(const uint32_t* ids, uint32_t count, const DrawRec& d, const uint8_t* vsOut);

    // ---- draw set-up ----
    bool makeDraw(DrawRec& d, uint8_t* vsOut);
    // The plane of a value a over the triangle of snapped corners x, y, from the reference point.
    static Plane planeThrough(const double* x, const double* y, const double* a, int32_t xr, int32_t yr);
    void setupPlane(Plane& p, const ScreenVertex* v, int comp, int32_t xr, int32_t yr);
    int32_t tableFor(const DrawRec& d, const Prim& p, const float* flatAttr);
    ScreenVertex project(const ClipVertex& cv, const DrawRec& d);
    ScreenVertex project(const ClipVertex& cv, const VertexCode& code, const DrawRec& d);
    // The snapped screen position (in 1/256 pixels) project gives.
    void snapPosition(const ClipVertex& cv, int64_t& xi, int64_t& yi) const {
        gpu::snapPosition(cv.pos, mapping(IntRect{}), xi, yi);
    }
    ScreenMapping mapping(const IntRect& clip) const {
        ScreenMapping m;
        m.x = float(viewport.x);
        m.y = float(viewport.y);
        m.halfWidth = float(viewport.width) * 0.5f;
        m.halfHeight = float(viewport.height) * 0.5f;
        m.centreShift = centreShift;
        m.clip = clip;
        return m;
    }
    // Whether a triangle of unclipped corners covers no pixel of the clip rectangle.
    bool outsideClip(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const IntRect& clip) const;
    static bool outsideClip(const int64_t* x, const int64_t* y, const IntRect& clip);
    void finishPrim(Prim& p, const DrawRec& d, const ScreenVertex* v, int count);
    // The texel columns of the point-sampled primitive p from x0 to x1 (the indices samplePoint
    // finds from the same interpolated u), put at the end of the column pool.
    void pushColumns(Prim& p, const Plane& pu, bool uFlat, const DrawRec& d);
    int32_t keepFor(const DrawRec& d, int32_t table);
    int32_t conversionFor(int32_t table, const Surface* tex, uint64_t pixels);

    void setupTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const DrawRec& d);
    void setupLine(const ScreenVertex& a, const ScreenVertex& b, const DrawRec& d);
    void setupPoint(const ScreenVertex& a, const DrawRec& d);

    // Homogeneous clipping against 0 <= z <= w and the guard band.
    static float planeDistance(int plane, const ClipVertex& v) { return gpu::planeDistance(plane, v.pos); }
    static ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t, uint32_t attrs);
    static uint32_t outcode(const ClipVertex& v) { return clipOutcode(v.pos); }

    void emitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const DrawRec& d);
    // The same for shaded vertices i, j, k, with their codes.
    void emitShaded(uint32_t i, uint32_t j, uint32_t k, const DrawRec& d);
    bool lastTriangleDirect = false;  // the last emitTriangle needed no clipping
    std::vector<VertexCode> vertexCodes;  // per shaded vertex
    bool codesReady = false;              // the vertex stage has found them already

    // The two triangles of a screen-aligned rectangle, the last two primitives, as one primitive
    // without edges, when that gives every pixel the same texel: the same coverage, columns
    // and rows. corners: the codes of the six corners of the two triangles.
    bool mergeQuad(const VertexCode* const* corners, const DrawRec& d);
    // The last rectangle from mergeQuad joined to the one before, when that one ends on the
    // pixel column before it, with the same rows, drawn the same way, reading the same texel
    // rows: the neighbouring chips of a scroll layer's row become one primitive, whose rows run
    // through the span kernels in one call. Their pixels do not overlap, so order is moot.
    void joinRectangles();
    // Texel rows of the point-sampled primitive p for y0..y1 (as columnTexRow finds them).
    void texRows(const DrawRec& d, const Prim& p, int32_t y0, int32_t y1, int32_t* out) const;
    // The same from the plane of v and whether v is flat.
    void texRows(const DrawRec& d, const Plane& pv, bool flat, const Prim& p, int32_t y0, int32_t y1, int32_t* out) const;
    // The snapped bounds of a quad's six corners when they are the four corners of one
    // screen-aligned rectangle, and the corners its two triangles share (bit 0 top left, 1 top
    // right, 2 bottom left, 3 bottom right).
    struct QuadRect {
        int64_t left, right, top, bottom;
        unsigned shared;
    };
    // mergeQuad's work on the triangles a and b (with the planes of their v coordinate) of the
    // quad q: the rectangle is left in a. columnsAgree: both triangles' texel columns come from
    // the same plane and reference point, so that they agree wherever both cover a pixel.
    bool mergeRect(Prim& a, Prim& b, const Plane* const* vPlanes, const bool* vFlat, const QuadRect& q,
                   bool columnsAgree, const DrawRec& d);
    // The two triangles of shaded vertices ids[0..6) made at once into the rectangle that
    // setting them up one by one and mergeQuad would make, without the planes a rectangle does
    // not read; false, with nothing made, when they are not a quad of one texel mapping (the
    // caller then sets them up one by one). Only for draws that quadDraw accepts.
    bool setupQuad(const uint32_t* ids, const DrawRec& d);
    // Whether setupQuad can make the quads of draw d: a point-sampled table draw into a 32-bit
    // target without depth work or minification; found once a draw.
    bool quadDraw(const DrawRec& d) const;
    // Texel indices found from a plane along one axis (the columns of a row, the rows of a
    // column), with what they were found from: the two triangles of a quad, the chips of a
    // layer's row and the same chip columns in the rows below, and the sprites mostly find the
    // same ones. They are kept in a small table by a hash of their key, a later key taking the
    // place of an earlier one.
    struct IndexMemo {
        struct Key {
            Plane plane;
            int32_t flat;
            int32_t along;   // the first index's pixel from the plane's reference point, along the axis
            int32_t across;  // and across it
            int32_t count;
            uint32_t size;   // of the texture along the axis; 0 for no key
            int32_t address;
        };
        static constexpr uint32_t kEntries = 128;
        Key keys[kEntries];
        std::vector<int32_t> values[kEntries];
        uint32_t last = 0;  // the entry found or kept last, looked at first
        IndexMemo() { std::memset(static_cast<void*>(keys), 0, sizeof keys); }
        static uint32_t entryOf(const Key& k) {
            uint32_t c, ax;
            std::memcpy(&c, &k.plane.c, 4);
            std::memcpy(&ax, &k.plane.ax, 4);
            const uint32_t h = (c ^ ax * 0x9e3779b1u ^ uint32_t(k.along) * 0x85ebca77u ^ uint32_t(k.count) * 0xc2b2ae3du) *
                               0x27d4eb2fu;
            return h >> 25;  // kEntries = 2^7
        }
        // Copies the indices kept for k to out; false when none are.
        bool find(const Key& k, int32_t* out) {
            if (k.size == 0) return false;  // an empty entry's key
            uint32_t e = last;
            if (std::memcmp(&keys[e], &k, sizeof k) != 0) {
                e = entryOf(k);
                if (std::memcmp(&keys[e], &k, sizeof k) != 0) return false;
            }
            std::copy(values[e].begin(), values[e].end(), out);
            last = e;
            return true;
        }
        void keep(const Key& k, const int32_t* v) {
            last = entryOf(k);
            keys[last] = k;
            values[last].assign(v, v + k.count);
        }
    };
    static IndexMemo::Key memoKey(const Plane& plane, bool flat, int32_t along, int32_t across, int32_t count,
                                  uint32_t size, AddressMode address) {
        IndexMemo::Key k;
        std::memset(static_cast<void*>(&k), 0, sizeof k);  // compared byte for byte
        k.plane = plane;
        k.flat = flat;
        k.along = along;
        k.across = across;
        k.count = count;
        k.size = size;
        k.address = int32_t(address);
        return k;
    }
    mutable IndexMemo rowMemo, columnMemo;
    // One triangle of setupQuad: its primitive, columns, the planes of u and v and its pixel
    // count for the texture's conversion.
    struct QuadHalf {
        Prim p;
        Plane pu, pv;  // the planes of the texture coordinates
        bool uFlat, vFlat;
        uint64_t pixels;
    };
    // first: the quad's other triangle, already made, when this one starts at the same vertex;
    // what this one would find the same (the channel and keep tables, the texel columns) is
    // taken from it rather than found again.
    bool quadHalf(const uint32_t* ids, const VertexCode* const* corners, const DrawRec& d, QuadHalf& h,
                  const QuadHalf* first);
    void emitLine(const ClipVertex& a, const ClipVertex& b, const DrawRec& d);
    void draw(Topology topology, bool indexed, int32_t baseVertex, uint32_t first, uint32_t count);

    // ---- execution ----
    // Runs all queued work: hands the batch over (or finds it the same as the last run) and
    // waits for every batch handed over.
    void flush();
    // Drops the queued batch (the memos of texel indices stay: they depend on nothing queued).
    void clearBatch();
};

} // namespace gpu
