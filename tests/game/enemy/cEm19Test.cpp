// The lobbing warrior: how far and which way it walks for a near, middle and far player, the gap
// it hops or the ledge it keeps away from, and the volley of lobbed shells after every third walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/enemy/em19/cEm19.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

const std::vector<std::pair<const char*, int>> kEm19Labels = {
    {"stay", 32},        {"walk0", 32}, {"walk1", 32},       {"jump_start", 7}, {"jump", 32}, {"jump_end", 7},
    {"atack_start", 12}, {"atack", 8},  {"shell", 32},       {"frozen0", 32},   {"frozen1", 32}};

constexpr float kEm19FloorY = 128.0f;
constexpr float kStartX = 512.0f;

struct Walk {
    uint32_t label = 0;
    int frames = 0;
    float moved = 0.0f;  // in its second frame, along +x
};

struct Warrior {
    // The floor at y 128 spans the whole room unless a gap is cut into it (columns from, to).
    Warrior(EnemyFactory factory, uint32_t p0, float playerDx, int gapFrom = -1, int gapTo = -1) {
        for (const char* file : {"Em_19.osb", "Em_19_b.osb"}) loadEnemySprite(w.h, file, kEm19Labels);
        std::vector<std::string> rows(15, std::string(64, ' '));
        rows[7] = std::string(64, '#');
        for (int c = gapFrom; c >= 0 && c <= gapTo; ++c) rows[7][c] = ' ';
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kStartX, 120, 0));
        this->playerDx = playerDx;
        w.placePlayer(0, QorVec3(kStartX + playerDx, kEm19FloorY, 0));
        em = w.spawn(factory, QorVec3(kStartX, kEm19FloorY, 0), p0);
    }
    ~Warrior() { w.h.clearLayers(); }
    Em19::cBody& body() { return static_cast<Em19::cBody&>(*em); }
    // One frame; a following player (and the camera) keep their offsets from the enemy.
    void step() {
        if (following) {
            w.placePlayer(0, QorVec3(em->getPosition().x + playerDx, kEm19FloorY, 0));
            w.h.setCamera(QorVec3(em->getPosition().x, 120, 0));
        }
        const uint32_t before = em->getObjSeqLabel(0);
        w.h.step();
        const uint32_t label = em->getObjSeqLabel(0);
        if (label != before && (label == hashName("walk0") || label == hashName("walk1"))) ++walksSeen;
    }
    // Steps until a shell is in the air that was not before (at most frames); null for none.
    cEshWork* nextShell(int frames) {
        std::vector<cEshWork*> before = shells();
        for (int i = 0; i < frames; ++i) {
            step();
            std::vector<cEshWork*> now = shells();
            for (cEshWork* shell : now) {
                if (std::find(before.begin(), before.end(), shell) == before.end()) return shell;
            }
            before = std::move(now);
        }
        return nullptr;
    }
    std::vector<cEshWork*> shells() const {
        std::vector<cEshWork*> out;
        for (QorTaskNode* task : w.h.tasksOf(14)) {
            if (auto* s = dynamic_cast<cEshWork*>(task)) out.push_back(s);
        }
        return out;
    }
    // The next walk: from its label to the label after it.
    Walk nextWalk(int frames = 400) {
        const uint32_t walk0 = hashName("walk0"), walk1 = hashName("walk1");
        Walk walk;
        int i = 0;
        for (; i < frames; ++i) {
            step();
            const uint32_t label = em->getObjSeqLabel(0);
            if (label == walk0 || label == walk1) {
                walk.label = label;
                break;
            }
        }
        float x = 0.0f;
        for (; i < frames && em->getObjSeqLabel(0) == walk.label; ++i) {
            step();
            ++walk.frames;
            if (walk.frames == 1) x = em->getPosition().x;
            if (walk.frames == 2) walk.moved = em->getPosition().x - x;
        }
        return walk;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
    float playerDx = 0.0f;
    bool following = false;
    int walksSeen = 0;
};

TEST(cEm19, ItBacksOffFromANearPlayerAndStepsTowardsAFarOne) {
    const struct {
        float playerDx;
        const char* label;
        int frames;
        float way;  // +1 towards the player
    } cases[] = {{48, "walk1", 20, -1}, {-40, "walk1", 20, -1}, {113, "walk0", 13, 1}, {-300, "walk0", 13, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerDx);
        Warrior s(createEm19a, 2, c.playerDx);
        s.following = true;
        for (int n = 0; n < 2; ++n) {
            const Walk walk = s.nextWalk();
            EXPECT_EQ(walk.label, hashName(c.label));
            EXPECT_EQ(walk.frames, c.frames);
            EXPECT_NEAR(walk.moved * (c.playerDx > 0 ? 1.0f : -1.0f) * c.way, 2.3f, 1e-3f);
        }
    }
    // Between the two ranges both ways come up; a backward walk there lasts the normal length.
    Warrior s(createEm19a, 2, 80);
    s.following = true;
    std::set<uint32_t> labels;
    for (int n = 0; n < 12; ++n) {
        const Walk walk = s.nextWalk();
        labels.insert(walk.label);
        if (walk.label != 0) {
            EXPECT_EQ(walk.frames, 13);
        }
    }
    EXPECT_EQ(labels, (std::set<uint32_t>{hashName("walk0"), hashName("walk1")}));
}

