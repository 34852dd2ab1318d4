// The statue turret: what each option watches and whether it turns, the block players stand on,
// the attacks it keeps making once hit, the muzzle that must be on screen, the straight shots of
// a and b, c's three bouncing shells, its burst into stone and c's wait for its shells.
#include "game/enemy/em50/cEm50.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/BoxSides.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em50::cEm50;

constexpr uint32_t kWarnCue = 0x75898080u;
// Indexed by variant, 0 to 2 for a, b and c; spawn does no range check.
constexpr EnemyFactory kFactories[3] = {createEm50a, createEm50b, createEm50c};

struct StatueRoom {
    StatueRoom() {
        // The length of "attack" matters to the count of warnings after a hit: 8 frames of it go
        // into each round. The 400-frame poses are long enough to cover the waits for a warning or
        // a shell.
        const std::vector<std::pair<const char*, int>> labels = {
            {"stay", 400},   {"attack_standby", 400}, {"attack", 8},    {"shell", 400},   {"shell_end", 4},
            {"hahen1", 32},  {"hahen2", 32},          {"hahen3", 32},   {"frozen0", 32},  {"frozen1", 32}};
        for (const char* name : {"Em_50_a.osb", "Em_50_b.osb", "Em_50_c.osb"}) loadEnemySprite(w.h, name, labels);
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    // Lets go of the statues first and then empties the layers, while the world and the shell
    // links, both members, still exist.
    ~StatueRoom() {
        enemies.clear();
        w.h.clearLayers();
    }
    cEm50* spawn(int32_t variant, uint32_t option, float x = 256.0f) {
        cEmWork::SPtr made = w.spawn(kFactories[variant], QorVec3(x, 16, 0), option);
        enemies.push_back(made);
        return static_cast<cEm50*>(made.get());
    }
    // Counts over the whole life of the room, as the recorded sounds are not cleared between
    // calls. One warning sounds per attack, so this is also the number of attacks begun.
    int warnings() const {
        return static_cast<int>(std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                              [](const auto& s) { return s.cue == kWarnCue; }));
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
};

// One point of damage, sent straight to onDamage without a collision. attacker may be null for a
// blow from nobody. Tests that want a kill set life to 1 first.
void hit(cEm50& em, cHitWork* attacker) {
    DamageInfo blow;
    blow.damage = 1.0f;
    blow.other = attacker;
    em.onDamage(blow);
}

struct OptionCase {
    uint32_t option;
    float dx;  // the player's x from the statue's
    bool attacks;
    bool facesLeftAfter;
};

// The pairs sit close to the limits: with a range of 176 a player 170 away is noticed and one 180
// away is not; with 392 it is 390 against 400. Options 2 and 4 begin facing right and must have
// turned left for a player at -100, while option 1 ignores the same player and stays as it is.
TEST(cEm50, EachOptionWatchesItsSideAndRangeAndTurnsOnlyWhereItMay) {
    const OptionCase cases[] = {
        {0, -170, true, true},   {0, 100, false, true},  {1, 170, true, false},  {1, 180, false, false},
        {1, -100, false, false}, {2, -100, true, true},  {2, 100, false, false}, {3, 100, true, false},
        {3, -100, false, false}, {4, -100, true, true},  {4, 100, true, false},  {5, -390, true, true},
        {6, 390, true, false},   {6, 400, false, false}, {7, -300, true, true},  {8, 300, true, false},
        {9, -300, true, true},   {9, 300, true, false},  {10, 300, true, false}, {10, -300, false, false},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " dx " << c.dx);
        StatueRoom r;
        // Halfway between statue and player, so that a far player does not push the muzzle off
        // screen and spoil the range check. For a dx of 390 each of them is 195 from the middle.
        r.w.h.setCamera(QorVec3(256.0f + c.dx / 2.0f, 120, 0));
        cEm50* em = r.spawn(0, c.option);
        EXPECT_FLOAT_EQ(em->rangeX, c.option < 5 ? 176.0f : 392.0f);
        r.w.placePlayer(0, QorVec3(256.0f + c.dx, 16, 0));
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 20) > 0, c.attacks);
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, c.facesLeftAfter);
    }
}

