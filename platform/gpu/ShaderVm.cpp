/*
 * Executes a shader program in software over a span of lanes. bind() turns the instruction list
 * into steps whose operands are already pointers to registers, and run() plays those steps in
 * order, finishing each one across the lanes before starting the next. Bind first, fill the
 * inputs, run, then read the outputs; one bind serves many runs. Both share the uniform and output
 * bookkeeping, which lets run() skip clearing and broadcasting it doesn't need.
 */
#include "platform/gpu/ShaderVm.h"

#include <cmath>
#include <cstring>

namespace gpu {

namespace {
// Filled by a constexpr constructor, so the divisions happen at compile time.
struct UnormTable {
    float v[256];
    constexpr UnormTable() : v() {
        for (int i = 0; i < 256; ++i) v[i] = float(i) / 255.0f;
    }
};
constexpr UnormTable kTable;
} // namespace

// The macros spell out the 256 initialisers by quartering the range: QOR_U64(64) covers entries 64
// to 127.
const float kUnormTable[256] = {
#define QOR_U(i) kTable.v[i]
#define QOR_U4(i) QOR_U(i), QOR_U(i + 1), QOR_U(i + 2), QOR_U(i + 3)
#define QOR_U16(i) QOR_U4(i), QOR_U4(i + 4), QOR_U4(i + 8), QOR_U4(i + 12)
#define QOR_U64(i) QOR_U16(i), QOR_U16(i + 16), QOR_U16(i + 32), QOR_U16(i + 48)
    QOR_U64(0), QOR_U64(64), QOR_U64(128), QOR_U64(192)
#undef QOR_U64
#undef QOR_U16
#undef QOR_U4
#undef QOR_U
};

// Keeps a pointer to the program, which must outlive the runs since run() reads it again; constant
// values are copied, so the caller's list may go after this returns. Steps hold addresses inside
// this object and inside uniforms_, so uniforms_ must get its final size before the steps are
// built.
void ShaderVm::bind(const ShaderProgram& program, const ConstReg* constants, uint32_t constantCount) {
    program_ = &program;
    const auto& used = program.constantsUsed();
    const auto& lits = program.literals();
    // Uniforms are broadcast lazily, up to the lanes a run needs (vertex batches are short).
    uniforms_.resize(used.size() + lits.size());
    // Constants come first, then literals: with c4 and c7 used, c7 is slot 1 and literal 0 is slot
    // 2. Constants the caller doesn't supply keep these zeros.
    uniformValues_.assign(used.size() + lits.size(), {0.0f, 0.0f, 0.0f, 0.0f});
    // The new values have not reached any lane yet, so the next run has to broadcast from lane 0.
    broadcastLanes_ = 0;
    int constSlot[256];
    for (int& s : constSlot) s = -1;
    for (size_t i = 0; i < used.size(); ++i) {
        // No early exit on a match, so the last entry wins if the caller lists a register twice.
        for (uint32_t k = 0; k < constantCount; ++k)
            if (constants[k].index == used[i])
                std::memcpy(uniformValues_[i].data(), constants[k].value, sizeof(float) * 4);
        constSlot[used[i]] = int(i);
    }
    for (size_t i = 0; i < lits.size(); ++i) uniformValues_[used.size() + i] = lits[i];

    uint8_t written[kOutputCount] = {};
    readsOutputs_ = false;
    steps_.clear();
    for (const Instruction& in : program.instructions()) {
        Step st{};
        st.op = in.op;
        st.mask = in.writeMask;
        st.saturate = in.saturate;
        st.dst = in.dstFile == RegFile::Output ? &outputs_[in.dstIndex] : &temps_[in.dstIndex];
        // Nop and Kil store nothing, so counting their mask as written would leave old values
        // visible in the output.
        if (in.dstFile == RegFile::Output && in.op != Op::Nop && in.op != Op::Kil) written[in.dstIndex] |= in.writeMask & 0xf;
        for (int k = 0; k < 3; ++k) {
            const SrcOperand& s = in.src[k];
            const LaneReg* reg = &zero_;
            switch (s.file) {
            case RegFile::Temp: reg = &temps_[s.index]; break;
            case RegFile::Input: reg = &inputs_[s.index]; break;
            case RegFile::Const: reg = constSlot[s.index] >= 0 ? &uniforms_[size_t(constSlot[s.index])] : &zero_; break;
            case RegFile::Literal: reg = &uniforms_[used.size() + s.index]; break;
            case RegFile::Output:
                reg = &outputs_[s.index];
                // Only operands the instruction really consumes count; an unused one must not
                // force run() to clear the outputs.
                if (k < int(sourceCount(in.op))) readsOutputs_ = true;
                break;
            case RegFile::Sampler: st.sampler = s.index; break;
            }
            st.src[k] = {reg, s.swizzle, s.modifiers};
        }
        steps_.push_back(st);
    }
    // Every run writes the written components in full; the others must read 0.
    for (uint32_t r = 0; r < kOutputCount; ++r) {
        // Components left over from an earlier program: dirty 0xf with written 0x7 gives 0x8, so
        // only w is cleared. The clear spans the full lane capacity, so it holds for later runs of
        // any length.
        uint8_t stale = outputDirty_[r] & ~written[r];
        for (int c = 0; c < 4; ++c)
            if (stale & (1u << c)) std::memset(outputs_[r].c[c], 0, sizeof outputs_[r].c[c]);
        outputWritten_[r] = written[r];
        outputDirty_[r] = written[r];
    }
}

// Picks the component by two swizzle bits, x lowest: swizzle 0x1B maps comp 0 to w. Without
// modifiers it returns the register's own storage, uncopied; otherwise the result is in scratch.
// Abs comes before negate, so both together give -|x|.
const float* ShaderVm::fetch(const Operand& o, uint32_t comp, uint32_t n, float* scratch) const {
    const float* p = o.reg->c[(o.swizzle >> (2 * comp)) & 3];
    if (o.modifiers == 0) return p;
    if (o.modifiers & 2) {
        for (uint32_t l = 0; l < n; ++l) scratch[l] = std::fabs(p[l]);
        p = scratch;
    }
    if (o.modifiers & 1)
        for (uint32_t l = 0; l < n; ++l) scratch[l] = -p[l];
    return scratch;
}

// n must not exceed kLanes, the size of every lane array used here.
void ShaderVm::run(uint32_t n, const TexelSource* texels, uint8_t* killed) {
    // Extends the broadcast only as far as needed: after a run of 10 lanes, a run of 64 fills
    // lanes 10 to 63, and shorter runs fill nothing.
    if (n > broadcastLanes_) {
        for (size_t u = 0; u < uniforms_.size(); ++u)
            for (int c = 0; c < 4; ++c)
                for (uint32_t l = broadcastLanes_; l < n; ++l) uniforms_[u].c[c][l] = uniformValues_[u][size_t(c)];
        broadcastLanes_ = n;
    }
    // A temporary read before its first write gives 0 rather than a value from the previous run.
    uint32_t temps = program_->tempsUsed();
    for (uint32_t t = 0; t < temps; ++t)
        for (int c = 0; c < 4; ++c) std::memset(temps_[t].c[c], 0, n * sizeof(float));
    // Needed only when the program reads an output back, which could otherwise see the previous
    // run's value.
    if (readsOutputs_)
        for (uint32_t r = 0; r < kOutputCount; ++r)
            for (int c = 0; c < 4; ++c)
                if (outputWritten_[r] & (1u << c)) std::memset(outputs_[r].c[c], 0, n * sizeof(float));
    if (killed) std::memset(killed, 0, n);

    // Results are gathered here before reaching the destination, because sources may point into
    // that same register. In a move of r0.yx to r0.xy, writing x directly would make y read the
    // new x.
    alignas(32) float res[4][kLanes];
    alignas(32) float scratch[3][kLanes];
    for (const Step& st : steps_) {
        bool wrote = true;
        switch (st.op) {
        case Op::Nop: wrote = false; break;
        case Op::Dp2:
        case Op::Dp3:
        case Op::Dp4: {
            uint32_t k = st.op == Op::Dp2 ? 2 : st.op == Op::Dp3 ? 3 : 4;
            float* acc = res[0];
            for (uint32_t comp = 0; comp < k; ++comp) {
                const float* a = fetch(st.src[0], comp, n, scratch[0]);
                const float* b = fetch(st.src[1], comp, n, scratch[1]);
                if (comp == 0)
                    for (uint32_t l = 0; l < n; ++l) acc[l] = a[l] * b[l];
                else
                    for (uint32_t l = 0; l < n; ++l) acc[l] = acc[l] + a[l] * b[l];
            }
            // The sum is built in res[0] even if x is masked off, then copied to the other
            // components the mask selects.
            for (int comp = 1; comp < 4; ++comp)
                if (st.mask & (1u << comp))
                    for (uint32_t l = 0; l < n; ++l) res[comp][l] = acc[l];
            break;
        }
        case Op::Tex: {
            alignas(32) uint32_t texel[kLanes];
            const float* u = fetch(st.src[0], 0, n, scratch[0]);
            const float* w = fetch(st.src[0], 1, n, scratch[1]);
            // With no texel source, each texel is 0, so alpha reads 0 too.
            if (texels)
                texels->sample(st.sampler, u, w, n, texel);
            else
                std::memset(texel, 0, n * sizeof(uint32_t));
            // Unpacks ARGB into r, g, b, a order: 0x80FF0040 gives 1, 0, 64/255, 128/255.
            for (uint32_t l = 0; l < n; ++l) {
                uint32_t t = texel[l];
                res[0][l] = kUnormTable[(t >> 16) & 0xff];
                res[1][l] = kUnormTable[(t >> 8) & 0xff];
                res[2][l] = kUnormTable[t & 0xff];
                res[3][l] = kUnormTable[t >> 24];
            }
            break;
        }
        // One negative tested component marks the lane, and marks accumulate over several kil
        // steps. NaN and -0 don't kill. A killed lane still runs on and writes outputs, so the
        // caller must check the flags.
        case Op::Kil:
            wrote = false;
            for (uint32_t comp = 0; comp < 4; ++comp) {
                if (!(st.mask & (1u << comp))) continue;
                const float* a = fetch(st.src[0], comp, n, scratch[0]);
                if (killed)
                    for (uint32_t l = 0; l < n; ++l) killed[l] |= uint8_t(a[l] < 0.0f);
            }
            break;
        // Component-wise operations. Three sources are fetched whatever the operation needs, which
        // works because bind() gives every operand a register.
        default:
            for (uint32_t comp = 0; comp < 4; ++comp) {
                if (!(st.mask & (1u << comp))) continue;
                const float* a = fetch(st.src[0], comp, n, scratch[0]);
                const float* b = fetch(st.src[1], comp, n, scratch[1]);
                const float* c = fetch(st.src[2], comp, n, scratch[2]);
                float* d = res[comp];
                switch (st.op) {
                case Op::Mov: for (uint32_t l = 0; l < n; ++l) d[l] = a[l]; break;
                case Op::Add: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] + b[l]; break;
                case Op::Sub: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] - b[l]; break;
                case Op::Mul: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] * b[l]; break;
                case Op::Mad: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] * b[l] + c[l]; break;
                // If either side is NaN the comparison fails and b is taken; Max does the same.
                case Op::Min: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] < b[l] ? a[l] : b[l]; break;
                case Op::Max: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] > b[l] ? a[l] : b[l]; break;
                case Op::Rcp: for (uint32_t l = 0; l < n; ++l) d[l] = 1.0f / a[l]; break;
                // The sign is dropped first, so -4 gives 0.5; 0 gives infinity.
                case Op::Rsq: for (uint32_t l = 0; l < n; ++l) d[l] = 1.0f / std::sqrt(std::fabs(a[l])); break;
                // Floor rounds down, so -0.25 gives 0.75.
                case Op::Frc: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] - std::floor(a[l]); break;
                case Op::Flr: for (uint32_t l = 0; l < n; ++l) d[l] = std::floor(a[l]); break;
                case Op::Slt: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] < b[l] ? 1.0f : 0.0f; break;
                case Op::Sge: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] >= b[l] ? 1.0f : 0.0f; break;
                case Op::Cmp: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] >= 0.0f ? b[l] : c[l]; break;
                // a is the weight of b: 0.25 between b = 8 and c = 4 gives 5.
                case Op::Lrp: for (uint32_t l = 0; l < n; ++l) d[l] = a[l] * (b[l] - c[l]) + c[l]; break;
                case Op::Exp: for (uint32_t l = 0; l < n; ++l) d[l] = std::exp2(a[l]); break;
                case Op::Log: for (uint32_t l = 0; l < n; ++l) d[l] = std::log2(std::fabs(a[l])); break;
                // The base loses its sign, so -2 to the power 3 gives 8.
                case Op::Pow: for (uint32_t l = 0; l < n; ++l) d[l] = std::pow(std::fabs(a[l]), b[l]); break;
                default: break;
                }
            }
            break;
        }
        if (!wrote) continue;
        for (uint32_t comp = 0; comp < 4; ++comp) {
            if (!(st.mask & (1u << comp))) continue;
            float* d = st.dst->c[comp];
            const float* s = res[comp];
            // The comparison order sends NaN to 0; 1.7 becomes 1 and -0.5 becomes 0.
            if (st.saturate)
                for (uint32_t l = 0; l < n; ++l) d[l] = s[l] > 0.0f ? (s[l] < 1.0f ? s[l] : 1.0f) : 0.0f;
            else
                for (uint32_t l = 0; l < n; ++l) d[l] = s[l];
        }
    }
}

} // namespace gpu
