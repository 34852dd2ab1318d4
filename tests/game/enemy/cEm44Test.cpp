// The ice charger and the assassin: where each placement looks for a player, the dash and the
// slide and what follows them, the ledge that sends it home, the wall that turns it, and the ice.
#include "game/enemy/em44/cEm44.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEshStd.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em44::cEm44;

// Length in frames of the "appear" label. It must end by itself for the dash to follow, unlike the
// labels of 400, which the charger leaves on its own account.
constexpr int kAppearFrames = 20;

struct ChargerRoom {
    // A floor (top y 16) over columns [from, to), and walls at columns.
    explicit ChargerRoom(int from = 0, int to = 64, std::vector<int> walls = {}) {
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": {"appear": )" +
                                   std::to_string(kAppearFrames) +
                                   R"(, "exit": 10, "stay0": 400, "stay1": 400, "dash": 400, "attack_standby": 400,
            "attack": 400, "attack_end": 12, "back": 400, "back_end": 6, "fall": 400, "shell": 400,
            "shell_end": 4}})";
        w.h.loadSequence("Em_44_a.osb", sprite);
        w.h.loadSequence("Em_44_b.osb", sprite);
        std::vector<std::string> rows(14, std::string(64, ' '));
        // A wall fills rows 10 to 13 of its column, the four tiles directly above the floor. With
        // tiles of 16 units it reaches from y 16 to y 80, and column 24 spans x 384 to 400.
        for (int c : walls)
            for (size_t r = 10; r < rows.size(); ++r) rows[r][static_cast<size_t>(c)] = '#';
        std::string floor(64, ' ');
        // The column "to" itself stays empty, so the ledge is at x = to * 16: 15 gives 240 and 40
        // gives 640.
        for (int c = from; c < to; ++c) floor[static_cast<size_t>(c)] = '#';
        rows.push_back(floor);
        w.loadRows(rows);
        w.h.setCamera(QorVec3(512, 120, 0));
    }
    ~ChargerRoom() { w.h.clearLayers(); }
    cEm44* spawn(int32_t variant, uint32_t option, float x = 512.0f) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm44a : createEm44b, QorVec3(x, 16, 0), option);
        enemies.push_back(made);
        return static_cast<cEm44*>(made.get());
    }
    EnemyWorld w;
    // No test refers to it by name; what counts is its lifetime. Standing between the world and
    // the enemies, it is destroyed after the enemies and before the world.
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
};

struct AppearCase {
    uint32_t option;
    float dx;
    bool shows;
};

// For variant a the band lies around 130: option 3 misses a player at 100 and at 150. Options 0
// and 1 look to the left, 2 and 3 to the right, and 7 shows itself on neither side.
TEST(cEm44, EachOptionShowsItselfForAPlayerInItsOwnBand) {
    const AppearCase cases[] = {
        {0, -130.0f, true}, {0, 130.0f, false}, {1, -130.0f, true}, {1, 130.0f, false}, {2, 130.0f, true},
        {3, 130.0f, true},  {3, 100.0f, false}, {3, 150.0f, false}, {7, 130.0f, false}, {7, -130.0f, false},
    };
    for (const AppearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " dx " << c.dx);
        ChargerRoom r;
        cEm44* em = r.spawn(0, c.option);
        r.w.placePlayer(0, QorVec3(512.0f + c.dx, 16, 0));
        EXPECT_EQ(r.w.stepUntilLabel(*em, "appear", 30) > 0, c.shows);
        EXPECT_EQ(em->hidden, !c.shows);
        // Option 1 faces right even while it waits for a player on its left.
        if (c.option == 1) {
            // Bit 0 set means facing left, so it is set once the player on the left has been found
            // and clear while the charger still waits.
            EXPECT_EQ(c.shows ? 1u : 0u, em->movement().directionFlags & 1u);
        }
    }
}

struct RunCase {
    int32_t variant;
    float playerDx;
    float dashSpeed;
    float slide;
    int slideFrames;
};

