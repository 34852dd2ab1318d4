/*
 * Draws spans of textured pixels and places vertices without running the shader interpreter per
 * pixel or vertex, for programs simple enough to allow it. The two analysis functions recognise
 * such programs and describe them as shapes. For a pixel program, the interpreter then runs over
 * the 256 byte values to fill a channel table, and a keep table is derived from that table and the
 * alpha test, so the channel table has to be built first. The span functions read texels through
 * both tables and copy, gather or blend them. Functions that take a KernelIsa use AVX2 code when
 * it is asked for and the processor has it, and otherwise the baseline loops.
 */
#include "platform/gpu/FastPaths.h"

#include "platform/gpu/ShaderVm.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QOR_GPU_AVX2 1
#include <immintrin.h>
#endif

namespace gpu {

// Accepts a pixel program only if each channel of its result depends on nothing but the same
// channel of one texel and on values that stay fixed over the span. That property is what lets a
// table of 256 entries per channel stand in for the program. Source modifiers and saturation need
// no check on the arithmetic instructions, because buildChannelTable runs the real program. A
// refusal returns a default shape, not a partly filled one.
ProgramShape analyseProgram(const ShaderProgram& program) {
    ProgramShape shape;
    if (program.stage() != ShaderStage::Pixel) return shape;
    int texCount = 0;
    for (const Instruction& in : program.instructions()) {
        uint32_t n = sourceCount(in.op);
        if (in.op == Op::Tex) {
            const SrcOperand& coord = in.src[0];
            // The low four swizzle bits select the sources of x and y, and 0x4 (binary 01 00)
            // means x from x and y from y. The upper bits are masked off, so the z and w selectors
            // may be anything. A second texture read is refused because the tables are indexed by
            // a single texel.
            if (++texCount > 1 || coord.file != RegFile::Input || (coord.swizzle & 0xf) != 0x4 || coord.modifiers)
                return {};
            shape.coordInput = coord.index;
            shape.sampler = in.src[1].index;
            continue;
        }
        // The listed operations are admitted by name and anything else, such as a dot product,
        // falls to the default and is refused, since it could mix channels.
        switch (in.op) {
        case Op::Nop: case Op::Mov: case Op::Add: case Op::Sub: case Op::Mul: case Op::Mad: case Op::Min:
        case Op::Max: case Op::Rcp: case Op::Rsq: case Op::Frc: case Op::Flr: case Op::Slt: case Op::Sge:
        case Op::Cmp: case Op::Lrp: case Op::Exp: case Op::Log: case Op::Pow: break;
        case Op::Kil: {
            // Turns a one-bit write mask into its component number, so mask 8 gives component 3,
            // and a mask of several bits gives -1 and is refused. All kills must test the same
            // component, because the keep table has room for one lane besides alpha.
            int comp = in.writeMask == 1 ? 0 : in.writeMask == 2 ? 1 : in.writeMask == 4 ? 2 : in.writeMask == 8 ? 3 : -1;
            if (comp < 0 || (shape.killComponent >= 0 && shape.killComponent != comp)) return {};
            shape.killComponent = int8_t(comp);
            break;
        }
        default: return {};
        }
        for (uint32_t k = 0; k < n; ++k) {
            const SrcOperand& s = in.src[k];
            // Each written component must read its own component from every operand. With write
            // mask 8 only the top two swizzle bits matter: they must be 3, so w reads w. A mov of
            // r0.x into w would make alpha depend on red, which a table per channel can't express.
            for (uint32_t comp = 0; comp < 4; ++comp)
                if ((in.writeMask & (1u << comp)) && ((s.swizzle >> (2 * comp)) & 3) != comp) return {};
            // An input read outside the texture instruction has to hold one value over the whole
            // span. The bit records that demand, and buildChannelTable takes its value for that
            // register.
            if (s.file == RegFile::Input) shape.flatInputs |= uint16_t(1u << s.index);
        }
    }
    // The coordinate input changes from pixel to pixel, so a program that also uses it in
    // arithmetic is refused. A program without a texture read is refused as well, as there would
    // be no texel to index the tables with.
    if (texCount != 1 || (shape.flatInputs & (1u << shape.coordInput))) return {};
    shape.textureTable = true;
    return shape;
}

namespace {
// What a register component holds while a vertex program is followed symbolically.
struct Symbol {
    // Zero comes first so that value-initialised registers start as Zero. A component that the
    // program never writes is therefore reported as zero.
    enum Kind : uint8_t { Zero, Input, Constant, Literal, Dot } kind = Zero;
    uint8_t reg = 0, comp = 0;
    uint8_t stage = 0;  // Dot: 1 or 2; reg is the constant register of its row
    bool saturate = false;
};
} // namespace

// Follows each register component back to where its value came from. The program qualifies when
// its main output is one input times one or two constant matrices, four dp4 each, and each other
// output component is a plain copy of an input, a constant, a literal or zero. Any other
// instruction ends the analysis with a default shape.
VertexShape analyseVertexProgram(const ShaderProgram& program) {
    VertexShape shape;
    if (program.stage() != ShaderStage::Vertex) return shape;
    Symbol temps[kTempCount][4]{}, outputs[kOutputCount][4]{};
    bool haveInput = false, haveRows1 = false;
    // The constant registers of the first matrix, known only once a second product reads the first
    // one's result. Entry k is the row that produced component k.
    uint8_t rows1[4] = {};
    // Resolves one component of a source operand through its swizzle. Reading a temporary yields
    // the origin of what it holds at this point of the program, so chains of movs collapse to
    // their first source. Modifiers fail the read, since a Symbol can't express them.
    auto read = [&](const SrcOperand& s, uint32_t comp, Symbol& out) {
        uint8_t c = uint8_t((s.swizzle >> (2 * comp)) & 3);
        if (s.modifiers) return false;
        switch (s.file) {
        case RegFile::Temp: out = temps[s.index][c]; return true;
        case RegFile::Input: out = {Symbol::Input, s.index, c}; return true;
        case RegFile::Const: out = {Symbol::Constant, s.index, c}; return true;
        case RegFile::Literal: out = {Symbol::Literal, s.index, c}; return true;
        default: return false;
        }
    };
    for (const Instruction& in : program.instructions()) {
        Symbol (*dst)[4] = in.dstFile == RegFile::Temp ? temps : in.dstFile == RegFile::Output ? outputs : nullptr;
        if (!dst || in.dstIndex >= (in.dstFile == RegFile::Temp ? kTempCount : kOutputCount)) return {};
        // The result is collected here and stored after all components are read, so an instruction
        // that reads its own destination, such as a mov of r0.yxzw into r0, sees the old values.
        Symbol result[4];
        if (in.op == Op::Mov) {
            for (uint32_t c = 0; c < 4; ++c)
                if ((in.writeMask >> c) & 1) {
                    if (!read(in.src[0], c, result[c])) return {};
                    // A clamped matrix product can't be described by rows alone, so it is refused.
                    // For other kinds the clamp is remembered, and once set it survives later
                    // copies without a clamp.
                    if (result[c].kind == Symbol::Dot && in.saturate) return {};
                    result[c].saturate = result[c].saturate || in.saturate;
                }
        } else if (in.op == Op::Dp4) {
            const SrcOperand& row = in.src[1];
            // The second operand must be a whole constant register in its natural order: 0xe4 is
            // binary 11 10 01 00, which selects w, z, y, x from the top down. Operands in the
            // opposite order, constant first, are not recognised.
            if (in.saturate || row.file != RegFile::Const || row.swizzle != 0xe4 || row.modifiers) return {};
            Symbol v[4];
            for (uint32_t k = 0; k < 4; ++k)
                if (!read(in.src[0], k, v[k]) || v[k].saturate) return {};
            uint8_t stage = 0;
            if (v[0].kind == Symbol::Input) {
                // The vector has to be one input register with its components in order, and every
                // first-stage product must read that same register, because the shape has a single
                // position input.
                for (uint32_t k = 0; k < 4; ++k)
                    if (v[k].kind != Symbol::Input || v[k].reg != v[0].reg || v[k].comp != k) return {};
                if (haveInput && shape.positionInput != v[0].reg) return {};
                haveInput = true;
                shape.positionInput = v[0].reg;
                stage = 1;
            } else {
                for (uint32_t k = 0; k < 4; ++k) {
                    // A second-stage product must take four results of the first stage. Its
                    // component k names the row used for k, and all second-stage products must
                    // agree on these rows, otherwise there would be two different first matrices.
                    if (v[k].kind != Symbol::Dot || v[k].stage != 1) return {};
                    if (haveRows1 && rows1[k] != v[k].reg) return {};
                    rows1[k] = v[k].reg;
                }
                haveRows1 = true;
                stage = 2;
            }
            // A dp4 gives the same value to every component, and the write mask below picks those
            // that are stored. The row's register number is all that is kept.
            for (uint32_t c = 0; c < 4; ++c) result[c] = {Symbol::Dot, row.index, 0, stage};
        } else if (in.op != Op::Nop) {
            return {};
        }
        if (in.op == Op::Nop) continue;
        for (uint32_t c = 0; c < 4; ++c)
            if ((in.writeMask >> c) & 1) dst[in.dstIndex][c] = result[c];
    }
    // The position: one matrix's four rows, or the second matrix applied to the first's result.
    const Symbol* pos = outputs[program.mainOutput()];
    if (pos[0].kind != Symbol::Dot) return {};
    shape.stages = pos[0].stage;
    for (uint32_t c = 0; c < 4; ++c) {
        if (pos[c].kind != Symbol::Dot || pos[c].stage != shape.stages) return {};
        // A single product puts its rows in rows[0]. With two products the output's rows belong to
        // the second matrix and go to rows[1], and rows[0] is filled from rows1 just below.
        shape.rows[shape.stages - 1][c] = pos[c].reg;
    }
    if (shape.stages == 2) {
        if (!haveRows1) return {};
        for (uint32_t k = 0; k < 4; ++k) shape.rows[0][k] = rows1[k];
    }
    if (!haveInput) return {};
    for (uint32_t r = 0; r < kOutputCount; ++r) {
        if (r == program.mainOutput()) continue;
        for (uint32_t c = 0; c < 4; ++c) {
            const Symbol& sym = outputs[r][c];
            VertexShape::Source& src = shape.outputs[r][c];
            src.reg = sym.reg;
            src.comp = sym.comp;
            src.saturate = sym.saturate;
            switch (sym.kind) {
            case Symbol::Zero: src.from = VertexShape::From::Zero; break;
            case Symbol::Input: src.from = VertexShape::From::Input; break;
            case Symbol::Constant: src.from = VertexShape::From::Constant; break;
            case Symbol::Literal: src.from = VertexShape::From::Literal; break;
            // Only the position may be a matrix product. A transformed normal in another output,
            // for example, refuses the whole program, because the shape describes the remaining
            // outputs as copies.
            case Symbol::Dot: return {};
            }
        }
    }
    shape.matrixPlacement = true;
    return shape;
}

namespace {
// Gives lane l of run `base` the texel whose four bytes all equal base + l.
class ByteRamp final : public TexelSource {
public:
    explicit ByteRamp(uint32_t base) : base_(base) {}
    void sample(uint32_t, const float*, const float*, uint32_t n, uint32_t* out) const override {
        // The multiplication repeats the byte in all four channels: base 16 and lane 3 give 19, or
        // 0x13, and the word 0x13131313. Since the channels don't influence one another, one run
        // can evaluate the same byte value for all four together.
        for (uint32_t l = 0; l < n; ++l) out[l] = (base_ + l) * 0x01010101u;
    }

private:
    uint32_t base_;
};
} // namespace

// Fills the table by running the real program once for each byte value. It needs a shape accepted
// by analyseProgram, since otherwise one channel's result could depend on another and the table
// would be wrong. The result holds only for these constants and these flat input values, so a
// change in either calls for a new table.
void buildChannelTable(const ShaderProgram& program, const ProgramShape& shape, const ConstReg* constants,
                       uint32_t constantCount, const float (*inputValues)[4], ShaderVm& vm, ChannelTable& out) {
    vm.bind(program, constants, constantCount);
    for (uint32_t reg = 0; reg < kInputCount; ++reg) {
        LaneReg& in = vm.input(reg);
        bool flat = (shape.flatInputs >> reg) & 1;
        // Inputs that are not flat get zero. That includes the texture coordinate, whose value has
        // no effect here because ByteRamp ignores it.
        for (int comp = 0; comp < 4; ++comp)
            for (uint32_t l = 0; l < kLanes; ++l) in.c[comp][l] = flat ? inputValues[reg][comp] : 0.0f;
    }
    const uint32_t outReg = program.mainOutput();
    // Components x, y, z, w are the red, green, blue and alpha lanes of the texel word.
    static const int8_t kLaneOf[4] = {2, 1, 0, 3};
    // Translates the shader's component order into the byte order of the texel word: component x
    // is red, held in bits 16 to 23, and so becomes lane 2. A value of -1 means that the program
    // has no kill.
    out.killLane = shape.killComponent < 0 ? int8_t(-1) : kLaneOf[shape.killComponent];
    uint8_t killed[kLanes];
    // Each run covers kLanes consecutive byte values and writes that many entries, so kLanes must
    // divide 256 or the last run would write past entry 255.
    for (uint32_t base = 0; base < 256; base += kLanes) {
        ByteRamp ramp(base);
        vm.run(kLanes, &ramp, killed);
        for (uint32_t l = 0; l < kLanes; ++l) out.kill[base + l] = killed[l];
        const LaneReg& o = vm.output(outReg);
        for (uint32_t l = 0; l < kLanes; ++l) {
            out.lane[2][base + l] = uint8_t(toUnorm8(o.c[0][l]));
            out.lane[1][base + l] = uint8_t(toUnorm8(o.c[1][l]));
            out.lane[0][base + l] = uint8_t(toUnorm8(o.c[2][l]));
            out.lane[3][base + l] = uint8_t(toUnorm8(o.c[3][l]));
        }
    }
    // Tells whether every byte maps to itself, as with a multiply colour of one and an add colour
    // of zero. In that case the spans use the texel as it is. A kill doesn't spoil colourIdentity,
    // only identity, because which pixels are dropped is settled separately by the keep table.
    out.colourIdentity = true;
    for (int ch = 0; ch < 4; ++ch)
        for (int t = 0; t < 256; ++t)
            if (out.lane[ch][t] != t) out.colourIdentity = false;
    out.identity = out.colourIdentity && out.killLane < 0;
}

// Merges the shader's kill and the alpha test into masks looked up by texel bytes, all ones for
// keep and zero for drop. A kill that tests alpha goes into the alpha table. A kill on another
// channel needs the second table, and then both masks must allow the pixel.
void buildKeepTable(const ChannelTable& table, bool alphaTest, CompareFunc alphaFunc, uint8_t alphaRef, KeepTable& out) {
    const bool killOnAlpha = table.killLane == 3;
    out.usesLane = table.killLane >= 0 && !killOnAlpha;
    out.laneShift = out.usesLane ? uint32_t(table.killLane) * 8 : 0;
    out.keepsAll = true;
    for (uint32_t b = 0; b < 256; ++b) {
        bool keep = !(killOnAlpha && table.kill[b]);
        // The test applies to the alpha that the shader outputs, while the index b is the texel's
        // alpha. If the shader halves alpha, entry 200 is tested with 100.
        if (alphaTest && !passesCompare(alphaFunc, table.lane[3][b], alphaRef)) keep = false;
        out.alpha[b] = keep ? ~0u : 0u;
        out.lane[b] = out.usesLane && table.kill[b] ? 0u : ~0u;
        if (!out.alpha[b] || !out.lane[b]) out.keepsAll = false;
    }
    int32_t dropped = 0;
    while (dropped < 256 && !out.alpha[dropped]) ++dropped;
    // Where the alpha table is one run of drops followed by keeps, a single comparison replaces
    // it: keep when alpha is greater than alphaAbove. If alphas 0 to 127 are dropped, alphaAbove
    // is 127. With none dropped it is -1, which every alpha exceeds, and with all dropped it is
    // 255, which none does.
    out.alphaAbove = dropped - 1;
    out.threshold = !out.usesLane;
    // Any drop after the first kept value rules the comparison out. A test that passes only alpha
    // 100 gives dropped = 100, but entry 101 is dropped again, so threshold becomes false and the
    // table has to be used.
    for (int32_t b = dropped; b < 256; ++b)
        if (!out.alpha[b]) out.threshold = false;
}

// ---- span kernels ----

namespace {

// Divides by 255 with rounding, without a division, for t up to 255 * 255. For t = 32640, which is
// 255 * 128, the sum is 32768, adding its high byte 128 gives 32896, and the shift returns 128.
inline uint32_t div255(uint32_t t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}

// A local copy of a span's pointers, so that stores to the target cannot be taken to change them.
struct Reader {
    const uint32_t* texRow;
    // Holds the colours of texRow already converted and is indexed by the same columns. The keep
    // masks are still looked up with the texel from texRow, because the tables are indexed by the
    // unconverted bytes.
    const uint32_t* convRow;
    const int32_t* cols;
    const ChannelTable* table;
    const uint32_t* keepAlpha;
    const uint32_t* keepLane;
    uint32_t laneShift;
    explicit Reader(const ColumnSpan& s)
        : texRow(s.texRow), convRow(s.convRow), cols(s.cols), table(s.table), keepAlpha(s.keep->alpha),
          keepLane(s.keep->lane), laneShift(s.keep->laneShift) {}
};

// Colour of pixel l: Mode 0 the texel, 1 the converted row, 2 the channel table.
template <int Mode>
inline uint32_t colourAt(const Reader& r, uint32_t l, uint32_t texel) {
    if constexpr (Mode == 0) return texel;
    else if constexpr (Mode == 1) return r.convRow[r.cols[l]];
    else return applyChannelTable(*r.table, texel);
}

// Keep mask of a texel: Keep 0 everything kept, 1 the alpha table, 2 the alpha and lane tables.
template <int Keep>
inline uint32_t keepAt(const Reader& r, uint32_t texel) {
    if constexpr (Keep == 0) return ~0u;
    else if constexpr (Keep == 1) return r.keepAlpha[texel >> 24];
    else return r.keepAlpha[texel >> 24] & r.keepLane[(texel >> r.laneShift) & 0xff];
}

// A converted row takes precedence, and the table is not looked at when there is one.
int modeOf(const ColumnSpan& s) { return s.convRow ? 1 : s.table->colourIdentity ? 0 : 2; }
int keepOf(const ColumnSpan& s) { return s.keep->keepsAll ? 0 : s.keep->usesLane ? 2 : 1; }

// Calls f.template operator()<Mode, Keep>() for the span's case.
template <typename F>
void dispatch(const ColumnSpan& s, F&& f) {
    // Both choices are made once per span, so the pixel loops carry no branches on them. The case
    // number is mode * 3 + keep: a converted row with a lane kill is 1 * 3 + 2 = 5 and runs <1,
    // 2>.
    switch (modeOf(s) * 3 + keepOf(s)) {
    case 0: f.template operator()<0, 0>(); break;
    case 1: f.template operator()<0, 1>(); break;
    case 2: f.template operator()<0, 2>(); break;
    case 3: f.template operator()<1, 0>(); break;
    case 4: f.template operator()<1, 1>(); break;
    case 5: f.template operator()<1, 2>(); break;
    case 6: f.template operator()<2, 0>(); break;
    case 7: f.template operator()<2, 1>(); break;
    default: f.template operator()<2, 2>(); break;
    }
}

// keepSource: the bits taken from the source unblended (the alpha byte when the alpha
// factors are one and zero), 0 for none.
inline uint32_t sourceOver(uint32_t s, uint32_t d, uint32_t alphaIn, uint32_t keepSource) {
    // Bits set in alphaIn make the destination read as if they were set, so 0xff000000 treats it
    // as opaque. All four channels, alpha included, use the factors a and 255 - a. With source
    // 200, alpha 128 and destination 100 the sum is 25600 + 12700 = 38300, which div255 turns into
    // 150. A sum never exceeds 255 * 255, so no channel spills into the next.
    uint32_t dw = d | alphaIn, a = s >> 24, ia = 255 - a, out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= div255(((s >> sh) & 0xff) * a + ((dw >> sh) & 0xff) * ia) << sh;
    return (out & ~keepSource) | (s & keepSource);
}

// Starts at pixel `from`, so that copyAvx2 can hand over the pixels left after its groups of
// eight. Dropped pixels leave the target untouched.
template <int Mode, int Keep>
void copyPortable(const ColumnSpan& s, uint32_t from, uint32_t* dst) {
    const Reader r(s);
    const uint32_t n = s.n;
    for (uint32_t l = from; l < n; ++l) {
        uint32_t texel = r.texRow[r.cols[l]];
        uint32_t c = colourAt<Mode>(r, l, texel);
        if (Keep == 0 || keepAt<Keep>(r, texel)) dst[l] = c;
    }
}

template <int Mode, int Keep>
void gatherPortable(const ColumnSpan& s, uint32_t* color, uint8_t* keep) {
    const Reader r(s);
    const uint32_t n = s.n;
    for (uint32_t l = 0; l < n; ++l) {
        uint32_t texel = r.texRow[r.cols[l]];
        // The mask is all ones or zero, so its lowest bit is the 0 or 1 that the blend loops
        // expect. The colour is written for dropped pixels too, and only the keep byte tells that
        // it must not be used.
        keep[l] = uint8_t(keepAt<Keep>(r, texel) & 1);
        color[l] = colourAt<Mode>(r, l, texel);
    }
}

template <int Mode, int Keep>
void blendColumnsPortable(const ColumnSpan& s, uint32_t from, uint32_t* dst, uint32_t mask, uint32_t alphaIn,
                          uint32_t keepSource) {
    const Reader r(s);
    const uint32_t n = s.n;
    for (uint32_t l = from; l < n; ++l) {
        uint32_t texel = r.texRow[r.cols[l]];
        if (!keepAt<Keep>(r, texel)) continue;
        uint32_t out = sourceOver(colourAt<Mode>(r, l, texel), dst[l], alphaIn, keepSource);
        // Only the bits in the mask are replaced. The rest come from the stored destination, not
        // from the value with alphaIn merged in, so a forced alpha never reaches a channel that is
        // not written.
        dst[l] = (dst[l] & ~mask) | (out & mask);
    }
}

void blendSourceOverPortable(uint32_t* dst, const uint32_t* src, const uint8_t* keep, uint32_t from, uint32_t n,
                             uint32_t mask, uint32_t alphaIn, uint32_t keepSource) {
    for (uint32_t l = from; l < n; ++l) {
        if (!keep[l]) continue;
        uint32_t out = sourceOver(src[l], dst[l], alphaIn, keepSource);
        dst[l] = (dst[l] & ~mask) | (out & mask);
    }
}

#if defined(__SSE2__)
// Four pixels of source-over; k is all-ones where the pixel is kept.
inline __m128i sourceOver4(__m128i s, __m128i d0, __m128i k, __m128i vmask, __m128i valpha, __m128i vkeep) {
    const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128), c255 = _mm_set1_epi16(255);
    __m128i d = _mm_or_si128(d0, valpha);
    __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
    __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
    // Selector 0xff copies word 3 of each group of four, the pixel's alpha, over all its channels.
    __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xff), 0xff);
    __m128i ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xff), 0xff);
    // The largest sum is 255 * 255 + 128 = 65153, which fits in 16 unsigned bits, and the next
    // step adds at most 254 more. The low halves of the products are therefore exact, and the two
    // shifts below repeat div255 per channel.
    __m128i tl = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(c255, al))), c128);
    __m128i th = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(c255, ah))), c128);
    tl = _mm_srli_epi16(_mm_add_epi16(tl, _mm_srli_epi16(tl, 8)), 8);
    th = _mm_srli_epi16(_mm_add_epi16(th, _mm_srli_epi16(th, 8)), 8);
    __m128i out = _mm_packus_epi16(tl, th);
    out = _mm_or_si128(_mm_andnot_si128(vkeep, out), _mm_and_si128(s, vkeep));
    __m128i m = _mm_and_si128(k, vmask);
    return _mm_or_si128(_mm_andnot_si128(m, d0), _mm_and_si128(out, m));
}
#endif

