#pragma once
// The built-in tuning of a boss as data: one row per sheet entry (type, exact name, default),
// and a sheet as its title and rows. Registration turns the rows into registry entries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"

struct cBossParamRow {
    int32_t type = cParamEntry::kTypeFloat;
    const char* name = "";
    float floatValue = 0.0f;
    uint32_t word = 0;           // integer and unsigned entries
    int16_t list[4] = {0, 0, 0, 0};  // byte lists (four) and short lists (two)
};

struct cBossSheet {
    const char* title;
    std::span<const cBossParamRow> rows;
};

// Row makers, short so that the tables read one entry per line.
namespace BossParam {
constexpr cBossParamRow F(const char* name, float v) { return {cParamEntry::kTypeFloat, name, v, 0, {}}; }
constexpr cBossParamRow I(const char* name, int32_t v) {
    return {cParamEntry::kTypeInteger, name, 0.0f, static_cast<uint32_t>(v), {}};
}
constexpr cBossParamRow U(const char* name, uint32_t v) { return {cParamEntry::kTypeUnsigned, name, 0.0f, v, {}}; }
constexpr cBossParamRow B(const char* name, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return {cParamEntry::kTypeBytes, name, 0.0f, 0, {a, b, c, d}};
}
constexpr cBossParamRow S(const char* name, int16_t a, int16_t b) {
    return {cParamEntry::kTypeShortList, name, 0.0f, 0, {a, b, 0, 0}};
}
} // namespace BossParam

// The name words of a sheet's rows, by entry number, computed before the first frame.
template <size_t N>
constexpr std::array<uint32_t, N> entryWordsOf(const cBossParamRow (&rows)[N]) {
    std::array<uint32_t, N> words{};
    for (size_t k = 0; k < N; ++k) words[k] = hashNameConst(rows[k].name);
    return words;
}

// The registry entry of one row.
cParamEntry makeBossParamEntry(const cBossParamRow& row);

// Registers each sheet in order, its entries in row order.
void registerBossSheets(std::span<const cBossSheet> sheets);