TEST(cEm44, TheDashTurnsIntoASlideOfItsLengthAndTimeThenAWalkBackOrABackstepWithAShot) {
    // Variant a slides 96 units in 24 frames and b 206 in 48. Their players stand at 130 and 150
    // because the two variants show themselves at different distances.
    const RunCase cases[] = {{0, 130.0f, 3.75f, 96.0f, 24}, {1, 150.0f, 5.0f, 206.0f, 48}};
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.variant);
        ChargerRoom r;
        cEm44* em = r.spawn(c.variant, 3, 256.0f);
        r.w.placePlayer(0, QorVec3(256.0f + c.playerDx, 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "dash", 80), 0);
        r.w.h.step();
        EXPECT_FLOAT_EQ(em->getSpeed(QorObjMotion::kPositionX), c.dashSpeed);
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 80), 0);
        // Taken at the start of the wind-up, in which the charger stands still, so the difference
        // measured later is the slide alone.
        const float start = em->getPosition().x;
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 30), 0);
        const int glide = r.w.stepUntilLabel(*em, "attack_end", 80);
        // "attack_end" lasts 12 frames and begins that much before the slide is over: 24 - 12 = 12
        // for a, 48 - 12 = 36 for b. The 12 steps that follow complete the slide.
        EXPECT_EQ(glide, c.slideFrames - 12);
        r.w.h.step(12);
        EXPECT_NEAR(em->getPosition().x - start, c.slide, 1.0f);
        const float after = em->getPosition().x;
        ASSERT_GT(r.w.stepUntilLabel(*em, "back", 40), 0);
        if (c.variant == 0) {
            // Turned to the player it slid past, it walks back away from it.
            r.w.h.step(61);
            EXPECT_NEAR(std::fabs(after - em->getPosition().x), 120.0f, 2.5f);
        } else {
            EXPECT_TRUE(em->isShellAlive(0));
            auto* shot = dynamic_cast<EshStd::cEshStd*>(em->stdShells[0].get());
            ASSERT_NE(shot, nullptr);
            // The shot starts 12 away from the charger. The wide tolerance leaves room for a first
            // step of its flight, which is 3.5 a frame.
            EXPECT_NEAR(std::fabs(shot->getPosition().x - after), 12.0f, 6.0f);
            r.w.h.step(33);
            // The full backstep is 128 units and is finished within these 33 frames.
            EXPECT_NEAR(std::fabs(after - em->getPosition().x), 128.0f, 0.5f);
        }
    }
}

TEST(cEm44, ASlideTowardsANearLedgeIsCutToItButNeverBelowHalf) {
    // The floor ends at x 240: the slide starts some 35 short of it and covers at most 48.
    ChargerRoom r(0, 15);
    cEm44* em = r.spawn(0, 3, 160.0f);
    // The player stands at x 300, past the ledge at 240, so the dash heads for the edge.
    r.w.placePlayer(0, QorVec3(160.0f + 140.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 120), 0);
    const float start = em->getPosition().x;
    // Thirty frames outlast a's slide of 24, so the distance is final when it is read. The limit
    // of 48 is half of the full 96.
    r.w.h.step(30);
    const float moved = em->getPosition().x - start;
    EXPECT_GE(moved, 0.0f);
    EXPECT_LE(moved, 48.0f + 0.5f);
    EXPECT_LE(em->getPosition().x, 240.0f + 8.0f);
}

TEST(cEm44, AWallTurnsTheDashAndTheNextFrameItSlidesAwayFromItsGoal) {
    ChargerRoom r(0, 64, {24});
    cEm44* em = r.spawn(0, 3, 240.0f);
    r.w.placePlayer(0, QorVec3(240.0f + 130.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "appear", 30), 0);
    // Moves the goal behind the wall once the charger has appeared. The player had to start at 130
    // to be noticed, but the dash must meet the wall before it reaches its goal.
    r.w.h.links.player[0].center = QorVec3(600.0f, 32, 0);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 200), 0);
    EXPECT_NE(em->movement().directionFlags & 1u, 0u);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 40), 0);
    const float start = em->getPosition().x;
    r.w.h.step(24);
    // The slide now runs left although the player is on the right. More than 40 units of movement
    // rules out a mere rebound from the wall.
    EXPECT_LT(em->getPosition().x, start - 40.0f);
}

