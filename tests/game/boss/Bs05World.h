#pragma once
// Boss 05's room for the tests: its sprite file with the chain's "Dummy" label under "Root", every
// link label of every prefix, action and direction, and the shell labels; a map whose floor row
// 17 runs under the boss; the body added to layer 12.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/boss/bs05/cBs05.h"
#include "game/boss/bs05/cBs05Chains.h"
#include "game/boss/bs05/cBs05Parts.h"
#include "tests/game/boss/BossWorld.h"

class Bs05World : public BossWorld {
public:
    static constexpr int kShortFrames = 20;
    static constexpr int kLong = 100000;

    explicit Bs05World(uint32_t hard = 0, const std::vector<std::string>& leaveOut = {}) {
        h.links.slot.bossDifficulty = hard;
        std::vector<std::pair<std::string, int>> labels = {{"Dummy", kLong}};
        std::set<std::string> seen;
        for (const char* prefix : {"head_", "body_L_", "body_M_", "body_S_", "tail_"}) {
            for (int32_t a = 0; a < Bs05::kActionCount; ++a) {
                const int32_t group = Bs05::partActionGroup(a);
                const int directions = group == 2 ? 1 : 6;
                for (int d = 0; d < directions; ++d) {
                    std::string name = std::string(prefix) + Bs05::partActionText(a) +
                                       Bs05::partDirectionSuffix(group, group == 2 ? -1 : d);
                    // Both direction groups name some labels alike ("Stay" facing right).
                    bool skip = !seen.insert(name).second;
                    for (const std::string& l : leaveOut) skip = skip || l == name;
                    if (!skip) labels.emplace_back(name, kLong);
                }
            }
        }
        for (const char* m : {"magma", "ice", "stone"}) {
            for (const char* form : {"ball", "_boiling", "_splash"}) labels.emplace_back(std::string(m) + form, kLong);
            for (const char* form : {"ball_end", "_wave", "_splash_end"})
                labels.emplace_back(std::string(m) + form, kShortFrames);
        }
        labels.emplace_back("magmabreath_shell", kLong);
        labels.emplace_back("magmabreath_shell_end", kShortFrames);
        for (const char* size : {"L", "M", "S"}) {
            labels.emplace_back(std::string("tailshot_shell_") + size, kLong);
            labels.emplace_back(std::string("tailshot_shell_") + size + "_end", kShortFrames);
        }
        loadBs05Sequence(labels);
        h.setCamera(QorVec3(Bs05::cBs05::kStartX, Bs05::cBs05::kStartY, 0.0f));
    }
    ~Bs05World() { h.clearLayers(); }

    // Every label shows one cell on its "Root" part, with a damage box of 16 by 16.
    void loadBs05Sequence(const std::vector<std::pair<std::string, int>>& labels) {
        const nlohmann::json key0 = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
        nlohmann::json made = nlohmann::json::array();
        for (const auto& [name, frames] : labels) {
            nlohmann::json parts = nlohmann::json::array(
                {{{"name", "Root"}, {"parent", ""}, {"tracks", {{{"target", 0}, {"end", frames}, {"keys", key0}}}}}});
            made.push_back({{"name", name}, {"length", frames}, {"parts", parts}});
        }
        const nlohmann::json description = {
            {"form", "short"},
            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
            {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}, {"damage", {{-8, -8, 16, 16, 0}}}}}},
            {"labels", made}};
        h.loadSequenceDescription("Bs_15.osb", description);
    }

    // Rows 0 to 17 from the bottom; row 17 is the room's floor under the boss.
    static constexpr int kFloorRow = 17;
    void loadFloor() {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 40;
        map.rows.assign(rows, std::string(640, ' '));
        map.rows[rows - 1 - kFloorRow] = std::string(640, '#');
        h.loadMap(map);
    }

    Bs05::cBs05::SPtr spawn() {
        Bs05::cBs05::SPtr boss(new Bs05::cBs05);
        h.addToLayer(boss.get(), Bs05::cBs05::kSceneLayer);
        return boss;
    }

    // The first chain of the boss with that part key; null when there is none.
    static Bs05::cBs05::cChains* chainOf(Bs05::cBs05& boss, int32_t partKey) {
        for (const auto& c : boss.chains)
            if (c->partKey == partKey) return c.get();
        return nullptr;
    }
};
