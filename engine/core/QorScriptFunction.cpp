/*
 * Measures script instructions and decides whether a function's code is well formed. check walks
 * the code twice, because a jump may point forward to an instruction that the first walk has not
 * reached yet. verify caches the result, so a change to the code counts only after invalidate.
 */
#include "engine/core/QorScriptFunction.h"

#include "engine/core/QorLittleEndian.h"

#include <vector>

namespace {

// Opcode 1 has a size that depends on its text; 0 marks it here.
constexpr uint8_t kFixedSizes[kScriptOpcodeCount] = {
    24, 0, 8, 16, 16, 16, 24, 16, 24, 24, 8, 16, 16, 24, 8, 32, 32, 8, 8, 24, 8, 16, 16, 16, 8,
};

// Where the instruction keeps its jump target, or 0 when it has none.
uint32_t targetOperandOffset(uint8_t opcode) {
    switch (opcode) {
    case kScriptOpJump:
    case kScriptOpJumpIfZero: return 8;
    case kScriptOpCase: return 12;
    default: return 0;
    }
}

} // namespace

uint32_t QorScriptFunction::instructionSize(const uint8_t* bytes, std::size_t available) {
    if (available < 8) return 0;
    const uint8_t opcode = bytes[0];
    if (opcode >= kScriptOpcodeCount) return 0;
    uint64_t size = kFixedSizes[opcode];
    if (opcode == kScriptOpText) {
        if (available < 12) return 0;
        const uint64_t n = qorLoadU32(bytes + 8);
        // The text length plus one is rounded up to a multiple of 4: n = 3 gives 16 + 4 = 20, n =
        // 4 gives 16 + 8 = 24. The 64-bit sum cannot wrap for a huge n.
        size = 16 + ((n + 4) & ~uint64_t{3});
    }
    return size <= available ? static_cast<uint32_t>(size) : 0;
}

bool QorScriptFunction::verify() {
    if (verified_ == kUnchecked) verified_ = check() ? 1 : 0;
    return verified_ == 1;
}

bool QorScriptFunction::check() const {
    if (signature.size() != params.size() + 1) return false;
    if (code.empty()) return false;
    std::vector<bool> starts(code.size() + 1, false);
    std::size_t pc = 0;
    while (pc < code.size()) {
        const uint32_t size = instructionSize(code.data() + pc, code.size() - pc);
        if (size == 0) return false;
        starts[pc] = true;
        pc += size;
    }
    // The first walk proved every size nonzero and in bounds, so this loop advances and the
    // operand reads stay inside the code.
    for (pc = 0; pc < code.size(); pc += instructionSize(code.data() + pc, code.size() - pc)) {
        const uint32_t operand = targetOperandOffset(code[pc]);
        if (operand == 0) continue;
        const uint32_t target = qorLoadU32(code.data() + pc + operand);
        if (target >= code.size() || !starts[target]) return false;
    }
    if (cleanupOffset != 0 && (cleanupOffset >= code.size() || !starts[cleanupOffset])) return false;
    return true;
}
