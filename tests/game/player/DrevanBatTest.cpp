// Drevan's bat form: starting it, the rise, the flight, its upkeep, the climb and the dash, the
// no-flight cells and turning back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/QorObjAdjust.h"
#include "engine/render/QorSScrollEng.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;

constexpr uint32_t kAttackBit = cScriptedPad::bit(cBody::kAttack);
constexpr uint32_t kSubBit = cScriptedPad::bit(cBody::kSubWeapon);

class DrevanBatTest : public testing::Test {
protected:
    DrevanBatTest() {
        t.h.loadSequenceDescription("PlDrevan.osb", timedLabels({{"stay0", 30.0}, {"bat1", 30.0}, {"bat2", 30.0},
                                                                 {"weapon_jump1", 4.0}}));
        t.slot.join({3}).setWeaponPoints(30, 30);
        t.slot.setSubWeapon(3, 1);
    }
    // The floor room, with '#' chips and 'n' no-flight cells drawn into the rows above the floor
    // (row 0 is the top).
    void loadRoom(const std::vector<std::pair<int, std::string>>& rows = {}) {
        cTextMap map = floorRoom();
        map.legend['n'] = cMapChip{0, 0x2000u, 0};  // attribute 0x200000: no flight
        // Writing starts at column 1, so the left wall stays, and a text of 25 characters covers
        // the inner columns. A shorter one leaves the rest of the row as it was.
        for (const auto& [row, text] : rows) map.rows[static_cast<size_t>(row)].replace(1, text.size(), text);
        t.h.loadMap(map);
    }
    cBody& make(float x = 100.0f, float y = 16.0f) {
        cBody& b = t.make(0, QorVec3(x, y, 0.0f));
        // The stay action marks the landing that a bat form needs.
        for (int i = 0; i < 10 && (b.stateFlags & cBody::kStateFloor800) == 0; ++i) t.step();
        return b;
    }
    // Into the bat form and through its start: the wait and the rise.
    void becomeBat(cBody& b) {
        ASSERT_TRUE(b.changeAction(12));
        t.step(28);
        ASSERT_NE(b.stateFlags & cBody::kStateBatForm, 0u);
    }
    void press(uint32_t bits, float x = 0.0f, float y = 0.0f) {
        // The button is down for exactly one frame while the stick stays where it was, so a later
        // press counts as a new one. Callers that want the stick centred must release the pad
        // themselves.
        t.pad[0].hold(bits, x, y);
        t.step();
        t.pad[0].hold(0, x, y);
    }
    bool isBat(const cBody& b) const { return (b.stateFlags & cBody::kStateBatForm) != 0; }

    PlayerBodyHarness t;
};

TEST_F(DrevanBatTest, TheBatFormNeedsALandingSinceTheLastAndNoStairs) {
    loadRoom();
    cBody& b = make();
    ASSERT_NE(b.stateFlags & cBody::kStateFloor800, 0u);
    ASSERT_TRUE(b.changeAction(12));
    // One of the 30 points is paid at the start of the form, before any frame has run.
    EXPECT_EQ(getCurrentWeaponPoints(), 29u) << "the form's own cost";
    t.step(20);
    // Stopped in the air (as by a hit), it may not start again before a landing.
    b.changeAction(cBody::kActionStay);
    EXPECT_FALSE(isBat(b));
    EXPECT_FALSE(b.changeAction(12));
    // The mark that was used up by the first start comes back only on landing, and then the same
    // request is accepted, provided the body is not on stairs.
    for (int i = 0; i < 120 && (b.stateFlags & cBody::kStateFloor800) == 0; ++i) t.step();
    ASSERT_NE(b.stateFlags & cBody::kStateFloor800, 0u) ;
    b.onStairs = 1;
    EXPECT_FALSE(b.changeAction(12));
    b.onStairs = 0;
    EXPECT_TRUE(b.changeAction(12));
}

