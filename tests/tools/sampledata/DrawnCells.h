#pragma once
// Reading what the sample-art generator drew: the cells a generated label shows and the texel of a
// cell at a point of sprite space, for tests that compare a picture with the boxes it stands for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace drawncells {

// The texel of a cell that covers the point (x, y) of sprite space (y upwards); 0 outside it.
inline uint32_t texelAt(const nlohmann::json& art, const nlohmann::json& cell, float x, float y) {
    const nlohmann::json& image = art.at("image");
    const double width = image.at("width"), height = image.at("height");
    const double cx = cell.at("quad")[0], cy = cell.at("quad")[1], w = cell.at("quad")[2], h = cell.at("quad")[3];
    const double left = cx - w / 2, top = cy + h / 2;
    if (x < left || x >= left + w || y < top - h || y >= top) return 0;
    const int col = static_cast<int>(std::floor(cell.at("uv")[0].get<double>() * width + (x - left)));
    const int row = static_cast<int>(std::floor(cell.at("uv")[1].get<double>() * height + (top - y)));
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col);
    return at < image.at("pixels").size() ? image.at("pixels").at(at).get<uint32_t>() : 0u;
}

// A generated sequence's picture read out of its description once: a check that reads every texel
// of every cell would otherwise walk the description's objects for each of them.
class ArtImage {
public:
    explicit ArtImage(const nlohmann::json& art)
        : width_(art.at("image").at("width").get<size_t>()), height_(art.at("image").at("height").get<size_t>()),
          pixels_(art.at("image").at("pixels").get<std::vector<uint32_t>>()) {}
    // The texel of a cell that covers the point (x, y) of sprite space, as `texelAt` reads it.
    class Cell {
    public:
        Cell(const ArtImage& image, const nlohmann::json& cell)
            : image_(image), cx_(cell.at("quad")[0]), cy_(cell.at("quad")[1]), w_(cell.at("quad")[2]), h_(cell.at("quad")[3]),
              u_(cell.at("uv")[0]), v_(cell.at("uv")[1]) {}
        uint32_t texelAt(float x, float y) const {
            const double left = cx_ - w_ / 2, top = cy_ + h_ / 2;
            if (x < left || x >= left + w_ || y < top - h_ || y >= top) return 0;
            const int col = static_cast<int>(std::floor(u_ * static_cast<double>(image_.width_) + (x - left)));
            const int row = static_cast<int>(std::floor(v_ * static_cast<double>(image_.height_) + (top - y)));
            const size_t at = static_cast<size_t>(row) * image_.width_ + static_cast<size_t>(col);
            return at < image_.pixels_.size() ? image_.pixels_[at] : 0u;
        }

    private:
        const ArtImage& image_;
        double cx_, cy_, w_, h_, u_, v_;
    };

private:
    size_t width_, height_;
    std::vector<uint32_t> pixels_;
};

// The cells a label's track shows, by the generated label of that name.
inline std::vector<nlohmann::json> cellsOf(const nlohmann::json& art, const std::string& label) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& l : art.at("labels")) {
        if (l.at("name") != label) continue;
        for (const nlohmann::json& key : l.at("parts").at(0).at("tracks").at(0).at("keys"))
            out.push_back(art.at("cells").at(key.at("value").get<size_t>()));
    }
    return out;
}

// A texel counts as drawn from this alpha on: a translucent picture is seen, a fainter one is not.
inline constexpr uint32_t kDrawnAlpha = 0x80;

// Whether every texel whose centre lies inside the box (centre x, centre y, width, height) is
// drawn in the cell.
inline bool coversBox(const nlohmann::json& art, const nlohmann::json& cell, const float box[4]) {
    for (float y = box[1] - box[3] / 2 + 0.5f; y < box[1] + box[3] / 2; y += 1.0f) {
        for (float x = box[0] - box[2] / 2 + 0.5f; x < box[0] + box[2] / 2; x += 1.0f) {
            if ((texelAt(art, cell, x, y) >> 24) < kDrawnAlpha) return false;
        }
    }
    return true;
}

}  // namespace drawncells
