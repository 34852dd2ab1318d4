// The sample tree's sprites of the statue turrets and the shell spiders hold every label they
// play, and every enemy of their room on the first stage comes up from its catalogue row with its
// sprite.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/enemy/EnemyCatalogue.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

// The room is 800 units, or 50 chips, wide, with the left bound included and the right one
// excluded.
constexpr float kStatueRoomLeft = 25600.0f, kStatueRoomRight = 26400.0f;

TEST(StatueRoomSampleData, TheSpritesHoldTheirLabelsAndTheRoomsEnemiesComeUp) {
    std::string error;
    const std::string data = std::string(QOR_TEST_SOURCE_DIR) + "/../data";
    EnemyWorld w;
    const std::vector<const char*> statue = {"stay",   "attack_standby", "attack", "shell", "shell_end",
                                             "frozen0", "frozen1",       "hahen1", "hahen2", "hahen3"};
    const std::vector<const char*> spider = {"stay0",   "shake",   "start",   "move",
                                             "frozen0", "frozen1", "frozen2", "frozen3"};
    // The labels are held by reference, so five files share two lists without copies, and both
    // lists have to outlive the array.
    const struct {
        const char* file;
        const std::vector<const char*>& labels;
    } files[] = {{"Em_50_a.osb", statue}, {"Em_50_b.osb", statue}, {"Em_50_c.osb", statue},
                 {"Em_51_a.osb", spider}, {"Em_51_b.osb", spider}};
    for (const auto& f : files) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(f.file, "osb", true, error);
        ASSERT_TRUE(block) << f.file << ": " << error;
        w.h.loadSequenceBlock(f.file, *block);
    }
    // The sprites are created by file name below, so all five blocks must have finished loading by
    // then.
    w.h.runUntilLoaded();
    for (const auto& f : files) {
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr) << f.file;
        // Labels are looked up by the hash of their name, and a failed lookup lets the rest of the
        // list run.
        for (const char* label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(label))) << f.file << " " << label;
    }

    std::ifstream in(data + "/stage01/map01.json");
    const nlohmann::json map = nlohmann::json::parse(in);
    std::vector<int32_t> placed;
    for (const nlohmann::json& layer : map.at("data").at("layers")) {
        // Objects on layers of other names are ignored, even if they stand within the room.
        if (layer.at("name") != "COMMON") continue;
        for (const nlohmann::json& o : layer.at("objects")) {
            const float x = o.at("x").get<float>(), y = o.at("y").get<float>();
            if (x < kStatueRoomLeft || x >= kStatueRoomRight || o.at("type").at(0) != 1) continue;
            const int32_t index = o.at("type").at(1).get<int32_t>();
            SCOPED_TRACE(index);
            placed.push_back(index);
            std::vector<std::string> rows(14, std::string(64, ' '));
            // The floor's top lies at the enemy's own height. The rows run from the top, so y 16
            // fills row 13, the last one, and y 48 fills row 11. A y below 16 or from 240 on would
            // index outside the 14 rows.
            for (int c = 0; c < 64; ++c) rows[13 - static_cast<int>(y) / 16 + 1][c] = '#';
            w.loadRows(rows);
            w.h.setCamera(QorVec3(512, 120, 0));
            // The height is kept from the stage because the floor was built for it, while x moves
            // to 512, the middle of the 1024 units of floor.
            const QorVec3 at(512, y, 0);
            cEmWork::SPtr em(createEnemyByIndex(&at, index, o.at("flags").get<uint32_t>(), 0, 0, 0, 0));
            ASSERT_NE(em, nullptr);
            w.h.addToLayer(em.get(), 10);
            w.h.step(30);
            EXPECT_NE(em->getObjSeq(0), nullptr);
            // Standing on its floor, the enemy must neither sink nor rise in those 30 frames.
            EXPECT_FLOAT_EQ(em->getPosition().y, y);
            // The test's own pointer lets go first, so it no longer holds the enemy when the
            // layers are cleared.
            em = nullptr;
            w.h.clearLayers();
        }
    }
    // The indices are compared in the order the map lists them, so this also fails if the loop met
    // no enemy at all.
    EXPECT_EQ(placed, (std::vector<int32_t>{90, 84, 92, 85, 91}));
}

}  // namespace
