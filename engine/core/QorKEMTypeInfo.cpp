#include "engine/core/QorKEMTypeInfo.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"

#include "platform/os/Assert.h"
#include <charconv>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kTableBuckets = 256;

// The script type table: bucket heads by the low byte of the name hash, newest entry first. Zero
// before any initialiser runs, so records may enter it from any translation unit's static
// initialisation.
QorKEMTypeRecord* typeTable[kTableBuckets];

bool isBlank(char c) { return c == ' ' || c == '\t'; }

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

const char* readWord(const char* p, std::string& word) {
    word.clear();
    while (*p != '\0' && !isBlank(*p) && *p != '&' && *p != '*') word.push_back(*p++);
    return p;
}

void appendNumber(QorKEMString& out, uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    out.append(buffer);
}

template <class F>
uint64_t addressOf(F function) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(function));
}

// K(key): the key between double quotes, then a colon.
void appendKey(QorKEMString& out, const char* key) {
    out.appendChar('"');
    out.append(key);
    out.append("\":");
}

void appendNumberKey(QorKEMString& out, uint64_t value) {
    out.appendChar('"');
    appendNumber(out, value);
    out.append("\":");
}

// S(text): the text between double quotes, not escaped.
void appendQuoted(QorKEMString& out, const char* text) {
    out.appendChar('"');
    out.append(text);
    out.appendChar('"');
}

void appendFlag(QorKEMString& out, uint8_t flag) { out.appendChar(flag != 0 ? '1' : '0'); }

void growIndent(QorKEMString& indent) { indent.appendChar('\t'); }

void shrinkIndent(QorKEMString& indent) {
    const uint32_t length = indent.getByteLength();
    if (length > 0) indent.resize(length - 1);
}

// The members, methods and operators of a type record, as writeTypeJson lists them.
void appendVarList(QorKEMString& out, const std::map<uint32_t, QorKEMMemberEntry>& members) {
    appendKey(out, "VarList");
    out.append("[");
    bool first = true;
    for (const auto& [nameHash, member] : members) {
        if (!first) out.append(", ");
        first = false;
        out.append("{");
        appendKey(out, "NameHash");
        appendNumber(out, nameHash);
        out.append(", ");
        appendKey(out, "TypeHash");
        appendNumber(out, member.typeHash);
        out.append(", ");
        appendKey(out, "NumElements");
        appendNumber(out, member.numElements);
        out.append(", ");
        appendKey(out, "Offset");
        appendNumber(out, member.offset);
        out.append(", ");
        appendKey(out, "Const");
        appendFlag(out, member.isConst);
        out.append("}");
    }
    out.append("]");
}

void appendFuncList(QorKEMString& out, const std::map<uint32_t, QorKEMMethodEntry>& methods) {
    appendKey(out, "FuncList");
    out.append("[");
    bool first = true;
    for (const auto& [signatureHash, method] : methods) {
        if (!first) out.append(", ");
        first = false;
        out.append("{");
        appendKey(out, "NameHash");
        appendNumber(out, signatureHash);
        out.append(", ");
        appendKey(out, "Func");
        appendNumber(out, addressOf(method.handler));
        out.append(", ");
        appendKey(out, "Static");
        appendFlag(out, method.isStatic);
        out.append(", ");
        appendKey(out, "TypeList");
        out.append("[");
        bool firstParam = true;
        for (const QorKEMMethodParam& param : method.params) {
            if (!firstParam) out.append(", ");
            firstParam = false;
            out.append("{");
            appendKey(out, "TypeHash");
            appendNumber(out, param.typeWordHash);
            out.append(", ");
            appendKey(out, "Const");
            appendFlag(out, param.isConst);
            out.append(", ");
            appendKey(out, "Reference");
            appendFlag(out, param.isReference);
            out.append(", ");
            appendKey(out, "Pointer");
            appendFlag(out, param.isPointer);
            out.append("}");
        }
        out.append("]");
        out.append("}");
    }
    out.append("]");
}

void appendOpFuncList(QorKEMString& out,
                      const std::array<std::map<uint32_t, QorKEMOperatorEntry>, kKEMOperatorCount>& operators) {
    appendKey(out, "OpFuncList");
    out.append("{");
    bool first = true;
    for (uint32_t index = 0; index < kKEMOperatorCount; ++index) {
        const auto& slot = operators[index];
        if (slot.empty()) continue;
        if (!first) out.append(", ");
        first = false;
        appendNumberKey(out, index);
        out.append("[");
        bool firstEntry = true;
        for (const auto& [operandHash, entry] : slot) {
            if (!firstEntry) out.append(", ");
            firstEntry = false;
            out.append("{");
            appendKey(out, "TypeHash");
            appendNumber(out, operandHash);
            out.append(", ");
            appendKey(out, "Func");
            appendNumber(out, addressOf(entry.handler));
            out.append(", ");
            appendKey(out, "RetTypeHash");
            appendNumber(out, entry.resultTypeHash);
            out.append("}");
        }
        out.append("]");
    }
    out.append("}");
}

} // namespace

