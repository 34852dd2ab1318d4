/*
 * Runs the coroutines and trigger areas of the event base class frame by frame in a test scene and
 * checks what reaches the player bodies, the input block word and the talk window. A test starts a
 * coroutine on one shared event, steps the scene and watches the returned record's isEnd, or stops
 * the group to see what an abort cleans up. The input block word is global, so the walk tests set
 * it themselves before a case that depends on it. The talk window is tested once with a fake
 * window and once through the stage's event manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/event/EventBase.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventLinks.h"
#include "game/event/EventManager.h"
#include "game/hud/talk/cHudTalkWindow.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cWork.h"
#include "tests/game/event/EventFixture.h"
#include "tests/support/game/cFakeTalkLinks.h"

namespace {

using eventtest::cEventFixture;
using eventtest::cTestBody;

// An event that writes its trigger hooks into a log, one entry per call.
class cTriggerEvent : public Event::cEventBase {
public:
    // The entries end in a space and are joined in call order, so one string compare checks which
    // hooks ran, for which area and in what order.
    void onTriggerEnter(int32_t id) override { calls += "enter" + std::to_string(id) + " "; }
    void onTriggerStay(int32_t id) override { calls += "stay" + std::to_string(id) + " "; }
    void onTriggerLeave(int32_t id) override { calls += "leave" + std::to_string(id) + " "; }
    std::string calls;
};

class EventBaseTest : public testing::Test, public cEventFixture {
protected:
    // The event is made and put in the scene on first use, and later calls give the same one.
    // Coroutines started through it in one test therefore share its groups.
    cTriggerEvent* event() {
        if (event_ == nullptr) event_ = add(new cTriggerEvent());
        return event_;
    }
    // Runs frames until the record ends; the number of frames it took, or -1.
    template <class A>
    int framesUntilEnd(const QorTSharedPointer<A>& record, int limit = 600) {
        // A step comes before the first check, so a coroutine that ends in its first frame counts
        // as 1 and 0 is never returned.
        for (int n = 1; n <= limit; ++n) {
            step();
            if (record->isEnd != 0) return n;
        }
        return -1;
    }
    cTriggerEvent* event_ = nullptr;
};

TEST_F(EventBaseTest, TriggerAreasReportEnterStayAndLeaveOncePerFrame) {
    cTestBody& one = addPlayer(0, QorVec3(-50, 0, 0));
    cTestBody& two = addPlayer(1, QorVec3(-60, 0, 0));
    cTriggerEvent* e = event();
    e->addTriggerArea(1, 0, 0, 100, 100);
    // Adding an area does not switch it on; it reports nothing until it is enabled by its id.
    e->setTriggerAreaEnabled(1, true);
    struct Frame {
        const char* what;
        float x1, x2;
        std::string calls;
    };
    // The rows build on each other, since whether an enter or a leave comes depends on the
    // occupancy left by the row before. Occupancy is kept per area and not per player, so two
    // bodies give one stay.
    const Frame frames[] = {
        {"nobody inside", -50, -60, ""},
        {"an edge is inside", 100, -60, "enter1 stay1 "},
        {"both inside: one stay", 50, 60, "stay1 "},
        {"both leave together", 150, 160, "leave1 "},
        {"both enter together", 10, 20, "enter1 stay1 "},
    };
    for (const Frame& f : frames) {
        // y stays at 50, inside the area's 0 to 100, so x alone decides who is in. x = 100 lies on
        // the edge and counts as inside.
        one.setPosition(QorVec3(f.x1, 50, 0));
        two.setPosition(QorVec3(f.x2, 50, 0));
        e->calls.clear();
        step();
        EXPECT_EQ(e->calls, f.calls) << f.what;
    }

    // Disabled while occupied: the bit stays and no leave comes until it is enabled again.
    e->setTriggerAreaEnabled(1, false);
    one.setPosition(QorVec3(-50, 0, 0));
    two.setPosition(QorVec3(-50, 0, 0));
    e->calls.clear();
    step(2);
    EXPECT_EQ(e->calls, "");
    // The occupied bit is what lets the leave be sent later: enabling the area again compares it
    // with the now empty area.
    EXPECT_NE(e->triggerAreas().at(1).flags & Event::cEventBase::kAreaOccupied, 0u);
    e->setTriggerAreaEnabled(1, true);
    step();
    EXPECT_EQ(e->calls, "leave1 ");

    // Enabled over a standing player: enter the next frame. A dead player is not collected.
    e->addTriggerArea(2, -100, -100, 0, 100);
    // Both players already stand in the new area at x = -50. This frame passes with the area still
    // disabled, so the enter below comes from enabling it and not from a movement.
    step();
    e->calls.clear();
    e->setTriggerAreaEnabled(2, true);
    step();
    EXPECT_EQ(e->calls, "enter2 stay2 ");
    // The bodies do not move. Dropping out of the collected players is enough to empty the area
    // and bring the leave.
    setAlive(0, false);
    setAlive(1, false);
    e->calls.clear();
    step();
    EXPECT_EQ(e->calls, "leave2 ");

    // Enabling an id that was never added is ignored and must not create an area, so the count
    // stays at 2.
    e->setTriggerAreaEnabled(7, true);
    EXPECT_EQ(e->triggerAreas().size(), 2u);
}

TEST_F(EventBaseTest, AWaitOfNFramesYieldsNTimes) {
    for (float frames : {0.0f, -2.0f, 1.0f, 3.0f}) {
        auto record = event()->startCo<&Event::cEventBase::coWaitProc>(event(), 5, frames);
        // The frame in which the coroutine finishes counts too: a wait of 3 yields three times and
        // ends on the fourth step. A wait of 0 or less ends on the first.
        const int expected = frames > 0.0f ? static_cast<int>(frames) + 1 : 1;
        EXPECT_EQ(framesUntilEnd(record), expected) << frames;
    }
}

TEST_F(EventBaseTest, WalkingPutsEachSelectedPlayerOnItsTarget) {
    struct Case {
        const char* what;
        uint32_t direction;
        bool swap;
        uint32_t mask;
        float target1, target2;  // NAN: the player does not walk
    };
    // The second player stands 32 units behind the first: facing right that is 200 - 32 = 168,
    // facing left 200 + 32 = 232. With swap the second player takes x itself. In the mask, bit 1
    // is player 2, so a mask of 2 leaves player 1 out.
    const Case cases[] = {
        {"both, facing right", 0, false, kAllPlayers, 200, 168},
        {"both, facing left", 1, false, kAllPlayers, 200, 232},
        {"player 2 with swap walks to x", 0, true, 2, NAN, 200},
        {"player 2 without swap walks to x - 32", 0, false, 2, NAN, 168},
    };
    for (const Case& c : cases) {
        cTestBody& one = addPlayer(0, QorVec3(10, 0, 0));
        cTestBody& two = addPlayer(1, QorVec3(300, 0, 0));
        auto record = event()->startCo<&Event::cEventBase::coWalkPlayer>(event(), 5, 200.0f, c.direction, 32.0f,
                                                                          c.swap, c.mask);
        ASSERT_GT(framesUntilEnd(record), 0) << c.what;
        // NAN compares unequal even to itself, so an unselected player has to be found with isnan.
        // Such a player must neither move nor get a demo call.
        if (std::isnan(c.target1)) {
            EXPECT_EQ(one.getPosition().x, 10.0f) << c.what;
            EXPECT_TRUE(one.demoCalls.empty()) << c.what;
        } else {
            EXPECT_EQ(one.getPosition().x, c.target1) << c.what;
        }
        EXPECT_EQ(two.getPosition().x, c.target2) << c.what;
        // Each body left demo mode again: it was not in it before.
        EXPECT_FALSE(two.demo) << c.what;
        // The bodies are ended and given a frame to go before the next case adds new ones for the
        // same players.
        one.requestEnd();
        two.requestEnd();
        step();
    }
}

TEST_F(EventBaseTest, AWalkerOnItsTargetIsPlacedInTheFirstStep) {
    cTestBody& one = addPlayer(0, QorVec3(50, 8, 0));
    one.demo = true;
    // The target equals the body's x, so no walk command is needed and the record ends in one
    // frame. The y of 8 has to survive the placing.
    auto record = event()->startCo<&Event::cEventBase::coWalkPlayer>(event(), 5, 50.0f, 0u, 32.0f, false, 1u);
    EXPECT_EQ(framesUntilEnd(record), 1);
    EXPECT_EQ(one.getPosition(), QorVec3(50, 8, 0));
    EXPECT_TRUE(one.walks.empty());
    EXPECT_TRUE(one.demo);  // it was in demo mode before the walk
}

TEST_F(EventBaseTest, TheWalkOwnsTheDemoBitOnlyWhenTheWordWasClear) {
    addPlayer(0, QorVec3(0, 0, 0));
    // A normal end leaves the bit for the script.
    auto walk = event()->startCo<&Event::cEventBase::coWalkPlayer>(event(), 5, 30.0f, 0u, 32.0f, false, 1u);
    // The bit is up after the first frame of the walk, well before the body arrives.
    step();
    EXPECT_EQ(gPlayerInputBlock, kGameFlowDemo);
    framesUntilEnd(walk);
    EXPECT_EQ(gPlayerInputBlock, kGameFlowDemo);

    // An abort clears the bit it set ...
    gPlayerInputBlock = 0;
    event()->startCo<&Event::cEventBase::coWalkPlayer>(event(), 5, 300.0f, 0u, 32.0f, false, 1u);
    // A target of 300 is far enough that the walk is still going after one frame, so stopping the
    // group is a real abort.
    step();
    event()->stopCoroutines(5);
    EXPECT_EQ(gPlayerInputBlock, 0u);
    // ... and leaves a word alone that was set before.
    gPlayerInputBlock = kGameFlowSetup;
    event()->startCo<&Event::cEventBase::coWalkPlayer>(event(), 5, 300.0f, 0u, 32.0f, false, 1u);
    step();
    event()->stopCoroutines(5);
    EXPECT_EQ(gPlayerInputBlock, kGameFlowSetup);
}

TEST_F(EventBaseTest, DemoCommandsReachThePlayersTheyAreFor) {
    cTestBody& one = addPlayer(0, QorVec3());
    cTestBody& two = addPlayer(1, QorVec3());
    // From here player 2 is out of reach of the stay, outro and sequence commands, while the
    // release, sent with mask 3, reaches both.
    setHyoutan(1, true);
    auto stay = event()->startCo<&Event::cEventBase::coStayActionPlayer>(event(), 5, true);
    EXPECT_GT(framesUntilEnd(stay), 1);  // it waited for the body
    // Called with false it hands the command over without waiting for the body, so it ends in its
    // first frame.
    auto outro = event()->startCo<&Event::cEventBase::coOutroActionPlayer>(event(), 5, false);
    EXPECT_EQ(framesUntilEnd(outro), 1);
    event()->startCo<&Event::cEventBase::coHyoutanReleasePlayer>(event(), 5, false, uint8_t{3});
    event()->startCo<&Event::cEventBase::coPlaySeqPlayer>(event(), 6, 1, 0x1234u);  // player 2 waits: nothing
    step(4);
    EXPECT_EQ(one.executed, (std::vector<uint32_t>{kDemoStand, kDemoOutro, kDemoLeaveHyoutan}));
    EXPECT_EQ(two.executed, (std::vector<uint32_t>{kDemoLeaveHyoutan}));

    setHyoutan(1, false);
    event()->startCo<&Event::cEventBase::coPlaySeqPlayer>(event(), 6, 1, 0x1234u);
    step();
    // Two entries, the release and this label: the request made while player 2 was waiting was
    // dropped and not kept for later.
    ASSERT_EQ(two.executed.size(), 2u);
    EXPECT_EQ(two.executed.back(), kDemoPlayLabel);
}

TEST_F(EventBaseTest, APlayerWhoDiesIsDroppedFromTheWait) {
    addPlayer(0, QorVec3());
    cTestBody& two = addPlayer(1, QorVec3());
    // A hundred queued commands keep this body busy far longer than the test runs, so the wait can
    // end here only because the player is dropped.
    for (int i = 0; i < 100; ++i) two.pushDemoCommand(makeDemoCommand(kDemoStand));
    auto wait = event()->startCo<&Event::cEventBase::coWaitDemoCommandPlayer>(event(), 5);
    step(3);
    EXPECT_EQ(wait->isEnd, 0);
    setAlive(1, false);
    step();
    EXPECT_NE(wait->isEnd, 0);
}

// A conversation window stand-in: it closes after a number of frames, reporting a line and an
// answer each frame.
class cFakeWindow : public cWork {
public:
    cFakeWindow() : cWork(0, 0, 0, 0) {}
    // Counts the state queries and doubles as the reported line number; the window reports itself
    // closed once the count is above closeAfter.
    int framesOpen = 0;
    int closeAfter = 3;
    size_t lines = 0;
};

TEST_F(EventBaseTest, TheConversationWindowGoesWhenTheTalkEndsEitherWay) {
    QorTSharedPointer<cFakeWindow> window;
    cFakeTalkLinks talkLinks;
    talkLinks.createWindow = [&window](uint32_t, uint32_t) -> QorWorkBase* {
        // The test's own pointer keeps the window alive after the coroutine has taken it out of
        // the scene, so its parent can still be read.
        window = new cFakeWindow();
        return window.get();
    };
    talkLinks.openLines = [](QorWorkBase& w, const std::vector<TalkLine>& lines,
                             const std::map<int32_t, std::vector<TalkLine>>&, bool, bool) {
        static_cast<cFakeWindow&>(w).lines = lines.size();
    };
    talkLinks.windowState = [](QorWorkBase& w, int32_t& line, int32_t& answer) {
        auto& fake = static_cast<cFakeWindow&>(w);
        line = ++fake.framesOpen;
        answer = 1;
        return fake.framesOpen > fake.closeAfter;
    };
    // The argument record is made by hand because the lines have to be in it before the coroutine
    // starts.
    QorTSharedPointer<Event::cEventBase::QorCoArgscoOpenTalkWindow> talk(
        new Event::cEventBase::QorCoArgscoOpenTalkWindow());
    talk->lines.emplace_back(0u, "KEY", 0, 0.0f);
    event()->startCoWith<&Event::cEventBase::coOpenTalkWindow>(talk, 5);
    step();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->lines, 1u);
    EXPECT_EQ(window->parentNode(), scene->root(Event::cEventBase::kTalkWindowLayer));
    EXPECT_GT(framesUntilEnd(talk), 0);
    EXPECT_EQ(talk->lineIndex, 3);
    EXPECT_EQ(talk->answer, 1);
    EXPECT_EQ(window->parentNode(), nullptr);

    talk = new Event::cEventBase::QorCoArgscoOpenTalkWindow();
    event()->startCoWith<&Event::cEventBase::coOpenTalkWindow>(talk, 5);
    step();
    ASSERT_NE(window->parentNode(), nullptr);
    // The window is still attached here, so its removal can only come from the abort.
    event()->stopCoroutines(5);
    EXPECT_EQ(window->parentNode(), nullptr);
    window = nullptr;
}

TEST_F(EventBaseTest, TheEventsTalkInTheStagesTalkWindow) {
    Event::cLinks eventLinks;
    Event::cManager* manager = add(new Event::cManager());
    step();
    QorTSharedPointer<Event::cEventBase::QorCoArgscoOpenTalkWindow> talk(
        new Event::cEventBase::QorCoArgscoOpenTalkWindow());
    talk->lines.emplace_back(0u, "KEY", 0, 0.0f);
    event()->startCoWith<&Event::cEventBase::coOpenTalkWindow>(talk, 5);
    step(2);
    ASSERT_EQ(talk->isEnd, 0);
    EXPECT_TRUE(eventLinks.isTalkWindowOpen());
    // The open window is what blocks the pause, so an abort that left it open would keep the pause
    // blocked as well.
    EXPECT_FALSE(manager->isPauseAllowed());
    event()->stopCoroutines(5);
    step();
    EXPECT_FALSE(eventLinks.isTalkWindowOpen());
    EXPECT_TRUE(manager->isPauseAllowed());
}

}  // namespace
