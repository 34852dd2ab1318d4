#pragma once
// A tiny assembler for task-script functions, for tests only. One instruction or directive per
// line; '#' starts a comment.
//
//   .result sint32        the result type word ('&' after it: returns a reference)
//   .param sint32 &       one parameter, by reference when '&' follows
//   .temps 16 / .locals 8 the frame sizes
//   .cleanup              the clean-up code starts here
//   loop:                 a label for jumps
//   const sint32 7        opcodes by name, operands in the order of the instruction's fields
//
// Operands: numbers (decimal, negative or 0x...), '-' for 0, names of routines from the table
// the test gives, labels for jump targets, and any other word stands for its name hash. Texts
// are between double quotes.
#include "engine/core/QorScriptFunction.h"

#include <cstdint>
#include <map>
#include <string>

class QorScriptAssembler {
public:
    using Routines = std::map<std::string, uintptr_t>;

    template <class F>
    static uintptr_t routine(F function) {
        return reinterpret_cast<uintptr_t>(function);
    }

    // The function, or null with the reason in error.
    static QorScriptFunction::SPtr assemble(const std::string& text, const Routines& routines = {},
                                            std::string* error = nullptr);
};