#if defined(QOR_GPU_AVX2)
#define QOR_AVX2 __attribute__((target("avx2")))

// Eight pixels of source-over; k is all-ones where the pixel is kept. Plain: every channel
// written and blended (a write mask of all ones, no bits taken from the source unblended), so
// that neither the mask nor the source's bits are applied.
template <bool Plain = false>
QOR_AVX2 inline __m256i sourceOver8(__m256i s, __m256i d0, __m256i k, __m256i vmask, __m256i valpha, __m256i vkeep) {
    const __m256i zero = _mm256_setzero_si256(), c127 = _mm256_set1_epi16(127), c255 = _mm256_set1_epi16(255);
    // floor(t / 255) is the high half of t * 0x8081 shifted right by 7, for every t below 65536:
    // with t = x + 127 that is x / 255 rounded, which div255 gives, for every x up to 255 * 255.
    const __m256i reciprocal = _mm256_set1_epi16(int16_t(0x8081));
    // Each pixel's alpha byte in the four words of its channels, straight from the packed source:
    // pixels 0 and 1 of each half for the low words, 2 and 3 for the high ones.
    const __m256i alphaLow = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1,
                                              3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i alphaHigh = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                                               -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    __m256i d = _mm256_or_si256(d0, valpha);
    // The unpack instructions work within each 128-bit half, so the low part holds pixels 0, 1, 4
    // and 5 and the high part 2, 3, 6 and 7. The pack below also works within halves, which
    // restores the pixel order without a further permutation.
    __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
    __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    __m256i al = _mm256_shuffle_epi8(s, alphaLow);
    __m256i ah = _mm256_shuffle_epi8(s, alphaHigh);
    __m256i tl = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(c255, al))), c127);
    __m256i th = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(c255, ah))), c127);
    tl = _mm256_srli_epi16(_mm256_mulhi_epu16(tl, reciprocal), 7);
    th = _mm256_srli_epi16(_mm256_mulhi_epu16(th, reciprocal), 7);
    __m256i out = _mm256_packus_epi16(tl, th);
    // Plain ignores vmask and vkeep altogether, so it is correct only if the mask is all ones and
    // no source bits are kept. The alphaIn bits still count, as they were merged into d above.
    if constexpr (Plain) return _mm256_or_si256(_mm256_andnot_si256(k, d0), _mm256_and_si256(out, k));
    out = _mm256_blendv_epi8(out, s, vkeep);
    __m256i m = _mm256_and_si256(k, vmask);
    return _mm256_or_si256(_mm256_andnot_si256(m, d0), _mm256_and_si256(out, m));
}

