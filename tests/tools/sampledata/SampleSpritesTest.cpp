// The placeholder sprites as the generator draws them: bodies that stand on their position, the
// players' blows and shells and the bosses' wide shells drawn where their attack boxes strike, and
// every label the players' actions play present and drawn.
#include "tools/sampledata/SampleArt.h"
#include "tests/tools/sampledata/DrawnCells.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using nlohmann::json;

std::string spritesDataDir() { return std::string(QOR_TEST_SOURCE_DIR) + "/../data"; }

// The body files, drawn as figures.
const char* const kBodyFiles[] = {"PlKessrin", "PlKessrin2", "PlLuvira", "PlTemrick",   "PlDrevan",
                                  "PlPalvena", "PlOrvick",   "PlPumble", "PlPumbleInv", "PlTemrickcopy"};

struct Drawn {
    json description;  // the description's labels, as written
    json art;          // after the generator: cells, labels and the image
};

Drawn drawFile(const std::string& folder, const std::string& name) {
    std::ifstream in(spritesDataDir() + "/" + folder + "/" + name + ".json");
    Drawn d;
    const json file = json::parse(in);
    d.description = file.at("data");
    d.art = d.description;
    d.art["art"] = file.at("art");
    std::string error;
    EXPECT_TRUE(sampledata::drawArt(d.art, error)) << name << ": " << error;
    return d;
}

Drawn drawPlayerFile(const std::string& name) { return drawFile("player", name); }

using drawncells::cellsOf;
using drawncells::texelAt;

// The lowest row (its bottom edge, in sprite space) that holds a drawn texel between x0 and x1.
std::optional<int> lowestDrawnRow(const json& art, const json& cell, float x0, float x1) {
    const double cy = cell.at("quad")[1], h = cell.at("quad")[3];
    for (int y = static_cast<int>(std::floor(cy - h / 2)); y < static_cast<int>(std::ceil(cy + h / 2)); ++y) {
        for (float x = std::floor(x0); x < x1; x += 1.0f) {
            if ((texelAt(art, cell, x + 0.5f, static_cast<float>(y) + 0.5f) >> 24) != 0) return y;
        }
    }
    return std::nullopt;
}

// A standing body's feet are the position, where its box ends below: the ring placeholder that
// grew over a label's frames drew them up to seven pixels above it, so a body stood over the floor.
TEST(SampleSprites, EveryStandingBodyStandsOnItsPosition) {
    for (const char* name : kBodyFiles) {
        const Drawn d = drawPlayerFile(name);
        for (const json& label : d.description.at("labels")) {
            const json damage = label.value("damage", json::array());
            if (damage.empty() || label.contains("look") || label.contains("pose")) continue;
            // A blow struck below the feet reaches under the position by design.
            bool strikesBelow = false;
            for (const json& box : label.value("attack", json::array())) {
                strikesBelow |= box.at(1).get<float>() - box.at(3).get<float>() / 2 < 0.0f;
            }
            if (strikesBelow) continue;
            const float x0 = damage.at(0).at(0).get<float>() - damage.at(0).at(2).get<float>() / 2;
            const float x1 = damage.at(0).at(0).get<float>() + damage.at(0).at(2).get<float>() / 2;
            for (const json& cell : cellsOf(d.art, label.at("name"))) {
                SCOPED_TRACE(std::string(name) + " " + label.at("name").get<std::string>());
                EXPECT_EQ(lowestDrawnRow(d.art, cell, x0, x1), std::optional<int>(0));
            }
        }
    }
}

