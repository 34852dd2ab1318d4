// Boss 08's swarm shells and their controller: the moves of one shell as a table, the live
// count, and the controller's formations, its end with its owner and its catch.
#include "game/boss/bs08/cBs08Esh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/boss/bs08/Bs08SwarmCount.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/bs08/cBs08EshController.h"
#include "tests/game/boss/Bs08World.h"

namespace {

using Bs08::cBs08;
using Bs08Esh::cBs08Esh;
using Bs08Esh::cBs08EshController;
using Bs08Esh::EllipseMoveParams;

constexpr float kCamX = Bs08World::kCameraX;
constexpr float kCamY = Bs08World::kCameraY;

bool destroying(const cBs08Esh& s) { return s.endRequested != 0 || s.getObjSeqLabel(0) == hashName("shell_end"); }

TEST(cBs08Esh, MovesOfOneShell) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    const int32_t before = Bs08::liveSwarmShellCount;
    struct Case {
        const char* name;
        QorVec3 at;
        int32_t mode;
        // Frames after which the shell is leaving (-1: still flying at the end).
        int leavesBy;
        int frames;
    };
    const Case cases[] = {
        {"linear off screen", QorVec3(kCamX + 300.0f, kCamY, 0.0f), cBs08Esh::kLinear, 1, 3},
        {"wave off screen", QorVec3(kCamX - 300.0f, kCamY, 0.0f), cBs08Esh::kWave, 1, 3},
        {"linear on screen", QorVec3(kCamX, kCamY, 0.0f), cBs08Esh::kLinear, -1, 30},
        // Moving left at 5 from 150 inside the edge, it is out after 32 frames but only
        // tested again when its first wave of 60 is over.
        {"wave leaving", QorVec3(kCamX - 60.0f, kCamY, 0.0f), cBs08Esh::kWave, 62, 70},
    };
    for (const Case& c : cases) {
        cBs08Esh* s = cBs08Esh::create(boss.get(), c.at, c.mode, cBs08Esh::kFlyShot, boss->params, -1.0f,
                                       cBs08::kOsbName, true);
        ASSERT_NE(s, nullptr);
        cBs08Esh::SPtr hold(s);
        int left = -1;
        float minY = c.at.y, maxY = c.at.y;
        for (int f = 1; f <= c.frames; ++f) {
            w.h.step();
            if (!destroying(*s)) {
                minY = std::min(minY, s->getPosition().y);
                maxY = std::max(maxY, s->getPosition().y);
            }
            if (left < 0 && destroying(*s)) left = f;
        }
        if (c.leavesBy < 0) EXPECT_EQ(left, -1) << c.name;
        else EXPECT_TRUE(left > 0 && left <= c.leavesBy && left >= c.leavesBy - 1) << c.name << " " << left;
        if (std::string(c.name) == "wave leaving") {
            // One wave dips 12 below the line and rises 12 above it.
            EXPECT_NEAR(minY, c.at.y - 12.0f, 0.5f);
            EXPECT_NEAR(maxY, c.at.y + 12.0f, 0.5f);
        }
        s->startOnDestroy();
    }
    w.h.step(30);
    EXPECT_EQ(Bs08::liveSwarmShellCount, before);
}

