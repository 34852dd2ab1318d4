/*
 * Builds small shader programs with the assembler, turns their bytes into a ShaderProgram and runs
 * them in the ShaderVm. The path is one way: assembler calls, finish() to bytes, create() to a
 * checked program, then bind() and run(). The decoding tests stop at create() and look at what it
 * accepts or refuses, while the virtual machine tests go on and compare output registers lane by
 * lane. Values are indexed as c[component][lane], so one run works on several lanes at once.
 */
#include <gtest/gtest.h>

#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/ShaderVm.h"

#include <cmath>

using namespace gpu;
using namespace gpu::regs;

namespace {

// One input, one output and one move between them: a valid program with a known byte layout, which
// the rejection test damages one byte at a time.
std::vector<uint8_t> minimalVertex() {
    ShaderAssembler a(ShaderStage::Vertex);
    a.input(0, Usage::Position);
    a.output(0, Usage::Position);
    a.op(Op::Mov, od(0), v(0));
    return a.finish();
}

} // namespace

TEST(ShaderCode, AssembledCodeDecodes) {
    auto code = minimalVertex();
    // 36 bytes: 12 ahead of the declarations, 4 for each of the two declarations and 16 for the
    // single instruction. The instruction therefore starts at byte 20, and the offsets from 20 up
    // in the rejection test depend on that.
    EXPECT_EQ(code.size(), 12u + 2 * 4 + 16u);
    std::string error;
    auto p = ShaderProgram::create(code, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->stage(), ShaderStage::Vertex);
    EXPECT_EQ(p->instructions().size(), 1u);
    ASSERT_TRUE(ShaderProgram::create(builtin::spriteVertexProgram()));
    ASSERT_TRUE(ShaderProgram::create(builtin::spritePixelProgram()));
    ASSERT_TRUE(ShaderProgram::create(builtin::copyPixelProgram()));
}

TEST(ShaderCode, FaultyCodeIsRejected) {
    auto good = minimalVertex();
    // Each case overwrites one byte of the valid program, or drops its last byte when truncate is
    // set, in which case offset and value are ignored. A change to the byte layout or to
    // minimalVertex() means working these offsets out again. The mask value 0x2f keeps the four
    // component bits and sets one above them.
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        bool truncate;
    } cases[] = {
        {"magic", 0, 'X', false},
        {"stage", 4, 2, false},
        {"declaration count beyond the code", 5, 3, false},
        {"instruction count zero", 8, 0, false},
        {"unknown opcode", 20, 200, false},
        {"destination file", 21, uint8_t(RegFile::Const), false},
        {"source register", 25, 40, false},
        {"write mask bits", 23, 0x2f, false},
        {"truncated", 0, 0, true},
    };
    // Every case starts from a fresh copy, so a refusal comes from that case's change alone.
    for (const Case& c : cases) {
        auto code = good;
        if (c.truncate)
            code.pop_back();
        else
            code[c.offset] = c.value;
        std::string error;
        EXPECT_FALSE(ShaderProgram::create(code, &error)) << c.what;
        // A refusal must also give a reason; callers may pass no error string at all, as the
        // programs below do.
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The assembler itself hands out both of these programs without complaint; it is create() that
    // turns them down.
    ShaderAssembler noPosition(ShaderStage::Vertex);
    noPosition.output(0, Usage::TexCoord);
    noPosition.op(Op::Mov, od(0), v(0));
    EXPECT_FALSE(ShaderProgram::create(noPosition.finish()));
    ShaderAssembler texInVertex(ShaderStage::Vertex);
    texInVertex.output(0, Usage::Position);
    texInVertex.op(Op::Tex, od(0), v(0), s(0));
    EXPECT_FALSE(ShaderProgram::create(texInVertex.finish()));
}

