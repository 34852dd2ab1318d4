// Boss 04's files of the sample data tree hold every label the boss and its shells play, the
// heads carry the damage boxes, the first form takes hits through its head, and the heads are
// drawn apart from the waves, icicles and effects about them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/bs04/EshBs04Labels.h"
#include "game/boss/bs04/cBs04.h"
#include "game/framework/work/cWork.h"
#include "game/gimmick/bossroom/bs04/cGmkBs04.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/tools/sampledata/DrawnCells.h"
#include "tools/QordataPack.h"

namespace {

using namespace Bs04Label;

TEST(cBs04SampleData, TheSpriteFilesHoldEveryLabel) {
    std::string error;
    cGameHarness h;
    for (const char* file : {"Bs_14.osb", "Bs_14_Head.osb", "Set41_01.osb", "Item01.osb"}) {
        std::optional<std::vector<uint8_t>> block =
            sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        h.loadSequenceBlock(file, *block);
    }
    h.runUntilLoaded();

    std::vector<cLabelWord> body = {kDemoUp, kDemoDown, kDemoStart, kDemoEnd, kStay1, kHowlingStart, kHowlingEnd,
                                    kBreathCharge, kBreathStart, kBreathEnd, kDead1Wobble, kDead1NeckFall, kDead1Shake,
                                    kDead1TsunamiStart, kDead1TsunamiEnd, kDead1TsunamiUp, kDead1TsunamiChange,
                                    kFrozen1_0, kFrozen1_1, kFrozen2_0, kFrozen2_1};
    std::vector<cLabelWord> head = {kDemoUp, kStay1, kHowlingStart, kBreathEnd, kDead1Wobble, kFrozen2_0f, kFrozen2_1f,
                                    kFrozen2_0b, kFrozen2_1b};
    for (const auto& row : kMove1)
        for (const cLabelWord& l : row) body.push_back(l), head.push_back(l);
    for (const cLabelWord& l : kTsunami1) body.push_back(l), head.push_back(l);
    std::vector<Pose2> poses = {kStay2, kFilthCharge, kFilthStart, kFilthStay, kDead1HowlStart, kDead1HowlEnd, kDead2,
                                kDead2Sink};
    for (const Pose2& p : kTsunami2) poses.push_back(p);
    for (const auto& row : kMove2)
        for (const Pose2& p : row) poses.push_back(p);
    for (const Pose2& p : poses) {
        body.push_back(p.body);
        head.push_back(p.front);
        head.push_back(p.back);
    }
    using namespace EshBs04Label;
    for (const cLabelWord& l :
         {kDemoWave1, kDemoWave2, kDemoWave3, kDemoWave4, kDemoStartWave, kBreathChargeEff, kHowlingBeat, kDead1Splash,
          kNormalTsunamiB, kNormalTsunamiF, kHardTsunamiB, kHardTsunamiF, kBreathNormalWave, kBreathHardWave,
          kBreathShell1, kBreathShell2, kBreathShell3, kHowlingFallIcicle, kHowlingLandingIcicle, kTsunamiIcicleAppear,
          kTsunamiIcicleStay, kFilthShellShot, kFilthShellFall, kFilthShellEnd, kTentaclesStart, kTentaclesStay,
          kTentaclesDead, kTentaclesDeadReturn, kTentaclesEnd, kFilthShellPLend, kIcicleFragments[0],
          kIcicleFragments[1], kIcicleFragments[2]})
        body.push_back(l);

    const struct {
        const char* file;
        const std::vector<cLabelWord>& labels;
    } files[] = {{"Bs_14.osb", body}, {"Bs_14_Head.osb", head}};
    for (const auto& f : files) {
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        QorObjSeq* seq = work->createObjSeq(f.file, 10, 0);
        ASSERT_NE(seq, nullptr);
        for (const cLabelWord& label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, label)) << f.file << " " << label.text;
    }
    cWork::SPtr pieces(new cWork(0, 0, 0, 0));
    QorObjSeq* set = pieces->createObjSeq("Set41_01.osb", 10, 0);
    for (const cLabelWord& label : kDebris) EXPECT_TRUE(set->setup->hasLabel(*set, label)) << label.text;
    QorObjSeq* item = pieces->createObjSeq("Item01.osb", 10, 1);
    EXPECT_TRUE(item->setup->hasLabel(*item, kSword02Fall));

    // Only the head's boxes take hits.
    h.links.hasEventManager = true;
    h.links.bossEvents[0];
    Bs04::cBs04::SPtr boss(new Bs04::cBs04);
    h.addToLayer(boss.get(), Bs04::cBs04::kSceneLayer);
    boss->playPose1(kStay1);
    h.step();
    EXPECT_GT(boss->getHitParams()->damageEntries.size(), 0u);
    h.clearLayers();
}