// Source-over of eight pixels at out (k: all ones where a pixel is kept). Where every kept
// colour is opaque the blend gives the colours themselves (div255(255 * c) is c), so that their
// arithmetic is left out, and so is the read of the destination when every pixel is written whole.
template <bool Plain = false>
QOR_AVX2 inline void storeSourceOver8(__m256i* out, __m256i colour, __m256i k, __m256i vmask, __m256i valpha,
                                      __m256i vkeep) {
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i opaque = _mm256_cmpeq_epi32(_mm256_srli_epi32(colour, 24), _mm256_set1_epi32(0xff));
    // Every kept pixel opaque: no bit of k outside opaque.
    if (_mm256_testc_si256(opaque, k)) {
        // With alpha 255 the destination's factor is zero and the blended alpha is 255 too, so
        // neither valpha nor vkeep can change the result. Only the keep mask and the write mask
        // remain to be applied.
        const __m256i m = Plain ? k : _mm256_and_si256(k, vmask);
        if (_mm256_testc_si256(m, ones))
            _mm256_storeu_si256(out, colour);
        else
            _mm256_storeu_si256(out, _mm256_blendv_epi8(_mm256_loadu_si256(out), colour, m));
        return;
    }
    _mm256_storeu_si256(out, sourceOver8<Plain>(colour, _mm256_loadu_si256(out), k, vmask, valpha, vkeep));
}

