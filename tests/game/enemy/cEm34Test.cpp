// The flying bombs and their cannons: where each option shows itself, the launch out of a muzzle,
// the chase, what lights the fuse and what the blast leaves, the ice kill, and the cannons' one
// bomb at a time.
#include "game/enemy/em34/cBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEshStd.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em34Body = Em34::cBody;

// Spliced into the sprite text below as the lengths of appear and emit, the two short animations
// that lead on to another state.
constexpr int kAppearLength = 16;
constexpr int kEmitLength = 16;

// A room with no solid cell, so nothing but their own movement decides where the bombs go. Bombs
// and cannons share one class and one layer, and the launched bombs are made through the factory
// set up here.
struct BombRoom {
    BombRoom() {
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": {"appear": )" +
                                   std::to_string(kAppearLength) + R"(, "stay": 400, "emit": )" +
                                   std::to_string(kEmitLength) + R"(, "bomb_standby": 400, "bomb": 16,
            "fragment0": 32, "fragment1": 32, "fragment2": 32, "frozen0": 400, "frozen1": 400}})";
        for (const char* name : {"Em_34_a.osb", "Em_34_b.osb", "Em_34_c.osb"}) w.h.loadSequence(name, sprite);
        // The blast is a standard shell that plays bomb_LL from this shared sheet, not a label of
        // the bomb's own sprite.
        w.h.loadSequence("EffCmm.osb", R"({"cells": [{"size": [8, 8]}], "labels": {"bomb_LL": 24}})");
        w.loadRows({std::string(64, ' ')});
        w.h.setCamera(QorVec3(512, 120, 0));
        w.h.links.enemyCatalogue = kEnemyCatalogueSize;
        // A cannon gets its bomb through this link. The four signed words are passed on in order
        // as the unsigned ones the catalogue takes, and they carry the launch option, speed and
        // time. Clearing the link gives a cannon whose bomb is never made.
        w.h.links.enemyFactory = [](uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                    uint32_t label) -> cEmWork* {
            return createEnemyByIndex(&position, static_cast<int32_t>(index), static_cast<uint32_t>(words[0]),
                                      static_cast<uint32_t>(words[1]), static_cast<uint32_t>(words[2]),
                                      static_cast<uint32_t>(words[3]), label);
        };
    }
    ~BombRoom() { w.h.clearLayers(); }
    Em34Body* spawn(EnemyFactory factory, uint32_t option, QorVec3 at = QorVec3(512, 100, 0), uint32_t wordB = 0,
                 uint32_t wordC = 0) {
        // Calls the factory directly so the test can fill in the option and words B and C, then
        // adds the work to layer 10 itself, the layer creatures() searches.
        cEmWork::SPtr made(factory(&at, 0, option, 0, wordB, wordC, 0));
        w.h.addToLayer(made.get(), 10);
        enemies.push_back(made);
        return static_cast<Em34Body*>(made.get());
    }
    // Player k with its centre at the point; the first listed is the healthiest.
    void placePlayers(std::vector<QorVec3> centres) {
        // The position is set 16 below the centre, as for a player standing there.
        for (uint32_t k = 0; k < centres.size(); ++k) {
            w.h.links.player[k].registered = true;
            w.h.links.player[k].center = centres[k];
            w.h.links.player[k].position = QorVec3(centres[k].x, centres[k].y - 16.0f, 0.0f);
        }
        // The list order becomes the life order. Anything but two entries is recorded as one
        // player at index 0, even an empty list, so a test without players must not call this at
        // all.
        w.h.links.lifeOrder = centres.size() == 2 ? cPlayerOrder{{0, 1}, 2} : cPlayerOrder{{0, 0}, 1};
    }
    // Cannons are of the same class and in the same layer, so the type test alone would count them
    // as bombs too.
    std::vector<Em34Body*> creatures() {
        std::vector<Em34Body*> out;
        for (QorTaskNode* task : w.h.tasksOf(10)) {
            auto* bomb = dynamic_cast<Em34Body*>(task);
            if (bomb != nullptr && !bomb->isCannon()) out.push_back(bomb);
        }
        return out;
    }
    EnemyWorld w;
    // Declared after the world, so it is built after it and destroyed before it.
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm34, EachOptionShowsItselfWhereThePlayersStand) {
    // Two players: the second listed is the nearer, the first the healthier.
    const struct {
        // The bomb is at x 512, so players at 612, 712 and 462 are 100, 200 and 50 away. Option 1
        // fails with one player at 200 but shows once a second stands at 50. In the two rows for
        // option 3 the nearer player stays put, so the change of result comes from the healthier
        // one moving from 200 to 100.
        uint32_t option;
        std::vector<QorVec3> players;
        bool shows;
    } cases[] = {
        {0, {{612, 100, 0}}, true},
        {0, {{712, 100, 0}}, false},
        {2, {{612, 100, 0}}, true},
        {1, {{712, 100, 0}}, false},
        {1, {{712, 100, 0}, {462, 100, 0}}, true},
        {3, {{712, 100, 0}, {462, 100, 0}}, true},
        {3, {{612, 100, 0}, {462, 100, 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " players " << c.players.size() << " at "
                                        << c.players[0].x);
        BombRoom r;
        r.placePlayers(c.players);
        Em34Body* em = r.spawn(createEm34a, c.option);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "appear", 20) > 0, c.shows);
    }
}

