/*
 * Edits the key and button bytes of the options as rows of a page. Assigning copies the current
 * bindings into a row array, swaps duplicates there, then writes all rows back through set(),
 * which reports whether a byte differed. The two read functions and the write loops use the same
 * row tables, so a change to the row order must reach both. Nothing is saved here; the returned
 * flag tells the caller that the options changed.
 */
#include "game/menu/KeyAssignment.h"

namespace KeyAssignment {

namespace {

// The position is the key code, so inserting a name shifts every code after it, including the
// constants below: "P" stands at 16, "LEFT" to "DOWN" at 28 to 31 and the two ALT keys at 79 and
// 80.
constexpr const char* kKeyNames[kKeyCodeCount] = {
    "",         "A",         "B",         "C",        "D",        "E",        "F",        "G",
    "H",        "I",         "J",         "K",        "L",        "M",        "N",        "O",
    "P",        "Q",         "R",         "S",        "T",        "U",        "V",        "W",
    "X",        "Y",         "Z",         "ENTER",    "LEFT",     "RIGHT",    "UP",       "DOWN",
    "TAB",      "DELETE",    "DELETE FW", "BS",       "ESC",      "F1",       "F2",       "F3",
    "F4",       "F5",        "F6",        "F7",       "F8",       "F9",       "F10",      "F11",
    "F12",      "0",         "1",         "2",        "3",        "4",        "5",        "6",
    "7",        "8",         "9",         "NUMPAD0",  "NUMPAD1",  "NUMPAD2",  "NUMPAD3",  "NUMPAD4",
    "NUMPAD5",  "NUMPAD6",   "NUMPAD7",   "NUMPAD8",  "NUMPAD9",  "SPACE",    "MOUSE L",  "MOUSE M",
    "MOUSE R",  "MOUSE EX1", "MOUSE EX2", "SHIFT L",  "SHIFT R",  "CTRL L",   "CTRL R",   "ALT L",
    "ALT R",    "END",       "HOME",
};

constexpr uint32_t kKeyP = 16;
constexpr uint32_t kFirstArrow = 28;
constexpr uint32_t kLastArrow = 31;
constexpr uint32_t kAltLeft = 79;
constexpr uint32_t kAltRight = 80;

// Keyboard rows 0-3 are up, left, down, right; the options keep up, down, left, right.
constexpr int kMoveKeyOfRow[4] = {0, 2, 1, 3};
// Pad rows 0-5 are the play actions, 6 and 7 decide and cancel: a swap stays within a group.
constexpr uint32_t kPlayGroupRows = 6;

// Callers collect the result with |=, which evaluates its right side each time. A short-circuiting
// || would skip the remaining writes after the first change.
bool set(uint8_t& target, uint8_t value) {
    if (target == value) return false;
    target = value;
    return true;
}

} // namespace

const char* keyName(uint32_t code) { return code < kKeyCodeCount ? kKeyNames[code] : ""; }

const char* buttonGlyph(uint32_t button) {
    switch (button) {
    case 0: return "<emoji/BtnB>";
    case 1: return "<emoji/BtnA>";
    case 2: return "<emoji/BtnY>";
    case 3: return "<emoji/BtnX>";
    case 10: return "<emoji/BtnL>";
    case 11: return "<emoji/BtnR>";
    case 12: return "<emoji/BtnZL>";
    case 13: return "<emoji/BtnZR>";
    default: return "";
    }
}

// A button is assignable exactly when it has a glyph, so adding a case to buttonGlyph() also opens
// that button for assignment.
bool isAssignableButton(uint32_t button) { return buttonGlyph(button)[0] != '\0'; }

bool isReservedKey(uint32_t code) {
    return code == 0 || code == kKeyP || (code >= kFirstArrow && code <= kLastArrow) || code == kAltLeft ||
           code == kAltRight;
}

void readKeyRows(const SystemData::cOption& option, uint8_t (&rows)[kKeyRows]) {
    // The two orders differ in the middle: page row 1, left, reads moveKeys[2], and row 2, down,
    // reads moveKeys[1].
    for (uint32_t r = 0; r < 4; ++r) rows[r] = option.moveKeys[kMoveKeyOfRow[r]];
    for (uint32_t r = 0; r < kPadRows; ++r) rows[4 + r] = option.keyA[0][kRowActions[r]];
}

void readPadRows(const SystemData::cOption& option, int player, uint8_t (&rows)[kPadRows]) {
    for (uint32_t r = 0; r < kPadRows; ++r) rows[r] = option.padA[player][kRowActions[r]];
}

// A row that already holds the code takes the key this row gives up. With W (23) on row 0 and J
// (10) on row 4, assigning 23 to row 4 leaves 10 on row 0. Reserved codes are for the caller to
// filter out first.
bool assignKey(SystemData::cOption& option, uint32_t row, uint8_t code) {
    if (row >= kKeyRows) return false;
    uint8_t rows[kKeyRows];
    readKeyRows(option, rows);
    const uint8_t old = rows[row];
    for (uint32_t r = 0; r < kKeyRows; ++r) {
        if (r != row && rows[r] == code) rows[r] = old;
    }
    rows[row] = code;
    bool changed = false;
    for (uint32_t r = 0; r < 4; ++r) changed |= set(option.moveKeys[kMoveKeyOfRow[r]], rows[r]);
    for (uint32_t r = 0; r < kPadRows; ++r) {
        changed |= set(option.keyA[0][kRowActions[r]], rows[4 + r]);
        // Clearing a second key counts as a change, so choosing the key a row already has can
        // still return true.
        changed |= set(option.keyB[0][kRowActions[r]], 0);
    }
    return changed;
}

bool assignButton(SystemData::cOption& option, int player, uint32_t row, uint8_t button) {
    if (row >= kPadRows || player < 0 || player >= SystemData::kPlayerCount) return false;
    uint8_t rows[kPadRows];
    readPadRows(option, player, rows);
    const uint8_t old = rows[row];
    const bool playRow = row < kPlayGroupRows;
    for (uint32_t r = 0; r < kPadRows; ++r) {
        // Only rows of the same group swap. Giving play row 0 a button that row 6 holds leaves row
        // 6 alone, so one button can serve a play action and a menu action.
        if (r != row && rows[r] == button && (r < kPlayGroupRows) == playRow) rows[r] = old;
    }
    rows[row] = button;
    bool changed = false;
    for (uint32_t r = 0; r < kPadRows; ++r) {
        changed |= set(option.padA[player][kRowActions[r]], rows[r]);
        changed |= set(option.padB[player][kRowActions[r]], SystemData::kPadUnassigned);
    }
    return changed;
}

bool resetKeys(SystemData::cOption& option) {
    // A freshly constructed cOption carries the default values, so the defaults need no second
    // table here.
    const SystemData::cOption defaults;
    bool changed = false;
    for (int k = 0; k < 4; ++k) changed |= set(option.moveKeys[k], defaults.moveKeys[k]);
    for (int action : kRowActions) {
        changed |= set(option.keyA[0][action], defaults.keyA[0][action]);
        changed |= set(option.keyB[0][action], defaults.keyB[0][action]);
    }
    return changed;
}

bool resetButtons(SystemData::cOption& option, int player) {
    if (player < 0 || player >= SystemData::kPlayerCount) return false;
    const SystemData::cOption defaults;
    bool changed = false;
    for (int action : kRowActions) {
        changed |= set(option.padA[player][action], defaults.padA[player][action]);
        changed |= set(option.padB[player][action], SystemData::kPadUnassigned);
    }
    return changed;
}

} // namespace KeyAssignment
