#pragma once
// A label word: the name hash of a fixed text (an animation label, effect, sheet or entry name),
// computed by the compiler so that no boss compares or hashes a fixed text while it plays. The
// text stays beside the word for the tools and the tests.
#include <cstdint>
#include <span>

#include "engine/core/QorHashName.h"

struct cLabelWord {
    const char* text;
    uint32_t word;

    constexpr cLabelWord(const char* labelText) : text(labelText), word(hashNameConst(labelText)) {}
    constexpr operator uint32_t() const { return word; }
};

// The word at a computed position of a label table; a position past the end reads the first
// word, so a bad index plays the table's first label rather than reading past it.
constexpr uint32_t labelAt(std::span<const cLabelWord> table, uint32_t position) {
    if (table.empty()) return 0;
    return position < table.size() ? table[position].word : table[0].word;
}