TEST(cEm34, ALaunchedBombLeavesTheMuzzleSlowingByAFifthOfATenthThenWaitsAndChases) {
    // Option 4 leaves a muzzle downwards and option 5 upwards, hence the sign further down.
    for (uint32_t option : {4u, 5u}) {
        SCOPED_TRACE(option);
        BombRoom r;
        r.placePlayers({{900, 100, 0}});
        // Word B 5 a frame for word C 10 frames: 5 x (1 - 0.95^10) / 0.05 in all.
        Em34Body* em = r.spawn(createEm34a, option, QorVec3(512, 100, 0), 5, 10);
        // The speed keeps 0.95 of itself from frame to frame: 5, 4.75, 4.51 and so on. Ten of
        // these add up to 5 x (1 - 0.5987) / 0.05 = 40.13. Thirteen steps cover the ten launch
        // frames and the change to stay.
        r.w.h.step(13);
        const float sign = option == 5 ? 1.0f : -1.0f;
        EXPECT_NEAR(em->getPosition().y - 100.0f, sign * 40.13f, 0.1f);
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("stay"));
        // The height must not change during the wait, which shows that the leftover launch speed
        // was dropped and not carried along.
        r.w.h.step(15);
        EXPECT_NEAR(em->getPosition().y - 100.0f, sign * 40.13f, 0.1f);
        EXPECT_FLOAT_EQ(em->getSpeed(QorObjMotion::kPositionX), 0.0f);
        r.w.h.step(10);
        // Now the chase has begun, to the right, where the player stands at 900.
        EXPECT_GT(em->getSpeed(QorObjMotion::kPositionX), 0.0f);
    }
}

TEST(cEm34, TheChaseClimbsToTopSpeedAndFollowsTheHealthiestPlayersHeight) {
    BombRoom r;
    // At 1.416 a frame the bomb covers at most about 212 in 150 frames, so it cannot reach a
    // player at 1500 and touch off its fuse. The player's centre is 60 above the starting height,
    // which gives the climb something to show.
    r.placePlayers({{1500, 160, 0}});
    Em34Body* em = r.spawn(createEm34a, 6);
    r.w.h.step(150);
    EXPECT_NEAR(em->getSpeed(QorObjMotion::kPositionX), 1.2f * 1.18f, 1e-4f);
    EXPECT_NEAR(em->getPosition().y, 160.0f, 2.0f);
}

