// The sample tree's robot sprites hold every label the robots and the bombs play, and each robot
// of their room on the first stage comes up from its catalogue row, a hidden one in front of a
// closed hatch on chip layer 2.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/enemy/EnemyCatalogue.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

// The room spans 1536 units, or 96 chips of 16, starting at chip column 1924. The left bound
// belongs to the room and the right one does not, so an object at exactly 32320 is left out.
constexpr float kRoomLeft = 30784.0f, kRoomRight = 32320.0f;

// Each name is followed by its heated twin: "stay" gives "stay" and "stay_heat". Labels without
// such a twin, or with a differently formed one like "punch_heat_safe", are therefore added
// outside this helper.
std::vector<std::string> pairs(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) {
        out.emplace_back(n);
        out.push_back(std::string(n) + "_heat");
    }
    return out;
}

TEST(RobotRoomSampleData, TheSpritesHoldTheirLabelsAndTheRoomsRobotsComeUpBeforeTheirHatches) {
    std::string error;
    const std::string data = std::string(QOR_TEST_SOURCE_DIR) + "/../data";
    EnemyWorld w;
    std::vector<std::string> base = pairs({"stay", "fall", "landing"});
    for (const char* n : {"scrambe", "heat", "heat_end", "dead", "frozen0", "dead_hahen1", "dead_hahen2",
                          "dead_hahen3", "dead_hahen4", "dead_hahen5", "dead_hahen6"})
        base.emplace_back(n);
    // Both robots start from a copy of the shared labels, so base has to be complete before this
    // line; whatever is added to it later reaches neither list.
    std::vector<std::string> dash = base, bomb = base;
    for (const std::string& n : pairs({"walk", "quickwalk", "dash", "punch", "backdash", "backdashend"})) dash.push_back(n);
    dash.insert(dash.end(), {"punch_safe", "punch_heat_safe"});
    for (const std::string& n : pairs({"walk", "backwalk", "shot"})) bomb.push_back(n);
    bomb.insert(bomb.end(), {"shell", "shell_end", "ground_fire", "ground_fireend", "air_fire", "air_fireend"});
    const std::pair<const char*, std::vector<std::string>> files[] = {{"Em_67.osb", dash}, {"Em_69.osb", bomb}};
    for (const auto& [file, labels] : files) {
        // The ASSERT below ends the test when the file can't be read, so the optional is never
        // dereferenced empty.
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        w.h.loadSequenceBlock(file, *block);
    }
    // Every block is handed over first and the loading is run once for all of them, before any
    // sprite is created from them by file name.
    w.h.runUntilLoaded();
    for (const auto& [file, labels] : files) {
        // A bare work is enough to own a sprite. A new one for each file keeps the label queries
        // apart.
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(file, 10, 0);
        ASSERT_NE(seq, nullptr) << file;
        // A missing label doesn't stop the loop, so one run names all the labels a file lacks.
        for (const std::string& label : labels)
            EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(label.c_str()))) << file << " " << label;
    }

    // Chip 640 on layer 2, by (column, row) from the map's bottom, as the stamps lay it.
    std::ifstream mapIn(data + "/stage01/Map01.json");
    const nlohmann::json scroll = nlohmann::json::parse(mapIn).at("data");
    // This is a reference into scroll, which has to stay alive and unchanged while the layer is
    // read.
    const nlohmann::json& layer2 = scroll.at("layers").at(2);
    // Being a set, it holds a cell once even where stamps overlap.
    std::set<std::pair<int, int>> hatch;
    // A layer without stamps yields an empty array, and the hatch set then stays empty.
    for (const nlohmann::json& s : layer2.value("stamps", nlohmann::json::array())) {
        const auto& rows = s.at("rows");
        // The rows of a stamp are listed from the top while y counts from the bottom. In a stamp
        // of 3 rows at y 10, row 0 lands on 12 and row 2 on 10.
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string row = rows[r].get<std::string>();
            for (size_t c = 0; c < row.size(); ++c) {
                const std::string key(1, row[c]);
                // The legend is keyed by one-character strings. A character it doesn't list counts
                // as chip 0 and so is no hatch.
                if (layer2.at("legend").value(key, 0) == 640)
                    hatch.insert({s.at("x").get<int>() + static_cast<int>(c),
                                  s.at("y").get<int>() + static_cast<int>(rows.size() - 1 - r)});
            }
        }
    }

    std::ifstream in(data + "/stage01/map01.json");
    const nlohmann::json map = nlohmann::json::parse(in);
    std::vector<int32_t> placed;
    for (const nlohmann::json& layer : map.at("data").at("layers")) {
        if (layer.at("name") != "COMMON") continue;
        for (const nlohmann::json& o : layer.at("objects")) {
            const float x = o.at("x").get<float>(), y = o.at("y").get<float>();
            // Only objects whose first type number is 1 go on to createEnemyByIndex, with the
            // second number as the catalogue index.
            if (x < kRoomLeft || x >= kRoomRight || o.at("type").at(0) != 1) continue;
            const int32_t index = o.at("type").at(1).get<int32_t>();
            const uint32_t a = o.at("flags").get<uint32_t>();
            // The x is traced along with the index because the same index occurs more than once in
            // the room.
            SCOPED_TRACE(testing::Message() << index << " at " << x);
            placed.push_back(index);
            if (a != 0) {
                // Dividing by the chip size gives the cell at the robot's place: x 30800 is column
                // 1925.
                const int column = static_cast<int>(x) / 16, row = static_cast<int>(y) / 16;
                // The hatch has to cover three by three cells: the robot's column and its
                // neighbours, from its own row up to two rows above.
                for (int dr = 0; dr <= 2; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) EXPECT_EQ(hatch.count({column + dc, row + dr}), 1u) << dc << " " << dr;
            }
            // The map is blank, so no floor holds the robot up and the checks below say nothing
            // about its height.
            w.loadRows(std::vector<std::string>(13, std::string(64, ' ')));
            w.h.setCamera(QorVec3(512, 120, 0));
            w.placePlayer(0, QorVec3(900, 16, 0));
            // Only the index and the flags come from the stage. The place is a fixed one in front
            // of the camera, far from the robot's real x.
            const QorVec3 at(512, 16, 0);
            cEmWork::SPtr em(createEnemyByIndex(&at, index, a, 0, 0, 0, 0));
            ASSERT_NE(em, nullptr);
            w.h.addToLayer(em.get(), 10);
            for (int i = 0; i < 30; ++i) w.h.step();
            EXPECT_NE(em->getObjSeq(0), nullptr);
            // The world and its loaded blocks are reused for the next robot, so this one has to
            // leave the layer first.
            w.h.clearLayers();
        }
    }
    // The order and the repeats count too: a robot added, removed or moved to another place in the
    // layer's list fails here, as does a room where nothing was found.
    EXPECT_EQ(placed, (std::vector<int32_t>{116, 127, 127, 116}));
}

}  // namespace
