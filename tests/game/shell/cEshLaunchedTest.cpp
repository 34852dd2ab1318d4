// The shells an enemy keeps and launches again and again: the bomb's arc and bursts, the beam cut
// at a wall, the bouncing shot's hops and the mage's circle and wall, and the flights over a pit
// that would otherwise never end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/shell/cEm43Esh.h"
#include "game/shell/cEm49Esh.h"
#include "game/shell/cEm50Esh.h"
#include "game/shell/cEm54Esh.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using Em43Esh::cEm43Esh;
using Em49Esh::cEm49Esh;
using Em50Esh::cEm50Esh;
using Em54Esh::cEm54Esh;

// The lengths are kept short, so that a burst or an end animation is over well within the waits
// below.
constexpr int kBurstFrames = 10;
constexpr int kLaunchedEndFrames = 6;

// A room 64 chips wide; the floor row (y 0-16) unless there is a pit, and walls at columns.
struct LaunchedRoom {
    explicit LaunchedRoom(bool floor = true, std::vector<int> wallColumns = {}) {
        // All five sprites share one set of labels, so any shell here finds its own in it. The
        // ones that last 400 frames do not run out while a test watches.
        const std::string labels = R"({"shell": 400, "bomb": )" + std::to_string(kBurstFrames) +
                                   R"(, "fragment_shell": )" + std::to_string(kBurstFrames) +
                                   R"(, "shot_line": 12, "shell_end": )" + std::to_string(kLaunchedEndFrames) +
                                   R"(, "circle": 400, "circle_end": )" + std::to_string(kLaunchedEndFrames) +
                                   R"(, "wall": 400, "wall_end": )" + std::to_string(kLaunchedEndFrames) + "}";
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": )" + labels + "}";
        for (const char* name : {"Em_43_a.osb", "Em_43_b.osb", "Em_49_a.osb", "Em_50_c.osb", "Em_54_a.osb"})
            h.loadSequence(name, sprite);
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        std::string air(64, ' ');
        // The wall chips go into the row before it is copied, so a wall stands over all 14 air
        // rows, from y 16 to 240, and over a pit goes on through the bottom row too. Column 12
        // covers x 192 to 208.
        for (int c : wallColumns) air[static_cast<size_t>(c)] = '#';
        map.rows.assign(14, air);
        map.rows.push_back(floor ? std::string(64, '#') : air);
        h.loadMap(map);
        h.links.hasScene = true;
        h.setCamera(QorVec3(256, 120, 0));
    }
    // The layers are emptied while the harness still lives, since members are destroyed only after
    // this body has run.
    ~LaunchedRoom() { h.clearLayers(); }
    template <class T>
    T* add(T* shell) {
        h.addToLayer(shell, 14);
        return shell;
    }
    // Steps until the shell is at rest again; the frames stepped, or -1.
    int stepUntilRest(const cEshLaunched& shell, int frames = 400) {
        // The frame is stepped before the shell is asked, so a success is at least 1 and a test
        // can tell it from the -1 by "greater than 0". A shell already at rest gives 1.
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (!shell.isActive()) return i;
        }
        return -1;
    }
    cGameHarness h;
};

cEm43Esh::SPtr makeBomb(LaunchedRoom& r, int32_t variant) {
    cEm43Esh::SPtr bomb(r.add(new cEm43Esh(QorVec3(100, 64, 0), 0, variant, 0, 0, 0, 0)));
    // Height 48 in half of 40 frames means a start speed of 2 * 48 / 20 = 4.8 and a gravity of 4.8
    // / 20 = 0.24 a frame, the numbers the arc test expects.
    bomb->height = 48.0f;
    bomb->flightTime = 40.0f;
    return bomb;
}

