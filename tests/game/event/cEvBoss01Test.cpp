// The wyvern's fight from the event's side, the wyvern's states written by the script at named
// frames: the entrance with its walls, walk, camera sweep and blow-away, the music, both last
// attacks, the exorcist's part in the ally ending, and the sweep without a camera.
#include "game/event/cEvBoss01.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/core/QorHashName.h"
#include "game/app/sApplication.h"
#include "game/boss/bs01/cBs01.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Ally.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss01;
using eventtest::cTestBody;

class cEvBoss01Test : public eventtest::cBossEventFixture<cEvBoss01, Bs01::cBs01> {
protected:
    cEvBoss01Test() : cBossEventFixture(1, QorVec3(11445, 2517, 0)) {
        h.links.slot.episode = 1;
    }
    bool hasWall(int32_t key) const {
        auto it = fight->actors.find(key);
        return it != fight->actors.end() && it->second.limit;
    }
    // Players standing, both walked in, the sweep answered: the fight at state 3.
    void runEntrance(cTestBody& p1, cTestBody& p2) {
        p1.movement().flags |= cHitWork::kMoveOnGround;
        p2.movement().flags |= cHitWork::kMoveOnGround;
        ASSERT_GT(stepUntilState(1, 200), 0);
        step();
        fight->battleState = cEvBoss01::kStateArrived;
        ASSERT_GT(stepUntilState(cEvBoss01::kStateSweepOver, 60), 0);
    }
    bool runUntilOver(int limit = 3000) {
        for (int i = 0; i < limit && fight->isRunning(); ++i) step();
        return !fight->isRunning();
    }
};

TEST_F(cEvBoss01Test, StageOneHasTheWyvernFightWithItsFiles) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_11.osb/Set02_01.osb");
    EXPECT_STREQ(names[1].getCStr(), "PlPalvena.osb");
    EXPECT_STREQ(names[2].getCStr(), "BlackBg00.osb");
    // Without an ally, leaving changes nothing.
    fight->dismissAssistAlly();
    EXPECT_FALSE(fight->ally);
}

TEST_F(cEvBoss01Test, TheEntranceAndTheDefaultEnding) {
    cTestBody& p1 = addPlayer(0, QorVec3(11700, 2448, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(11670, 2448, 0));
    start();
    step();
    EXPECT_EQ(music(), cEvBoss01::kEntranceMusic);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    for (int32_t key : {0, 1, 2}) EXPECT_TRUE(hasWall(key)) << key;
    EXPECT_FALSE(hasWall(3));
    EXPECT_EQ(fight->actors[1].limit->left, 11664.0f);
    EXPECT_EQ(fight->actors[1].limit->bottom, 2400.0f);

    // Both players walk 112 frames at full stick; the sweep starts when the walk is over.
    p1.movement().flags |= cHitWork::kMoveOnGround;
    p2.movement().flags |= cHitWork::kMoveOnGround;
    const int walked = stepUntilState(1, 200);
    ASSERT_GT(walked, 112);
    ASSERT_EQ(p1.walks.size(), 1u);
    ASSERT_EQ(p2.walks.size(), 1u);
    EXPECT_EQ(p1.walks[0], std::make_pair(1.0f, 112.0f));
    EXPECT_EQ(p2.walks[0], std::make_pair(1.0f, 112.0f));

    // The camera follows the wyvern, the players may leave the camera, until it has arrived.
    step();
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusParams);
    EXPECT_EQ(camera().params().followedParams, static_cast<QorObjParams*>(fight->boss.get()));
    EXPECT_EQ(p1.movement().flags & cHitWork::kMoveCameraClamp, 0u);
    fight->battleState = cEvBoss01::kStateArrived;
    step();
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_EQ(camera().params().followedParams, nullptr);
    step(26);
    EXPECT_TRUE(p1.commands.empty());
    step(3);
    ASSERT_EQ(p1.commands.size(), 1u);
    const cPlWork::DemoCommand& blow = p1.commands[0];
    EXPECT_EQ(blow.kind, 8u);
    EXPECT_EQ(blow.words[0], 0);
    EXPECT_EQ(std::bit_cast<float>(blow.words[1]), -2.0f);
    EXPECT_EQ(std::bit_cast<float>(blow.words[2]), 64.0f);
    EXPECT_EQ(std::bit_cast<float>(blow.words[3]), 0.5f);
    EXPECT_EQ(p2.commands.size(), 1u);
    ASSERT_GT(stepUntilState(cEvBoss01::kStateSweepOver, 30), 10);
    ASSERT_EQ(p1.executed.size(), 2u);
    EXPECT_EQ(p1.executed[1], 1u);
    step(59);
    EXPECT_FALSE(hasWall(3));
    step();
    // The side wall gives way to the battle wall, the room's floor and ceiling walls hold the view on
    // the room, and the players are held in the camera again.
    EXPECT_FALSE(hasWall(0));
    for (int32_t key : {1, 2, 3}) EXPECT_TRUE(hasWall(key)) << key;
    EXPECT_EQ(fight->actors[3].limit->left, 12096.0f);
    EXPECT_NE(p1.movement().flags & cHitWork::kMoveCameraClamp, 0u);

    fight->battleState = cEvBoss01::kStateMusicOff;
    step();
    EXPECT_EQ(music(), -1);
    fight->battleState = EventBoss::cManager::kStateAppeared;
    step(5);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 30), 0);
    EXPECT_EQ(music(), cEvBoss01::kBattleMusic);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    // The battle gives the bodies back from demo mode, in which the wyvern could not hurt them.
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_FALSE(p2.isDemoMode());
    EXPECT_FALSE(fight->started);

    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step(10);
    EXPECT_EQ(music(), cEvBoss01::kBattleMusic);
    fight->battleState = EventBoss::cManager::kStateLastAttackEnd;
    step();
    EXPECT_EQ(music(), -1);
    fight->battleState = EventBoss::cManager::kStateDead;
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(p1.executed.back(), kDemoOutro);
}

