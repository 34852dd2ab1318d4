// The scripted allies' base on a floor: the start, the command queue, the common actions, the
// end, the platform, the slots, and the sword user's charges, rush and last slash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "game/event/effects/cEff_QuickSlash.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/gimmick/ally/AllyParty.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/player/PlayerSheetGetters.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using namespace GmkAlly;

constexpr float kFloorTop = 64.0f;

class AllyTest : public testing::Test, public gimmicktest::cLiftsHarness {
protected:
    AllyTest() {
        for (const char* file : {"PlKessrin.osb", "PlKessrin2.osb"}) {
            labels(file, {"stay0", "walk", "jump0", "jump1", "demo_standby", "demo_charge1", "demo_charge2",
                          "demo_charge3", "demo_chargefull", "demo_epfinal_rush", "demo_stand_back", "demo_Bs11_jump",
                          "demo_Bs11_jumpslash", "demo_Bs11_jumpcharge"},
                   1000.0f);
            labels(file, {"pose1"}, 30.0f);
        }
        labels("EffCmm.osb", {"demo_power", "demo_power_end"}, 1000.0f);
        labels("Bs_21_1.osb", {"quick_slash"}, 1000.0f);
        labels("bs21_ef.osb", {"arrow"}, 1000.0f);
        cTextMap map;
        map.legend = {{'#', {16, 0x10}}};
        map.rows.assign(20, std::string(60, ' '));
        // The rows run from the top down, so a row counted from the bottom is turned round: 64 /
        // 16 - 1 = 3, then 20 - 1 - 3 gives rows[16], whose cells span y 48 to 64.
        map.rows[20 - 1 - static_cast<int>(kFloorTop / 16.0f - 1.0f)] = std::string(60, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(300, 150, 0));
        h.links.hasInputManager = true;
    }
    // The slots are reached through static functions, so an ally left in one could show up in the
    // next test. The step runs here because the harness is a base class and still exists during
    // this body.
    ~AllyTest() override {
        cGmkCharacter_Kessrin::destroyInstance(0);
        cGmkCharacter_Kessrin::destroyInstance(1);
        h.step();
    }
    // work[0] picks the slot, 0 or 1, and with it the player whose pad the ally reads. Making an
    // ally in a taken slot replaces the one there, so an older pointer to it must not be used
    // afterwards.
    cGmkCharacter_Kessrin* make(int32_t instance, const QorVec3& at) {
        cGmkCharacter_Base::cCreateParam p;
        p.work[0] = instance;
        p.position = at;
        return cGmkCharacter_Kessrin::create(p);
    }
    // Counts since the list was last cleared, so a test that wants one stretch of sounds clears
    // h.links.sounds first.
    size_t soundsOf(uint32_t cue) const {
        return static_cast<size_t>(std::count_if(h.links.sounds.begin(), h.links.sounds.end(),
                                                 [cue](const auto& s) { return s.cue == cue; }));
    }
    void stick(uint32_t player, float x) {
        h.links.input[player].axis[0] = x;
        if (x != 0.0f) {
            h.links.input[player].axisActiveBits |= 1u;
        } else {
            h.links.input[player].axisActiveBits &= ~1u;
        }
    }
    // Only the held bit is written. A press or a release shows as a change of this bit between
    // frames, so tests step between the two calls.
    void button2(uint32_t player, bool held) {
        if (held) {
            h.links.input[player].actionHeldBits |= 1u << 2;
        } else {
            h.links.input[player].actionHeldBits &= ~(1u << 2);
        }
    }
    // Waiting at the full charge with button 2 held: letting go ends the wait, the ally stands at
    // the next frame and the player has the pad back.
    void expectTheReleaseEndsTheWait(cGmkCharacter_Kessrin& ally, uint32_t player) {
        EXPECT_EQ(ally.actionNumber, cGmkCharacter_Kessrin::kActionFullCharge);
        button2(player, false);
        h.step();
        EXPECT_EQ(ally.actionNumber, 0);
        h.step();
        EXPECT_TRUE(ally.isIdle());
        EXPECT_FALSE(holdsInputFocus(&ally, player));
    }
    // Steps before it asks, so it returns 1 at the least, even for an ally already idle, and -1
    // when the limit runs out. Callers' checks on the count catch the -1.
    int stepUntilIdle(cGmkCharacter_Base& ally, int limit) {
        for (int i = 1; i <= limit; ++i) {
            h.step();
            if (ally.isIdle()) return i;
        }
        return -1;
    }
};