// Colours and keep masks of pixels l..l+7.
template <int Mode, int Keep>
QOR_AVX2 inline void load8(const Reader& r, uint32_t l, __m256i& colour, __m256i& keep) {
    // Collects the pixels one by one, which works for any column order and for the table lookups
    // that window8 doesn't handle.
    uint32_t c[8], k[8];
    for (int i = 0; i < 8; ++i) {
        uint32_t texel = r.texRow[r.cols[l + i]];
        c[i] = colourAt<Mode>(r, l + i, texel);
        k[i] = keepAt<Keep>(r, texel);
    }
    colour = _mm256_setr_epi32(int(c[0]), int(c[1]), int(c[2]), int(c[3]), int(c[4]), int(c[5]), int(c[6]), int(c[7]));
    keep = _mm256_setr_epi32(int(k[0]), int(k[1]), int(k[2]), int(k[3]), int(k[4]), int(k[5]), int(k[6]), int(k[7]));
}

// Pixels l..l+7 from one window of eight texels when their columns fall inside it (texels
// drawn at least at their size, without a wrap inside the eight): one load and a permutation
// instead of eight loads. Keep is 0 (all kept) or 1 (the alpha threshold).
template <int Mode, int Keep>
QOR_AVX2 inline bool window8(const Reader& r, uint32_t width, uint32_t l, __m256i above, __m256i& colour, __m256i& keep) {
    const int32_t* c = r.cols + l;
    // Takes the smaller end as the start, so that a mirrored span, whose columns run downwards,
    // fits a window as well. The columns between the ends are checked below.
    int32_t base = c[0] < c[7] ? c[0] : c[7];
    if (base < 0) return false;
    // Near the row's end the window ends with the row: the last texels of a magnified texture
    // (every sprite's right edge) are read from one load as the rest are.
    if (uint32_t(base) + 8 > width) {
        if (width < 8) return false;
        // Moves the window back so that it doesn't read past the row. In a row of 20 texels,
        // columns from 15 on use a window starting at 12, and column 15 becomes index 3.
        base = int32_t(width) - 8;
    }
    __m256i idx = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c)), _mm256_set1_epi32(base));
    // Each index must lie in 0 to 7. Any higher bit fails the test, and a negative index has such
    // bits set. Columns 62, 63, 0 to 5 in a row of 64 give base 5 and an index of 57, so the
    // caller must load these pixels singly.
    if (!_mm256_testz_si256(idx, _mm256_set1_epi32(~7))) return false;
    __m256i texel = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.texRow + base)), idx);
    if constexpr (Mode == 0)
        colour = texel;
    else
        colour = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.convRow + base)), idx);
    // The threshold comparison is signed, which suits alpha values from 0 to 255 and a limit that
    // may be -1.
    if constexpr (Keep == 0)
        keep = _mm256_set1_epi32(-1);
    else
        keep = _mm256_cmpgt_epi32(_mm256_srli_epi32(texel, 24), above);
    return true;
}

