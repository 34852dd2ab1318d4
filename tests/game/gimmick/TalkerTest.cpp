/*
 * Puts signboards, a falling sword and NPCs in front of players who press up, and checks who may
 * talk, what the talk changes and how gimmicks freeze. The fixture replaces the talk links with
 * fakes that note the talking player and hand out a plain work object as the window. A test places
 * a gimmick, stands players near it, presses up and steps, then reads the noted players, the
 * gimmick or the stage event. The NPC tests first write the stage tables of the save slot, because
 * these decide who stands there and which talk is given.
 */
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/talker/cGmkTalkerBoard.h"
#include "game/gimmick/talker/cGmkTalkerEvent.h"
#include "game/gimmick/talker/cGmkTalkerNPC.h"
#include "game/gimmick/stage/GmkRetryPoint.h"
#include "game/event/EventStage.h"
#include "game/gimmick/stage/cGmkZanmatou.h"
#include "game/player/body/cBody.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/support/game/cFakePlayerCountLinks.h"
#include "tests/support/game/cFakeTalkLinks.h"

namespace {

using gimmicktest::cFreeBody;
using gimmicktest::cGimmickFixture;

// Tests may replace the window callbacks with their own, as the one about reading a board twice
// does.
class TalkerTest : public testing::Test, public cGimmickFixture {
protected:
    TalkerTest() {
        h.links.hasInputManager = true;
        talk.createWindow = [this](uint32_t, uint32_t player) -> QorWorkBase* {
            talkers.push_back(player);
            return new cWork(0, 0, 0, 0);
        };
        // False means that the window has not been read to its end, so a talk started with the
        // default fake stays open.
        talk.windowState = [](QorWorkBase&, int32_t&, int32_t&) { return false; };
    }
    cFreeBody& standing(uint32_t player, const QorVec3& at) {
        cFreeBody& body = addFreePlayer(player, at);
        // A free player starts in the air. Without this flag it would see the prompt but could not
        // talk.
        body.movement().flags |= cHitWork::kMoveOnGround;
        return body;
    }
    // The press stays in the links until something overwrites it, so a single call can start a
    // second talk once the first is over.
    void pressUp(uint32_t player) {
        h.links.input[player].axis[1] = 1.0f;
        h.links.input[player].axisTimer[1] = 0.0f;
    }
    cGmkTalkerBoard* board(int32_t id, uint32_t look = 0) {
        // The constructor takes the look before the id, the reverse of this helper's order.
        return place(new cGmkTalkerBoard(QorVec3(200, 0, 0), look, id, 0, 0, 0));
    }
    std::vector<uint32_t> talkers;
    cFakeTalkLinks talk;
};

TEST_F(TalkerTest, BoardsOfThePartyAndOfTheUltimateModeExistOnlyThere) {
    // Whether a board may exist is settled when it is placed, so the same ids are placed again
    // after the slot and the player count have changed.
    EXPECT_NE(board(2)->endRequested, 0);
    EXPECT_NE(board(20)->endRequested, 0);
    EXPECT_EQ(board(1)->endRequested, 0);
    cFakePlayerCountLinks twoPlayers(2);
    h.links.slot.modeWord = 2;
    slot().params().optionWord = 2;
    EXPECT_EQ(board(2)->endRequested, 0);
    EXPECT_EQ(board(20)->endRequested, 0);
    EXPECT_EQ(cGmkTalkerBoard::pagesOf(0).size(), 4u);
    EXPECT_EQ(cGmkTalkerBoard::pagesOf(18).back().textKey.getCStr(), std::string("PUMBLE_05"));
    EXPECT_EQ(cGmkTalkerBoard::pagesOf(18).back().illustrationLabel, hashName("Tips_Pumble04"));
    EXPECT_EQ(cGmkTalkerBoard::pagesOf(19).front().kind, TalkLine::kKindBoard);
    EXPECT_TRUE(cGmkTalkerBoard::pagesOf(3).empty());
}

TEST_F(TalkerTest, OfTwoPlayersPressingUpTheFirstCollectedTalks) {
    cGmkTalkerBoard* b = board(0);
    // Both players stand 10 units from the board, one on each side, so distance cannot decide and
    // the order of collection does.
    standing(0, QorVec3(190, 0, 0));
    standing(1, QorVec3(210, 0, 0));
    step();
    EXPECT_TRUE(b->isObjSeqVisible(cGmkTalkerBase::kPromptPart));
    pressUp(0);
    pressUp(1);
    step();
    ASSERT_EQ(talkers.size(), 1u);
    EXPECT_EQ(talkers[0], 0u);
    EXPECT_TRUE(b->window);
}

// A window left in the tree when its pages are read would keep the talk-window flag set, and
// with it every board locked and the pause refused.
TEST_F(TalkerTest, AReadBoardsWindowLeavesTheTreeSoTheBoardCanBeReadAgain) {
    bool closed = false;
    // Keeps a reference to every window, so that its end request can still be read after the board
    // has let go of it.
    std::vector<QorWorkBase::SPtr> windows;
    talk.createWindow = [&](uint32_t, uint32_t player) -> QorWorkBase* {
        talkers.push_back(player);
        windows.emplace_back(new cWork(0, 0, 0, 0));
        return windows.back().get();
    };
    talk.windowState = [&](QorWorkBase&, int32_t&, int32_t&) { return closed; };
    // Reports a window as open until it is asked to end, which ties the flag to the real state of
    // the windows made here.
    talk.windowOpen = [&] {
        for (const QorWorkBase::SPtr& w : windows) {
            if (w->endRequested == 0 && !w->isFinished()) return true;
        }
        return false;
    };
    cGmkTalkerBoard* b = board(0);
    standing(0, QorVec3(200, 0, 0));
    pressUp(0);
    step(3);
    ASSERT_EQ(talkers.size(), 1u);
    closed = true;
    step();
    // Both halves matter: the window is asked to end, and the board drops its own reference.
    EXPECT_NE(windows[0]->endRequested, 0);
    EXPECT_FALSE(b->window);
    closed = false;
    step(2);
    // Up is still held from the first press, so the board opens a second window without another
    // call.
    EXPECT_EQ(talkers.size(), 2u);
    talk.windowOpen = nullptr;
}

// A player body that an event may always take over.
class cTalkerTestBody : public PlBase::cBody {
public:
    using PlBase::cBody::cBody;
    // Takes this condition out of the choice, so that the state flags alone decide whether the
    // body stands.
    bool canStartDemo() override { return true; }
};

TEST_F(TalkerTest, AJumpingPlayerSeesThePromptButCannotTalk) {
    cGmkTalkerBoard* b = board(0);
    addFreePlayer(0, QorVec3(200, 4, 0));  // in the air
    pressUp(0);
    step(2);
    EXPECT_TRUE(b->isObjSeqVisible(cGmkTalkerBase::kPromptPart));
    EXPECT_TRUE(talkers.empty());

    // On the ground but taking off, or in bat form, a body does not stand either.
    PlBase::cBody::SPtr body(new cTalkerTestBody(0));
    body->setPosition(QorVec3(200, 0, 0));
    body->movement().flags |= cHitWork::kMoveOnGround;
    // The links now point at this test's body instead of the fixture's, which is put back before
    // the local one is released.
    h.links.player[0].body = body.get();
    // The state without flags comes last and must choose player 0, which shows that the flags were
    // the only obstacle.
    for (const uint32_t state : {uint32_t{PlBase::cBody::kStateJump}, uint32_t{PlBase::cBody::kStateBatForm}, 0u}) {
        SCOPED_TRACE(state);
        body->stateFlags = state;
        EXPECT_EQ(b->check().chosen, state == 0 ? 0u : cGmkTalkerBase::kNoPlayer);
    }
    h.links.player[0].body = bodies[0].get();
}

TEST_F(TalkerTest, AFreezingHitFreezesWithoutTheStompAndLooksBeyondTheTenHaveNeither) {
    cGmkTalkerBoard* b = board(0, 3);
    DamageInfo hit;
    hit.attackKind = 4;
    b->onDamage(hit);
    // Looks count from zero and labels from one, so look 3 uses Set13_04. Attack kind 4 leaves
    // that label alone, while kind 5 switches to the stomp.
    EXPECT_EQ(b->getObjSeqLabel(0), hashName("Set13_04"));
    ASSERT_NE(b->freezing().sprites, nullptr);
    EXPECT_EQ(b->freezing().sprites->freezeLabel, hashName("Set13_04_frozen0"));
    hit.attackKind = 5;
    b->onDamage(hit);
    EXPECT_EQ(b->getObjSeqLabel(0), hashName("Set13_04_stomp"));
    // Looks 0 to 9 have a label and freezing sprites. This is the first value past them, and a hit
    // must leave it as it is.
    cGmkTalkerBoard* beyond = board(0, 10);
    EXPECT_EQ(beyond->getObjSeqLabel(0), 0u);
    EXPECT_EQ(beyond->freezing().sprites, nullptr);
    beyond->onDamage(hit);
    EXPECT_EQ(beyond->getObjSeqLabel(0), 0u);
}

TEST_F(TalkerTest, TheSwordFallsLandsAndIsTalkableAMomentLater) {
    cGmkTalkerEvent* sword = place(new cGmkTalkerEvent(QorVec3(300, 50, 0)));
    step();
    // The first step only puts the sword at its starting height of 224 above its place.
    EXPECT_EQ(sword->getPosition().y, 50.0f + 224.0f);
    step();
    EXPECT_EQ(sword->getPosition().y, 50.0f + 224.0f - 208.0f / 30.0f);
    step(28);
    // The fall covers 208 units in 30 frames, about 6.93 a frame. 29 of them have passed, so one
    // such piece is left above the last 16 units. The next step sets the sword straight on its
    // place.
    EXPECT_NEAR(sword->getPosition().y, 50.0f + 16.0f + 208.0f / 30.0f, 0.01f);
    step();  // the last frame of the fall lands it
    EXPECT_EQ(sword->getPosition().y, 50.0f);
    EXPECT_FALSE(sword->isTalkable());
    step(61);
    EXPECT_TRUE(sword->isTalkable());
    standing(0, QorVec3(300, 50, 0));
    pressUp(0);
    step(2);
    // The talk takes the sword: it is marked as taken and no longer drawn.
    EXPECT_EQ(sword->taken, 1);
    EXPECT_EQ(sword->visible, 0);
}

TEST_F(TalkerTest, TheSleepingSwordGoesWithItsStoryFlag) {
    cGmkZanmatou* sword = place(new cGmkZanmatou(QorVec3(100, 0, 0), 0, 0, 0, 0, 0));
    step();
    EXPECT_EQ(sword->visible, 1);
    // The flag is set after the sword has been placed, so this shows that it is checked while the
    // sword exists and not just at the start.
    h.links.slot.setFlag(97);
    step();
    EXPECT_EQ(sword->visible, 0);
}

// The route gives stages 1-7 to characters 0-6; `cleared` lists the stages whose bit 1 is set.
void setRoute(GameData::cGameData& data, std::initializer_list<uint32_t> cleared) {
    // The old map is dropped first, so that only the seven stages written below count.
    data.params().stageCharacters.clear();
    for (uint32_t stage = 1; stage <= 7; ++stage) {
        data.params().stageCharacters[stage] = stage - 1;
        data.params().stageStatus[stage] = 0x1u;
    }
    for (uint32_t stage : cleared) data.params().stageStatus[stage] = 0x3u;
}

TEST_F(TalkerTest, RouteStatesAndTheNpcTalkIds) {
    struct Case {
        std::initializer_list<uint32_t> cleared;
        uint32_t state;
    };
    // With nothing cleared the state is 1, and with only the first stage cleared it is 2. Other
    // partial sets give 3, even six stages of the seven, and the full set gives 4.
    const Case routes[] = {{{}, 1}, {{1}, 2}, {{2}, 3}, {{1, 3}, 3}, {{1, 2, 3, 4, 5, 6}, 3}, {{1, 2, 3, 4, 5, 6, 7}, 4}};
    for (const Case& c : routes) {
        setRoute(slot(), c.cleared);
        EXPECT_EQ(getFinalRouteState(), c.state) << c.cleared.size();
    }
    slot().params().stageCharacters.clear();
    EXPECT_EQ(getFinalRouteState(), 4u);  // no map at all

    // The rows are state, kind and id. State 4 gives 14 plus the kind, so kind 5 has 19. Before
    // that the id is 8 plus the kind, except that kind 1 has 6 and 7 in states 1 and 2. State 0
    // gives 20 here.
    const uint32_t ids[][3] = {{1, 1, 6}, {2, 1, 7}, {3, 1, 9}, {1, 0, 8}, {3, 5, 13}, {4, 0, 14}, {4, 5, 19}, {0, 2, 20}};
    for (const auto& [state, kind, id] : ids) EXPECT_EQ(npcTalkId(state, kind), static_cast<int32_t>(id)) << state << kind;
}

TEST_F(TalkerTest, NpcsStandOnceRescuedAndTheAlchemistAlwaysInHerCopysLook) {
    h.loadSequence("PlTemrickcopy.osb", cSceneHarness::describeLabels({{"stay0", 1}}));
    // The route has to be written before an NPC is placed, because an NPC not yet rescued has its
    // end requested by the time place() returns.
    setRoute(slot(), {});
    cGmkTalkerNPC* alchemist = place(new cGmkTalkerNPC(QorVec3(200, 0, 0), 1, 1, 0, 0, 0));
    ASSERT_EQ(alchemist->endRequested, 0);
    // With no stage cleared the route state is 1, which gives kind 1 the id 6.
    EXPECT_EQ(alchemist->getTalkId(), 6);
    EXPECT_TRUE(alchemist->isTalkable());
    EXPECT_EQ(alchemist->movement().directionFlags, 1u);
    EXPECT_EQ(alchemist->getObjSeqLabel(0), hashName("stay0"));
    EXPECT_NE(place(new cGmkTalkerNPC(QorVec3(300, 0, 0), 2, 0, 0, 0, 0))->endRequested, 0);  // not rescued
    // Kinds past the six would read past the characters and the talk ids: they end at once.
    EXPECT_NE(place(new cGmkTalkerNPC(QorVec3(300, 0, 0), 6, 0, 0, 0, 0))->endRequested, 0);

    setRoute(slot(), {1, 2, 3, 4, 5, 6, 7});
    cGmkTalkerNPC* dog = place(new cGmkTalkerNPC(QorVec3(400, 0, 0), 5, 0, 0, 0, 0));
    ASSERT_EQ(dog->endRequested, 0);
    // All seven stages are cleared, so the state is 4 and the id is 14 plus 5.
    EXPECT_EQ(dog->getTalkId(), 19);
    EXPECT_EQ(dog->getButtonOffset().y, 64.0f);
    EXPECT_EQ(alchemist->getButtonOffset().y, 48.0f);
}

TEST_F(TalkerTest, AnNpcTalksThroughTheStageEvent) {
    setRoute(slot(), {});
    EventStage::cBase* event = new EventStage::cBase();
    manager->stageEvent = event;
    // The event joins the tree below the manager, and the manager's pointer is what lets the NPC's
    // talk reach it.
    manager->addChild(event);
    cGmkTalkerNPC* npc = place(new cGmkTalkerNPC(QorVec3(200, 0, 0), 1, 1, 0, 0, 0));
    standing(0, QorVec3(205, 0, 0));
    step();
    pressUp(0);
    step();
    EXPECT_EQ(event->talkId, 6);
    // The event receives the NPC's own place, 200, and not the player's, 205.
    EXPECT_EQ(event->talkerPosition.x, 200.0f);
    EXPECT_EQ(event->talkerDirection, 1u);
    EXPECT_EQ(event->talkingPlayer, 0);
    EXPECT_EQ(npc->endRequested, 0);
}

// A piercing freezing attack through the hit records: the board and the brazier freeze and keep
// their life.
TEST_F(TalkerTest, AFreezingHitThroughTheHitRecordsFreezesTheBoardAndTheBrazier) {
    h.loadSequence("Set46_01.osb", cSceneHarness::describeLabels({{"wait", 1}, {"light_on", 1}}));
    // Kind 4 is the attack that freezes a board without the stomp in the direct test above.
    static const HitParam::AttackEntry kFreezing = {{1.0f, 1.0f, 1.0f}, 4, 0x08, 0.0f};
    cGmkWork::SPtr attacker(new cGmkWork(0, 0, 0, 0, 0, 3));
    // With all bits set, the mask cannot be what keeps the attack from either target.
    attacker->hits().attackMask = 0xffffffffu;
    attacker->getHitParams()->setAttackTable(&kFreezing, 1);
    const QorSHitEng::QorHitBox box;
    cHitWork* targets[] = {board(0, 3), place(new GmkRetryPoint::cBody(QorVec3(300, 0, 0), 0, 1, 0, 0, 0))};
    for (cHitWork* target : targets) {
        // The contact is put together by hand from both sides' hit parameters, so the boxes need
        // not really overlap.
        QorSHitEng::QorContact pair;
        pair.self = target->getHitParams();
        pair.other = attacker->getHitParams();
        pair.selfBox = &box;
        pair.otherBox = &box;
        target->resolveHit(pair, 200.0f, 16.0f, 0.0f);
    }
    // The hits are only resolved above. Their effect is looked at after the targets have had a
    // step.
    step();
    for (cHitWork* target : targets) {
        EXPECT_TRUE(target->isFrozen()) << target->subKind;
        EXPECT_EQ(target->getHitParams()->life, 1.0f);
    }
    attacker = nullptr;
}

}  // namespace
