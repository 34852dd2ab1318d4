// The digging machine's fight from the event's side, the machine's states written by the test:
// the entrance with its walk, whip-back and glide, the room block, the advances of the battle and
// the layer offset they lower, the camera watch, and both finishes.
#include "game/event/EventLinks.h"
#include "game/event/cEvBoss03.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/QorSSetEng.h"
#include "game/app/sApplication.h"
#include "game/boss/bs03/cBs03.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03Pumble.h"
#include "tests/game/event/EventFixture.h"

namespace {

using EventBoss::cEvBoss03;
using eventtest::cEventFixture;
using eventtest::cTestBody;

// A machine that only stands where it is: the test writes its states.
class cBoss03StandIn : public cGmkWork {
public:
    cBoss03StandIn() : cGmkWork(0, 0, 0, 0, 0, 3) { setPosition(QorVec3(1220, 150, 0)); }
};

class cEvBoss03Test : public testing::Test, public cEventFixture {
protected:
    // The order matters: the type table is filled from the gimmick rows before anything is created
    // through it, and setupStage(3) has to run before getBossEvent(0) can hand out the stage's
    // fight. A fight of another type leaves the pointer null, which the first test checks. Episode
    // 2 is the default here and leads to the default finish; tests of the other finish overwrite
    // it before starting.
    cEvBoss03Test() {
        installGimmicks();
        gimmickLinks.emplace();
        const std::vector<ObjectTypeRecord>& rows = gimmickObjectTypeRows();
        QorSSetEng::instance()->initTypeTable(rows.data(), rows.size());
        manager = add(new Event::cManager());
        step();
        eventLinks.emplace();
        manager->setupStage(3);
        fight = dynamic_cast<cEvBoss03*>(manager->getBossEvent(0));
        h.links.slot.episode = 2;
    }
    // The type table sits in a singleton that outlives the fixture, so it is emptied here rather
    // than left filled for the next test.
    ~cEvBoss03Test() { QorSSetEng::instance()->initTypeTable(nullptr, 0); }
    void start() {
        fight->startBossEvent(1);
        if (fight->boss) fight->boss->requestEnd();
        QorTSharedPointer<cBoss03StandIn> standIn(new cBoss03StandIn());
        QorWorkBase::addToSceneLayer(standIn.get(), cEvBoss03::kBossLayer, nullptr);
        fight->boss = standIn;
    }
    // Steps first and checks afterwards, so the result is the number of frames taken, from 1 to
    // limit, or -1 when the state did not show up. A state entered and left again within a single
    // frame goes unnoticed.
    int stepUntilState(int32_t state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (fight->battleState == state) return i;
        }
        return -1;
    }
    // The -2 keeps an absent application or parameter block apart from -1, the value the tests
    // expect once the music has been stopped.
    int32_t music() const {
        sApplication* application = sApplication::instance();
        return application != nullptr && application->localParams ? application->localParams->currentMusicId : -2;
    }
    // Through the entrance to the battle; false when a step stalls.
    bool toBattle(cTestBody& p1) {
        p1.movement().flags |= cHitWork::kMoveOnGround;
        // State 1 and kStateAdvance are written by the event, the two kStateArrived and
        // kStateAppeared by the test in the machine's name. Each wait ends on the event's turn, so
        // an answer given earlier would be overwritten or missed.
        if (stepUntilState(1, 300) < 0) return false;
        fight->battleState = cEvBoss03::kStateArrived;
        if (stepUntilState(cEvBoss03::kStateAdvance, 600) < 0) return false;
        fight->battleState = cEvBoss03::kStateArrived;
        // One frame with kStateArrived in place; without it kStateAppeared would replace the value
        // before the event had run with it.
        step();
        fight->battleState = EventBoss::cManager::kStateAppeared;
        return stepUntilState(EventBoss::cManager::kStateBattle, 60) > 0;
    }

