/*
 * Keeps the parameter sheets, the misses and the registration order in one registry built on first
 * use. The value getters go through findOrNoteMiss, which finds the sheet by title hash, scans its
 * entries by name hash and records a failed pair. A sheet is replaced whole under its title hash,
 * so entry pointers die with a new registration, while references to the sheet itself stay good
 * until clearParamSheets.
 */
#include "game/framework/sheets/cParamSheet.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/QorHashName.h"

namespace {

struct Registry {
    std::map<uint32_t, cParamSheet> sheets;
    std::vector<cParamMiss> misses;
    // Title hashes by first registration, kept apart because the map sorts by hash and also holds
    // sheets that were only read.
    std::vector<uint32_t> order;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

const cParamEntry* findOrNoteMiss(uint32_t titleHash, uint32_t nameHash) {
    const cParamEntry* entry = findParamByHash(paramSheetByHash(titleHash), nameHash);
    if (entry == nullptr) {
        // Noted once: a getter that misses every frame must not grow the list every frame.
        std::vector<cParamMiss>& misses = registry().misses;
        const cParamMiss miss{titleHash, nameHash};
        if (std::find(misses.begin(), misses.end(), miss) == misses.end()) misses.push_back(miss);
    }
    return entry;
}

} // namespace

void registerParamSheet(std::vector<cParamEntry> entries, const char* title) {
    // Returning here leaves an already registered sheet of that title as it was.
    if (entries.empty()) return;
    cParamSheet sheet;
    sheet.title.setText(title);
    sheet.entries = std::move(entries);
    const uint32_t titleHash = hashName(title);
    std::vector<uint32_t>& order = registry().order;
    // A replaced sheet keeps its first place in the order.
    if (std::find(order.begin(), order.end(), titleHash) == order.end()) order.push_back(titleHash);
    registry().sheets[titleHash] = std::move(sheet);
}

const std::vector<uint32_t>& getParamSheetOrder() { return registry().order; }

cParamSheet& paramSheetByHash(uint32_t titleHash) {
    // operator[] inserts an empty sheet for an unknown hash, so a failed read grows the map too,
    // but once per title.
    return registry().sheets[titleHash];
}

const cParamEntry* findParamByHash(const cParamSheet& sheet, uint32_t nameHash) {
    for (const cParamEntry& entry : sheet.entries) {
        if (entry.getNameHash() == nameHash) return &entry;
    }
    return nullptr;
}

float getParamValue(uint32_t titleHash, uint32_t nameHash) {
    const cParamEntry* entry = findOrNoteMiss(titleHash, nameHash);
    return entry != nullptr ? entry->getFloat() : 0.0f;
}

uint32_t getParamValueInt(uint32_t titleHash, uint32_t nameHash) {
    const cParamEntry* entry = findOrNoteMiss(titleHash, nameHash);
    return entry != nullptr ? entry->getUnsigned() : 0;
}

uint8_t getParamValueByte(uint32_t titleHash, uint32_t nameHash, uint32_t n) {
    const cParamEntry* entry = findOrNoteMiss(titleHash, nameHash);
    return entry != nullptr ? entry->getByte(n) : 0;
}

int16_t getParamValueShort(uint32_t titleHash, uint32_t nameHash, uint32_t n) {
    const cParamEntry* entry = findOrNoteMiss(titleHash, nameHash);
    return entry != nullptr ? entry->getShort(n) : 0;
}

const std::vector<cParamMiss>& getParamMisses() { return registry().misses; }

void clearParamMisses() { registry().misses.clear(); }

void clearParamSheets() {
    registry().sheets.clear();
    registry().misses.clear();
    registry().order.clear();
}
