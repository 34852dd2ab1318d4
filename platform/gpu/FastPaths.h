#pragma once
// Known-program fast paths. This is the one place where program shapes are recognised and
// turned into cheaper span kernels; a fast path must give exactly the pixels of the VM.
//
// The shape recognised today is the "texture table" program: one tex from an input's x, y,
// and otherwise only component-wise instructions whose every written component reads the
// same component of its sources, from the tex result, inputs that are constant over the
// primitive, constants and literals. Each output channel is then a function of the same
// channel of the texel alone, so running the VM itself over the 256 possible byte values
// gives a table per channel that is exact by construction. The sprite program
// (tex * colour + colour) and the opaque copy (tex alone, an identity table) are of this shape.
// A kil of one component belongs to the shape as well: whether a pixel is discarded is then a
// function of that channel's texel byte, tabled the same way (the sprite's alpha discard).
// The alpha test after the program then depends on the texel alone as well (KeepTable).
//
// Primitives whose u follows x alone and v follows y alone (screen-aligned layers and sprites)
// know every pixel's texel column from the set-up; their rows run through the span kernels
// below, which read texels eight at a time where the machine has AVX2. A texture drawn over
// many more pixels than it has texels goes through its channel table once per batch instead of
// once per pixel.
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/TextureSampler.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace gpu {

class ShaderVm;
struct ConstReg;

// Instruction sets of the kernels; every one gives the same pixels.
enum class KernelIsa : uint8_t { Baseline, Avx2 };
bool kernelIsaAvailable(KernelIsa isa);
KernelIsa bestKernelIsa();

struct ProgramShape {
    bool textureTable = false;
    uint8_t coordInput = 0;   // input register whose x, y are the texture coordinates
    uint8_t sampler = 0;
    uint16_t flatInputs = 0;  // other inputs read: they must be constant over the primitive
    int8_t killComponent = -1; // the one component every kil tests, or -1 without kil
};

ProgramShape analyseProgram(const ShaderProgram& pixelProgram);

// The vertex programs of sprites and map chips: the position is the position input through one
// or two matrices of constants (a dp4 per component, the second matrix applied to the first's
// result), and every other output component is an input's, a constant's or a literal's
// component, or 0, perhaps saturated. Such a program runs as native code that does the VM's
// operations in the VM's order, so it gives the VM's vertices.
struct VertexShape {
    enum class From : uint8_t { Zero, Input, Constant, Literal };
    struct Source {
        From from = From::Zero;
        uint8_t reg = 0, comp = 0;
        bool saturate = false;
    };
    bool matrixPlacement = false;
    uint8_t positionInput = 0;
    uint8_t stages = 0;      // matrices applied in turn, 1 or 2
    uint8_t rows[2][4] = {}; // per matrix, the constant register giving each component
    Source outputs[kOutputCount][4]{};  // every output but the position
};

VertexShape analyseVertexProgram(const ShaderProgram& vertexProgram);

// The position a matrix-placement program gives: rows[stage][component] holds the constant
// register of that component's dp4, position the position input. Each dp4 sums its products
// left to right, as the VM does. The four dp4 of a matrix run side by side, one per lane, on the
// matrix's columns: every lane does its own dp4's operations in the same order.
class VertexPlacement {
public:
    VertexPlacement(uint32_t stages, const float (*rows)[4][4]) : stages_(stages) {
        for (uint32_t st = 0; st < stages; ++st)
            for (uint32_t k = 0; k < 4; ++k)
                for (uint32_t c = 0; c < 4; ++c) columns_[st][k][c] = rows[st][c][k];
    }

    void place(const float* position, float* out) const {
        place(position[0], position[1], position[2], position[3], out);
    }
    uint32_t stages() const { return stages_; }
    // Entry [k][c] of the matrix of stage st: input component k's factor of output component c.
    float factor(uint32_t st, uint32_t k, uint32_t c) const { return columns_[st][k][c]; }

    void place(float x, float y, float z, float w, float* out) const {
#if defined(__SSE2__)
        __m128 p = _mm_setr_ps(x, y, z, w);
        for (uint32_t st = 0; st < stages_; ++st) {
            const float (*m)[4] = columns_[st];
            __m128 acc = _mm_mul_ps(_mm_shuffle_ps(p, p, 0x00), _mm_loadu_ps(m[0]));
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(p, p, 0x55), _mm_loadu_ps(m[1])));
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(p, p, 0xaa), _mm_loadu_ps(m[2])));
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(p, p, 0xff), _mm_loadu_ps(m[3])));
            p = acc;
        }
        _mm_storeu_ps(out, p);