TEST(cEm44, ADashStoppedByALedgeStandsThenGoesHomeTurnedAboutAndShowsForThePlayerAhead) {
    // The floor ends at column 40 (x 640): the charger dashes at a player beyond it.
    ChargerRoom r(0, 40);
    cEm44* em = r.spawn(0, 3, 480.0f);
    r.w.placePlayer(0, QorVec3(480.0f + 130.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "appear", 30), 0);
    // The first position brought the charger out; this one lies 260 past the ledge at 640, so the
    // floor ends before the dash can reach its goal.
    r.w.placePlayer(0, QorVec3(900.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "dash", 80), 0);
    ASSERT_GT(r.w.stepUntilLabel(*em, "stay0", 80), 0);
    EXPECT_NEAR(em->getPosition().x, 640.0f, 12.0f);
    EXPECT_EQ(r.w.stepUntilLabel(*em, "exit", 200), 180);
    // "exit" lasts 10 frames, so after 12 the charger is back at its spawn point x 480, hidden and
    // facing left.
    r.w.h.step(12);
    EXPECT_FLOAT_EQ(em->getPosition().x, 480.0f);
    EXPECT_NE(em->movement().directionFlags & 1u, 0u);
    EXPECT_TRUE(em->hidden);
    // A player ahead of it, now to its left, brings it back in the frame it finds him.
    r.w.placePlayer(0, QorVec3(400.0f, 16, 0));
    // The player is 80 away, nearer than the 100 at which option 3 stays hidden in the band test.
    // The search after a return home therefore does not keep to that band.
    EXPECT_EQ(r.w.stepUntilLabel(*em, "appear", 4), 1);
}

TEST(cEm44, ThawedOnTheGroundItResumesItsAnimationAndInTheAirItFallsThenLooksAround) {
    ChargerRoom r;
    cEm44* em = r.spawn(0, 3, 256.0f);
    r.w.placePlayer(0, QorVec3(256.0f + 130.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "appear", 40), 0);
    // Five frames into "appear" its time is above zero, so a restored time can be told from a
    // fresh start.
    r.w.h.step(5);
    em->onFreezeStart();
    const float saved = em->savedTime;
    EXPECT_GT(saved, 0.0f);
    // Another label is played in between, so onFreezeEnd() has to bring back both the saved label
    // and its time to pass.
    em->playObjSeq(hashName("stay0"), 0);
    em->onFreezeEnd();
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("appear"));
    EXPECT_FLOAT_EQ(em->getObjSeqPlayer(0)->time, saved);

    em->setPosition(QorVec3(256, 80, 0));
    // One step in the air lets the charger lose its ground contact before onFreezeEnd() chooses
    // between resuming and falling.
    r.w.h.step();
    em->onFreezeEnd();
    r.w.h.step();
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("fall"));
    ASSERT_GT(r.w.stepUntilLabel(*em, "stay0", 60), 0);
    // It lands, waits and looks around for the player close by: a dash follows.
    EXPECT_GT(r.w.stepUntilLabel(*em, "dash", 60), 0);
}

}  // namespace

namespace {

TEST(cEm44, ADashRunsAtMostItsLongestTimeAndAFarGoalEndsItWithoutASlide) {
    ChargerRoom r;
    cEm44* em = r.spawn(0, 3, 96.0f);
    r.w.placePlayer(0, QorVec3(96.0f + 130.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "appear", 30), 0);
    // The goal is 904 away, but 180 frames at 3.75 cover 675, so time runs out first. The charger
    // then goes straight to "stay0".
    r.w.placePlayer(0, QorVec3(1000.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "dash", 60), 0);
    const float start = em->getPosition().x;
    const int frames = r.w.stepUntilLabel(*em, "stay0", 300);
    EXPECT_NEAR(frames, 181, 2);
    EXPECT_NEAR(em->getPosition().x - start, 180.0f * 3.75f, 8.0f);
}

TEST(cEm44, WithTwoPlayersInItsBandTheHealthierIsChosenInTheSameFrameAndOneAloneInTheNext) {
    int frames[2] = {0, 0};
    for (int twoPlayers = 0; twoPlayers < 2; ++twoPlayers) {
        ChargerRoom r;
        cEm44* em = r.spawn(0, 3);
        r.w.placePlayer(0, QorVec3(512.0f + 130.0f, 16, 0));
        if (twoPlayers != 0) {
            r.w.placePlayer(1, QorVec3(512.0f + 140.0f, 16, 0));
            // Puts player 1 first in the life order, so it is chosen although player 0 is nearer,
            // at 130 against 140.
            r.w.h.links.lifeOrder = {{1, 0}, 2};
        }
        frames[twoPlayers] = r.w.stepUntilLabel(*em, "appear", 30);
        EXPECT_EQ(em->target, twoPlayers != 0 ? 1u : 0u);
    }
    EXPECT_EQ(frames[0], frames[1] + 1);

    // A player alone behind it is faced in the frame it is found, a frame before the appearance
    // (option 1 waits facing right).
    ChargerRoom r;
    cEm44* em = r.spawn(0, 1);
    r.w.placePlayer(0, QorVec3(512.0f - 130.0f, 16, 0));
    int turned = -1;
    for (int i = 1; i <= 30 && turned < 0; ++i) {
        r.w.h.step();
        // Records the first frame in which it faces left. It must still be hidden then, and
        // "appear" must follow one step later.
        if ((em->movement().directionFlags & 1u) != 0) turned = i;
    }
    ASSERT_GT(turned, 0);
    EXPECT_TRUE(em->hidden);
    EXPECT_EQ(r.w.stepUntilLabel(*em, "appear", 30), 1);
}

}  // namespace

