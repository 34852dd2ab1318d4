// The leaping walker: when it wakes, when a leap may start and what draws it, the two arcs, the
// wall that cancels the leap back, the one leap back that ends its leaping, the ledge that clears
// the cooldown and the freeze that sends it back to watching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemy/em29/cEm29.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr float kEm29FloorY = 128.0f;
constexpr float kEm29StartX = 512.0f;
constexpr int kCrouchFrames = 6;
constexpr int kLandFrames = 4;

const std::vector<std::pair<const char*, int>> kEm29Labels = {{"stay", 32},
                                                          {"move", 32},
                                                          {"jump_start", kCrouchFrames},
                                                          {"jump", 32},
                                                          {"jump_end", kLandFrames},
                                                          {"frozen0", 32},
                                                          {"frozen1", 32}};

struct Options {
    int wallColumn = -1;  // a wall three rows high on the floor
    int pitFrom = -1;     // the floor is cut away from this column on, and 48 lower beyond
};

struct Em29Walker {
    Em29Walker(float playerDx, float playerCentreDy, Options o = {}) {
        loadEnemySprite(w.h, "Em_29.osb", kEm29Labels);
        std::vector<std::string> rows(15, std::string(64, ' '));
        rows[7] = std::string(64, '#');
        rows[10] = std::string(64, '#');
        if (o.pitFrom >= 0) {
            for (int c = o.pitFrom; c < 64; ++c) rows[7][c] = ' ';
        }
        if (o.wallColumn >= 0) {
            for (int r = 3; r <= 6; ++r) rows[r][o.wallColumn] = '#';
        }
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kEm29StartX, 120, 0));
        place(QorVec3(kEm29StartX + playerDx, kEm29FloorY + playerCentreDy, 0));
        em = w.spawn(createEm29, QorVec3(kEm29StartX, kEm29FloorY, 0), 0);
    }
    ~Em29Walker() { w.h.clearLayers(); }
    Em29::cBody& body() { return static_cast<Em29::cBody&>(*em); }
    // The player's centre at the point.
    void place(QorVec3 centre) { w.placePlayer(0, QorVec3(centre.x, centre.y - 16.0f, 0)); }
    bool is(const char* label) const { return em->getObjSeqLabel(0) == hashName(label); }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm29, ItWakesForAPlayerWithinItsReachOnTheFloorAndWalksSixteenFramesBeforeALeap) {
    for (float dx : {143.9f, -143.9f, 144.0f}) {
        SCOPED_TRACE(dx);
        Em29Walker s(dx, 16.0f);
        const int woke = s.w.stepUntilLabel(*s.em, "move", 60);
        EXPECT_EQ(woke > 0, std::fabs(dx) < 144.0f);
        if (woke < 0) continue;
        // Now a player close ahead: the leap waits for the cooldown all the same.
        int frames = 1;
        for (; frames < 40 && !s.is("jump_start"); ++frames) {
            s.place(QorVec3(s.em->getPosition().x + 30.0f * s.em->mirrorX(), kEm29FloorY + 16.0f, 0));
            s.w.h.step();
        }
        EXPECT_EQ(frames, 17);
        EXPECT_NEAR(std::fabs(s.em->getPosition().x - kEm29StartX), 16 * 2.6f, 0.01f);
    }
}

