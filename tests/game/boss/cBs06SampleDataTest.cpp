// The pharaoh's sprite file of the sample data tree: every label of its table is there, the boss
// rises, cracks and starts its battle on it, in battle its body can be struck from the floor, and
// its missiles are drawn over all they carry. And the room of the sample stage 6: the walls
// 416 apart, the one-way floor over the missiles' pit, the corridor and the boss line, and the
// stairs from the start up to the corridor.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cEmBs06MissileBody.h"
#include "game/boss/bs06/cEmBs06MissileHead.h"
#include "game/enemy/em55/cEm55.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/boss/BossWorld.h"
#include "tests/tools/sampledata/DrawnCells.h"
#include "tests/support/game/SampleTree.h"
#include "tools/QordataPack.h"

namespace {

TEST(cBs06SampleData, TheRoomHoldsWhatTheFightNeeds) {
    const SampleStage stage = loadSampleStage("map06.stb");
    ASSERT_TRUE(stage.scroll);
    const QorResSetData& set = *stage.set->resource;
    const QorScroll::SPtr& scroll = stage.scroll;
    const auto attr = [&](float x, float y) { return scroll->getChipAttrAt(QorVec3(x, y, 0.0f)); };
    const auto solid = [&](float x, float y) { return (attr(x, y) & 0xffu) != 0; };
    constexpr uint32_t kOneWay = 0x10000;

    // Between the walls at 8224 and 8640 the floor at 2208 is one-way over the pit the missiles
    // rise from (2048 to 2192); the room is open above it.
    const float floorTop = Bs06::cBs06::kRoomY;
    for (float x = 8232.0f; x < 8640.0f; x += 16.0f) {
        EXPECT_NE(attr(x, floorTop - 4.0f) & kOneWay, 0u) << x;
        EXPECT_FALSE(solid(x, floorTop + 4.0f)) << x;
        EXPECT_FALSE(solid(x, floorTop + 230.0f)) << x;
        for (float y = 2052.0f; y < 2192.0f; y += 16.0f) EXPECT_FALSE(solid(x, y)) << x << " " << y;
        EXPECT_TRUE(solid(x, 2044.0f)) << "the pit's bottom at " << x;
    }
    for (float y = 2280.0f; y < 2500.0f; y += 16.0f) {
        EXPECT_TRUE(solid(8216.0f, y)) << "the left wall at " << y;
        EXPECT_FALSE(solid(8232.0f, y)) << y;
        EXPECT_TRUE(solid(8648.0f, y)) << "the right wall at " << y;
        EXPECT_FALSE(solid(8632.0f, y)) << y;
    }
    // The doorway under the left wall and the corridor's floor before it.
    EXPECT_FALSE(solid(8216.0f, floorTop + 8.0f));
    for (float x = 7850.0f; x < 8224.0f; x += 16.0f) {
        EXPECT_TRUE(solid(x, floorTop - 4.0f)) << x;
        EXPECT_FALSE(solid(x, floorTop + 4.0f)) << x;
    }

    // The corridor's start stands on the floor left of the boss line, which the players cross on
    // their way to the walk targets 8294 and 8326.
    const std::optional<QorResSetData::Label> corridor = set.findLabel("Boss06Corridor");
    ASSERT_TRUE(corridor.has_value());
    EXPECT_EQ(corridor->y, floorTop);
    const auto* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    bool bossLine = false;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const float x = set.objectX(*common, i);
        if (set.placementAt(*common, i).typeId == 0x60013 && x > corridor->x && x < 8294.0f - 16.0f) bossLine = true;
    }
    EXPECT_TRUE(bossLine);

    // A player who starts the stage climbs from the start floor to the corridor: walking right,
    // the ground under him never rises more than a jump (36) at once, nor drops away for good,
    // and it reaches the corridor's floor before the corridor's start.
    const std::optional<QorResSetData::Label> start = set.findLabel("Start0");
    ASSERT_TRUE(start.has_value());
    constexpr float kRiser = 32.0f, kStep = 8.0f, kChip = 16.0f;
    const auto groundTop = [&](float x, float from) {
        float y = from;
        while (y > 0.0f && !solid(x, y - 4.0f)) y -= kChip;
        while (solid(x, y + 4.0f)) y += kChip;
        return y;
    };
    float ground = start->y;
    for (float x = start->x; x <= corridor->x; x += kStep) {
        const float next = groundTop(x, ground + kRiser + kChip);
        EXPECT_LE(next - ground, kRiser) << "a riser too high at " << x;
        EXPECT_GE(next, ground - kRiser) << "a drop too deep at " << x;
        ground = next;
    }
    EXPECT_EQ(ground, floorTop) << "the climb ends on the corridor's floor";
}

