/*
 * Turns boss tuning rows into typed registry entries and registers them sheet by sheet. The row's
 * type decides which of its value fields is read; the others are ignored.
 */
#include "game/boss/cBossParamRow.h"

#include <cassert>
#include <vector>

#include "game/framework/sheets/cParamSheet.h"

cParamEntry makeBossParamEntry(const cBossParamRow& row) {
    cParamEntry entry;
    switch (row.type) {
    case cParamEntry::kTypeFloat: cParamEntry::initFloat(entry, row.name, row.floatValue); break;
    // The row keeps the integer's bits in an unsigned word, so -1 is stored as 4294967295 and this
    // cast brings back -1.
    case cParamEntry::kTypeInteger: cParamEntry::initInteger(entry, row.name, static_cast<int32_t>(row.word)); break;
    case cParamEntry::kTypeUnsigned: cParamEntry::initUnsigned(entry, row.name, row.word); break;
    case cParamEntry::kTypeBytes: {
        std::vector<uint8_t> bytes;
        // The list holds 16-bit values, so a byte of 200 sits there as 200 and narrows back
        // unchanged.
        for (int16_t v : row.list) bytes.push_back(static_cast<uint8_t>(v));
        cParamEntry::initBytes(entry, row.name, std::move(bytes));
        break;
    }
    case cParamEntry::kTypeShortList: cParamEntry::initShortList(entry, row.name, {row.list[0], row.list[1]}); break;
    default: assert(false && "a boss sheet row of an unknown type");
    }
    return entry;
}

void registerBossSheets(std::span<const cBossSheet> sheets) {
    for (const cBossSheet& sheet : sheets) {
        // Built from scratch for each sheet; the registry keeps its own copy.
        std::vector<cParamEntry> entries;
        entries.reserve(sheet.rows.size());
        for (const cBossParamRow& row : sheet.rows) entries.push_back(makeBossParamEntry(row));
        registerParamSheet(std::move(entries), sheet.title);
    }
}