TEST_F(AllyTest, ANewAllySnapsMakesItsPlatformAndTakesOneCommandAFrame) {
    cGmkCharacter_Kessrin* ally = make(0, QorVec3(300, 100, 0));
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->layerIndex, 4);
    EXPECT_TRUE(ally->isIdle());
    // Two queues in one frame: only the second runs, after the sprite and the platform.
    ally->queueMoveCommand(100.0f);
    // The first order would have walked her left to 100; ending at 300.5 shows that it was
    // replaced, not run first.
    ally->queueMoveCommand(ally->getPosition().x + 0.5f);
    // A queued command alone makes the ally busy, before any step has taken it up.
    EXPECT_FALSE(ally->isIdle());
    h.step();
    EXPECT_EQ(ally->getPosition().y, kFloorTop);
    ASSERT_NE(ally->getObjAdj(), nullptr);
    EXPECT_EQ(ally->getObjAdj()->QorTaskNode::parent, ally);
    // Within one step: there in that frame, standing again.
    EXPECT_EQ(ally->getPosition().x, 300.5f);
    EXPECT_EQ(ally->getObjSeqLabel(0), hashName("stay0"));
    h.step();
    EXPECT_TRUE(ally->isIdle());

    // A walk, cut off by a new command at the next step.
    ally->queueMoveCommand(200.0f);
    h.step(10);
    EXPECT_EQ(ally->actionNumber, cGmkCharacter_Base::kActionMove);
    EXPECT_EQ(ally->movement().directionFlags, 1u);
    const float speed = getCharacterWalkSpeed(0);
    // The walk starts in the very step that takes the command, so ten steps give ten full strides.
    EXPECT_NEAR(ally->getPosition().x, 300.5f - 10.0f * speed, 0.01f);
    ally->queueMoveCommand(400.0f);
    h.step();
    EXPECT_EQ(ally->movement().directionFlags, 0u);
    ASSERT_GT(stepUntilIdle(*ally, 400), 0);
    EXPECT_EQ(ally->getPosition().x, 400.0f);
    // No player is listed in this test, and with nobody missing the answer is true.
    EXPECT_TRUE(ally->arePlayersStandingOn());

    // An unknown type is dropped and the ally stays idle.
    ally->queueCommand(new cCommand_Base(42));
    h.step();
    EXPECT_TRUE(ally->isIdle());
    // The slot has to be emptied too, as a command waiting in it keeps the ally from counting as
    // idle.
    EXPECT_EQ(ally->queuedCommand.get(), nullptr);
}

TEST_F(AllyTest, WithNoFloorInReachTheSnapKeepsTheHeight) {
    cGmkCharacter_Kessrin* high = make(0, QorVec3(300, 3000, 0));
    h.step();
    EXPECT_EQ(high->getPosition().y, 3000.0f);
    EXPECT_TRUE(high->isIdle());
}