TEST(cEm34, WithNoPlayerToChooseTheBombFacesAndChasesTheEmptyPlaceAtTheOrigin) {
    BombRoom r;
    // No player is placed, so the target is the origin. It lies to the left of x 512: the facing
    // bit is 1 and the chase speed negative.
    Em34Body* em = r.spawn(createEm34a, 6);
    r.w.h.step();
    EXPECT_EQ(em->movement().directionFlags & 1u, 1u);
    r.w.h.step(60);
    EXPECT_LT(em->getPosition().x, 512.0f);
    EXPECT_LT(em->getSpeed(QorObjMotion::kPositionX), 0.0f);
}

TEST(cEm34, ATouchABlowOrAGuardLightsTheFuseAndTheBlastGivesScoreShellAndPieces) {
    // Three ways to light the same fuse: the bomb touching a target, being struck, and being
    // guarded against. The checks after the trigger are shared, so all three have to lead to the
    // same blast.
    for (int trigger = 0; trigger < 3; ++trigger) {
        SCOPED_TRACE(trigger);
        BombRoom r;
        r.placePlayers({{1500, 100, 0}});
        Em34Body* em = r.spawn(createEm34a, 6);
        r.w.h.step(5);
        if (trigger == 0) {
            AttackInfo touch;
            em->onHitTarget(touch);
        } else if (trigger == 1) {
            DamageInfo blow;
            blow.damage = 3.0f;
            em->onDamage(blow);
        } else {
            AttackInfo guard;
            guard.damage = 1.0f;
            em->onHitGuard(guard);
        }
        r.w.h.step();
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("bomb_standby"));
        // Life stays at 6 even after the blow of 3, so a hit lights the fuse and does not wear the
        // bomb down.
        EXPECT_FLOAT_EQ(em->hits().params->life, 6.0f);
        EXPECT_FLOAT_EQ(em->getSpeed(QorObjMotion::kPositionX), 0.0f);
        // Nine steps after the trigger the fuse is still burning and nothing has been scored. Two
        // more bring the blast, so the fuse runs out on the tenth or eleventh.
        r.w.h.step(8);
        EXPECT_TRUE(r.w.h.links.slot.scores.empty());
        r.w.h.step(2);
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("bomb"));
        EXPECT_EQ(r.w.h.links.slot.scores, std::vector<uint32_t>{200});
        // The blast is filed under key 0 of the bomb's shells, where the ice test below looks for
        // it and must find none.
        ASSERT_TRUE(em->isShellAlive(0));
        auto* shell = dynamic_cast<EshStd::cEshStd*>(em->stdShells[0].get());
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->startAnim, hashName("bomb_LL"));
        ASSERT_EQ(r.w.h.links.vibrationCalls.size(), 1u);
        EXPECT_FLOAT_EQ(r.w.h.links.vibrationCalls[0].request.power, 0.5f);
        EXPECT_FLOAT_EQ(r.w.h.links.vibrationCalls[0].request.frames, 30.0f);
        // Summed over all bursts in the layer, so the total of four holds however the pieces are
        // divided among managers.
        size_t pieces = 0;
        for (QorTaskNode* task : r.w.h.tasksOf(14))
            if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) pieces += burst->pieces.size();
        EXPECT_EQ(pieces, 4u);
        r.w.h.step(2);
        // The bomb asks to end within two steps of the blast, well before its 16-frame animation
        // is over. Bit 0 of the flags marks its placement, which a death in the ice leaves clear.
        EXPECT_NE(em->endRequested, 0);
        EXPECT_EQ(em->workFlags & 1u, 1u);
    }
}

TEST(cEm34, KilledInTheIceItGivesScoreWithoutABlastAndLeavesItsPlacementUnmarked) {
    BombRoom r;
    r.placePlayers({{1500, 100, 0}});
    Em34Body* em = r.spawn(createEm34a, 6);
    r.w.h.step(3);
    // This route skips the fuse: one step later the score is given and the end requested, with no
    // shell made.
    em->onDeadFrozen();
    r.w.h.step();
    EXPECT_EQ(r.w.h.links.slot.scores, std::vector<uint32_t>{200});
    EXPECT_FALSE(em->isShellAlive(0));
    EXPECT_EQ(em->workFlags & 1u, 0u);
    EXPECT_NE(em->endRequested, 0);
}