TEST(cBs06SampleData, TheSpriteFileHoldsEveryLabelAndCarriesTheFight) {
    std::string error;
    BossWorld w;
    registerEm55dParamSheet();
    registerEm55eParamSheet();
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_16.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;
    w.h.loadSequenceBlock("Bs_16.osb", *block);
    w.h.runUntilLoaded();

    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* seq = work->createObjSeq("Bs_16.osb", 10, 0);
    ASSERT_NE(seq, nullptr);
    for (const cLabelWord& l : Bs06Label::kTable) EXPECT_TRUE(seq->setup->hasLabel(*seq, l.word)) << l.text;

    w.h.setCamera(QorVec3(Bs06::cBs06::kRoomX, Bs06::cBs06::kRoomY + 120.0f, 0.0f));
    Bs06::cBs06::CreateArgs args;
    args.pos = QorVec3(Bs06::cBs06::kRoomX, Bs06::cBs06::kRoomY, 0.0f);
    Bs06::cBs06::SPtr boss(new Bs06::cBs06(args));
    w.h.addToLayer(boss.get(), Bs06::cBs06::kSceneLayer);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 2000), 0);
    w.state() = cBsWork::kStateBattle;
    EXPECT_GT(w.stepUntilLabel(*boss, 0, "saucershot", 2000), 0);

    // Every pose of the battle can be struck from the floor with a jumping slash (the sword user's
    // jump rises 36 and his slash reaches 21 above his feet), and the struck body runs up to the
    // face, where a freezing blow lays its ice (48 by 32 at 164); the face alone burns on touch.
    constexpr int32_t kJumpingSlashTop = 36 + 21;
    constexpr int32_t kFaceY = 164, kFaceHalfHeight = 16;
    const auto firstBox = [](const std::vector<QorSHitEng::QorHitEntry>& entries) {
        for (const QorSHitEng::QorHitEntry& e : entries) {
            if (e.boxCount != 0) return std::optional<QorSHitEng::QorHitBox>(e.boxes[0]);
        }
        return std::optional<QorSHitEng::QorHitBox>();
    };
    for (const char* pose : {"stay", "move", "saucer_body", "laser_body_start", "laser_body"}) {
        SCOPED_TRACE(pose);
        boss->playObjSeq(hashName(pose), 0);
        w.h.step();
        const std::optional<QorSHitEng::QorHitBox> damage = firstBox(boss->getHitParams()->damageEntries);
        const std::optional<QorSHitEng::QorHitBox> attack = firstBox(boss->getHitParams()->attackEntries);
        ASSERT_TRUE(damage.has_value());
        ASSERT_TRUE(attack.has_value());
        EXPECT_LE(damage->centerY - damage->height / 2, kJumpingSlashTop);
        EXPECT_GE(damage->centerY + damage->height / 2, kFaceY + kFaceHalfHeight);
        EXPECT_EQ(attack->centerY - attack->height / 2, kFaceY - kFaceHalfHeight);
    }
    w.h.clearLayers();
}

// A missile's column and head carry the players on their solid boxes: every pose a segment shows
// while its box stands is drawn over the whole box, so that nobody stands on something not drawn.
// The column shakes with the head hidden on it (its pose shows the head) and ends with its head
// still carrying for a moment; the rings at their feet had left the column's 128 pixels and the
// head's top undrawn, and players stood in mid-air above the bridge.
TEST(cBs06SampleData, TheMissilesAreDrawnOverAllTheyCarry) {
    using Bs06::cEmBs06MissileBody;
    using Bs06::cEmBs06MissileHead;
    const nlohmann::json art = sampleBossSprite("Bs_16.json");
    const float* column = cEmBs06MissileBody::kSolidBox;
    const float* top = cEmBs06MissileHead::kSolidBox;
    // The head rests on the column's top; in the column's own space its box stands there.
    const float columnTop = column[1] + column[3] / 2;
    const float headOnColumn[4] = {top[0], top[1] + columnTop, top[2], top[3]};
    struct Pose {
        const char* label;
        std::vector<const float*> boxes;
    };
    const Pose poses[] = {
        {"missilebody0", {column}},
        {"missile_end_yotyou0", {column, headOnColumn}},
        {"missile_end_yotyou1", {column, headOnColumn}},
        {"missile_end_yotyou2", {column}},
        {"missilebody_frozen0", {column}},
        {"missilebody_frozen1", {column}},
        {"missilehead_appear", {top}},
        {"missilehead_stay", {top}},
        {"missilehead_shot", {top}},
        {"missilehead_jump", {top}},
        {"missilehead_end", {top}},
        {"missilehead_break", {top}},
        {"missilehead_break_jump", {top}},
        {"missilehead_break_end", {top}},
        {"missilehead_frozen0", {top}},
        {"missilehead_frozen1", {top}},
        {"missilehead_break_frozen0", {top}},
        {"missilehead_break_frozen1", {top}},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.label);
        const std::vector<nlohmann::json> cells = drawncells::cellsOf(art, pose.label);
        ASSERT_FALSE(cells.empty());
        for (const nlohmann::json& cell : cells) {
            for (const float* box : pose.boxes) EXPECT_TRUE(drawncells::coversBox(art, cell, box));
        }
    }
}

}  // namespace
