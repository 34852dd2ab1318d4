/*
 * Assembles script text into the code bytes, signature and frame sizes of one QorScriptFunction.
 * The lines are read once, in order: directives and labels change the function or the label table
 * and emit no code, while an instruction is looked up in a table that gives its opcode, byte size
 * and operand positions. Jump targets stay zero during that pass and are patched after the last
 * line, so a jump may name a label further down. The first error ends the work with a null
 * function and a message carrying the line number.
 */
#include "tests/support/script/QorScriptAssembler.h"

#include "engine/core/QorHashName.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// How an operand token is stored: Word as 32 bits, Byte as the low 8 bits of the same value,
// Routine as a native pointer, Label as a 32-bit code offset, Value as 64 bits.
enum class Operand { Word, Byte, Routine, Label, Value };

// The offset counts from the first byte of the instruction, not from the start of the code.
struct Field {
    uint32_t offset;
    Operand kind;
};

// The fields stand in the order in which the source line names its operands; size covers the whole
// instruction, including bytes that no field writes.
struct Mnemonic {
    const char* name;
    uint8_t opcode;
    uint32_t size;
    std::vector<Field> fields;
};

const std::vector<Mnemonic>& mnemonics() {
    using O = Operand;
    // An entry's size must reach past its last field, because operands are written without a
    // bounds check. The text entry has size 0 and no fields, since its length depends on the
    // quoted body and assemble lays it out itself.
    static const std::vector<Mnemonic> table = {
        {"const", kScriptOpConstant, 24, {{8, O::Word}, {16, O::Value}}},
        {"text", kScriptOpText, 0, {}},
        {"self", kScriptOpReceiver, 8, {}},
        {"setglobal", kScriptOpStoreGlobal, 16, {{8, O::Word}}},
        {"member", kScriptOpMember, 16, {{8, O::Word}}},
        {"global", kScriptOpGlobal, 16, {{8, O::Word}}},
        {"field", kScriptOpField, 24, {{8, O::Word}, {12, O::Word}, {16, O::Word}}},
        {"column", kScriptOpColumn, 16, {{8, O::Word}, {12, O::Word}}},
        {"access", kScriptOpAccessor, 24, {{8, O::Routine}, {16, O::Word}}},
        {"local", kScriptOpDeclareLocal, 24, {{8, O::Word}, {12, O::Word}, {16, O::Word}}},
        {"keep", kScriptOpKeepLocal, 8, {}},
        {"drop", kScriptOpDropLocals, 16, {{8, O::Word}}},
        {"load", kScriptOpLocal, 16, {{8, O::Word}}},
        {"op", kScriptOpOperator, 24, {{8, O::Routine}, {16, O::Word}}},
        {"clear", kScriptOpClear, 8, {}},
        {"call", kScriptOpCallScript, 32,
         {{8, O::Routine}, {16, O::Word}, {20, O::Word}, {24, O::Word}, {28, O::Byte}, {29, O::Byte}}},
        {"native", kScriptOpCallNative, 32,
         {{8, O::Routine}, {16, O::Word}, {20, O::Word}, {24, O::Word}, {28, O::Byte}, {29, O::Byte}, {30, O::Byte}}},
        {"index", kScriptOpIndex, 8, {}},
        {"return", kScriptOpReturn, 8, {}},
        {"new", kScriptOpNewObject, 24, {{8, O::Word}, {12, O::Word}, {16, O::Word}}},
        {"yield", kScriptOpYield, 8, {}},
        {"jump", kScriptOpJump, 16, {{8, O::Label}}},
        {"jumpz", kScriptOpJumpIfZero, 16, {{8, O::Label}}},
        {"case", kScriptOpCase, 16, {{8, O::Word}, {12, O::Label}}},
        {"endcleanup", kScriptOpEndCleanup, 8, {}},
    };
    return table;
}

// Looks only at the first character after an optional minus, which is enough to let 0x10 and -3
// through and to leave words for hashing. A lone minus is no number here.
bool isNumber(const std::string& token) {
    if (token.empty()) return false;
    const size_t start = token[0] == '-' ? 1 : 0;
    return start < token.size() && token[start] >= '0' && token[start] <= '9';
}

// Writes low byte first on every host, so 0x01020304 becomes 04 03 02 01. The four bytes must
// already exist in the vector.
void put32(std::vector<uint8_t>& code, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) code[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Remembers where a label's offset has to go; the line is kept because an unknown label is noticed
// only after all lines are read.
struct Fixup {
    size_t at;
    std::string label;
    int line;
};

} // namespace