TEST(cEm50, PlayersStandOnItsBlock) {
    StatueRoom r;
    cEm50* em = r.spawn(0, 1);
    cHitWork::SPtr rider(new cHitWork(0, 0, 0, 0));
    rider->movement().body.width = 16.0f;
    rider->movement().body.height = 16.0f;
    rider->movement().body.anchorY = -0.5f;
    // No gravity flag: the constant speed of -2 set below brings the rider down. From y 60 it
    // needs 8 frames to reach 44, and the rest of the 30 press it against the block.
    rider->movement().flags = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes;
    rider->setPosition(QorVec3(256, 60, 0));
    rider->setSpeed(QorObjMotion::kPositionY, -2.0f, QorObjMotion::kNeverEnds);
    r.w.h.addToLayer(rider.get(), 10);
    r.w.h.step(30);
    ASSERT_EQ(em->solids().boxes.count(0), 1u);
    // The block reaches 13 to either side of the statue's x of 256 and 28 above the floor at 16,
    // hence 243, 269 and 44. The rider's y is its lower edge, so it must come to rest on exactly
    // 44.
    const cBoxSides s = boxSidesOf(*em->solids().boxes.at(0).box);
    EXPECT_EQ(s.minX, 243.0f);
    EXPECT_EQ(s.maxX, 269.0f);
    EXPECT_EQ(s.maxY, 44.0f);
    EXPECT_EQ(em->solids().boxes.at(0).box->kind, 0x00020010u);
    EXPECT_EQ(rider->getPosition().y, 44.0f);
}

struct HitCase {
    uint32_t option;
    bool withAttacker;
    bool facesLeftAfter;
};

TEST(cEm50, OnceHitItAttacksAfterEveryStiffnessTurningToItsFirstAttacker) {
    // The attacker is on the left. Option 3 turns to it, but keeps facing right when the blow has
    // no attacker; option 1 never turns; option 0 faces left from the start.
    const HitCase cases[] = {{3, true, true}, {3, false, false}, {1, true, false}, {0, true, true}};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " attacker " << c.withAttacker);
        StatueRoom r;
        cEm50* em = r.spawn(0, c.option);
        r.w.h.step(3);
        cHitWork::SPtr attacker(new cHitWork(0, 0, 0, 0));
        attacker->setPosition(QorVec3(200, 32, 0));
        hit(*em, c.withAttacker ? attacker.get() : nullptr);
        EXPECT_TRUE(em->attacked);
        // A second attacker on the other side changes nothing of where it turns.
        attacker->setPosition(QorVec3(400, 32, 0));
        hit(*em, c.withAttacker ? attacker.get() : nullptr);
        EXPECT_GT(r.w.stepUntilLabel(*em, "attack_standby", 4), 0);
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, c.facesLeftAfter);
        // Warning 45, the shot, "attack" of 8, stiffness 150: twice more in 450 frames.
        r.w.h.step(450);
        // The first warning came before the 450 frames. A round takes about 45 + 8 + 150 = 203, so
        // two more fall near 203 and 406, and the next would only come near 609.
        EXPECT_EQ(r.warnings(), 3);
    }
    // Never hit and nobody there: it never attacks.
    StatueRoom r;
    r.spawn(0, 4);
    r.w.h.step(300);
    EXPECT_EQ(r.warnings(), 0);
}

TEST(cEm50, TheMuzzleMustBeOnScreenBeforeTheWarning) {
    // The statue stands 200 right of the camera: facing right its muzzle is 216 off, facing left 184.
    for (uint32_t option : {1u, 0u}) {
        SCOPED_TRACE(option);
        StatueRoom r;
        cEm50* em = r.spawn(0, option, 456.0f);
        r.w.h.step(3);
        // A blow from nobody makes it want to attack with no player in the room, so the screen
        // check is all that can hold it back.
        hit(*em, nullptr);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 60) > 0, option == 0);
        if (option == 1) {
            // The muzzle at x 472 is now 172 from the camera. The attack was waiting, not dropped,
            // so the warning follows within 4 frames without another hit.
            r.w.h.setCamera(QorVec3(300, 120, 0));
            EXPECT_GT(r.w.stepUntilLabel(*em, "attack_standby", 4), 0);
        }
    }
}

