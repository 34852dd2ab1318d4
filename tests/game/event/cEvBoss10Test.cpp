// Boss 10's fight from the event's side: the room furnished at each play start, the appearance
// handed to the boss through its states with the music between them, the readiness of the
// players for the finale, the sword users that replace them, the party of the episode, and the
// ending act the story chooses, up to the won fight.
#include "game/event/cEvBoss10.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/core/QorSSceneContext.h"
#include "game/app/sGameManager.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10CharBase.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Kessrin.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss10;
using eventtest::cTestBody;
using GmkBs10::cGmkBs10Kessrin;

class cEvBoss10Test : public eventtest::cBossEventFixture<cEvBoss10, Bs10::cBs10Body> {
protected:
    cEvBoss10Test() : cBossEventFixture(9, QorVec3(0, 0, 0)) { registerBossParamSheets(); }
    template <class T>
    std::vector<T*> worksIn(int32_t layer) const {
        std::vector<T*> out;
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (contexts == nullptr || contexts->getLayerRoot(layer) == nullptr) return out;
        for (const auto& child : contexts->getLayerRoot(layer)->childList())
            if (auto* w = dynamic_cast<T*>(child.get()); w != nullptr && !w->endRequested) out.push_back(w);
        return out;
    }
    static void setPlayers(uint32_t count) { sGameManager::instance()->localParams->playerCount = count; }
    cGmkBs10Kessrin* swordUser(int i) const { return dynamic_cast<cGmkBs10Kessrin*>(fight->swordUsers[i].get()); }
    // The fight from the boss line to the end of the battle, the boss's side written here.
    void toLastAttack(int players, bool partnerFallen = false) {
        cTestBody& p1 = addPlayer(0, QorVec3(0, 0, 0));
        p1.movement().flags |= cHitWork::kMoveOnGround;
        if (players == 2) {
            setPlayers(2);
            addPlayer(1, QorVec3(20, 0, 0)).movement().flags |= cHitWork::kMoveOnGround;
        }
        fight->onPlayStart();
        start();
        ASSERT_GT(stepUntilState(cBsWork::kStateAppear, 400), 0);
        fight->battleState = 2;
        ASSERT_GT(stepUntilState(3, 3), 0);
        fight->battleState = cBsWork::kStateAppeared;
        ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 300), 0);
        if (partnerFallen) {
            setAlive(1, false);
            getEventPlayerBody(1)->setPosition(getEventPlayerBody(0)->getPosition() + QorVec3(300.0f, 0.0f, 0.0f));
        }
        fight->battleState = cBsWork::kStateBattleOver;
        step(3);
    }
    // The sword users landed and standing by.
    void standBy() {
        for (int i = 0; i < 2; ++i)
            if (cGmkBs10Kessrin* k = swordUser(i)) {
                k->stopCoroutines(cWork::kGroupAction);
                k->busy = cGmkBs10Kessrin::kStandingBy;
            }
    }
};

TEST_F(cEvBoss10Test, StageNineSlotZeroAndItsFiles) {
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->slot, 0);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_20.osb");
    EXPECT_STREQ(names[1].getCStr(), "Bs_20_ef.osb");
    EXPECT_STREQ(names[2].getCStr(), "FlashBack.osb");
}

// Without the label everything stands around the origin; a restart builds the room afresh.
TEST_F(cEvBoss10Test, TheRoomAtEachPlayStart) {
    fight->onPlayStart();
    step();
    ASSERT_TRUE(fight->standby);
    ASSERT_TRUE(fight->exorcist);
    ASSERT_TRUE(fight->sofa);
    ASSERT_TRUE(fight->scaffolds[0]);
    ASSERT_TRUE(fight->scaffolds[1]);
    EXPECT_EQ(fight->standby->getPosition(), QorVec3(0, 0, 0));
    EXPECT_EQ(fight->exorcist->getPosition(), QorVec3(0, -56, 0));
    EXPECT_EQ(fight->sofa->getPosition(), QorVec3(0, -48, 0));
    EXPECT_EQ(fight->scaffolds[0]->getPosition(), QorVec3(168, -88, 0));
    EXPECT_EQ(fight->scaffolds[1]->getPosition(), QorVec3(-168, -88, 0));
    QorTWeakPointer<cWork> oldExorcist = fight->exorcist;
    fight->onPlayRestart();
    step(2);
    EXPECT_FALSE(oldExorcist);
    EXPECT_TRUE(fight->exorcist);
    EXPECT_EQ(worksIn<GmkBs10::cGmkBs10Palvena>(GmkBs10::cGmkBs10Palvena::kLayer).size(), 1u);
    EXPECT_EQ(worksIn<GmkBs10::cGmkBs10>(GmkBs10::kLayer).size(), 3u);
    fight->onPlayEnd();
}

