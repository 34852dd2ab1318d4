// The candles' shells: the flame's flight, the drop's and the fireball's burn on the floor, the
// two lines of ground fire and what stops them, what puts a shell out, and a fall into a pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/shell/cEm04Esh.h"
#include "game/shell/cEm04FireEsh.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em04Esh::cEm04Esh;
using Em04Esh::cEm04FireEsh;

struct Room {
    explicit Room(std::vector<std::string> rows) {
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
    }
    ~Room() { w.h.clearLayers(); }
    cEm04Esh::SPtr fire(int32_t variant, QorVec3 at, uint32_t dirFlags = 0) {
        cEm04Esh::SPtr shell(new cEm04Esh(at, dirFlags, variant, 0));
        w.h.addToLayer(shell.get(), 16);
        return shell;
    }
    std::vector<cEm04FireEsh*> pieces() {
        std::vector<cEm04FireEsh*> out;
        for (QorTaskNode* t : w.h.tasksOf(14))
            if (auto* p = dynamic_cast<cEm04FireEsh*>(t)) out.push_back(p);
        return out;
    }
    // Steps until the shell shows its end (at most frames): the frames stepped, or -1.
    int stepUntilEnd(cEm04Esh& shell, int frames) { return stepUntilLabel(shell, "shell_end", frames); }
    int stepUntilLabel(cWork& work, const char* label, int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (work.getObjSeqLabel(0) == hashName(label)) return i;
        }
        return -1;
    }
    EnemyWorld w;
};

// Rows of 64 cells; the floor's top is at y 16.
std::vector<std::string> floorWith(std::string bottom) {
    return {std::string(64, ' '), std::string(64, ' '), std::string(64, ' '), std::string(64, ' '),
            std::move(bottom)};
}

TEST(cEm04Esh, TheFlameFliesFiveThirdsAFrameAndEnds320Away) {
    for (uint32_t dir : {0u, 1u}) {
        Room r(floorWith(std::string(64, '#')));
        cEm04Esh::SPtr flame = r.fire(cEm04Esh::kVariantFlame, QorVec3(512, 60, 0), dir);
        r.w.h.step(31);
        const float x30 = flame->getPosition().x;
        r.w.h.step(30);
        EXPECT_NEAR(std::fabs(flame->getPosition().x - x30), 50.0f, 0.01f);
        const int end = r.stepUntilEnd(*flame, 300);
        ASSERT_GT(end, 0);
        EXPECT_NEAR(std::fabs(flame->getPosition().x - 512.0f), 320.0f, 5.0f / 3.0f);
        r.w.h.step(kShellEndFrames + 1);
        EXPECT_NE(flame->endRequested, 0);
    }
}

TEST(cEm04Esh, TheDropBurnsSixtyFramesOnTheFloorAndMakesNoFire) {
    Room r(floorWith(std::string(64, '#')));
    cEm04Esh::SPtr drop = r.fire(cEm04Esh::kVariantDrop, QorVec3(512, 40, 0));
    int landed = 0;
    while (!drop->isOnGround() && landed < 100) {
        r.w.h.step();
        ++landed;
    }
    ASSERT_LT(landed, 100);
    EXPECT_NEAR(r.stepUntilEnd(*drop, 100), 60, 1);
    r.w.h.step(kShellEndFrames + 2);
    EXPECT_NE(drop->endRequested, 0);
    EXPECT_TRUE(r.pieces().empty());
}

// Steps the fireball out and its fire to the end; every piece's x, in the order lit, and the
// frame each was lit in.
struct Spread {
    std::vector<float> xs;
    std::vector<int> frames;
};
Spread spreadFire(Room& r, cEm04Esh& fireball) {
    Spread s;
    // Pieces are told apart by their place: a freed piece's memory may hold the next one.
    for (int i = 0; i < 200; ++i) {
        r.w.h.step();
        for (cEm04FireEsh* p : r.pieces()) {
            const float x = p->getPosition().x;
            if (std::find(s.xs.begin(), s.xs.end(), x) != s.xs.end()) continue;
            s.xs.push_back(x);
            s.frames.push_back(i);
        }
    }
    EXPECT_NE(fireball.endRequested, 0);
    return s;
}

