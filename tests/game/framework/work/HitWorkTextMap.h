#pragma once
// A map that a hit work's move reads, drawn as rows of text: the top row first, each character a
// 16 by 16 cell with the attribute its legend gives (0 for a character it lacks); the last row
// spans y 0 to 16. A point beyond the rows or columns reads the nearest edge cell, as the scroll
// map's points do. Whole chips only: every surface is the top of its cell.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cHitWorkMap.h"

// A spike cell's number sits in bits 29-30 of its attribute.
constexpr uint32_t kHitWorkTextSpikeShift = 29;

// '#' solid, '-' one-way, 'I' ice, 'P' solid for the player only, '~' sinking floor, '1' and '2'
// solid spikes of those numbers.
inline const std::map<char, uint32_t> kHitWorkTextLegend = {
    {'#', cHitWork::kCellSolid},
    {'-', cHitWork::kCellSolid | cHitWork::kCellOneWay},
    {'I', cHitWork::kCellSolid | cHitWork::kCellIce},
    {'P', cHitWork::kCellPlayerSolid},
    {'~', cHitWork::kCellSinking},
    {'1', cHitWork::kCellSolid | cHitWork::kCellSpike | (1u << kHitWorkTextSpikeShift)},
    {'2', cHitWork::kCellSolid | cHitWork::kCellSpike | (2u << kHitWorkTextSpikeShift)},
};

class cHitWorkTextMap final : public cHitWorkMap {
public:
    explicit cHitWorkTextMap(std::vector<std::string> rows, std::map<char, uint32_t> legend = kHitWorkTextLegend)
        : rows_(std::move(rows)), legend_(std::move(legend)) {}

    uint32_t cellAt(float x, float y) const override {
        if (rows_.empty()) return 0;
        const int32_t lastRow = static_cast<int32_t>(rows_.size()) - 1;
        const int32_t row = std::clamp(static_cast<int32_t>(y / kCell), 0, lastRow);
        const std::string& line = rows_[static_cast<size_t>(lastRow - row)];
        if (line.empty()) return 0;
        const int32_t column = std::clamp(static_cast<int32_t>(x / kCell), 0, static_cast<int32_t>(line.size()) - 1);
        const auto it = legend_.find(line[static_cast<size_t>(column)]);
        return it != legend_.end() ? it->second : 0;
    }
    cHitWorkSurface surfaceAt(float, float y) const override { return {cellLow(y) + kCell, false}; }

private:
    std::vector<std::string> rows_;
    std::map<char, uint32_t> legend_;
};
