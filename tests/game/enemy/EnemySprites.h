/*
 * Builds a sprite description as JSON in memory, hands it to the harness under a file name and
 * runs the harness until it is loaded, so a test can spawn the enemy straight after the call.
 */
#pragma once
// Sprite files for the enemies' tests, each label running for its own length, with nodes at
// fixed points on every label.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/game/cGameHarness.h"

// The name is borrowed, and has to stay valid only until loadEnemySprite returns, since the JSON
// keeps its own copy.
struct SpriteNode {
    const char* name;
    float x;
    float y;
};

inline void loadEnemySprite(cGameHarness& h, const char* file, const std::vector<std::pair<const char*, int>>& labels,
                            const std::vector<SpriteNode>& nodes = {}) {
    // A single key at time 0 leaves nothing to move towards, so the value holds.
    const auto keysOf = [](float value) {
        return nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", value}}});
    };
    nlohmann::json made = nlohmann::json::array();
    for (const auto& [name, frames] : labels) {
        // This part's track ends at the label's frame count; the node tracks carry no end of their
        // own.
        nlohmann::json parts = {{{"name", "n"}, {"parent", ""},
                                 {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keysOf(0)}}}}}};
        // Node components 7 and 8 are its position.
        for (const SpriteNode& node : nodes) {
            parts.push_back({{"name", node.name}, {"parent", ""},
                             {"tracks", {{{"target", 7}, {"keys", keysOf(node.x)}},
                                         {{"target", 8}, {"keys", keysOf(node.y)}}}}});
        }
        made.push_back({{"name", name}, {"length", frames}, {"parts", parts}});
    }
    // One pixel and one 8 by 8 cell are enough, as the tests look at labels and nodes.
    const nlohmann::json description = {{"form", "short"},
                                        {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
                                        {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}}}},
                                        {"labels", made}};
    h.loadSequenceDescription(file, description);
    h.runUntilLoaded();
}
