#pragma once
// The sorted table of command lists by id that the enemy generators read their scripts from.
#include <array>
#include <cstdint>
#include <vector>

struct IdTableEntry {
    uint32_t id = 0;
    std::vector<std::array<uint32_t, 6>> records;
};

// Copies [first, last), sorted by ascending id, into the table, replacing an earlier one.
void buildIdTable(const IdTableEntry* first, const IdTableEntry* last);

// The records of that id; an empty list when the id is absent or no table is built.
const std::vector<std::array<uint32_t, 6>>& findIdTable(uint32_t id);

void freeIdTable();
