/*
 * Sends an event actor through walks, stands and turns, and reads its position, the sign of its
 * scale and the playing label. A walk request turns the actor toward its target, moves it and
 * hands over to the stay animation once it has arrived. Requests are carried out over the
 * following frames, so the step counts in the tests are part of what they check.
 */
#include "game/framework/work/cDemoWork.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "tests/support/game/cGameHarness.h"

namespace {

const char* kActorSequence = R"({
    "labels": {"stand": {"length": 30, "nodes": {"body": {}}},
               "walk": {"length": 16, "nodes": {"body": {}}},
               "wave": {"length": 40, "nodes": {"body": {}}}}})";

class cDemoWorkTest : public testing::Test {
protected:
    cDemoWorkTest() {
        // The sequence has to be loaded before the actor that uses it is made. It is loaded under
        // its bare name, though the actor asks with a folder in front.
        h.loadSequence("Actor.osb", kActorSequence);
        actor = new cDemoWork("Event/Actor.osb", 5);
        actor->stayLabel = hashName("stand");
    }
    float x() const { return actor->getPosition().x; }
    float scaleX() const { return actor->motion.component(QorObjMotion::kScaleX); }
    uint32_t playing() const { return actor->seq->currentLabel; }

    cGameHarness h;
    cDemoWork::SPtr actor;
};

TEST_F(cDemoWorkTest, ItStandsInLayerSixteenFacingRight) {
    EXPECT_EQ(actor->parentNode(), h.layer(cDemoWork::kLayer));
    EXPECT_EQ(actor->getObjSeq(0), actor->seq);
    EXPECT_EQ(actor->seq->renderPass, 5u);
    EXPECT_GT(scaleX(), 0.0f);
    EXPECT_EQ(actor->directionFlags, 0u);
    h.step();
    // Setting stayLabel plays nothing by itself; it takes a stay or the end of a walk.
    EXPECT_EQ(playing(), 0u);
}

TEST_F(cDemoWorkTest, AWalkArrivesAtItsSpeedThenStands) {
    actor->startWalk(32.0f, 2.0f, hashName("walk"));
    // At 2 a frame, 32 takes 16 frames: 30 after 15 steps and 32 after one more. The next two
    // leave time to notice the arrival and start the stay.
    h.step(15);
    EXPECT_EQ(x(), 30.0f);
    EXPECT_EQ(playing(), hashName("walk"));
    h.step();
    EXPECT_EQ(x(), 32.0f);
    h.step(2);
    EXPECT_EQ(playing(), hashName("stand"));
    EXPECT_EQ(actor->walkRequest->isEnd, 1);
    h.step(10);
    EXPECT_EQ(x(), 32.0f);
}

TEST_F(cDemoWorkTest, AWalkToWhereItStandsFacesRightAndMovesNothing) {
    actor->setDirection(cDemoWork::kFacingLeft);
    actor->setPosition({40.0f, 0.0f, 0.0f});
    actor->startWalk(40.0f, 2.0f, hashName("walk"));
    h.step();
    EXPECT_EQ(playing(), hashName("walk")) << "a walk is watched from the frame after its start";
    h.step(2);
    EXPECT_EQ(x(), 40.0f);
    // A distance of 0 counts as walking right, so the left flag set above is cleared.
    EXPECT_EQ(actor->directionFlags, 0u);
    EXPECT_GT(scaleX(), 0.0f);
    EXPECT_EQ(playing(), hashName("stand"));
}

TEST_F(cDemoWorkTest, WalkingLeftMirrorsAndSetDirectionRestoresTheSignOnly) {
    actor->motion.setComponent(QorObjMotion::kScaleX, 2.0f);
    actor->startWalk(-10.0f, 1.0f, hashName("walk"));
    h.step();
    EXPECT_EQ(actor->directionFlags, cDemoWork::kFacingLeft);
    // Only the sign changes and the size of 2 is kept, so a scaled actor can turn without losing
    // its scale.
    EXPECT_EQ(scaleX(), -2.0f);
    actor->setDirection(0);
    EXPECT_EQ(scaleX(), 2.0f);
    actor->setDirection(cDemoWork::kMirroredY);
    EXPECT_LT(actor->motion.component(QorObjMotion::kScaleY), 0.0f);
}

TEST_F(cDemoWorkTest, AStayWithoutALabelKeepsThePlayingAnimation) {
    actor->playSeq(hashName("wave"));
    // A stay label of 0 means no stay animation, so the wave goes on.
    actor->stayLabel = 0;
    actor->startStay();
    h.step(2);
    EXPECT_EQ(playing(), hashName("wave"));
    actor->stayLabel = hashName("stand");
    actor->startStay();
    h.step();
    EXPECT_EQ(playing(), hashName("stand"));
}

// A walk that could never arrive only turns toward its target and stands.
TEST_F(cDemoWorkTest, AWalkWithoutSpeedTurnsAndStands) {
    for (float speed : {0.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        // Both rounds use the same actor, so the left turn of the first has to be undone for the
        // second to prove its own.
        actor->setDirection(0);
        actor->startWalk(-50.0f, speed, hashName("walk"));
        h.step(2);
        EXPECT_EQ(actor->directionFlags, cDemoWork::kFacingLeft);
        EXPECT_EQ(x(), 0.0f);
        EXPECT_FALSE(actor->motion.hasTrack(QorObjMotion::kPositionX));
        EXPECT_EQ(actor->walkRequest->isEnd, 1);
        EXPECT_EQ(playing(), hashName("stand"));
    }
}

}  // namespace
