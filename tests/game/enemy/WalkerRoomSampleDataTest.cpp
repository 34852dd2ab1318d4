// The sample tree's sprites of the hip-drop walkers, clingers, plants, shield strikers and homing
// flyers hold every label those enemies play, and every enemy of their room on the first stage
// comes up from its catalogue row with its sprite.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/enemy/EnemyCatalogue.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

// The room is 2304 units, or 144 chips, wide; an enemy at exactly 16128 is outside it.
constexpr float kWalkerRoomLeft = 13824.0f, kWalkerRoomRight = 16128.0f;

TEST(WalkerRoomSampleData, TheSpritesHoldTheirLabelsAndTheRoomsEnemiesComeUp) {
    std::string error;
    const std::string data = std::string(QOR_TEST_SOURCE_DIR) + "/../data";
    EnemyWorld w;
    const std::vector<const char*> walker = {"stay",    "walk",    "jump",  "drop",  "landing", "hipcare",
                                             "damage",  "frozen0", "frozen1", "shell"};
    // The variants get copies of the common list, which stays as it is. The a and c files then
    // need "backjump" and "dead", the b file only "back".
    std::vector<const char*> walkerA = walker, walkerB = walker;
    walkerA.insert(walkerA.end(), {"backjump", "dead"});
    walkerB.push_back("back");
    const std::vector<const char*> plant = {"stay",    "close",   "close_stay", "open",    "attack_standby", "attack",
                                            "frozen0", "frozen1", "frozen2",    "frozen3", "shell",          "shell_end"};
    const std::vector<const char*> shield = {"stay",    "walk",    "attack_standby", "attack",   "attack_end",
                                             "death",   "frozen0", "frozen1",        "shell",    "shell_end"};
    const std::vector<const char*> flyer = {"appear_loop", "appear",  "stay",    "move",
                                            "attack",      "disappear", "frozen0", "frozen1"};
    // Only the third flyer's file has to hold shell labels, so they go into a copy and the other
    // two are checked against the plain list.
    std::vector<const char*> flyerC = flyer;
    flyerC.insert(flyerC.end(), {"shell", "shell_end"});
    // Each entry owns its labels, since many of them are written in place rather than taken from a
    // named list.
    const struct {
        const char* file;
        std::vector<const char*> labels;
    } files[] = {
        {"Em_27_a.osb", walkerA}, {"Em_27_b.osb", walkerB}, {"Em_27_c.osb", walkerA},
        {"Em_32.osb", {"stay", "attack_standby", "attack", "frozen0", "frozen1", "shell", "shell_end"}},
        {"Em_33_a.osb", plant},   {"Em_33_b.osb", plant},   {"Em_33_c.osb", plant},
        {"Em_35_a.osb", shield},  {"Em_35_b.osb", shield},
        {"Em_38_a.osb", flyer},   {"Em_38_b.osb", flyer},   {"Em_38_c.osb", flyerC},
        {"EffCmm.osb", {"bomb_LL"}},
        // The blade throwers and the flying bombs with their cannons, for when they are placed.
        {"Em_31_a.osb", {"stay", "walk0", "walk1", "attack_standby_upper", "attack_standby_lower", "attack_upper",
                         "attack_lower", "attack_upper_back", "attack_lower_back", "frozen0", "frozen1", "shell",
                         "fragment1", "fragment2", "fragment3", "fragment4"}},
        {"Em_31_b.osb", {"stay", "stay1", "walk0", "walk1", "walk2", "walk3", "attack_upper", "attack_lower",
                         "frozen0", "frozen1", "frozen2", "frozen3", "shell", "shell_back_standby", "shell_back",
                         "fragment1", "fragment4"}},
        {"Em_34_a.osb", {"appear", "stay", "emit", "bomb_standby", "bomb", "fragment0", "fragment1", "fragment2",
                         "frozen0", "frozen1"}},
        {"Em_34_b.osb", {"stay", "emit", "frozen0", "frozen1"}},
        {"Em_34_c.osb", {"stay", "emit", "frozen0", "frozen1"}},
    };
    for (const auto& f : files) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(f.file, "osb", true, error);
        // A file that can't be read ends the test here with its name, before the empty optional is
        // dereferenced.
        ASSERT_TRUE(block) << f.file << ": " << error;
        w.h.loadSequenceBlock(f.file, *block);
    }
    // One run finishes the loading of all the blocks. The label checks and the room below both
    // draw on them.
    w.h.runUntilLoaded();
    for (const auto& f : files) {
        // The sprite is created on a work of its own that sits on no layer, so nothing but the
        // label lookup is tested here.
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr) << f.file;
        // All missing labels of a file are reported in one run, each with its file name.
        for (const char* label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(label))) << f.file << " " << label;
    }
    // The blade leaves from the thrower's hand.
    for (const char* file : {"Em_31_a.osb", "Em_31_b.osb"}) {
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(file, 10, 0);
        ASSERT_NE(seq, nullptr);
        // The throw is started before the node is looked up, so the hand is searched for in the
        // attack pose rather than in a sprite that plays nothing.
        work->playObjSeq(hashName("attack_upper"), 0);
        EXPECT_NE(seq->findNode(hashName("Shell_pos")), nullptr) << file;
    }

    // The room's placements, each on a floor of its own at its height.
    std::ifstream in(data + "/stage01/map01.json");
    const nlohmann::json map = nlohmann::json::parse(in);
    // The layers may stand under "data" or at the top of the file; both forms are read. The
    // reference points into map, which has to outlive the loops.
    const nlohmann::json& layers = map.contains("data") ? map.at("data").at("layers") : map.at("layers");
    std::vector<int32_t> placed;
    for (const nlohmann::json& layer : layers) {
        if (layer.at("name") != "COMMON") continue;
        for (const nlohmann::json& o : layer.at("objects")) {
            const float x = o.at("x").get<float>(), y = o.at("y").get<float>();
            // The first type number has to be 1 for the second one to be used as a catalogue
            // index.
            if (x < kWalkerRoomLeft || x >= kWalkerRoomRight || o.at("type").at(0) != 1) continue;
            const int32_t index = o.at("type").at(1).get<int32_t>();
            SCOPED_TRACE(index);
            // The index is noted before the enemy is made, so the list at the end reflects the map
            // and not what the catalogue returned.
            placed.push_back(index);
            std::vector<std::string> rows(14, std::string(64, ' '));
            // The filled row has its top at the enemy's height: for y 80 that is 13 - 5 + 1, row 9
            // from the top, which covers 64 to 80. The index stays within the 14 rows only for a y
            // from 16 to below 240.
            for (int c = 0; c < 64; ++c) rows[13 - static_cast<int>(y) / 16 + 1][c] = '#';
            w.loadRows(rows);
            w.h.setCamera(QorVec3(512, 120, 0));
            // The player stands 388 units to the right of the enemy, at y 16 whatever the enemy's
            // own height is.
            w.placePlayer(0, QorVec3(900, 16, 0));
            // Just the height, the index and the flags are the stage's own. The x is replaced by
            // the middle of the test floor, where the camera looks.
            const QorVec3 at(512, y, 0);
            cEmWork::SPtr em(createEnemyByIndex(&at, index, o.at("flags").get<uint32_t>(), 0, 0, 0, 0));
            // The checks and addToLayer below use the enemy, so an index that yields none ends the
            // test here.
            ASSERT_NE(em, nullptr);
            w.h.addToLayer(em.get(), 10);
            for (int i = 0; i < 30; ++i) w.h.step();
            EXPECT_NE(em->getObjSeq(0), nullptr);
            // The next enemy starts in the same world, and clearing keeps this one from being
            // stepped along with it.
            w.h.clearLayers();
        }
    }
    // All 17 placements are expected in the order of the map's list, not sorted by index or by
    // place.
    EXPECT_EQ(placed, (std::vector<int32_t>{56, 57, 58, 66, 67, 68, 65, 72, 73, 77, 78, 79, 63, 64, 69, 70, 71}));
}

}  // namespace
