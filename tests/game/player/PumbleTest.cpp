// The mech dog on a small map: the floors that crack and break under him, the stomp's spread and
// shock wave, the iron body and the hover.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/framework/effects/EffBrokenPiece.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

constexpr uint32_t kJump = cScriptedPad::bit(cBody::kJump);
constexpr uint32_t kAttack = cScriptedPad::bit(cBody::kAttack);
constexpr uint32_t kSub = cScriptedPad::bit(cBody::kSubWeapon);
constexpr uint32_t kCrackSound = 0xca1fab03u;

// Row 1 (top at y 32) holds the breakable cells; the chips 80-91 are all solid, so he stands on
// cracked and broken floor alike. Columns: 0 wall, 2 '80', 3 '84', 4 '80', 5-7 '88', 8-9 '80',
// 10 plain floor.
cTextMap floorMap() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    for (uint32_t chip = 80; chip <= 91; ++chip) map.legend[static_cast<char>('a' + chip - 80)] = {16, 0, chip};
    map.rows = {
        "#                         #", "#                         #", "#                         #",
        "#                         #", "#                         #", "#                         #",
        "#                         #", "#                         #", "#                         #",
        "#                         #", "# aeaiiiaa################", "###########################",
    };
    return map;
}

class Pumble : public testing::Test {
public:
    Pumble() {
        t.slot.join({6}).setWeaponPoints(10, 10).setSubWeapon(6, 1);
        t.h.loadMap(floorMap());
        t.h.links.playerShellFactory = [this](cPlWork&, const QorVec3& at, uint32_t, uint32_t character, int32_t kind,
                                              int32_t record, int32_t) -> cPshWork* {
            shells.push_back({at, character, kind, record, t.h.framesStepped()});
            return nullptr;
        };
    }
    cBody& make(const QorVec3& at, int settle = 2) {
        cBody& body = t.make(0, at);
        t.step(settle);
        return body;
    }
    uint16_t chip(int32_t x, int32_t y) const { return t.h.scroll()->getChip(0, x, y); }
    size_t sounds(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : t.h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    struct Shell {
        QorVec3 at;
        uint32_t character;
        int32_t kind;
        int32_t record;
        uint32_t frame;
    };

    PlayerBodyHarness t;
    std::vector<Shell> shells;
};

TEST_F(Pumble, BothFeetCrackTheirCellsWithOneSoundAndBreakThemThreeFramesLater) {
    // Feet at x 137 and 151: cells 8 and 9 (80).
    make(QorVec3(144.0f, 32.0f, 0.0f), 0);
    for (int i = 0; i < 5 && chip(8, 1) == 80; ++i) t.step();
    EXPECT_EQ(chip(8, 1), 84);
    EXPECT_EQ(chip(9, 1), 84);
    EXPECT_EQ(chip(8, 0), 1);  // plain floor below is left alone
    EXPECT_EQ(sounds(kCrackSound), 1u);
    t.step(2);
    EXPECT_EQ(chip(8, 1), 84);
    t.step();
    EXPECT_EQ(chip(8, 1), 88);
    EXPECT_EQ(chip(9, 1), 88);
    EXPECT_EQ(sounds(kCrackSound), 1u);
}

TEST_F(Pumble, TheCellBelowCracksAndBreaksWithTheCellAbove) {
    cTextMap map = floorMap();
    map.rows[10] = "#  a                       #";
    map.rows[11] = "###b########################";
    t.h.loadMap(map);
    make(QorVec3(56.0f, 32.0f, 0.0f), 0);
    for (int i = 0; i < 5 && chip(3, 1) == 80; ++i) t.step();
    EXPECT_EQ(chip(3, 0), 85);
    t.step(3);
    EXPECT_EQ(chip(3, 1), 88);
    EXPECT_EQ(chip(3, 0), 89);
}

TEST_F(Pumble, DebrisOfTheCellRightUnderHimFliesWithoutNaN) {
    // Centred on cell 4 with his feet on its top: the cell point is his position.
    make(QorVec3(72.0f, 32.0f, 0.0f), 0);
    for (int i = 0; i < 8 && chip(4, 1) != 88; ++i) t.step();
    ASSERT_EQ(chip(4, 1), 88);
    size_t pieces = 0;
    for (QorTaskNode* node : t.h.tasksOf(16)) {
        auto* piece = dynamic_cast<EffBrokenPiece::cPiece*>(node);
        if (piece == nullptr) continue;
        ++pieces;
        EXPECT_TRUE(std::isfinite(piece->getSpeed(0)));
    }
    EXPECT_EQ(pieces, 8u);
}

TEST_F(Pumble, AStompOnBrokenFloorSpreadsThroughBrokenCellsAndStopsAtOthers) {
    cBody& body = make(QorVec3(104.0f, 100.0f, 0.0f), 1);
    t.pad[0].hold(kAttack, 0.0f, -1.0f);
    t.step();
    t.pad[0].release();
    ASSERT_EQ(body.actionId, 20u);
    t.step(60);
    // Left of 6: 5 passes it on, 4 breaks, 3 (cracked) stops it; right: 7 passes, 8 and 9
    // break, the plain floor stops it.
    std::vector<uint16_t> row;
    for (int32_t x = 2; x <= 10; ++x) row.push_back(chip(x, 1));
    EXPECT_EQ(row, (std::vector<uint16_t>{80, 84, 88, 88, 88, 88, 88, 88, 1}));
    EXPECT_EQ(chip(4, 0), 1);  // plain floor below stays
}

TEST_F(Pumble, TheStompFiresItsShockWaveAfterThreeFramesOnTheFloor) {
    cBody& body = make(QorVec3(200.0f, 100.0f, 0.0f), 1);
    t.pad[0].hold(kAttack, 0.0f, -1.0f);
    t.step();
    t.pad[0].release();
    uint32_t landed = 0;
    for (int i = 0; i < 60 && shells.empty(); ++i) {
        t.step();
        if (landed == 0 && body.isOnFloor()) landed = t.h.framesStepped();
    }
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].kind, 41);
    EXPECT_EQ(shells[0].record, 1);
    EXPECT_EQ(shells[0].frame - landed, 2u);  // the third frame on the floor
}

