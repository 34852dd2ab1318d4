#include "game/framework/sheets/cIdTable.h"

#include <cstddef>

namespace {

std::vector<IdTableEntry>& idTable() {
    static std::vector<IdTableEntry> table;
    return table;
}

} // namespace

void buildIdTable(const IdTableEntry* first, const IdTableEntry* last) {
    std::vector<IdTableEntry>& table = idTable();
    if (first == nullptr || last == nullptr || last < first) {
        table.clear();
        return;
    }
    table.assign(first, last);
}

const std::vector<std::array<uint32_t, 6>>& findIdTable(uint32_t id) {
    static const std::vector<std::array<uint32_t, 6>> empty;
    const std::vector<IdTableEntry>& table = idTable();
    // Bisection over the half-open range [lo, hi): no bound ever steps below 0 or past the end,
    // an empty table or an id below the first one included.
    std::size_t lo = 0;
    std::size_t hi = table.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const uint32_t midId = table[mid].id;
        if (midId < id) {
            lo = mid + 1;
        } else if (midId > id) {
            hi = mid;
        } else {
            return table[mid].records;
        }
    }
    return empty;
}

void freeIdTable() { std::vector<IdTableEntry>().swap(idTable()); }