TEST_F(AllyTest, AJumpPeaksAtHalfTimeAndLandsOnlyAfterLeavingTheGround) {
    cGmkCharacter_Kessrin* ally = make(0, QorVec3(300, 64, 0));
    h.step();
    // 32 high, to x 364, in 40 frames: 64 across makes 1.6 a frame, and the top is due at frame
    // 20.
    ally->queueJumpCommand(32.0f, 364.0f, 40.0f, true, true, true);
    const uint32_t landing = 0x367e3277;
    float top = 0.0f;
    int peakFrame = 0;
    int frames = 0;
    bool falling = false;
    while (frames < 200) {
        h.step();
        ++frames;
        if (ally->getObjSeqLabel(0) == hashName("jump1")) falling = true;
        // The strict comparison keeps the first frame of the highest point, even if she stays
        // there for several frames.
        if (ally->getPosition().y > top) {
            top = ally->getPosition().y;
            peakFrame = frames;
        }
        if (ally->isIdle()) break;
    }
    EXPECT_NEAR(top, kFloorTop + 32.0f, 0.5f);
    EXPECT_TRUE(falling);
    // Both counts include the step that takes the command, which puts the top at about 20 + 1 and
    // the landing at about 40 + 1.
    EXPECT_NEAR(peakFrame, 21, 1);
    EXPECT_NEAR(frames, 41, 2);
    EXPECT_EQ(ally->getPosition().y, kFloorTop);
    EXPECT_NEAR(ally->getPosition().x, 364.0f, 0.5f);
    EXPECT_EQ(soundsOf(landing), 1u);
    // A height track left behind after the landing could go on moving her, so it has to be gone
    // once she is idle.
    EXPECT_FALSE(ally->motion.hasTrack(QorObjMotion::kPositionY));
}

// A wall one cell wide and two high between the ally and her target, lower than her jump: kept in
// the map she is stopped at it and comes down before it; let through, she passes it on the way up
// and lands at the target.
TEST(AllyJump, PassesTheMapRisingOnlyWhenAsked) {
    for (bool keepMap : {true, false}) {
        SCOPED_TRACE(keepMap);
        gimmicktest::cLiftsHarness r;
        r.labels("PlKessrin.osb", {"stay0", "jump0", "jump1"}, 1000.0f);
        cTextMap map;
        map.legend = {{'#', {16, 0x10}}};
        map.rows.assign(20, std::string(60, ' '));
        map.rows[20 - 1 - 3] = std::string(60, '#');  // floor top at y 64
        for (int row : {4, 5}) map.rows[20 - 1 - row] = std::string(21, ' ') + "#";  // x 336..352, y 64..96
        r.h.loadMap(map);
        r.h.setCamera(QorVec3(300, 150, 0));
        cGmkCharacter_Base::cCreateParam p;
        p.position = QorVec3(320, 64, 0);
        cGmkCharacter_Kessrin* ally = cGmkCharacter_Kessrin::create(p);
        r.h.step();
        // A jump of 24 from y 64 reaches 88, so the wall's top at 96 is never cleared. Going 96
        // across in 40 frames is 2.4 a frame at an even pace: with 7 to each side of her centre
        // she is past the wall at x 359 after about 17 frames, before the top at 20.
        ally->queueJumpCommand(24.0f, 416.0f, 40.0f, keepMap, true, false);
        int frames = 0;
        // frames rises only while she is still busy after a step, so a jump that never ends leaves
        // it at 200 and fails the check below instead of hanging the test.
        do {
            r.h.step();
        } while (!ally->isIdle() && ++frames < 200);
        EXPECT_LT(frames, 200);
        EXPECT_EQ(ally->getPosition().y, 64.0f);
        if (keepMap) {
            EXPECT_LE(ally->getPosition().x, 336.0f - 7.0f);
        } else {
            EXPECT_NEAR(ally->getPosition().x, 416.0f, 0.5f);
        }
        // No fixture cleans up here: the next pass uses the same slot, and the steps must run
        // while this pass's harness still exists.
        cGmkCharacter_Kessrin::destroyInstance(0);
        r.h.step(2);
    }
}

