/*
 * Serves script tables of fixed-size records out of one shared byte buffer. attach checks the
 * sizes and sets pointers into the buffer; the lookups then turn a record number, label hash or
 * string offset into an address, or null. Scripts hold a QorTableBase, whose methods wrap those
 * lookups and hand back a QorRecordBase, a pair of plain pointers that owns nothing. columnAddress
 * reads one column of a record by the list that addColumn built.
 */
#include "engine/core/QorResTaskScriptTable.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTable.h"
#include "engine/core/QorLittleEndian.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kHeaderSize = 8;

// Reads the first script argument as a raw 32-bit word. A missing argument reads as 0, so get then
// asks for record 0.
uint32_t argumentWord(const QorKEMStackEntry* arguments) {
    if (arguments == nullptr) return 0;
    const void* address = arguments[0].elementAddress();
    uint32_t word = 0;
    if (address != nullptr) std::memcpy(&word, address, sizeof word);
    return word;
}

using QorTableBase = QorResTaskScript::QorTable::QorTableBase;
using QorRecordBase = QorResTaskScript::QorTable::QorRecordBase;

// The fields are assigned in place, so result must already hold a QorRecordBase. A null address
// marks a failed lookup.
void writeRecord(void* result, QorResTaskScript::QorTable* table, const uint8_t* address) {
    if (result == nullptr) return;
    auto* reference = static_cast<QorRecordBase*>(result);
    reference->table = table;
    reference->address = address;
}

} // namespace

// ---- the table

QorResTaskScript::QorTable::QorTable(const char* name) : QorClass(name) {
    const std::string recordName = std::string(name) + "::QorRecord";
    recordClass = QorTSharedPointer<QorRecord>(new QorRecord(recordName.c_str()));
}

QorResTaskScript::QorTable::~QorTable() = default;

// The reset comes before the checks, so a failed attach leaves an empty table even if it held data
// before. Example: 3 records of 12 bytes put the index at 8, the records at 8 + 3 * 16 = 56 and
// the strings at 56 + 3 * 12 = 92; a 100-byte buffer leaves 8 string bytes, a 91-byte one is
// refused.
bool QorResTaskScript::QorTable::attach(QorTSharedPointer<QorSharedBufferNoneAtomic> bytes) {
    source = nullptr;
    recordCount_ = recordSize_ = stringsSize_ = 0;
    index_ = records_ = strings_ = nullptr;
    if (!bytes || bytes->size < kHeaderSize) return false;
    const uint8_t* data = bytes->data;
    const uint64_t count = qorLoadU32(data);
    const uint64_t size = qorLoadU32(data + 4);
    const uint64_t indexEnd = kHeaderSize + count * QorKEMTable::kRecordSize;
    const uint64_t recordsEnd = indexEnd + count * size;
    if (recordsEnd > bytes->size) return false;
    // bytes is given up here, so the size is read through source below; data stays valid because
    // source holds the same buffer.
    source = static_cast<QorTSharedPointer<QorSharedBufferNoneAtomic>&&>(bytes);
    recordCount_ = static_cast<uint32_t>(count);
    recordSize_ = static_cast<uint32_t>(size);
    index_ = data + kHeaderSize;
    records_ = data + indexEnd;
    strings_ = data + recordsEnd;
    stringsSize_ = static_cast<uint32_t>(source->size - recordsEnd);
    return true;
}

// The copied pointers lead into the same buffer, which the copy's own reference in source keeps
// alive if this table goes first.
QorResTaskScript::QorTable::SPtr QorResTaskScript::QorTable::clone() const {
    SPtr copy(new QorTable(className.getCStr()));
    copy->copyFrom(*this);
    copy->source = source;
    // Replaces the record class the constructor just made, so columns added through either table
    // show up in both.
    copy->recordClass = recordClass;
    copy->recordCount_ = recordCount_;
    copy->recordSize_ = recordSize_;
    copy->index_ = index_;
    copy->records_ = records_;
    copy->strings_ = strings_;
    copy->stringsSize_ = stringsSize_;
    return copy;
}

const uint8_t* QorResTaskScript::QorTable::recordAt(uint32_t index) const {
    if (records_ == nullptr || index >= recordCount_) return nullptr;
    return records_ + static_cast<size_t>(index) * recordSize_;
}

const uint8_t* QorResTaskScript::QorTable::recordByLabelHash(uint32_t labelHash) const {
    if (index_ == nullptr) return nullptr;
    // The index is as many entries as records; the search takes at most that many steps.
    const int32_t entry =
        QorKEMTable::findRecordIndex(index_, static_cast<size_t>(recordCount_) * QorKEMTable::kRecordSize, labelHash);
    if (entry < 0) return nullptr;
    // The position in the index is not the record number: entry 2 with payload 5 gives record 5,
    // which recordAt checks against the count.
    return recordAt(QorKEMTable::readRecord(index_, static_cast<size_t>(entry)).payload);
}

const char* QorResTaskScript::QorTable::stringAt(uint32_t offset) const {
    if (strings_ == nullptr || offset >= stringsSize_) return nullptr;
    return reinterpret_cast<const char*>(strings_ + offset);
}

