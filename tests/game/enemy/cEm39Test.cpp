// The ceiling juggler and its ball: the box it watches, the drop on the web and the catch, a
// struck ball, the ball let go while the juggler is frozen, and the juggler that dies with its
// ball out or is released with its ball idle.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemy/em39/cEm39.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Ball = Em39Esh::cEm39Esh;

// The juggler's file, the strand's label given by its hash alone.
void loadJugglerSprite(cGameHarness& h) {
    const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
    nlohmann::json labels = nlohmann::json::array();
    // The name is passed on as json because the table's labels are strings while the strand's is a
    // bare hash; both end up in the same "name" field.
    const auto add = [&](const nlohmann::json& name, int frames) {
        labels.push_back({{"name", name},
                          {"length", frames},
                          {"parts", {{{"name", "n"}, {"parent", ""},
                                      {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keys}}}}}}}});
    };
    for (const auto& [name, frames] : std::vector<std::pair<const char*, int>>{
             {"stay", 32}, {"attack_standby", 32}, {"attack", 8}, {"attack_back", 8}, {"shell", 32},
             {"shell_back", 32}, {"shell_end", 4}, {"frozen0", 32}, {"frozen1", 32}})
        add(name, frames);
    add(Ball::kStrandLabel, 32);
    h.loadSequenceDescription("Em_39.osb", {{"form", "short"},
                                            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
                                            {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}}}},
                                            {"labels", labels}});
    h.runUntilLoaded();
}

// A juggler hanging at (512, 160) over a floor at y 16; the player's centre given.
struct Juggler {
    // Sprite, map, camera and player are all in place before the juggler is created, and
    // directionFlags is written before it joins the layer, so its first step already sees the
    // flipped box. placePlayer takes the feet, 16 below the centre: a centre at y 100 becomes 84.
    explicit Juggler(QorVec3 playerCentre, uint32_t wordA = 0, uint32_t directionFlags = 0) {
        loadJugglerSprite(w.h);
        w.loadRows({std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(playerCentre.x, playerCentre.y - 16, 0));
        QorVec3 at(512, 160, 0);
        em = Em39::cEm39::SPtr(static_cast<Em39::cEm39*>(createEm39(&at, 0, 0, wordA, 0, 0, 0)));
        em->movement().directionFlags = directionFlags;
        w.h.addToLayer(em.get(), 10);
    }
    ~Juggler() { w.h.clearLayers(); }
    Ball& ball() { return *em->ball(); }
    // Steps until the ball's state is s; the frames stepped, or -1.
    int stepUntilState(int32_t s, int frames) {
        // The state is read after a step, so a ball already in state s gives 1, not 0. The null
        // test covers frames in which the juggler has no ball.
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (em->ball() != nullptr && ball().state == s) return i;
        }
        return -1;
    }
    EnemyWorld w;
    Em39::cEm39::SPtr em;
};

TEST(cEm39, ItDropsForAPlayerInsideTheBoxBelowIt) {
    // Box: 80 to each side, 160 down from the juggler's position, bounds included; direction
    // bit 1 turns it upwards.
    const struct {
        uint32_t flags;
        float dx, dy;
        bool drops;
    } cases[] = {{0, 0, -100, true}, {0, 80, -160, true}, {0, -80, 0, true},   {0, 81, -10, false},
                 {0, 0, -161, false}, {0, 0, 10, false},   {2, 0, 100, true},   {2, -80, 160, true},
                 {2, 0, -100, false}, {2, 0, 161, false},  {2, 81, 10, false}};
    for (const auto& c : cases) {
        // Each case gets a fresh world, so no throw carries over. For the row {2, -80, 160} the
        // player's centre lands at (432, 320), on two bounds of the upward box. Thirty frames
        // leave room for the 10-frame omen before the ball moves.
        Juggler j(QorVec3(512 + c.dx, 160 + c.dy, 0), 0, c.flags);
        EXPECT_EQ(j.stepUntilState(Ball::kDown, 30) > 0, c.drops) << c.flags << ": " << c.dx << ", " << c.dy;
    }
}

TEST(cEm39, TheBallGoesDownOnItsWebComesBackAndIsCaught) {
    Juggler j(QorVec3(512, 100, 0));
    const int start = j.stepUntilState(Ball::kDown, 30);
    ASSERT_GT(start, 10) << "the omen lasts 10 frames";
    // 136 is the resting height, 160 - 24. One frame at 4 puts the ball at 132, and 4.5 allows for
    // that step but not for a second one.
    EXPECT_LE(136.0f - j.ball().getPosition().y, 4.5f) << "hung 24 below the juggler, at 4 a frame at first";
    EXPECT_FALSE(j.ball().isObjSeqVisible(1));
    ASSERT_GT(j.stepUntilState(Ball::kDownWeb, 30), 0);
    EXPECT_GT(136.0f - j.ball().getPosition().y, 35.0f);
    EXPECT_TRUE(j.ball().isObjSeqVisible(1)) << "the strand shows far below";
    float lowest = 1e9f;
    int frames = 0;
    // Each pass takes one step and then lowers the minimum. If kUpWeb never comes, frames ends at
    // 61, outside the 30 to 50 accepted below, so a timeout fails too.
    while (j.ball().state != Ball::kUpWeb && frames++ < 60) {
        j.w.h.step();
        lowest = std::min(lowest, j.ball().getPosition().y);
    }
    EXPECT_NEAR(lowest, 136.0f - 96.0f, 1.0f);
    EXPECT_NEAR(frames, 48 - 8, 10);
    ASSERT_GT(j.stepUntilState(Ball::kUp, 60), 0);
    EXPECT_FALSE(j.ball().isObjSeqVisible(1));
    ASSERT_GT(j.stepUntilState(Ball::kIdle, 60), 0);
    EXPECT_GT(j.w.stepUntilLabel(*j.em, "attack_back", 3), 0) << "caught";
    EXPECT_NEAR(j.ball().getPosition().y, 136.0f, 0.5f);
    // It rests 120 frames, then drops again for the player who stayed.
    const int again = j.stepUntilState(Ball::kDown, 200);
    // The 120 frames of rest and the 10 of omen add up to about 130, which the window from 121 to
    // 149 brackets.
    EXPECT_GT(again, 120);
    EXPECT_LT(again, 150);
}

