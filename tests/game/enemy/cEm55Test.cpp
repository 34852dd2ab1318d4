// The evil reliefs: the bands of each option, whom they aim at and how steep, the arcs and
// bursts, the screen test, firing on while a player stays, the pharaohs' rectangle, their shots
// that stop at walls, the first wait of the boss room, the drops, the thaw of an open face and
// the pharaohs the boss room makes.
#include "game/enemy/em55/cEm55.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em55::cEm55;

// Indexed by variant, 0 for a to 5 for f; the tests pass these numbers to spawn.
constexpr EnemyFactory kEm55Factories[6] = {createEm55a, createEm55b, createEm55c,
                                        createEm55d, createEm55e, createEm55f};

struct ReliefRoom {
    // A floor, and with wallAt a wall column that far to the right of the relief.
    explicit ReliefRoom(int wallChips = 0) {
        // "appear" and "attack_end" are short so that the relief passes through them within the
        // few frames the tests allow, while the poses it waits in are long.
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": {"appear": 12, "stay": 400,
            "attack_standby": 400, "attack": 8, "attack_end": 6, "shell": 400, "shell_end": 4, "frozen0": 400,
            "frozen1": 400, "frozen2": 400, "frozen3": 400}})";
        for (const char* name : {"Em_55_a.osb", "Em_55_b.osb", "Em_55_c.osb", "Em_55_d.osb", "Em_55_e.osb"})
            w.h.loadSequence(name, sprite);
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        if (wallChips > 0) {
            // The relief at x 256 stands in column 16, so 6 chips put the wall in column 22, with
            // its near face at x 352. With 0 there is no wall.
            for (auto& row : rows) row[16 + wallChips] = '#';
        }
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~ReliefRoom() { w.h.clearLayers(); }
    cEm55* spawn(int32_t variant, uint32_t option, uint32_t wordC = 0) {
        QorVec3 at(256, 16, 0);
        // The factory is called directly because word C has to reach it, so the relief must also
        // be put in its layer by hand.
        cEmWork::SPtr made(kEm55Factories[variant](&at, 0, option, 0, 0, wordC, 0));
        w.h.addToLayer(made.get(), 10);
        enemies.push_back(made);
        return static_cast<cEm55*>(made.get());
    }
    // The player's centre at (dx, dy) from the relief's feet.
    void placeAt(uint32_t player, float dx, float dy = 16.0f) {
        w.placePlayer(player, QorVec3(256.0f + dx, dy - 16.0f + 16.0f, 0));
        // The relief's feet are at y 16, so the centre goes to 16 + dy. It is written after
        // placePlayer so that this value is the one that stands.
        w.h.links.player[player].center = QorVec3(256.0f + dx, 16.0f + dy, 0);
    }
    // Every shell fired so far, by key, and the frame it was first seen.
    void collectShells(cEm55& em, int frame) {
        for (const auto& [key, link] : em.stdShells) {
            cEshWork* shell = link.get();
            if (shell == nullptr || seen.count(shell) != 0) continue;
            seen.insert(shell);
            // Kept, so that a later shell never takes a gone one's place.
            kept.emplace_back(shell);
            fired.push_back({key, frame});
        }
    }
    struct Shot {
        uint32_t key;
        int frame;
    };
    EnemyWorld w;
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
    std::set<cEshWork*> seen;
    // Declared after the world, so the shells held here are released before it is destroyed.
    std::vector<cEshWork::SPtr> kept;
    std::vector<Shot> fired;
};

TEST(cEm55, EachOptionWatchesItsSideBetweenSixteenAndItsRangeAndFourAndUpNever) {
    const struct {
        uint32_t option;
        float dx;
        // The near edge is exclusive and the far one inclusive: 16 is too close and 17 is seen,
        // 168 is seen and 169 is not. Options 2 and 3 reach 392. Options 4 and 9 see nobody on
        // either side.
        bool attacks;
    } cases[] = {{0, -16.0f, false}, {0, -17.0f, true},  {0, -168.0f, true}, {0, -169.0f, false},
                 {0, 50.0f, false},  {1, 168.0f, true},  {1, -50.0f, false}, {2, -392.0f, true},
                 {2, -393.0f, false}, {3, 300.0f, true}, {4, 50.0f, false},  {4, -50.0f, false},
                 {9, -50.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " dx " << c.dx);
        ReliefRoom r;
        cEm55* em = r.spawn(0, c.option);
        // Height plays no part.
        r.placeAt(0, c.dx, 200.0f);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 8) > 0, c.attacks);
        // The direction bit is 1 for left. Options 4 and 9, which never attack, face right.
        EXPECT_EQ(em->movement().directionFlags & 1u, c.option == 0 || c.option == 2 ? 1u : 0u);
    }
}