TEST(ShaderVm, InstructionsComputeTheirDocumentedResults) {
    // The expected values follow from A = (1, -2, 3, 0.5), B = (2, 4, 0.5, 0.25) and C = 10 in all
    // components. For example, lrp is A*B + (1-A)*C, so y gives -8 + 30 = 22, and cmp takes B
    // where A is not negative and C elsewhere, so only y becomes 10.
    struct Case {
        const char* name;
        Op op;
        const char* swizzleA;
        bool negA, absA, sat;
        float expect[4];
    } cases[] = {
        {"mov", Op::Mov, "xyzw", false, false, false, {1, -2, 3, 0.5f}},
        {"swizzle", Op::Mov, "wzyx", false, false, false, {0.5f, 3, -2, 1}},
        {"negate", Op::Mov, "xyzw", true, false, false, {-1, 2, -3, -0.5f}},
        {"absolute", Op::Mov, "xyzw", false, true, false, {1, 2, 3, 0.5f}},
        {"saturate", Op::Mov, "xyzw", false, false, true, {1, 0, 1, 0.5f}},
        {"add", Op::Add, "xyzw", false, false, false, {3, 2, 3.5f, 0.75f}},
        {"mul", Op::Mul, "xyzw", false, false, false, {2, -8, 1.5f, 0.125f}},
        {"mad", Op::Mad, "xyzw", false, false, false, {12, 2, 11.5f, 10.125f}},
        {"dp3", Op::Dp3, "xyzw", false, false, false, {-4.5f, -4.5f, -4.5f, -4.5f}},
        {"dp4", Op::Dp4, "xyzw", false, false, false, {-4.375f, -4.375f, -4.375f, -4.375f}},
        {"min", Op::Min, "xyzw", false, false, false, {1, -2, 0.5f, 0.25f}},
        {"slt", Op::Slt, "xyzw", false, false, false, {1, 1, 0, 0}},
        {"sge", Op::Sge, "xyzw", false, false, false, {0, 0, 1, 1}},
        {"cmp", Op::Cmp, "xyzw", false, false, false, {2, 10, 0.5f, 0.25f}},
        {"lrp", Op::Lrp, "xyzw", false, false, false, {2, 22, -18.5f, 5.125f}},
        {"rcp", Op::Rcp, "xyzw", false, false, false, {1, -0.5f, 1.0f / 3.0f, 2}},
        {"frc", Op::Frc, "xyzw", false, false, false, {0, 0, 0, 0.5f}},
        {"flr", Op::Flr, "xyzw", false, false, false, {1, -2, 3, 0}},
    };
    for (const Case& c : cases) {
        ShaderAssembler a(ShaderStage::Pixel);
        a.output(0, Usage::Color);
        // The literals travel inside the assembled program: bind() below is given no constants,
        // yet the instructions read these values.
        auto A = a.literal(1, -2, 3, 0.5f);
        auto B = a.literal(2, 4, 0.5f, 0.25f);
        auto C = a.literal(10, 10, 10, 10);
        auto src = A.s(c.swizzleA);
        if (c.negA) src = src.neg();
        if (c.absA) src = src.abs();
        auto dst = c.sat ? od(0).saturate() : od(0);
        // All three sources are passed for every opcode, also for those such as mov whose result
        // depends on the first alone.
        a.op(c.op, dst, src, B, C);
        auto p = ShaderProgram::create(a.finish());
        ASSERT_TRUE(p) << c.name;
        ShaderVm vm;
        vm.bind(*p, nullptr, 0);
        vm.run(3, nullptr, nullptr);
        // Lane 2 is the last of the three lanes run, so a result computed for the first lane only
        // would not pass.
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(vm.output(0).c[k][2], c.expect[k]) << c.name << " component " << k;
    }
}

TEST(ShaderVm, KilDiscardsLanesAndConstantsComeFromTheirRegisters) {
    ShaderAssembler a(ShaderStage::Pixel);
    a.input(0, Usage::TexCoord);
    a.output(0, Usage::Color);
    a.op(Op::Kil, rd(0).m("x"), v(0));
    a.op(Op::Mov, od(0).m("xy"), c(5));
    auto p = ShaderProgram::create(a.finish());
    ASSERT_TRUE(p);
    // The register number comes first, then its four values; it has to match the c(5) that the
    // program reads.
    ConstReg k{5, {0.25f, 0.75f, 9, 9}};
    ShaderVm vm;
    vm.bind(*p, &k, 1);
    // Even lanes get 1 and odd lanes -1, so kil, which discards on a negative component, drops
    // lanes 1 and 3.
    for (uint32_t l = 0; l < 4; ++l) vm.input(0).c[0][l] = l % 2 ? -1.0f : 1.0f;
    // Left unset on purpose of the check: run() has to write a 0 for a surviving lane as well as a
    // 1 for a discarded one.
    uint8_t killed[4];
    vm.run(4, nullptr, killed);
    EXPECT_EQ(killed[0], 0);
    EXPECT_EQ(killed[1], 1);
    EXPECT_EQ(killed[3], 1);
    EXPECT_FLOAT_EQ(vm.output(0).c[1][0], 0.75f);
    EXPECT_FLOAT_EQ(vm.output(0).c[2][0], 0.0f);  // not written
}