    Event::cManager* manager = nullptr;
    cEvBoss03* fight = nullptr;
    // Optional, so that each can be built partway through the constructor's body instead of before
    // it. Both are destroyed after the destructor's body has emptied the type table and before the
    // fixture base goes.
    std::optional<Event::cLinks> eventLinks;
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
};

TEST_F(cEvBoss03Test, StageThreeHasTheMachinesFightWithItsFilesAndItsBoss) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_13.osb/Set02_01.osb");
    EXPECT_STREQ(names[1].getCStr(), "PlPumble.osb");
    EXPECT_STREQ(names[2].getCStr(), "PlPumbleInv.osb");
    struct Case {
        uint32_t episode;
        int32_t variant;
    };
    // The episode picks the machine's variant: 2 gives variant 1, 5 gives variant 0.
    for (const Case& c : {Case{2, 1}, Case{5, 0}}) {
        h.links.slot.episode = c.episode;
        fight->createBoss();
        auto* machine = dynamic_cast<Bs03::cBs03*>(fight->boss.get());
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->createWord0, c.variant) << c.episode;
        EXPECT_EQ(machine->getPosition(), QorVec3(1220.0f, 150.0f, 0.0f));
        // The first machine is ended, released and given a frame to leave before the next pass
        // creates another.
        fight->boss->requestEnd();
        fight->boss = nullptr;
        step();
    }
}

TEST_F(cEvBoss03Test, TheEntranceWalksWhipsBackGlidesAndLaysTheFloor) {
    cTestBody& p1 = addPlayer(0, QorVec3(700, 150, 0));
    start();
    step();
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    p1.movement().flags |= cHitWork::kMoveOnGround;
    // The recorded walk is 110 long, so state 1 after 110 frames or fewer would mean that the
    // event did not wait for it.
    ASSERT_GT(stepUntilState(1, 300), 110);
    ASSERT_EQ(p1.walks.size(), 1u);
    EXPECT_EQ(p1.walks[0], std::make_pair(1.0f, 110.0f));
    EXPECT_FALSE(fight->layerScrollEnabled);

    // Taken before the whip-back, because the focus is expected to end 208 to the left of this
    // point.
    const float startX = camera().getPosition().x;
    fight->battleState = cEvBoss03::kStateArrived;
    // Three frames catch the layer speed on its way up, above 0 and below 12; the 20 frames
    // further down are enough for it to settle at 12.
    step(3);
    EXPECT_TRUE(fight->layerScrollEnabled);
    EXPECT_GT(fight->layerSpeed, 0.0f);
    EXPECT_LT(fight->layerSpeed, 12.0f) << "it rises with the whip";
    ASSERT_FALSE(p1.commands.empty());
    EXPECT_EQ(p1.commands.back().kind, 8u);
    step(20);
    EXPECT_FLOAT_EQ(fight->layerSpeed, 12.0f);
    EXPECT_NEAR(camera().params().focusPoint.x, startX - 208.0f, 1.0f);
    // Without the arrival label the glide heads for x 80, in two halves.
    ASSERT_GT(stepUntilState(cEvBoss03::kStateAdvance, 600), 0);
    EXPECT_FLOAT_EQ(fight->layerBase, -432.0f);
    auto* block = dynamic_cast<GmkBs03::cGmkBs03*>(fight->roomBlock.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->createWord0, GmkBs03::kVariantFloor);

    fight->battleState = cEvBoss03::kStateArrived;
    step();
    EXPECT_EQ(music(), -1);
    fight->battleState = EventBoss::cManager::kStateAppeared;
    ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 60), 0);
    EXPECT_EQ(music(), cEvBoss03::kBattleMusic);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
}

