/*
 * Runs the stage event's intro, talk and ending scripts in a stepped scene and checks what they
 * leave behind in the players, the HUD mask, the input block and the title card. Talk windows and
 * title cards are replaced by callbacks that count frames or give fixed answers, so no input is
 * needed. Most tests start a script on the stage event, step until it stops running or a limit is
 * reached, and then compare the state.
 */
#include <gtest/gtest.h>

#include "game/event/EventDoor.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cWork.h"
#include "tests/game/event/EventFixture.h"
#include "tests/support/game/cFakeStageTitleLinks.h"
#include "tests/support/game/cFakeTalkLinks.h"

namespace {

using eventtest::cEventFixture;
using eventtest::cTestBody;

// A conversation that closes after its frames with the answer given, reporting line n in its
// n-th frame.
struct ScriptedTalk {
    int closeAfter = 3;
    int32_t answer = 0;
    int frames = 0;
    size_t lines = 0;
};

class EventStageTest : public testing::Test, public cEventFixture {
protected:
    EventStageTest() {
        manager = add(new Event::cManager());
        step();
        // A stage whose event adds nothing to the base's scripts.
        manager->setupStage(9);
        // A plain pointer to the event made by this setupStage call; a further setupStage would
        // replace that event.
        stage = manager->getStageEvent();
        talkLinks.createWindow = [](uint32_t, uint32_t) -> QorWorkBase* { return new cWork(0, 0, 0, 0); };
        talkLinks.openLines = [this](QorWorkBase&, const std::vector<TalkLine>& lines,
                                     const std::map<int32_t, std::vector<TalkLine>>&, bool, bool) {
            talk.lines = lines.size();
        };
        // Reads the talk member at every call, so assigning a new ScriptedTalk restarts the count
        // and changes the answer without installing the callback again.
        talkLinks.windowState = [this](QorWorkBase&, int32_t& line, int32_t& answer) {
            line = ++talk.frames;
            answer = talk.answer;
            return talk.frames > talk.closeAfter;
        };
    }
    // Returns false when the limit is reached, so a script that never finishes fails its test
    // instead of hanging it.
    bool runWhileRunning(int limit = 600) {
        for (int i = 0; i < limit && stage->isRunning(); ++i) step();
        return !stage->isRunning();
    }

    Event::cManager* manager = nullptr;
    EventStage::cBase* stage = nullptr;
    ScriptedTalk talk;
    cFakeTalkLinks talkLinks;
};

TEST_F(EventStageTest, APlayStartsTheIntroOfItsKind) {
    struct Case {
        uint32_t slot;
        bool restart;
        int32_t mode;
    };
    // A first start uses mode 0 and a restart mode 1, but slot 32 gets mode 3 either way.
    const Case cases[] = {{0, false, 0}, {0, true, 1}, {32, false, 3}, {32, true, 3}};
    for (const Case& c : cases) {
        h.links.slot.index = c.slot;
        if (c.restart) stage->onPlayRestart();
        else stage->onPlayStart();
        ASSERT_TRUE(stage->mainHandle);
        EXPECT_EQ(stage->mainHandle->mode, c.mode) << c.slot << c.restart;
        EXPECT_TRUE(runWhileRunning()) << c.slot << c.restart;
    }
}

TEST_F(EventStageTest, TheIntroShowsTheTitleAndAStageWithoutAScriptHandsControlBackAfterIt) {
    cTestBody& player = addPlayer(0, QorVec3());
    int titleFrames = 0;
    QorTSharedPointer<cWork> title;
    cFakeStageTitleLinks titles;
    titles.create = [&title]() -> QorWorkBase* {
        title = new cWork(0, 0, 0, 0);
        return title.get();
    };
    // Turns true on the 21st call, so a count above 20 at the end proves that the intro waited for
    // the title to finish.
    titles.isDone = [&titleFrames](QorWorkBase&) { return ++titleFrames > 20; };
    stage->startEventMain(EventStage::cBase::kModeIntro);
    step();
    EXPECT_NE(manager->hudHideMask & 1u, 0u);
    // The card is created some frames into the intro, so the test waits for it, up to 120 frames.
    for (int i = 0; i < 120 && !title; ++i) step();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->QorObjParams::parent, camera().getScreenFixedParams()) << "the card stands on the screen";
    ASSERT_TRUE(runWhileRunning());
    EXPECT_EQ(player.executed, (std::vector<uint32_t>{kDemoIntroStay, kDemoWaitIntro}));
    EXPECT_GT(titleFrames, 20);
    EXPECT_FALSE(player.demo) << "no stage script goes on from the intro";
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_EQ(manager->hudHideMask, 0u);
    title = nullptr;
}