TEST(cEm55, OfTwoQualifyingPlayersTheWeakerIsTargetedElseTheOneInRange) {
    const struct {
        bool zeroIn;
        uint32_t strongerFirst;  // the player the life order puts first
        uint32_t target;
    } cases[] = {{true, 0, 1}, {true, 1, 0}, {false, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zeroIn << " " << c.strongerFirst);
        ReliefRoom r;
        // The order lists the stronger player first, so the target is the last one in it that
        // qualifies: with 0 first and both in the band, player 1 is chosen.
        r.w.h.links.lifeOrder = {{c.strongerFirst, 1 - c.strongerFirst}, 2};
        cEm55* em = r.spawn(0, 1);
        // At -100 player 0 is behind a relief that faces right and drops out, whatever its place
        // in the order.
        r.placeAt(0, c.zeroIn ? 100.0f : -100.0f);
        r.placeAt(1, 120.0f);
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 8), 0);
        EXPECT_EQ(em->targetPlayer, c.target);
    }
}

TEST(cEm55, AimedShotsNeverLeaveWithinThirtyDegreesOfTheVerticalAndGoToTheFacingSide) {
    // dx, dy: the player's centre from the muzzle.
    const struct {
        uint32_t option;
        float dx, dy;
        // (20, 200) lies about 6 degrees from straight up and is pushed out to 30; straight down
        // would be 180 and is held at 150. (100, 100) gives 45 and passes unchanged.
        float angle;  // from straight up, towards the shot's side
    } cases[] = {{1, 0.0f, 100.0f, 30.0f}, {0, 0.0f, 100.0f, 30.0f}, {1, 0.0f, -100.0f, 150.0f},
                 {1, 100.0f, 100.0f, 45.0f}, {1, 20.0f, 200.0f, 30.0f}, {0, -100.0f, 0.0f, 90.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " at " << c.dx << "," << c.dy);
        ReliefRoom r;
        cEm55* em = r.spawn(0, c.option);
        r.w.h.step(2);
        const QorVec3 muzzle = em->muzzle();
        // The player is set relative to the muzzle, and the target by hand, because the shot is
        // fired directly without the relief having watched for anyone.
        r.w.h.links.player[0].registered = true;
        r.w.h.links.player[0].center = QorVec3(muzzle.x + c.dx, muzzle.y + c.dy, 0);
        em->targetPlayer = 0;
        ASSERT_TRUE(em->fireAimedShell(0));
        r.w.h.step(2);
        cEshWork* shell = em->stdShells[0].get();
        ASSERT_NE(shell, nullptr);
        const float vx = shell->getSpeed(QorObjMotion::kPositionX);
        const float vy = shell->getSpeed(QorObjMotion::kPositionY);
        // With the player straight above or below, the aim has no side of its own, so the facing
        // decides the sign of the horizontal speed.
        EXPECT_EQ(vx < 0.0f, c.option == 0);
        // Limiting the angle must not change the speed: it is 1.5 in every direction.
        EXPECT_NEAR(std::hypot(vx, vy), 1.5f, 1e-4f);
        // The arguments are horizontal, then vertical, so 0 is straight up, 90 level and 180
        // straight down, on either side.
        EXPECT_NEAR(std::atan2(std::fabs(vx), vy) * 180.0f / 3.14159265f, c.angle, 1e-3f);
    }
}