// Keep: 0 all kept, 1 the alpha threshold (windowed loads for both), 2 the tables.
template <int Mode, int Keep>
QOR_AVX2 void copyAvx2(const ColumnSpan& s, uint32_t* dst) {
    const Reader r(s);
    const uint32_t n = s.n, width = s.texWidth;
    const __m256i above = _mm256_set1_epi32(s.keep->alphaAbove);
    uint32_t l = 0;
    for (; l + 8 <= n; l += 8) {
        __m256i colour, keep;
        // When the eight columns don't fit a window, this group alone is copied pixel by pixel,
        // and the next group tries a window again.
        if (!window8<Mode, Keep>(r, width, l, above, colour, keep)) {
            for (uint32_t i = l; i < l + 8; ++i) {
                uint32_t texel = r.texRow[r.cols[i]];
                uint32_t cv = colourAt<Mode>(r, i, texel);
                if (keepAt<Keep == 0 ? 0 : 1>(r, texel)) dst[i] = cv;
            }
            continue;
        }
        __m256i* out = reinterpret_cast<__m256i*>(dst + l);
        if constexpr (Keep == 0)
            _mm256_storeu_si256(out, colour);
        else
            _mm256_storeu_si256(out, _mm256_blendv_epi8(_mm256_loadu_si256(out), colour, keep));
    }
    // The remaining pixels, fewer than eight, use the alpha table. It agrees with the threshold
    // comparison because only spans with keep->threshold set come here.
    copyPortable<Mode, Keep == 0 ? 0 : 1>(s, l, dst);
}

// Source-over of the last m < 8 pixels of a span: the lanes past the span are neither read
// nor written.
template <int Mode, int Keep>
QOR_AVX2 inline void blendTail8(const Reader& r, uint32_t l, uint32_t m, uint32_t* dst, __m256i vmask, __m256i valpha,
                                __m256i vkeep) {
    // The arrays start at zero, so lanes from m on have a zero keep mask and no lane bit. The
    // masked load and store then leave the memory behind the span alone, which a full eight-pixel
    // store would overwrite.
    alignas(32) uint32_t c[8] = {}, k[8] = {};
    alignas(32) int32_t lanes[8] = {};
    for (uint32_t i = 0; i < m; ++i) {
        uint32_t texel = r.texRow[r.cols[l + i]];
        c[i] = colourAt<Mode>(r, l + i, texel);
        k[i] = keepAt<Keep>(r, texel);
        lanes[i] = -1;
    }
    __m256i keep = _mm256_load_si256(reinterpret_cast<const __m256i*>(k));
    if (_mm256_testz_si256(keep, keep)) return;
    __m256i lane = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    int* out = reinterpret_cast<int*>(dst + l);
    __m256i d0 = _mm256_maskload_epi32(out, lane);
    __m256i colour = _mm256_load_si256(reinterpret_cast<const __m256i*>(c));
    _mm256_maskstore_epi32(out, lane, sourceOver8(colour, d0, keep, vmask, valpha, vkeep));
}

template <int Mode, int Keep, bool Plain>
QOR_AVX2 void blendWindowAvx2(const ColumnSpan& s, uint32_t* dst, uint32_t mask, uint32_t alphaIn, uint32_t keepSource) {
    const __m256i vmask = _mm256_set1_epi32(int32_t(mask)), valpha = _mm256_set1_epi32(int32_t(alphaIn));
    const __m256i vkeep = _mm256_set1_epi32(int32_t(keepSource));
    const Reader r(s);
    const uint32_t n = s.n, width = s.texWidth;
    const __m256i above = _mm256_set1_epi32(s.keep->alphaAbove);
    uint32_t l = 0;
    for (; l + 8 <= n; l += 8) {
        __m256i colour, keep;
        if (!window8<Mode, Keep>(r, width, l, above, colour, keep)) load8<Mode, Keep == 0 ? 0 : 1>(r, l, colour, keep);
        // A group with no kept pixel is skipped before the destination is touched. For Keep 0 the
        // test falls away at compile time.
        if (Keep != 0 && _mm256_testz_si256(keep, keep)) continue;
        storeSourceOver8<Plain>(reinterpret_cast<__m256i*>(dst + l), colour, keep, vmask, valpha, vkeep);
    }
    // The tail uses the general blend even when Plain is set. With a full mask and no kept source
    // bits it gives the same colours.
    if (l < n) blendTail8<Mode, Keep == 0 ? 0 : 1>(r, l, n - l, dst, vmask, valpha, vkeep);
}

