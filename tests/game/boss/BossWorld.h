#pragma once
// A room for the bosses' tests: the harness with the boss sheets registered and a boss event
// under key 0, sprite files from short descriptions, and the sprite of the players' test attack.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/BossParamSheets.h"
#include "game/framework/work/cHitWork.h"
#include "tests/game/boss/BossTestAttack.h"
#include "tests/support/game/cGameHarness.h"

class BossWorld {
public:
    BossWorld() {
        registerBossParamSheets();
        h.loadSequenceDescription(kBossTestAttackOsb, bossTestAttackSprite());
        h.links.hasScene = true;
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
    }

    // Labels of the given lengths, each showing one cell with a damage box of w by h above the
    // position; nodes {name, x, y} stand in every label.
    struct Node {
        const char* name;
        float x;
        float y;
    };
    void loadBossSequence(const char* file, const std::vector<std::pair<const char*, int>>& labels, float w = 32,
                          float hgt = 64, const std::vector<Node>& nodes = {}) {
        const nlohmann::json key0 = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
        nlohmann::json made = nlohmann::json::array();
        for (const auto& [name, frames] : labels) {
            // One track that ends with the label, so that the label plays for its length.
            nlohmann::json parts = nlohmann::json::array(
                {{{"name", "body"}, {"parent", ""}, {"tracks", {{{"target", 0}, {"end", frames}, {"keys", key0}}}}}});
            for (const Node& n : nodes) {
                const auto at = [](float v) { return nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", v}}}); };
                parts.push_back({{"name", n.name},
                                 {"parent", ""},
                                 {"tracks", {{{"target", 7}, {"keys", at(n.x)}}, {{"target", 8}, {"keys", at(n.y)}}}}});
            }
            made.push_back({{"name", name}, {"length", frames}, {"parts", parts}});
        }
        const nlohmann::json description = {
            {"form", "short"},
            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
            {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}, {"damage", {{-w / 2, 0, w, hgt, 0}}}}}},
            {"labels", made}};
        h.loadSequenceDescription(file, description);
    }

    uint32_t& state() { return h.links.bossEvents[0].state; }

    // Steps until the part shows the label (at most frames); the frames stepped, or -1.
    int stepUntilLabel(cWork& work, uint32_t part, const char* label, int frames) {
        const uint32_t hash = hashName(label);
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (work.getObjSeqLabel(part) == hash) return i;
        }
        return -1;
    }
    int stepUntilState(uint32_t value, int frames) {
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (state() == value) return i;
        }
        return -1;
    }

    cGameHarness h;
};