TEST(cEm39, WordAReplacesTheDropAndAStruckBallEndsTheThrowWithoutACatch) {
    Juggler j(QorVec3(512, 100, 0), 40);
    EXPECT_EQ(j.em->travelDistance, 40.0f);
    ASSERT_GT(j.stepUntilState(Ball::kDown, 30), 0);
    j.w.h.step(5);
    Ball* first = &j.ball();
    DamageInfo hit;
    hit.damage = 1.0f;
    first->onDamage(hit);
    // onDamage clears active within the call itself; the change to kStruck is looked for in the
    // steps that follow.
    EXPECT_EQ(first->active, 0);
    ASSERT_GT(j.stepUntilState(Ball::kStruck, 3), 0);
    bool caught = false;
    int frames = 0;
    while (j.ball().state != Ball::kDown && frames++ < 300) {
        j.w.h.step();
        // "attack_back" lasts 8 frames, so it is looked for after each step and remembered; a
        // single look after the loop could miss it.
        caught = caught || j.em->getObjSeqLabel(0) == hashName("attack_back");
    }
    EXPECT_FALSE(caught);
    EXPECT_LT(frames, 300) << "the next throw drops the same ball again";
    EXPECT_EQ(&j.ball(), first);
}

TEST(cEm39, AFreezeLetsTheBallFallUntilItBurstsAndTheThawedJugglerWatchesAgain) {
    Juggler j(QorVec3(512, 100, 0));
    ASSERT_GT(j.stepUntilState(Ball::kDownWeb, 40), 0);
    j.em->startFreeze(0, 0);
    j.w.h.step();
    ASSERT_TRUE(j.em->isFrozen());
    EXPECT_EQ(j.ball().movement().outOfRangeX, 32.0f);
    ASSERT_GT(j.stepUntilState(Ball::kReleased, 3), 0);
    int frames = 0;
    while (j.ball().active != 0 && frames++ < 120) j.w.h.step();
    EXPECT_NEAR(j.ball().getPosition().y, 24.0f, 1.0f) << "it fell to the floor (its centre 8 above) and burst there";
    // Still frozen: no drop. After the thaw it watches and drops again.
    EXPECT_EQ(j.stepUntilState(Ball::kDown, 100), -1);
    // The 800 frames have to cover what is left of the freeze as well as the new watch and the
    // omen, hence a limit far above the 30 used for a first drop.
    ASSERT_GT(j.stepUntilState(Ball::kDown, 800), 0);
    EXPECT_FALSE(j.em->isFrozen());
    EXPECT_EQ(j.ball().released, 0);
}

TEST(cEm39, DeadItStaysHiddenUntilItsBallIsDoneAndReleasedItTakesTheIdleBall) {
    {
        Juggler j(QorVec3(512, 100, 0));
        ASSERT_GT(j.stepUntilState(Ball::kDownWeb, 40), 0);
        j.em->onDead();
        j.w.h.step();
        EXPECT_EQ(j.em->visible, 0);
        EXPECT_EQ(j.em->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_EQ(j.em->endRequested, 0) << "it waits for its falling ball";
        EXPECT_EQ(j.ball().state, Ball::kReleased);
        int frames = 0;
        while (j.em->endRequested == 0 && !j.em->hasEnded() && frames++ < 200) j.w.h.step();
        ASSERT_LT(frames, 200);
        // The null test comes first because j.ball() dereferences the pointer, and the juggler may
        // have let go of its ball by the time it ends.
        EXPECT_TRUE(j.em->ball() == nullptr || j.ball().endRequested != 0 || j.ball().hasEnded());
    }
    {
        // 488 to the side is far outside the 80 of the box, so the ball stays idle and hangs with
        // the juggler.
        Juggler j(QorVec3(1000, 100, 0));
        j.w.h.step(2);
        Ball::SPtr ball(j.em->ball());
        ASSERT_TRUE(ball);
        // The test holds its own reference to the ball, so the ball's end can still be read after
        // the fixture's reference to the juggler is dropped and the world has stepped on.
        j.em->requestEnd();
        j.w.h.step(2);
        j.em = Em39::cEm39::SPtr();
        j.w.h.step(2);
        EXPECT_TRUE(ball->endRequested != 0 || ball->hasEnded());
    }
}

}  // namespace
