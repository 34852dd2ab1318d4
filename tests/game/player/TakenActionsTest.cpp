// The actions that take a body over: the character change with the world frozen, death and the
// partner's revival, and riding along with the partner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/player/body/c2ndFloorObj.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

constexpr uint32_t kMenu = cScriptedPad::bit(cBody::kMenu);
constexpr uint32_t kHyoutan = cScriptedPad::bit(cBody::kHyoutan);
constexpr uint32_t kChangeL = cScriptedPad::bit(cBody::kCharaChangeL);

cTextMap floorMapTaken() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows.assign(11, "#" + std::string(25, ' ') + "#");
    map.rows.push_back(std::string(27, '#'));
    return map;
}

// The tests drive the bodies through pads and the shared slot data, then read the action, the
// sleeping flags and the links. Pad, body and slot player numbers count from 0, so player 2 is
// index 1.
class TakenActions : public testing::Test {
public:
    TakenActions() {
        t.h.links.hasGameManager = true;  // its per-play word allows character changes
        for (const char* file : {"PlPalvena.osb", "PlTemrick.osb"}) {
            // The 20 frames of pose2 bound the character change, which lets the test wait for its
            // end with a limit of 40 frames.
            t.h.loadSequenceDescription(file, timedLabels({{"stay0", 30.0}, {"pose2", 20.0}}));
        }
        t.h.loadMap(floorMapTaken());
    }
    // Both players on the floor: player 1 at x 100, player 2 at x 200.
    void makeTwo() {
        t.h.links.players = 2;
        t.make(1, QorVec3(200.0f, 16.0f, 0.0f));
        t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
        t.step(2);
    }
    // Holds the buttons for exactly one frame. The release is not seen by the body until the next
    // step, so two presses of the same button need a step between them to count as separate.
    void press(uint32_t player, uint32_t bits) {
        t.pad[player].hold(bits);
        t.step();
        t.pad[player].release();
    }

    PlayerBodyHarness t;
};

TEST_F(TakenActions, ACharacterChangeFreezesTheWorldUntilThePoseEndsAndChainsWithoutWaking) {
    // Player 2 holds character 1, so it is not free for player 1 to change to.
    t.slot.join({0, 4, 2, 1}).setPlayer(1, 1);
    makeTwo();
    cBody& body = t[0];
    cBody& other = t[1];
    QorScroll* scroll = QorSScrollEng::instance()->getScroll();
    ASSERT_NE(scroll, nullptr);
    body.movement().flags &= ~(0x3u | cHitWork::kMoveOnGround);  // in the air, where the kept motion shows
    body.setSpeed(0, 1.5f, QorObjMotion::kNeverEnds);
    body.setSpeedAccel(1, 2.0f, body.getGravity(), QorObjMotion::kNeverEnds);
    // This only asks for the change; the action is checked after the frames that follow.
    ASSERT_TRUE(body.requestCharacterChange(4));
    t.step(2);
    EXPECT_EQ(body.actionId, cBody::kActionCharaChange);
    EXPECT_EQ(body.subKind, 4u);
    EXPECT_EQ(other.sleeping, 1u);
    EXPECT_EQ(scroll->sleeping, 1u);
    EXPECT_EQ(body.secondFloor.get()->sleeping, 1u);
    EXPECT_FALSE(body.hasSpeed(0)) << "the body stands still while the world is frozen";

    // A second press chains to the next character; the world stays asleep in between.
    t.pad[0].hold(kChangeL);
    t.step();
    t.pad[0].release();
    EXPECT_EQ(t.slot.slot().getPlayerCharacter(0), 2u) << "Luvira is the other player's";
    // Still 1 after the chained change: the second change neither wakes the others nor puts them
    // to sleep a second time.
    EXPECT_EQ(other.sleeping, 1u);
    EXPECT_EQ(scroll->sleeping, 1u);

    for (int i = 0; i < 40 && body.actionId == cBody::kActionCharaChange; ++i) t.step();
    EXPECT_EQ(body.actionId, cBody::kActionStay);
    EXPECT_EQ(other.sleeping, 0u);
    EXPECT_EQ(scroll->sleeping, 0u);
    EXPECT_EQ(body.secondFloor.get()->sleeping, 0u);
    EXPECT_FLOAT_EQ(body.getSpeed(0), 1.5f) << "the kept motion goes on";
    // Only the sign is checked, because gravity takes some of the upward speed in the frames that
    // are not frozen, while the sideways speed has no acceleration and must come back as exactly
    // 1.5.
    EXPECT_GT(body.getSpeed(1), 0.0f);
}

