/*
 * Draws simple shapes into small texel grids and packs the grids into one image. Shapes are given
 * in sprite space with y upwards, while texels are stored from the top row down; put and at do the
 * conversion. A texel of value 0 counts as empty, which outline and fillHoles depend on. packCells
 * first assigns every cell a place, then copies the texels once the image size is known.
 */
#include "tools/sampledata/CellPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace sampledata {

namespace {

// Steps a line takes for each texel of its length, so that no texel along it is skipped.
constexpr float kLineStepsPerTexel = 2.0f;

} // namespace

// A size of 0 is raised to 1, so a cell has at least one texel. texels_ is sized from the raised
// members, which are declared, and so initialised, before it.
CellPicture::CellPicture(int32_t left, int32_t bottom, uint32_t width, uint32_t height)
    : left_(left), bottom_(bottom), width_(std::max(1u, width)), height_(std::max(1u, height)),
      texels_(static_cast<size_t>(width_) * height_, 0u) {}

void CellPicture::put(int32_t x, int32_t y, uint32_t argb) {
    // Flips y: with bottom -1 and height 4, y = -1 lands in row 3 and y = 2 in row 0.
    const int32_t col = x - left_, row = static_cast<int32_t>(height_) - 1 - (y - bottom_);
    // Texels outside the cell are dropped silently, so the shapes below may overhang the edge.
    if (col < 0 || row < 0 || col >= static_cast<int32_t>(width_) || row >= static_cast<int32_t>(height_)) return;
    texels_[static_cast<size_t>(row) * width_ + static_cast<size_t>(col)] = argb;
}

uint32_t CellPicture::at(int32_t x, int32_t y) const {
    const int32_t col = x - left_, row = static_cast<int32_t>(height_) - 1 - (y - bottom_);
    if (col < 0 || row < 0 || col >= static_cast<int32_t>(width_) || row >= static_cast<int32_t>(height_)) return 0;
    return texels_[static_cast<size_t>(row) * width_ + static_cast<size_t>(col)];
}

void CellPicture::fillEllipse(float cx, float cy, float rx, float ry, uint32_t argb) {
    // Keeps the divisions below away from a zero radius.
    if (rx <= 0.0f || ry <= 0.0f) return;
    for (int32_t y = static_cast<int32_t>(std::floor(cy - ry)); y <= static_cast<int32_t>(std::ceil(cy + ry)); ++y) {
        for (int32_t x = static_cast<int32_t>(std::floor(cx - rx)); x <= static_cast<int32_t>(std::ceil(cx + rx)); ++x) {
            // Tests the texel's centre, scaled to a unit circle. Radius 1 around (0, 0) fills the
            // texels -1 and 0 on each axis, with centres at -0.5 and 0.5; texel 1 has its centre
            // at 1.5 and stays out.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) put(x, y, argb);
        }
    }
}

void CellPicture::fillRect(float x0, float y0, float x1, float y1, uint32_t argb) {
    // The upper bound is exclusive, so rectangles that share an edge do not paint the same texel:
    // 0 to 2 fills texels 0 and 1, and 2 to 4 starts at 2.
    for (int32_t y = static_cast<int32_t>(std::floor(y0)); static_cast<float>(y) + 0.5f < y1; ++y) {
        if (static_cast<float>(y) + 0.5f < y0) continue;
        for (int32_t x = static_cast<int32_t>(std::floor(x0)); static_cast<float>(x) + 0.5f < x1; ++x) {
            if (static_cast<float>(x) + 0.5f >= x0) put(x, y, argb);
        }
    }
}

void CellPicture::line(float x0, float y0, float x1, float y1, float thickness, uint32_t argb) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // At least one step, so a line of length 0 does not divide by zero below and still paints its
    // point. A length of 5 takes 10 steps.
    const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(length * kLineStepsPerTexel)));
    const float half = thickness / 2.0f;
    for (int32_t s = 0; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // Stamps an upright square at each step, so the ends reach half the thickness past the end
        // points.
        fillRect(x - half, y - half, x + half, y + half, argb);
    }
}