TEST_F(Pumble, AStompJustAfterAJumpFirstWaitsOutTheLockTheJumpSet) {
    constexpr uint32_t kRiseSound = 0x9409d915u;
    for (bool afterJump : {false, true}) {
        SCOPED_TRACE(afterJump);
        cBody& body = make(QorVec3(300.0f, afterJump ? 32.0f : 120.0f, 0.0f), afterJump ? 2 : 1);
        if (afterJump) {
            t.pad[0].hold(kJump);
            t.step();
            EXPECT_FLOAT_EQ(body.stompLockTimer, 7.0f) << "the sheet's lock after a jump";
        }
        const size_t before = sounds(kRiseSound);
        t.pad[0].hold(kAttack, 0.0f, -1.0f);
        t.step();
        t.pad[0].release();
        ASSERT_EQ(body.actionId, 20u);
        int frames = 0;
        for (; sounds(kRiseSound) == before && frames < 20; ++frames) t.step();
        // Falling from a height there is no lock and the rise comes at once; a jump's lock has
        // lost a frame by the time the stomp starts.
        EXPECT_EQ(frames, afterJump ? 6 : 0);
        t.h.clearLayers();
    }
}

TEST_F(Pumble, HisDeathEndsInAnExplosion) {
    constexpr uint32_t kBlast = 0x6a5e0c0eu;
    cBody& body = make(QorVec3(300.0f, 32.0f, 0.0f));
    t.slot.setLife(6, 0.5f);
    DamageInfo info;
    info.damage = 1.0f;
    body.onDamage(info);
    for (int i = 0; i < 60 && sounds(kBlast) == 0; ++i) t.step();
    EXPECT_EQ(body.actionId, cBody::kActionDead);
    EXPECT_EQ(sounds(kBlast), 1u);
    for (uint32_t cue : {0x6a5e0c9bu, 0x6a5f54dfu, 0x6a5d8376u}) EXPECT_EQ(sounds(cue), 1u) << cue;
    EXPECT_FALSE(body.hasSpeed(0));
}

// A death that skips the damage action (the branch a tight place takes) comes while the hover
// holds him up: his body still falls to the floor rather than lying in the air.
TEST_F(Pumble, ABodyThatDiesWhileTheHoverHoldsItUpFallsToTheFloor) {
    cBody& body = make(QorVec3(300.0f, 32.0f, 0.0f));
    t.pad[0].hold(kJump);
    for (int i = 0; i < 120 && (body.stateFlags & 0x40u) == 0; ++i) t.step();
    ASSERT_NE(body.stateFlags & 0x40u, 0u) << "hovering";
    ASSERT_GT(body.getPosition().y, 48.0f);
    t.pad[0].release();
    t.slot.setLife(6, 0.0f);
    ASSERT_TRUE(body.changeAction(cBody::kActionDead));
    t.step(60);
    EXPECT_EQ(body.actionId, cBody::kActionDead);
    EXPECT_NEAR(body.getPosition().y, 32.0f, 0.5f);
}