TEST(cEm55, BThrowsThreeArcsThatRiseByAboutThirtyTwoAndCFiresBurstsOfThreeFortyApart) {
    for (int32_t variant : {1, 2}) {
        SCOPED_TRACE(variant);
        ReliefRoom r;
        cEm55* em = r.spawn(variant, 1);
        r.placeAt(0, 100.0f);
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 8), 0);
        float peak = -1000.0f;
        for (int frame = 0; frame < 200; ++frame) {
            r.collectShells(*em, frame);
            // Only the first shell, key 0, is followed, and it is looked up only once a shot has
            // been seen.
            if (cEshWork* first = r.fired.empty() ? nullptr : em->stdShells[0].get())
                peak = std::max(peak, first->getPosition().y);
            r.w.h.step();
        }
        // The 200 frames hold one whole burst and no shot of a second one.
        ASSERT_EQ(r.fired.size(), 3u);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(r.fired[i].key, i);
        const int gap = r.fired[1].frame - r.fired[0].frame;
        EXPECT_EQ(r.fired[2].frame - r.fired[1].frame, gap);
        // The interval, then the five frames from "attack" to the shot.
        EXPECT_EQ(gap, (variant == 1 ? 15 : 40) + 5);
        if (variant == 1) {
            // 34 is the height the shot leaves from, 18 above the feet, so the top of the arc is
            // near y 66.
            EXPECT_NEAR(peak - 34.0f, 32.0f, 3.0f);
        }
    }
}

TEST(cEm55, OffScreenAimedAndArcReliefsAnimateButFireNothing) {
    for (int32_t variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        ReliefRoom r;
        cEm55* em = r.spawn(variant, 1);
        r.placeAt(0, 100.0f);
        // Exactly 216 from the middle of the screen already counts as off it.
        r.w.h.setCamera(QorVec3(256.0f - 216.0f, 120, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 100), 0);
        r.w.h.step(100);
        // No entry at all may exist, not even the empty link of a shell that has gone.
        EXPECT_TRUE(em->stdShells.empty());
    }
}

TEST(cEm55, WhileAPlayerStaysInRangeItFiresAgainWithoutWarningUpThenClosesWhenNoneIs) {
    ReliefRoom r;
    cEm55* em = r.spawn(0, 1);
    r.placeAt(0, 100.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 8), 0);
    EXPECT_EQ(em->closed, 0);
    std::set<uint32_t> labels;
    for (int frame = 0; frame < 600; ++frame) {
        r.collectShells(*em, frame);
        labels.insert(em->getObjSeqLabel(0));
        r.w.h.step();
    }
    // 60 warning, 5, the shot, 120 stiffness: three shots, their keys toggling.
    ASSERT_EQ(r.fired.size(), 3u);
    EXPECT_EQ(r.fired[0].key, 1u);
    EXPECT_EQ(r.fired[1].key, 0u);
    EXPECT_EQ(r.fired[1].frame - r.fired[0].frame, 185);
    // While the player stays, the face never closes between shots: neither the closing pose nor
    // the resting one is shown.
    EXPECT_EQ(labels.count(hashName("attack_end")), 0u);
    EXPECT_EQ(labels.count(hashName("stay")), 0u);
    // Now behind the relief, the player leaves the band, and the face closes before it rests.
    r.placeAt(0, -100.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_end", 200), 0);
    EXPECT_EQ(em->closed, 1);
    EXPECT_GT(r.w.stepUntilLabel(*em, "stay", 10), 0);
}

// A player who fell in the band keeps the face open; one who is not in the game at all (whose
// centre reads as the origin, here inside a left-facing band) must not.
TEST(cEm55, AFallenPlayerInTheBandKeepsItFiringButAnAbsentOneDoesNot) {
    ReliefRoom r;
    // Option 2 reaches 392 to the left, so the origin, 256 away, is inside its band; the 168 of
    // option 0 would not reach it.
    cEm55* em = r.spawn(0, 2);
    r.placeAt(0, -100.0f);
    ASSERT_FALSE(r.w.h.links.player[1].registered);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 8), 0);
    r.w.h.links.player[0].alive = false;
    // 400 frames cover two full cycles of 185, so the relief has had to decide twice whether to go
    // on; -1 means the label never came.
    EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_end", 400), -1);
    // With the fallen player out of the band only the absent one is left, and it must not hold the
    // face open.
    r.placeAt(0, 100.0f);
    EXPECT_GT(r.w.stepUntilLabel(*em, "attack_end", 200), 0);
}

