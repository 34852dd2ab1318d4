#pragma once
// What a hit work's move and its probes read of the stage: the attribute word of the map cell
// under a point and the height of the solid part of that cell. The scroll map answers in the
// game; a test answers from rows of text. Cells are 16 by 16 units, y grows upwards.
#include <cstdint>

class QorScroll;

// Where the solid part of a cell ends at a column: its top, and whether the cell is a slope chip
// (a whole chip's top is the cell's top).
struct cHitWorkSurface {
    float top = 0.0f;
    bool slope = false;
};

class cHitWorkMap {
public:
    // Map cells are 16 by 16 units.
    static constexpr float kCell = 16.0f;
    // A probe looks this far past an edge and a snap stops this far short of a cell: a power of
    // two, so that a position on a cell edge stays exact when it is added or taken away.
    static constexpr float kNudge = 1.0f / 256.0f;
    // Solid for the floor probe and the finders: the solid bit and the sinking-floor bit.
    static constexpr uint32_t kAnySolid = 0x800010;

    virtual ~cHitWorkMap() = default;
    // The attribute of the cell under (x, y); a slope chip's attribute is already cleared of its
    // shape above the slope line.
    virtual uint32_t cellAt(float x, float y) const = 0;
    // The solid part of the cell holding (x, y) at column x.
    virtual cHitWorkSurface surfaceAt(float x, float y) const = 0;

    // Cell edges: the low side of the cell holding v, truncating towards zero as the map does.
    static float cellLow(float v) { return static_cast<float>(static_cast<int32_t>(v / kCell)) * kCell; }
    static float cellHigh(float v) { return static_cast<float>(static_cast<int32_t>(v / kCell) + 1) * kCell; }
    static bool isSolid(uint32_t attr) { return (attr & kAnySolid) != 0; }
};

// The scroll engine's current map, taken when the reader is made; without a map every cell is
// empty and every surface the top of its cell.
class cHitWorkScrollMap final : public cHitWorkMap {
public:
    cHitWorkScrollMap();
    uint32_t cellAt(float x, float y) const override;
    cHitWorkSurface surfaceAt(float x, float y) const override;

private:
    const QorScroll* scroll_;  // the engine's; lives for the frame
};