TEST_F(TakenActions, DeathHidesTheBodyAndMenuBringsItBackAtThePartner) {
    t.slot.join({0, 4, 7}).setPlayer(1, 7);
    makeTwo();
    cBody& body = t[1];
    // Half a point of life against one point of damage makes the single hit fatal.
    t.slot.setLife(7, 0.5f);
    DamageInfo info;
    info.damage = 1.0f;
    body.onDamage(info);
    // The damage action may come first, so the wait is for the dead action, with a limit so that a
    // failure cannot hang the test.
    for (int i = 0; i < 60 && body.actionId != cBody::kActionDead; ++i) t.step();
    ASSERT_EQ(body.actionId, cBody::kActionDead);
    t.step(121);
    EXPECT_TRUE(body.isInactive());
    EXPECT_TRUE(body.isCharacterOut());
    EXPECT_EQ(body.visible, 0u) << "hidden behind the dead effect";
    t.step(70);  // the dead effect runs its course
    EXPECT_TRUE(body.canBeRescued());
    press(1, kMenu);
    // Of the three joined characters, 0 is player 1's and 7 has just died, which leaves 4.
    EXPECT_EQ(t.slot.slot().getPlayerCharacter(1), 4u) << "the next character";
    EXPECT_EQ(body.actionId, cBody::kActionStay);
    EXPECT_FALSE(body.isInactive());
    EXPECT_EQ(body.visible, 1u) << "seen again beside the partner";
    EXPECT_EQ(body.getPosition().x, t[0].getPosition().x);
    EXPECT_TRUE(body.isInvincible());
    // Still the full 180, as it is read straight after the frame of the press.
    EXPECT_EQ(body.changeInvincibleTimer, 180.0f);
    ASSERT_FALSE(t.h.links.cameraFollows.empty());
    // The follow name counts from 0 like the pad, so "player1" is the body revived here.
    EXPECT_EQ(t.h.links.cameraFollows.back().id, hashName("player1"));
    EXPECT_TRUE(t.h.links.cameraFollows.back().enabled);
}

TEST_F(TakenActions, AloneTheDeadBodyStaysDead) {
    // Character 4 is joined and unused, so it is the missing partner, not a lack of characters,
    // that keeps the body dead.
    t.slot.join({0, 4});
    cBody& body = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    t.step(2);
    t.slot.setLife(0, 0.5f);
    DamageInfo info;
    info.damage = 1.0f;
    body.onDamage(info);
    // More than the 121 + 70 frames after which the test with a partner finds the body ready for
    // rescue.
    t.step(400);
    press(0, kMenu);
    t.step(10);
    EXPECT_EQ(body.actionId, cBody::kActionDead);
    EXPECT_TRUE(body.isInactive());
    EXPECT_NE(body.visible, 0u) << "alone the body is not hidden";
}

TEST_F(TakenActions, TheRiderCirclesThePartnerLeavesWithItsButtonAndDiesWithIt) {
    t.slot.join({0, 4, 7}).setPlayer(1, 7);
    makeTwo();
    cBody& rider = t[1];
    cBody& partner = t[0];
    press(1, kHyoutan);
    ASSERT_EQ(rider.actionId, cBody::kActionHyoutan);
    t.step(9);
    // The orbit's angle grows by 0.06 a frame from the action's first frame.
    float angle = 0.0f;
    // The press is one frame and the steps are nine, so ten additions give 0.6. Adding in a loop
    // repeats the float rounding of a running angle. With the partner at (100, 16) the rider is
    // expected near (113.2, 33.9).
    for (int i = 0; i < 10; ++i) angle += 0.06f;
    const QorVec3 anchor = partner.getPosition();
    EXPECT_NEAR(rider.getPosition().x, anchor.x + std::cos(angle) * 16.0f, 1e-3f);
    EXPECT_NEAR(rider.getPosition().y, anchor.y + 16.0f + 2.0f * std::sin(3.0f * angle), 1e-3f);
    EXPECT_EQ(rider.renderPass, 18u);
    EXPECT_EQ(partner.renderPass, 19u);

    press(1, kHyoutan);
    EXPECT_EQ(rider.actionId, cBody::kActionStay);
    EXPECT_EQ(rider.getPosition().x, anchor.x) << "set down where the partner is";

    // Lets the body see the button released, so that the next press is a fresh one.
    t.step();
    press(1, kHyoutan);
    ASSERT_EQ(rider.actionId, cBody::kActionHyoutan);
    // The partner's life is set to zero without any damage to the rider, yet the rider must die
    // and lose the life of its own character, 7.
    t.slot.setLife(0, 0.0f);
    t.step();
    EXPECT_EQ(rider.actionId, cBody::kActionDead);
    EXPECT_EQ(t.slot.slot().getCharacterLife(7), 0.0f);
}

TEST_F(TakenActions, AMechDogThatRidesAlongLeavesHisIronBodyQuietly) {
    t.slot.join({0, 6}).setPlayer(1, 6);
    makeTwo();
    cBody& rider = t[1];
    rider.actionFlags |= 0x8u;  // the iron body on
    // Setting the flag alone is not enough for the test: the table is applied again so that the
    // defence flags read 12 before the ride starts.
    rider.applyAttackTable();
    ASSERT_EQ(rider.defence.flags, 12u);
    press(1, kHyoutan);
    ASSERT_EQ(rider.actionId, cBody::kActionHyoutan);
    EXPECT_EQ(rider.actionFlags & 0x8u, 0u);
    EXPECT_EQ(rider.defence.flags, 0u);
    // Goes through the whole list of sounds since the start of the test, so the cue must not have
    // been played at any point.
    for (const auto& sound : t.h.links.sounds) EXPECT_NE(sound.cue, 0x567790f0u) << "no end sounds";
}

TEST_F(TakenActions, HyoutanNeedsALivingPartner) {
    t.slot.join({0});
    cBody& body = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    t.step(2);
    press(0, kHyoutan);
    EXPECT_EQ(body.actionId, cBody::kActionStay);
    // Asking for the action directly is refused too, so the condition does not rest on the button
    // handling alone.
    EXPECT_FALSE(body.changeAction(cBody::kActionHyoutan));
}

} // namespace
