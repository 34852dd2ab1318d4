/*
 * Runs door, passage and stairs transitions from start to end and checks where players and camera
 * arrive and when the door is told to open and close. The test door copies the camera and partner
 * positions at each command, so the order of pan, walk and door can be judged after the run. Tests
 * place bodies and camera, start a move, and step until the event stops or a limit is reached; one
 * cuts a move short with a play end instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/event/EventDoor.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStairsWarp.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cWork.h"
#include "tests/game/event/EventFixture.h"

namespace {

using eventtest::cEventFixture;
using eventtest::cTestBody;

// A door that notes each command with the camera's position at that moment.
class cStandInDoor : public cWork, public EventDoor::cDoorLink {
public:
    // The camera is held by reference and has to outlive the door.
    cStandInDoor(uint32_t kind, cTaskCamera& camera) : cWork(0, 0, 0, 0), kind_(kind), camera_(camera) {}
    cWork& doorWork() override { return *this; }
    uint32_t getDoorKind() const override { return kind_; }
    void requestOpen() override { note("open"); }
    void requestClose() override { note("close"); }

    struct Call {
        std::string what;
        QorVec3 camera;
        QorVec3 partner;
    };
    std::vector<Call> calls;
    cTestBody* partner = nullptr;

private:
    void note(const char* what) {
        // Positions are stored as values at the time of the command. Without a partner a default
        // vector is stored instead.
        calls.push_back({what, camera_.getPosition(), partner != nullptr ? partner->getPosition() : QorVec3()});
    }
    uint32_t kind_;
    cTaskCamera& camera_;
};

class EventTransitionTest : public testing::Test, public cEventFixture {
protected:
    EventTransitionTest() {
        manager = add(new Event::cManager());
        step();
        // A play start is what enables the door event, so it comes before any move.
        manager->onPlayStart();
        camera().params().focusMode = cTaskCamera::kFocusFollow;
    }
    cStandInDoor& door(uint32_t kind, const QorVec3& position) {
        door_ = new cStandInDoor(kind, camera());
        door_->setPosition(position);
        scene->root(5)->addChild(door_.get());
        return *door_;
    }
    // Returns false if the condition still holds at the limit, so a stuck transition fails the
    // test.
    bool runWhile(const std::function<bool()>& going, int limit = 3000) {
        for (int i = 0; i < limit && going(); ++i) step();
        return !going();
    }
    ~EventTransitionTest() override {
        // Runs before the fixture's own destructor, whose two steps then give the door frames in
        // which to end.
        if (door_) door_->requestEnd();
    }

    Event::cManager* manager = nullptr;
    QorTSharedPointer<cStandInDoor> door_;
};

TEST_F(EventTransitionTest, OnePlayerWalksThroughAndTheDoorClosesBeforeThePan) {
    // Right of the origin, below which a following camera does not go.
    cTestBody& player = addPlayer(0, QorVec3(380, 0, 0));
    camera().params().position = QorVec3(400, 0, 0);
    cStandInDoor& d = door(1, QorVec3(400, 0, 0));  // at the camera's x: it lies left
    EventDoor::cManager& event = *manager->getDoorEvent();
    event.startMove(&d, 0);
    // Checked without a step: input is blocked by startMove itself.
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    ASSERT_TRUE(runWhile([&] { return event.isRunning(); }));
    ASSERT_EQ(d.calls.size(), 2u);
    EXPECT_EQ(d.calls[1].what, "close");
    EXPECT_NEAR(d.calls[1].camera.x, 400.0f, 1.0f);  // before the pan to the next screen
    // The door lies left, so both distances are subtracted: the player ends at 336 and the camera
    // at 184. The close was noted with the camera still near 400, which puts it before the pan.
    EXPECT_EQ(player.getPosition().x, 400.0f - 64.0f);
    EXPECT_NEAR(camera().getPosition().x, 400.0f - 216.0f, 1.0f);
    // Control is back: demo off, the flag restored, the camera following again.
    EXPECT_FALSE(player.demo);
    EXPECT_NE(player.movement().flags & EventDoor::cManager::kDemoClearedMoveFlag, 0u);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
}

TEST_F(EventTransitionTest, TwoPlayersPanToTheDoorsRowAndClosesAfterThePartner) {
    addPlayer(0, QorVec3(290, 300, 0));
    cTestBody& partner = addPlayer(1, QorVec3(250, 300, 0));
    camera().params().position = QorVec3(200, 300, 0);
    cStandInDoor& d = door(1, QorVec3(300, 300, 0));
    d.partner = &partner;
    manager->getDoorEvent()->startMove(&d, 0);
    ASSERT_TRUE(runWhile([&] { return manager->isDoorEventRunning(); }));
    ASSERT_EQ(d.calls.size(), 2u);
    // The camera started at y 300, so the vertical pan is over before the door gets its first
    // command.
    EXPECT_NEAR(d.calls[0].camera.y, 361.0f, 1.0f);
    // The door lies right of the camera, so distances are added: camera 516, partner 348. Both are
    // reached by the time of the close, which here comes after the pan, unlike with one player.
    EXPECT_NEAR(d.calls[1].camera.x, 300.0f + 216.0f, 1.0f);
    EXPECT_EQ(d.calls[1].partner.x, 300.0f + 48.0f);
}

TEST_F(EventTransitionTest, APassageEndsWithThePanAndThePartnersWalk) {
    cTestBody& one = addPlayer(0, QorVec3(90, 0, 0));
    cTestBody& two = addPlayer(1, QorVec3(60, 0, 0));
    camera().params().position = QorVec3(0, 0, 0);
    cStandInDoor& d = door(0, QorVec3(100, 0, 0));
    manager->getDoorEvent()->startMove(&d, 0);
    ASSERT_TRUE(runWhile([&] { return manager->isDoorEventRunning(); }));
    // A door of kind 0 gets neither an open nor a close command.
    EXPECT_TRUE(d.calls.empty());
    // Measured from the passage at 100: the partner stops 32 past it and the camera 216 past it.
    EXPECT_EQ(two.getPosition().x, 132.0f);
    EXPECT_NEAR(camera().getPosition().x, 316.0f, 1.0f);
    // The tolerance is just over one walk step of 1.5, so the first player may stop up to a step
    // away from 116.
    EXPECT_NEAR(one.getPosition().x, 116.0f, 1.6f);
}

TEST_F(EventTransitionTest, APlayEndStopsATransitionAndLeavesTheDoorsClosed) {
    cTestBody& player = addPlayer(0, QorVec3(80, 0, 0));
    cStandInDoor& d = door(1, QorVec3(300, 0, 0));
    manager->getDoorEvent()->startMove(&d, 0);
    // Five frames put the player in demo mode but leave the transition unfinished, so the play end
    // catches it midway.
    step(5);
    ASSERT_TRUE(player.demo);
    // No frame is stepped afterwards: demo mode, the move flag and the camera mode all have to be
    // restored within this call.
    manager->onPlayEnd(false);
    EventDoor::cManager& event = *manager->getDoorEvent();
    EXPECT_FALSE(event.isRunning());
    EXPECT_FALSE(event.isEnabled());
    EXPECT_FALSE(player.demo);
    EXPECT_NE(player.movement().flags & EventDoor::cManager::kDemoClearedMoveFlag, 0u);
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
    manager->onPlayRestart();
    EXPECT_TRUE(event.isEnabled());
}

TEST_F(EventTransitionTest, AStairsWarpPutsThePlayersAtTheFarEnd) {
    struct Case {
        int32_t direction;
        uint32_t flags;
        float walk;
        float cameraY;
    };
    // Directions 0 and 2 walk left with flag 1, and 1 and 3 walk right with flag 0. The camera
    // stands 32 from the target's y of 500: at 468 for 0 and 1, at 532 for 2 and 3.
    const Case cases[] = {{0, 1, -1.0f, 468.0f}, {3, 0, 1.0f, 532.0f}, {1, 0, 1.0f, 468.0f}, {2, 1, -1.0f, 532.0f}};
    const QorVec3 target(300, 500, 0);
    for (const Case& c : cases) {
        cTestBody& one = addPlayer(0, QorVec3());
        cTestBody& two = addPlayer(1, QorVec3());
        // One task in each of these roots gives the warp something to remove; the check below
        // expects them empty after a single frame.
        for (int32_t root : {10, 11, 14, 15}) scene->root(root)->addChild(new QorTask());
        EventStairsWarp::cManager& warp = *manager->getStairsWarpEvent();
        warp.startWarp(target, c.direction);
        EXPECT_TRUE(manager->isStairsWarpRunning());
        step();
        // One frame already includes the move to the target and the first walk step, so walking
        // left gives 300 - 1.5 = 298.5.
        EXPECT_EQ(one.getPosition().x, target.x + c.walk * cTestBody::kWalkStep) << c.direction;
        EXPECT_EQ(one.movement().directionFlags, c.flags) << c.direction;
        EXPECT_EQ(two.movement().directionFlags, c.flags) << c.direction;
        ASSERT_EQ(one.walks.size(), 1u);
        EXPECT_EQ(one.walks[0], std::make_pair(c.walk, 30.0f)) << c.direction;
        // The first player walks twice as long, 45 units against 22.5, so the two end up 22.5
        // units apart.
        EXPECT_EQ(two.walks[0], std::make_pair(c.walk, 15.0f)) << c.direction;
        EXPECT_EQ(camera().getPosition().y, c.cameraY) << c.direction;
        for (int32_t root : {10, 11, 14, 15}) EXPECT_TRUE(scene->root(root)->childList().empty()) << root;
        // The longest walk takes 30 frames, so a limit of 40 leaves little slack and also checks
        // that the warp ends soon after it.
        ASSERT_TRUE(runWhile([&] { return warp.isRunning(); }, 40)) << c.direction;
        EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
        // The bodies are ended before the next case adds new ones, whose walk lists start empty as
        // the size check requires.
        one.requestEnd();
        two.requestEnd();
        step();
    }
}

}  // namespace