TEST_F(Pumble, TheIronBodyStartsOnTheFloorDrainsAPointEveryTwentyFramesAndEndsFree) {
    cBody& body = make(QorVec3(300.0f, 32.0f, 0.0f));
    t.pad[0].hold(kSub);
    t.step();
    t.pad[0].release();
    EXPECT_EQ(body.defence.flags, 12u);
    EXPECT_EQ(getCurrentWeaponPoints(), 9u);
    // The iron form shows in the frame the action takes it.
    EXPECT_TRUE(body.isObjSeqVisible(cBody::kPartPumbleOverlay));
    EXPECT_FALSE(body.isObjSeqVisible(6));
    t.step(20);
    EXPECT_EQ(getCurrentWeaponPoints(), 8u);
    EXPECT_TRUE(body.isObjSeqVisible(cBody::kPartPumbleOverlay));
    EXPECT_FALSE(body.isObjSeqVisible(6));
    t.pad[0].hold(kSub);
    t.step();
    t.pad[0].release();
    t.step();
    EXPECT_EQ(body.defence.flags, 0u);
    EXPECT_EQ(getCurrentWeaponPoints(), 8u);
    EXPECT_TRUE(body.isObjSeqVisible(6));
}

TEST_F(Pumble, TheIronBodyIsRefusedInTheAirAndEndsWhenThePointsRunOut) {
    cBody& body = make(QorVec3(300.0f, 100.0f, 0.0f), 1);
    t.pad[0].hold(kSub);
    t.step();
    t.pad[0].release();
    EXPECT_EQ(body.defence.flags, 0u);
    EXPECT_EQ(getCurrentWeaponPoints(), 10u);

    t.slot.setWeaponPoints(1, 10);
    t.step(60);
    t.pad[0].hold(kSub);
    t.step();
    t.pad[0].release();
    EXPECT_EQ(body.defence.flags, 12u);
    t.step(21);
    EXPECT_EQ(body.defence.flags, 0u);
}

TEST_F(Pumble, AHoverNeedsJumpHeldWhileRisingLastsNinetyFramesAndIsOncePerLanding) {
    cBody& body = make(QorVec3(300.0f, 32.0f, 0.0f));
    t.pad[0].hold(kJump);
    int frames = 0;
    for (int i = 0; i < 120 && (body.stateFlags & 0x40u) == 0; ++i) t.step();
    ASSERT_NE(body.stateFlags & 0x40u, 0u);
    const float height = body.getPosition().y;
    while ((body.stateFlags & 0x40u) != 0 && frames < 200) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(frames, 90);
    EXPECT_NEAR(body.getPosition().y, height, 2.0f);
    // Falling again with Jump pressed anew does not hover a second time.
    t.pad[0].release();
    t.step();
    t.pad[0].hold(kJump);
    t.step(10);
    EXPECT_EQ(body.stateFlags & 0x40u, 0u);
}

TEST_F(Pumble, AFreshJumpEndsTheHover) {
    cBody& body = make(QorVec3(300.0f, 32.0f, 0.0f));
    t.pad[0].hold(kJump);
    for (int i = 0; i < 120 && (body.stateFlags & 0x40u) == 0; ++i) t.step();
    ASSERT_NE(body.stateFlags & 0x40u, 0u);
    t.step(5);
    t.pad[0].release();
    t.step();
    t.pad[0].hold(kJump);
    t.step();
    EXPECT_EQ(body.stateFlags & 0x40u, 0u);
    EXPECT_FALSE(body.isObjSeqVisible(37));
}

}  // namespace

namespace {

TEST_F(Pumble, OnCrackedFloorHeStandsWithTheTankLabels) {
    // Centred on cell 3 (84): both feet on cracked floor, which does not crack again.
    cBody& body = make(QorVec3(56.0f, 32.0f, 0.0f));
    t.step(3);
    EXPECT_EQ(chip(3, 1), 84);
    EXPECT_EQ(body.selectPumbleFloorLabel(1, 2, 3), 3u);
    body.setPosition(QorVec3(216.0f, 32.0f, 0.0f));
    t.step(2);
    EXPECT_EQ(body.selectPumbleFloorLabel(1, 2, 3), 1u);
}

}  // namespace