TEST(cEm43Esh, TheArcRisesItsHeightInHalfItsTimeAndAFloorBurstStandsOnTheFloorAndShakesThePads) {
    LaunchedRoom r;
    cEm43Esh::SPtr bomb = makeBomb(r, 0);
    // Only the bomb's own part strikes; the fragments' part has no hit boxes bound.
    ASSERT_NE(bomb->getObjSeq(1), nullptr);
    EXPECT_EQ(bomb->getObjSeq(0)->hitParams, bomb->hits().params.get());
    EXPECT_EQ(bomb->getObjSeq(1)->hitParams, nullptr);
    ASSERT_TRUE(bomb->launch(QorVec3(100, 64, 0), 100.0f, 1.0f));
    r.h.step();
    // A bomb in flight refuses another launch, and the refusal must leave its arc alone: the
    // speeds below are still those of the first throw.
    EXPECT_FALSE(bomb->launch(QorVec3(100, 64, 0), 100.0f, 1.0f));
    // One frame of the arc has passed.
    EXPECT_NEAR(bomb->getSpeed(QorObjMotion::kPositionY), 4.8f - 0.24f, 1e-4f);
    EXPECT_NEAR(bomb->getAccel(QorObjMotion::kPositionY), -0.24f, 1e-4f);
    // The 100 to travel are spread over the 40 frames of the flight.
    EXPECT_NEAR(bomb->getSpeed(QorObjMotion::kPositionX), 2.5f, 1e-4f);
    float top = 0.0f;
    int topFrame = 0;
    // One frame has been stepped already, so counting from 2 makes topFrame the number of frames
    // since the launch.
    for (int i = 2; i <= 40 && bomb->burst == 0; ++i) {
        r.h.step();
        if (bomb->getPosition().y > top) {
            top = bomb->getPosition().y;
            topFrame = i;
        }
    }
    // The half unit of slack is tight: moving each frame by the speed before gravity alone would
    // peak 50.4 above the start, by the speed after it 45.6.
    EXPECT_NEAR(top, 64.0f + 48.0f, 0.5f);
    EXPECT_NEAR(topFrame, 20, 1);
    // After its 40 frames the bomb is only back at its launch height of 64 and still has to fall
    // to the floor's top at 16.
    for (int i = 0; i < 80 && bomb->burst == 0; ++i) r.h.step();
    ASSERT_EQ(bomb->burst, 1);
    EXPECT_EQ(bomb->onFloor, 1);
    // A floor burst is lifted by 8, and the matrix of the second part takes the same 8 off again,
    // so the fragments are not lifted with it.
    EXPECT_FLOAT_EQ(bomb->getPosition().y, 16.0f + 8.0f);
    EXPECT_FLOAT_EQ(bomb->getObjSeqParams(1)->m[3][1], -8.0f);
    EXPECT_EQ(bomb->getObjSeqLabel(0), hashName("bomb"));
    EXPECT_EQ(bomb->getObjSeqLabel(1), hashName("fragment_shell"));
    ASSERT_FALSE(r.h.links.vibrationCalls.empty());
    EXPECT_FLOAT_EQ(r.h.links.vibrationCalls.back().request.power, 0.5f);
    EXPECT_FLOAT_EQ(r.h.links.vibrationCalls.back().request.frames, 20.0f);
    // Back at rest where it was thrown from, ready for the next throw.
    EXPECT_GT(r.stepUntilRest(*bomb), 0);
    EXPECT_EQ(bomb->visible, 0);
    EXPECT_EQ(bomb->getPosition().y, 64.0f);
    // The second launch is accepted because the bomb has come to rest. The sign of the last
    // argument is its facing: -1 sets the lowest direction flag.
    EXPECT_TRUE(bomb->launch(QorVec3(100, 64, 0), 100.0f, -1.0f));
    EXPECT_NE(bomb->movement().directionFlags & 1u, 0u);
}

TEST(cEm43Esh, AWallBurstIsNotLiftedAndAStruckBombOnlyBreaks) {
    {
        // The wall begins at x 144. At 144 / 40 = 3.6 a frame the bomb covers the 44 to it in
        // about 12 frames, before the top of its arc at frame 20, so it meets the wall high above
        // the floor.
        LaunchedRoom r(true, {9, 10});
        cEm43Esh::SPtr bomb = makeBomb(r, 0);
        ASSERT_TRUE(bomb->launch(QorVec3(100, 64, 0), 144.0f, 1.0f));
        for (int i = 0; i < 80 && bomb->burst == 0; ++i) r.h.step();
        ASSERT_EQ(bomb->burst, 1);
        EXPECT_EQ(bomb->onFloor, 0);
        EXPECT_GT(bomb->getPosition().y, 16.0f);
        EXPECT_FLOAT_EQ(bomb->getObjSeqParams(1)->m[3][1], 0.0f);
    }
    // A new room, because the check for no vibration at the end needs a list that the burst above
    // has not written to.
    LaunchedRoom r;
    cEm43Esh::SPtr bomb = makeBomb(r, 0);
    ASSERT_TRUE(bomb->launch(QorVec3(100, 64, 0), 100.0f, 1.0f));
    r.h.step(5);
    DamageInfo blow;
    // The blow falls between two frames; the labels are read only after the next step has let the
    // shell act on it.
    bomb->onDamage(blow);
    r.h.step();
    EXPECT_EQ(bomb->burst, 0);
    // Breaking plays the fragments on the bomb's own part and leaves the second part out of it,
    // where a burst uses both.
    EXPECT_EQ(bomb->getObjSeqLabel(0), hashName("fragment_shell"));
    EXPECT_NE(bomb->getObjSeqLabel(1), hashName("fragment_shell"));
    EXPECT_TRUE(r.h.links.vibrationCalls.empty());
}