TEST(cBs08Esh, EllipseRunsTheHalfArcThenTurnsAwayFromTheAxis) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    struct Case {
        float ySide;
        float radiusX;
    };
    for (const Case& c : {Case{1.0f, 80.0f}, Case{-1.0f, 80.0f}, Case{1.0f, 0.0f}}) {
        const QorVec3 centre(kCamX, kCamY, 0.0f);
        cBs08Esh::SPtr s(cBs08Esh::create(boss.get(), centre + QorVec3(-80.0f, c.ySide * 1.0f, 0.0f),
                                          cBs08Esh::kManual, cBs08Esh::kSwarm, boss->params, 1.0f, cBs08::kOsbName,
                                          true));
        ASSERT_TRUE(s);
        EllipseMoveParams arc;
        arc.centre = centre;
        arc.radiusX = c.radiusX;
        arc.radiusY = 64.0f;
        arc.direction = 1.0f;
        arc.ySide = c.ySide;
        arc.speed = 5.0f;
        s->startManualEllipseMove(arc);
        float farthest = 0.0f;
        int f = 0;
        for (; f < 200 && !destroying(*s); ++f) {
            w.h.step();
            const QorVec3 p = s->getPosition();
            EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
            farthest = std::max(farthest, c.ySide * (p.y - centre.y));
        }
        ASSERT_TRUE(destroying(*s)) << c.ySide << " " << c.radiusX;
        const QorVec3 p = s->getPosition();
        if (c.radiusX == 0.0f) {
            // No width: straight off, away from its side.
            EXPECT_NEAR(p.x, centre.x - 80.0f, 0.01f);
            EXPECT_GT(-c.ySide * (p.y - centre.y), 120.0f);
        } else {
            // Over the arc's top to the far end, then straight on past the axis and away.
            EXPECT_GT(farthest, 50.0f);
            EXPECT_NEAR(p.x, centre.x + 80.0f, 12.0f);
            EXPECT_GT(-c.ySide * (p.y - centre.y), 120.0f);
        }
        s->startOnDestroy();
        w.h.step(20);
    }
}

TEST(cBs08Esh, TargetMovesAndTheDeceleratingBurst) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    const QorVec3 at(kCamX, kCamY, 0.0f);
    cBs08Esh::SPtr stays(cBs08Esh::create(boss.get(), at, cBs08Esh::kManual, cBs08Esh::kSwarm, boss->params, 1.0f,
                                          cBs08::kOsbName, true));
    cBs08Esh::SPtr ends(cBs08Esh::create(boss.get(), at, cBs08Esh::kManual, cBs08Esh::kSwarm, boss->params, 1.0f,
                                         cBs08::kOsbName, true));
    stays->startManualTargetMove(at + QorVec3(30.0f, -20.0f, 0.0f), false, 10.0f);
    // Straight above: only the y move counts.
    ends->startManualTargetMove(at + QorVec3(0.0f, 40.0f, 0.0f), true, 10.0f);
    w.h.step(12);
    EXPECT_NEAR(stays->getPosition().x, at.x + 30.0f, 0.01f);
    EXPECT_NEAR(stays->getPosition().y, at.y - 20.0f, 0.01f);
    EXPECT_FALSE(destroying(*stays));
    EXPECT_TRUE(destroying(*ends));
    EXPECT_NEAR(ends->getPosition().y, at.y + 40.0f, 0.01f);
    // A burst of no length ends where it is.
    stays->startManualDeceleMove(QorVec3(), 15.0f);
    w.h.step(2);
    EXPECT_TRUE(destroying(*stays));
    EXPECT_NEAR(stays->getPosition().x, at.x + 30.0f, 0.01f);
    w.h.step(20);
}

TEST(cBs08Esh, StickEndsWithoutItsLastAnimation) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    cBs08Esh::SPtr s(cBs08Esh::create(boss.get(), QorVec3(kCamX, kCamY, 0.0f), cBs08Esh::kManual, cBs08Esh::kSwarm,
                                      boss->params, 1.0f, cBs08::kOsbName, true));
    s->becomeStick();
    EXPECT_TRUE(s->isStick);
    EXPECT_EQ(s->getObjSeqLabel(0), hashName("stick"));
    s->startOnDestroy();
    w.h.step();
    EXPECT_NE(s->endRequested, 0);
}

