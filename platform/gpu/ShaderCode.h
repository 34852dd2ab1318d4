#pragma once
// The code format of the device's vertex and pixel programs, its decoder and an assembler.
//
// Code format "QSC1" (all multi-byte values little-endian; read byte by byte and validated in
// full before a program exists; any violation rejects the whole code):
//
//   header, 12 bytes
//     0  'Q' 'S' 'C' '1'
//     4  u8  stage: 0 vertex program, 1 pixel program
//     5  u8  declaration count D (at most 32)
//     6  u8  literal count L (at most 64)
//     7  u8  0
//     8  u16 instruction count N (1 to 4096)
//     10 u16 0
//   D declarations, 4 bytes each: u8 kind (0 input, 1 output, 2 sampler), u8 register,
//     u8 usage, u8 usage index. Usage codes: 0 position, 1 blend weight, 2 blend indices,
//     3 normal, 4 texture coordinate, 5 colour, 6 tangent (sampler declarations: usage 0).
//   L literals, 16 bytes each: four IEEE-754 binary32 values (register file "literal").
//   N instructions, 16 bytes each:
//     0  u8 opcode (Op)
//     1  u8 destination file, 2 u8 destination register
//     3  u8 write mask: bit 0 x, 1 y, 2 z, 3 w; bit 4 saturate (clamp the result to 0..1)
//     4  source 0, 8 source 1, 12 source 2, 4 bytes each: u8 file, u8 register,
//        u8 swizzle (2 bits per result component, x in bits 0-1: 0 x, 1 y, 2 z, 3 w),
//        u8 modifiers (bit 0 negate, bit 1 absolute value; absolute applies first)
//   The code is exactly 12 + 4D + 16L + 16N bytes long.
//
// Register files: 0 temporary r0-r31, 1 input v0-v15, 2 constant c0-c255 (vertex) or c0-c223
// (pixel), 3 literal, 4 output o0-o11, 5 sampler s0-s15 (only as source 1 of tex).
// Temporaries start at 0 for every vertex and pixel; inputs without a matching declaration read 0.
//
// Linking: a vertex program declares its inputs by usage and index, which pick the vertex
// declaration's elements (a missing element reads 0, 0, 0, 1); exactly one output is declared
// with usage position index 0 and holds the clip-space position. A pixel program's inputs are
// matched to the vertex program's outputs by usage and index (unmatched inputs read 0) and are
// interpolated with perspective correction; one output with usage colour index 0 is the colour.
// Outputs not written by a program read 0.
//
// Semantics per active lane (vertex or pixel), all in binary32 arithmetic without fused steps:
//   mov d=a   add d=a+b   sub d=a-b   mul d=a*b   mad d=(a*b)+c   min, max (a<b picks a)
//   dp2/dp3/dp4 d=sum of products, left to right, in every written component
//   rcp d=1/a   rsq d=1/sqrt(|a|)   frc d=a-floor(a)   flr d=floor(a)   slt d=a<b?1:0
//   sge d=a>=b?1:0   cmp d=a>=0?b:c   lrp d=(a*(b-c))+c   exp d=2^a   log d=log2(|a|)
//   pow d=|a|^b   tex d=sample(sampler b, a.xy) (pixel programs only; colour channels as
//   byte/255)   kil: the pixel is discarded when a written-mask component of a is below 0.
// Component-wise operations work per written component on the swizzled sources; the sources
// are read before the destination is written.
#include "platform/gpu/GpuTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gpu {

enum class ShaderStage : uint8_t { Vertex = 0, Pixel = 1 };
enum class Usage : uint8_t { Position, BlendWeight, BlendIndices, Normal, TexCoord, Color, Tangent };
enum class RegFile : uint8_t { Temp, Input, Const, Literal, Output, Sampler };
enum class Op : uint8_t {
    Nop, Mov, Add, Sub, Mul, Mad, Dp3, Dp4, Min, Max, Rcp, Rsq, Frc, Flr, Slt, Sge, Cmp, Lrp, Tex, Kil,
    Dp2, Exp, Log, Pow,
};
constexpr uint32_t kOpCount = 24;

constexpr uint32_t kTempCount = 32, kInputCount = 16, kOutputCount = 12, kSamplerCount = 16;
constexpr uint32_t kVertexConstCount = 256, kPixelConstCount = 224;

struct SrcOperand {
    RegFile file = RegFile::Temp;
    uint8_t index = 0;
    uint8_t swizzle = 0xe4;  // x y z w
    uint8_t modifiers = 0;   // bit 0 negate, bit 1 absolute
};

