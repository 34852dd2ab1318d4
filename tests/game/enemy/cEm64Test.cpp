// The patrolling eye and its drops: the wait for the camera, the first direction, the patrol and
// its turns, the flight out and the return from the placement, the sight rectangle, the attack,
// and the plain and the spreading drop with its line of burning pieces.
#include "game/enemy/em64/cEm64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/shell/cEm64Esh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em64::cEm64;
using Em64Esh::cEm64Esh;

constexpr int kEm64AttackFrames = 8;
constexpr int kEndFrames = 4;
constexpr uint32_t kEndCue = 0xcc707df6u;
constexpr uint32_t kBurstCue = 0x2253d419u;

// Rows of 64 columns, 15 high (y 0 to 240): the floor is the bottom row (top at y 16) from
// column 0 to floorEnd; walls stand at the given columns.
struct EyeRoom {
    explicit EyeRoom(int floorEnd = 64, std::vector<int> walls = {}) {
        for (const char* file : {"Em_64_a.osb", "Em_64_b.osb"})
            loadEnemySprite(w.h, file,
                            {{"move", 400}, {"attack_standby", 400}, {"attack", kEm64AttackFrames}, {"shell", 400},
                             {"shell_end", kEndFrames}, {"grandshell", 400}, {"grandshell_end", kEndFrames},
                             {"frozen0", 32}, {"frozen1", 32}});
        std::vector<std::string> rows(14, std::string(64, ' '));
        for (int wall : walls)
            for (std::string& row : rows) row[static_cast<size_t>(wall)] = '#';
        rows.push_back(std::string(static_cast<size_t>(floorEnd), '#') +
                       std::string(64 - static_cast<size_t>(floorEnd), ' '));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~EyeRoom() { w.h.clearLayers(); }
    cEm64* spawn(int32_t variant, QorVec3 at = QorVec3(256, 200, 0)) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm64a : createEm64b, at, 0);
        enemies.push_back(made);
        return static_cast<cEm64*>(made.get());
    }
    // The shells in play: drops and pieces.
    std::vector<cEm64Esh*> shells() const {
        std::vector<cEm64Esh*> out;
        for (QorTaskNode* t : w.h.tasksOf(cEm64Esh::kLayer))
            if (auto* s = dynamic_cast<cEm64Esh*>(t)) out.push_back(s);
        return out;
    }
    size_t soundsOf(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    // Steps until the eye has fired (at most frames); the frames stepped, or -1.
    int stepUntilShot(cEm64& eye, int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (eye.shellOut != 0) return i;
        }
        return -1;
    }
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm64, ItStaysUntilSeenThenFliesTowardsTheStrongestPlayerAndNeverTurnsToAPlayerAgain) {
    struct Case {
        int32_t variant;
        cPlayerOrder order;
        float expectedSpeed;
    };
    // Player 0 stands to the right, player 1 to the left; the order's first is the target, player
    // 0 without one.
    const Case cases[] = {
        {0, {{1, 0}, 2}, -1.5f},
        {1, {{0, 1}, 2}, 1.75f},
        {0, {{0, 1}, 0}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        EyeRoom r;
        r.w.placePlayer(0, QorVec3(400, 16, 0));
        r.w.placePlayer(1, QorVec3(100, 16, 0));
        r.w.h.links.lifeOrder = c.order;
        r.w.h.setCamera(QorVec3(900, 120, 0));
        cEm64* eye = r.spawn(c.variant);
        r.w.h.step(30);
        EXPECT_FLOAT_EQ(eye->getPosition().x, 256.0f);
        EXPECT_EQ(eye->seenOnScreen, 0);
        r.w.h.setCamera(QorVec3(256, 120, 0));
        r.w.h.step(6);
        const float x0 = eye->getPosition().x;
        r.w.h.step(10);
        EXPECT_NEAR(eye->getPosition().x - x0, 10.0f * c.expectedSpeed, 1e-3f);
        // Swapping the players' sides changes nothing.
        r.w.placePlayer(0, QorVec3(100, 16, 0));
        r.w.placePlayer(1, QorVec3(400, 16, 0));
        const float x1 = eye->getPosition().x;
        r.w.h.step(10);
        EXPECT_NEAR(eye->getPosition().x - x1, 10.0f * c.expectedSpeed, 1e-3f);
    }
}

TEST(cEm64, AWallTurnsItBackAndSoDoesTheScreenEdgeOnceTheTurnLimitHasPassed) {
    EyeRoom r(64, {10});
    r.w.placePlayer(0, QorVec3(0, 16, 0));
    cEm64* eye = r.spawn(0, QorVec3(200, 200, 0));
    float leftmost = 1e9f;
    bool turned = false;
    for (int i = 0; i < 200 && !turned; ++i) {
        const float before = eye->getPosition().x;
        r.w.h.step();
        leftmost = std::min(leftmost, eye->getPosition().x);
        turned = eye->getPosition().x > before;
    }
    EXPECT_TRUE(turned);
    // The wall column 10 spans x 160 to 176; the eye's half width is 8.
    EXPECT_GE(leftmost, 176.0f + 8.0f - 1.5f);
    EXPECT_EQ(eye->leaving, 0);
}

TEST(cEm64, ReachingTheEdgeTooSoonAfterATurnItFliesOutAndComesBackFromItsPlacementAtFullLife) {
    // The eye flies right past the screen's right edge in the frame its count since the last
    // turn reaches 39 or 40: at 39 it flies out, at 40 it turns.
    for (int32_t sinceTurn : {39, 40}) {
        SCOPED_TRACE(sinceTurn);
        EyeRoom r;
        r.w.placePlayer(0, QorVec3(1000, 16, 0));
        cEm64* eye = r.spawn(0, QorVec3(200, 200, 0));
        r.w.h.step(3);
        ASSERT_GT(eye->moveDir.x, 0.0f);
        r.w.h.setCamera(QorVec3(eye->getPosition().x - 217.0f, 120, 0));
        eye->framesSinceTurn = sinceTurn - 1;
        eye->getHitParams()->life = 0.05f;
        r.w.h.step();
        if (sinceTurn == 40) {
            EXPECT_EQ(eye->leaving, 0);
            EXPECT_LT(eye->moveDir.x, 0.0f);
            continue;
        }
        EXPECT_EQ(eye->leaving, 1);
        EXPECT_GT(eye->moveDir.x, 0.0f);
        int gone = -1;
        for (int i = 1; i <= 8 && gone < 0; ++i) {
            r.w.h.step();
            if (eye->visible == 0) gone = i;
        }
        ASSERT_GT(gone, 0);
        EXPECT_LE(gone, 7);
        EXPECT_EQ(eye->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_FLOAT_EQ(eye->getPosition().x, 200.0f);
        EXPECT_FLOAT_EQ(eye->getHitParams()->life, 0.1f);
        // Hidden while its placement is on screen; back once that is off screen, patrolling on in
        // its last direction.
        r.w.h.setCamera(QorVec3(200, 120, 0));
        r.w.h.step(20);
        EXPECT_EQ(eye->visible, 0);
        r.w.h.setCamera(QorVec3(200 + 300, 120, 0));
        r.w.h.step(3);
        EXPECT_EQ(eye->visible, 1);
        EXPECT_NE(eye->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_GT(eye->moveDir.x, 0.0f);
    }
}

TEST(cEm64, ItSeesAPlayerInsideItsSightRectangleBoundsIncluded) {
    struct Case {
        float dx;
        float dy;
        bool seen;
    };
    const Case cases[] = {{8, -240, true}, {-8, -100, true}, {9, -100, false}, {0, -241, false},
                          {0, 0, true},    {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        EyeRoom r;
        r.w.h.links.lifeOrder = {{0, 1}, 0};
        cEm64* eye = r.spawn(0, QorVec3(256, 230, 0));
        r.w.h.step(3);
        // Held in place, so that the player's centre lies exactly where the case puts it.
        eye->moveSpeed = 0.0f;
        r.w.h.step();
        const QorVec3 at = eye->getPosition();
        r.w.h.links.player[0].registered = true;
        r.w.h.links.player[0].center = QorVec3(at.x + c.dx, at.y + c.dy, 0);
        r.w.h.links.player[0].position = QorVec3(at.x + c.dx, at.y + c.dy - 16.0f, 0);
        r.w.h.step();
        EXPECT_EQ(eye->sighted != 0, c.seen);
    }
}

TEST(cEm64, APlayerBelowIsAttackedAtOnceWithOneShellBetweenTurnsAfterTheWarning) {
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        EyeRoom r;
        r.w.placePlayer(0, QorVec3(257, 16, 0));
        cEm64* eye = r.spawn(variant);
        ASSERT_GT(r.w.stepUntilLabel(*eye, "attack_standby", 6), 0);
        const float x = eye->getPosition().x;
        const int fired = r.stepUntilShot(*eye, 20);
        EXPECT_EQ(fired, variant == 0 ? 10 : 5);
        EXPECT_EQ(eye->getObjSeqLabel(0), hashName("attack"));
        EXPECT_EQ(r.shells().size(), 1u);
        EXPECT_FLOAT_EQ(eye->getPosition().x, x);
        // The pause: the attack animation, then 30 frames counted on from the warning's end.
        ASSERT_GT(r.w.stepUntilLabel(*eye, "move", kEm64AttackFrames + 1), 0);
        r.w.h.step(40);
        EXPECT_NE(eye->getPosition().x, x);
        // No second shell before a turn, though the player stays below.
        r.w.placePlayer(0, QorVec3(eye->getPosition().x, 16, 0));
        r.w.h.step(100);
        EXPECT_EQ(r.soundsOf(variant == 0 ? 0x61f621abu : 0xcedf87d8u), 1u);
    }
}

TEST(cEm64, APlainDropEndsOnTheMapWithItsSoundAndSilentlyOffScreen) {
    for (bool overPit : {false, true}) {
        SCOPED_TRACE(overPit);
        EyeRoom r(overPit ? 0 : 64);
        cEm64Esh::Params p;
        p.value[0] = 2.0f;
        cEm64Esh::launch(QorVec3(256, 100, 0), cEm64Esh::kModeDrop, p, "Em_64_a.osb", 0);
        r.w.h.step(2);
        ASSERT_EQ(r.shells().size(), 1u);
        const float y = r.shells()[0]->getPosition().y;
        r.w.h.step(1);
        EXPECT_NEAR(r.shells()[0]->getPosition().y - y, -2.0f, 1e-4f);
        r.w.h.step(150);
        EXPECT_TRUE(r.shells().empty());
        EXPECT_EQ(r.soundsOf(kEndCue), overPit ? 0u : 1u);
    }
}

// Where the pieces of a spreading drop burned, by their x relative to the impact.
struct SpreadCase {
    const char* what;
    int floorEnd;
    float distance;
    float unit;
    std::vector<float> pieces;
};

TEST(cEm64, ASpreadingDropBurstsIntoALineOfBurningPiecesWhereverFloorLies) {
    const SpreadCase cases[] = {
        {"defaults", 64, 48, 8, {-48, -40, -32, -24, -16, -8, 8, 16, 24, 32, 40, 48}},
        // The floor ends at x 272, right below the first right-hand spot: that side has none.
        {"platform edge", 17, 48, 8, {-48, -40, -32, -24, -16, -8}},
        {"distance equal to unit", 64, 8, 8, {-8, 8}},
        // A unit of 0 would never use the distance up.
        {"unit 0", 64, 48, 0, {}},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EyeRoom r(c.floorEnd);
        cEm64Esh::Params p;
        p.value[0] = 2.75f;
        p.value[1] = 3.0f;
        p.value[2] = c.distance;
        p.value[3] = c.unit;
        p.value[4] = 9.0f;
        const float impactX = 264.0f;
        cEm64Esh::launch(QorVec3(impactX, 40, 0), cEm64Esh::kModeSpreading, p, "Em_64_b.osb", 1);
        std::vector<float> seen;
        for (int i = 0; i < 200; ++i) {
            r.w.h.step();
            for (cEm64Esh* s : r.shells()) {
                if (s->mode != cEm64Esh::kModePiece) continue;
                const float dx = s->getPosition().x - impactX;
                if (std::find(seen.begin(), seen.end(), dx) == seen.end()) seen.push_back(dx);
            }
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.pieces);
        EXPECT_TRUE(r.shells().empty());
        EXPECT_EQ(r.soundsOf(kBurstCue), 1u);
    }
}

TEST(cEm64, DamageDuringTheBurstEndsTheDropWithoutPiecesAndNeitherDropNorPieceFreezes) {
    EyeRoom r;
    cEm64Esh::Params p;
    p.value[0] = 2.75f;
    p.value[1] = 3.0f;
    p.value[2] = 48.0f;
    p.value[3] = 8.0f;
    p.value[4] = 9.0f;
    cEm64Esh::launch(QorVec3(264, 40, 0), cEm64Esh::kModeSpreading, p, "Em_64_b.osb", 1);
    cEm64Esh* drop = nullptr;
    for (int i = 0; i < 40 && drop == nullptr; ++i) {
        r.w.h.step();
        for (cEm64Esh* s : r.shells())
            if (s->spreading != 0) drop = s;
    }
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->getHitParams()->defenceTable[0].freezeTime, 0.0f);
    DamageInfo blow;
    blow.damage = 0.01f;
    drop->onDamage(blow);
    r.w.h.step(30);
    EXPECT_TRUE(r.shells().empty());
    EXPECT_EQ(r.soundsOf(kEndCue), 1u);
}

TEST(cEm64, KilledItScoresDropsAndEnds) {
    EyeRoom r;
    cEm64* eye = r.spawn(1);
    r.w.h.step(3);
    DamageInfo blow;
    blow.damage = 5.0f;
    eye->onDamage(blow);
    r.w.h.step(3);
    EXPECT_NE(eye->endRequested, 0);
}

}  // namespace