TEST_F(DrevanBatTest, TheRiseLastsSixteenFramesAndStopsBelowACeiling) {
    struct Case {
        const char* name;
        int ceilingRow;  // -1 none
        float highest;
    };
    // Row 8's chips span y 48 to 64: the bat's 12-high box stops 1 below them.
    for (const Case c : {Case{"open", -1, 16.0f + 16.0f + 16.0f}, Case{"ceiling", 8, 48.0f - 12.0f - 1.0f}}) {
        SCOPED_TRACE(c.name);
        if (c.ceilingRow >= 0) loadRoom({{c.ceilingRow, std::string(25, '#')}});
        else loadRoom();
        cBody& b = make();
        ASSERT_TRUE(b.changeAction(12));
        float highest = 0.0f;
        for (int i = 0; i < 40; ++i) {
            t.step();
            highest = std::max(highest, b.getPosition().y);
        }
        EXPECT_NEAR(highest, c.highest, 1.01f);
        // The feet plus the box height of 12 must stay under the chips at y 48. The 1000 lets the
        // open room pass, as it has no ceiling to test.
        EXPECT_LE(highest + 12.0f, c.ceilingRow >= 0 ? 48.0f : 1000.0f);
        t.h.clearLayers();
        // The next round makes a new body in the same place, so the global entry and the harness
        // entry must not go on pointing at the one just removed.
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

TEST_F(DrevanBatTest, TheBatFliesAtItsSpeedsSinksAndStopsOnTheGround) {
    loadRoom();
    cBody& b = make();
    becomeBat(b);
    t.pad[0].hold(0, 1.0f, 1.0f);
    // Forty frames are enough to get from rest to the full speed, which is then checked exactly.
    // The vertical speed is about half the horizontal one.
    t.step(40);
    EXPECT_FLOAT_EQ(b.getSpeed(0), 1.33333f);
    EXPECT_FLOAT_EQ(b.getSpeed(1), 0.6664f);
    t.pad[0].hold(0, 0.0f, -1.0f);
    t.step(20);
    EXPECT_FLOAT_EQ(b.getSpeed(1), -0.6664f);
    t.pad[0].release();
    t.step(3);
    const float before = b.getPosition().y;
    t.step();
    // Measured as the change of position over one frame, not as a speed, because the sinking has
    // to show in where the bat is.
    EXPECT_NEAR(before - b.getPosition().y, 0.33f, 1e-4f) << "it sinks with no vertical input";
    // Either form of standing still is accepted: no speed at all, or one that is set to 0.
    EXPECT_FALSE(b.hasSpeed(0) && b.getSpeed(0) != 0.0f) << "coasted to a stop";
    for (int i = 0; i < 300 && !b.isOnGround(); ++i) t.step();
    t.step(2);
    EXPECT_TRUE(isBat(b));
    EXPECT_NEAR(b.getPosition().y, 16.0f, 0.5f);
    EXPECT_FALSE(b.hasSpeed(1) && b.getSpeed(1) != 0.0f) << "stopped on the ground";
}

TEST_F(DrevanBatTest, ItPaysAPointEachIntervalAndTurnsBackWhenThePointsRunOut) {
    loadRoom();
    // Three points give a short count: the start takes one, two intervals take one each, and the
    // next payment finds 0.
    t.slot.setWeaponPoints(3, 30);
    cBody& b = make(100.0f);
    ASSERT_TRUE(b.changeAction(12));
    EXPECT_EQ(getCurrentWeaponPoints(), 2u);
    int frames = 0;
    while (getCurrentWeaponPoints() == 2u && frames < 100) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(getCurrentWeaponPoints(), 1u);
    t.step(30);
    EXPECT_EQ(getCurrentWeaponPoints(), 0u);
    // Reaching 0 does not end the form. It ends 30 frames later, when the next point cannot be
    // paid.
    EXPECT_TRUE(isBat(b));
    t.step(31);
    EXPECT_FALSE(isBat(b)) << "turned back at the failed payment";
    EXPECT_EQ(t.stepUntilStay(b) < 200, true);
}

TEST_F(DrevanBatTest, ClimbAndDashPayTheirBytesAndTheCooldownRunsOnlyOutsideTheDash) {
    loadRoom();
    cBody& b = make();
    becomeBat(b);
    const uint32_t start = getCurrentWeaponPoints();
    const float y = b.getPosition().y;
    press(kAttackBit, 0.0f, 1.0f);
    // The climb costs 2 points at the press, and the rise is checked separately, so a climb that
    // is paid for but does not move would fail.
    EXPECT_EQ(getCurrentWeaponPoints(), start - 2);
    t.step(10);
    EXPECT_GT(b.getPosition().y, y + 15.0f) << "the climb";
    // press leaves the stick up, so it must be let go here or the bat would keep rising before the
    // dash.
    t.pad[0].release();
    t.step(10);

    const uint32_t beforeDash = getCurrentWeaponPoints();
    press(kAttackBit, 1.0f, 0.0f);
    EXPECT_EQ(getCurrentWeaponPoints(), beforeDash - 2);
    t.step();
    EXPECT_FLOAT_EQ(b.getSpeed(0), 2.66666f);
    // Masked to the two bits: during the dash the attack bit is set and the damage bit is not, so
    // the bat hits but cannot be hit.
    EXPECT_EQ(b.hits().flags & (cHitWork::kHitAttack | cHitWork::kHitDamage), cHitWork::kHitAttack);
    t.step(25);
    EXPECT_LT(b.getSpeed(0), 2.0f) << "the dash is over";
    EXPECT_NE(b.hits().flags & cHitWork::kHitDamage, 0) << "it can be hurt again";
    // The cooldown of 20 began to run only now.
    press(kAttackBit, 1.0f, 0.0f);
    // The balance still shows one dash paid for. Had the cooldown of 20 started with the dash, the
    // 26 frames since would have used it up and this press would have cost 2 more.
    EXPECT_EQ(getCurrentWeaponPoints(), beforeDash - 2) << "refused";
    t.pad[0].release();
    t.step(20);
    press(kAttackBit, 1.0f, 0.0f);
    EXPECT_EQ(getCurrentWeaponPoints(), beforeDash - 4);
}

TEST_F(DrevanBatTest, ALandedDashGivesALifeAndMessage4) {
    loadRoom();
    t.slot.setLife(3, 5.0f);
    cBody& b = make();
    becomeBat(b);
    cShellTarget::SPtr enemy(new cShellTarget());
    t.h.addToLayer(enemy.get(), 10);
    AttackInfo hit;
    hit.other = enemy.get();
    // The hit is passed straight to the handler with no dash started, so this covers the reward
    // alone: life 5 becomes 6 and a message is added.
    b.onHitTarget(hit);
    EXPECT_EQ(getCurrentCharacterLife(3), 6.0f);
    auto& messages = b.getPopupMessages()->messages;
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(dynamic_cast<HudPopupMessage::cMessageHpRecovery*>(messages.back().get()), nullptr);
}

TEST_F(DrevanBatTest, ANoFlightCellPushesTheBatDownAndBlocksTheClimb) {
    // No-flight cells fill rows 7 to 9 (y 32 to 80) where the bat flies.
    loadRoom({{7, std::string(25, 'n')}, {8, std::string(25, 'n')}, {9, std::string(25, 'n')}});
    cBody& b = make();
    ASSERT_TRUE(b.changeAction(12));
    // Half of the 28 frames that a start takes, so the bat is still on its way up when the cells
    // already act on it.
    t.step(14);
    EXPECT_NE(b.stateFlags & cBody::kStateNoFlight, 0u);
    EXPECT_TRUE(b.isEffectSlot7Alive());
    const uint32_t points = getCurrentWeaponPoints();
    press(kAttackBit, 0.0f, 1.0f);
    // A climb is paid for at the press, so an unchanged balance shows that it was refused and not
    // merely cut short.
    EXPECT_EQ(getCurrentWeaponPoints(), points) << "no climb";
    float fastest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        t.step();
        fastest = std::min(fastest, b.getSpeed(1));
    }
    // Plain sinking is 0.33 a frame, so a speed beyond -0.6 cannot come from it.
    EXPECT_LT(fastest, -0.6f) << "pushed down";
}

TEST_F(DrevanBatTest, TurningBackPutsDrevanOnANearFloorOrBelowTheBatsFeet) {
    struct Case {
        const char* name;
        float batY, expected;
        float boxTop = 0.0f;  // another object's solid box of height 10 under the bat; 0 none
        uint32_t boxKind = 0x10;
    };
    // A landing spot is 1 above the surface: 16 + 1 = 17 for the floor, 30 + 1 = 31 and 74 + 1 =
    // 75 for the boxes. With nothing near below, he goes 15 under the bat's feet: 80 - 15 = 65.
    for (const Case c : {Case{"near floor", 26.0f, 17.0f}, Case{"high", 80.0f, 65.0f},
                         Case{"a box the feet sank into lifts him onto it", 26.0f, 31.0f, 30.0f},
                         Case{"a box high in the air below the feet", 80.0f, 75.0f, 74.0f},
                         Case{"a box that is not solid is passed", 26.0f, 17.0f, 30.0f, 0x1}}) {
        SCOPED_TRACE(c.name);
        loadRoom();
        cBody& b = make();
        becomeBat(b);
        QorObjAdjust box(nullptr, 0.0f, 0.0f, 40.0f, 10.0f, c.boxKind);
        // The position is the middle of the box, so half its height of 10 comes off the top: a top
        // of 30 gives a box from 20 to 30, with the bat at 26 inside it.
        box.moveTo(QorVec3(100.0f, c.boxTop - 5.0f, 0.0f));
        if (c.boxTop != 0.0f) QorSScrollEng::instance()->adjustRoot()->append(&box);
        b.setPosition(QorVec3(100.0f, c.batY, 0.0f));
        // The request that starts the form also ends it; which one happens depends on whether the
        // bat form is on.
        ASSERT_TRUE(b.changeAction(12));
        t.step();
        EXPECT_FALSE(isBat(b));
        EXPECT_NEAR(b.getPosition().y, c.expected, 0.5f);
        // He never jumped before the bat form: his fall still has the place's gravity.
        EXPECT_LT(b.jumpGravity, 0.0f);
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

TEST_F(DrevanBatTest, ATurnBackWithoutRoomIsIgnored) {
    // Walls above and below the bat at both its sides.
    loadRoom({{5, std::string(25, '#')}, {7, std::string(25, '#')}});
    cBody& b = make();
    becomeBat(b);
    b.setPosition(QorVec3(100.0f, 70.0f, 0.0f));
    // Only the height changes between the two answers, so it is the room for the box that decides.
    b.movement().body.height = 40.0f;
    EXPECT_FALSE(b.canLeaveBatForm());
    b.movement().body.height = 12.0f;
    EXPECT_TRUE(b.canLeaveBatForm());
}

TEST_F(DrevanBatTest, ADashBelowTheMapsBottomRowFindsNoStep) {
    // Below the map the chips read as the bottom row's and above it as the top row's: a dash
    // there must not take its height for a step far up the map.
    loadRoom({{0, std::string(25, '#')}});
    cBody& b = make();
    becomeBat(b);
    b.setPosition(QorVec3(100.0f, -4.0f, 0.0f));
    press(kAttackBit, 1.0f, 0.0f);
    t.step(3);
    // Plain flight reaches 1.33333 at most, so more than 2 proves that a dash is running and the
    // height check below means something.
    ASSERT_GT(b.getSpeed(0), 2.0f) << "dashing";
    EXPECT_NEAR(b.getPosition().y, -4.0f, 1.0f);
}

TEST_F(DrevanBatTest, KnockedBackInTheAirHeEscapesIntoTheBatForm) {
    loadRoom();
    cBody& b = make();
    b.setPosition(QorVec3(100.0f, 90.0f, 0.0f));
    const cBody::DamageArgs args;
    ASSERT_TRUE(b.changeAction(cBody::kActionDamage, &args));
    t.step(3);
    // The escape is meant for the air, so the test makes sure the knock-back has not yet reached
    // the floor when the button is pressed.
    ASSERT_FALSE(b.isOnFloor());
    press(kSubBit);
    t.step();
    EXPECT_TRUE(isBat(b));
    EXPECT_EQ(b.actionId, 12u);
}

TEST_F(DrevanBatTest, PostureKindsOfTheBat) {
    loadRoom();
    cBody& b = make();
    becomeBat(b);
    EXPECT_EQ(b.getPostureKind(), 3);
}

}  // namespace
