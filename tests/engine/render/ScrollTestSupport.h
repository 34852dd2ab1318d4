#pragma once
// Scroll maps for tests: descriptions written by the data tool's writer, loaded from memory,
// and scrolls built from them.
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorScroll.h"
#include "tools/QordataScb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace scrolltest {

using nlohmann::json;

// A texture of w x h texels whose chips (cw x ch texels, row by row) are flat colours
// 0xff000000 + chip index + 1, so that a sampled colour names its chip.
inline json chipTexture(uint32_t w, uint32_t h, uint32_t cw, uint32_t ch) {
    json pixels = json::array();
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) pixels.push_back(0xff000000u + (y / ch) * (w / cw) + x / cw + 1);
    return {{"width", w}, {"height", h}, {"pixels", pixels}};
}

// Chips at their picture positions in a texture of the layout above, with given shapes.
inline json chipList(uint32_t count, uint32_t w, uint32_t cw, uint32_t ch, const std::vector<uint32_t>& shapes = {}) {
    json chips = json::array();
    for (uint32_t i = 0; i < count; ++i)
        chips.push_back({{"x", (i % (w / cw)) * cw},
                         {"y", (i / (w / cw)) * ch},
                         {"shape", i < shapes.size() ? shapes[i] : 0},
                         {"flags", 0x123400 + i}});
    return chips;
}

// 16-unit chips in 2 x 2 blocks over a 64 x 32 texture of eight chips, legend '0'-'7'; one
// layer of 4 x 4 chips.
inline json baseMap() {
    json d;
    d["version"] = 140;
    d["chip"] = {{"width", 16}, {"height", 16}};
    d["block"] = {{"width", 2}, {"height", 2}};
    d["texture"] = chipTexture(64, 32, 16, 16);
    d["chips"] = chipList(8, 64, 16, 16);
    json legend = json::object();
    for (int i = 0; i < 8; ++i) legend[std::string(1, char('0' + i))] = i;
    d["legend"] = legend;
    d["layers"] = json::array({{{"rows", {"0123", "4567", "0123", "4567"}}}});
    return d;
}

inline std::vector<uint8_t> scbBlock(const json& d) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildScbBlock(d, "", error);
    EXPECT_TRUE(block.has_value()) << error;
    return block.value_or(std::vector<uint8_t>());
}

inline QorResUpdaterLoadSCB::SPtr loadBlock(const std::vector<uint8_t>& block, uint32_t nameHash = 0x5cb0001u) {
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(block.size())));
    if (!block.empty()) std::memcpy(bytes->data, block.data(), block.size());
    return QorResUpdaterLoadSCB::SPtr(new QorResUpdaterLoadSCB(nameHash, bytes));
}

// A scroll of the description with a small view, so that windows stay easy to count.
inline QorScroll::SPtr scrollOf(const json& d, int32_t viewSize = 64, float zScale = 0.0f, float zBase = 0.0f) {
    QorResUpdaterLoadSCB::SPtr loader = loadBlock(scbBlock(d));
    if (!loader->resource || !loader->resource->data) return QorScroll::SPtr();
    if (!QorScroll::canBuild(loader->resource->data.get(), viewSize)) return QorScroll::SPtr();
    return QorScroll::SPtr(new QorScroll(loader->resource->data, loader->resource->textures, viewSize, 0, zScale, zBase));
}

} // namespace scrolltest