TEST(cEm50, AAndBWarnThenFireOneStraightShotUnderKeyZero) {
    const struct {
        int32_t variant;
        int warning;
        float speed;
    } cases[] = {{0, 45, 3.0f}, {1, 30, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        StatueRoom r;
        cEm50* em = r.spawn(c.variant, 1);
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 20), 0);
        // stepUntilLabel returns the frames it took, counted here from the first frame of
        // "attack_standby", so the result is the length of the warning.
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack", 100), c.warning);
        ASSERT_TRUE(em->isShellAlive(0));
        cEshWork* shot = em->stdShells.at(0).get();
        EXPECT_EQ(em->stdShells.size(), 1u);
        // Lets the shell get under way before its step is measured over a single frame. Its y must
        // stay at 32, which is 16 above the statue's feet.
        r.w.h.step(2);
        const QorVec3 before = shot->getPosition();
        r.w.h.step();
        EXPECT_FLOAT_EQ(shot->getPosition().x - before.x, c.speed);
        EXPECT_FLOAT_EQ(shot->getPosition().y, 32.0f);
    }
}

TEST(cEm50, CThrowsThreeShellsAnIntervalApartRetryingOneStillOutAndWaitsForAllToRest) {
    for (bool oneStillOut : {false, true}) {
        SCOPED_TRACE(oneStillOut);
        StatueRoom r;
        cEm50* em = r.spawn(2, 1);
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        // Shell 1 still out from an earlier attack until the second interval.
        if (oneStillOut) em->shell(1)->active = 1;
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 60), 0);
        int launched[3] = {-1, -1, -1};
        for (int frame = 0; frame < 40; ++frame) {
            // Falls between two tries: the one at frame 9 finds shell 1 still out, the one at 18
            // finds it free. That is why the gap expected below is 18 and not 12.
            if (oneStillOut && frame == 12) em->shell(1)->active = 0;
            for (uint32_t i = 0; i < 3; ++i) {
                // The active flag alone would not do, because the test sets it by hand on shell 1;
                // the "shell" label shows a real launch. The first frame seen is kept for each
                // shell.
                if (launched[i] < 0 && em->shell(i)->isActive() && em->shell(i)->getObjSeqLabel(0) == hashName("shell"))
                    launched[i] = frame;
            }
            r.w.h.step();
        }
        // The interval runs from the frame after a launch: 8 frames on, the next leaves.
        EXPECT_EQ(launched[1] - launched[0], oneStillOut ? 18 : 9);
        EXPECT_EQ(launched[2] - launched[1], 9);
        // The attack is over in the first frame in which all three are back at rest.
        int lastOut = -1;
        int rested = -1;
        // lastOut is taken before the step and rested after it. If a shell is last out before step
        // 50, that step brings it to rest and step 51 shows "stay", so rested is lastOut + 1.
        for (int i = 0; i < 400 && rested < 0; ++i) {
            if (em->isAnyShellActive()) lastOut = i;
            r.w.h.step();
            if (em->getObjSeqLabel(0) == hashName("stay")) rested = i;
        }
        EXPECT_GT(lastOut, 0);
        EXPECT_EQ(rested, lastOut + 1);
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("stay"));
        EXPECT_FALSE(em->isAnyShellActive());
        EXPECT_FALSE(em->shellsInFlight);
    }
}

size_t piecesOf(EnemyWorld& w) {
    size_t n = 0;
    for (QorTaskNode* task : w.h.tasksOf(16)) n += dynamic_cast<EffBrokenPiece::cPiece*>(task) != nullptr;
    return n;
}

