#pragma once
// Runs a program over a span of lanes (pixels of one row, or a batch of vertices) at once:
// registers are held as one array per component, so every instruction is a short loop that
// the compiler turns into vector code.
#include "platform/gpu/ShaderCode.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gpu {

constexpr uint32_t kLanes = 64;

struct LaneReg {
    alignas(32) float c[4][kLanes];
};

// One constant register of a draw.
struct ConstReg {
    uint8_t index;
    float value[4];
};

// Gives the tex instruction its texels: one ARGB word per lane.
class TexelSource {
public:
    virtual void sample(uint32_t sampler, const float* u, const float* v, uint32_t n, uint32_t* argbOut) const = 0;

protected:
    ~TexelSource() = default;
};

// Byte to the unit interval, as every tex result is read.
extern const float kUnormTable[256];
// The unit interval to a byte: clamped, rounded to nearest; NaN gives 0.
inline uint32_t toUnorm8(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return uint32_t(f * 255.0f + 0.5f);
}

class ShaderVm {
public:
    // Prepares the program and its constants (registers absent from the list read 0).
    void bind(const ShaderProgram& program, const ConstReg* constants, uint32_t constantCount);
    const ShaderProgram* program() const { return program_; }

    LaneReg& input(uint32_t reg) { return inputs_[reg]; }
    const LaneReg& output(uint32_t reg) const { return outputs_[reg]; }

    // Runs lanes 0..n-1. killed (n bytes, may be null for vertex programs) is set to 1 for
    // lanes discarded by kil.
    void run(uint32_t n, const TexelSource* texels, uint8_t* killed);

private:
    struct Operand {
        const LaneReg* reg;
        uint8_t swizzle;
        uint8_t modifiers;
    };
    struct Step {
        Op op;
        LaneReg* dst;
        uint8_t mask;
        bool saturate;
        uint8_t sampler;
        Operand src[3];
    };

    const float* fetch(const Operand& o, uint32_t comp, uint32_t n, float* scratch) const;

    const ShaderProgram* program_ = nullptr;
    std::vector<Step> steps_;
    LaneReg temps_[kTempCount];
    LaneReg inputs_[kInputCount];
    LaneReg outputs_[kOutputCount];
    std::vector<LaneReg> uniforms_;  // broadcast constants and literals, lanes below broadcastLanes_
    std::vector<std::array<float, 4>> uniformValues_;
    uint32_t broadcastLanes_ = 0;
    uint8_t outputWritten_[kOutputCount] = {};  // components the bound program writes
    // Components that may hold values other than 0 (all, before the first bind).
    uint8_t outputDirty_[kOutputCount] = {0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf};
    bool readsOutputs_ = false;
    LaneReg zero_{};
};

} // namespace gpu
