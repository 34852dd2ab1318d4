#pragma once
// The registry of parameter sheets: every tuning value of the game, registered once with its
// built-in default and read by the name hashes of its sheet and entry wherever it is needed.
//
// Sheets may be read before they are registered (a class's sheet is registered by its own
// subsystem, which can come after a reader): a missing sheet reads as an empty one, a missing
// entry reads 0 and is noted in the miss list, and a later registration is seen by the next
// read. Readers therefore never keep an entry pointer or a copy of a value.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/cParamEntry.h"

struct cParamSheet {
    QorKEMString title;
    std::vector<cParamEntry> entries;  // in registration order
};

// A (sheet, entry) read that found no entry.
struct cParamMiss {
    uint32_t titleHash = 0;
    uint32_t nameHash = 0;
    bool operator==(const cParamMiss&) const = default;
};

// Registers the entries under the title, replacing a sheet of the same title; an empty list
// registers nothing.
void registerParamSheet(std::vector<cParamEntry> entries, const char* title);

// Title hashes of the registered sheets in the order they were first registered.
const std::vector<uint32_t>& getParamSheetOrder();

// The sheet of that title hash, created empty when missing.
cParamSheet& paramSheetByHash(uint32_t titleHash);

// The first entry of that name hash in registration order; null when none.
const cParamEntry* findParamByHash(const cParamSheet& sheet, uint32_t nameHash);

// The entry's value in the reader's form; 0 (0.0, 0, byte 0) and a miss when it is missing.
// Bytes 4 to 7 of a value read 0: no entry holds more than four.
float getParamValue(uint32_t titleHash, uint32_t nameHash);
uint32_t getParamValueInt(uint32_t titleHash, uint32_t nameHash);
uint8_t getParamValueByte(uint32_t titleHash, uint32_t nameHash, uint32_t n);
// Value n of a short-list entry; 0 past the two the value area holds.
int16_t getParamValueShort(uint32_t titleHash, uint32_t nameHash, uint32_t n);

// Each missing (sheet, entry) once, in the order first read.
const std::vector<cParamMiss>& getParamMisses();
void clearParamMisses();

// Drops every sheet and every miss (tests start from an empty registry).
void clearParamSheets();