TEST_F(cEvBoss03Test, EachAdvanceMovesTheFloorAndCameraAndEverySecondLowersTheLayers) {
    cTestBody& p1 = addPlayer(0, QorVec3(700, 150, 0));
    start();
    ASSERT_TRUE(toBattle(p1));
    auto* block = dynamic_cast<GmkBs03::cGmkBs03*>(fight->roomBlock.get());
    ASSERT_NE(block, nullptr);
    // Read from the fight, so the checks below measure the change per advance and do not depend on
    // where the entrance left the layers.
    const float base = fight->layerBase;
    for (int advance = 1; advance <= 3; ++advance) {
        const float blockX = block->getPosition().x;
        const float cameraX = camera().getPosition().x;
        fight->battleState = cEvBoss03::kStateAdvance;
        // The floor block jumps its full 240 within two frames, while the camera takes more than
        // 150 frames over the same distance; the battle state comes back only after that.
        step(2);
        EXPECT_FLOAT_EQ(block->getPosition().x, blockX + 240.0f) << advance;
        ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 400), 150) << advance;
        step(5);
        EXPECT_NEAR(camera().getPosition().x, cameraX + 240.0f, 1.0f) << advance;
        // The integer division gives 0, 1, 1 for advances 1 to 3, so the offset stays at base,
        // drops by 432 on the second and holds on the third. Dividing as floats would expect half
        // a drop on the odd ones.
        EXPECT_FLOAT_EQ(fight->layerBase, base - 432.0f * float(advance / 2)) << advance;
    }
    EXPECT_EQ(fight->moveCount, 3);
    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step(241);
    EXPECT_EQ(fight->battleState, cEvBoss03::kStateDefaultFinish);
    fight->battleState = EventBoss::cManager::kStateLastAttackEnd;
    // The event needs a frame with kStateLastAttackEnd before kStateDead replaces it.
    step();
    fight->battleState = EventBoss::cManager::kStateDead;
    // The bound turns an event that hangs into a failed check instead of an endless loop.
    for (int i = 0; i < 3000 && fight->isRunning(); ++i) step();
    EXPECT_FALSE(fight->isRunning());
    EXPECT_FALSE(fight->layerScrollEnabled);
    // The event may have let go of the block already or only asked it to end; either counts as
    // cleared.
    EXPECT_TRUE(fight->roomBlock.get() == nullptr || fight->roomBlock->endRequested != 0);
}

TEST_F(cEvBoss03Test, TheAllyFinishCallsTheMechDogAtNine) {
    // Episode 0 with stage 3 selects the ally finish. It has to be in the slot before the battle
    // ends, when the event chooses between the finishes.
    h.links.slot.episode = 0;
    h.links.slot.stage = 3;
    cTestBody& p1 = addPlayer(0, QorVec3(700, 150, 0));
    start();
    ASSERT_TRUE(toBattle(p1));
    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step(241);
    // After the same 241 frames that give kStateDefaultFinish in the other case, the event goes to
    // idle here and waits for kStateLastAttack before it creates the ally.
    EXPECT_EQ(fight->battleState, EventBoss::cManager::kStateIdle);
    fight->battleState = EventBoss::cManager::kStateLastAttack;
    step();
    EXPECT_EQ(fight->battleState, cEvBoss03::kStateAllyCreated);
    auto* dog = dynamic_cast<GmkBs03::cGmkBs03Pumble*>(fight->ally.get());
    ASSERT_NE(dog, nullptr);
    // Made at the right edge, it has already set off on its first frame.
    EXPECT_NEAR(dog->getPosition().x, camera().getPosition().x + 248.0f, 4.5f);
    EXPECT_NEAR(dog->getPosition().y, 272.0f, 10.0f);
    fight->battleState = cEvBoss03::kStateAllyAttack;
    step();
    fight->battleState = EventBoss::cManager::kStateLastAttackEnd;
    step();
    EXPECT_EQ(music(), -1);
    fight->battleState = EventBoss::cManager::kStateDead;
    for (int i = 0; i < 3000 && fight->isRunning(); ++i) step();
    EXPECT_FALSE(fight->isRunning());
    EXPECT_TRUE(dog->dismissed) << "the dead demo sends it off";
}

