// The sword user's slashes, charge, rolling slash and sub-weapons, and his talisman shell.
#include <gtest/gtest.h>

#include <string>

#include "game/player/registry/PlayerGameData.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshKessrin.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;

constexpr uint32_t kKessrinAttackBit = cScriptedPad::bit(cBody::kAttack);
constexpr uint32_t kKessrinSubBit = cScriptedPad::bit(cBody::kSubWeapon);

// Tests start moves either with changeAction() or through the pad, then follow them by the action
// id and the label of sequence 0. Moves are timed in harness steps.
class KessrinTest : public testing::Test {
protected:
    KessrinTest() {
        // With the real factory linked in, a sub-weapon started by the body makes actual shells
        // and not just a recorded request.
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        loadShellSprites(t.h, {{"kessrin_w2_shell", {60, 0}}, {"kessrin_w2S_bomb", {60, 0}},
                               {"kessrin_w2_bomb", {60, 0}}, {"kessrin_w2_bombend", {4, -1}},
                               {"kessrin_w2S_bombend", {4, -1}}, {"kessrin_w1S_bomb_atari", {20, -1}},
                               {"kessrin_w1S_bomb", {2, -1}}});
        // The labels get 60.0 each, well beyond the 22 steps of a whole first slash, so a slash is
        // seen to end by its own phases and not by a sequence running out.
        std::vector<std::pair<std::string, double>> labels;
        for (const char* name : {"stay0", "attack_stand0", "attack_stand1", "attack_stand2", "2dan_stand0",
                                 "2dan_stand1", "3dan_stand0", "3dan_stand1", "weapon3_pose", "rolling_slash",
                                 "crush0", "crush1", "crush_stand1", "crush_stand2", "crush_eff_jump"})
            labels.push_back({name, 60.0});
        t.h.loadSequenceDescription("PlKessrin.osb", timedLabels(labels));
        t.h.loadMap(floorRoom());
        t.slot.join({0}).setWeaponPoints(20, 20);
    }
    // y 16 is the floor top; a greater y starts the body in the air, and it has already been
    // through two steps when it is returned.
    cBody& make(float y = 16.0f) {
        cBody& b = t.make(0, QorVec3(100.0f, y, 0.0f));
        t.step(2);
        return b;
    }
    // A press costs one step, which callers must count. The release lets go of the stick as well,
    // so a test that needs the stick kept down holds it again afterwards.
    void press(uint32_t bits, float y = 0.0f) {
        t.pad[0].hold(bits, 0.0f, y);
        t.step();
        t.pad[0].release();
    }

    PlayerBodyHarness t;
};

TEST_F(KessrinTest, FirstSlashRunsLeadActiveAndRecoveryThenStays) {
    t.slot.setPlayMode(1);  // not enhanced
    cBody& b = make();
    ASSERT_TRUE(b.changeAction(cBody::kActionAttack));
    t.step(8);
    press(kKessrinAttackBit);  // nothing to chain without the enhanced moveset
    // The 9 is the eight steps plus the one inside press(). The slash takes 6 + 13 + 2 frames and
    // one more to be back in the stay action, so the ignored press must not lengthen it.
    EXPECT_EQ(t.stepUntilStay(b) + 9, 6 + 13 + 2 + 1);
}

