// The flying demon: the reach that reveals it, the player below that draws a tackle, the drift
// and the side-steps, the choice between volley and tackle, the volley's parallel shots, the two
// routes and the swoop point, the two deaths, and tackles cut short by a death or a freeze.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemy/em30/cEm30.h"
#include "game/shell/cEshEm30.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

constexpr float kHomeY = 160.0f;
constexpr float kEm30StartX = 512.0f;
// The waits below are derived from these two animation lengths: a demon is allowed kEm30Appear + 5
// = 15 frames to reach its first stay, and a killed one is gone after kDead + 1 = 17 more.
constexpr int kEm30Appear = 10;
constexpr int kDead = 16;

const std::vector<std::pair<const char*, int>> kEm30Labels = {
    {"appear", kEm30Appear}, {"stay", 32},   {"move", 32}, {"attack_standby", 32}, {"attack", 4},
    {"dead", kDead},     {"frozen0", 32}, {"frozen1", 32}, {"shell", 32},       {"shell_end", 4}};

// One demon in an empty room, so no floor or wall can bend its path, with player 0 as the single
// entry in the life order. The player is placed before the spawn, so the demon's first step
// already finds it.
struct Demon {
    // The player's centre from the demon's home.
    Demon(float dx, float dy, EnemyFactory factory = createEm30a) {
        for (const char* file : {"Em_30_a.osb", "Em_30_b.osb"}) loadEnemySprite(w.h, file, kEm30Labels);
        w.loadRows(std::vector<std::string>(15, std::string(64, ' ')));
        w.h.setCamera(QorVec3(kEm30StartX, 120, 0));
        w.h.links.lifeOrder.player[0] = 0;
        w.h.links.lifeOrder.count = 1;
        place(dx, dy);
        em = w.spawn(factory, QorVec3(kEm30StartX, kHomeY, 0), 0);
    }
    ~Demon() { w.h.clearLayers(); }
    cEm30& body() { return static_cast<cEm30&>(*em); }
    // The player's centre from the demon's present position.
    void place(float dx, float dy) {
        // The constructor calls this before the spawn, while em is still null, so home stands in
        // for the position. Later calls measure from wherever the demon has moved to.
        const QorVec3 at = em ? em->getPosition() : QorVec3(kEm30StartX, kHomeY, 0);
        w.placePlayer(0, QorVec3(at.x + dx, at.y + dy - 16.0f, 0));
    }
    bool is(const char* label) const { return em->getObjSeqLabel(0) == hashName(label); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    // Revealed and in its first stay.
    void appear() {
        // The player's own place may be out of reach or right below, so it is lent a spot 100
        // aside and 60 above, which reveals the demon without drawing a tackle, and is then put
        // back. The centre lies 16 above the position placePlayer takes, hence the subtraction.
        const QorVec3 p = w.h.links.player[0].center;
        w.placePlayer(0, QorVec3(kEm30StartX + 100, kHomeY + 60 - 16, 0));
        ASSERT_GT(until("stay", kEm30Appear + 5), 0);
        w.placePlayer(0, QorVec3(p.x, p.y - 16, 0));
    }
    // The cooldown stands at exactly 10 for as long as the tackle lasts and counts down only
    // afterwards, so equality tells a running tackle from one just over.
    bool tackling() { return body().tackleCooldown == 10.0f; }
    bool gone() const { return em->hasEnded() || em->endRequested != 0; }
    std::vector<cEshEm30*> shots() const {
        std::vector<cEshEm30*> out;
        for (QorTaskNode* task : w.h.tasksOf(14)) {
            if (auto* s = dynamic_cast<cEshEm30*>(task)) out.push_back(s);
        }
        return out;
    }
    // Members are destroyed in reverse order, so em lets go of the demon before the world goes.
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm30, APlayerWithin128SidewaysAtAnyHeightRevealsIt) {
    // The sideways limit includes 128 itself, and height plays no part: 400 above and 300 below
    // both reveal it. Hits become active together with the appearance.
    const struct {
        float dx, dy;
        bool appears;
    } cases[] = {{128, 0, true}, {-128, 400, true}, {0, -300, true}, {129, 0, false}, {-129, -40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Demon s(c.dx, c.dy);
        s.w.h.step(3);
        EXPECT_EQ(s.is("appear"), c.appears);
        EXPECT_EQ((s.em->hits().flags & cHitWork::kHitActive) != 0, c.appears);
    }
}

TEST(cEm30, APlayerRightBelowDrawsATackle) {
    // The box is 32 to either side and from level down to 128 below, edges included. All these
    // cases lie within 128 sideways, so the player reveals the demon without the help of appear().
    const struct {
        float dx, dy;
        bool tackles;
    } cases[] = {{32, -128, true}, {-32, 0, true}, {0, -64, true}, {33, -64, false}, {0, 1, false}, {0, -129, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Demon s(c.dx, c.dy);
        ASSERT_GT(s.until("stay", kEm30Appear + 5), 0);
        s.w.h.step(2);
        EXPECT_EQ(s.tackling(), c.tackles);
    }
}

TEST(cEm30, AFarPlayerDrawsDriftsAndHitsDrawSideStepsOfAlternatingSides) {
    {
        Demon s(100, 60);
        s.appear();
        // At 200 aside the demon drifts 64 towards the player, to the right here, and stays again.
        s.place(200, 60);
        const float x = s.em->getPosition().x;
        ASSERT_GT(s.until("move", 3), 0);
        ASSERT_GT(s.until("stay", 30), 0);
        EXPECT_NEAR(s.em->getPosition().x - x, 64.0f, 0.01f);
    }
    Demon s(100, 60);
    s.appear();
    std::vector<float> steps;
    for (int n = 0; n < 3; ++n) {
        DamageInfo hit;
        hit.damage = 0.1f;
        s.em->onDamage(hit);
        const float x = s.em->getPosition().x;
        ASSERT_GT(s.until("move", 15), 0) << n;
        ASSERT_GT(s.until("stay", 30), 0);
        steps.push_back(s.em->getPosition().x - x);
        // After a step of 32 the distance has changed, so the player is set back to 100 aside.
        // Otherwise the next move could come from the distance instead of the hit.
        s.place(100, 60);
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], -32.0f, 0.01f);
    EXPECT_NEAR(steps[1], 32.0f, 0.01f);
    EXPECT_NEAR(steps[2], -32.0f, 0.01f);
}

TEST(cEm30, TheStayEndsInAVolleyOrATackleAndTwoVolleysNeverFollow) {
    // The low four bits decide, and a value below 10 gives the volley: 0xf3 leaves 3 and fires,
    // while 0x1a leaves 10 and tackles.
    const struct {
        uint32_t draw;
        bool volley;
    } cases[] = {{9, true}, {0x1a, false}, {0xf3, true}, {10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        Demon s(100, 60);
        s.appear();
        setNextGameDraw(c.draw);
        s.w.h.step(61);
        EXPECT_EQ(s.is("attack_standby"), c.volley);
        EXPECT_EQ(s.tackling(), !c.volley);
        if (!c.volley) continue;
        // Back in its stay 12 frames after the volley: the next attack is a tackle whatever is
        // drawn.
        ASSERT_GT(s.until("stay", 120), 0);
        // A draw of 0 would choose the volley, so a tackle here shows that the previous attack
        // overrules the draw.
        setNextGameDraw(0);
        s.w.h.step(12 + 61);
        EXPECT_TRUE(s.tackling());
    }
}

TEST(cEm30, AVolleyIsFiveParallelShotsEightFramesApartAimedBeyondAndAboveThePlayer) {
    Demon s(100, 60);
    s.appear();
    setNextGameDraw(0);
    ASSERT_GT(s.until("attack_standby", 70), 0);
    std::vector<int> fired;
    std::vector<cEshEm30*> seen;
    // The last shot is due on frame 67; running on to 80 would also catch a sixth one eight frames
    // later.
    for (int i = 1; i <= 80; ++i) {
        s.w.h.step();
        for (cEshEm30* shot : s.shots()) {
            // A shot stays listed while it flies, so only its first sighting counts as firing.
            if (std::find(seen.begin(), seen.end(), shot) != seen.end()) continue;
            seen.push_back(shot);
            fired.push_back(i);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{35, 43, 51, 59, 67}));
    // Aimed from the centre at 32 beyond and 16 above the player's centre, 4 units a frame.
    const QorVec3 centre(kEm30StartX, kHomeY + 24, 0);
    const QorVec3 aim(kEm30StartX + 100 + 32, kHomeY + 60 + 16, 0);
    // The way is (132, 52), about 141.9 long, which gives speeds of about 3.72 and 1.47. All five
    // shots are held to this same pair, which is what makes them parallel.
    const QorVec3 way = QorVec3(aim.x - centre.x, aim.y - centre.y, 0).normalized();
    for (cEshEm30* shot : seen) {
        EXPECT_NEAR(shot->speedX, 4.0f * way.x, 1e-4f);
        EXPECT_NEAR(shot->speedY, 4.0f * way.y, 1e-4f);
    }
}

TEST(cEm30, TheRouteFollowsThePlayersSideDistanceAndTheSwoopPointKeepsAheadAndLow) {
    // 64 is the last distance that takes route A, 65 the first that takes route B.
    for (float dx : {64.0f, 65.0f}) {
        SCOPED_TRACE(dx);
        Demon s(dx, 60);
        s.appear();
        setNextGameDraw(0x1f);  // a tackle
        s.w.h.step(61);
        ASSERT_TRUE(s.tackling());
        const float y = s.em->getPosition().y;
        s.w.h.step(3);
        // Route A drops first, route B climbs to 32 above home.
        EXPECT_EQ(s.em->getPosition().y < y, dx <= 64.0f);
    }
    // The point lies 48 short of the player but at least 32 ahead in the facing direction, and 16
    // above the player's centre but never above the demon. So 200 gives 152, 40 would give -8 and
    // is raised to 32, -100 gives -84, and 50 would give 66 and is held at 0.
    const struct {
        uint32_t facing;
        float dx, dy;  // player's centre from the demon
        float x, y;    // the swoop point from the demon
    } cases[] = {{0, 200, -100, 152, -84}, {1, -200, -100, -152, -84}, {0, 40, -100, 32, -84},
                 {1, -10, -100, -32, -84}, {0, 200, 50, 152, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.dx << "," << c.dy);
        Demon s(c.dx, c.dy);
        // The facing is set by hand and no frame is run, so the demon cannot turn before the point
        // is computed.
        s.em->movement().directionFlags = c.facing;
        const QorVec3 p = s.body().getSwoopPoint();
        EXPECT_NEAR(p.x - kEm30StartX, c.x, 1e-3f);
        EXPECT_NEAR(p.y - kHomeY, c.y, 1e-3f);
    }
    for (float t : {0.0f, 0.5f, 1.0f}) {
        // The middle value lies on the curve at t = 0.5. Used as a plain quadratic control point,
        // 40 would give 2.5 + 20 + 7.5 = 30 there instead.
        EXPECT_NEAR(cEm30::bezierThrough(10, 40, 30, t), t == 0.0f ? 10 : t == 0.5f ? 40 : 30, 1e-4f);
    }
}

// The swoop of route A ends 160 beyond its start at home height, whatever the length of a frame.
TEST(cEm30, ASwoopEndsAtItsArrivalPointWhateverTheFrameStep) {
    const float scales[2] = {1.0f, 2.0f};
    for (const float& scale : scales) {
        SCOPED_TRACE(scale);
        const float* saved = QorWorkBase::frameStepScale;
        // The global holds a pointer, so it is aimed at the array element, which outlives the
        // demon. The inner block destroys the demon before the old pointer returns.
        QorWorkBase::frameStepScale = &scale;
        {
            Demon s(40, 60);
            s.appear();
            setNextGameDraw(0x1f);  // a tackle
            // At a scale of 2 the stay takes fewer steps, so the tackle is awaited rather than
            // counted out as 61 frames.
            int frames = 0;
            while (!s.tackling() && frames++ < 100) s.w.h.step();
            ASSERT_TRUE(s.tackling());
            const float x0 = s.em->getPosition().x;
            for (frames = 0; s.tackling() && frames < 200; ++frames) s.w.h.step();
            EXPECT_FALSE(s.tackling());
            EXPECT_NEAR(s.em->getPosition().x - x0, 160.0f, 1.0f);
            EXPECT_NEAR(s.em->getPosition().y, kHomeY, 1.0f);
        }
        QorWorkBase::frameStepScale = saved;
    }
}

TEST(cEm30, AKillPlaysDeadFirstAndAFrozenKillScoresAtOnce) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Demon s(100, 60);
        s.appear();
        if (frozen) {
            s.em->onDeadFrozen();
        } else {
            s.em->onDead();
        }
        s.w.h.step();
        EXPECT_EQ(s.gone(), frozen);
        if (!frozen) {
            EXPECT_TRUE(s.is("dead"));
            EXPECT_TRUE(s.w.h.links.slot.scores.empty());
            s.w.h.step(kDead + 1);
            EXPECT_TRUE(s.gone());
        }
        // The single entry also shows that the score is given once, not again when the demon ends.
        EXPECT_EQ(s.w.h.links.slot.scores, std::vector<uint32_t>{600});
    }
}

TEST(cEm30, ATackleCutShortByADeathOrAFreezeStartsNoStayOfItsOwn) {
    // Killed mid-swoop: "dead" plays to its end and the demon stays put meanwhile.
    {
        // 20 aside and 60 below is inside the tackle box, so the swoop starts from the stay
        // without a draw, and 20 frames later it is well under way.
        Demon s(20, -60);
        ASSERT_GT(s.until("stay", kEm30Appear + 5), 0);
        s.w.h.step(20);
        ASSERT_TRUE(s.tackling());
        s.em->onDead();
        s.w.h.step();
        const QorVec3 at = s.em->getPosition();
        // With the step before it, this covers 15 of the 16 frames of the animation. A swoop still
        // running would move the demon, and a stay started by it would replace the label.
        for (int i = 0; i < kDead - 2; ++i) {
            s.w.h.step();
            ASSERT_TRUE(s.is("dead")) << i;
            ASSERT_EQ(s.em->getPosition(), at) << i;
        }
        s.w.h.step(3);
        EXPECT_TRUE(s.gone());
    }
    // Frozen mid-swoop: one stay follows, whose cooldowns run one frame a frame.
    Demon s(20, -60);
    ASSERT_GT(s.until("stay", kEm30Appear + 5), 0);
    s.w.h.step(20);
    ASSERT_TRUE(s.tackling());
    // Left below the demon, the player would draw a new tackle after the thaw, and the cooldown
    // would stand at 10 instead of counting down.
    s.place(100, 60);
    s.em->startFreeze(0, 0);
    s.w.h.step();
    ASSERT_TRUE(s.em->isFrozen());
    s.em->stopCoroutines(cHitWork::kGroupFreeze);
    s.w.h.step();
    const float cooldown = s.body().tackleCooldown;
    s.w.h.step();
    // Two stays running side by side would each take one off, so the difference would be 2.
    EXPECT_EQ(s.body().tackleCooldown, cooldown - 1.0f);
}

}  // namespace