template <int Mode, int Keep>
QOR_AVX2 void blendColumnsAvx2(const ColumnSpan& s, uint32_t* dst, uint32_t mask, uint32_t alphaIn, uint32_t keepSource) {
    const __m256i vmask = _mm256_set1_epi32(int32_t(mask)), valpha = _mm256_set1_epi32(int32_t(alphaIn));
    const __m256i vkeep = _mm256_set1_epi32(int32_t(keepSource));
    const Reader r(s);
    const uint32_t n = s.n;
    uint32_t l = 0;
    for (; l + 8 <= n; l += 8) {
        __m256i colour, keep;
        // Mode 2 and spans whose keep mask is no simple threshold come here, so every group is
        // loaded through the tables.
        load8<Mode, Keep>(r, l, colour, keep);
        if (Keep != 0 && _mm256_testz_si256(keep, keep)) continue;
        storeSourceOver8(reinterpret_cast<__m256i*>(dst + l), colour, keep, vmask, valpha, vkeep);
    }
    if (l < n) blendTail8<Mode, Keep>(r, l, n - l, dst, vmask, valpha, vkeep);
}

QOR_AVX2 void blendSourceOverAvx2(uint32_t* dst, const uint32_t* src, const uint8_t* keep, uint32_t n, uint32_t mask,
                                  uint32_t alphaIn, uint32_t keepSource) {
    const __m256i vmask = _mm256_set1_epi32(int32_t(mask)), valpha = _mm256_set1_epi32(int32_t(alphaIn));
    const __m256i vkeep = _mm256_set1_epi32(int32_t(keepSource));
    const __m256i zero = _mm256_setzero_si256();
    uint32_t l = 0;
    for (; l + 8 <= n; l += 8) {
        uint64_t k8;
        std::memcpy(&k8, keep + l, 8);
        // Looks at eight keep bytes at once and skips the group if all are zero. Otherwise each
        // byte is widened to 32 bits, and any nonzero value becomes an all-ones mask.
        if (k8 == 0) continue;
        __m256i k = _mm256_cmpgt_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + l))), zero);
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + l));
        __m256i* out = reinterpret_cast<__m256i*>(dst + l);
        _mm256_storeu_si256(out, sourceOver8(s, _mm256_loadu_si256(out), k, vmask, valpha, vkeep));
    }
    blendSourceOverPortable(dst, src, keep, l, n, mask, alphaIn, keepSource);
}

// floor(f * 256 + 0.5) - shift of four screen positions, exact in double as roundHalfUp is.
QOR_AVX2 inline __m256d snap4(__m128 f, __m256d shift) {
    const __m256d scaled = _mm256_mul_pd(_mm256_cvtps_pd(f), _mm256_set1_pd(256.0));
    // Adding a half before the floor rounds ties upwards, for negative values as well: 2.5 steps
    // become 3 and -2.5 become -2. A position of 10.25 is 2624 steps before the shift is taken
    // off.
    return _mm256_sub_pd(_mm256_floor_pd(_mm256_add_pd(scaled, _mm256_set1_pd(0.5))), shift);
}

// Eight vertices side by side: lane l is vertex l, with each vertex's own operations in order.
QOR_AVX2 void placeVerticesAvx2(const VertexPlacement& placement, const Float4* in, uint32_t count,
                                const ScreenMapping& m, Float4* out, VertexCode* codes) {
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), guard = _mm256_set1_ps(kGuardBand);
    const __m256 wMin = _mm256_set1_ps(1.0e-6f);
    const __m256 originX = _mm256_set1_ps(m.x), originY = _mm256_set1_ps(m.y);
    const __m256 halfWidth = _mm256_set1_ps(m.halfWidth), halfHeight = _mm256_set1_ps(m.halfHeight);
    const __m256d shift = _mm256_set1_pd(double(m.centreShift));
    const __m256d right = _mm256_set1_pd(256.0 * (double(m.clip.right) - 1.0)), left = _mm256_set1_pd(256.0 * m.clip.left);
    const __m256d bottom = _mm256_set1_pd(256.0 * (double(m.clip.bottom) - 1.0)), top = _mm256_set1_pd(256.0 * m.clip.top);
    const uint32_t stages = placement.stages();
    uint32_t v = 0;
    for (; v + 8 <= count; v += 8) {
        __m128 a0 = _mm_loadu_ps(in[v].v), a1 = _mm_loadu_ps(in[v + 1].v), a2 = _mm_loadu_ps(in[v + 2].v),
               a3 = _mm_loadu_ps(in[v + 3].v);
        __m128 b0 = _mm_loadu_ps(in[v + 4].v), b1 = _mm_loadu_ps(in[v + 5].v), b2 = _mm_loadu_ps(in[v + 6].v),
               b3 = _mm_loadu_ps(in[v + 7].v);
        // Turns four vertices of x, y, z, w into four vectors of one component each. Afterwards
        // p[0] holds the x of all eight vertices, p[1] the y, and so on.
        _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
        _MM_TRANSPOSE4_PS(b0, b1, b2, b3);
        __m256 p[4] = {_mm256_set_m128(b0, a0), _mm256_set_m128(b1, a1), _mm256_set_m128(b2, a2),
                       _mm256_set_m128(b3, a3)};
        for (uint32_t st = 0; st < stages; ++st) {
            // Every new component needs all four old ones, so the results are collected in r and
            // copied to p only after the last is done. The second stage then starts from the first
            // one's result.
            __m256 r[4];
            for (uint32_t c = 0; c < 4; ++c) {
                // Keeps separate multiplications and additions in the order x, y, z, w. Another
                // order of the sum or a fused multiply-add could round differently.
                __m256 acc = _mm256_mul_ps(p[0], _mm256_set1_ps(placement.factor(st, 0, c)));
                acc = _mm256_add_ps(acc, _mm256_mul_ps(p[1], _mm256_set1_ps(placement.factor(st, 1, c))));
                acc = _mm256_add_ps(acc, _mm256_mul_ps(p[2], _mm256_set1_ps(placement.factor(st, 2, c))));
                acc = _mm256_add_ps(acc, _mm256_mul_ps(p[3], _mm256_set1_ps(placement.factor(st, 3, c))));
                r[c] = acc;
            }
            for (uint32_t c = 0; c < 4; ++c) p[c] = r[c];
        }
        {
            __m128 c0 = _mm256_castps256_ps128(p[0]), c1 = _mm256_castps256_ps128(p[1]),
                   c2 = _mm256_castps256_ps128(p[2]), c3 = _mm256_castps256_ps128(p[3]);
            __m128 d0 = _mm256_extractf128_ps(p[0], 1), d1 = _mm256_extractf128_ps(p[1], 1),
                   d2 = _mm256_extractf128_ps(p[2], 1), d3 = _mm256_extractf128_ps(p[3], 1);
            _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
            _MM_TRANSPOSE4_PS(d0, d1, d2, d3);
            _mm_storeu_ps(out[v].v, c0);
            _mm_storeu_ps(out[v + 1].v, c1);
            _mm_storeu_ps(out[v + 2].v, c2);
            _mm_storeu_ps(out[v + 3].v, c3);
            _mm_storeu_ps(out[v + 4].v, d0);
            _mm_storeu_ps(out[v + 5].v, d1);
            _mm_storeu_ps(out[v + 6].v, d2);
            _mm_storeu_ps(out[v + 7].v, d3);
        }
        // The outcode: a plane's bit where its distance is not at least 0 (NaN included).
        const __m256 gw = _mm256_mul_ps(guard, p[3]);
        // The position in this array is the bit number in the outcode. A vertex with w = 1 and z =
        // 1.5 has -0.5 at index 1 and gets the value 2. The leftover vertices get their codes from
        // codeVertex into the same array, so a reordering here would have to match it.
        const __m256 dist[7] = {p[2],
                                _mm256_sub_ps(p[3], p[2]),
                                _mm256_sub_ps(gw, p[0]),
                                _mm256_add_ps(gw, p[0]),
                                _mm256_sub_ps(gw, p[1]),
                                _mm256_add_ps(gw, p[1]),
                                _mm256_sub_ps(p[3], wMin)};
        __m256i code = _mm256_setzero_si256();
        for (int pl = 0; pl < 7; ++pl)
            code = _mm256_or_si256(code, _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(dist[pl], zero, _CMP_NGE_UQ)),
                                                          _mm256_set1_epi32(1 << pl)));
        alignas(32) uint32_t outcodes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(outcodes), code);
        // Snapping: 1 / w is exactly 1 where w is 1, as the scalar path takes it.
        const __m256 iw = _mm256_div_ps(one, p[3]);
        // Maps x / w from -1..1 to the width and y / w with its direction reversed, so +1 lands on
        // originY. With x / w = 0.5 and a half width of 320, x is originX + 480.
        const __m256 sx = _mm256_add_ps(originX, _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(p[0], iw), one), halfWidth));
        const __m256 sy = _mm256_add_ps(originY, _mm256_mul_ps(_mm256_sub_ps(one, _mm256_mul_ps(p[1], iw)), halfHeight));
        alignas(32) double snapped[4][4];  // x of lanes 0-3, 4-7, then y, less the centre shift
        alignas(32) int64_t beyond[2][4];
        // Doubles fit four to a register, so the eight vertices are snapped in two halves: h = 0
        // for lanes 0 to 3 and h = 1 for lanes 4 to 7.
        for (int h = 0; h < 2; ++h) {
            const __m256d x = snap4(h ? _mm256_extractf128_ps(sx, 1) : _mm256_castps256_ps128(sx), shift);
            const __m256d y = snap4(h ? _mm256_extractf128_ps(sy, 1) : _mm256_castps256_ps128(sy), shift);
            _mm256_store_pd(snapped[h], x);
            _mm256_store_pd(snapped[2 + h], y);
            // beyondSides on whole numbers of steps: ceil(x / 256) > r - 1 is x > 256 (r - 1), and
            // floor(x / 256) < l is x < 256 l.
            __m256i b = _mm256_and_si256(_mm256_castpd_si256(_mm256_cmp_pd(x, right, _CMP_GT_OQ)),
                                         _mm256_set1_epi64x(kBeyondRight));
            b = _mm256_or_si256(b, _mm256_and_si256(_mm256_castpd_si256(_mm256_cmp_pd(x, left, _CMP_LT_OQ)),
                                                    _mm256_set1_epi64x(kBeyondLeft)));
            b = _mm256_or_si256(b, _mm256_and_si256(_mm256_castpd_si256(_mm256_cmp_pd(y, bottom, _CMP_GT_OQ)),
                                                    _mm256_set1_epi64x(kBeyondBottom)));
            b = _mm256_or_si256(b, _mm256_and_si256(_mm256_castpd_si256(_mm256_cmp_pd(y, top, _CMP_LT_OQ)),
                                                    _mm256_set1_epi64x(kBeyondTop)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(beyond[h]), b);
        }
        for (uint32_t l = 0; l < 8; ++l) {
            VertexCode& vc = codes[v + l];
            vc.outcode = outcodes[l];
            // The integer conversion is reached only with an outcode of zero. For a rejected
            // vertex the snapped value may be NaN or infinite, and converting that to int64_t is
            // undefined.
            if (vc.outcode != 0) {
                vc.beyond = 0;
                vc.xi = vc.yi = 0;
                continue;
            }
            vc.xi = int64_t(snapped[l / 4][l % 4]);
            vc.yi = int64_t(snapped[2 + l / 4][l % 4]);
            vc.beyond = uint32_t(beyond[l / 4][l % 4]);
        }
    }
    // Up to seven leftover vertices go through the scalar functions one at a time.
    for (; v < count; ++v) {
        placement.place(in[v].v, out[v].v);
        codeVertex(out[v].v, m, codes[v]);
    }
}
#endif

} // namespace

