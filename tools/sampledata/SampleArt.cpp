#include "tools/sampledata/SampleArt.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

namespace sampledata {
namespace {

using nlohmann::json;

// The surface height of a slope shape at x in a chip of side s (-1: no surface, the whole chip
// solid; s: nothing solid), mirroring the scroll's shape table so that the art shows the floor
// that collision sees.
int32_t surface(uint32_t shape, int32_t x, int32_t s) {
    if (shape == 0 || shape == 16) return -1;
    if (shape >= 32) return s;
    static const int32_t base[16] = {0, 0, 0, 4, 0, 2, 4, 6, 0, 1, 2, 3, 4, 5, 6, 7};
    static const int32_t divisor[16] = {1, 1, 2, 2, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8, 8};
    const int32_t run = shape < 16 ? x : s - x - 1;
    return base[shape & 15] * s / 8 + run / divisor[shape & 15];
}

uint32_t mix(uint32_t a, uint32_t b, int32_t t, int32_t n) {
    uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        out |= static_cast<uint32_t>(ca + (cb - ca) * t / n) << shift;
    }
    return out;
}

// Stage chips: every chip with a shape code below 32 is earth under a grass edge along its
// surface; chips with the flag "sky" are a vertical gradient; "brick", "bush" and "cloud" are
// patterns; anything else is clear. Chips lie row by row in the texture.
void stageChips(json& d) {
    const uint32_t side = d.at("chip").value("width", 16u);
    const json& chips = d.at("chips");
    const uint32_t perRow = 8, rows = static_cast<uint32_t>((chips.size() + perRow - 1) / perRow);
    const uint32_t width = perRow * side, height = rows * side;
    std::vector<uint32_t> pixels(width * height, 0);
    json placed = json::array();
    for (uint32_t n = 0; n < chips.size(); ++n) {
        json chip = chips[n];
        const uint32_t ox = (n % perRow) * side, oy = (n / perRow) * side;
        chip["x"] = ox;
        chip["y"] = oy;
        const std::string look = chip.value("look", std::string("ground"));
        const uint32_t shape = chip.value("shape", 0u);
        for (uint32_t py = 0; py < side; ++py) {
            for (uint32_t px = 0; px < side; ++px) {
                // y measured upwards from the chip's bottom edge, as collision measures it.
                const int32_t y = static_cast<int32_t>(side - 1 - py), x = static_cast<int32_t>(px);
                uint32_t argb = 0;
                if (look == "ground") {
                    const int32_t h = surface(shape, x, static_cast<int32_t>(side));
                    if (h < 0 || y <= h) {
                        const bool edge = h >= 0 && y > h - 3;
                        argb = edge ? 0xff3cb043u : (((x / 4 + y / 4) % 2) != 0 ? 0xff8a5a2bu : 0xff7a4a22u);
                    }
                } else if (look == "sky") {
                    argb = mix(0xff5080d0u, 0xffa0c8f0u, static_cast<int32_t>(py + oy % 32), 48);
                } else if (look == "brick") {
                    const bool mortar = py % 8 == 0 || (px + (py / 8) * 4) % 8 == 0;
                    argb = mortar ? 0xff606070u : 0xff9090a8u;
                } else if (look == "bush") {
                    const int32_t dx = x - static_cast<int32_t>(side) / 2, dy = y - 4;
                    if (dx * dx + dy * dy * 2 < static_cast<int32_t>(side * side) / 4) argb = (px + py) % 3 ? 0xff208030u : 0xff30a040u;
                } else if (look == "cloud") {
                    const int32_t dx = x - static_cast<int32_t>(side) / 2, dy = y - static_cast<int32_t>(side) / 2;
                    if (dx * dx + dy * dy * 3 < static_cast<int32_t>(side * side) / 3) argb = 0xfff4f8ffu;
                }
                pixels[(oy + py) * width + ox + px] = argb;
            }
        }
        chip.erase("look");
        placed.push_back(chip);
    }
    d["chips"] = placed;
    d["texture"] = {{"width", width}, {"height", height}, {"pixels", pixels}};
}

// Effect frames: each label {"name", "frames", "length"} becomes a ring that grows over its
// frames, in a colour of its own, played once over its length. Frames lie side by side in one
// strip, and the labels' frames follow one another.
void effectFrames(json& d) {
    const uint32_t side = d.value("frame", 16u);
    const json labels = d.at("labels");
    uint32_t total = 0;
    for (const json& label : labels) total += std::max(1u, label.value("frames", 1u));
    const uint32_t width = side * total, height = side;
    std::vector<uint32_t> pixels(width * height, 0);
    json cells = json::array(), made = json::array();
    static const uint32_t palette[6] = {0xffff6040u, 0xfff0e060u, 0xff60c0ffu, 0xffa0ff80u, 0xffe080ffu, 0xffffffffu};
    uint32_t cell = 0;
    for (uint32_t n = 0; n < labels.size(); ++n) {
        const json& label = labels[n];
        const uint32_t frames = std::max(1u, label.value("frames", 1u));
        const float length = label.value("length", static_cast<float>(frames));
        json keys = json::array();
        for (uint32_t f = 0; f < frames; ++f, ++cell) {
            const int32_t c = static_cast<int32_t>(side) / 2;
            const int32_t outer = 2 + static_cast<int32_t>((side / 2 - 2) * (f + 1) / frames);
            for (uint32_t py = 0; py < side; ++py) {
                for (uint32_t px = 0; px < side; ++px) {
                    const int32_t dx = static_cast<int32_t>(px) - c, dy = static_cast<int32_t>(py) - c;
                    const int32_t r2 = dx * dx + dy * dy;
                    if (r2 <= outer * outer && r2 >= (outer - 2) * (outer - 2)) {
                        pixels[py * width + cell * side + px] = palette[n % 6];
                    }
                }
            }
            cells.push_back({{"quad", {0, 0, side, side}},
                             {"uv", {static_cast<double>(cell) / total, 0.0, static_cast<double>(cell + 1) / total, 1.0}}});
            keys.push_back({{"time", length * f / frames}, {"interp", 0}, {"value", cell}});
        }
        made.push_back({{"name", label.at("name")},
                        {"length", length},
                        {"parts", {{{"name", "body"}, {"parent", ""}, {"tracks", {{{"target", 0}, {"keys", keys}}}}}}}});
    }
    d.erase("frame");
    d["form"] = "short";
    d["image"] = {{"width", width}, {"height", height}, {"pixels", pixels}};
    d["cells"] = cells;
    d["labels"] = made;
}

const std::map<std::string, std::function<void(json&)>>& artTable() {
    static const std::map<std::string, std::function<void(json&)>> table = {
        {"stageChips", &stageChips},
        {"effectFrames", &effectFrames},
    };
    return table;
}

} // namespace

bool drawArt(json& description, std::string& error) {
    if (!description.contains("art")) return true;
    const std::string name = description.value("art", std::string());
    auto found = artTable().find(name);
    if (found == artTable().end()) {
        error = "no art called \"" + name + "\"";
        return false;
    }
    try {
        found->second(description);
    } catch (const std::exception& e) {
        error = "art \"" + name + "\": " + e.what();
        return false;
    }
    description.erase("art");
    return true;
}

} // namespace sampledata