// ---- QorKEMTypeInfo ---------------------------------------------------------------------------

QorKEMTypeInfo::QorKEMTypeInfo(QorKEMTypeInfo* parent, const char* name)
    : name_(name), nameText_(name_.getCStr()), nameHash_(hashName(name)), parent_(parent) {}

QorKEMTypeInfo::~QorKEMTypeInfo() = default;

void QorKEMTypeInfo::writeTypeJson(QorKEMString&) const {}
void QorKEMTypeInfo::writeValue(const void*, QorKEMString&, QorKEMString&) const {}
void QorKEMTypeInfo::readValue(void*, const QorJSONValue&) const {}

void QorKEMTypeInfo::registerTypeRecord(QorKEMTypeRecord& entry) {
    QorKEMTypeRecord*& head = typeTable[entry.nameHash & 0xffu];
    for (QorKEMTypeRecord* p = head; p != nullptr; p = p->next) {
        if (p == &entry) return;  // already linked: linking twice would close the list on itself
        if (p->nameHash == entry.nameHash && p->record != nullptr) return;
    }
    entry.next = head;
    head = &entry;
}

QorKEMTypeInfo* QorKEMTypeInfo::findTypeRecord(uint32_t nameHash) {
    for (QorKEMTypeRecord* p = typeTable[nameHash & 0xffu]; p != nullptr; p = p->next) {
        if (p->nameHash == nameHash) return p->record;
    }
    return nullptr;
}

void QorKEMTypeInfo::registerPrimitiveTypeNames() {
    static bool registered = false;
    if (registered) return;

    struct Word {
        const char* word;
        QorKEMTypeInfo* record;
    };
    const Word words[] = {
        {"void", &KEMVoid::MyKEMTypeInfo()},     {"bool", &KEMBool::MyKEMTypeInfo()},
        {"uint8", &KEMUInt8::MyKEMTypeInfo()},   {"str", &KEMSInt8::MyKEMTypeInfo()},
        {"sint8", &KEMSInt8::MyKEMTypeInfo()},   {"uint16", &KEMUInt16::MyKEMTypeInfo()},
        {"sint16", &KEMSInt16::MyKEMTypeInfo()}, {"uint32", &KEMUInt32::MyKEMTypeInfo()},
        {"sint32", &KEMSInt32::MyKEMTypeInfo()}, {"uint64", &KEMUInt64::MyKEMTypeInfo()},
        {"sint64", &KEMSInt64::MyKEMTypeInfo()}, {"float32", &KEMFloat32::MyKEMTypeInfo()},
        // The call handler's pointer type is the coroutine argument record's.
        {"QorCallHandler::SPtr", findTypeRecord(hashName("QorTask::QorCoArgs::SPtr"))},
    };
    constexpr size_t kWordCount = sizeof words / sizeof words[0];
    // The entries live for the whole run, like every table entry.
    static QorKEMTypeRecord entries[kWordCount];
    for (size_t i = 0; i < kWordCount; ++i) {
        entries[i].nameHash = hashName(words[i].word);
        entries[i].record = words[i].record;
        registerTypeRecord(entries[i]);
    }

    // A record reachable under several words is asked once per entry; repeating is harmless.
    for (uint32_t bucket = 0; bucket < kTableBuckets; ++bucket) {
        for (QorKEMTypeRecord* p = typeTable[bucket]; p != nullptr; p = p->next) {
            if (p->record != nullptr) p->record->registerMembers();
        }
    }
    registered = true;
}

void QorKEMTypeInfo::parseTypeDeclaration(QorKEMMethodParam& out, QorKEMString& typeWord, const char* text) {
    const char* p = skipBlanks(text != nullptr ? text : "");
    std::string word;
    p = readWord(p, word);
    if (word == "const") {
        out.isConst = 1;
        p = readWord(skipBlanks(p), word);
    } else {
        out.isConst = 0;
    }
    typeWord.setText(word.c_str());
    out.typeWordHash = hashName(word.c_str());
    p = skipBlanks(p);
    out.isReference = *p == '&' ? 1 : 0;
    out.isPointer = *p == '*' ? 1 : 0;
}

