#pragma once
// One room for the enemies' tests: the harness with every enemy sheet registered, a sprite file
// for each enemy with the labels they play (appear lasts kAppearFrames, the second start-up
// animation kRiseFrames), a text-row map and players placed by their feet.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/enemy/EnemyParamSheets.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/framework/work/cEmWork.h"
#include "tests/support/game/cGameHarness.h"

constexpr int kAppearFrames = 12;
constexpr int kRiseFrames = 6;
constexpr int kAttackFrames = 8;
constexpr int kShellEndFrames = 4;
constexpr int kDeadFrames = 16;
constexpr int kSwellFrames = 10;

class EnemyWorld {
public:
    EnemyWorld() {
        registerEnemyParamSheets();
        const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
        nlohmann::json labels = nlohmann::json::array();
        const std::pair<const char*, int> lengths[] = {{"appear", kAppearFrames}, {"walk", 32},   {"walk0", 32},
                                                       {"walk1", kRiseFrames},    {"stay", 32},   {"frozen0", 32},
                                                       {"frozen1", 32},           {"coineff", 30},
            {"attack_standby", 32}, {"attack", kAttackFrames}, {"shell", 32}, {"shell_end", kShellEndFrames},
            {"shell2", 32}, {"shell2_end", kShellEndFrames}, {"fragment0", 32}, {"fragment1", 32},
            {"fragment2", 32}, {"fragment3", 32}, {"fragment4", 32},
            {"standby", 32}, {"appear_loop", 32}, {"dead", kDeadFrames},
            {"stay0", 32}, {"stay1", 32}, {"hitstaop", 8}, {"fat", kSwellFrames}, {"dead0", 32}, {"dead1", 32},
            {"bomb", 16}, {"frozen2", 32}, {"frozen3", 32}, {"up", 32}, {"down", 32},
            {"atack_start", 4}, {"atack", 6}, {"atack_end", 4}};
        // Each label runs for its length: one track that ends then.
        for (const auto& [name, frames] : lengths) {
            labels.push_back({{"name", name},
                              {"length", frames},
                              {"parts", {{{"name", "n"}, {"parent", ""},
                                          {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keys}}}}}}}});
        }
        const nlohmann::json description = {{"form", "short"},
                                            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
                                            {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}}}},
                                            {"labels", labels}};
        for (const char* name : {"Em_01.osb", "Em_01_b.osb", "Em_01_d.osb", "Em_01_e.osb", "Em_01_g.osb",
                                 "Em_02.osb", "Em_03.osb", "Em_03_b.osb",
                                 "Em_04_a.osb", "Em_04_b.osb", "Em_04_c.osb",
                                 "Em_05.osb", "Em_06_a.osb", "Em_06_b.osb", "Em_06_c.osb", "Em_06_d.osb",
                                 "Em_07.osb", "Em_08_a.osb", "Em_08_b.osb", "Em_08_c.osb",
                                 "Em09_a.osb", "Em09_b.osb"})
            h.loadSequenceDescription(name, description);
        h.runUntilLoaded();
        h.links.hasScene = true;
    }

    // Rows top first, each 16 high; the last row spans y 0 to 16. '#' is solid.
    void loadRows(std::vector<std::string> rows) {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows = std::move(rows);
        h.loadMap(map);
    }

    // Player 0 (or 1) standing with its feet at the point.
    void placePlayer(uint32_t player, QorVec3 feet) {
        h.links.player[player].registered = true;
        h.links.player[player].position = feet;
        h.links.player[player].center = QorVec3(feet.x, feet.y + 16.0f, 0.0f);
    }

    cEmWork::SPtr spawn(EnemyFactory factory, QorVec3 at, uint32_t p0) {
        cEmWork::SPtr enemy(factory(&at, 0, p0, 0, 0, 0, 0));
        h.addToLayer(enemy.get(), 10);
        return enemy;
    }

    // An enemy that rises at once after landing (p0 3), with a player far off to rise for.
    cEmWork::SPtr spawnRising(EnemyFactory factory, QorVec3 at) {
        placePlayer(0, QorVec3(at.x + 1000.0f, at.y, 0.0f));
        return spawn(factory, at, 3);
    }

    // Steps until part 0 shows the label (at most frames); the frames stepped, or -1.
    int stepUntilLabel(cEmWork& enemy, const char* label, int frames) {
        const uint32_t hash = hashName(label);
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (enemy.getObjSeqLabel(0) == hash) return i;
        }
        return -1;
    }

    cGameHarness h;
};
