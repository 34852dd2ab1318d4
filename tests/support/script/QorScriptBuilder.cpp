/*
 * Builds script modules, classes and table bytes in memory for tests. A test module is registered
 * for as long as its object lives, and a class builder fills one shared class through chained
 * calls before build optionally adds it to a module. The table function stands apart and packs
 * records, their keys and a string block into one buffer with a search tree in front.
 */
#include "tests/support/script/QorScriptBuilder.h"

#include "engine/core/QorHashName.h"

#include <cstring>

// The hash is kept beside the module because the destructor unregisters by hash.
QorScriptTestModule::QorScriptTestModule(const char* name)
    : module_(&QorScriptModule::registerModule(name)), hash_(hashName(name)) {}

QorScriptTestModule::~QorScriptTestModule() { QorScriptModule::unregisterModule(hash_); }

QorScriptClassBuilder::QorScriptClassBuilder(const char* name) : class_(new QorClass(name)) {}

// Extends an existing class: new slots start at its member count, so with three members the next
// one gets slot 3. The count is read from class_ because cls has been moved from.
QorScriptClassBuilder::QorScriptClassBuilder(QorTSharedPointer<QorClass> cls) : class_(std::move(cls)) {
    nextSlot_ = static_cast<uint32_t>(class_->memberDecls.size());
}

QorScriptClassBuilder& QorScriptClassBuilder::member(const char* name, const char* typeName, uint32_t count,
                                                     const char* secondName) {
    QorMemberDecl decl;
    decl.typeNameHash = hashName(typeName);
    decl.name.setText(name);
    decl.secondName.setText(secondName);
    // One slot per declaration, whatever count is: an array of four elements still advances the
    // slot by one.
    decl.slot = nextSlot_++;
    decl.numElements = count;
    class_->memberDecls[hashName(name)] = decl;
    return *this;
}

QorScriptClassBuilder& QorScriptClassBuilder::method(const char* name, QorScriptFunction::SPtr function) {
    class_->scriptMethods[hashName(name)] = QorScriptMethod{std::move(function)};
    return *this;
}

QorScriptClassBuilder& QorScriptClassBuilder::constructor(QorScriptFunction::SPtr function) {
    class_->constructorFunction = std::move(function);
    return *this;
}

QorScriptClassBuilder& QorScriptClassBuilder::main(QorScriptFunction::SPtr function) {
    class_->mainFunction = std::move(function);
    return *this;
}

QorScriptClassBuilder& QorScriptClassBuilder::part(QorKEMTypeInfo* record) {
    class_->parts.push_back(record);
    return *this;
}

// Returns the builder's own class, not a copy, so later calls on the builder still change it. With
// a null module the class is not added anywhere.
QorTSharedPointer<QorResTaskScript::QorClass> QorScriptClassBuilder::build(QorScriptModule* module) {
    if (module != nullptr) module->addClass(class_);
    return class_;
}

namespace {

void put32Script(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

} // namespace

// The layout is an 8-byte header, one 16-byte index entry per record, the records, then the
// strings. Two records of 12 bytes put the records at 40 and the strings at 64.
QorTSharedPointer<QorSharedBufferNoneAtomic> qorScriptTableBytes(uint32_t recordSize,
                                                                 const std::vector<std::vector<uint8_t>>& records,
                                                                 const std::vector<uint32_t>& keys,
                                                                 const std::string& strings) {
    const uint32_t count = static_cast<uint32_t>(records.size());
    const size_t indexAt = 8;
    const size_t recordsAt = indexAt + size_t{count} * 16;
    const size_t stringsAt = recordsAt + size_t{count} * recordSize;
    std::vector<uint8_t> bytes(stringsAt + strings.size(), 0);
    put32Script(bytes, 0, count);
    put32Script(bytes, 4, recordSize);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = indexAt + size_t{i} * 16;
        // A record without a key of its own gets its position as key.
        put32Script(bytes, entry, i < keys.size() ? keys[i] : i);
        // The two words after the key are the child links, holding entry numbers; 0xffffffff marks
        // an empty one.
        put32Script(bytes, entry + 4, 0xffffffffu);
        put32Script(bytes, entry + 8, 0xffffffffu);
        put32Script(bytes, entry + 12, i);
        // Hang the entry into the tree of the entries before it.
        for (uint32_t at = 0; i > 0;) {
            const size_t node = indexAt + size_t{at} * 16;
            // Smaller keys go to the link at 4, equal or larger ones to the link at 8. Keys 5, 3,
            // 8 hang entry 1 at the root's first link and entry 2 at its second. Nothing is
            // rebalanced, so the shape follows the record order.
            const size_t side = get32(bytes, entry) < get32(bytes, node) ? 4 : 8;
            const uint32_t next = get32(bytes, node + side);
            if (next == 0xffffffffu) {
                put32Script(bytes, node + side, i);
                break;
            }
            at = next;
        }
        // A longer record is cut to recordSize; a shorter one keeps zeros at its end.
        const size_t n = records[i].size() < recordSize ? records[i].size() : recordSize;
        if (n > 0) std::memcpy(bytes.data() + recordsAt + size_t{i} * recordSize, records[i].data(), n);
    }
    if (!strings.empty()) std::memcpy(bytes.data() + stringsAt, strings.data(), strings.size());
    QorTSharedPointer<QorSharedBufferNoneAtomic> buffer(new QorSharedBufferNoneAtomic(static_cast<uint32_t>(bytes.size())));
    if (!bytes.empty()) std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}