TEST_F(AllyTest, TheAuraBootTakesItsTimeAndTheEndCommandEndsMidAction) {
    cGmkCharacter_Kessrin* ally = make(0, QorVec3(300, 64, 0));
    h.step();
    ally->queueCommand(new cCommand_MagicalPower_AuraBoot(QorVec3(250, 200, 0)));
    const int frames = stepUntilIdle(*ally, 400);
    EXPECT_NEAR(frames, 60 + 60 + 20 + 60 + 60, 2);
    ASSERT_NE(ally->getAura(), nullptr);
    EXPECT_EQ(ally->getAura()->getPosition(), QorVec3(250, 200, 0));

    // Weak pointers turn null when their objects are deleted, so they can still be asked after the
    // end.
    QorTWeakPointer<cGmkCharacter_Base> seen(ally);
    QorTWeakPointer<cGmkCharacter_Base::cGmkObjAdj> platform(ally->getObjAdj());
    // The jump lasts 60 frames and only 13 are stepped, so the end has to cut it off on the way.
    ally->queueJumpCommand(64.0f, 400.0f, 60.0f, true, true, false);
    h.step(10);
    // Seen at the next step, ended at the one after.
    ally->queueEndCommand();
    h.step(3);
    EXPECT_EQ(seen.get(), nullptr);
    EXPECT_EQ(platform.get(), nullptr);
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(0), nullptr);
}

TEST_F(AllyTest, ThePlatformMovesFourAFramePerAxisAndPlayersOnTopCount) {
    cGmkCharacter_Kessrin* ally = make(0, QorVec3(300, 64, 0));
    h.step();
    cGmkCharacter_Base::cGmkObjAdj* platform = ally->getObjAdj();
    ASSERT_NE(platform, nullptr);
    // 26 up takes 7 frames and stops exactly there.
    ally->moveObjAdjTo(QorVec3(8, 26, 0));
    // Two frames at 4 bring x to its target of 8, while y is only at 8 of 26. The seventh frame
    // covers the last 2, since 6 * 4 = 24.
    h.step(2);
    EXPECT_NEAR(platform->getPosition().x, 8.0f, 0.01f);
    EXPECT_LE(platform->getPosition().y, 8.0f);
    EXPECT_GT(platform->getPosition().y, 7.0f);
    h.step(5);
    EXPECT_NEAR(platform->getPosition().y, 26.0f, 0.01f);
    h.step(3);
    EXPECT_NEAR(platform->getPosition().y, 26.0f, 0.01f);
    // The platform's place is an offset from the ally: 300 + 8 and 64 + 26.
    EXPECT_EQ(platform->getSolidBoxOrigin(), QorVec3(308, 90, 0));

    // The stand box's top is 64 + 18 + 8 - 1.
    player(0, QorVec3(300, 89, 0));
    EXPECT_TRUE(ally->arePlayersStandingOn());
    player(1, QorVec3(300, 60, 0));
    // Every listed player has to stand on her; player 1 at y 60 is too low, so player 0 is not
    // enough.
    EXPECT_FALSE(ally->arePlayersStandingOn());
    // Player 1 is now above the box's top of 89 and off the ground, and still does not count.
    body[1]->movement().flags &= ~cHitWork::kMoveOnGround;
    body[1]->setPosition(QorVec3(300, 100, 0));
    EXPECT_FALSE(ally->arePlayersStandingOn());
}

TEST_F(AllyTest, SwordUsersLiveInTwoSlots) {
    cGmkCharacter_Kessrin* first = make(0, QorVec3(280, 64, 0));
    cGmkCharacter_Kessrin* second = make(1, QorVec3(320, 64, 0));
    h.step();
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(0), first);
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(1), second);
    EXPECT_EQ(second->getCharacterId(), 7u);
    EXPECT_NE(qorCast<cGmkCharacter_Base>(second), nullptr);
    QorTWeakPointer<cGmkCharacter_Kessrin> old(first);
    // Making another ally in slot 0 ends the one there and leaves slot 1 alone; the steps give the
    // old one time to go.
    cGmkCharacter_Kessrin* again = make(0, QorVec3(260, 64, 0));
    h.step(3);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(0), again);
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(1), second);
}