TEST(cEm04Esh, TheFireballSpreadsTwoLinesOfFireThatStopAtAWallOrAGap) {
    Room open(floorWith(std::string(64, '#')));
    cEm04Esh::SPtr ball = open.fire(cEm04Esh::kVariantFireball, QorVec3(520, 30, 0));
    const Spread wide = spreadFire(open, *ball);
    std::vector<float> xs = wide.xs;
    std::sort(xs.begin(), xs.end());
    // Six pieces each way, 8 apart, the first 8 to either side of the fireball.
    ASSERT_EQ(xs.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(xs[i], 520.0f - 8.0f * static_cast<float>(6 - i));
        EXPECT_FLOAT_EQ(xs[11 - i], 520.0f + 8.0f * static_cast<float>(6 - i));
    }
    // The first two are lit from the shells' layer, which is walked after the fire's, so they first
    // burn a frame later; from them on each piece follows the one before 5 frames later.
    for (size_t i = 4; i < wide.frames.size(); i += 2) EXPECT_EQ(wide.frames[i] - wide.frames[i - 2], 5);

    // Floor missing from x 480 down, a wall from x 560 up.
    std::vector<std::string> walled = floorWith(std::string(30, ' ') + std::string(34, '#'));
    walled[3] = std::string(35, ' ') + std::string(29, '#');
    Room closed(walled);
    ball = closed.fire(cEm04Esh::kVariantFireball, QorVec3(520, 30, 0));
    xs = spreadFire(closed, *ball).xs;
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{480, 488, 496, 504, 512, 528, 536, 544, 552}));
}

TEST(cEm04Esh, AFireballThatHitSomethingMakesNoFireOneOnlyFrozenStillDoes) {
    for (bool freezing : {false, true}) {
        SCOPED_TRACE(freezing);
        Room r(floorWith(std::string(64, '#')));
        cEm04Esh::SPtr ball = r.fire(cEm04Esh::kVariantFireball, QorVec3(520, 60, 0));
        r.w.h.step(3);
        if (freezing) {
            DamageInfo ice;
            ice.attackKind = 0x4;
            ball->onDamage(ice);
        } else {
            AttackInfo hit;
            ball->onHitTarget(hit);
        }
        EXPECT_EQ(ball->struck, !freezing);
        const Spread s = spreadFire(r, *ball);
        EXPECT_EQ(s.xs.empty(), !freezing);
    }
}

TEST(cEm04Esh, TheBurningGuardBreaksAShellAndPutsFireOut) {
    Room r(floorWith(std::string(64, '#')));
    r.w.h.links.burningPower = 0.1f;
    cHitWork::SPtr guard(new cHitWork(0, 0, 0, 0));
    guard->reservedWord = cWork::kKindPlayer;
    guard->subKind = 6;
    AttackInfo info;
    info.other = guard.get();
    cEm04Esh::SPtr flame = r.fire(cEm04Esh::kVariantFlame, QorVec3(512, 60, 0));
    r.w.h.step(3);
    flame->onHitGuard(info);
    EXPECT_GT(r.stepUntilEnd(*flame, 2), 0);

    cEm04FireEsh::SPtr piece(new cEm04FireEsh(QorVec3(512, 19, 0), 0, 0, 15.0f, 5.0f, 0));
    r.w.h.addToLayer(piece.get(), 14);
    r.w.h.step();
    piece->onHitInvincible(info);
    EXPECT_EQ(r.stepUntilLabel(*piece, "shell2_end", 2), 1);
}

TEST(cEm04Esh, AShellFallingDownAPitEndsBelowTheScreenWithoutFire) {
    for (int32_t variant : {cEm04Esh::kVariantDrop, cEm04Esh::kVariantFireball}) {
        Room r(floorWith(std::string(64, ' ')));
        cEm04Esh::SPtr shell = r.fire(variant, QorVec3(520, 60, 0));
        int frames = 0;
        while (shell->endRequested == 0 && frames < 600) {
            r.w.h.step();
            ++frames;
        }
        ASSERT_LT(frames, 600);
        EXPECT_LT(shell->getPosition().y, 120.0f - cEm04Esh::kFallLimit);
        EXPECT_GT(shell->getPosition().y, 120.0f - cEm04Esh::kFallLimit - 16.0f);
        r.w.h.step(20);
        EXPECT_TRUE(r.pieces().empty());
    }
}

}  // namespace