bool kernelIsaAvailable(KernelIsa isa) {
    if (isa == KernelIsa::Baseline) return true;
#if defined(QOR_GPU_AVX2)
    // The processor is asked once, and the answer is kept for later calls.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

KernelIsa bestKernelIsa() {
    static const KernelIsa best = kernelIsaAvailable(KernelIsa::Avx2) ? KernelIsa::Avx2 : KernelIsa::Baseline;
    return best;
}

// The windowed vector kernels take the texel or converted colours with no lane kill and an
// alpha threshold; the rest run the scalar loops.
static bool windowed(const ColumnSpan& s) { return modeOf(s) != 2 && s.keep->threshold; }

void copyColumns(const ColumnSpan& s, uint32_t* dst, KernelIsa isa) {
#if defined(QOR_GPU_AVX2)
    // Availability is checked again here, so a caller that asks for AVX2 on a processor without it
    // gets the portable loop and not an illegal instruction. Spans that are not windowed also run
    // the portable loop.
    if (isa == KernelIsa::Avx2 && kernelIsaAvailable(isa) && windowed(s)) {
        const bool all = s.keep->keepsAll;
        if (s.convRow) all ? copyAvx2<1, 0>(s, dst) : copyAvx2<1, 1>(s, dst);
        else all ? copyAvx2<0, 0>(s, dst) : copyAvx2<0, 1>(s, dst);
        return;
    }
#endif
    (void)isa;
    dispatch(s, [&]<int Mode, int Keep>() { copyPortable<Mode, Keep>(s, 0, dst); });
}

void gatherColumns(const ColumnSpan& s, uint32_t* color, uint8_t* keep) {
    dispatch(s, [&]<int Mode, int Keep>() { gatherPortable<Mode, Keep>(s, color, keep); });
}

void blendColumns(const ColumnSpan& s, uint32_t* dst, uint32_t mask, uint32_t alphaIn, bool sourceAlpha, KernelIsa isa) {
    // With sourceAlpha set, the alpha byte is taken from the source as it is, and only red, green
    // and blue are blended.
    const uint32_t keepSource = sourceAlpha ? 0xff000000u : 0u;
#if defined(QOR_GPU_AVX2)
    if (isa == KernelIsa::Avx2 && kernelIsaAvailable(isa)) {
        if (windowed(s)) {
            const bool all = s.keep->keepsAll;
            // Most blends write every channel and blend alpha too: their loop is one without the
            // write mask and the source's bits.
            const bool plain = mask == ~0u && keepSource == 0;
            auto blend = [&]<int Mode, int Keep>() {
                plain ? blendWindowAvx2<Mode, Keep, true>(s, dst, mask, alphaIn, keepSource)
                      : blendWindowAvx2<Mode, Keep, false>(s, dst, mask, alphaIn, keepSource);
            };
            if (s.convRow)
                all ? blend.template operator()<1, 0>() : blend.template operator()<1, 1>();
            else
                all ? blend.template operator()<0, 0>() : blend.template operator()<0, 1>();
        } else {
            dispatch(s, [&]<int Mode, int Keep>() { blendColumnsAvx2<Mode, Keep>(s, dst, mask, alphaIn, keepSource); });
        }
        return;
    }
#endif
    (void)isa;
    // Colours gathered per chunk, then blended four at a time where the machine allows.
    alignas(16) uint32_t colour[64];
    uint8_t keep[64];
    // Works in chunks of 64 to bound the buffers: 150 pixels are handled as 64, 64 and 22. Only
    // the column pointer moves forward, since the rows are indexed by column and not by pixel.
    for (uint32_t at = 0; at < s.n; at += 64) {
        ColumnSpan part = s;
        part.cols = s.cols + at;
        part.n = s.n - at < 64 ? s.n - at : 64;
        gatherColumns(part, colour, keep);
        blendSourceOver(dst + at, colour, keep, part.n, mask, alphaIn, sourceAlpha, KernelIsa::Baseline);
    }
}

void blendSourceOver(uint32_t* dst, const uint32_t* src, const uint8_t* keep, uint32_t n, uint32_t mask, uint32_t alphaIn,
                     bool sourceAlpha, KernelIsa isa) {
    const uint32_t keepSource = sourceAlpha ? 0xff000000u : 0u;
#if defined(QOR_GPU_AVX2)
    if (isa == KernelIsa::Avx2 && kernelIsaAvailable(isa)) {
        blendSourceOverAvx2(dst, src, keep, n, mask, alphaIn, keepSource);
        return;
    }
#endif
    (void)isa;
    uint32_t l = 0;
#if defined(__SSE2__)
    const __m128i vmask = _mm_set1_epi32(int32_t(mask)), valpha = _mm_set1_epi32(int32_t(alphaIn));
    const __m128i vkeep = _mm_set1_epi32(int32_t(keepSource));
    const __m128i zero = _mm_setzero_si128();
    for (; l + 4 <= n; l += 4) {
        uint32_t k4;
        std::memcpy(&k4, keep + l, 4);
        if (k4 == 0) continue;
        // Two unpackings with zero widen each keep byte to 32 bits, and the comparison turns any
        // nonzero value into an all-ones mask.
        __m128i k = _mm_cmpgt_epi32(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(k4)), zero), zero), zero);
        __m128i* out = reinterpret_cast<__m128i*>(dst + l);
        _mm_storeu_si128(out, sourceOver4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + l)), _mm_loadu_si128(out),
                                          k, vmask, valpha, vkeep));
    }