TEST_F(EventStageTest, AnAbortedIntroEndsDemoModeAndRemovesTheTitle) {
    cTestBody& player = addPlayer(0, QorVec3());
    QorTSharedPointer<cWork> title;
    cFakeStageTitleLinks titles;
    titles.create = [&title]() -> QorWorkBase* {
        title = new cWork(0, 0, 0, 0);
        return title.get();
    };
    // Never done, so the intro is still holding its title when it is stopped.
    titles.isDone = [](QorWorkBase&) { return false; };
    stage->startEventMain(EventStage::cBase::kModeIntro);
    step(40);
    ASSERT_TRUE(title);
    // The card must be in the tree first; otherwise the null parent expected below would prove
    // nothing.
    ASSERT_NE(title->parentNode(), nullptr);
    // No frame follows before the checks, so the title, demo mode and input block all have to be
    // cleaned up inside this call.
    stage->stopCoroutines(EventStage::cBase::kMainGroup);
    EXPECT_EQ(title->parentNode(), nullptr);
    EXPECT_FALSE(player.demo);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    title = nullptr;
}

TEST_F(EventStageTest, ATalkIsRefusedWhileADoorTransitionRuns) {
    manager->getDoorEvent()->running = true;
    const QorVec3 talker(100, 0, 0);
    EXPECT_FALSE(stage->startEventTalk(4, &talker, 1, 1));
    // The call passed 4 as the id and 1 as the player, so zeros here show that a refused talk
    // stores nothing.
    EXPECT_EQ(stage->talkId, 0);
    EXPECT_EQ(stage->talkingPlayer, 0);
    EXPECT_FALSE(stage->mainHandle);
    manager->getDoorEvent()->running = false;
}

TEST_F(EventStageTest, TalkAnswersDecideWhetherTheStagesScriptGoesOn) {
    struct Case {
        int32_t id;
        int32_t answer;
        bool staysInDemo;
        bool outro = false;
    };
    // Answer 1 keeps the player in demo mode for talks 9, 7 and 15 but not for talk 4; answer 0
    // gives control back in the cases tried. Only talk 7 with answer 1 also queues the outro.
    const Case cases[] = {{9, 1, true}, {9, 0, false}, {4, 1, false}, {7, 0, false}, {7, 1, true, true}, {15, 1, true}};
    for (const Case& c : cases) {
        cTestBody& player = addPlayer(0, QorVec3(0, 0, 0));
        talk = ScriptedTalk{6, c.answer};
        // With the talker at 100 the player has to stop 24 units to its left, at 76.
        const QorVec3 talker(100, 0, 0);
        ASSERT_TRUE(stage->startEventTalk(c.id, &talker, 1, 0)) << c.id;
        ASSERT_TRUE(runWhileRunning()) << c.id << " " << c.answer;
        // The player walked to the talker's facing side and turned to face it.
        EXPECT_EQ(player.getPosition().x, 76.0f) << c.id;
        EXPECT_EQ(player.movement().directionFlags, 0u) << c.id;
        EXPECT_EQ(stage->talkAnswer, c.answer) << c.id;
        EXPECT_EQ(player.demo, c.staysInDemo) << c.id << " " << c.answer;
        EXPECT_EQ(manager->hudHideMask != 0, c.staysInDemo) << c.id << " " << c.answer;
        // Talk 7 sends the players off once its line 5 is answered "yes"; a "no" closes the
        // window and nothing follows.
        EXPECT_EQ(player.executed, c.outro ? std::vector<uint32_t>{kDemoOutro} : std::vector<uint32_t>{}) << c.id;
        // Some cases end with demo mode on and the HUD hidden. Both are undone by hand and the
        // body is ended, so the next case starts from the same state.
        setDemoMode(false);
        manager->setHudVisible(0, true);
        player.requestEnd();
        step();
    }
}

TEST_F(EventStageTest, TheFinalEpisodesEndingCardNeedsAStageFromOneToSeven) {
    // The two values just outside the accepted range, one at each end.
    for (int32_t stageNo : {0, 8}) {
        // Started directly as a coroutine, so the record's isEnd tells when it is over. It has to
        // finish in its first frame, before it blocks input or hides the camera.
        auto record = stage->startCo<&EventStage::cBase::coEventEndEpFinal>(stage, 5, stageNo);
        step();
        EXPECT_NE(record->isEnd, 0) << stageNo;
        EXPECT_EQ(gPlayerInputBlock, 0u) << stageNo;
        EXPECT_NE(camera().visible, 0) << stageNo;
    }
}

}  // namespace