TEST(cEm34, ACannonSearchesItsRangeAndLaunchesOneBombAtATimeOutOfItsMuzzle) {
    // The pairs of distances bracket the search range: option 0 reaches 90 but not 100, option 2
    // reaches 150 but not 170. The row at -90 shows that the left side is searched as well.
    const struct {
        bool up;
        uint32_t option;
        float dx;
        bool launches;
    } cases[] = {{true, 0, 90.0f, true},  {true, 0, 100.0f, false}, {false, 1, -90.0f, true},
                 {false, 2, 150.0f, true}, {true, 2, 170.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "up " << c.up << " option " << c.option << " dx " << c.dx);
        BombRoom r;
        r.placePlayers({{512.0f + c.dx, 100, 0}});
        Em34Body* cannon = r.spawn(c.up ? createEm34b : createEm34c, c.option);
        const int emit = r.w.stepUntilLabel(*cannon, "emit", 10);
        EXPECT_EQ(emit > 0, c.launches);
        if (!c.launches) continue;
        const std::vector<Em34Body*> bombs = r.creatures();
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(cannon->creature(), bombs[0]);
        EXPECT_EQ(bombs[0]->subKind, 69u);
        // The upward cannon hands its bomb option 5 and the downward one option 4, the same two
        // that the launch test spawns by hand.
        EXPECT_EQ(bombs[0]->createWord0, c.up ? 5 : 4);
        // The bomb starts at the muzzle, 32 above or below the cannon and in line with it.
        EXPECT_FLOAT_EQ(bombs[0]->homePosition.y, 100.0f + (c.up ? 32.0f : -32.0f));
        EXPECT_FLOAT_EQ(bombs[0]->homePosition.x, 512.0f);
        // By the sum used in the launch test, speed 1 for 48 frames carries a bomb about 18
        // pixels, and 5 for 64 frames about 96.
        EXPECT_FLOAT_EQ(bombs[0]->launchSpeed, c.option == 0 ? 1.0f : 5.0f);
        EXPECT_FLOAT_EQ(bombs[0]->launchTime, c.option == 0 ? 48.0f : 64.0f);
    }
}

TEST(cEm34, ACannonWaitsTwoHundredFortyThenForItsBombToGoThenOneHundredTwenty) {
    const struct {
        // The first wait ends when both the 240 frames and the bomb's life are over, then 120 more
        // follow. A bomb gone at 5 gives 240 + 120 = 360, one that lives 400 gives 520, and with
        // no bomb just the 120 remain.
        int bombLives;  // frames after the launch, -1 never made
        int nextEmit;   // frames from the end of the first emit to the next
    } cases[] = {{5, 240 + 120}, {400, 400 + 120}, {-1, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bombLives);
        BombRoom r;
        if (c.bombLives < 0) r.w.h.links.enemyFactory = nullptr;
        // The player is 48 away and stays within option 0's range, so only the waits hold back the
        // next launch.
        r.placePlayers({{560, 100, 0}});
        Em34Body* cannon = r.spawn(createEm34b, 0);
        ASSERT_GT(r.w.stepUntilLabel(*cannon, "emit", 10), 0);
        const bool made = !r.creatures().empty();
        EXPECT_EQ(made, c.bombLives >= 0);
        const int emitting = r.w.stepUntilLabel(*cannon, "stay", 60);
        ASSERT_GT(emitting, 0);
        if (made) {
            r.w.h.step(c.bombLives - emitting);
            // Ends the bomb without fuse or blast; its being gone is all the cannon waits for.
            cannon->creature()->requestEnd();
        }
        // The limit of 700 leaves room beyond the longest expected wait of 520.
        const int next = r.w.stepUntilLabel(*cannon, "emit", 700);
        EXPECT_NEAR(next + (made ? c.bombLives - emitting : 0), c.nextEmit, 3);
    }
}

}  // namespace