// Only what the Parts let strike carries an attack box: the breath's shots, the splashes and the
// other effects, and the tentacles under the deck hurt no one; the water they bring, the icicles
// as they fall, the filth and the wave's crest do.
TEST(cBs04SampleData, OnlyTheShellsThatStrikeCarryAttackBoxes) {
    std::string error;
    cGameHarness h;
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_14.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;
    h.loadSequenceBlock("Bs_14.osb", *block);
    h.runUntilLoaded();
    const struct {
        const char* label;
        bool attacks;
    } cases[] = {{"breath_shell1", false},     {"breath_shell2", false},     {"breath_shell3", false},
                 {"breath_charge_eff", false}, {"howling_beat", false},      {"demo_start_wave", false},
                 {"dead1_splash", false},      {"tentacles_stay", false},    {"tsunami_icicle_stay", false},
                 {"breath_normal_wave", true}, {"howling_fall_icicle", true}, {"filth_shell_fall", true},
                 {"normal_tsunami_f", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
        work->createObjSeq("Bs_14.osb", 16, 0);
        work->attachHitParamsToObjSeq(0);
        h.addToLayer(work.get(), Bs04::cBs04::kSceneLayer);
        work->playObjSeq(hashName(c.label), 0);
        h.step();
        uint32_t boxes = 0;
        for (const QorSHitEng::QorHitEntry& e : work->getHitParams()->attackEntries) boxes += e.boxCount;
        EXPECT_EQ(boxes != 0, c.attacks);
        h.clearLayers();
    }
}

// Where the heads take blows they are drawn as faces, filled in a colour that nothing of the
// creature's other file draws: drawn as rings in the shells' colours, the head could not be told
// from its waves, splashes and icicles in play.
TEST(cBs04SampleData, TheHeadsAreDrawnApartFromTheWavesAndIcicles) {
    const nlohmann::json heads = sampleBossSprite("Bs_14_Head.json");
    const nlohmann::json shells = sampleBossSprite("Bs_14.json");
    std::set<uint32_t> shellColours;
    for (const nlohmann::json& texel : shells.at("image").at("pixels")) {
        if ((texel.get<uint32_t>() >> 24) != 0) shellColours.insert(texel.get<uint32_t>());
    }
    int struck = 0;
    for (const nlohmann::json& cell : heads.at("cells")) {
        for (const nlohmann::json& box : cell.value("damage", nlohmann::json::array())) {
            const uint32_t face = drawncells::texelAt(heads, cell, box.at(0).get<float>() + 0.5f, box.at(1).get<float>() + 0.5f);
            EXPECT_NE(face >> 24, 0u) << "the head at " << box.dump() << " is filled";
            EXPECT_EQ(shellColours.count(face), 0u) << "the head's colour " << std::hex << face;
            ++struck;
        }
    }
    EXPECT_GT(struck, 0);
}

// Stage 4's map layer 0 as solid cells (column, row from the bottom), the base rows and stamps laid
// as the scroll tool lays them.
struct StageFourMap {
    nlohmann::json scroll;
    std::map<std::pair<int, int>, uint32_t> chips;

    StageFourMap() {
        std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/stage04/Map04.json");
        scroll = nlohmann::json::parse(in).at("data");
        const nlohmann::json& layer = scroll.at("layers").at(0);
        auto paint = [&](const nlohmann::json& rows, int x, int y) {
            for (size_t r = 0; r < rows.size(); ++r) {
                const std::string row = rows[r].get<std::string>();
                for (size_t c = 0; c < row.size(); ++c) {
                    if (row[c] == ' ') continue;
                    chips[{x + static_cast<int>(c), y + static_cast<int>(rows.size() - 1 - r)}] =
                        scroll.at("legend").at(std::string(1, row[c])).get<uint32_t>();
                }
            }
        };
        paint(layer.at("rows"), 0, 0);
        for (const nlohmann::json& s : layer.at("stamps")) paint(s.at("rows"), s.at("x").get<int>(), s.at("y").get<int>());
    }
    uint32_t attr(int column, int row) const {
        auto it = chips.find({column, row});
        const uint32_t chip = it == chips.end() ? 32u : it->second;
        const nlohmann::json& c = scroll.at("chips").at(chip);
        return c.value("shape", 0u) | c.value("flags", 0u) << 8;
    }
    bool solid(int column, int row) const { return (attr(column, row) & 0xff) == 16 && (attr(column, row) & 0x100) != 0; }
};

// The arena: the screen the entrance's camera wall at x 9072 holds, and the bow's left face inside
// it, a room of at least kBowRoom from the picture's right edge; the bow stands higher than a jump.
constexpr int kArenaLeft = 8640;
constexpr int kArenaRight = 9072;
constexpr int kBowLeft = 9024;
constexpr int kBowRoom = 32;
constexpr int kBowRows = 3;
constexpr uint32_t kPassageType = 0x60005;
// The entrance's walk from the boss line: 160 frames at the sword user's 4/3 a frame and the 32 of
// backing away; the body's half width; the first form's larvae rise 40 and 168 either side of the
// arena's middle, and the walk ends at least kLarvaRoom from each spot.
constexpr float kEntranceWalk = 160.0f * 4.0f / 3.0f + 32.0f;
constexpr float kBodyHalfWidth = 7.0f;
constexpr float kLarvaSpots[] = {-168.0f, -40.0f, 40.0f, 168.0f};
constexpr float kLarvaRoom = 32.0f;

// The arena holds the view as stage 2's room does: the camera cells are as wide as the arena (a
// block of 27 chips), the arena's cell is an area of its own over the map's whole height, so that
// a following camera inside it stops at its centre both ways, and a doorless passage (door kind
// 0, entered from the left) on the deck at the arena's left edge pans the view onto that cell and
// turns the camera's walls on, its own wall holding the picture's left edge there.
TEST(cBs04SampleData, TheArenaIsACameraCellOfItsOwnEnteredThroughAPassage) {
    const SampleStage stage = loadSampleStage("map04.stb");
    ASSERT_TRUE(stage.scroll);
    const QorScroll& scroll = *stage.scroll;
    const float cell = static_cast<float>(scroll.header().blockWidth) * static_cast<float>(scroll.chipWidth);
    EXPECT_EQ(cell, static_cast<float>(kArenaRight - kArenaLeft));
    EXPECT_EQ(std::fmod(static_cast<float>(kArenaLeft), cell), 0.0f) << "the arena is one cell";
    const float middle = static_cast<float>(kArenaLeft + kArenaRight) / 2.0f;
    const float cellHeight = static_cast<float>(scroll.header().blockHeight) * static_cast<float>(scroll.chipHeight);
    const QorScroll::QorLayer* ground = scroll.layerAt(0);
    ASSERT_NE(ground, nullptr);
    const uint32_t arena = scroll.getAreaAt(QorVec3(middle, 2400.0f, 0.0f));
    for (float y = cellHeight / 2.0f; y < static_cast<float>(ground->rows) * scroll.chipHeight; y += cellHeight) {
        EXPECT_EQ(scroll.getAreaAt(QorVec3(middle, y, 0.0f)), arena) << y;
        EXPECT_NE(scroll.getAreaAt(QorVec3(middle - cell, y, 0.0f)), arena) << y;
        EXPECT_NE(scroll.getAreaAt(QorVec3(middle + cell, y, 0.0f)), arena) << y;
    }

    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/stage04/map04.json");
    const nlohmann::json set = nlohmann::json::parse(in);
    int passages = 0;
    for (const nlohmann::json& o : set.at("data").at("layers").at(0).at("objects")) {
        const uint32_t type = o.at("type").at(0).get<uint32_t>() << 16 | o.at("type").at(1).get<uint32_t>();
        if (type != kPassageType) continue;
        ++passages;
        EXPECT_EQ(o.at("x").get<int>(), kArenaLeft);
        EXPECT_EQ(o.at("y").get<int>(), 2400) << "on the deck";
        EXPECT_EQ(o.at("flags").get<int>(), 0) << "entered from the left";
        EXPECT_EQ(o.at("params").at(0).get<int>(), 0) << "no door";
    }
    EXPECT_EQ(passages, 1);
}

TEST(cBs04SampleData, TheShipsRoomHoldsTheDeckItsColumnsTheTriggersAndTheSequences) {
    const StageFourMap map;
    const int height = map.scroll.at("size").at("height").get<int>();
    // The view over the fight (camera y 2400-2640, 120 either side) stays on the map.
    EXPECT_GE(height * 16, 2400 + 120 + 16);
    EXPECT_EQ(map.scroll.at("rooms").at("size").at("height").get<int>() * 8, height);

    // The deck under the whole arena, the screen that the entrance's wall at x 9072 holds, its
    // top at y 2400; the ship's bow rises from the deck inside the picture, higher than a jump, and
    // bounds the arena there.
    const int deckRow = 2400 / 16 - 1;
    for (int column = kArenaLeft / 16; column < kArenaRight / 16; ++column) {
        EXPECT_TRUE(map.solid(column, deckRow)) << column;
        EXPECT_EQ(map.solid(column, deckRow + 1), column >= kBowLeft / 16) << column;
    }
    for (int row = deckRow + 1; row <= deckRow + kBowRows; ++row) EXPECT_TRUE(map.solid(kBowLeft / 16, row)) << row;
    EXPECT_LE(kBowLeft, kArenaRight - kBowRoom);
    // The deck columns the boss rewrites, for any camera height the players leave on the deck,
    // lie inside the hull under the deck's surface row.
    const int offsets[] = {0, 1, -1, 2, -2, 3, -3, 6, -6, 7, -7, 8, -8, 9, -9, 12, -12, 13, -13, 14, -14};
    for (float cy : {2400.0f, 2424.0f, 2440.0f}) {
        for (int d : offsets) {
            for (int k = 5; k <= 7; ++k) {
                const int column = static_cast<int>(std::trunc(9072.0f / 16.0f + static_cast<float>(d)));
                const int row = static_cast<int>(std::trunc(cy / 16.0f - static_cast<float>(k)));
                EXPECT_LE(row, deckRow) << cy << " " << d << " " << k;
                EXPECT_NE(map.chips.count({column, row}), 0u) << cy << " " << d << " " << k;
            }
        }
    }
    // The chips the first death writes are in the chip table.
    EXPECT_GT(map.scroll.at("chips").size(), 81u);

    // From the start floor (top 64) a plank every 32 up to the way at the deck's height, the way
    // running on to the deck: where a pit cuts it, the pit's floor lies two cells lower, so that a
    // player who drops in jumps out again.
    int top = 64;
    while (top < 2384) {
        bool found = false;
        for (int column = 0; column < 30 && !found; ++column) found = (map.attr(column, (top + 32) / 16 - 1) & 0xff) == 16;
        ASSERT_TRUE(found) << "no plank at " << top + 32;
        top += 32;
    }
    for (int column = 28; column < 9072 / 16; ++column)
        EXPECT_TRUE(map.solid(column, deckRow) || map.solid(column, deckRow - 2)) << column;

    std::set<uint32_t> sequences;
    for (const nlohmann::json& s : map.scroll.at("sequences")) sequences.insert(hashName(s.at("id").get<std::string>().c_str()));
    for (const char* name : {"Ship", "Ship_Off", "Sea", "Boss_Shadow", "Boss_Ship_Shadow", "Boss_Tsunami_Breack",
                             "Boss_Lightning", "Boss_Off"})
        EXPECT_EQ(sequences.count(hashName(name)), 1u) << name;

    // The thunder trigger, then the boss line, on the deck before the boss rises.
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/stage04/map04.json");
    const nlohmann::json set = nlohmann::json::parse(in);
    float trigger = -1.0f, line = -1.0f;
    for (const nlohmann::json& o : set.at("data").at("layers").at(0).at("objects")) {
        const uint32_t type = o.at("type").at(0).get<uint32_t>() << 16 | o.at("type").at(1).get<uint32_t>();
        const float x = o.at("x").get<float>(), y = o.at("y").get<float>();
        if (type == GmkBs04::kTypeId) {
            trigger = x;
            EXPECT_EQ(o.at("flags"), 0) << "the variant with the ship's shadow";
        }
        if (type == 0x60013) {
            line = x;
            EXPECT_EQ(o.at("params").at(1), 0) << "boss slot";
        }
        if (type == GmkBs04::kTypeId || type == 0x60013) {
            EXPECT_GT(y, 2400.0f);
        }
    }
    EXPECT_GT(trigger, 28.0f * 16.0f);
    EXPECT_LT(trigger, line);
    EXPECT_LT(line + 160.0f, Bs04::cBs04::kStartX);
    // Both lie in the arena past its passage, and the entrance's walk from the line ends short of
    // the bow, between the spots where the larvae rise: the players are not parked against the
    // picture's edge, nor where a larva comes up beside them.
    EXPECT_GT(trigger, static_cast<float>(kArenaLeft));
    const float walked = line + kEntranceWalk;
    EXPECT_LT(walked + kBodyHalfWidth, static_cast<float>(kBowLeft));
    const float middle = static_cast<float>(kArenaLeft + kArenaRight) / 2.0f;
    for (float spot : kLarvaSpots) EXPECT_GE(std::fabs(walked - (middle + spot)), kLarvaRoom) << spot;
}

}  // namespace