TEST_F(AllyTest, TheBoss11ChargeRunsItsPhasesRestartsOnTheStickAndEndsOnTheRelease) {
    cGmkCharacter_Kessrin* ally = make(0, QorVec3(300, 64, 0));
    h.step();
    // Started by hand, so that finding no aura after the full charge shows that one was really
    // taken away.
    ally->startMagicalPowerAura(1);
    ally->queueBs11ChargeSlashCommand();
    const uint32_t cue1 = 0xb6cfd861, cue2 = 0x7916a7ec, cue3 = 0xf466673f, full = 0x900a8f3c;
    h.step(50);
    EXPECT_EQ(ally->actionNumber, cGmkCharacter_Kessrin::kActionCharging);
    EXPECT_TRUE(holdsInputFocus(ally, 0));
    EXPECT_EQ(ally->getObjSeqLabel(0), hashName("demo_charge1"));
    EXPECT_EQ(soundsOf(cue1), 2u);  // frames 1 and 30
    // The stick walks the ally and starts the charge again.
    stick(0, 1.0f);
    h.step(100);
    EXPECT_EQ(ally->getObjSeqLabel(0), hashName("walk"));
    // Held against the limit at camera x + 128: the body's right edge ends one step beyond.
    EXPECT_NEAR(ally->getPosition().x + 7.0f, 300.0f + 128.0f, getCharacterWalkSpeed(0) + 0.01f);
    stick(0, 0.0f);
    h.links.sounds.clear();
    int frames = 0;
    while (ally->actionNumber == cGmkCharacter_Kessrin::kActionCharging && frames < 500) {
        h.step();
        ++frames;
    }
    // The phases count from the charge's first frame.
    EXPECT_EQ(frames, 1 + 116 + 112 + 120);
    // The cues pile up, each sounding 4 times in a phase: the first in all three phases, the
    // second in the last two, the third only in the last.
    EXPECT_EQ(soundsOf(cue1), 4u + 4u + 4u);
    EXPECT_EQ(soundsOf(cue2), 4u + 4u);
    EXPECT_EQ(soundsOf(cue3), 4u);
    EXPECT_EQ(soundsOf(full), 1u);
    EXPECT_EQ(ally->actionNumber, cGmkCharacter_Kessrin::kActionFullCharge);
    EXPECT_EQ(ally->getObjSeqLabel(0), hashName("demo_chargefull"));
    // The first sword user turns left at the full charge, although the stick last walked her
    // right.
    EXPECT_EQ(ally->movement().directionFlags, 1u);
    EXPECT_EQ(ally->getAura(), nullptr);
    // Not held at the full charge: a press and a release end it.
    button2(0, true);
    h.step(3);
    expectTheReleaseEndsTheWait(*ally, 0);

    // Written from outside: 8 jumps to the full charge without its cue, 9 ends the wait.
    ally->queueBs11ChargeSlashCommand();
    h.step(5);
    h.links.sounds.clear();
    ally->actionNumber = 8;
    h.step();
    EXPECT_EQ(ally->getObjSeqLabel(0), hashName("demo_chargefull"));
    EXPECT_EQ(soundsOf(full), 0u);
    ally->actionNumber = 9;
    h.step(2);
    EXPECT_TRUE(ally->isIdle());
    EXPECT_FALSE(holdsInputFocus(ally, 0));

    // A new command during the charge hands the pad back.
    ally->queueBs11ChargeSlashCommand();
    h.step(5);
    EXPECT_TRUE(holdsInputFocus(ally, 0));
    // The target is where she stands already, so this tests the takeover and not a walk: the focus
    // must be gone in the step that takes the new command.
    ally->queueMoveCommand(ally->getPosition().x);
    h.step();
    EXPECT_FALSE(holdsInputFocus(ally, 0));

    // So does the end of the ally: the player's own work reads the pad again.
    cGmkWork::SPtr body(new cGmkWork(0, 0, 0, 0, 0, 3));
    // This work is a second reader of the same pad. It must be refused while the charge holds the
    // focus and get the pad back once the ally is gone.
    addWorkToList(body.get(), 0);
    ally->queueBs11ChargeSlashCommand();
    h.step(5);
    EXPECT_FALSE(holdsInputFocus(body.get(), 0));
    ally->queueEndCommand();
    h.step(3);
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(0), nullptr);
    EXPECT_TRUE(holdsInputFocus(body.get(), 0));
    removeWorkFromList(body.get(), 0);
}

