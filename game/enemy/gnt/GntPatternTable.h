#pragma once
// The spawn patterns that the enemy generators repeat while a player stays in their area: one
// compiled-in table of command lists, looked up by the pattern number of the placement.
#include <array>
#include <cstdint>
#include <vector>

// One spawn command: kind, value (frames as a float for a wait), then the option byte and the
// words A, B, C that only a kind-3 command reads.
using GntCommand = std::array<uint32_t, 6>;

// Fills the generators' command-script table with the fourteen patterns (0-10 and 12-14).
void buildGntPatternTable();
// The commands of a pattern in order; a shared empty list for a number not in the table.
const std::vector<GntCommand>& findGntPattern(uint32_t number);