// The result depends on the column kind: the value's bytes inside the record, the text itself for
// a string, or &nestedOut for a nested record. nestedHolder and nestedOut are written only in the
// last case.
const void* QorResTaskScript::QorTable::columnAddress(const uint8_t* record, uint32_t columnIndex,
                                                      QorTableBase& nestedHolder, QorRecordBase& nestedOut) const {
    if (record == nullptr || !recordClass || columnIndex >= recordClass->columns.size()) return nullptr;
    const Column& column = recordClass->columns[columnIndex];
    if (column.offset >= recordSize_) return nullptr;
    const uint8_t* at = record + column.offset;
    if (column.kind < kColumnString) return at;
    // Both remaining kinds store a 4-byte word that must lie inside the record: with 12-byte
    // records, offset 8 passes and offset 9 does not.
    if (column.kind > kColumnNestedRecord || column.offset + 4 > recordSize_) return nullptr;
    const uint32_t word = qorLoadU32(at);
    if (column.kind == kColumnString) return stringAt(word);
    if (!column.nestedTable) return nullptr;
    nestedHolder.assignClone(column.nestedTable.get());
    nestedOut.table = nestedHolder.table.get();
    // A record number past the nested table's end leaves a null address here, yet &nestedOut is
    // still returned.
    nestedOut.address = nestedHolder.table->recordAt(word);
    return &nestedOut;
}

// ---- the record class

void* QorResTaskScript::QorTable::QorRecord::newInstance() { return new QorRecordBase(); }

// p is raw memory with room for n references of getSize() bytes each.
void QorResTaskScript::QorTable::QorRecord::constructArray(void* p, uint32_t n) {
    auto* references = static_cast<QorRecordBase*>(p);
    for (uint32_t i = 0; i < n; ++i) new (references + i) QorRecordBase();
}

void QorResTaskScript::QorTable::QorRecord::copyInstance(void* dst, const void* src) {
    if (dst == nullptr || src == nullptr) return;
    *static_cast<QorRecordBase*>(dst) = *static_cast<const QorRecordBase*>(src);
}

uint32_t QorResTaskScript::QorTable::QorRecord::getSize() const { return sizeof(QorRecordBase); }

// The call order fixes the index that columnAddress takes. A repeated name replaces the map entry,
// while the vector keeps both columns. kind and offset are checked only when columnAddress uses
// them.
void QorResTaskScript::QorTable::QorRecord::addColumn(const char* columnName, uint32_t kind, uint32_t offset,
                                                       QorTSharedPointer<QorTable> nestedTable) {
    Column column;
    column.name.setText(columnName);
    column.nestedTable = nestedTable;
    column.kind = kind;
    column.offset = offset;
    // The copy into the map has to come before the move into the vector, which may empty column.
    columnMap[column.name.getHash()] = column;
    columns.push_back(static_cast<Column&&>(column));
}

// ---- the holder as scripts see it

void QorResTaskScript::QorTable::QorTableBase::assignClone(const QorTable* from) {
    // The clone is made before the old table is released, so passing the holder's own table works.
    table = from != nullptr ? from->clone() : nullptr;
}

class QorResTaskScript::QorTable::QorTableBase::QorKEMTypeInfoImpl
    : public QorTKEMTypeInfoImpl<QorResTaskScript::QorTable::QorTableBase> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        declareMethod("QorResTaskScript::QorTable::QorRecordBase", "get", "uint32 index", false, &get);
        declareMethod("QorResTaskScript::QorTable::QorRecordBase", "getByLabelHash", "uint32 labelHash", false,
                      &getByLabelHash);
        declareMethod("uint32", "size", "", false, &size);
        declareMethod("const str*", "getString", "uint32 offset", false, &getString);
    }

    static QorTable* tableOf(void* instance) {
        return instance != nullptr ? static_cast<QorTableBase*>(instance)->table.get() : nullptr;
    }
    static void get(void* instance, void* result, QorKEMStackEntry* arguments) {
        QorTable* table = tableOf(instance);
        writeRecord(result, table, table != nullptr ? table->recordAt(argumentWord(arguments)) : nullptr);
    }
    static void getByLabelHash(void* instance, void* result, QorKEMStackEntry* arguments) {
        QorTable* table = tableOf(instance);
        writeRecord(result, table, table != nullptr ? table->recordByLabelHash(argumentWord(arguments)) : nullptr);
    }
    static void size(void* instance, void* result, QorKEMStackEntry*) {
        if (result == nullptr) return;
        QorTable* table = tableOf(instance);
        const uint32_t count = table != nullptr ? table->recordCount() : 0;
        std::memcpy(result, &count, sizeof count);
    }
    // Writes the pointer, not the text, so the string can be read only while the table's buffer
    // lives.
    static void getString(void* instance, void* result, QorKEMStackEntry* arguments) {
        if (result == nullptr) return;
        QorTable* table = tableOf(instance);
        const char* text = table != nullptr ? table->stringAt(argumentWord(arguments)) : nullptr;
        std::memcpy(result, &text, sizeof text);
    }
};

class QorResTaskScript::QorTable::QorRecordBase::QorKEMTypeInfoImpl
    : public QorTKEMTypeInfoImpl<QorResTaskScript::QorTable::QorRecordBase> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

QOR_DEFINE_KEM_TYPE_INFO(QorResTaskScript::QorTable::QorTableBase, nullptr, "QorResTaskScript::QorTable::QorTableBase",
                         &qorKEMAssignCopy<QorResTaskScript::QorTable::QorTableBase>)
QOR_DEFINE_KEM_TYPE_INFO(QorResTaskScript::QorTable::QorRecordBase, nullptr,
                         "QorResTaskScript::QorTable::QorRecordBase",
                         &qorKEMAssignCopy<QorResTaskScript::QorTable::QorRecordBase>)