TEST(cEm29, APlayerWithinTheLeapBoxDrawsTheLeapOnceTheCooldownIsSpent) {
    const struct {
        float dx, dy;  // the player's centre from the walker's feet, ahead of it positive
        bool leaps;
    } cases[] = {{63, 95, true}, {64, 95, false}, {-63, 95, true}, {63, 96, false}, {63, -95, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Em29Walker s(100, 16);
        ASSERT_GT(s.w.stepUntilLabel(*s.em, "move", 60), 0);
        s.body().jumpCooldown = 0.0f;
        const float facing = s.em->mirrorX();
        bool leapt = false;
        for (int i = 0; i < 10 && !leapt; ++i) {
            const QorVec3 at = s.em->getPosition();
            s.place(QorVec3(at.x + c.dx * facing, at.y + c.dy, 0));
            s.w.h.step();
            leapt = s.is("jump_start");
        }
        EXPECT_EQ(leapt, c.leaps);
        // Behind it, it turns to the player before it crouches.
        if (leapt) {
            EXPECT_EQ(s.em->mirrorX(), c.dx > 0 ? facing : -facing);
        }
    }
}

// The y and x steps of the airborne frames of the next leap, from its crouch on.
struct Arc {
    std::vector<float> dy;
    std::vector<float> dx;
};
Arc nextArc(Em29Walker& s, int frames = 200) {
    Arc arc;
    for (int i = 0; i < frames; ++i) {
        const QorVec3 before = s.em->getPosition();
        s.w.h.step();
        if (!s.is("jump")) {
            if (!arc.dy.empty()) break;
            continue;
        }
        const QorVec3 at = s.em->getPosition();
        arc.dy.push_back(at.y - before.y);
        arc.dx.push_back(at.x - before.x);
    }
    return arc;
}

TEST(cEm29, TheLeapAndTheFlatterLeapBackFollowTheirArcsAndTheLeapBackEndsItsLeaping) {
    Em29Walker s(50, 16);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "jump_start", 60), 0);
    const Arc leap = nextArc(s);
    ASSERT_GE(leap.dy.size(), 3u);
    EXPECT_NEAR(leap.dy[0], 5.0f, 1e-3f);
    EXPECT_NEAR(leap.dy[1], 4.7f, 1e-3f);
    EXPECT_NEAR(leap.dy[2], 4.4f, 1e-3f);
    EXPECT_NEAR(std::fabs(leap.dx[1]), 2.0f, 1e-3f);
    // Landed: it stands its wait, turns to the player and leaps back.
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "jump_end", 10), 0);
    const Arc back = nextArc(s, 60);
    ASSERT_GE(back.dy.size(), 2u);
    EXPECT_NEAR(back.dy[0], 2.8f, 1e-3f);
    EXPECT_NEAR(back.dy[1], 2.57f, 1e-3f);
    EXPECT_NEAR(std::fabs(back.dx[1]), 4.0f, 1e-3f);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "move", 30), 0);
    EXPECT_TRUE(s.body().jumpDisabled);
    // However close the player comes, it only walks.
    for (int i = 0; i < 120; ++i) {
        const QorVec3 at = s.em->getPosition();
        s.place(QorVec3(at.x + 10.0f * s.em->mirrorX(), at.y + 16.0f, 0));
        s.w.h.step();
        ASSERT_FALSE(s.is("jump_start")) << i;
    }
}

TEST(cEm29, AWallMetInTheLeapTurnsItAndSkipsTheLeapBack) {
    // The player stands past a wall close to the right.
    Em29Walker s(60, 16, Options{.wallColumn = 35});
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "jump_start", 60), 0);
    const Arc leap = nextArc(s);
    ASSERT_FALSE(leap.dx.empty());
    EXPECT_GT(leap.dx.front(), 0.0f);
    EXPECT_LT(*std::min_element(leap.dx.begin(), leap.dx.end()), 0.0f);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "move", 60), 0);
    EXPECT_FALSE(s.body().jumpDisabled);
}

TEST(cEm29, WalkingOffALedgeSpendsTheCooldownSoALeapFollowsTheLanding) {
    // The floor ends 32 ahead; the lower floor lies 48 below. The player waits down there.
    Em29Walker s(140, -32, Options{.pitFrom = 34});
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "move", 60), 0);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "jump", 30), 0);
    EXPECT_EQ(s.body().jumpCooldown, 0.0f);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "jump_end", 60), 0);
    // Its landing animation (seen over a frame after its end), its stand of 15 frames, and then
    // the player close by draws the leap at once.
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "jump_start", 40), kLandFrames + 1 + 15);
}

TEST(cEm29, AFreezeEndsInWatchingUntilAPlayerIsInReachAgain) {
    Em29Walker s(100, 16);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "move", 60), 0);
    s.w.h.step(3);
    s.place(QorVec3(s.em->getPosition().x + 400.0f, kEm29FloorY + 16.0f, 0));
    s.em->startFreeze(0, 0);
    s.w.h.step();
    ASSERT_TRUE(s.em->isFrozen());
    s.em->stopCoroutines(cHitWork::kGroupFreeze);
    s.w.h.step(30);
    EXPECT_TRUE(s.is("stay"));
    const float x = s.em->getPosition().x;
    s.w.h.step(30);
    EXPECT_EQ(s.em->getPosition().x, x);
    s.place(QorVec3(x - 100.0f, kEm29FloorY + 16.0f, 0));
    EXPECT_GT(s.w.stepUntilLabel(*s.em, "move", 3), 0);
}

}  // namespace