// The second player's sword user turns right at the full charge; a player who holds the button
// through it ends the charge by letting go.
TEST_F(AllyTest, TheSecondSwordUserTurnsRightAndAHeldButtonEndsOnItsRelease) {
    cGmkCharacter_Kessrin* ally = make(1, QorVec3(300, 64, 0));
    h.step();
    ally->movement().directionFlags = 1;
    button2(1, true);
    ally->queueBs11ChargeSlashCommand();
    h.step(3);
    EXPECT_TRUE(holdsInputFocus(ally, 1));
    // Written directly to skip the 349 frames of charging, with the button down all the while.
    ally->actionNumber = cGmkCharacter_Kessrin::kActionFullCharge;
    h.step();
    EXPECT_EQ(ally->getObjSeqLabel(0), hashName("demo_chargefull"));
    EXPECT_EQ(ally->movement().directionFlags, 0u);
    h.step(10);
    expectTheReleaseEndsTheWait(*ally, 1);
}

TEST_F(AllyTest, TheRushSoundsFromTheFirstSwordUserOnlyAndTheLastSlashRisesAndFalls) {
    cGmkCharacter_Kessrin* first = make(0, QorVec3(280, 64, 0));
    cGmkCharacter_Kessrin* second = make(1, QorVec3(320, 64, 0));
    h.step();
    first->queueBs11RushSlashCommand();
    second->queueBs11RushSlashCommand();
    h.step();
    std::vector<FinalEffects::cEff_QuickSlash*> slashes = worksOf<FinalEffects::cEff_QuickSlash>(16);
    ASSERT_EQ(slashes.size(), 1u);
    FinalEffects::cEff_QuickSlash::WPtr slash(slashes[0]);
    const int frames = stepUntilIdle(*first, 200);
    EXPECT_NEAR(frames, 120, 1);
    // Both allies ran the rush, so 6 cues and 6 vibrations mean that one stayed silent; two
    // sounding would give 12.
    EXPECT_EQ(soundsOf(0x24582ffa), 6u);
    EXPECT_EQ(h.links.vibrationCalls.size(), 6u);
    EXPECT_EQ(first->getObjSeqLabel(0), hashName("demo_stand_back"));
    h.step(2);
    EXPECT_EQ(slash.get(), nullptr);
    EXPECT_TRUE(second->isIdle());

    first->queueBs11JumpLastSlashCommand(nullptr);
    // Counted from the command, she is 64 above the floor at frame 36, shows the slash with its
    // one cue by frame 62, and is idle by 67.
    h.step(36);
    EXPECT_NEAR(first->getPosition().y, kFloorTop + 64.0f, 0.5f);
    EXPECT_EQ(first->actionNumber, cGmkCharacter_Kessrin::kActionJumpLastSlash);
    h.step(26);
    EXPECT_EQ(first->getObjSeqLabel(0), hashName("demo_Bs11_jumpslash"));
    EXPECT_EQ(soundsOf(0xdaf05f9a), 1u);
    h.step(5);
    EXPECT_TRUE(first->isIdle());
    // The height is checked 60 steps after idle, which leaves time for a fall still going on.
    h.step(60);
    EXPECT_NEAR(first->getPosition().y, kFloorTop, 0.5f);
}

