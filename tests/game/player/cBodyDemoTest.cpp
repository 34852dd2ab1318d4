// What the main game and the events ask of a body before the event actions exist.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QorHashName.h"

#include "tests/game/player/PlayerBodyTestSupport.h"

namespace {

TEST(cBodyDemo, DemoModeCommandsAndBlinkingTime) {
    PlayerBodyHarness t;
    t.slot.join({0});
    PlBase::cBody& body = t.make(0, QorVec3(100.0f, 100.0f, 0.0f));
    EXPECT_FALSE(body.isDemoMode());
    body.setDemoMode(true);
    EXPECT_TRUE(body.isDemoMode());
    EXPECT_EQ(body.bodyFlags, PlBase::cBody::kBodyDemo);
    body.setDemoMode(false);
    EXPECT_FALSE(body.isDemoMode());

    EXPECT_FALSE(body.hasDemoCommand());
    body.pushDemoCommand(cPlWork::DemoCommand{6, {1, 2, 3, 4}});
    body.pushDemoCommand(cPlWork::DemoCommand{2, {}});
    ASSERT_TRUE(body.hasDemoCommand());
    EXPECT_EQ(body.demoCommands.front().kind, 6u);
    EXPECT_EQ(body.demoCommands.back().kind, 2u);

    t.step();  // registers itself
    setPlayerInvincibleTime(0, 3.0f);
    EXPECT_TRUE(body.isInvincible());
    t.step(3);
    EXPECT_FALSE(body.isInvincible()) << "the blinking ends with its time";
    EXPECT_EQ(body.changeInvincibleTimer, 0.0f);
}

// An event that ends its demo right after queueing "back to standing" still has the body stand:
// the command runs once demo mode is over, and leaves the list, so nobody waits on it.
TEST(cBodyDemo, TheLastCommandRunsAsTheDemoEnds) {
    PlayerBodyHarness t;
    t.slot.join({0});
    t.h.loadMap(walledFloorMap());
    PlBase::cBody& body = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    t.step(2);
    body.setDemoMode(true);
    body.pushDemoCommand(cPlWork::DemoCommand{10, {static_cast<int32_t>(hashName("demo_stand_back")), 0, 0, 0}});
    t.step(2);
    ASSERT_EQ(body.actionId, PlBase::cBody::kActionDemoSeq);
    body.pushDemoCommand(cPlWork::DemoCommand{1, {}});
    body.setDemoMode(false);
    t.step(3);
    EXPECT_EQ(body.actionId, PlBase::cBody::kActionStay);
    EXPECT_FALSE(body.hasDemoCommand());
    // And the body walks under its pad again.
    const float x = body.getPosition().x;
    t.pad[0].hold(0, 1.0f);
    t.step(10);
    EXPECT_GT(body.getPosition().x, x + 5.0f);
}

} // namespace

namespace {

// A body whose taken-over actions are recorded and accepted.
class cTakingBody : public PlBase::cBody {
public:
    cTakingBody() : cBody(0) {}
    std::vector<uint32_t> started;

protected:
    bool startTakenAction(uint32_t id, const void*) override {
        started.push_back(id);
        return true;
    }
};

TEST(cBodyDemo, EventRequestsAndCharacterChangesStayInsideTheTables) {
    PlayerBodyHarness t;
    t.slot.join({0, 2});
    auto* body = new cTakingBody();
    t.body[0] = body;
    t.h.addToLayer(body, 6);
    t.step();

    // A button request presses once, whatever its length; one past the buffer is ignored.
    body->requests.push_back(cPlWork::Request{PlBase::cBody::kRequestButton, 8, 0.0f, 3.0f, 0.0f});
    body->requests.push_back(cPlWork::Request{PlBase::cBody::kRequestButton, 12, 0.0f, 3.0f, 0.0f});
    std::vector<float> decide;
    for (int i = 0; i < 4; ++i) {
        t.step();
        decide.push_back(body->buttonBuffer[PlBase::cBody::kDecide]);
    }
    EXPECT_EQ(decide, (std::vector<float>{6.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(body->requests.empty());
    // The events' walk holds the stick for its frames.
    body->postRequest(-1.0f, 2.0f);
    t.step();
    EXPECT_EQ(body->stickX, -1.0f);
    t.step(2);
    EXPECT_EQ(body->stickX, 0.0f);

    EXPECT_FALSE(body->requestCharacterChange(2)) << "character changes not allowed in this play";
    EXPECT_TRUE(body->started.empty());
    t.h.links.hasGameManager = true;  // its per-play word allows them
    EXPECT_FALSE(body->requestCharacterChange(0)) << "the current character";
    EXPECT_FALSE(body->requestCharacterChange(0xff));
    EXPECT_FALSE(body->requestCharacterChange(8)) << "no table has a character 8";
    EXPECT_TRUE(body->started.empty());
    EXPECT_TRUE(body->requestCharacterChange(2));
    EXPECT_EQ(body->started, (std::vector<uint32_t>{PlBase::cBody::kActionCharaChange}));
    EXPECT_FALSE(body->changeAction(PlBase::cBody::kActionHyoutan)) << "no partner to ride with";
}

} // namespace
