// The swaying faller: its swing's amplitudes, the rise off the screen and the random shift, a
// volley that waits for its last member and comes down staggered, its aim at the generator's
// player, and the ways it ends.
#include "game/shell/cEm61Esh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/QorHashName.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Em61Esh::cEm61Esh;
using Em61Esh::cEshEm61Controller;

using Params = float[cEm61Esh::kParamCount];
// The fourth value is the width of the random shift and the last the coefficient of the swing; the
// tests below replace these two. The first, 6, comes back as the rise per frame.
constexpr Params kParamsC = {6.0f, 60.0f, 90.0f, 96.0f, 60.0f, 48.0f, 96.0f, 22.0f, 0.75f};

struct FallerRoom {
    FallerRoom() {
        loadEnemySprite(w.h, "Em_61_a.osb", {{"shell", 400}, {"shell_end", 4}});
        // A map with no floor or wall, so only damage, a touch or the edge of the screen can end a
        // faller.
        w.loadRows(std::vector<std::string>(15, std::string(64, ' ')));
        w.h.setCamera(QorVec3(256, 120, 0));
        w.placePlayer(0, QorVec3(300, 16, 0));
        w.placePlayer(1, QorVec3(200, 16, 0));
    }
    // The test's own holds go first, then the layers are emptied, while the controller and the
    // world still exist.
    ~FallerRoom() {
        kept.clear();
        w.h.clearLayers();
    }
    // A faller fired hidden skips the rise and sways down at once. The index is its place in the
    // volley and target the player it aims at. Params is passed as a reference to an array, so its
    // length is checked at compile time.
    cEm61Esh* fire(bool hidden, QorVec3 at, int32_t index = 0, uint32_t target = 0, const Params& params = kParamsC,
                   bool withController = true) {
        cEm61Esh::SPtr made(new cEm61Esh(at, hidden, params, 1.0f, index, "Em_61_a.osb", 0,
                                         withController ? controller : cEshEm61Controller::SPtr(), 0, target));
        // Joining the volley is a separate step after construction; the controller lets nobody
        // down until its last member has left the screen.
        if (withController) controller->add(made.get());
        kept.push_back(made);
        return made.get();
    }
    EnemyWorld w;
    cEshEm61Controller::SPtr controller{new cEshEm61Controller()};
    std::vector<cEm61Esh::SPtr> kept;
};

TEST(cEm61Esh, TheSwingCoversItsTurnDistancesAndFloatsUpAtEachTurn) {
    for (float coefficient : {0.75f, 1.0f}) {
        SCOPED_TRACE(coefficient);
        FallerRoom r;
        Params params = {6.0f, 60.0f, 90.0f, 96.0f, 60.0f, 48.0f, 96.0f, 22.0f, coefficient};
        cEm61Esh* f = r.fire(false, QorVec3(256, 52, 0), 0, 0, params);
        float highest = -10.0f;
        float lowest = 10.0f;
        // swayVelocity can be asked for any time without a step. The count of a faller starts at
        // 10, so 11 is the first time it would use, and the span includes the turn at 60.
        for (int t = 11; t <= 130; ++t) {
            float vx = 0.0f;
            float vy = 0.0f;
            float vp = 0.0f;
            f->swayVelocity(static_cast<float>(t), vx, vy, vp);
            highest = std::max(highest, vy);
            lowest = std::min(lowest, vy);
        }
        // The two sideways amplitudes stand as 1 to 2, like the turn distances of 48 and 96 among
        // the parameters.
        EXPECT_NEAR(f->ampX, 1.2249f, 1e-4f);
        EXPECT_NEAR(f->ampXPL, 2.4497f, 1e-4f);
        EXPECT_NEAR(f->ampY, 0.5614f, 1e-4f);
        if (coefficient == 0.75f) {
            // The vertical speed swings by ampY around -0.75 * ampY: at most 0.5614 * 0.25 =
            // 0.1403 upwards, at least 0.5614 * -1.75 = -0.9824.
            EXPECT_NEAR(highest, 0.1403f, 1e-4f);
            EXPECT_NEAR(lowest, -0.9824f, 1e-4f);
        } else {
            // With a coefficient of 1 the top of the swing is 0.5614 * (1 - 1) = 0, so it does not
            // float up at all.
            EXPECT_LE(highest, 0.0f);
        }
    }
}