TEST(cEm55, PharaohsAppearAndWatchTheirRectangleWhichWordCBitZeroMakesTallerBelow) {
    const struct {
        uint32_t wordC;
        float dx, dy;  // the player's centre from the relief's feet
        bool sees;
    } cases[] = {{0, 16.0f, 0.0f, true},    {0, 15.0f, 0.0f, false},  {0, 168.0f, 32.0f, true},
                 {0, 100.0f, 33.0f, false}, {0, 100.0f, -1.0f, false}, {1, 100.0f, -12.0f, true},
                 {1, 100.0f, -13.0f, false}, {1, 100.0f, 32.0f, true},  {1, 100.0f, 33.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wordC << " at " << c.dx << "," << c.dy);
        ReliefRoom r;
        cEm55* em = r.spawn(3, 1, c.wordC);
        r.w.h.step(2);
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("appear"));
        EXPECT_EQ(em->closed, 0);
        // The player is placed only after "appear" has been checked; the 20 steps below leave time
        // for that pose to end.
        r.placeAt(0, c.dx, c.dy);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 20) > 0, c.sees);
    }
}

TEST(cEm55, PharaohShotsFlyStraightAndStopAtWallsEFiringTwoTenApart) {
    for (int32_t variant : {3, 4}) {
        SCOPED_TRACE(variant);
        ReliefRoom r(6);
        cEm55* em = r.spawn(variant, 1);
        r.placeAt(0, 60.0f);
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 20), 0);
        float furthest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            r.collectShells(*em, frame);
            for (const auto& [key, link] : em->stdShells) {
                if (cEshWork* shell = link.get()) {
                    furthest = std::max(furthest, shell->getPosition().x);
                    // The height stays at that of the muzzle for the whole flight, which is what
                    // makes the shot straight.
                    EXPECT_FLOAT_EQ(shell->getPosition().y, 34.0f);
                }
            }
            r.w.h.step();
        }
        ASSERT_EQ(r.fired.size(), variant == 3 ? 1u : 2u);
        if (variant == 4) {
            EXPECT_EQ(r.fired[1].frame - r.fired[0].frame, 10 + 5);
        }
        // The wall's face is at x 16 x (16 + 6); the shell's box reaches 16 beyond its centre.
        EXPECT_LE(furthest, 16.0f * 22.0f - 16.0f + 0.01f);
        // After 120 frames each shell must have gone or been told to end: touching the wall
        // finishes it and does not just hold it there.
        for (const auto& [key, link] : em->stdShells) EXPECT_TRUE(link.get() == nullptr || link.get()->endRequested);
    }
}

TEST(cEm55, WordCOneHundredAndOneWaitsOneHundredAndTwentyBeforeTheFirstSearchOnly) {
    for (uint32_t wordC : {0x1u, 0x101u}) {
        SCOPED_TRACE(wordC);
        ReliefRoom r;
        cEm55* em = r.spawn(3, 1, wordC);
        r.placeAt(0, 60.0f);
        const int first = r.w.stepUntilLabel(*em, "attack_standby", 300);
        ASSERT_GT(first, 0);
        // An equality, so it checks both ways: 0x101 must wait at least 120 and 0x1 must attack
        // sooner.
        EXPECT_EQ(first >= 120, wordC == 0x101u);
        ASSERT_GT(r.w.stepUntilLabel(*em, "stay", 100), 0);
        const int next = r.w.stepUntilLabel(*em, "attack_standby", 300);
        // From the second search on the two words behave alike: 120 frames in "stay", with up to 3
        // of slack.
        EXPECT_GE(next, 120);
        EXPECT_LE(next, 123);
    }
}