// A throw of no flight time has no arc to fly (its speeds would divide by zero): the bomb bursts
// where it was thrown from, so that its bomber gets it back.
TEST(cEm43Esh, AThrowOfNoFlightTimeBurstsWhereItStands) {
    LaunchedRoom r;
    cEm43Esh::SPtr bomb = makeBomb(r, 1);
    // This replaces the 40 frames from makeBomb and has to be set before the launch.
    bomb->flightTime = 0.0f;
    ASSERT_TRUE(bomb->launch(QorVec3(100, 64, 0), 100.0f, 1.0f));
    r.h.step(2);
    EXPECT_EQ(bomb->burst, 1);
    EXPECT_EQ(bomb->getPosition(), QorVec3(100, 64, 0));
    EXPECT_GT(r.stepUntilRest(*bomb, 60), 0);
}

TEST(LaunchedShells, FlightsOverAPitEndAsAMissOnceFarBelowTheScreen) {
    LaunchedRoom r(false);
    cEm43Esh::SPtr bomb = makeBomb(r, 1);
    cEm50Esh::SPtr shot(r.add(new cEm50Esh(QorVec3(200, 64, 0), 0)));
    // The hop settings stay untouched, as there is no floor here to hop on.
    shot->speed = 4.5f;
    ASSERT_TRUE(bomb->launch(QorVec3(100, 64, 0), 100.0f, 1.0f));
    ASSERT_TRUE(shot->launch(QorVec3(200, 64, 0), 0));
    EXPECT_GT(r.stepUntilRest(*bomb), 0);
    // Both shells fly during the first wait, so the shot may be at rest by now; the wait then
    // returns 1 and still passes.
    EXPECT_GT(r.stepUntilRest(*shot), 0);
    // A miss is no burst: nothing shakes, and both shells are back where they were launched from.
    EXPECT_EQ(bomb->burst, 0);
    EXPECT_TRUE(r.h.links.vibrationCalls.empty());
    EXPECT_EQ(bomb->getPosition().y, 64.0f);
    EXPECT_EQ(shot->getPosition().x, 200.0f);
}

// The end is measured from the origin and the scale from the muzzle, in cells of 16. With the
// origin at 96 and a wall at column 10 (x 160) the end lies at 64, and (64 - 16) / 16 gives 3
// cells. A full beam of five reaches 16 + 80 = 96, short of a wall 100 away.
struct BeamCase {
    float originX;
    int wallColumn;
    float muzzleX;
    float scale;
    float endX;  // 0: the full beam records no end
};

TEST(cEm49Esh, TheBeamIsCutAtTheFirstWallAndNeverDrawnBackwards) {
    const BeamCase cases[] = {
        {92.0f, 12, 16.0f, 5.0f, 0.0f},    // stops 100 away: the full five cells
        {96.0f, 10, 16.0f, 3.0f, 64.0f},   // 64 away
        {96.0f, 11, 16.0f, 4.0f, 80.0f},   // exactly 80 away: four, not five
        {104.0f, 7, 8.0f, 0.0f, 8.0f},     // inside the first cell
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.wallColumn);
        LaunchedRoom r(true, {c.wallColumn});
        cEm49Esh::SPtr beam(r.add(new cEm49Esh(QorVec3(c.originX, 32, 0), 0, 0)));
        beam->cellCount = 5.0f;
        ASSERT_TRUE(beam->launch(QorVec3(c.originX, 32, 0), QorVec3(c.muzzleX, 8, 0), false));
        r.h.step();
        EXPECT_TRUE(beam->isActive());
        EXPECT_FLOAT_EQ(beam->beamScale, c.scale);
        EXPECT_FLOAT_EQ(beam->beamEnd.x, c.endX);
        // A cut beam ends at the muzzle's height of 8; with no end recorded both coordinates stay
        // 0.
        EXPECT_FLOAT_EQ(beam->beamEnd.y, c.endX != 0.0f ? 8.0f : 0.0f);
        EXPECT_GT(r.stepUntilRest(*beam), 0);
        EXPECT_EQ(beam->visible, 0);
    }
}