QorScriptFunction::SPtr QorScriptAssembler::assemble(const std::string& text, const Routines& routines,
                                                     std::string* error) {
    QorScriptFunction::SPtr function(new QorScriptFunction());
    // Entry 0 of the signature is the result, void until a .result line replaces it. Parameters
    // follow from entry 1, so .result may also come after .param.
    function->signature.push_back(QorKEMMethodParam{hashName("void"), 0, 0, 0});
    std::map<std::string, uint32_t> labels;
    std::vector<Fixup> fixups;
    auto fail = [&](int line, const std::string& why) {
        if (error != nullptr) *error = "line " + std::to_string(line) + ": " + why;
        return QorScriptFunction::SPtr();
    };

    std::istringstream lines(text);
    std::string lineText;
    int lineNumber = 0;
    while (std::getline(lines, lineText)) {
        ++lineNumber;
        const size_t comment = lineText.find('#');
        // The cut comes before quotes are looked at, so a '#' within a quoted text starts a
        // comment as well.
        if (comment != std::string::npos) lineText.erase(comment);
        std::istringstream words(lineText);
        std::string head;
        if (!(words >> head)) continue;
        std::vector<uint8_t>& code = function->code;

        if (head.back() == ':') {
            // A label is the offset of the next instruction: after a single 24-byte const it is
            // 24. The rest of the line is not read, and a repeated name takes the later offset.
            labels[head.substr(0, head.size() - 1)] = static_cast<uint32_t>(code.size());
            continue;
        }
        if (head == ".result" || head == ".param") {
            std::string type, reference;
            // The '&' has to be a word of its own; without one, reference stays empty and the flag
            // is 0.
            words >> type >> reference;
            const QorKEMMethodParam param{hashName(type.c_str()), 0, static_cast<uint8_t>(reference == "&"), 0};
            if (head == ".result") {
                function->signature[0] = param;
            } else {
                function->signature.push_back(param);
                // Both lists grow together, so params[i] belongs to signature[i + 1].
                function->params.push_back(QorScriptParamDecl{param.isReference});
            }
            continue;
        }
        if (head == ".temps") { words >> function->temporariesSize; continue; }
        if (head == ".locals") { words >> function->localsSize; continue; }
        if (head == ".cleanup") { function->cleanupOffset = static_cast<uint32_t>(code.size()); continue; }

        const Mnemonic* mnemonic = nullptr;
        for (const Mnemonic& m : mnemonics()) {
            if (head == m.name) mnemonic = &m;
        }
        if (mnemonic == nullptr) return fail(lineNumber, "unknown instruction " + head);
        const size_t at = code.size();
        if (mnemonic->opcode == kScriptOpText) {
            // The body runs from the first quote to the last one on the line, so quotes between
            // them are kept as they are.
            const size_t open = lineText.find('"');
            const size_t close = lineText.rfind('"');
            if (open == std::string::npos || close == open) return fail(lineNumber, "text needs quotes");
            const std::string body = lineText.substr(open + 1, close - open - 1);
            const uint32_t n = static_cast<uint32_t>(body.size());
            // The body is padded to a multiple of four with at least one zero byte after it: 3
            // characters take 4 bytes, 4 take 8.
            code.resize(at + 16 + ((n + 4) & ~3u), 0);
            code[at] = kScriptOpText;
            put32(code, at + 8, n);
            std::memcpy(code.data() + at + 16, body.data(), n);
            continue;
        }
        // Growing may move the storage, hence positions are kept as offsets. The zero fill also
        // defines the bytes between the fields.
        code.resize(at + mnemonic->size, 0);
        code[at] = mnemonic->opcode;
        for (const Field& field : mnemonic->fields) {
            std::string token;
            if (!(words >> token)) return fail(lineNumber, std::string("missing operand of ") + head);
            const size_t where = at + field.offset;
            if (field.kind == Operand::Label) {
                fixups.push_back(Fixup{where, token, lineNumber});
                continue;
            }
            if (field.kind == Operand::Routine) {
                uintptr_t address = 0;
                if (token != "-") {
                    auto found = routines.find(token);
                    if (found == routines.end()) return fail(lineNumber, "unknown routine " + token);
                    address = found->second;
                }
                std::memcpy(code.data() + where, &address, sizeof address);
                continue;
            }
            if (field.kind == Operand::Value) {
                uint64_t bits = 0;
                // A dot selects a float, whose 32-bit pattern is copied into bits; otherwise the
                // token is an integer and a negative one fills all eight bytes. Words are not
                // hashed here, unlike for Word and Byte.
                if (token.find('.') != std::string::npos) {
                    const float value = std::stof(token);
                    std::memcpy(&bits, &value, sizeof value);
                } else {
                    bits = static_cast<uint64_t>(std::stoll(token, nullptr, 0));
                }
                for (int i = 0; i < 8; ++i) code[where + i] = static_cast<uint8_t>(bits >> (8 * i));
                continue;
            }
            uint32_t value = 0;
            // The order matters: the lone minus is tested first, as it would otherwise be hashed
            // as a name. A negative number wraps, so -1 is stored as 0xffffffff.
            if (token == "-") {
                value = 0;
            } else if (isNumber(token)) {
                value = static_cast<uint32_t>(std::stoll(token, nullptr, 0));
            } else {
                value = hashName(token.c_str());
            }
            if (field.kind == Operand::Byte) {
                code[where] = static_cast<uint8_t>(value);
            } else {
                put32(code, where, value);
            }
        }
    }
    for (const Fixup& fixup : fixups) {
        auto found = labels.find(fixup.label);
        if (found == labels.end()) return fail(fixup.line, "unknown label " + fixup.label);
        // The target is counted from the start of the code, not from the jump.
        put32(function->code, fixup.at, found->second);
    }
    return function;
}