void CellPicture::outline(uint32_t argb) {
    // Neighbours are read from this copy; reading texels_ would let fresh outline texels count as
    // filled and spread the outline further.
    const std::vector<uint32_t> before = texels_;
    const auto filled = [&](int32_t col, int32_t row) {
        return col >= 0 && row >= 0 && col < static_cast<int32_t>(width_) && row < static_cast<int32_t>(height_) &&
               before[static_cast<size_t>(row) * width_ + static_cast<size_t>(col)] != 0;
    };
    for (int32_t row = 0; row < static_cast<int32_t>(height_); ++row) {
        for (int32_t col = 0; col < static_cast<int32_t>(width_); ++col) {
            if (filled(col, row)) continue;
            // Only the four side neighbours count, so a texel that touches the shape just at a
            // corner stays empty.
            if (filled(col - 1, row) || filled(col + 1, row) || filled(col, row - 1) || filled(col, row + 1)) {
                texels_[static_cast<size_t>(row) * width_ + static_cast<size_t>(col)] = argb;
            }
        }
    }
}

void CellPicture::fillHoles(uint32_t argb) {
    // Every empty texel reached from the cell's edge through empty texels is outside; the rest are
    // holes.
    const int32_t w = static_cast<int32_t>(width_), h = static_cast<int32_t>(height_);
    std::vector<uint8_t> outside(texels_.size(), 0);
    // An explicit stack instead of recursion, so a large empty area does not deepen the call
    // stack.
    std::vector<std::pair<int32_t, int32_t>> open;
    const auto reach = [&](int32_t col, int32_t row) {
        if (col < 0 || row < 0 || col >= w || row >= h) return;
        const size_t at = static_cast<size_t>(row) * width_ + static_cast<size_t>(col);
        if (outside[at] != 0 || texels_[at] != 0) return;
        // Marked when pushed, not when popped, so each texel enters the stack at most once and the
        // loop ends.
        outside[at] = 1;
        open.push_back({col, row});
    };
    // Starts from all four borders. Since reach moves sideways and up or down but not diagonally,
    // an outline joined only at corners still encloses a hole.
    for (int32_t col = 0; col < w; ++col) {
        reach(col, 0);
        reach(col, h - 1);
    }
    for (int32_t row = 0; row < h; ++row) {
        reach(0, row);
        reach(w - 1, row);
    }
    while (!open.empty()) {
        const auto [col, row] = open.back();
        open.pop_back();
        reach(col - 1, row);
        reach(col + 1, row);
        reach(col, row - 1);
        reach(col, row + 1);
    }
    for (size_t at = 0; at < texels_.size(); ++at) {
        if (texels_[at] == 0 && outside[at] == 0) texels_[at] = argb;
    }
}

CellAtlas packCells(const std::vector<CellPicture>& cells, uint32_t maxWidth) {
    CellAtlas atlas;
    uint32_t x = 0, y = 0, rowHeight = 0;
    for (const CellPicture& cell : cells) {
        // Such a cell would not fit even in a row of its own.
        if (cell.width() > maxWidth) throw std::runtime_error("a cell is wider than a sequence's texture may be");
        // With maxWidth 64, cells 30 wide go to x = 0 and 30; the third would end at 90 and so
        // starts a new row, below the tallest cell of the last one.
        if (x + cell.width() > maxWidth) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        atlas.places.push_back({x, y, cell.width(), cell.height()});
        x += cell.width();
        rowHeight = std::max(rowHeight, cell.height());
        atlas.width = std::max(atlas.width, x);
    }
    atlas.height = std::max(1u, y + rowHeight);
    // The same limit applies to the height, though it is named for the width.
    if (atlas.height > maxWidth) throw std::runtime_error("the cells do not fit a sequence's texture");
    // Space beside short rows and under low cells stays 0, that is, empty. Without cells the image
    // is a single empty texel.
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0u);
    for (size_t k = 0; k < cells.size(); ++k) {
        const CellAtlas::Place& p = atlas.places[k];
        for (uint32_t row = 0; row < p.height; ++row) {
            // Cell and atlas both store the top row first, so rows are copied without a flip.
            std::copy_n(cells[k].texels().begin() + static_cast<std::ptrdiff_t>(row * p.width), p.width,
                        atlas.pixels.begin() + static_cast<std::ptrdiff_t>((p.y + row) * atlas.width + p.x));
        }
    }
    return atlas;
}

} // namespace sampledata
