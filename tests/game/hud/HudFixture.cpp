#include "tests/game/hud/HudFixture.h"

#include "game/framework/cWorkLinks.h"
#include "game/hud/cTextSprite.h"
#include "tests/engine/render/QorTextTestFonts.h"
#include "tools/QordataTtb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace hudtest {

namespace {

// A single key holds its value until the track's end time.
nlohmann::json heldTrack(int target, float value, float length) {
    return {{"target", target},
            {"end", length},
            {"keys", nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", value}}})}};
}

} // namespace

nlohmann::json timedSequence(const std::vector<SeqLabel>& labels) {
    nlohmann::json d;
    d["form"] = "short";
    d["image"] = {{"width", 2}, {"height", 2}, {"pixels", {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}}};
    d["cells"] = nlohmann::json::array({{{"quad", {0, 0, 2, 2}}, {"uv", {0, 0, 1, 1}}}});
    nlohmann::json out = nlohmann::json::array();
    for (const SeqLabel& label : labels) {
        nlohmann::json parts = nlohmann::json::array();
        std::vector<SeqNode> nodes = label.nodes;
        if (nodes.empty()) nodes.push_back(SeqNode{"Body"});
        for (const SeqNode& node : nodes) {
            // Node components 7 and 8 are the position.
            nlohmann::json part = {{"name", node.name},
                                   {"parent", ""},
                                   {"tracks", {heldTrack(7, node.x, label.length), heldTrack(8, node.y, label.length)}}};
            if (!node.childFile.empty()) {
                part["child"] = {{"kind", 0}, {"resource", node.childFile}, {"label", node.childLabel}};
            }
            parts.push_back(part);
        }
        out.push_back({{"name", label.name}, {"length", label.length}, {"parts", parts}});
    }
    d["labels"] = out;
    return d;
}

cResStringTable::SPtr makeTextTable(const char* name, const nlohmann::json& texts) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = qordata::buildTtbTable({{"texts", texts}}, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    cResStringTable::SPtr table(new cResStringTable(name));
    if (!bytes) return table;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes->size())));
    std::memcpy(buffer->data, bytes->data(), bytes->size());
    table->setTable(buffer.get());
    return table;
}

HudEnvironment::HudEnvironment() : fonts(std::make_unique<QorSFontEng>()), app(std::make_unique<sApplication>()) {
    app->localParams->languageKind = 0;
    app->localParams->fallbackLanguage = -1;
    cTextSprite::installLink();
    for (const char* name : {"BMPFont.bfb", "BMPFont2.bfb"}) {
        textfonts::BitmapFontPlan plan = textfonts::standardBitmapFont();
        plan.name = name;
        bitmapFonts.push_back(textfonts::makeBitmapFont(plan));
    }
}

HudEnvironment::~HudEnvironment() {
    h.clearLayers();
    h.step();
    tables.clear();
    bitmapFonts.clear();
    app.reset();
    fonts.reset();
}

} // namespace hudtest
