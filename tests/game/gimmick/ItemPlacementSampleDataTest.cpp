// The sample stages hold every pick-up a player can take: each item kind that gives something
// lies in some stage's set, placed as an item or inside a lantern whose placement alone decides
// what it drops. The sets are read from their descriptions under data/, as the tree is built.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/gimmick/stage/Gmk12.h"
#include "game/player/item/ItmStd.h"

namespace itemplacementsampledata {

namespace fs = std::filesystem;

// The set layers' object types: the pick-up item and the lantern.
constexpr uint32_t kItemCategory = ItmStd::kTypeId >> 16;
constexpr uint32_t kItemNumber = ItmStd::kTypeId & 0xffffu;
constexpr uint32_t kGimmickCategory = 6;
constexpr uint32_t kLanternNumber = 0xd;
// What a lantern's drop can hang on besides its placement: the attacker and its level, and the
// episode the stage is played in.
constexpr uint32_t kCharacters = 8;
constexpr uint32_t kLevels = 5;
constexpr uint32_t kEpisodes = 4;

std::string dataDir() { return std::string(QOR_TEST_SOURCE_DIR) + "/../data"; }

// The kind a lantern of the look and words drops whoever strikes it in whichever episode;
// kNoItem when that depends on the one or the other, or nothing drops.
int32_t fixedLanternKind(uint32_t look, int32_t b, int32_t c) {
    std::set<int32_t> kinds;
    for (uint32_t episode = 0; episode < kEpisodes; ++episode) {
        for (uint32_t level = 0; level < kLevels; ++level) {
            kinds.insert(Gmk12::chooseItem(look, b, c, Gmk12::kNoCharacter, level, episode));
            for (uint32_t k = 0; k < kCharacters; ++k) kinds.insert(Gmk12::chooseItem(look, b, c, k, level, episode));
        }
    }
    return kinds.size() == 1 ? *kinds.begin() : Gmk12::kNoItem;
}

struct Placements {
    // Kind -> where it lies ("stage03/map03.json COMMON 1700,272").
    std::map<uint32_t, std::vector<std::string>> byKind;
    // Placements that the factories would end at once: a kind or a look beyond their tables.
    std::vector<std::string> unbuilt;
};

Placements readPlacements() {
    Placements out;
    for (const auto& folder : fs::directory_iterator(dataDir())) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string name = file.path().filename().string();
            if (name.rfind("map", 0) != 0 || file.path().extension() != ".json") continue;
            const nlohmann::json description = nlohmann::json::parse(std::ifstream(file.path()));
            if (description.value("writer", "") != "stb") continue;
            for (const auto& layer : description["data"]["layers"]) {
                for (const auto& object : layer["objects"]) {
                    const auto& type = object["type"];
                    if (!type.is_array()) continue;
                    const uint32_t category = type[0], number = type[1];
                    const uint32_t flags = object["flags"];
                    const std::string where = folder.path().filename().string() + "/" + name + " " +
                                              layer["name"].get<std::string>() + " " +
                                              std::to_string(object["x"].get<int>()) + "," +
                                              std::to_string(object["y"].get<int>());
                    if (category == kItemCategory && number == kItemNumber) {
                        if (flags > ItmStd::kLastKind) out.unbuilt.push_back(where);
                        else out.byKind[flags].push_back(where);
                    } else if (category == kGimmickCategory && number == kLanternNumber) {
                        if (flags >= Gmk12::kLooks) {
                            out.unbuilt.push_back(where);
                            continue;
                        }
                        const auto& params = object["params"];
                        const int32_t b = params.size() > 0 ? params[0].get<int32_t>() : 0;
                        const int32_t c = params.size() > 1 ? params[1].get<int32_t>() : 0;
                        const int32_t kind = fixedLanternKind(flags, Gmk12::placedSelectionWord(flags, b),
                                                              Gmk12::placedSelectionWord(flags, c));
                        if (kind != Gmk12::kNoItem) out.byKind[static_cast<uint32_t>(kind)].push_back(where + " (lantern)");
                    }
                }
            }
        }
    }
    return out;
}

// A kind a player can take: one with an effect, and the last kind, which is built as three
// weapon-point drops.
bool givesSomething(uint32_t kind) {
    if (kind == ItmStd::kLastKind) return true;
    ItmStd::ItemEffect effect;
    ItmStd::getItemEffect(kind, &effect, 0);
    return effect.type != ItmStd::kEffectNone;
}

TEST(ItemPlacementSampleData, EveryKindThatGivesSomethingLiesInSomeStage) {
    const Placements placements = readPlacements();
    ASSERT_FALSE(placements.byKind.empty()) << "no set description was read under " << dataDir();
    EXPECT_TRUE(placements.unbuilt.empty()) << "first of " << placements.unbuilt.size() << " never built: "
                                            << placements.unbuilt.front();
    std::string missing;
    for (uint32_t kind = 0; kind <= ItmStd::kLastKind; ++kind) {
        if (givesSomething(kind) && placements.byKind.count(kind) == 0) missing += " " + std::to_string(kind);
    }
    EXPECT_TRUE(missing.empty()) << "kinds placed nowhere:" << missing;
}

}  // namespace itemplacementsampledata