TEST(cEm55, WordCGivesTheDropTablesAndTheirPointsAndPharaohsScoreNothing) {
    const struct {
        int32_t variant;
        uint32_t wordC;
        int kind;  // -1: no item
        float ahead;
        uint32_t score;
    } cases[] = {{0, 0x0, -1, 0.0f, 200},  {0, 0x1, 3, 2.0f, 200},   {3, 0x1001, 3, 2.0f, 0},
                 {4, 0x1, 3, 2.0f, 0},     {4, 0x1001, 55, 9.0f, 0}, {5, 0x1, 3, 2.0f, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " word C " << c.wordC);
        ReliefRoom r;
        cEm55* em = r.spawn(c.variant, 0, c.wordC);
        r.w.h.step(2);
        em->onDead();
        r.w.h.step();
        EXPECT_NE(em->endRequested, 0);
        EXPECT_EQ(em->workFlags & 1u, 1u);
        // A score is reported even when it is worth 0, so there is one entry for the pharaohs too.
        ASSERT_EQ(r.w.h.links.slot.scores.size(), 1u);
        EXPECT_EQ(r.w.h.links.slot.scores[0], c.score);
        ASSERT_EQ(r.w.h.links.items.size(), c.kind < 0 ? 0u : 1u);
        if (c.kind >= 0) {
            EXPECT_EQ(r.w.h.links.items[0].kind, static_cast<uint32_t>(c.kind));
            // Option 0 faces left: ahead is to the left of the centre.
            EXPECT_FLOAT_EQ(r.w.h.links.items[0].position.x, 256.0f - c.ahead);
            EXPECT_FLOAT_EQ(r.w.h.links.items[0].position.y, 32.0f);
        }
    }
}

TEST(cEm55, FrozenOpenItThawsIntoTheWarningPoseAtFrameSixAndFrozenClosedIntoStay) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        ReliefRoom r;
        cEm55* em = r.spawn(0, 1);
        if (open) {
            r.placeAt(0, 100.0f);
            ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 8), 0);
            r.w.h.step();
        } else {
            r.w.h.step(3);
        }
        ASSERT_NE(em->freezing().sprites, nullptr);
        // The frozen pose follows the state of the face and is already set before the freeze
        // starts: "frozen2" while open, "frozen0" while closed.
        EXPECT_EQ(em->freezing().sprites->freezeLabel, hashName(open ? "frozen2" : "frozen0"));
        em->startFreeze(0, 0);
        int i = 0;
        // The freeze does not have to show at once, so up to ten frames are allowed for it.
        for (; i < 10 && !em->isFrozen(); ++i) r.w.h.step();
        ASSERT_TRUE(em->isFrozen());
        for (i = 0; i < 700 && em->isFrozen(); ++i) r.w.h.step();
        ASSERT_FALSE(em->isFrozen());
        EXPECT_EQ(em->getObjSeqLabel(0), hashName(open ? "attack_standby" : "stay"));
        if (open) {
            ASSERT_NE(em->getObjSeqPlayer(0), nullptr);
            // The warning pose resumes at frame 6 and does not play again from 0; the upper bound
            // leaves room for the frames run since the thaw.
            EXPECT_GE(em->getObjSeqPlayer(0)->time, 6.0f);
            EXPECT_LE(em->getObjSeqPlayer(0)->time, 8.0f);
        }
    }
}

TEST(cEm55, TheBossRoomsPharaohIsEWhenTheLowByteIsSetWithItsWordCInLayerTen) {
    const struct {
        uint32_t optionWord;
        int32_t variant;
        int32_t wordC;
    } cases[] = {{0x0, 3, 0x1},      {0x1, 4, 0x1},      {0x100, 3, 0x101},
                 {0x10000, 3, 0x1001}, {0x10101, 4, 0x1101}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.optionWord);
        ReliefRoom r;
        cEmWork* made = createEm55PharaohRelief(nullptr, QorVec3(256, 16, 0), 1, c.optionWord);
        ASSERT_NE(made, nullptr);
        auto* relief = static_cast<cEm55*>(made);
        EXPECT_EQ(relief->variant, c.variant);
        EXPECT_EQ(relief->createWord3, c.wordC);
        EXPECT_EQ(relief->createWord1, 0);
        EXPECT_EQ(relief->layerIndex, 10);
        // The test holds no reference of its own, so a weak link is taken before stepping and
        // checked before the raw pointer is used again.
        QorTWeakPointer<cEmWork> link;
        link.assign(made);
        r.w.h.step(2);
        ASSERT_NE(link.get(), nullptr);
        EXPECT_EQ(relief->getObjSeqLabel(0), hashName("appear"));
    }
}

}  // namespace