TEST_F(cEvBoss01Test, TheAllyEndingPlacesThePlayersAndCommandsTheExorcist) {
    h.links.slot.episode = 0;
    h.links.slot.stage = 1;
    h.loadSequence("PlPalvena.osb", cSceneHarness::describeLabels({{"demo_Bs01_end1", 20},
                                                                    {"demo_Bs01_end2", 20},
                                                                    {"stay0", 10},
                                                                    {"weapon_stand0", 10},
                                                                    {"weapon_stand1", 10},
                                                                    {"pose3", 200},
                                                                    {"demo_Bs01_lance1", 30}}));
    cTestBody& p1 = addPlayer(0, QorVec3(11700, 2448, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(11670, 2448, 0));
    start();
    runEntrance(p1, p2);
    step(60);
    fight->battleState = cEvBoss01::kStateMusicOff;
    step();
    fight->battleState = EventBoss::cManager::kStateAppeared;
    ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 30), 0);
    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step();
    fight->battleState = EventBoss::cManager::kStateLastAttack;
    step();
    auto* exorcist = dynamic_cast<GmkBs01::cGmkBs01Ally*>(fight->ally.get());
    ASSERT_NE(exorcist, nullptr);
    // The stand-in has no lance: she appears 16 above the origin.
    EXPECT_EQ(exorcist->getPosition().y, 16.0f);
    EXPECT_EQ(p1.getPosition().x, 11797.0f);
    EXPECT_EQ(p1.getPosition().y, 2448.0f);
    EXPECT_EQ(p2.getPosition().x, 11765.0f);
    step(5);
    EXPECT_EQ(exorcist->request, 0);
    fight->battleState = cEvBoss01::kStateLanceStruck;
    step();
    EXPECT_EQ(exorcist->request, GmkBs01::cGmkBs01Ally::kRequestAttack);
    // No floor lies below her: she still releases, the music stops, and the lance ends.
    const int released = stepUntilState(cEvBoss01::kStateAllyReleased, 600);
    ASSERT_GT(released, 30);
    step();
    EXPECT_EQ(music(), -1);
    ASSERT_GT(stepUntilState(GmkBs01::cGmkBs01Ally::kStateLanceOver, 200), 0);
    fight->battleState = EventBoss::cManager::kStateDead;
    ASSERT_TRUE(runUntilOver());
    // The common dead demo dismisses her: she plays her parting pose.
    EXPECT_EQ(exorcist->request, GmkBs01::cGmkBs01Ally::kRequestLeave);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("pose3"));
}

TEST_F(cEvBoss01Test, WithoutACameraTheSweepStillBlowsThePlayersBack) {
    cTestBody& p1 = addPlayer(0, QorVec3(11700, 2448, 0));
    start();
    step();
    cTaskCamera* kept = scene->params().camera;
    scene->params().camera = nullptr;
    p1.movement().flags |= cHitWork::kMoveOnGround;
    const int walked = stepUntilState(1, 200);
    step();
    fight->battleState = cEvBoss01::kStateArrived;
    const int over = stepUntilState(cEvBoss01::kStateSweepOver, 60);
    scene->params().camera = kept;
    ASSERT_GT(walked, 0);
    ASSERT_GT(over, 0);
    ASSERT_FALSE(p1.commands.empty());
    EXPECT_EQ(p1.commands[0].kind, 8u);
}

}  // namespace