uint32_t QorKEMTypeInfo::parseParameterList(std::vector<QorKEMMethodParam>& params, const char* methodName,
                                            const char* declaration) {
    std::string signature = methodName != nullptr ? methodName : "";
    const char* p = declaration != nullptr ? declaration : "";
    std::string piece;
    QorKEMString typeWord;
    while (*p != '\0') {
        p = skipBlanks(p);
        if (*p == '\0') break;
        piece.clear();
        while (*p != '\0' && *p != ',') piece.push_back(*p++);
        if (*p == ',') ++p;

        QorKEMMethodParam param;
        parseTypeDeclaration(param, typeWord, piece.c_str());
        const QorKEMTypeInfo* record = findTypeRecord(param.typeWordHash);
        if (record == nullptr) continue;  // an unregistered type word loses its parameter
        signature.push_back(' ');
        signature.append(record->getNameText());
        params.push_back(param);
    }
    return hashName(signature.c_str());
}

uint32_t QorKEMTypeInfo::declareMethod(const char* returnType, const char* methodName, const char* parameters,
                                       bool isStatic, QorKEMMethodHandler handler) {
    std::vector<QorKEMMethodParam> params;
    QorKEMMethodParam result;
    QorKEMString typeWord;
    parseTypeDeclaration(result, typeWord, returnType);
    params.push_back(result);
    const uint32_t signatureHash = parseParameterList(params, methodName, parameters);
    registerMethod(signatureHash, params, isStatic, handler);
    return signatureHash;
}

// ---- QorKEMTypeInfoImplBase -------------------------------------------------------------------

QorKEMTypeInfoImplBase::QorKEMTypeInfoImplBase(QorKEMTypeInfo* parent, const char* name)
    : QorKEMTypeInfo(parent, name) {}

QorKEMTypeInfoImplBase::QorKEMTypeInfoImplBase(QorKEMTypeInfo* parent, const char* name,
                                               QorKEMOperatorHandler assignment)
    : QorKEMTypeInfo(parent, name) {
    tableEntry_.nameHash = getNameHash();
    tableEntry_.record = this;
    registerTypeRecord(tableEntry_);
    registerOperator(kKEMOpAssign, getNameHash(), assignment, getNameHash());
    registerOperator(kKEMOpConditional, 0, &QorKEMOperators::conditional, 0);
}

QorKEMTypeInfoImplBase::~QorKEMTypeInfoImplBase() = default;

void QorKEMTypeInfoImplBase::registerOperator(uint32_t index, uint32_t operandTypeHash,
                                              QorKEMOperatorHandler handler, uint32_t resultTypeHash) {
    QOR_ASSERT(index < kKEMOperatorCount);
    if (index >= kKEMOperatorCount) return;
    QorKEMOperatorEntry& entry = operators_[index][operandTypeHash];
    entry.handler = handler;
    entry.resultTypeHash = resultTypeHash;
}

const QorKEMOperatorEntry* QorKEMTypeInfoImplBase::findOperator(uint32_t index, uint32_t operandTypeHash) const {
    if (index >= kKEMOperatorCount) return nullptr;
    auto found = operators_[index].find(operandTypeHash);
    if (found != operators_[index].end()) return &found->second;
    return getParent() != nullptr ? getParent()->findOperator(index, operandTypeHash) : nullptr;
}

void QorKEMTypeInfoImplBase::registerMember(uint32_t nameHash, uint32_t typeHash, uint32_t numElements,
                                            uint32_t offset, bool isConst) {
    QorKEMMemberEntry& entry = members_[nameHash];
    entry.typeHash = typeHash;
    entry.numElements = numElements;
    entry.offset = offset;
    entry.isConst = isConst ? 1 : 0;
}

const QorKEMMemberEntry* QorKEMTypeInfoImplBase::findMember(uint32_t nameHash, const QorKEMTypeInfo*& owner) const {
    auto found = members_.find(nameHash);
    if (found != members_.end()) {
        owner = this;
        return &found->second;
    }
    if (getParent() != nullptr) return getParent()->findMember(nameHash, owner);
    owner = nullptr;
    return nullptr;
}

const QorKEMMethodEntry* QorKEMTypeInfoImplBase::findMethod(uint32_t signatureHash,
                                                            const QorKEMTypeInfo*& owner) const {
    auto found = methods_.find(signatureHash);
    if (found != methods_.end()) {
        owner = this;
        return &found->second;
    }
    if (getParent() != nullptr) return getParent()->findMethod(signatureHash, owner);
    owner = nullptr;
    return nullptr;
}

void QorKEMTypeInfoImplBase::registerMethod(uint32_t signatureHash, const std::vector<QorKEMMethodParam>& params,
                                            bool isStatic, QorKEMMethodHandler handler) {
    QorKEMMethodEntry& entry = methods_[signatureHash];
    entry.params = params;
    entry.handler = handler;
    entry.isStatic = isStatic ? 1 : 0;
}

