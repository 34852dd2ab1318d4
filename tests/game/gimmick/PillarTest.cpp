/*
 * Drives Gmk50 pillars frame by frame with a fake player body and compares the height of the top
 * with worked-out speeds and distances. A test puts the player on the top or far away, steps the
 * harness and reads the position; the body's action is what turns standing into a stomp. Rest
 * height, camera height and rise are fixed by the fixture, so the expected heights are plain sums:
 * 100 + 4 x 16 = 164 at the top, and 120 - 88 = 32 after a stomp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/framework/work/cPlWork.h"
#include "game/gimmick/stage/Gmk50.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;

// A body that stands where the test puts it, in the action the test gives it.
class cStandingBody : public cPlWork {
public:
    cStandingBody() : cPlWork(0, 0, 0, 0) { movement().flags |= kMoveOnGround; }
    uint32_t currentActionId() const override { return action; }
    uint32_t action = 0;
};

constexpr float kRest = 100.0f;

// A pillar whose top rests at y 100 and rises 4 cells; the camera's centre is at y 120.
class PillarTest : public testing::Test {
protected:
    PillarTest() : body(new cStandingBody()) {
        Gmk50::registerGmk50ParamSheet();
        h.setCamera(QorVec3(200, 120, 0));
        h.links.player[0].registered = true;
        h.links.player[0].body = body.get();
        stepOff();
    }
    // Runs before the members are destroyed, so the works in the layers are let go while the
    // harness and the body still exist.
    ~PillarTest() override { h.clearLayers(); }
    Gmk50::cGmk50* pillar(uint32_t a = 0, int32_t b = 4) {
        auto* g = new Gmk50::cGmk50(QorVec3(200, kRest, 0), a, b, 0, 0, 0);
        h.addToLayer(g, 4);
        return g;
    }
    void standOn(const Gmk50::cGmk50& g) { h.links.player[0].center = g.getPosition() + QorVec3(0, 16, 0); }
    void stepOff() { h.links.player[0].center = QorVec3(600, 16, 0); }
    // Frames ridden on top, the player following the top; the top's movement each frame.
    std::vector<float> ride(Gmk50::cGmk50& g, int frames) {
        std::vector<float> moves;
        for (int i = 0; i < frames; ++i) {
            // The player must be put back on the top in each frame, as the top has moved since the
            // last one.
            standOn(g);
            const float y = g.getPosition().y;
            h.step();
            moves.push_back(g.getPosition().y - y);
        }
        return moves;
    }
    cGameHarness h;
    QorTSharedPointer<cStandingBody> body;
};

TEST_F(PillarTest, ItRisesFromHalfAUnitByATenthUpToTheCapAndHoldsAtTheTopWhileStoodOn) {
    QorTSharedPointer<Gmk50::cGmk50> g(pillar());
    h.step();
    const std::vector<float> moves = ride(*g, 60);
    // Skips frames in which the pillar has not started yet, so the test does not depend on the
    // delay.
    const auto first = std::find_if(moves.begin(), moves.end(), [](float m) { return m > 0.0f; });
    ASSERT_NE(first, moves.end());
    // A frame moves it by the mean of its speed at the frame's start and end.
    EXPECT_NEAR(*first, 0.55f, 1e-4f);
    EXPECT_NEAR(*(first + 1), 0.65f, 1e-4f);
    // One frame's rise passes the cap, by less than the acceleration; then it rises at the cap.
    const auto over = std::find_if(moves.begin(), moves.end(), [](float m) { return m > 2.8f + 1e-4f; });
    ASSERT_NE(over, moves.end());
    EXPECT_LT(*over, 2.8f + 0.1f);
    EXPECT_NEAR(*(over + 1), 2.8f, 1e-4f);
    EXPECT_LE(*std::max_element(moves.begin(), moves.end()), *over);
    EXPECT_FLOAT_EQ(g->getPosition().y, kRest + 64.0f);
    ride(*g, 30);
    EXPECT_FLOAT_EQ(g->getPosition().y, kRest + 64.0f);
}

TEST_F(PillarTest, OffItSinksAtHalfAUnitAndBackOnItRisesFromWhereItIs) {
    QorTSharedPointer<Gmk50::cGmk50> g(pillar());
    h.step();
    ride(*g, 60);
    stepOff();
    // Lets the change from holding to sinking pass before a single frame is measured.
    h.step(2);
    float y = g->getPosition().y;
    h.step();
    EXPECT_NEAR(g->getPosition().y - y, -0.5f, 1e-4f);
    h.step(20);
    y = g->getPosition().y;
    EXPECT_LT(y, kRest + 64.0f);
    EXPECT_GT(y, kRest);
    const std::vector<float> moves = ride(*g, 3);
    EXPECT_GT(g->getPosition().y, y);
    stepOff();
    // At most 64 units at 0.5 a frame take 128 frames, so 200 bring it to rest.
    h.step(200);
    EXPECT_FLOAT_EQ(g->getPosition().y, kRest);
}

TEST_F(PillarTest, AStompDrivesItTo88BelowTheCameraCentreItsNewRestAndTheNextRiseStillReachesTheOldTop) {
    QorTSharedPointer<Gmk50::cGmk50> g(pillar());
    h.step();
    ride(*g, 5);
    body->action = Gmk50::kStompAction;
    std::vector<float> moves = ride(*g, 4);
    EXPECT_NEAR(moves.back(), -7.0f, 1e-4f);
    body->action = 0;
    stepOff();
    // At half a unit a frame, 60 frames would cover only 30 units, and about 40 are left to 32.
    // Getting there shows that the stomp goes on after the player has left.
    h.step(60);
    EXPECT_FLOAT_EQ(g->getPosition().y, 120.0f - 88.0f);
    EXPECT_FLOAT_EQ(g->restHeight, 120.0f - 88.0f);
    h.step(150);
    // The rise is now 164 - 32 = 132 units, and the way back at 0.5 a frame takes 264 frames,
    // within the 400 below.
    ride(*g, 120);
    EXPECT_FLOAT_EQ(g->getPosition().y, kRest + 64.0f);
    stepOff();
    h.step(400);
    EXPECT_FLOAT_EQ(g->getPosition().y, 120.0f - 88.0f);
}

TEST_F(PillarTest, WithoutARiseHeightItStopsAtOnceAndAfterAFreezeItMovesAgain) {
    QorTSharedPointer<Gmk50::cGmk50> flat(pillar(1, 0));
    h.step();
    ride(*flat, 10);
    EXPECT_FLOAT_EQ(flat->getPosition().y, kRest);
    // The next pillar stands in the same place, so this one is ended first.
    flat->requestEnd();
    h.step();

    QorTSharedPointer<Gmk50::cGmk50> g(pillar());
    h.step();
    ride(*g, 20);
    stepOff();
    cAttacker(kPlainAttack, QorVec3(180, 100, 0)).hit(*g);
    h.step();
    EXPECT_FALSE(g->isFrozen());
    cAttacker(kFreezingAttack, QorVec3(180, 100, 0)).hit(*g);
    h.step();
    ASSERT_TRUE(g->isFrozen());
    EXPECT_EQ(iceFlagsOf(*g), 0x01010010u);
    const float held = g->getPosition().y;
    // The player is off, so an unfrozen pillar would sink. The freeze ends between 590 and 610
    // steps, after which it does.
    h.step(590);
    EXPECT_FLOAT_EQ(g->getPosition().y, held);
    h.step(20);
    EXPECT_FALSE(g->isFrozen());
    EXPECT_LT(g->getPosition().y, held);

    QorTSharedPointer<Gmk50::cGmk50> beyond(pillar(2));
    EXPECT_TRUE(gone(*beyond));
}

}  // namespace