// The real machine against the event: both finishes run through to the end of the fight.
class cEvBoss03FightTest : public cEvBoss03Test {
protected:
    // The real machine and the mech dog run on labelled sequences, so the labels are loaded under
    // their file names before fightToTheEnd() creates either of them.
    cEvBoss03FightTest() {
        std::vector<std::pair<std::string, float>> labels;
        for (const char* name :
             {"subweak_stay", "subweak_standby", "subweak_attack", "subweak_attack_end", "subweak_damage",
              "subweak_damagedown", "subweak_damagedown_human", "subweak_damagereturn", "subweak_damagereturn_human",
              "subweak_tackle", "demo_subweak_showoff", "demo_subweak_showoff_end", "lead_stay", "lead_down",
              "lead_flame", "lead_up", "lead_shot_charge", "lead_shot", "lead_tackle", "lead_leg", "lead_leg1",
              "demo_mainweak_showoff", "demo_mainweak_showoff_end", "mainweak_stay", "mainweak_flame_charge",
              "mainweak_flame", "mainweak_flame_interval", "mainweak_flame_end", "mainweak_shot_charge",
              "mainweak_shot", "mainweak_shot_end", "mainweak_tackle_standby", "mainweak_tackle",
              "mainweak_tackle_end", "body_stay", "body_tackle", "body_dead_a", "body_dead_b", "other_stay",
              "other_tackle", "other_dead_a", "other_dead_b", "wave"})
            labels.emplace_back(name, 20.0f);
        h.loadSequence("Bs_13.osb", cSceneHarness::describeLabels(labels));
        h.loadSequence("PlPumble.osb", cSceneHarness::describeLabels({{"stay0", 10}, {"landing", 10}, {"pose3", 10}}));
    }
    // Entrance and battle answered by the machine itself; it is beaten at once.
    bool fightToTheEnd(cTestBody& p1) {
        p1.movement().flags |= cHitWork::kMoveOnGround;
        fight->startBossEvent(1);
        machine = dynamic_cast<Bs03::cBs03*>(fight->boss.get());
        if (machine == nullptr) return false;
        if (stepUntilState(EventBoss::cManager::kStateBattle, 3000) < 0) return false;
        step(10);
        // A single blow of 500 to the soldier's box is meant to end the battle; the wait below
        // confirms that the machine itself reports kStateBattleOver.
        DamageInfo blow;
        blow.damage = 500.0f;
        blow.boxSubId = Bs03::cBs03::kBoxSoldier;
        machine->onDamage(blow);
        if (stepUntilState(EventBoss::cManager::kStateBattleOver, 600) < 0) return false;
        for (int i = 0; i < 6000 && fight->isRunning(); ++i) step();
        return !fight->isRunning();
    }
    Bs03::cBs03* machine = nullptr;
};

TEST_F(cEvBoss03FightTest, TheDefaultFinishReachesTheEndWithTheRealMachine) {
    // Episode 1 takes the default finish, so no ally is created and the pointer is still null at
    // the end.
    h.links.slot.episode = 1;
    cTestBody& p1 = addPlayer(0, QorVec3(700, 150, 0));
    ASSERT_TRUE(fightToTheEnd(p1)) << "stuck at state " << fight->battleState;
    EXPECT_EQ(fight->battleState, EventBoss::cManager::kStateDead);
    EXPECT_EQ(fight->ally.get(), nullptr);
}

TEST_F(cEvBoss03FightTest, TheAssistedFinishReachesTheEndWithTheRealMachineAndTheMechDog) {
    h.links.slot.episode = 0;
    h.links.slot.stage = 3;
    cTestBody& p1 = addPlayer(0, QorVec3(700, 150, 0));
    ASSERT_TRUE(fightToTheEnd(p1)) << "stuck at state " << fight->battleState;
    auto* dog = dynamic_cast<GmkBs03::cGmkBs03Pumble*>(fight->ally.get());
    ASSERT_NE(dog, nullptr);
    EXPECT_TRUE(dog->dismissed);
}

}  // namespace
