#pragma once
// One cell of a placeholder sprite: a rectangle of texels placed in the sprite's own space (x to
// the right, y upwards, the work's position at the origin), and the atlas that gathers the cells
// of a sequence into one image.
#include <cstdint>
#include <vector>

namespace sampledata {

class CellPicture {
public:
    // The cell covers [left, left + width) x [bottom, bottom + height) of sprite space.
    CellPicture(int32_t left, int32_t bottom, uint32_t width, uint32_t height);

    int32_t left() const { return left_; }
    int32_t bottom() const { return bottom_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    // Texels row by row from the top row down, as an image stores them.
    const std::vector<uint32_t>& texels() const { return texels_; }

    // The texel that covers the unit square whose lower left corner is (x, y); nothing outside.
    void put(int32_t x, int32_t y, uint32_t argb);
    uint32_t at(int32_t x, int32_t y) const;
    // Every texel whose centre lies inside the ellipse of centre (cx, cy) and radii (rx, ry).
    void fillEllipse(float cx, float cy, float rx, float ry, uint32_t argb);
    // Every texel whose centre lies inside [x0, x1) x [y0, y1).
    void fillRect(float x0, float y0, float x1, float y1, uint32_t argb);
    // A line of texels from (x0, y0) to (x1, y1), `thickness` texels across.
    void line(float x0, float y0, float x1, float y1, float thickness, uint32_t argb);
    // Paints in argb every empty texel next to a texel that is not empty, so that a shape
    // stands out on any backdrop.
    void outline(uint32_t argb);
    // Paints in argb every empty texel that the cell's edge does not reach through empty texels.
    void fillHoles(uint32_t argb);

private:
    int32_t left_, bottom_;
    uint32_t width_, height_;
    std::vector<uint32_t> texels_;
};

// Cells gathered into one image in rows no wider than `maxWidth` texels, in the order given.
struct CellAtlas {
    uint32_t width = 1, height = 1;
    std::vector<uint32_t> pixels;
    // Each cell's texel rectangle in the image: x, y (from the top), width, height.
    struct Place {
        uint32_t x, y, width, height;
    };
    std::vector<Place> places;
};
CellAtlas packCells(const std::vector<CellPicture>& cells, uint32_t maxWidth);

} // namespace sampledata
