#pragma once
// The dispatch tables of the bosses: one row for each value of a protocol word (a command, an
// action, a request), holding what that value does. A table that lists every value from 0 up in
// order is read by index, and isIndexedByValue makes that order a compile-time fact; a table of a
// few values is searched.
#include <cstddef>
#include <cstdint>

namespace BossDispatch {

// Whether row i holds value i, for every row.
template <class Row, std::size_t N>
constexpr bool isIndexedByValue(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<int64_t>(rows[i].value) != static_cast<int64_t>(i)) return false;
    return true;
}

// The row at the value of a table indexed by value; null for a value outside the table.
template <class Row, std::size_t N, class Value>
constexpr const Row* rowAt(const Row (&rows)[N], Value value) {
    const int64_t index = static_cast<int64_t>(value);
    return index >= 0 && index < static_cast<int64_t>(N) ? &rows[index] : nullptr;
}

// The first row that holds the value; null when none does.
template <class Row, std::size_t N, class Value>
constexpr const Row* findRow(const Row (&rows)[N], Value value) {
    for (const Row& row : rows)
        if (static_cast<int64_t>(row.value) == static_cast<int64_t>(value)) return &row;
    return nullptr;
}

}  // namespace BossDispatch