// ---- dumps ------------------------------------------------------------------------------------

void QorKEMTypeInfoImplBase::writeTypeJson(QorKEMString& out) const {
    out.setText("{");
    appendKey(out, "ParentTypeName");
    appendQuoted(out, getParent() != nullptr ? getParent()->getNameText() : "");
    out.append(", ");
    appendKey(out, "TypeName");
    appendQuoted(out, getNameText());
    out.append(", ");
    appendKey(out, "Size");
    appendNumber(out, getSize());
    out.append(", ");
    appendKey(out, "AlignedSize");
    appendNumber(out, getAlignedSize());
    out.append(", ");

    appendVarList(out, members_);
    out.append(", ");
    appendFuncList(out, methods_);
    out.append(", ");
    appendOpFuncList(out, operators_);
    out.append("}");
}

void QorKEMTypeInfoImplBase::writeValue(const void* instance, QorKEMString& out, QorKEMString& indent) const {
    if (writeValueHook != nullptr) {
        writeValueHook(instance, out, indent);
        return;
    }
    if (instance == nullptr) return;
    const uint8_t* base = static_cast<const uint8_t*>(instance);

    out.appendText(indent);
    out.append("{\n");
    growIndent(indent);
    out.appendText(indent);
    appendKey(out, "TypeName");
    appendQuoted(out, getNameText());
    out.append(",\n");
    out.appendText(indent);
    appendKey(out, "MemberList");
    out.append("\n");
    out.appendText(indent);
    out.append("{\n");
    growIndent(indent);

    bool first = true;
    for (const auto& [nameHash, member] : members_) {
        if (!first) {
            out.appendText(indent);
            out.append(",\n");
        }
        first = false;
        out.appendText(indent);
        appendNumberKey(out, nameHash);
        out.append("\n");
        out.appendText(indent);
        out.append("{");
        growIndent(indent);
        const QorKEMTypeInfo* record = findTypeRecord(member.typeHash);
        if (record != nullptr) {
            out.appendText(indent);
            appendKey(out, "TypeName");
            appendQuoted(out, record->getNameText());
            out.append(",\n");
            out.appendText(indent);
            appendKey(out, "ValueList");
            out.append("\n");
            out.appendText(indent);
            out.append("[\n");
            growIndent(indent);
            const uint32_t stride = record->getAlignedSize();
            for (uint32_t k = 0; k < member.numElements; ++k) {
                if (k != 0) {
                    out.appendText(indent);
                    out.append(",\n");
                }
                record->writeValue(base + member.offset + static_cast<uintptr_t>(k) * stride, out, indent);
                out.append("\n");
            }
            shrinkIndent(indent);
            out.appendText(indent);
            out.append("]\n");
        }
        shrinkIndent(indent);
        out.appendText(indent);
        out.append("}\n");
    }

    shrinkIndent(indent);
    out.appendText(indent);
    out.append("}\n");
    shrinkIndent(indent);
    out.appendText(indent);
    out.append("}\n");
}

void QorKEMTypeInfoImplBase::readValue(void* instance, const QorJSONValue& node) const {
    if (readValueHook != nullptr) {
        readValueHook(instance, node);
        return;
    }
    if (instance == nullptr) return;
    uint8_t* base = static_cast<uint8_t*>(instance);

    static const uint32_t kTypeNameHash = hashName("TypeName");
    static const uint32_t kMemberListHash = hashName("MemberList");
    static const uint32_t kValueListHash = hashName("ValueList");

    if (node.getMemberByHash(kTypeNameHash).getValue().getHash() != getNameHash()) return;
    const QorJSONValue& memberList = node.getMemberByHash(kMemberListHash);
    for (const QorJSONValue::SPtr& child : memberList.getChildren()) {
        const uint32_t memberHash = static_cast<uint32_t>(static_cast<uint64_t>(child->getName().getInt64()));
        const QorKEMTypeInfo* owner = nullptr;
        const QorKEMMemberEntry* member = findMember(memberHash, owner);
        if (member == nullptr) continue;
        const QorKEMTypeInfo* given = findTypeRecord(child->getMemberByHash(kTypeNameHash).getValue().getHash());
        const QorKEMTypeInfo* declared = findTypeRecord(member->typeHash);
        if (given == nullptr || declared == nullptr || given->getNameHash() != declared->getNameHash()) continue;
        const uint32_t stride = given->getAlignedSize();
        uint32_t k = 0;
        for (const QorJSONValue::SPtr& element : child->getMemberByHash(kValueListHash).getChildren()) {
            if (k >= member->numElements) break;
            given->readValue(base + member->offset + static_cast<uintptr_t>(k) * stride, *element);
            ++k;
        }
    }
}
