#pragma once
// What the assignment pages change in the system data's options: the rows of the keyboard page
// (the first player's four direction keys and eight actions) and of the pad page (the same eight
// actions of either player), assigning with a swap, the defaults of a column, and the names and
// glyphs the pages show.
#include "game/app/SystemData.h"

#include <cstdint>

namespace KeyAssignment {

constexpr uint32_t kKeyRows = 12;
constexpr uint32_t kPadRows = 8;
constexpr uint32_t kKeyCodeCount = 83;
constexpr uint32_t kPadButtonCount = 24;

// The action of pad row r and of keyboard row 4 + r.
constexpr int kRowActions[kPadRows] = {2, 1, 6, 3, 4, 5, 8, 9};

// The name of a key code; the empty text for 0 and for any code beyond the table (a code read
// from an old or damaged save).
const char* keyName(uint32_t code);
// The glyph markup of a pad button the pages may assign; the empty text for any other.
const char* buttonGlyph(uint32_t button);
bool isAssignableButton(uint32_t button);
// Keys the keyboard page refuses: the defaults and the fixed directions keep them.
bool isReservedKey(uint32_t code);

// The twelve first keys of the keyboard page, in row order.
void readKeyRows(const SystemData::cOption& option, uint8_t (&rows)[kKeyRows]);
void readPadRows(const SystemData::cOption& option, int player, uint8_t (&rows)[kPadRows]);

// True when a byte changed. Writing the keyboard rows also clears the eight actions' second
// keys; writing the pad rows sets their second buttons to unassigned.
bool assignKey(SystemData::cOption& option, uint32_t row, uint8_t code);
bool assignButton(SystemData::cOption& option, int player, uint32_t row, uint8_t button);
// Direction keys and the eight actions back to their defaults; actions 0 and 7 keep theirs.
bool resetKeys(SystemData::cOption& option);
bool resetButtons(SystemData::cOption& option, int player);

} // namespace KeyAssignment