TEST_F(cEvBoss10Test, AppearanceThroughTheStates) {
    cTestBody& p1 = addPlayer(0, QorVec3(0, 0, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    fight->onPlayStart();
    start();
    step();
    EXPECT_EQ(music(), cEvBoss10::kEntranceMusic);
    EXPECT_TRUE(p1.isDemoMode());
    step(3);
    ASSERT_FALSE(p1.walks.empty());
    EXPECT_EQ(p1.walks.front(), std::make_pair(-1.0f, 82.0f));
    EXPECT_TRUE(fight->standby);
    const int toAppear = stepUntilState(cBsWork::kStateAppear, 400);
    EXPECT_GT(toAppear, 82 + 30 - 5);
    EXPECT_FALSE(fight->standby);
    step(20);
    EXPECT_EQ(fight->battleState, cBsWork::kStateAppear);
    fight->battleState = 2;
    ASSERT_EQ(stepUntilState(3, 3), 1);
    step(20);
    EXPECT_EQ(fight->battleState, 3);
    fight->battleState = cBsWork::kStateAppeared;
    ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 300), 0);
    EXPECT_EQ(music(), cEvBoss10::kBattleMusic);
    EXPECT_FALSE(fight->started);
    step(30);
    EXPECT_EQ(fight->battleState, cBsWork::kStateBattle);
}

// One player: on the ground strictly within camera x +- 136. Two: the living on the ground and
// all of them inside camera +- (136, 120).
TEST_F(cEvBoss10Test, Readiness) {
    const QorVec3 c = camera().getPosition();
    const struct {
        uint32_t players;
        float x0, y0;
        bool ground0;
        float x1, y1;
        bool ground1, alive1;
        bool ready;
    } cases[] = {
        {1, 0, 0, true, 0, 0, true, true, true},
        {1, 135, 0, true, 0, 0, true, true, true},
        {1, 136, 0, true, 0, 0, true, true, false},
        {1, -136, 0, true, 0, 0, true, true, false},
        {1, 0, 0, false, 0, 0, true, true, false},
        {2, 0, 0, true, 100, 0, true, true, true},
        {2, 0, 0, true, 100, 0, false, true, false},
        {2, 0, 0, true, 140, 0, true, true, false},
        {2, 0, 0, true, 100, 125, true, true, false},
        {2, 0, 0, true, 400, 0, false, false, true},
    };
    cTestBody& p1 = addPlayer(0, c);
    cTestBody& p2 = addPlayer(1, c);
    for (const auto& k : cases) {
        setPlayers(k.players);
        p1.setPosition(c + QorVec3(k.x0, k.y0, 0));
        p2.setPosition(c + QorVec3(k.x1, k.y1, 0));
        p1.movement().flags = k.ground0 ? cHitWork::kMoveOnGround : 0u;
        p2.movement().flags = k.ground1 ? cHitWork::kMoveOnGround : 0u;
        setAlive(1, k.alive1);
        EXPECT_EQ(cEvBoss10::arePlayersReady(), k.ready) << k.players << " " << k.x0 << " " << k.x1 << " " << k.y1;
    }
}

TEST_F(cEvBoss10Test, SwordUsersReplaceThePlayers) {
    toLastAttack(2);
    // Both ready: lives topped up, then the figures, player 2's made first.
    step(40);
    ASSERT_NE(swordUser(0), nullptr);
    ASSERT_NE(swordUser(1), nullptr);
    EXPECT_EQ(swordUser(0)->createWord0, 0);
    EXPECT_EQ(swordUser(1)->createWord0, 1);
    const std::vector<cGmkBs10Kessrin*> made = worksIn<cGmkBs10Kessrin>(cGmkBs10Kessrin::kLayer);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], swordUser(1));
    EXPECT_EQ(fight->battleState, cBsWork::kStateBattleOver);
    standBy();
    ASSERT_GT(stepUntilState(cBsWork::kStateLastAttack, 3), 0);
}

// A fallen partner's body is brought to the living one, and both figures are made.
TEST_F(cEvBoss10Test, AFallenPartnerIsBroughtAlong) {
    toLastAttack(2, true);
    step(40);
    EXPECT_EQ(getEventPlayerBody(1)->getPosition(), getEventPlayerBody(0)->getPosition());
    EXPECT_NE(swordUser(0), nullptr);
    EXPECT_NE(swordUser(1), nullptr);
}

// A figure that has ended is not waited for: with none left the finale goes on.
TEST_F(cEvBoss10Test, AMissingSwordUserIsNotWaitedFor) {
    toLastAttack(2);
    step(40);
    ASSERT_NE(swordUser(1), nullptr);
    swordUser(1)->requestEnd();
    if (cGmkBs10Kessrin* k = swordUser(0)) k->busy = cGmkBs10Kessrin::kWalkingIn;
    step(2);
    EXPECT_EQ(fight->battleState, cBsWork::kStateBattleOver);
    swordUser(0)->requestEnd();
    ASSERT_GT(stepUntilState(cBsWork::kStateLastAttack, 3), 0);
    fight->battleState = 10;
    step(2);
    // Nothing to choose: the ending act starts at once.
    EXPECT_EQ(fight->chosenIndex, cEvBoss10::kNone);
}