TEST(cEm61Esh, ItRisesOffTheScreenThenHidesShiftedByOneOfItsSteps) {
    // The draw picks one of 13 places, 8 apart, across the range of 96: 0 gives -48, 6 the middle,
    // 12 gives +48, and 13 wraps round to -48. A range of 0 leaves it where it was, whatever the
    // draw.
    const struct {
        uint32_t draw;
        float range;
        float dx;
    } cases[] = {{0, 96.0f, -48.0f}, {6, 96.0f, 0.0f}, {12, 96.0f, 48.0f}, {13, 96.0f, -48.0f}, {5, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.draw << " range " << c.range);
        FallerRoom r;
        Params params = {6.0f, 60.0f, 90.0f, c.range, 60.0f, 48.0f, 96.0f, 22.0f, 0.75f};
        // Sets the next random draw, so it has to come before the faller is made and stepped.
        setNextGameDraw(c.draw);
        cEm61Esh* f = r.fire(false, QorVec3(256, 52, 0), 0, 0, params);
        float y = 52.0f;
        int rising = 0;
        while (f->active != 0 && rising < 60) {
            r.w.h.step();
            // The frame in which it hides is not measured: its position is then shifted instead of
            // raised by 6.
            if (f->active != 0) {
                EXPECT_FLOAT_EQ(f->getPosition().y - y, 6.0f);
                y = f->getPosition().y;
                ++rising;
            }
        }
        // Its last frame on screen took it past the top.
        EXPECT_GE(y, 240.0f);
        EXPECT_EQ(f->visible, 0);
        // While hidden it takes no part in the hits either.
        EXPECT_EQ(f->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_FLOAT_EQ(f->getPosition().x, 256.0f + c.dx);
        EXPECT_FLOAT_EQ(f->getPosition().y, y - 12.0f);
    }
}

TEST(cEm61Esh, AVolleyWaitsForItsLastRiserThenFallsSixtyAndNinetyApart) {
    FallerRoom r;
    std::vector<cEm61Esh*> volley;
    std::vector<int> shown(3, -1);
    int lastGone = -1;
    for (int frame = 1; frame <= 400; ++frame) {
        // Three shots 10 frames apart, with the places 0, 1 and 2 taken from the size of the list
        // before each is added.
        if (frame == 1 || frame == 11 || frame == 21)
            volley.push_back(r.fire(false, QorVec3(256, 52, 0), static_cast<int32_t>(volley.size())));
        r.w.h.step();
        if (volley.size() == 3 && lastGone < 0 && volley[2]->active == 0) lastGone = frame;
        for (size_t i = 0; i < volley.size(); ++i) {
            // Nothing is noted before the last one has gone, because a faller is active while it
            // rises too and would be taken for one coming down.
            if (shown[i] < 0 && lastGone > 0 && volley[i]->active != 0) shown[i] = frame;
        }
    }
    ASSERT_GT(lastGone, 0);
    EXPECT_EQ(shown[0] - lastGone, 61);
    EXPECT_EQ(shown[1] - shown[0], 90);
    // The last riser is walked after the others, so its sleep began a frame before theirs.
    EXPECT_EQ(shown[2] - shown[0], 179);
    // By frame 400 the three have come down, and the controller must have let go of them.
    EXPECT_TRUE(r.controller->shells.empty());
}

TEST(cEm61Esh, ItAimsAtTheGeneratorsPlayerAndReaimsOnlyAtATurn) {
    FallerRoom r;
    // Player 1 is to the left, player 0 to the right.
    cEm61Esh* f = r.fire(true, QorVec3(256, 200, 0), 0, 1);
    r.w.h.step(2);
    // Player 1 at x 200 gives -1. Player 0 at 300 would give +1, so the target number is really
    // used.
    EXPECT_EQ(f->side, -1.0f);
    // The player jumps to the other side in mid-swing; the side may change only at the next turn.
    r.w.h.links.player[1].center = QorVec3(400, 32, 0);
    int flipped = 0;
    for (int frame = 3; frame <= 80 && flipped == 0; ++frame) {
        r.w.h.step();
        if (f->side == 1.0f) flipped = frame;
    }
    // t starts at 10 and turns at 60.
    EXPECT_EQ(flipped, 50);
}

TEST(cEm61Esh, DamageKillsWithItsScoreAndTouchesAndTheScreensEdgeEndItQuietly) {
    enum How { kDamage, kGuard, kTouch, kLeave, kNoController };
    for (How how : {kDamage, kGuard, kTouch, kLeave, kNoController}) {
        SCOPED_TRACE(how);
        FallerRoom r;
        cEm61Esh* f = r.fire(true, QorVec3(256, 120, 0), 0, 0, kParamsC, how != kNoController);
        // Watches for the faller being freed without holding it.
        QorTWeakPointer<cEm61Esh> alive(f);
        r.w.h.step(2);
        if (how == kDamage) {
            DamageInfo blow;
            blow.damage = 1.0f;
            f->onDamage(blow);
        } else if (how == kGuard) {
            f->onBrokenByGuard();
        } else if (how == kTouch) {
            AttackInfo touch;
            f->onHitTarget(touch);
        } else if (how == kLeave) {
            r.w.h.setCamera(QorVec3(256, 400, 0));
        }
        // Drops the room's own hold, so that the faller is freed when its layer lets go of it.
        r.kept.clear();
        // Without a controller the frame of "shell_end" is not looked for, and f is not touched
        // again after the hold is dropped.
        if (how != kNoController) {
            r.w.h.step();
            EXPECT_EQ(f->getObjSeqLabel(0), hashName("shell_end"));
        }
        // Six frames outlast the 4 of "shell_end", so the faller must be gone by then.
        r.w.h.step(6);
        EXPECT_EQ(alive.get(), nullptr);
        // Only damage scores, and with a single entry of 100; the four other ends leave the list
        // empty.
        EXPECT_EQ(r.w.h.links.slot.scores, how == kDamage ? std::vector<uint32_t>{100} : std::vector<uint32_t>{});
    }
}

}  // namespace
