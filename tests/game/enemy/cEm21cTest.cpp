// The hopping statue: what wakes it, its drop, the ground shells and pad shake of each landing,
// and its hops towards the strongest player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemy/em21/cEm21c.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em21::TypeC::cEm21c;

constexpr float kEm21cFloorY = 32.0f;
constexpr float kEm21cSpotX = 512.0f;
constexpr int kEm21cJumpStartFrames = 4;
constexpr int kJumpEndFrames = 4;

struct Statue {
    // Floor top at y 32; columns from..to (inclusive) of the floor are cut away when given, and
    // a one-chip ledge row can stand higher.
    explicit Statue(std::vector<std::string> rows = {}) {
        loadEnemySprite(w.h, "Em_21_c.osb",
                        {{"stay", 32}, {"jump_start", kEm21cJumpStartFrames}, {"jump", 32}, {"jump_end", kJumpEndFrames},
                         {"shell", 32}, {"frozen0", 32}, {"frozen1", 32}});
        if (rows.empty()) {
            rows.assign(15, std::string(64, ' '));
            rows[13] = rows[14] = std::string(64, '#');
        }
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kEm21cSpotX, 120, 0));
    }
    ~Statue() { w.h.clearLayers(); }
    void player(uint32_t i, float dx, float dy = 0.0f) {
        w.placePlayer(i, QorVec3(kEm21cSpotX + dx, kEm21cFloorY + dy, 0));
        w.h.links.lifeOrder.player[0] = i;
        w.h.links.lifeOrder.count = 1;
    }
    cEm21c& spawn(uint32_t p0, QorVec3 at = QorVec3(kEm21cSpotX, kEm21cFloorY, 0)) {
        em = w.spawn(createEm21c, at, p0);
        return static_cast<cEm21c&>(*em);
    }
    std::vector<cEshWork*> shells() const {
        std::vector<cEshWork*> out;
        for (QorTaskNode* task : w.h.tasksOf(14))
            if (auto* s = dynamic_cast<cEshWork*>(task); s != nullptr && !s->hasEnded()) out.push_back(s);
        return out;
    }
    size_t sounds(uint32_t cue) const {
        return std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(), [cue](const auto& s) { return s.cue == cue; });
    }
    // Steps until the landing cue has sounded n times; the frames stepped, or -1.
    int stepUntilLandings(size_t n, int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (sounds(cEm21c::kLandingCue) >= n) return i;
        }
        return -1;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm21c, HiddenOutOfReachUntilAPlayerIsInItsRectangle) {
    const struct {
        uint32_t p0;
        uint32_t player;
        float dx;
        bool wakes;
    } cases[] = {
        {0, 0, 100, true}, {0, 0, 128, true}, {0, 0, 129, false}, {0, 1, 100, true}, {1, 0, 184, true},
        {1, 0, 190, false}, {2, 0, -100, true}, {2, 0, -20, false}, {2, 0, 100, false},
        // An unknown placement has no rectangle, not even at the statue itself.
        {7, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 " << c.p0 << " player " << c.player << " at " << c.dx);
        Statue s;
        // Faced right by a player far ahead first, then the player goes to its place.
        s.player(c.player, 400);
        cEm21c& em = s.spawn(c.p0, QorVec3(kEm21cSpotX, 96, 0));
        s.w.h.step(2);
        EXPECT_EQ(em.movement().flags & cHitWork::kMoveMap, 0u);
        EXPECT_EQ(em.hits().flags & cHitWork::kHitActive, 0);
        s.player(c.player, c.dx, 64);
        EXPECT_EQ(s.stepUntilLandings(1, 40) > 0, c.wakes);
    }
}

TEST(cEm21c, ItDropsStraightDownOrFirstRisesAboveTheFloor) {
    for (float rise : {0.0f, 48.0f}) {
        SCOPED_TRACE(rise);
        Statue s;
        s.player(0, 100);
        cEm21c& em = s.spawn(0, QorVec3(kEm21cSpotX, 64, 0));
        em.appearJumpHeight = rise;
        float top = 64.0f;
        int frames = 0;
        while (s.sounds(cEm21c::kLandingCue) == 0 && frames++ < 60) {
            s.w.h.step();
            top = std::max(top, em.getPosition().y);
            EXPECT_FLOAT_EQ(em.getPosition().x, kEm21cSpotX);
        }
        EXPECT_NEAR(top, rise == 0.0f ? 64.0f : kEm21cFloorY + rise, 0.5f);
        EXPECT_FLOAT_EQ(em.getPosition().y, kEm21cFloorY);
        EXPECT_NE(em.hits().flags & cHitWork::kHitActive, 0);
    }
}

TEST(cEm21c, EachLandingShakesTheLivingPlayersAndMakesShellsWhereTheFloorGoesOn) {
    // Floor columns under the statue at x 512 (column 32): the floor may end 1-3 chips away.
    const struct {
        const char* where;
        int firstColumn, lastColumn;
        bool left, right;
    } cases[] = {
        {"open floor", 0, 63, true, true},
        {"a ledge 40 to the right", 0, 34, true, false},
        {"a ledge 40 to the left", 29, 63, false, true},
        {"a narrow ledge", 29, 34, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::vector<std::string> rows(15, std::string(64, ' '));
        for (int col = c.firstColumn; col <= c.lastColumn; ++col) rows[13][col] = rows[14][col] = '#';
        Statue s(rows);
        s.player(0, 100);
        s.w.h.links.player[1].registered = true;
        s.w.h.links.player[1].alive = false;
        s.spawn(0, QorVec3(kEm21cSpotX, 48, 0));
        ASSERT_GT(s.stepUntilLandings(1, 40), 0);
        std::vector<float> xs;
        for (cEshWork* shell : s.shells()) xs.push_back(shell->getPosition().x);
        std::sort(xs.begin(), xs.end());
        std::vector<float> expected;
        if (c.left) expected.push_back(kEm21cSpotX - 28.0f);
        if (c.right) expected.push_back(kEm21cSpotX + 28.0f);
        EXPECT_EQ(xs, expected);
        ASSERT_FALSE(s.w.h.links.vibrationCalls.empty());
        const auto& pads = s.w.h.links.vibrationCalls.back().request;
        EXPECT_EQ(pads.playerMask, 1u) << "only the living player";
        EXPECT_FLOAT_EQ(pads.power, 0.5f);
        EXPECT_FLOAT_EQ(pads.frames, 20.0f);
        // The shells stand for 15 frames.
        s.w.h.step(17);
        EXPECT_TRUE(s.shells().empty());
    }
}

TEST(cEm21c, ALandingSoonAfterTheLastReplacesItsShells) {
    Statue s;
    s.player(0, 100);
    cEm21c& em = s.spawn(3);
    em.jumpHeight = 0.5f;
    em.jumpRecovery = 0.0f;
    em.appearWait = 0.0f;
    ASSERT_GT(s.stepUntilLandings(1, 60), 0);
    std::vector<cEshWork::SPtr> first;  // held: the replaced shells are let go by the tree
    for (cEshWork* shell : s.shells()) first.emplace_back(shell);
    ASSERT_EQ(first.size(), 2u);
    const int frames = s.stepUntilLandings(2, 30);
    ASSERT_GT(frames, 0);
    ASSERT_LT(frames, 15);
    for (const cEshWork::SPtr& shell : first) EXPECT_TRUE(shell->hasEnded());
    EXPECT_EQ(s.shells().size(), 2u);
}

TEST(cEm21c, ItHops56By60In34FramesTowardsTheStrongestPlayer) {
    Statue s;
    // Player 0 is nearer, on the left; player 1 has the most life, on the right.
    s.w.placePlayer(0, QorVec3(kEm21cSpotX - 50, kEm21cFloorY, 0));
    s.w.placePlayer(1, QorVec3(kEm21cSpotX + 300, kEm21cFloorY, 0));
    s.w.h.links.lifeOrder = {{1, 0}, 2};
    cEm21c& em = s.spawn(3);
    // p0 3 waits its appear wait and then its pause before the first hop.
    const int wait = s.w.stepUntilLabel(em, "jump_start", 120);
    EXPECT_NEAR(wait, 60, 3);
    EXPECT_EQ(s.sounds(cEm21c::kHopCue), 1u);
    ASSERT_GT(s.w.stepUntilLabel(em, "jump", kEm21cJumpStartFrames + 2), 0);
    float top = kEm21cFloorY;
    int frames = 0;
    while (s.sounds(cEm21c::kLandingCue) == 0 && frames++ < 60) {
        s.w.h.step();
        top = std::max(top, em.getPosition().y);
    }
    EXPECT_NEAR(frames, 34, 1);
    EXPECT_NEAR(top - kEm21cFloorY, 56.0f, 1.0f);
    EXPECT_NEAR(em.getPosition().x - kEm21cSpotX, 60.0f, 2.0f);
    EXPECT_EQ(em.movement().directionFlags, 0u);
}

}  // namespace