struct Instruction {
    Op op = Op::Nop;
    RegFile dstFile = RegFile::Temp;
    uint8_t dstIndex = 0;
    uint8_t writeMask = 0xf;
    bool saturate = false;
    std::array<SrcOperand, 3> src{};
};

struct Declaration {
    uint8_t kind = 0;  // 0 input, 1 output, 2 sampler
    uint8_t reg = 0;
    Usage usage = Usage::Position;
    uint8_t usageIndex = 0;
};

uint32_t sourceCount(Op op);

// A decoded, validated program. Immutable once made; shared by the device's queued draws.
class ShaderProgram {
public:
    // Decodes and validates code; null with a message on any fault.
    static std::shared_ptr<const ShaderProgram> create(std::span<const uint8_t> code, std::string* error = nullptr);

    ShaderStage stage() const { return stage_; }
    const std::vector<Declaration>& declarations() const { return decls_; }
    const std::vector<std::array<float, 4>>& literals() const { return literals_; }
    const std::vector<Instruction>& instructions() const { return code_; }
    // Constant registers read, ascending; the device copies only these per draw.
    const std::vector<uint8_t>& constantsUsed() const { return constantsUsed_; }
    // Output register holding the position (vertex) or the colour (pixel).
    uint8_t mainOutput() const { return mainOutput_; }
    uint32_t tempsUsed() const { return tempsUsed_; }

private:
    ShaderStage stage_ = ShaderStage::Vertex;
    std::vector<Declaration> decls_;
    std::vector<std::array<float, 4>> literals_;
    std::vector<Instruction> code_;
    std::vector<uint8_t> constantsUsed_;
    uint8_t mainOutput_ = 0;
    uint32_t tempsUsed_ = 0;
};

// Operands of the assembler.
struct AsmDst {
    RegFile file = RegFile::Temp;
    uint8_t index = 0;
    uint8_t mask = 0xf;
    bool sat = false;
    AsmDst m(const char* components) const;  // write mask, e.g. "xy"
    AsmDst saturate() const { AsmDst d = *this; d.sat = true; return d; }
};
struct AsmSrc {
    RegFile file = RegFile::Temp;
    uint8_t index = 0;
    uint8_t swizzle = 0xe4;
    uint8_t mods = 0;
    AsmSrc s(const char* components) const;  // swizzle, e.g. "xxxx" or "w" (last repeats)
    AsmSrc neg() const { AsmSrc r = *this; r.mods ^= 1; return r; }
    AsmSrc abs() const { AsmSrc r = *this; r.mods |= 2; return r; }
};


// Builds code in the format above; for tests and for the device's built-in programs.
class ShaderAssembler {
public:
    using Dst = AsmDst;
    using Src = AsmSrc;

    explicit ShaderAssembler(ShaderStage stage) : stage_(stage) {}
    void input(uint8_t reg, Usage usage, uint8_t usageIndex = 0);
    void output(uint8_t reg, Usage usage, uint8_t usageIndex = 0);
    void sampler(uint8_t reg);
    Src literal(float x, float y, float z, float w);
    void op(Op op, Dst d, Src a = {}, Src b = {}, Src c = {});
    std::vector<uint8_t> finish() const;

private:
    ShaderStage stage_;
    std::vector<Declaration> decls_;
    std::vector<std::array<float, 4>> literals_;
    std::vector<Instruction> code_;
};

// Operand helpers for assembling by hand: regs::r(0), regs::v(1).s("xy"), regs::od(0).m("xyz").
namespace regs {
inline ShaderAssembler::Src r(uint8_t i) { return {RegFile::Temp, i}; }
inline ShaderAssembler::Src v(uint8_t i) { return {RegFile::Input, i}; }
inline ShaderAssembler::Src c(uint8_t i) { return {RegFile::Const, i}; }
inline ShaderAssembler::Src s(uint8_t i) { return {RegFile::Sampler, i}; }
inline ShaderAssembler::Dst rd(uint8_t i) { return {RegFile::Temp, i}; }
inline ShaderAssembler::Dst od(uint8_t i) { return {RegFile::Output, i}; }
} // namespace regs

// The device's built-in programs (the sprite pair and the opaque copy). Their pixel programs
// are the shapes that have fast paths; any code of the same shape gets them too.
namespace builtin {
// Vertex: position (float3) through the model rows 4-7 and view-projection rows 0-3 of the
// fixed block; texture coordinate passed on; colour multiply (row 8) and add (row 9) as
// colour outputs 0 and 1.
std::vector<uint8_t> spriteVertexProgram();
// Pixel: tex * colour 0 + colour 1.
std::vector<uint8_t> spritePixelProgram();
// Pixel: the texel unchanged.
std::vector<uint8_t> copyPixelProgram();
} // namespace builtin

} // namespace gpu