TEST_F(AllyTest, TheBoss12ChargeLastsItsTimeAndTheInputWaitNeedsAPressAndARelease) {
    cGmkCharacter_Kessrin* ally = make(1, QorVec3(300, 64, 0));
    h.step();
    ally->queueBs12ChargeSlashCommand();
    const int frames = stepUntilIdle(*ally, 300);
    // No button is needed here: this charge runs out by itself after about 180 frames and gives
    // the pad back.
    EXPECT_NEAR(frames, 180, 1);
    EXPECT_EQ(soundsOf(0xf466673f), 6u);
    EXPECT_EQ(soundsOf(0x900a8f3c), 1u);
    EXPECT_FALSE(holdsInputFocus(ally, 1));

    // The button is down before this wait starts, so letting go is enough to end it.
    button2(1, true);
    ally->queueBs12ChargeSlashInputWaitCommand();
    h.step(3);
    EXPECT_TRUE(holdsInputFocus(ally, 1));
    button2(1, false);
    h.step();
    EXPECT_FALSE(holdsInputFocus(ally, 1));
    // Now the button is up at the start. The wait has to outlast both the idle steps and the
    // press, and end only on the release.
    ally->queueBs12ChargeSlashInputWaitCommand();
    h.step(3);
    EXPECT_EQ(ally->actionNumber, cGmkCharacter_Kessrin::kActionCharging);
    button2(1, true);
    h.step(3);
    EXPECT_EQ(ally->actionNumber, cGmkCharacter_Kessrin::kActionCharging);
    button2(1, false);
    h.step(2);
    EXPECT_TRUE(ally->isIdle());
}

}  // namespace

namespace {

// Only the scene's layer would own an ally: without a current scene none is made, none is kept in
// its class's slot, and no pointer to a work already gone is handed out.
TEST(AllyCreate, WithoutASceneNoAllyIsMadeOrKept) {
    ASSERT_EQ(QorSSceneContext::instance(), nullptr);
    // Runs through the enum's values from the first sword user to the second, taking in the party
    // members between them as well.
    for (uint32_t character = kPartySwordUser; character <= kPartySwordUser2; ++character) {
        cGmkCharacter_Base::cCreateParam p;
        EXPECT_EQ(createPartyMember(character, p), nullptr) << character;
    }
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(0), nullptr);
    EXPECT_EQ(cGmkCharacter_Kessrin::getInstance(1), nullptr);
    EXPECT_EQ(cGmkCharacter_Palvena::getInstance(), nullptr);
}

TEST(AllyDescriptors, EachClassHangsUnderItsParent) {
    // Nested classes are written with their outer class, because the lookup hashes the whole name;
    // the parent is compared as text.
    const std::pair<const char*, const char*> rows[] = {
        {"cGmkCharacter_Base::cCommand_Base", "QorObject"},
        {"cCommand_Move", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_BezierMove", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_Jump", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_MagicalPower_HandOverPose", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_MagicalPower_AuraBoot", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_Bs12_Helper", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_End", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_Kessrin_Bs11_ChargeSlash", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_Kessrin_Bs12_ChargeSlash_InputWait", "cGmkCharacter_Base::cCommand_Base"},
        {"cCommand_Palvena_Bs12Common", "cGmkCharacter_Base::cCommand_Base"},
        {"cGmkCharacter_Base::cGmkObjAdj", "QorTaskNode"},
        {"cGmkCharacter_Base", "QorTaskNode"},
        {"cGmkCharacter_Kessrin", "cGmkCharacter_Base"},
        {"cGmkCharacter_Luvira", "cGmkCharacter_Base"},
        {"cGmkCharacter_Temrick", "cGmkCharacter_Base"},
        {"cGmkCharacter_Drevan", "cGmkCharacter_Base"},
        {"cGmkCharacter_Palvena", "cGmkCharacter_Base"},
        {"cGmkCharacter_Orvick", "cGmkCharacter_Base"},
        {"cGmkCharacter_Pumble", "cGmkCharacter_Base"},
    };
    for (const auto& [name, parent] : rows) {
        const QorDTI* dti = QorDTI::findByHash(hashName(name));
        ASSERT_NE(dti, nullptr) << name;
        ASSERT_NE(dti->parent, nullptr) << name;
        EXPECT_STREQ(dti->parent->name, parent) << name;
    }
}

}  // namespace