TEST_F(KessrinTest, EnhancedPressesChainTheSecondAndThirdSlashesButNotHeldDown) {
    struct Case {
        float stickY;
        bool chains;
    };
    // Both rows press Attack at the same moment; only the stick held down in the second keeps the
    // chain from starting.
    for (const Case c : {Case{0.0f, true}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.stickY);
        t.slot.setPlayMode(2);
        cBody& b = make();
        ASSERT_TRUE(b.changeAction(cBody::kActionAttack));
        t.step(8);
        press(kKessrinAttackBit, c.stickY);
        // No button is held here, only the stick, so the slash has to end or chain on the single
        // press above.
        t.pad[0].hold(0, 0.0f, c.stickY);
        bool second = false;
        for (int i = 0; i < 30 && b.actionId != cBody::kActionStay; ++i) {
            t.step();
            // The label is shown for a few frames only, so having seen it once is remembered.
            second = second || b.getObjSeqLabel(0) == hashName("2dan_stand0");
            // The second press comes in the second slash's next label. The loop then stops, and
            // the one below watches for the third slash.
            if (b.getObjSeqLabel(0) == hashName("2dan_stand1")) {
                press(kKessrinAttackBit);
                break;
            }
        }
        t.pad[0].release();
        EXPECT_EQ(second, c.chains);
        bool third = false;
        for (int i = 0; i < 60 && b.actionId != cBody::kActionStay; ++i) {
            t.step();
            third = third || b.getObjSeqLabel(0) == hashName("3dan_stand0");
        }
        EXPECT_EQ(third, c.chains);
        // The body is taken out of the layers, the registry and the harness's own slot, so that
        // the next make() builds a fresh one and nothing still points to the old.
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

TEST_F(KessrinTest, ThirdSlashStartsTheSubWeaponOnlyForASelectionOfOneToThree) {
    // The values sit on both sides of each limit: 0 and 4 are refused, 1 and 3 accepted.
    for (uint32_t selection : {0u, 1u, 3u, 4u}) {
        SCOPED_TRACE(selection);
        t.slot.setPlayMode(2).setSubWeapon(0, selection);
        cBody& b = make();
        ASSERT_TRUE(b.changeAction(cBody::kActionAttack));
        bool subWeapon = false;
        for (int i = 0; i < 120 && b.actionId != cBody::kActionStay && !subWeapon; ++i) {
            const uint32_t l = b.getObjSeqLabel(0);
            // Attack in the later part of the first two slashes carries the chain to the third,
            // where the sub-weapon button takes over. Each branch advances exactly one step,
            // because press() steps too.
            if (l == hashName("attack_stand1") || l == hashName("2dan_stand1")) press(kKessrinAttackBit);
            else if (l == hashName("3dan_stand1")) press(kKessrinSubBit);
            else t.step();
            // Sub-weapon actions are numbered 11 plus the selection, so selections 1 to 3 run as
            // actions 12 to 14.
            subWeapon = b.actionId >= 12;
        }
        EXPECT_EQ(subWeapon, selection >= 1 && selection <= 3);
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

TEST_F(KessrinTest, SubWeaponsPayOnlyWhenTheyStart) {
    cBody& b = make();
    struct Case {
        uint32_t selection;
        uint32_t cost;
    };
    for (const Case c : {Case{1, 3}, Case{2, 3}, Case{3, 4}}) {
        SCOPED_TRACE(c.selection);
        t.slot.setSubWeapon(0, c.selection).setWeaponPoints(20, 20);
        // A mask still running would refuse selection 3, so its time is cleared before each start.
        b.maskTime = 0.0f;
        ASSERT_TRUE(b.changeAction(11 + c.selection));
        EXPECT_EQ(getCurrentWeaponPoints(), 20u - c.cost);
        t.step(40);
        b.changeAction(cBody::kActionStay);
        // Shells are ended and given some steps to go, since a talisman still burning blocks the
        // next one.
        b.endShells();
        t.step(8);
    }
    // A second talisman while the first burns, and a second mask, are refused for nothing.
    t.slot.setSubWeapon(0, 2).setWeaponPoints(20, 20);
    // The first talisman costs 3, leaving 17. Both refusals below must keep that number, which
    // shows that the cost is taken only once a start is accepted.
    ASSERT_TRUE(b.changeAction(13));
    t.step(10);
    ASSERT_TRUE(b.isShellAlive(0));
    EXPECT_FALSE(b.changeAction(13));
    EXPECT_EQ(getCurrentWeaponPoints(), 17u);
    t.slot.setSubWeapon(0, 3);
    b.maskTime = 100.0f;
    EXPECT_FALSE(b.changeAction(14));
    EXPECT_EQ(getCurrentWeaponPoints(), 17u);
}

TEST_F(KessrinTest, MaskLastsAndPowersTheSwordButNotInTheAir) {
    t.slot.setSubWeapon(0, 3);
    cBody& air = make(120.0f);
    EXPECT_FALSE(air.changeAction(14)) << "refused in the air";
    EXPECT_EQ(getCurrentWeaponPoints(), 20u);
    // Long enough to fall from 120 to the floor; the same body then gets the mask it was refused
    // in the air.
    t.step(80);
    ASSERT_TRUE(air.isOnFloor());
    // Taken before the mask goes on, because the mask changes the power in the body's own attack
    // entry.
    const float before = air.attackEntries->entries[0].power[0];
    ASSERT_TRUE(air.changeAction(14));
    t.step();
    EXPECT_EQ(air.maskTime, 630.0f);
    EXPECT_EQ(air.attackEntries->entries[0].power[0], before + 1.0f);
}

TEST_F(KessrinTest, TheMaskTakesTheStanceOfTheAttackThatPlays) {
    cBody& b = make();
    // The mask is switched on by setting its time directly, without the action that normally puts
    // it on.
    b.maskTime = 600.0f;
    t.pad[0].hold(kKessrinAttackBit, 0.0f, -1.0f);  // down + Attack: the squatting slash
    for (int i = 0; i < 3 && b.getObjSeqLabel(0) != hashName("attack_squat0"); ++i) t.step();
    ASSERT_EQ(b.getObjSeqLabel(0), hashName("attack_squat0"));
    // The mask has a sequence part of its own, read one step after the body's squatting label
    // appears.
    t.step();
    EXPECT_EQ(b.getObjSeqLabel(cBody::kPartMask), hashName("kessrin_w3_squat"));
}

TEST_F(KessrinTest, RollingSlashSpinsAgainWhileTheMaskIsOnAndAttackIsHeld) {
    t.slot.setPlayMode(2);
    cBody& b = make(200.0f);
    // With the mask on, the air attack expected here is rolling_slash; the plunge test below sets
    // no mask and gets crush0.
    b.maskTime = 600.0f;
    t.pad[0].hold(kKessrinAttackBit);
    for (int i = 0; i < 3 && b.actionId != cBody::kActionAttack; ++i) t.step();
    t.step();
    ASSERT_EQ(b.actionId, cBody::kActionAttack);
    ASSERT_EQ(b.getObjSeqLabel(0), hashName("rolling_slash"));
    bool bladeOff = false;
    for (int i = 0; i < 20 && !bladeOff; ++i) {
        t.step();
        // A restarting spin drops the attack flag for a moment. That gap is the sign of a new
        // spin, and the step after it must bring the flag back within the same action.
        bladeOff = (b.hits().flags & cHitWork::kHitAttack) == 0;
    }
    EXPECT_TRUE(bladeOff) << "the spin restarted";
    t.step();
    EXPECT_EQ(b.actionId, cBody::kActionAttack);
    EXPECT_NE(b.hits().flags & cHitWork::kHitAttack, 0);
    t.pad[0].release();
    // The helper stops at 40 steps, so a result below 40 means the body really came back to the
    // stay action after the release.
    EXPECT_LT(t.stepUntilStay(b, 40), 40);
}

// In the air the enhanced moveset's attack is the plunge: its wind-up pose, then the plunging pose
// with the blade's effect for four frames. Released, it ends in the air after its sheet times;
// held down, it lasts until the body lands.
TEST_F(KessrinTest, TheEnhancedAirAttackPlungesAndHeldDownLastsUntilTheLanding) {
    struct Case {
        float stickY;
        bool endsOnTheFloor;
    };
    for (const Case c : {Case{0.0f, false}, Case{-1.0f, true}}) {
        SCOPED_TRACE(c.stickY);
        t.slot.setPlayMode(2);
        cBody& b = make(200.0f);
        ASSERT_FALSE(b.isOnFloor());
        press(kKessrinAttackBit, c.stickY);
        t.pad[0].hold(0, 0.0f, c.stickY);
        ASSERT_EQ(b.actionId, cBody::kActionAttack);
        EXPECT_EQ(b.getObjSeqLabel(0), hashName("crush0"));
        bool plunged = false;
        int effectFrames = 0;
        int frames = 0;
        // The step inside press() is not counted. The released plunge therefore shows 21 frames
        // here, while the cap of 200 leaves the held one time to land.
        for (; frames < 200 && b.actionId == cBody::kActionAttack; ++frames) {
            t.step();
            plunged = plunged || b.getObjSeqLabel(0) == hashName("crush1");
            // Sequence 35 is the blade's effect; its visible frames are counted one by one.
            effectFrames += b.isObjSeqVisible(35) ? 1 : 0;
        }
        t.pad[0].release();
        EXPECT_TRUE(plunged);
        EXPECT_EQ(effectFrames, 4);
        EXPECT_EQ(b.actionId, cBody::kActionStay);
        EXPECT_EQ(b.isOnFloor(), c.endsOnTheFloor);
        // Wind-up 6, active 13, recovery 2: held down, the active phase waits for the landing.
        if (c.endsOnTheFloor) {
            EXPECT_GT(frames, 6 + 13 + 2);
        } else {
            EXPECT_EQ(frames, 6 + 13 + 2);
        }
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

TEST_F(KessrinTest, TalismanBurnsInCyclesAndTheStrongOneChangesRecords) {
    cBody& b = make();
    t.slot.setPlayMode(2);  // the strong talisman
    // Every record's power is set to its own index, so the power read from the shell tells which
    // record it is using: 8.0 is record 8.
    for (uint32_t i = 0; i < cBody::kAttackRecords; ++i) b.attackEntries->entries[i].power[0] = static_cast<float>(i);
    cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(140.0f, 20.0f, 0.0f));
    auto* shell = dynamic_cast<PshStd::cPshKessrin*>(
        b.firePlayerShell(0, QorVec3(130.0f, 24.0f, 0.0f), 0, 0, 1, 7));
    ASSERT_NE(shell, nullptr);
    // This reference keeps the shell readable after it ends, which the last check relies on.
    PshStd::cPshKessrin::SPtr keep(shell);
    int landed = 0;
    // Stage 0 lasts until the shell has come down. The limit of 30 keeps a shell that never lands
    // from hanging the test.
    while (shell->powerStage == 0 && landed < 30) {
        t.step();
        ++landed;
    }
    ASSERT_EQ(shell->powerStage, 1u);
    // The records change in the order 8, 7, 9: the first at landing, the next within 11 steps, the
    // last when stage 2 begins.
    EXPECT_EQ(shell->getHitParams()->findAttackEntry(0)->power[0], 8.0f);
    t.step(11);
    EXPECT_EQ(shell->getHitParams()->findAttackEntry(0)->power[0], 7.0f);
    for (int i = 0; i < 90 && shell->powerStage != 2; ++i) t.step();
    EXPECT_EQ(shell->powerStage, 2u);
    // The strong talisman reaches stage 2 after a set number of burning cycles, not at a hit on an
    // enemy.
    EXPECT_EQ(shell->attackCycles, cBody::getKessrinTalismanFalloffHits());
    EXPECT_EQ(shell->getHitParams()->findAttackEntry(0)->power[0], 9.0f);
    EXPECT_GE(enemy->damages.size(), 3u) << "struck again each cycle";
    t.step(90);
    EXPECT_TRUE(shell->hasEnded() || shell->endRequested != 0);
}

}  // namespace

namespace {

TEST_F(KessrinTest, ReleasingAFullChargeStartsTheChargeAttack) {
    t.slot.setPlayMode(2);
    cBody& b = make();
    t.pad[0].hold(kKessrinAttackBit);
    // Bit 0 of actionFlags marks the full charge.
    for (int i = 0; i < 200 && (b.actionFlags & 1u) == 0; ++i) t.step();
    ASSERT_NE(b.actionFlags & 1u, 0u) << "fully charged";
    // Attack stays held until the running action is over; the release is then seen from the stay
    // action and starts the charge attack, which uses up the charge bit.
    for (int i = 0; i < 200 && b.actionId != cBody::kActionStay; ++i) t.step();
    t.pad[0].release();
    t.step();
    EXPECT_EQ(b.actionId, cBody::kActionChargeAttack);
    EXPECT_EQ(b.actionFlags & 1u, 0u);
}

TEST_F(KessrinTest, TheChainWeightExplodesOnlyAfterAHitInTheEnhancedMoveset) {
    struct Case {
        bool enhanced, hit, explodes;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.enhanced << c.hit);
        t.slot.setPlayMode(c.enhanced ? 2 : 1).setSubWeapon(0, 1).setWeaponPoints(20, 20);
        cBody& b = make();
        cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(300.0f, 30.0f, 0.0f));
        ASSERT_TRUE(b.changeAction(12));
        bool shown = false;
        for (int i = 0; i < 120 && b.actionId == 12; ++i) {
            // The enemy stands 200 units away, so the hit is handed to the body directly, once, at
            // a fixed frame of the throw.
            if (i == 10 && c.hit) {
                AttackInfo info;
                info.other = enemy.get();
                b.onHitTarget(info);
            }
            t.step();
            // Sequence 42 is the explosion. It shows only for a while, so a single sighting during
            // the action is enough.
            shown = shown || b.isObjSeqVisible(42);
        }
        EXPECT_EQ(shown, c.explodes);
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

}  // namespace
