/*
 * Decodes QSC1 bytes into checked programs, and builds such bytes by hand. ShaderProgram::create
 * reads the code once, front to back, through Reader, and gathers on the way which constants and
 * how many temporaries the program touches. ShaderAssembler works the other way: it collects
 * declarations, literals and instructions, and finish writes them in the order in which create
 * reads them, so a change to the layout has to be made on both sides. The built-in programs come
 * back as bytes and still have to go through create.
 */
#include "platform/gpu/ShaderCode.h"

#include <algorithm>
#include <cstring>

namespace gpu {

namespace {

// Reads little-endian values at a moving position. The read methods do not test bounds themselves:
// create asks has(12) for the header and then compares the code length with the counts, which
// covers the reads after it.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : b_(b) {}
    bool has(size_t n) const { return pos_ + n <= b_.size(); }
    uint8_t u8() { return b_[pos_++]; }
    uint16_t u16() {
        uint16_t v = uint16_t(b_[pos_] | b_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    float f32() {
        uint32_t v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                     uint32_t(b_[pos_ + 3]) << 24;
        pos_ += 4;
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }

private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

// Returns false so that it can stand before a comma: in return fail(error, text), nullptr the call
// runs first and the null pointer is what gets returned.
bool fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

// The bound a register index has to stay below. c230 passes in a vertex program (256 registers)
// and fails in a pixel program (224). Without literals their bound is 0, so a literal source is
// rejected whatever its index.
uint32_t fileSize(RegFile f, ShaderStage stage, uint32_t literalCount) {
    switch (f) {
    case RegFile::Temp: return kTempCount;
    case RegFile::Input: return kInputCount;
    case RegFile::Const: return stage == ShaderStage::Vertex ? kVertexConstCount : kPixelConstCount;
    case RegFile::Literal: return literalCount;
    case RegFile::Output: return kOutputCount;
    case RegFile::Sampler: return kSamplerCount;
    }
    return 0;
}

} // namespace

// How many of the three encoded sources an operation reads. A new operation falls into the default
// of two, so one with another count needs its own case.
uint32_t sourceCount(Op op) {
    switch (op) {
    case Op::Nop: return 0;
    case Op::Mov: case Op::Rcp: case Op::Rsq: case Op::Frc: case Op::Flr: case Op::Kil: case Op::Exp:
    case Op::Log: return 1;
    case Op::Mad: case Op::Cmp: case Op::Lrp: return 3;
    default: return 2;
    }
}

std::shared_ptr<const ShaderProgram> ShaderProgram::create(std::span<const uint8_t> code, std::string* error) {
    auto prog = std::make_shared<ShaderProgram>();
    Reader rd(code);
    if (!rd.has(12)) return fail(error, "code shorter than its header"), nullptr;
    if (rd.u8() != 'Q' || rd.u8() != 'S' || rd.u8() != 'C' || rd.u8() != '1')
        return fail(error, "not program code"), nullptr;
    uint8_t stage = rd.u8();
    uint32_t declCount = rd.u8(), litCount = rd.u8();
    rd.u8();
    uint32_t instrCount = rd.u16();
    rd.u16();
    if (stage > 1) return fail(error, "unknown stage"), nullptr;
    // The counts are bounded before they enter the size sum. At the limits it is 12 + 4*32 + 16*64
    // + 16*4096 = 66700, far from overflowing 32 bits. The exact match that follows rules out both
    // short code and trailing bytes.
    if (declCount > 32 || litCount > 64 || instrCount == 0 || instrCount > 4096)
        return fail(error, "counts out of range"), nullptr;
    if (code.size() != 12 + 4 * declCount + 16 * litCount + 16 * instrCount)
        return fail(error, "code length does not match its counts"), nullptr;
    prog->stage_ = ShaderStage(stage);

    bool haveMain = false;
    for (uint32_t i = 0; i < declCount; ++i) {
        Declaration d;
        d.kind = rd.u8();
        d.reg = rd.u8();
        uint8_t usage = rd.u8();
        d.usageIndex = rd.u8();
        if (d.kind > 2 || usage > uint8_t(Usage::Tangent)) return fail(error, "bad declaration"), nullptr;
        d.usage = Usage(usage);
        uint32_t limit = d.kind == 0 ? kInputCount : d.kind == 1 ? kOutputCount : kSamplerCount;
        if (d.reg >= limit) return fail(error, "declared register out of range"), nullptr;
        // Two declarations of one kind may not share a register. Inputs and outputs may not share
        // a usage and index either, since linking finds them by that pair.
        for (const Declaration& o : prog->decls_)
            if (o.kind == d.kind && (o.reg == d.reg || (d.kind != 2 && o.usage == d.usage && o.usageIndex == d.usageIndex)))
                return fail(error, "declaration repeated"), nullptr;
        bool isMain = d.kind == 1 && d.usageIndex == 0 &&
                      d.usage == (prog->stage_ == ShaderStage::Vertex ? Usage::Position : Usage::Color);
        if (isMain) {
            haveMain = true;
            prog->mainOutput_ = d.reg;
        }
        prog->decls_.push_back(d);
    }
    if (!haveMain)
        return fail(error, prog->stage_ == ShaderStage::Vertex ? "no position output" : "no colour output"), nullptr;
    for (uint32_t i = 0; i < litCount; ++i) {
        std::array<float, 4> l;
        for (float& f : l) f = rd.f32();
        prog->literals_.push_back(l);
    }
    std::vector<bool> constUsed(kVertexConstCount, false);
    for (uint32_t i = 0; i < instrCount; ++i) {
        Instruction in;
        uint8_t op = rd.u8(), df = rd.u8();
        in.dstIndex = rd.u8();
        uint8_t mask = rd.u8();
        if (op >= kOpCount) return fail(error, "unknown opcode"), nullptr;
        in.op = Op(op);
        if (mask & 0xe0) return fail(error, "bad write mask"), nullptr;
        in.writeMask = mask & 0xf;
        in.saturate = (mask & 0x10) != 0;
        // All three sources are read even where the operation uses fewer, as an instruction has a
        // fixed size. The file number is checked here, before the cast; index and modifiers are
        // checked below for the sources in use.
        for (SrcOperand& s : in.src) {
            uint8_t f = rd.u8();
            s.index = rd.u8();
            s.swizzle = rd.u8();
            s.modifiers = rd.u8();
            if (f > uint8_t(RegFile::Sampler)) return fail(error, "bad source file"), nullptr;
            s.file = RegFile(f);
        }
        if (in.op == Op::Tex && prog->stage_ != ShaderStage::Pixel) return fail(error, "tex outside a pixel program"), nullptr;
        if (in.op == Op::Kil && prog->stage_ != ShaderStage::Pixel) return fail(error, "kil outside a pixel program"), nullptr;
        // nop and kil have no destination, so the file byte is ignored and the register does not
        // count towards tempsUsed_. The write mask still matters to kil, as it selects the
        // components tested.
        bool writes = in.op != Op::Nop && in.op != Op::Kil;
        if (writes) {
            if (df != uint8_t(RegFile::Temp) && df != uint8_t(RegFile::Output))
                return fail(error, "destination must be a temporary or an output"), nullptr;
            in.dstFile = RegFile(df);
            if (in.dstIndex >= fileSize(in.dstFile, prog->stage_, litCount))
                return fail(error, "destination register out of range"), nullptr;
            // The highest temporary touched plus one, not a count of distinct ones: a program
            // using r0 and r5 gets 6.
            if (in.dstFile == RegFile::Temp) prog->tempsUsed_ = std::max<uint32_t>(prog->tempsUsed_, in.dstIndex + 1u);
        }
        uint32_t n = sourceCount(in.op);
        for (uint32_t k = 0; k < n; ++k) {
            const SrcOperand& s = in.src[k];
            bool samplerSlot = in.op == Op::Tex && k == 1;
            if (samplerSlot != (s.file == RegFile::Sampler)) return fail(error, "sampler in the wrong place"), nullptr;
            if (s.modifiers & ~3u) return fail(error, "bad source modifier"), nullptr;
            if (s.index >= fileSize(s.file, prog->stage_, litCount)) return fail(error, "source register out of range"), nullptr;
            if (s.file == RegFile::Const) constUsed[s.index] = true;
            if (s.file == RegFile::Temp) prog->tempsUsed_ = std::max<uint32_t>(prog->tempsUsed_, s.index + 1u);
        }
        prog->code_.push_back(in);
    }
    for (uint32_t i = 0; i < kVertexConstCount; ++i)
        if (constUsed[i]) prog->constantsUsed_.push_back(uint8_t(i));
    return prog;
}

// Reads up to four letters into a mask or a swizzle. "xy" gives mask 3, or swizzle 0x54: x in bits
// 0-1, y in bits 2-3, and y again in the two places left. "w" gives swizzle 0xff.
static uint8_t parseComponents(const char* comps, bool asMask) {
    uint8_t mask = 0, swz = 0;
    int n = 0, last = 0;
    for (const char* p = comps; *p && n < 4; ++p, ++n) {
        int c = *p == 'x' || *p == 'r' ? 0 : *p == 'y' || *p == 'g' ? 1 : *p == 'z' || *p == 'b' ? 2 : 3;
        mask |= uint8_t(1 << c);
        swz |= uint8_t(c << (2 * n));
        last = c;
    }
    for (; n < 4; ++n) swz |= uint8_t(last << (2 * n));
    return asMask ? mask : swz;
}

AsmDst AsmDst::m(const char* comps) const {
    AsmDst d = *this;
    d.mask = parseComponents(comps, true);
    return d;
}

AsmSrc AsmSrc::s(const char* comps) const {
    AsmSrc r = *this;
    r.swizzle = parseComponents(comps, false);
    return r;
}

void ShaderAssembler::input(uint8_t reg, Usage usage, uint8_t usageIndex) { decls_.push_back({0, reg, usage, usageIndex}); }
void ShaderAssembler::output(uint8_t reg, Usage usage, uint8_t usageIndex) { decls_.push_back({1, reg, usage, usageIndex}); }
void ShaderAssembler::sampler(uint8_t reg) { decls_.push_back({2, reg, Usage::Position, 0}); }

// The operand's index is the literal's position in the order of the calls. Equal values are not
// merged, so a caller that numbers its literals itself can rely on that order.
ShaderAssembler::Src ShaderAssembler::literal(float x, float y, float z, float w) {
    literals_.push_back({x, y, z, w});
    return {RegFile::Literal, uint8_t(literals_.size() - 1)};
}

void ShaderAssembler::op(Op op, Dst d, Src a, Src b, Src c) {
    Instruction in;
    in.op = op;
    in.dstFile = d.file;
    in.dstIndex = d.index;
    in.writeMask = d.mask;
    in.saturate = d.sat;
    const Src* srcs[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) in.src[k] = {srcs[k]->file, srcs[k]->index, srcs[k]->swizzle, srcs[k]->mods};
    code_.push_back(in);
}

// Nothing is checked here; create does that when the bytes are decoded. The instruction count goes
// out low byte first: 300 becomes 0x2c, 0x01.
std::vector<uint8_t> ShaderAssembler::finish() const {
    std::vector<uint8_t> out = {'Q', 'S', 'C', '1', uint8_t(stage_), uint8_t(decls_.size()), uint8_t(literals_.size()), 0,
                                uint8_t(code_.size()), uint8_t(code_.size() >> 8), 0, 0};
    for (const Declaration& d : decls_) {
        out.insert(out.end(), {d.kind, d.reg, uint8_t(d.usage), d.usageIndex});
    }
    for (const auto& l : literals_)
        for (float f : l) {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            out.insert(out.end(), {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
        }
    for (const Instruction& in : code_) {
        out.insert(out.end(), {uint8_t(in.op), uint8_t(in.dstFile), in.dstIndex, uint8_t(in.writeMask | (in.saturate ? 0x10 : 0))});
        for (const SrcOperand& s : in.src) out.insert(out.end(), {uint8_t(s.file), s.index, s.swizzle, s.modifiers});
    }
    return out;
}

namespace builtin {
using namespace regs;

std::vector<uint8_t> spriteVertexProgram() {
    ShaderAssembler a(ShaderStage::Vertex);
    a.input(0, Usage::Position);
    a.input(1, Usage::TexCoord);
    a.output(0, Usage::Position);
    a.output(1, Usage::TexCoord);
    a.output(2, Usage::Color, 0);
    a.output(3, Usage::Color, 1);
    static const char* const kComp[4] = {"x", "y", "z", "w"};
    // The model transform fills r0 one component per dp4. The second loop reads all four of them,
    // so the two loops cannot be merged.
    for (uint8_t i = 0; i < 4; ++i) a.op(Op::Dp4, rd(0).m(kComp[i]), v(0), c(uint8_t(4 + i)));
    for (uint8_t i = 0; i < 4; ++i) a.op(Op::Dp4, od(0).m(kComp[i]), r(0), c(i));
    a.op(Op::Mov, od(1), v(1));
    a.op(Op::Mov, od(2), c(8));
    a.op(Op::Mov, od(3), c(9));
    return a.finish();
}

// Linking goes by usage and index, not by register number: the texture coordinate is o1 in
// spriteVertexProgram and v0 here, and the colours o2 and o3 arrive as v1 and v2.
std::vector<uint8_t> spritePixelProgram() {
    ShaderAssembler a(ShaderStage::Pixel);
    a.input(0, Usage::TexCoord);
    a.input(1, Usage::Color, 0);
    a.input(2, Usage::Color, 1);
    a.sampler(0);
    a.output(0, Usage::Color);
    a.op(Op::Tex, rd(0), v(0), s(0));
    a.op(Op::Mad, od(0), r(0), v(1), v(2));
    return a.finish();
}

std::vector<uint8_t> copyPixelProgram() {
    ShaderAssembler a(ShaderStage::Pixel);
    a.input(0, Usage::TexCoord);
    a.sampler(0);
    a.output(0, Usage::Color);
    a.op(Op::Tex, od(0), v(0), s(0));
    return a.finish();
}

} // namespace builtin

} // namespace gpu