#else
        float a[4] = {x, y, z, w};
        for (uint32_t st = 0; st < stages_; ++st) {
            float r[4];
            for (uint32_t c = 0; c < 4; ++c) {
                float acc = a[0] * columns_[st][0][c];
                acc = acc + a[1] * columns_[st][1][c];
                acc = acc + a[2] * columns_[st][2][c];
                acc = acc + a[3] * columns_[st][3][c];
                r[c] = acc;
            }
            std::memcpy(a, r, sizeof a);
        }
        std::memcpy(out, a, sizeof a);
#endif
    }

private:
    uint32_t stages_;
    float columns_[2][4][4] = {};  // [stage][input component][output component]
};

// ---- the vertex stage's coding of placed vertices ----

constexpr float kGuardBand = 16.0f;  // clip-space x, y beyond +-16 w are clipped

// Signed distance of a clip-space position from clipping plane 0 to 6 (0 <= z <= w, the guard
// band, w above 0); negative outside.
inline float planeDistance(int plane, const float* p) {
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

inline uint32_t clipOutcode(const float* p) {
    uint32_t code = 0;
    for (int pl = 0; pl < 7; ++pl)
        if (!(planeDistance(pl, p) >= 0.0f)) code |= 1u << pl;
    return code;
}

// floor(v + 0.5) for values well inside the 64-bit range, exactly, without a library call.
inline int64_t roundHalfUp(double v) {
    double t = v + 0.5;
    int64_t i = int64_t(t);
    return i - int64_t(t < double(i));
}

// Where clip-space positions land on the target, in 1/256 pixels: the viewport, the shift of
// pixel centres, and the draw's clip rectangle.
struct ScreenMapping {
    float x = 0, y = 0, halfWidth = 0, halfHeight = 0;  // the viewport's origin and half size
    int64_t centreShift = 0;  // subtracted from every snapped position: 128 puts centres on half-integers
    IntRect clip;
};

inline void snapPosition(const float* pos, const ScreenMapping& m, int64_t& xi, int64_t& yi) {
    // 1 / 1 is exactly 1: most two-dimensional vertices need no division.
    float iw = pos[3] == 1.0f ? 1.0f : 1.0f / pos[3];
    float nx = pos[0] * iw, ny = pos[1] * iw;
    float sx = m.x + (nx + 1.0f) * m.halfWidth;
    float sy = m.y + (1.0f - ny) * m.halfHeight;
    xi = roundHalfUp(double(sx) * 256.0) - m.centreShift;
    yi = roundHalfUp(double(sy) * 256.0) - m.centreShift;
}

// A shaded vertex's clip outcode and, when it is 0, its snapped screen position: found once per
// vertex, not once per triangle that uses it.
struct VertexCode {
    uint32_t outcode;
    // With outcode 0: the sides of the clip rectangle beyond which the vertex's pixel bounds lie
    // (kBeyondRight and so on); a triangle whose three corners share one covers none of its pixels.
    uint32_t beyond;
    int64_t xi, yi;
};
constexpr uint32_t kBeyondRight = 1, kBeyondLeft = 2, kBeyondBottom = 4, kBeyondTop = 8;

// The sides beyond which a snapped position's pixel bounds lie: the tests the set-up makes of a
// triangle's bounds, one corner at a time (the bounds are beyond a side exactly when all three
// corners are). x >> 8 is floor(x / 256).
inline uint32_t beyondSides(int64_t xi, int64_t yi, const IntRect& clip) {
    return (-((-xi) >> 8) > int64_t(clip.right) - 1 ? kBeyondRight : 0u) | ((xi >> 8) < clip.left ? kBeyondLeft : 0u) |
           (-((-yi) >> 8) > int64_t(clip.bottom) - 1 ? kBeyondBottom : 0u) | ((yi >> 8) < clip.top ? kBeyondTop : 0u);
}

inline void codeVertex(const float* pos, const ScreenMapping& m, VertexCode& vc) {
    vc.outcode = clipOutcode(pos);
    vc.beyond = 0;
    vc.xi = vc.yi = 0;
    if (vc.outcode != 0) return;
    snapPosition(pos, m, vc.xi, vc.yi);
    vc.beyond = beyondSides(vc.xi, vc.yi, m.clip);
}

struct Float4 {
    float v[4];
};

// placement.place and codeVertex for count positions, eight at a time where the machine has
// AVX2 (each lane doing the same operations in the same order, so the same values).
void placeVertices(const VertexPlacement& placement, const Float4* positions, uint32_t count, const ScreenMapping& m,
                   Float4* placed, VertexCode* codes, KernelIsa isa = bestKernelIsa());

// Per byte lane of an ARGB word (0 blue, 1 green, 2 red, 3 alpha): the output byte for each
// texel byte.
struct ChannelTable {
    uint8_t lane[4][256];
    bool identity;        // no change and no discard
    bool colourIdentity;  // no change of any channel (a discard may remain)
    int8_t killLane;      // byte lane whose texel byte decides the discard, or -1
    uint8_t kill[256];    // 1: discarded
};

// Runs the program over every texel byte value; inputValues holds the four components of each
// input register (only the flat inputs are read).
void buildChannelTable(const ShaderProgram& program, const ProgramShape& shape, const ConstReg* constants,
                       uint32_t constantCount, const float (*inputValues)[4], ShaderVm& vm, ChannelTable& out);

inline uint32_t applyChannelTable(const ChannelTable& t, uint32_t texel) {
    return uint32_t(t.lane[0][texel & 0xff]) | uint32_t(t.lane[1][(texel >> 8) & 0xff]) << 8 |
           uint32_t(t.lane[2][(texel >> 16) & 0xff]) << 16 | uint32_t(t.lane[3][texel >> 24]) << 24;
}

// Whether a pixel survives the program's discard and the alpha test after it, as a function
// of its texel: the output alpha is a function of the texel's alpha byte, and the discard of
// the kill lane's byte, so two byte tables decide it exactly. Entries are all-ones words to
// keep and 0 to drop, so that vector code can use them as masks.
struct KeepTable {
    uint32_t alpha[256];  // per texel alpha byte: neither the discard nor the alpha test drops it
    uint32_t lane[256];   // per byte of the colour lane at laneShift that decides the discard (usesLane)
    uint32_t laneShift;
    bool usesLane;
    bool keepsAll;        // nothing is ever dropped
    // Without usesLane, when alpha[b] is set exactly for b > alphaAbove (-1 when keepsAll):
    // the survivors are then found by one comparison.
    bool threshold;
    int32_t alphaAbove;
};

void buildKeepTable(const ChannelTable& table, bool alphaTest, CompareFunc alphaFunc, uint8_t alphaRef, KeepTable& out);

inline uint32_t keepsTexel(const KeepTable& k, uint32_t texel) {
    uint32_t keep = k.alpha[texel >> 24];
    if (k.usesLane) keep &= k.lane[(texel >> k.laneShift) & 0xff];
    return keep;
}

// Span kernels of the texture-table fast path where each pixel's texel column is known (u
// depends on x alone, v on y alone): pixel l reads texel texRow[cols[l]].
struct ColumnSpan {
    const uint32_t* texRow = nullptr;
    const uint32_t* convRow = nullptr;  // texRow through the channel table, or null
    const int32_t* cols = nullptr;
    const ChannelTable* table = nullptr;
    const KeepTable* keep = nullptr;
    uint32_t texWidth = 0;  // texels in texRow (and convRow)
    uint32_t n = 0;
};


// Unblended: every surviving pixel's colour straight to dst.
void copyColumns(const ColumnSpan& span, uint32_t* dst, KernelIsa isa = bestKernelIsa());
// Colours and keep flags (0 or 1) of the span, for the general output merger.
void gatherColumns(const ColumnSpan& span, uint32_t* color, uint8_t* keep);
// Source-over blending (add, source alpha, one minus source alpha on every channel) of the
// surviving pixels into dst under the write mask; alphaIn is ORed into the destination before
// blending (0xff000000 for targets without alpha). With sourceAlpha the alpha channel takes the
// source's alpha instead (alpha factors one and zero).
void blendColumns(const ColumnSpan& span, uint32_t* dst, uint32_t writeMask, uint32_t alphaIn, bool sourceAlpha = false,
                  KernelIsa isa = bestKernelIsa());
// The same blend for colours already computed, where keep (bytes 0 or 1) is set.
void blendSourceOver(uint32_t* dst, const uint32_t* src, const uint8_t* keep, uint32_t n, uint32_t writeMask,
                     uint32_t alphaIn, bool sourceAlpha = false, KernelIsa isa = bestKernelIsa());

// Bilinear filtering of one row of a primitive whose u depends on x alone and v on y alone:
// pixel l blends texels taps[l].first and taps[l].second of rowA and rowB, rowB weighted by
// weightB / 256. The two rows are blended first for every texel column from lo to hi, then the
// columns per pixel: the same integer sum as sampleLinear, so the same texels.
struct LinearRow {
    const uint32_t* rowA = nullptr;
    const uint32_t* rowB = nullptr;
    uint32_t weightB = 0;
    const LinearTap* taps = nullptr;
    uint32_t lo = 0, hi = 0;  // texel columns the taps read
    uint32_t n = 0;
};
// Writes n filtered texels to out; scratch holds 4 * (hi - lo + 1) values.
void filterLinearRow(const LinearRow& row, uint16_t* scratch, uint32_t* out);

} // namespace gpu
