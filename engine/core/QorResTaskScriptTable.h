#pragma once
// Table classes: script classes whose instances also carry a read-only table of fixed-size
// records with a name-hash index and a string area. The bytes come from a shared buffer laid out
// as {record count, record size} (32-bit little-endian each), count index entries of 16 bytes,
// count records, then the strings; attach checks that layout. Every bound task works on its own
// clone of the table class, sharing the bytes.
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorResTaskScriptClass.h"
#include "engine/core/QorSharedBuffer.h"

#include <cstdint>
#include <map>
#include <vector>

class QorResTaskScript::QorTable : public QorResTaskScript::QorClass {
public:
    using SPtr = QorTSharedPointer<QorTable>;
    class QorRecord;
    class QorTableBase;
    struct QorRecordBase;

    // Column kinds: 0 to 6 plain values, a string offset, a record number of a nested table.
    static constexpr uint32_t kColumnString = 7;
    static constexpr uint32_t kColumnNestedRecord = 8;

    struct Column {
        QorKEMString name;
        QorTSharedPointer<QorTable> nestedTable;
        uint32_t kind = 0;
        uint32_t offset = 0;
    };

    // No bytes yet; a new record class named after the table with "::QorRecord" appended.
    explicit QorTable(const char* name);
    ~QorTable() override;

    // Takes the table's bytes; false (and no data) when the layout does not fit in the buffer.
    bool attach(QorTSharedPointer<QorSharedBufferNoneAtomic> bytes);
    // A new table of the same name: the class part copied, bytes and record class shared.
    SPtr clone() const;

    uint32_t recordCount() const { return recordCount_; }
    uint32_t recordSize() const { return recordSize_; }
    const uint8_t* records() const { return records_; }
    // Record index, or null past the count.
    const uint8_t* recordAt(uint32_t index) const;
    // The record whose index key is labelHash, or null.
    const uint8_t* recordByLabelHash(uint32_t labelHash) const;
    // The text at a byte offset of the string area, or null outside it.
    const char* stringAt(uint32_t offset) const;
    // The address of a column of a record, for the column kinds; null when it lies outside.
    // A nested record reference goes to nestedOut, whose table holder keeps the clone alive.
    const void* columnAddress(const uint8_t* record, uint32_t columnIndex, QorTableBase& nestedHolder,
                              QorRecordBase& nestedOut) const;

    QorTSharedPointer<QorSharedBufferNoneAtomic> source;
    QorTSharedPointer<QorRecord> recordClass;

private:
    uint32_t recordCount_ = 0;
    uint32_t recordSize_ = 0;
    const uint8_t* index_ = nullptr;
    const uint8_t* records_ = nullptr;
    const uint8_t* strings_ = nullptr;
    uint32_t stringsSize_ = 0;
};

// The class of one record: its columns. An instance is a record reference.
class QorResTaskScript::QorTable::QorRecord : public QorResTaskScript::QorClass {
public:
    using SPtr = QorTSharedPointer<QorRecord>;
    explicit QorRecord(const char* name) : QorClass(name) {}

    void* newInstance() override;
    void constructArray(void* p, uint32_t n) override;
    void destroyArray(void*, uint32_t) override {}
    void copyInstance(void* dst, const void* src) override;
    uint32_t getSize() const override;
    bool isTaskScriptType() const override { return false; }

    void addColumn(const char* columnName, uint32_t kind, uint32_t offset,
                   QorTSharedPointer<QorTable> nestedTable = nullptr);

    std::map<uint32_t, Column> columnMap;
    std::vector<Column> columns;
};

// A table as scripts hold it: a strong pointer to a table. Assigning a table stores a clone.
class QorResTaskScript::QorTable::QorTableBase {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    void assignClone(const QorTable* table);
    QorTSharedPointer<QorTable> table;
};

// {table, address of a record}; the table is the holder's, which outlives the reference.
struct QorResTaskScript::QorTable::QorRecordBase {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    QorTable* table = nullptr;
    const uint8_t* address = nullptr;
};