TEST(cBs08EshController, FormationsOfBothPatterns) {
    for (int32_t mode : {cBs08EshController::kModeS, cBs08EshController::kModeC}) {
        Bs08World w;
        cBs08::SPtr boss = w.spawn();
        // Larger formations than the seven places: the extras sit near the centre.
        boss->params.words[Bs08Param::kSCount] = 9;
        boss->params.words[Bs08Param::kCCount] = 9;
        cBs08EshController::SPtr c(cBs08EshController::create(boss.get(), mode));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->swarmState, 1);
        int f = 0;
        while (c->swarmState == 1 && f < 100) {
            w.h.step();
            ++f;
            if (mode == cBs08EshController::kModeC && c->swarmState == 1 && !c->shellList.empty()) {
                cBs08Esh* front = c->shellList.front().get();
                ASSERT_NE(front, nullptr);
                EXPECT_FLOAT_EQ(std::fabs(front->getSpeed(QorObjMotion::kPositionY)), 1.2f);
            }
        }
        EXPECT_EQ(c->swarmState, 0);
        // The stick first, then a shell every third frame.
        EXPECT_EQ(f, 3 + 9 * 3);
        ASSERT_EQ(c->formationOffsets.size(), 9u);
        ASSERT_EQ(c->shellList.size(), 9u);
        ASSERT_NE(c->stickShell.get(), nullptr);
        const QorVec3 centre = boss->getPosition() + boss->movement().centerOffset;
        // Every path of the test's poses has the same seven places.
        for (size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(c->formationOffsets[k].x, cBs08::flyPaths[0][k].x);
            EXPECT_EQ(c->formationOffsets[k].y, cBs08::flyPaths[0][k].y - 36.0f);
        }
        for (size_t k = 7; k < 9; ++k) {
            EXPECT_LE(std::fabs(c->formationOffsets[k].x), 32.0f);
            EXPECT_LE(std::fabs(c->formationOffsets[k].y), 32.0f);
            if (mode == cBs08EshController::kModeC) {
                EXPECT_EQ(c->formationOffsets[k].y > 0.0f, k % 2 == 0) << k;
            }
        }
        if (mode == cBs08EshController::kModeS) {
            w.h.step();
            cBs08Esh* first = c->shellList.front().get();
            EXPECT_NEAR(first->getPosition().x, boss->getPosition().x + c->formationOffsets[0].x, 0.2f);
            EXPECT_NEAR(c->stickShell.get()->getPosition().y, boss->getPosition().y + 36.0f, 0.2f);
        } else {
            (void)centre;
            cBs08Esh* first = c->shellList.front().get();
            EXPECT_EQ(first->getSpeed(QorObjMotion::kPositionY), 0.0f);
        }
        c->release();
        w.h.step(20);
    }
}

TEST(cBs08EshController, OwnerGoneEndsItThatFrame) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    cBs08EshController::SPtr c(cBs08EshController::create(boss.get(), cBs08EshController::kModeS));
    w.h.step(10);
    boss->requestEnd();
    boss = nullptr;
    w.h.step();
    EXPECT_NE(c->endRequested, 0);
}

TEST(cBs08EshController, ReturnShotsAndTheCatch) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    // A mode without a pattern idles: the test calls the swarm back by itself.
    cBs08EshController::SPtr c(cBs08EshController::create(boss.get(), 9));
    w.h.step();
    const QorVec3 target = boss->getPosition() + boss->movement().centerOffset;
    c->startShellsReturn(target);
    std::vector<int> shots;
    int f = 0;
    for (; c->swarmState != 4 && f < 400; ++f) {
        w.h.step();
        for (cBs08Esh* s : w.shells())
            if (Bs08World::firstSight(*s)) shots.push_back(f);
    }
    ASSERT_EQ(c->swarmState, 4);
    ASSERT_GT(shots.size(), 7u);
    EXPECT_EQ(shots[0], 0);
    // The interval shrinks with every shot, the first included: 24, 19.2 ... frames apart (and
    // the frame the gate opens in), never two in a frame.
    EXPECT_EQ(shots[1] - shots[0], 25);
    EXPECT_EQ(shots[2] - shots[1], 21);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1);
    EXPECT_EQ(c->shellList.size(), 7u);
    EXPECT_EQ(c->returnOffsets.size(), 7u);
    // Those past the seven have flown into the centre and gone.
    w.h.step(5);
    EXPECT_EQ(w.shells().size(), 7u);
    c->catchGo = true;
    w.h.step();
    ASSERT_NE(c->stickShell.get(), nullptr);
    int stick = 1;
    while (c->swarmState == 4 && stick < 40) {
        w.h.step();
        ++stick;
    }
    // 18 frames of flight, then its end and its removal.
    EXPECT_GE(stick, 18);
    EXPECT_LE(stick, 21);
    c->startCatchDiffusion();
    w.h.step();
    EXPECT_EQ(c->swarmState, 5);
    EXPECT_TRUE(c->shellList.empty());
    w.h.step(16);
    EXPECT_EQ(c->swarmState, 0);
    c->release();
    w.h.step(20);
    EXPECT_TRUE(w.shells().empty());
}

}  // namespace
