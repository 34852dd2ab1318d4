// The body's buttons and the stay action on a small map: walking, running, jumping, walls,
// attacks and sub-weapons, and the landing sound.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

// The body's buttons are indices, while the scripted pad takes masks. These masks are for hold();
// buttonBuffer is read with the plain index.
constexpr uint32_t kMoveJump = cScriptedPad::bit(cBody::kJump);
constexpr uint32_t kMoveAttack = cScriptedPad::bit(cBody::kAttack);
constexpr uint32_t kDash = cScriptedPad::bit(cBody::kDash);
constexpr uint32_t kMoveSub = cScriptedPad::bit(cBody::kSubWeapon);

// 27 columns, floor on the bottom row (top at y 16), a wall at columns 0 and 26.
cTextMap flatMap() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    // The rows run from top to bottom. With chips of 16 pixels the left wall covers x 0 to 16 and
    // the right one begins at x 416.
    map.rows = {
        "#                         #", "#                         #", "#                         #",
        "#                         #", "#                         #", "#                         #",
        "#                         #", "#                         #", "#                         #",
        "#                         #", "#                         #", "###########################",
    };
    return map;
}

class cBodyMove : public testing::Test {
public:
    cBodyMove() {
        t.slot.join({0, 1});
        t.h.loadMap(flatMap());
    }
    cAskingBody& make(const QorVec3& at = QorVec3(200.0f, 16.0f, 0.0f)) {
        auto* body = new cAskingBody(0);
        t.body[0] = body;
        body->setPosition(at);
        t.h.addToLayer(body, 6);
        t.step(2);  // settles on the floor
        return *body;
    }
    // Keeps the order of the list and counts from its last clearing, so a test that wants the
    // sounds of one case must clear the list first.
    std::vector<cFakeWorkLinks::Sound> soundsOf(uint32_t cue) const {
        std::vector<cFakeWorkLinks::Sound> out;
        for (const auto& s : t.h.links.sounds) {
            if (s.cue == cue) out.push_back(s);
        }
        return out;
    }

    PlayerBodyHarness t;
};

TEST_F(cBodyMove, APressReadsThreeFramesWhileHeldAndNothingOnceReleased) {
    cBody& body = make();
    // Decide is not read by the stay, so the buffer shows the bare countdown.
    std::vector<float> seen;
    for (uint32_t held : {cScriptedPad::bit(cBody::kDecide), cScriptedPad::bit(cBody::kDecide),
                          cScriptedPad::bit(cBody::kDecide), 0u}) {
        t.pad[0].hold(held);
        t.step();
        seen.push_back(body.buttonBuffer[cBody::kDecide]);
    }
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 2.0f, 1.0f, 0.0f}));
}

TEST_F(cBodyMove, ADoubleTapIsASecondTapWithinSixteenFrames) {
    for (int gap : {15, 16}) {
        cBody& body = make();
        bool tapped = false;  // the flag lives for one frame
        t.pad[0].hold(0, 1.0f);
        t.step();
        t.pad[0].hold(0);
        // The second tap lands exactly gap frames after the first: one step for the tap, gap - 1
        // with the stick at rest, then the next tap. A distance of 15 counts and 16 is already too
        // late.
        t.step(gap - 1);
        t.pad[0].hold(0, 1.0f);
        t.step();
        tapped = body.dashDoubleTap == 1;
        EXPECT_EQ(tapped, gap == 15) << gap;
        t.pad[0].release();
        t.step();
        // The old body needs a step to leave its layer before the pointer is dropped and make()
        // adds the next one.
        t.body[0]->requestEnd();
        t.step();
        t.body[0] = nullptr;
    }
}

TEST_F(cBodyMove, WalkingIsAtFullSpeedAtOnceAndStopsAtAWall) {
    cBody& body = make(QorVec3(40.0f, 16.0f, 0.0f));
    t.pad[0].hold(0, -1.0f);
    t.step();
    EXPECT_FLOAT_EQ(body.getSpeed(0), -1.333333f);
    // The way from x 40 to 23 is 17 pixels, or 13 steps at 1.333 a step, so 60 steps leave the
    // body pushing against the wall for most of the time.
    t.step(60);
    // The wall's face is at x 16; the body's half width is 7.
    EXPECT_FLOAT_EQ(body.getPosition().x, 23.0f);
    EXPECT_TRUE(body.mirrorX() < 0.0f);
    // Pushed on, it stays at the face (each step into the wall is stopped); turned away, it
    // walks off at full speed.
    for (int i = 0; i < 6; ++i) {
        t.step();
        EXPECT_FLOAT_EQ(body.getPosition().x, 23.0f);
    }
    t.pad[0].hold(0, 1.0f);
    t.step(2);
    EXPECT_FLOAT_EQ(body.getSpeed(0), 1.333333f);
    EXPECT_TRUE(body.mirrorX() > 0.0f);
}

