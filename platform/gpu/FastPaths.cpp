#include "platform/gpu/FastPaths.h"

#include "platform/gpu/ShaderVm.h"

namespace gpu {

ProgramShape analyseProgram(const ShaderProgram& program) {
    ProgramShape shape;
    if (program.stage() != ShaderStage::Pixel) return shape;
    int texCount = 0;
    for (const Instruction& in : program.instructions()) {
        uint32_t n = sourceCount(in.op);
        if (in.op == Op::Tex) {
            const SrcOperand& coord = in.src[0];
            if (++texCount > 1 || coord.file != RegFile::Input || (coord.swizzle & 0xf) != 0x4 || coord.modifiers)
                return {};
            shape.coordInput = coord.index;
            shape.sampler = in.src[1].index;
            continue;
        }
        switch (in.op) {
        case Op::Nop: case Op::Mov: case Op::Add: case Op::Sub: case Op::Mul: case Op::Mad: case Op::Min:
        case Op::Max: case Op::Rcp: case Op::Rsq: case Op::Frc: case Op::Flr: case Op::Slt: case Op::Sge:
        case Op::Cmp: case Op::Lrp: case Op::Exp: case Op::Log: case Op::Pow: break;
        case Op::Kil: {
            int comp = in.writeMask == 1 ? 0 : in.writeMask == 2 ? 1 : in.writeMask == 4 ? 2 : in.writeMask == 8 ? 3 : -1;
            if (comp < 0 || (shape.killComponent >= 0 && shape.killComponent != comp)) return {};
            shape.killComponent = int8_t(comp);
            break;
        }
        default: return {};
        }
        for (uint32_t k = 0; k < n; ++k) {
            const SrcOperand& s = in.src[k];
            for (uint32_t comp = 0; comp < 4; ++comp)
                if ((in.writeMask & (1u << comp)) && ((s.swizzle >> (2 * comp)) & 3) != comp) return {};
            if (s.file == RegFile::Input) shape.flatInputs |= uint16_t(1u << s.index);
        }
    }
    if (texCount != 1 || (shape.flatInputs & (1u << shape.coordInput))) return {};
    shape.textureTable = true;
    return shape;
}

namespace {
// Gives lane l of run `base` the texel whose four bytes all equal base + l.
class ByteRamp final : public TexelSource {
public:
    explicit ByteRamp(uint32_t base) : base_(base) {}
    void sample(uint32_t, const float*, const float*, uint32_t n, uint32_t* out) const override {
        for (uint32_t l = 0; l < n; ++l) out[l] = (base_ + l) * 0x01010101u;
    }

private:
    uint32_t base_;
};
} // namespace

void buildChannelTable(const ShaderProgram& program, const ProgramShape& shape, const ConstReg* constants,
                       uint32_t constantCount, const float (*inputValues)[4], ShaderVm& vm, ChannelTable& out) {
    vm.bind(program, constants, constantCount);
    for (uint32_t reg = 0; reg < kInputCount; ++reg) {
        LaneReg& in = vm.input(reg);
        bool flat = (shape.flatInputs >> reg) & 1;
        for (int comp = 0; comp < 4; ++comp)
            for (uint32_t l = 0; l < kLanes; ++l) in.c[comp][l] = flat ? inputValues[reg][comp] : 0.0f;
    }
    const uint32_t outReg = program.mainOutput();
    // Components x, y, z, w are the red, green, blue and alpha lanes of the texel word.
    static const int8_t kLaneOf[4] = {2, 1, 0, 3};
    out.killLane = shape.killComponent < 0 ? int8_t(-1) : kLaneOf[shape.killComponent];
    uint8_t killed[kLanes];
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
    out.colourIdentity = true;
    for (int ch = 0; ch < 4; ++ch)
        for (int t = 0; t < 256; ++t)
            if (out.lane[ch][t] != t) out.colourIdentity = false;
    out.identity = out.colourIdentity && out.killLane < 0;
}

void buildKeepTable(const ChannelTable& table, bool alphaTest, CompareFunc alphaFunc, uint8_t alphaRef, KeepTable& out) {
    const bool killOnAlpha = table.killLane == 3;
    out.usesLane = table.killLane >= 0 && !killOnAlpha;
    out.laneShift = out.usesLane ? uint32_t(table.killLane) * 8 : 0;
    out.keepsAll = true;
    for (uint32_t b = 0; b < 256; ++b) {
        bool keep = !(killOnAlpha && table.kill[b]);
        if (alphaTest && !passesCompare(alphaFunc, table.lane[3][b], alphaRef)) keep = false;
        out.alpha[b] = uint8_t(keep);
        out.lane[b] = uint8_t(!(out.usesLane && table.kill[b]));
        if (!out.alpha[b] || !out.lane[b]) out.keepsAll = false;
    }
}

} // namespace gpu