namespace {

TEST(cEm44, BsBackstepIsCutToTheRoomBehindLessEightRisesThirtyTwoAndFiresItsShotAt3Point5) {
    // The floor ends at x 640, a little less than a full backstep behind where the slide ends.
    ChargerRoom r(0, 40);
    cEm44* em = r.spawn(1, 3, 256.0f);
    r.w.placePlayer(0, QorVec3(256.0f + 150.0f, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_end", 200), 0);
    ASSERT_GT(r.w.stepUntilLabel(*em, "back", 40), 0);
    const float after = em->getPosition().x;
    // Makes sure the case is the intended one: with 128 or more behind it the backstep would not
    // be cut. With 100 of room, for example, it would cover 100 - 8 = 92.
    ASSERT_LT(640.0f - after, 128.0f);
    auto* shot = dynamic_cast<EshStd::cEshStd*>(em->stdShells[0].get());
    ASSERT_NE(shot, nullptr);
    float top = em->getPosition().y;
    float shotX = shot->getPosition().x;
    float shotStep = 0.0f;
    for (int i = 0; i < 33; ++i) {
        r.w.h.step();
        top = std::fmax(top, em->getPosition().y);
        // At i = 4 five steps have been made, hence the division by 5. The raw shot pointer is not
        // read after this frame, so the shot may end during the rest of the loop.
        if (i == 4) {
            shotStep = (shot->getPosition().x - shotX) / 5.0f;
        }
    }
    // Backwards from a left-facing charger: to the right.
    EXPECT_NEAR(em->getPosition().x - after, 640.0f - after - 8.0f, 1.0f);
    // The floor is at y 16, so a rise of 32 puts the highest point near y 48.
    EXPECT_NEAR(top - 16.0f, 32.0f, 2.0f);
    EXPECT_NEAR(std::fabs(shotStep), 3.5f, 0.01f);
}

TEST(cEm44, TheLookAroundFindsAPlayerWithin432EitherSideElseItVanishesAfterItsTime) {
    const struct {
        int32_t variant;
        float dx;
        bool dashes;
        // The 5 frames of landing come before the search, which lasts 40 for a and 30 for b. Rows
        // that dash leave this at 0 and do not read it.
        int exitFrame;  // from the landing
    } cases[] = {{0, 430.0f, true, 0}, {0, -430.0f, true, 0}, {0, 440.0f, false, 5 + 40},
                 {1, -440.0f, false, 5 + 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " dx " << c.dx);
        ChargerRoom r;
        cEm44* em = r.spawn(c.variant, 3, 512.0f);
        // Each variant first needs a player at its own distance to appear. The distance under test
        // is set later, while the charger is in the air.
        r.w.placePlayer(0, QorVec3(512.0f + (c.variant == 0 ? 130.0f : 150.0f), 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "appear", 40), 0);
        // Thawed in the air, it falls, lands and looks around.
        em->setPosition(QorVec3(512, 40, 0));
        r.w.h.step();
        em->onFreezeEnd();
        // Moved before the landing, so the look-around finds the player at the row's distance: 430
        // is inside the reach of 432 and 440 is outside.
        r.w.placePlayer(0, QorVec3(512.0f + c.dx, 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "stay0", 60), 0);
        if (c.dashes) {
            EXPECT_GT(r.w.stepUntilLabel(*em, "dash", 60), 0);
        } else {
            EXPECT_NEAR(r.w.stepUntilLabel(*em, "exit", 80), c.exitFrame, 2);
        }
    }
}

}  // namespace