TEST(cEm50, ItBurstsIntoSixPiecesAwayFromItsLastAttackerUnlessItDiesInIce) {
    // Static, so that the table outlives the statue whose parameters refer to it.
    static const HitParam::DropEntry kAlways[] = {{3, 100}, {}};
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        StatueRoom r;
        cEm50* em = r.spawn(1, 1);
        r.w.h.step(3);
        em->hits().params->dropTable = kAlways;
        cHitWork::SPtr attacker(new cHitWork(0, 0, 0, 0));
        attacker->setPosition(QorVec3(256, 32, 0));
        hit(*em, attacker.get());
        // The first blow came from the statue's own x and so has no sideways part. The second
        // comes from 40 to the left and points the pieces right, x 1; in ice it leaves the
        // direction alone, and x is still 0.
        attacker->setPosition(QorVec3(216, 32, 0));
        if (frozen) em->startFreeze(0, 0);
        r.w.h.step();
        // Set after the first blow, so that the second, of one point, is the one that kills.
        em->hits().params->life = 1.0f;
        if (frozen) {
            DamageInfo blow;
            blow.damage = 1.0f;
            blow.other = attacker.get();
            em->onDamageFrozen(blow);
            // The ice shatters with the blow.
            em->stopCoroutines(cHitWork::kGroupFreeze);
        } else {
            hit(*em, attacker.get());
        }
        EXPECT_FLOAT_EQ(em->awayVector.x, frozen ? 0.0f : 1.0f);
        r.w.h.step();
        EXPECT_EQ(piecesOf(r.w), frozen ? 0u : 6u);
        // The item and the score are owed for both deaths; only the pieces depend on the ice.
        ASSERT_EQ(r.w.h.links.items.size(), 1u);
        EXPECT_EQ(r.w.h.links.items[0].position, QorVec3(256, 38, 0));
        ASSERT_EQ(r.w.h.links.slot.scores.size(), 1u);
        EXPECT_EQ(r.w.h.links.slot.scores[0], 300u);
        EXPECT_NE(em->endRequested, 0);
    }
}

// A blow from the statue's very centre gives no direction to fly away from: the pieces go up.
TEST(cEm50, ABlowFromItsVeryCentreSendsThePiecesUp) {
    StatueRoom r;
    cEm50* em = r.spawn(1, 1);
    r.w.h.step(3);
    QorVec3 centre;
    em->getCenter(centre);
    cHitWork::SPtr attacker(new cHitWork(0, 0, 0, 0));
    attacker->setPosition(centre);
    QorVec3 attackerCentre;
    attacker->getCenter(attackerCentre);
    // The case stands or falls with this: if the two centres differed at all, there would be a
    // direction to fly in and the result below would prove nothing.
    ASSERT_EQ(attackerCentre, centre);
    hit(*em, attacker.get());
    EXPECT_EQ(em->awayVector, QorVec3(0.0f, 1.0f, 0.0f));
}

TEST(cEm50, CKilledWithShellsOutStaysHiddenUntouchableAndSolidUntilTheyAreDone) {
    StatueRoom r;
    cEm50* em = r.spawn(2, 1);
    r.w.placePlayer(0, QorVec3(300, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 60), 0);
    r.w.h.step(2);
    ASSERT_TRUE(em->shellsInFlight);
    QorTWeakPointer<Em50Esh::cEm50Esh> shell;
    shell.assign(em->shell(0));
    em->hits().params->life = 1.0f;
    hit(*em, nullptr);
    r.w.h.step(20);
    // While shells are out the dead statue can be neither seen nor hit, but its block stays, so a
    // player standing on it does not drop. It asks to end only once the shells are done, which
    // gets up to 400 frames.
    EXPECT_EQ(em->visible, 0);
    EXPECT_EQ(em->hits().flags & cHitWork::kHitActive, 0u);
    EXPECT_EQ(em->solids().boxes.count(0), 1u);
    EXPECT_EQ(em->endRequested, 0);
    for (int i = 0; i < 400 && em->endRequested == 0; ++i) r.w.h.step();
    EXPECT_NE(em->endRequested, 0);
    EXPECT_TRUE(shell.get() == nullptr || shell.get()->endRequested != 0);
}

TEST(cEm50, CThatGoesWithoutDyingTakesItsIdleShellsWithIt) {
    StatueRoom r;
    cEm50* em = r.spawn(2, 1);
    r.w.h.step();
    // Weak pointers, filled before the statue goes: em->shell cannot be asked once the room has
    // released its statue below.
    QorTWeakPointer<Em50Esh::cEm50Esh> shells[3];
    for (uint32_t i = 0; i < 3; ++i) shells[i].assign(em->shell(i));
    em->requestEnd();
    r.enemies.clear();
    r.w.h.step(2);
    for (const auto& s : shells) EXPECT_TRUE(s.get() == nullptr || s.get()->endRequested != 0);
}

}  // namespace
