// Boss 10's room in the real program on the sample stage 9 (which plays on stage 8's map), played
// in an episode that has stage 9: the room, which its event furnishes with the stand-by figure,
// the exorcist and her sofa and the two scaffolds, lies right of the start floor; the player walks
// from the play's start into the boss line, the fight's entrance plays with its music and the
// battle begins with its own.
#include "tests/game/main/ProgramRun.h"

#include "game/boss/bs10/cBs10.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/work/cPlWork.h"
#include "game/app/sApplication.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace boss10fightruntest {

using EventBoss::cEvBoss10;

// The second episode, one of the two that play stage 9.
constexpr uint32_t kStageNineEpisode = 1;

cEvBoss10* fight() { return bossFight<cEvBoss10>(); }

TEST(Boss10FightRun, TheFurnishedRoomAndTheBossLine) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", kStageNineEpisode}, {"difficulty", 1}, {"stage", 9},
                   {"lives", 3}, {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 3}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    // Furnished at the play's start around the room's label.
    ASSERT_TRUE(fight()->exorcist);
    ASSERT_TRUE(fight()->standby);
    EXPECT_TRUE(fight()->sofa);
    EXPECT_TRUE(fight()->scaffolds[0]);
    EXPECT_TRUE(fight()->scaffolds[1]);
    EXPECT_EQ(fight()->exorcist->getPosition().y, 120.0f - 56.0f);
    EXPECT_EQ(fight()->standby->getPosition().x, 1120.0f);

    // The play starts on the start floor, left of the room, and the way runs on into it.
    EXPECT_LT(body->getPosition().x, 480.0f);
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 1200)) << body->getPosition().x;
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == cEvBoss10::kStateAppear; }, 900));
    EXPECT_EQ(music(), cEvBoss10::kEntranceMusic);
    EXPECT_FALSE(fight()->standby);
    auto* boss = dynamic_cast<Bs10::cBs10Body*>(fight()->boss.get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getPosition().x, 1120.0f);
    // The boss floats the exorcist up and opens its glass: state 2.
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == 3; }, 900));
    // Its entrance ends in the battle with the battle's music.
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == cEvBoss10::kStateBattle; }, 1500));
    EXPECT_EQ(music(), cEvBoss10::kBattleMusic);
}

}  // namespace