// A standing body is drawn as wide as the box that touches the map, its outline on the box's
// sides: a figure that filled only the damage box stood three texels inside a box that met a
// hazard, and died where nothing of it was drawn.
TEST(SampleSprites, EveryStandingBodyIsAsWideAsItsTerrainBox) {
    int seen = 0;
    for (const char* name : kBodyFiles) {
        const Drawn d = drawPlayerFile(name);
        const float half = d.description.at("figure").at("terrainWidth").get<float>() / 2;
        for (const json& label : d.description.at("labels")) {
            const json damage = label.value("damage", json::array());
            if (damage.empty() || label.contains("look") || label.contains("pose") || label.contains("attack")) continue;
            const float cx = damage.at(0).at(0), cy = damage.at(0).at(1), w = damage.at(0).at(2), h = damage.at(0).at(3);
            if (w > h) continue;  // lying along its box
            for (const json& cell : cellsOf(d.art, label.at("name"))) {
                SCOPED_TRACE(std::string(name) + " " + label.at("name").get<std::string>());
                // The widest drawn row of the body, by the texels' centres.
                float x0 = cx, x1 = cx;
                for (float y = cy - h / 2 + 0.5f; y < cy + h / 2; y += 1.0f) {
                    for (float x = cx - half - 4.0f + 0.5f; x < cx + half + 4.0f; x += 1.0f) {
                        if ((texelAt(d.art, cell, x, y) >> 24) == 0) continue;
                        x0 = std::min(x0, x - 0.5f);
                        x1 = std::max(x1, x + 0.5f);
                    }
                }
                EXPECT_EQ(x0, cx - half);
                EXPECT_EQ(x1, cx + half);
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, 0);
}

// What a player strikes with is drawn where it strikes: the body's blows and the shells, in
// every frame of every label that carries an attack box.
TEST(SampleSprites, EveryPlayersAttackBoxIsDrawnWhereItStrikes) {
    std::vector<std::string> files(std::begin(kBodyFiles), std::end(kBodyFiles));
    files.push_back("PshWeapon");
    for (const std::string& name : files) {
        const Drawn d = drawPlayerFile(name);
        int boxes = 0;
        for (const json& label : d.description.at("labels")) {
            for (const json& box : label.value("attack", json::array())) {
                for (const json& cell : cellsOf(d.art, label.at("name"))) {
                    SCOPED_TRACE(name + " " + label.at("name").get<std::string>());
                    EXPECT_NE(texelAt(d.art, cell, box.at(0), box.at(1)) >> 24, 0u);
                    ++boxes;
                }
            }
        }
        // Drevan's and Orvick's bodies strike with shells alone.
        if (name != "PlDrevan" && name != "PlOrvick") {
            EXPECT_GT(boxes, 0) << name;
        }
    }
}

// Every label the players' actions play on their bodies' effect parts and their shells (the
// mask's overlays of the sword user's third sub-weapon, the shells' flights and ends, the
// effects the characters' actions make) is in its file and draws something; a label missing
// from its file showed nothing where the player struck or put the mask on.
TEST(SampleSprites, EveryLabelThePlayersActionsPlayIsInItsFileAndDrawn) {
    const std::map<std::string, std::vector<std::string>> played = {
        {"PshWeapon",
         {"kessrin_w3_stand", "kessrin_w3_squat", "kessrin_w3_bat", "kessrin_w3_pumble", "kessrin_w3_pumblesquat",
          "kessrin_w3_standend", "kessrin_w3_squatend", "kessrin_w3_batend", "kessrin_w3_pumbleend",
          "kessrin_w3_pumblesquatend", "kessrin_w2_shell", "kessrin2_w2_shell", "kessrin_w2_bomb", "kessrin_w2S_bomb",
          "kessrin_w2_bombend", "kessrin_w2S_bombend", "kessrin_w1S_bomb_atari", "kessrin_w1S_bomb", "drevan_shell",
          "drevan_shellend", "temrick_w1_circle", "temrick_w1_shell", "temrick_w2_sword", "temrick_w2_circle",
          "temrick_w3_shell", "temrick_w3_circle", "temrick_w3_mirage", "luvira_w1", "luvira_w2_45", "luvira_w3",
          "luvira_w4_stone1", "Pumble_stompeff", "palvena_hearingplant_seed", "palvena_hearingplant",
          "palvena_impactlance_eff", "palvena_electro_mini", "palvena_electro_big", "palvena_wind_mini",
          "palvena_wind_big", "Orvick_shotline", "Orvick_shot_hit", "Orvick_W1_roll", "Orvick_W1_bomb",
          "Orvick_W2_upper_40", "Orvick_W3_shell", "Orvick_W4_stand"}},
        {"PlKessrin", {"charge_eff0", "charge_eff1", "chargefin_eff0", "chargefin_eff1", "weapon1_stand1", "weapon3_pose"}},
        {"PlDrevan", {"weapon_stand0", "weapon_jump0", "bat_mirage1", "bat_mirage2", "bat2"}},
        {"PlPumble", {"attack_steam_stand", "attack_steam_squat", "mutekiend_eff_front", "mutekiend_eff_back", "stomp"}},
    };
    for (const auto& [name, labels] : played) {
        const Drawn d = drawPlayerFile(name);
        for (const std::string& label : labels) {
            SCOPED_TRACE(name + " " + label);
            const std::vector<json> cells = cellsOf(d.art, label);
            ASSERT_FALSE(cells.empty()) << "not in the file";
            for (const json& cell : cells) {
                const double cx = cell.at("quad")[0], w = cell.at("quad")[2];
                EXPECT_TRUE(lowestDrawnRow(d.art, cell, static_cast<float>(cx - w / 2), static_cast<float>(cx + w / 2)));
            }
        }
    }
}

// A label that hides its part draws nothing, where the ring placeholder showed a ring.
TEST(SampleSprites, AHiddenBodyDrawsNothing) {
    for (const char* name : kBodyFiles) {
        const Drawn d = drawPlayerFile(name);
        for (const json& cell : cellsOf(d.art, "hidden")) {
            SCOPED_TRACE(name);
            const double cx = cell.at("quad")[0], w = cell.at("quad")[2];
            EXPECT_FALSE(lowestDrawnRow(d.art, cell, static_cast<float>(cx - w / 2), static_cast<float>(cx + w / 2)));
        }
    }
}

// A picture that lets what lies behind it show through is drawn by its alpha: a part of the
// default blend mode draws every texel it keeps opaque, and the stage exit's faint gate stood on
// the second stage's floor as a plain white rectangle.
TEST(SampleSprites, ATranslucentPictureBlendsWithWhatLiesBehindIt) {
    const auto translucent = [](const json& art, const json& label) {
        const json& pixels = art.at("image").at("pixels");
        for (const json& cell : cellsOf(art, label.at("name"))) {
            const double width = art.at("image").at("width"), height = art.at("image").at("height");
            const int x0 = int(cell.at("uv")[0].get<double>() * width), y0 = int(cell.at("uv")[1].get<double>() * height);
            const int x1 = int(cell.at("uv")[2].get<double>() * width), y1 = int(cell.at("uv")[3].get<double>() * height);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const uint32_t alpha = pixels.at(size_t(y) * size_t(width) + size_t(x)).get<uint32_t>() >> 24;
                    if (alpha != 0 && alpha != 0xffu) return true;
                }
            }
        }
        return false;
    };
    std::vector<std::string> files = {"stage01/Set39_01"};
    for (const char* body : kBodyFiles) files.push_back(std::string("player/") + body);
    files.push_back("player/PshWeapon");
    int seen = 0;
    for (const std::string& name : files) {
        std::ifstream in(spritesDataDir() + "/" + name + ".json");
        const json file = json::parse(in);
        json art = file.at("data");
        art["art"] = file.at("art");
        std::string error;
        ASSERT_TRUE(sampledata::drawArt(art, error)) << name << ": " << error;
        for (const json& label : art.at("labels")) {
            // The exit's gate is a faint white light in a frame.
            if (name == "stage01/Set39_01" && label.at("name") == "Wait") {
                EXPECT_TRUE(translucent(art, label));
            }
            if (!translucent(art, label)) continue;
            SCOPED_TRACE(name + " " + label.at("name").get<std::string>());
            EXPECT_EQ(label.at("parts").at(0).value("blend", 0u), 1u);
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

// A boss's shell that strikes over more than a ring's frame is drawn over the whole box it strikes
// with: the second form's death scythe swept the footings' whole width and the final boss's fire
// walls stood a screen high, each drawn as a small ring in the middle of what hurt.
TEST(SampleSprites, ABossShellWiderThanItsFrameIsDrawnOverItsWholeBox) {
    constexpr float kInset = 2.0f;
    int boxes = 0;
    for (const char* name : {"boss/Bs_19", "boss/bs21_ef"}) {
        std::ifstream in(spritesDataDir() + "/" + name + ".json");
        const json file = json::parse(in);
        json art = file.at("data");
        art["art"] = file.at("art");
        const float side = art.value("frame", 16.0f);
        std::string error;
        ASSERT_TRUE(sampledata::drawArt(art, error)) << name << ": " << error;
        for (const json& label : file.at("data").at("labels")) {
            for (const json& box : label.value("attack", json::array())) {
                const float x = box.at(0), y = box.at(1), w = box.at(2), h = box.at(3);
                if (w <= side && h <= side) continue;
                ++boxes;
                const float points[][2] = {{x, y}, {x - w / 2 + kInset, y}, {x + w / 2 - kInset, y},
                                           {x, y - h / 2 + kInset}, {x, y + h / 2 - kInset}};
                for (const json& cell : cellsOf(art, label.at("name"))) {
                    for (const auto& p : points) {
                        SCOPED_TRACE(std::string(name) + " " + label.at("name").get<std::string>() + " at " +
                                     std::to_string(p[0]) + ", " + std::to_string(p[1]));
                        EXPECT_NE(texelAt(art, cell, p[0], p[1]) >> 24, 0u);
                    }
                }
            }
        }
    }
    EXPECT_GT(boxes, 0);
}

// A pick-up lies on its position, the bottom of its box, as a body stands on its own; one
// centred on it lay half in the floor.
TEST(SampleSprites, APickUpLiesOnItsPosition) {
    const Drawn d = drawPlayerFile("Item01");
    for (const json& label : d.description.at("labels")) {
        if (label.value("frames", 1) != 1) continue;  // the stage's falling sword grows as it comes
        for (const json& cell : cellsOf(d.art, label.at("name"))) {
            SCOPED_TRACE(label.at("name").get<std::string>());
            const double cx = cell.at("quad")[0], w = cell.at("quad")[2];
            EXPECT_EQ(lowestDrawnRow(d.art, cell, static_cast<float>(cx - w / 2), static_cast<float>(cx + w / 2)),
                      std::optional<int>(0));
        }
    }
}

// A lantern is struck, and strikes nothing: with an attack box in its sprite it took a life from
// every player who touched it or struck it from close by.
TEST(SampleSprites, ALanternTakesBlowsAndGivesNone) {
    const Drawn d = drawFile("stage01", "Set12_01");
    int struck = 0;
    for (const json& label : d.art.at("labels")) {
        const std::string name = label.at("name");
        if (name.find("_Fragment") != std::string::npos) continue;
        for (const json& cell : cellsOf(d.art, name)) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(cell.value("attack", json::array()).empty());
            EXPECT_FALSE(cell.value("damage", json::array()).empty());
            ++struck;
        }
    }
    EXPECT_GT(struck, 0);
}

} // namespace