// The ending by story state: the party of the episode, the first released slash chosen, the
// state and the energy shell's word each act writes; each ends on 16 and the fight is won.
struct EndingCase {
    uint32_t episode;
    bool goodFlag;
    uint32_t story;
    size_t party;
    int32_t firstWord;  // the energy shell's word once the act has begun
    int32_t closingWord;  // and once the boss lets it close
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << "episode " << c.episode << (c.goodFlag ? " good" : "") << " story " << c.story;
}

class cEvBoss10Ending : public cEvBoss10Test, public ::testing::WithParamInterface<EndingCase> {
protected:
    static constexpr int kFlashBackFrames = 120;
    static constexpr int kClosingFrames = 30;
    static constexpr int kWipeFrames = 10;
};

TEST_P(cEvBoss10Ending, RunsToTheWonFight) {
    const EndingCase& c = GetParam();
    h.links.slot.episode = c.episode;
    slot().newGame(c.episode, 1, 0, 0, 0);
    if (c.goodFlag) {
        h.links.slot.setFlag(97);
        slot().setFlag(97);
    }
    ASSERT_EQ(getStoryState(), c.story);
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= 4u;
    // A flash-back of its full length, which the bad route waits out before it goes on.
    h.loadSequence(EffBs10::cEffBs10ScreenEff::kFlashBackOsb,
                   cSceneHarness::describeLabels({{"Demo_FlashBack", kFlashBackFrames}, {"Tate_In", kClosingFrames}}));
    // The wipe before it, whose closing the bad route waits out as well.
    h.loadSequence("Fade.osb", cSceneHarness::describeLabels({{"Tate_Out", kWipeFrames}, {"Tate_In", kClosingFrames}}));
    toLastAttack(1);
    step(40);
    ASSERT_NE(swordUser(0), nullptr);
    standBy();
    ASSERT_GT(stepUntilState(cBsWork::kStateLastAttack, 3), 0);
    fight->battleState = 10;
    step(2);
    EXPECT_EQ(worksIn<GmkBs10::cGmkBs10CharBase>(GmkBs10::cGmkBs10CharBase::kLayer).size(), c.party);
    ASSERT_TRUE(fight->energy);
    EXPECT_EQ(swordUser(0)->busy, cGmkBs10Kessrin::kCharging);
    step(10);
    EXPECT_EQ(fight->chosenIndex, cEvBoss10::kNone);
    swordUser(0)->busy = cGmkBs10Kessrin::kReleased;
    step(2);
    EXPECT_EQ(fight->chosenIndex, 0);
    if (c.story == 1) {
        EXPECT_EQ(swordUser(0)->getObjSeq(0) == nullptr ? 28u : swordUser(0)->getObjSeq(0)->renderPass, 28u);
    }
    // The word the act gave the energy shell (a shell told to vanish may be gone already).
    const auto word = [this] { return fight->energy ? fight->energy->shotRequest : 2; };
    const int toZero = stepUntilState(0, 200);
    ASSERT_GT(toZero, 0);
    EXPECT_EQ(toZero >= kFlashBackFrames, c.story == 1) << toZero;
    // ...after the wipe, and the wipe's closing, which only starts on the wipe's next step.
    if (c.story == 1) {
        EXPECT_GE(toZero, kWipeFrames + kFlashBackFrames + kClosingFrames);
    }
    EXPECT_EQ(word(), c.firstWord);
    // The bad route releases the held slash before it hands the act to the boss.
    EXPECT_FALSE(swordUser(0)->chosen && c.story == 1);
    fight->battleState = 11;
    // (The bad route hands over 30 frames after it wrote 0.)
    step(40);
    EXPECT_EQ(word(), c.closingWord);
    step(150);
    EXPECT_FALSE(fight->concluded);
    fight->battleState = cBsWork::kStateDead;
    for (int i = 0; i < 400 && !fight->concluded; ++i) step();
    EXPECT_TRUE(fight->concluded);
    if (const uint32_t* flags = cWorkLinks::gameManager().playFlags()) { EXPECT_EQ(*flags & 4u, 0u); }
}

INSTANTIATE_TEST_SUITE_P(Story, cEvBoss10Ending,
                         ::testing::Values(EndingCase{1, true, 2, 2, 2, 2}, EndingCase{1, false, 1, 2, 0, 1},
                                           EndingCase{2, false, 3, 3, 2, 2}, EndingCase{0, false, 0, 3, 2, 2}));

}  // namespace