TEST(cEm19, ItHopsAGapWithP0ZeroAndKeepsAwayFromALedgeWithP0One) {
    // A gap of four columns starts 40 ahead of it; the player waits far beyond.
    {
        Warrior s(createEm19a, 0, 400, 35, 38);
        const int start = s.w.stepUntilLabel(*s.em, "jump_start", 200);
        ASSERT_GT(start, 0);
        ASSERT_EQ(s.w.stepUntilLabel(*s.em, "jump", 10), 7);
        std::vector<float> dy, dx;
        QorVec3 before = s.em->getPosition();
        for (int i = 0; i < 3; ++i) {
            s.w.h.step();
            const QorVec3 at = s.em->getPosition();
            dx.push_back(at.x - before.x);
            dy.push_back(at.y - before.y);
            before = at;
        }
        for (size_t i = 0; i < dy.size(); ++i) {
            EXPECT_NEAR(dx[i], 2.3f, 1e-3f);
            EXPECT_NEAR(dy[i], 5.8f - 0.4f * static_cast<float>(i + 1), 1e-3f);
        }
        ASSERT_GT(s.w.stepUntilLabel(*s.em, "jump_end", 120), 0);
        EXPECT_FLOAT_EQ(s.em->getPosition().y, kEm19FloorY);
        // Its body (24 wide) has its front foot on the far side.
        EXPECT_GT(s.em->getPosition().x + 12.0f, 39 * 16.0f);
    }
    {
        // The ledge 40 ahead: it walks up to it, never over, and never jumps.
        Warrior s(createEm19a, 1, 400, 35, 63);
        for (int i = 0; i < 600; ++i) {
            s.w.h.step();
            ASSERT_NE(s.em->getObjSeqLabel(0), hashName("jump_start"));
            ASSERT_FLOAT_EQ(s.em->getPosition().y, kEm19FloorY);
        }
        EXPECT_LE(s.em->getPosition().x, 35 * 16.0f);
    }
}

TEST(cEm19, EveryThirdWalkEndsInAVolleyOfLobbedShellsOnAlternatingArcs) {
    for (EnemyFactory factory : {createEm19a, createEm19b}) {
        Warrior s(factory, 2, 80);
        s.following = true;
        std::set<size_t> volleys;
        for (int round = 0; round < 8; ++round) {
            // Walks until the volley: the third walk since the last one ends in it.
            s.walksSeen = 0;
            cEshWork* shell = s.nextShell(600);
            ASSERT_NE(shell, nullptr) << "round " << round;
            EXPECT_EQ(s.body().walkCount, 0u);
            // The first walk after the drop-in was cut short before it showed.
            EXPECT_EQ(s.walksSeen, round == 0 ? 2 : 3);
            std::vector<float> across;
            while (shell != nullptr) {
                QorVec3 at[3] = {shell->getPosition()};
                for (int k = 1; k < 3; ++k) {
                    s.step();
                    at[k] = shell->getPosition();
                }
                const float vx = std::fabs(at[1].x - at[0].x);
                // Out at (R / 60, H / 15), slowing by 2H / 900 a frame.
                const bool shortArc = vx < 1.4f;
                EXPECT_NEAR(vx, shortArc ? 1.2f : 1.6f, 1e-3f);
                EXPECT_NEAR(at[1].y - at[0].y, shortArc ? 3.0f : 3.6f, 0.2f);
                EXPECT_NEAR((at[2].y - at[1].y) - (at[1].y - at[0].y), shortArc ? -0.1f : -0.12f, 1e-3f);
                across.push_back(vx);
                shell = s.nextShell(14);
            }
            ASSERT_LE(across.size(), 3u);
            volleys.insert(across.size());
            for (size_t k = 1; k < across.size(); ++k) EXPECT_NE(across[k] < 1.4f, across[k - 1] < 1.4f);
        }
        if (factory == createEm19a) {
            EXPECT_EQ(volleys, (std::set<size_t>{1}));
        } else {
            EXPECT_GT(volleys.size(), 1u);
        }
    }
}

TEST(cEm19, ALobbedShellComesBackToItsLaunchHeightAboutSixtyFramesOnAndLiveKeysAreKept) {
    Warrior s(createEm19a, 2, 80);
    s.following = true;
    cEshWork* shell = s.nextShell(600);
    ASSERT_NE(shell, nullptr);
    // First seen one frame after the throw from the centre, 20 above the feet.
    const QorVec3 start = shell->getPosition();
    float top = start.y;
    for (int i = 0; i < 59; ++i) {
        s.step();
        top = std::max(top, shell->getPosition().y);
    }
    const float travelled = std::fabs(shell->getPosition().x - start.x);
    EXPECT_NEAR(shell->getPosition().y, kEm19FloorY + 20.0f, 0.5f);
    EXPECT_GT(top - start.y, 40.0f);
    EXPECT_TRUE(std::fabs(travelled - 72.0f) < 2.0f || std::fabs(travelled - 96.0f) < 2.0f) << travelled;
    // Keep the first shell alive in the air: the next volley's key 0 passes it by.
    shell->movement().outOfRangeX = 10000.0f;
    shell->movement().outOfRangeY = 10000.0f;
    ASSERT_NE(s.nextShell(600), nullptr);
    EXPECT_EQ(s.shells().size(), 2u);
}

}  // namespace
