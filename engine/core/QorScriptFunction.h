#pragma once
// One function of the task-script language: its instruction stream, the clean-up entry, the
// parameter declarations, its signature and the sizes of a call frame. Nothing in the program
// produces functions; whoever does must pass the verifier before the interpreter runs one.
//
// An instruction is a record whose first byte is the opcode; its operands are 32-bit
// little-endian words at byte offsets 8, 12, 16, 20, 24 and 28, single bytes at 28, 29 and 30,
// and routine pointers at offset 8. Jump targets and the clean-up offset are byte offsets from
// the first instruction.
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorSharedPointer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum QorScriptOpcode : uint8_t {
    kScriptOpConstant = 0,
    kScriptOpText = 1,
    kScriptOpReceiver = 2,
    kScriptOpStoreGlobal = 3,
    kScriptOpMember = 4,
    kScriptOpGlobal = 5,
    kScriptOpField = 6,
    kScriptOpColumn = 7,
    kScriptOpAccessor = 8,
    kScriptOpDeclareLocal = 9,
    kScriptOpKeepLocal = 10,
    kScriptOpDropLocals = 11,
    kScriptOpLocal = 12,
    kScriptOpOperator = 13,
    kScriptOpClear = 14,
    kScriptOpCallScript = 15,
    kScriptOpCallNative = 16,
    kScriptOpIndex = 17,
    kScriptOpReturn = 18,
    kScriptOpNewObject = 19,
    kScriptOpYield = 20,
    kScriptOpJump = 21,
    kScriptOpJumpIfZero = 22,
    kScriptOpCase = 23,
    kScriptOpEndCleanup = 24,
};
constexpr uint32_t kScriptOpcodeCount = 25;

// Routines that instructions carry.
using QorScriptGroupRoutine = void (*)(QorKEMValueStack& stack, uint32_t* groupId);

struct QorScriptParamDecl {
    uint8_t isReference = 0;
};

class QorScriptFunction : public QorTSharedInstance<QorScriptFunction> {
public:
    using SPtr = QorTSharedPointer<QorScriptFunction>;

    std::vector<uint8_t> code;
    // 0: none; else where the clean-up call continues.
    uint32_t cleanupOffset = 0;
    std::vector<QorScriptParamDecl> params;
    // Entry 0 is the result (its isReference: returns a reference), entries 1 to n the parameters.
    std::vector<QorKEMMethodParam> signature;
    uint32_t temporariesSize = 0;
    uint32_t localsSize = 0;

    // Checks the function once and remembers the answer: every opcode known, every instruction
    // inside the code, every jump target and the clean-up offset on the start of an instruction,
    // and a signature of one entry more than there are parameters.
    bool verify();
    // Forgets the answer (after the code was changed).
    void invalidate() { verified_ = kUnchecked; }

    // The size of the instruction at the start of bytes, 0 when the opcode is unknown or the
    // instruction does not fit in the available bytes.
    static uint32_t instructionSize(const uint8_t* bytes, std::size_t available);

private:
    static constexpr int8_t kUnchecked = -1;
    bool check() const;
    int8_t verified_ = kUnchecked;
};