TEST(cEm50Esh, TheShotFallsAt45DegreesAndHopsItsCountBeforeEndingAtTheNextLanding) {
    LaunchedRoom r;
    cEm50Esh::SPtr shot(r.add(new cEm50Esh(QorVec3(64, 64, 0), 0)));
    shot->speed = 4.5f;
    shot->bounceSpeed = 3.5f;
    shot->bounceGravity = 1.0f / 3.0f;
    shot->bounceHeight = 96.0f;
    shot->bounceCount = 3;
    ASSERT_TRUE(shot->launch(QorVec3(64, 64, 0), 0));
    r.h.step();
    // At 45 degrees each axis gets the speed times the cosine, about 3.18, so the 48 down to the
    // floor take the shot about 48 to the right as well.
    EXPECT_NEAR(shot->getSpeed(QorObjMotion::kPositionX), 4.5f * 0.70710678f, 1e-4f);
    EXPECT_NEAR(shot->getSpeed(QorObjMotion::kPositionY), -4.5f * 0.70710678f, 1e-4f);
    std::vector<uint32_t> hopStarts;
    uint32_t seen = 0;
    float startX = 0.0f;
    for (int i = 0; i < 400 && shot->isActive(); ++i) {
        r.h.step();
        // A hop is noticed by the change of the count. The count has to outlast the return to
        // rest: cleared in that frame, it would add a fourth entry.
        if (shot->bounces != seen) {
            seen = shot->bounces;
            hopStarts.push_back(r.h.framesStepped());
            if (seen == 1) {
                // The hop's first frame has passed.
                EXPECT_NEAR(shot->getSpeed(QorObjMotion::kPositionY), 4.5f - 1.0f / 3.0f, 1e-4f);
                startX = shot->getPosition().x;
            }
        }
    }
    EXPECT_FALSE(shot->isActive());
    ASSERT_EQ(hopStarts.size(), 3u);
    // A hop leaves the floor at 4.5 and loses 1/3 a frame: 13.5 frames up and as many down, 27 in
    // all.
    EXPECT_NEAR(static_cast<float>(hopStarts[2] - hopStarts[1]), 27.0f, 1.0f);
    // At rest it is back at its launch point; startX shows that it had really left it.
    EXPECT_NEAR(shot->getPosition().x, 64.0f, 0.01f);
    EXPECT_GT(startX, 64.0f);
}

TEST(cEm50Esh, AWallEndsTheHopsEarly) {
    // The shot lands by about x 112, and the wall begins at x 192, too near for all three hops.
    LaunchedRoom r(true, {12});
    cEm50Esh::SPtr shot(r.add(new cEm50Esh(QorVec3(64, 64, 0), 0)));
    shot->speed = 4.5f;
    shot->bounceSpeed = 3.5f;
    shot->bounceGravity = 1.0f / 3.0f;
    shot->bounceHeight = 96.0f;
    shot->bounceCount = 3;
    ASSERT_TRUE(shot->launch(QorVec3(64, 64, 0), 0));
    EXPECT_GT(r.stepUntilRest(*shot), 0);
    EXPECT_LT(shot->bounces, 3u);
}

TEST(cEm54Esh, ACancelledCircleRaisesNoWallAndAWallWornToNothingEndsEarly) {
    LaunchedRoom r;
    cEm54Esh::SPtr spell(r.add(new cEm54Esh(QorVec3(200, 16, 0), 0, 0)));
    spell->circleTime = 30.0f;
    spell->wallTime = 120.0f;
    ASSERT_TRUE(spell->startCircle(QorVec3(200, 16, 0)));
    r.h.step(10);
    spell->cancel = 1;
    r.h.step();
    EXPECT_EQ(spell->getObjSeqLabel(0), hashName("circle_end"));
    // With the 11 frames before it this runs past the circle's 30, so a circle that had ignored
    // the cancel would show its wall here.
    for (int i = 0; i < 40; ++i) {
        r.h.step();
        EXPECT_NE(spell->getObjSeqLabel(0), hashName("wall"));
    }
    EXPECT_FALSE(spell->isActive());

    spell->cancel = 0;
    ASSERT_TRUE(spell->startCircle(QorVec3(200, 16, 0)));
    int frames = 0;
    // The limit keeps a circle that raises no wall from looping for ever; the assertion after the
    // loop then reports it.
    while (spell->getObjSeqLabel(0) != hashName("wall") && frames < 60) {
        r.h.step();
        ++frames;
    }
    ASSERT_EQ(spell->getObjSeqLabel(0), hashName("wall"));
    EXPECT_EQ(spell->hits().params->life, 1.0f);
    DamageInfo blow;
    blow.damage = 0.5f;
    // Two blows of 0.5 use up the life of 1. The spell stops being active within the second call,
    // while its label changes only in the frames after it.
    spell->onDamage(blow);
    EXPECT_TRUE(spell->isActive());
    spell->onDamage(blow);
    EXPECT_FALSE(spell->isActive());
    r.h.step(2);
    EXPECT_EQ(spell->getObjSeqLabel(0), hashName("wall_end"));
    // It is gone long before its time had run.
    r.h.step(kLaunchedEndFrames + 2);
    EXPECT_EQ(spell->visible, 0);
    EXPECT_EQ(spell->hits().flags & 1u, 0u);
}

}  // namespace
