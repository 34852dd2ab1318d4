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
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/TextureSampler.h"

#include <cstdint>

namespace gpu {

class ShaderVm;
struct ConstReg;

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
// left to right, as the VM does.
inline void placeVertex(uint32_t stages, const float (*rows)[4][4], const float* position, float* out) {
    float a0 = position[0], a1 = position[1], a2 = position[2], a3 = position[3];
    for (uint32_t st = 0; st < stages; ++st) {
        float r[4];
        for (uint32_t c = 0; c < 4; ++c) {
            const float* m = rows[st][c];
            float acc = a0 * m[0];
            acc = acc + a1 * m[1];
            acc = acc + a2 * m[2];
            acc = acc + a3 * m[3];
            r[c] = acc;
        }
        a0 = r[0];
        a1 = r[1];
        a2 = r[2];
        a3 = r[3];
    }
    out[0] = a0;
    out[1] = a1;
    out[2] = a2;
    out[3] = a3;
}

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

// Instruction sets of the kernels; every one gives the same pixels.
enum class KernelIsa : uint8_t { Baseline, Avx2 };
bool kernelIsaAvailable(KernelIsa isa);
KernelIsa bestKernelIsa();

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