#endif
    blendSourceOverPortable(dst, src, keep, l, n, mask, alphaIn, keepSource);
}

// Filters in two passes: the two texel rows are mixed first, for columns lo to hi only, and each
// output pixel then mixes two columns of that result. The buffer `rows` must hold four values for
// each of these columns, both columns of every tap must lie between lo and hi, and weightB must
// not exceed 256.
void filterLinearRow(const LinearRow& r, uint16_t* rows, uint32_t* out) {
    const uint32_t wb = r.weightB, wa = 256 - wb, count = r.hi - r.lo + 1;
    const uint32_t* a = r.rowA + r.lo;
    const uint32_t* b = r.rowB + r.lo;
    // Rows first: per channel a * (256 - wb) + b * wb, at most 255 * 256, so 16 bits hold it.
    uint32_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), vwa = _mm_set1_epi16(int16_t(wa)), vwb = _mm_set1_epi16(int16_t(wb));
    for (; x + 4 <= count; x += 4) {
        __m128i ta = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        __m128i tb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(ta, zero), vwa),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(tb, zero), vwb));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(ta, zero), vwa),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(tb, zero), vwb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + 4 * x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + 4 * x + 8), hi);
    }
#endif
    for (; x < count; ++x)
        for (uint32_t c = 0; c < 4; ++c)
            rows[4 * x + c] = uint16_t(((a[x] >> (8 * c)) & 0xff) * wa + ((b[x] >> (8 * c)) & 0xff) * wb);
    // Then the columns: 32-bit sums, rounded and scaled back to bytes.
    const LinearTap* taps = r.taps;
    uint32_t l = 0;
#if defined(__SSE2__)
    // The two weights together scale by 256 * 256, so the half added for rounding is 32768. A
    // channel with mixed rows 32000 and 25600 and weight 128 sums to 7372800, which is 112.5 *
    // 65536, and rounds to 113.
    const __m128i round = _mm_set1_epi32(32768);
    for (; l + 2 <= r.n; l += 2) {
        const LinearTap& t0 = taps[l];
        const LinearTap& t1 = taps[l + 1];
        __m128i va = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + 4 * (t0.first - r.lo))),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + 4 * (t1.first - r.lo))));
        __m128i vb = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + 4 * (t0.second - r.lo))),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + 4 * (t1.second - r.lo))));
        const int16_t f0 = int16_t(t0.weight), f1 = int16_t(t1.weight);
        const int16_t g0 = int16_t(256 - t0.weight), g1 = int16_t(256 - t1.weight);
        __m128i wA = _mm_setr_epi16(g0, g0, g0, g0, g1, g1, g1, g1);
        __m128i wB = _mm_setr_epi16(f0, f0, f0, f0, f1, f1, f1, f1);
        // The products need 32 bits, so low and high halves are computed apart and interleaved.
        // The high half must be the unsigned form, because row values reach 65280 and would count
        // as negative in a signed multiplication.
        __m128i pl = _mm_mullo_epi16(va, wA), ph = _mm_mulhi_epu16(va, wA);
        __m128i ql = _mm_mullo_epi16(vb, wB), qh = _mm_mulhi_epu16(vb, wB);
        __m128i s0 = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(pl, ph), _mm_unpacklo_epi16(ql, qh)), round);
        __m128i s1 = _mm_add_epi32(_mm_add_epi32(_mm_unpackhi_epi16(pl, ph), _mm_unpackhi_epi16(ql, qh)), round);
        // After the shift each sum is at most 255, so neither the signed nor the unsigned packing
        // clamps anything. The low eight bytes are the two finished pixels.
        __m128i words = _mm_packs_epi32(_mm_srli_epi32(s0, 16), _mm_srli_epi32(s1, 16));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + l), _mm_packus_epi16(words, words));
    }
#endif
    for (; l < r.n; ++l) {
        const LinearTap& t = taps[l];
        const uint16_t* va = rows + 4 * (t.first - r.lo);
        const uint16_t* vb = rows + 4 * (t.second - r.lo);
        const uint32_t f = uint32_t(t.weight), g = 256 - f;
        uint32_t word = 0;
        for (uint32_t c = 0; c < 4; ++c) word |= ((uint32_t(va[c]) * g + uint32_t(vb[c]) * f + 32768u) >> 16) << (8 * c);
        out[l] = word;
    }
}

void placeVertices(const VertexPlacement& placement, const Float4* positions, uint32_t count, const ScreenMapping& m,
                   Float4* placed, VertexCode* codes, KernelIsa isa) {
#if defined(QOR_GPU_AVX2)
    if (isa == KernelIsa::Avx2 && kernelIsaAvailable(isa)) {
        placeVerticesAvx2(placement, positions, count, m, placed, codes);
        return;
    }
#endif
    (void)isa;
    // The baseline handles each vertex completely before the next: codeVertex reads the placed
    // position, so place has to come first.
    for (uint32_t v = 0; v < count; ++v) {
        placement.place(positions[v].v, placed[v].v);
        codeVertex(placed[v].v, m, codes[v]);
    }
}

} // namespace gpu