TEST_F(cBodyMove, TheSwordUserRunsForFortyEightFramesInTheDashMode) {
    t.slot.setPlayMode(2);
    cBody& body = make(QorVec3(60.0f, 16.0f, 0.0f));
    t.pad[0].hold(kDash, 1.0f);
    t.step();
    EXPECT_FLOAT_EQ(body.getSpeed(0), 2.0f);
    EXPECT_NE(body.stateFlags & cBody::kStateRun, 0u);
    // The count starts at 1 because the step above was already a running one. It also includes the
    // step that finds the flag cleared: 49 frames with the flag, and the 50th without it.
    int ran = 1;
    while ((body.stateFlags & cBody::kStateRun) != 0 && ran < 100) {
        t.step();
        ++ran;
    }
    EXPECT_EQ(ran, 50) << "the run ends in the first frame its time is above 48";
    EXPECT_LT(body.getSpeed(0), 2.0f) << "slowing down to the walk";
    // The speed falls from 2 to the walk over two frames, and the dash button, still held, does
    // not start a new run.
    t.step();
    EXPECT_FLOAT_EQ(body.getSpeed(0), 1.333333f);
}

TEST_F(cBodyMove, AJumpLeavesAtItsSpeedWithOneDoubleJumpOnlyInTheDashMode) {
    for (uint32_t mode : {0u, 2u}) {
        SCOPED_TRACE(mode);
        t.slot.setPlayMode(mode);
        // The list is shared by both modes, so without this the second one would also count the
        // sounds of the first.
        t.h.links.sounds.clear();
        cBody& body = make();
        t.pad[0].hold(kMoveJump);
        t.step();
        EXPECT_FLOAT_EQ(body.getSpeed(1), 3.6f);
        t.pad[0].release();
        t.step(4);
        const float before = body.getSpeed(1);
        int doubles = 0;
        for (int n = 0; n < 3; ++n) {
            const float was = body.getSpeed(1);
            // Each try is a fresh press, because the button was let go before it. A rise in the
            // upward speed can only come from a jump, so of the three presses one counts in mode 2
            // and none in mode 0.
            t.pad[0].hold(kMoveJump);
            t.step();
            if (body.getSpeed(1) > was) ++doubles;  // otherwise gravity takes 0.2 a frame
            t.pad[0].release();
            t.step(2);
        }
        EXPECT_LT(before, 3.6f);
        EXPECT_EQ(doubles, mode == 2 ? 1 : 0);
        EXPECT_EQ(soundsOf(0xa91fa043u).size(), mode == 2 ? 1u : 0u);
        t.step(120);
        EXPECT_TRUE(body.isOnGround());
        // Landing must clear both flags, otherwise the body would still count as jumping, with its
        // double jump spent.
        EXPECT_EQ(body.stateFlags & (cBody::kStateJump | cBody::kStateDoubleJumpUsed), 0u);
        const auto landings = soundsOf(0x367e3277u);
        ASSERT_EQ(landings.size(), 1u) << "not on the first landing, once on the jump's";
        EXPECT_EQ(landings[0].bank, 0x8001);
        t.body[0]->requestEnd();
        t.step();
        t.body[0] = nullptr;
    }
}

TEST_F(cBodyMove, AttacksAskTheCharacterAndASubWeaponPressIsUsedUp) {
    cAskingBody& body = make();
    t.pad[0].hold(kMoveAttack, 1.0f, 1.0f);
    t.step();
    ASSERT_FALSE(body.asked.empty());
    EXPECT_EQ(body.asked.front(), 10u) << "up with a sideways stick is a normal attack";
    body.asked.clear();
    // Up alone asks for action 18 first. This body refuses it, so the same press goes on to ask
    // for the normal attack, 10.
    t.pad[0].hold(kMoveAttack, 0.0f, 1.0f);
    t.step();
    ASSERT_GE(body.asked.size(), 2u);
    EXPECT_EQ(body.asked[0], 18u);
    EXPECT_EQ(body.asked[1], 10u);
    EXPECT_GT(body.buttonBuffer[cBody::kAttack], 0.0f) << "a refused press stays while held";

    t.pad[0].hold(kMoveSub);
    t.step();
    // Unlike the attack above, the sub-weapon press is gone after one frame even though the button
    // is still held.
    EXPECT_EQ(body.buttonBuffer[cBody::kSubWeapon], 0.0f);
    body.asked.clear();
    // Sub-weapon 2 is asked for as action 11 + 2 = 13. The button is released for a step first, so
    // that holding it again counts as a new press.
    t.slot.setSubWeapon(0, 2);
    t.pad[0].release();
    t.step();
    t.pad[0].hold(kMoveSub);
    t.step();
    EXPECT_EQ(body.asked, (std::vector<uint32_t>{13u}));
}

TEST_F(cBodyMove, NoLandingSoundOnSpikes) {
    cTextMap map = flatMap();
    map.legend['^'] = {16, 0x800000};  // attribute 0x80000010: a spike chip
    // The spikes are columns 13 to 16, x 208 to 272. The body at x 216 is 7 wide to each side and
    // covers 209 to 223, so both its first landing and the one after the jump are on spikes alone.
    map.rows.back() = "#############^^^^##########";
    t.h.loadMap(map);
    cBody& body = make(QorVec3(216.0f, 16.0f, 0.0f));
    t.pad[0].hold(kMoveJump);
    t.step();
    t.pad[0].release();
    t.step(120);
    EXPECT_TRUE(body.isOnGround());
    EXPECT_TRUE(soundsOf(0x367e3277u).empty());
}

} // namespace
