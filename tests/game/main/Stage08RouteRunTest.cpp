// Stage 8 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 8
// continued on the casual style through the title and the file select, the plank climb from the
// stage's own start up to the way, the lantern struck for the life it holds, the sub-weapon on the
// ledge, the broken bridge and the hill jumped, the check point before the fly boss's room, the
// fly's entrance, a retry from the pause menu that starts the play again at the check point, the
// walk back in, the fly boss fought at its full life in its room by one who knows its moves (a
// character it wears down hands over to the next, who walks back in from the check point), the
// fall into the room below and its second form fought there at its full life; a try lost there,
// the retry at the check point, the walk back through the fly's fight again into the second
// form's, try after try until the second form falls, the episode's ending on the stage's last
// screen and the ending demo that follows.
// Nothing is moved, set or ended from the test, and no boss's life is lowered. The window is the
// smallest, so that each drawn frame is cheap.
#include "tests/game/main/Bs08Fighter.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage08.h"
#include "game/event/cEvBoss09.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/item/ItmStd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage08routeruntest {

using routerun::kStageCleared;
constexpr uint32_t kStage = 8;

// The start floor and the plank climb over it: one-way planks every 32 up to y 1216 over
// x 320-448, the way one more step up, right of the top plank.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
constexpr float kLadderX = 384.0f;
constexpr float kPlankStep = 32.0f;
constexpr int kPlanks = 36;
constexpr unsigned kPlankJumpFrames = 40;
constexpr float kWayTop = 1248.0f;
constexpr float kWayLeft = 470.0f;
constexpr unsigned kStepOffFrames = 20;
// The lantern hangs over the way at x 800; the player strikes it from a step short of it, and the
// life it holds drops where it hung.
constexpr float kLanternStrike = 770.0f;
constexpr uint32_t kLanternItem = 1;
constexpr unsigned kDropFrames = 30;
// The sword user's second sub-weapon lies on the ledge at x 1024-1152, two cells up.
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondSubWeapon = 2;
// Where the way needs a jump: the ledge, the broken bridge's four gaps of two cells and the
// hill's two steps up (the steps down are walked off). A jump leaves a little short of each.
const std::vector<float> kJumps = {1024.0f, 5888.0f, 6144.0f, 6400.0f, 6656.0f, 11520.0f, 11648.0f};
constexpr float kJumpLead = 20.0f;
constexpr unsigned kJumpHold = 8;
constexpr float kBridgeMiddle = 6272.0f;
constexpr unsigned kWayFrames = 30000;
constexpr unsigned kEndingFrames = 3000;
// The check point (start point 8, after the brazier's and the six along the way) a little before
// the fly's room, how near it a retried play starts, and the frames the HUD takes to fade in again.
constexpr int32_t kCheckPoint = 8;
constexpr float kCheckPointX = 28440.0f;
constexpr float kAtTheCheckPoint = 1.0f;
constexpr unsigned kHudFrames = 120;
// The fly is fought at its full life for at most this long (its tries together), pictured this
// many frames into its battle; its fall drops the player into the room below within this long.
constexpr unsigned kFlyFrames = 20000;
constexpr unsigned kFlyPicture = 20;
constexpr unsigned kFallFrames = 900;
// The second form's first try, at its full life: at most this long, pictured this many frames
// into its battle.
constexpr unsigned kSecondFormFrames = 20000;
constexpr unsigned kSecondFormPicture = 10;
// The tries the second form may take, the first one's among them.
constexpr int kMostSecondFormTries = 30;
// After a lost try: how long the play takes to start again, and the walk back to the fly's line.
constexpr unsigned kPlayAgainFrames = 6000;
constexpr unsigned kWalkBackFrames = 900;
constexpr unsigned kBattleFrames = 3000;

uint32_t swordUserLevel() { return GameData::getCurrentGameData()->params().player.level[kSwordUser]; }

// After a lost try: once the play has started again at the check point, the walk right into the
// fly's boss line, until its battle has begun.
void walkBackIntoTheFly(ProgramRun& run, EventBoss::cManager& fly) {
    const auto playing = [] { return mainGame() != nullptr && mainGame()->inPlay && mainGame()->playerBodies[0]; };
    ASSERT_TRUE(run.runUntil(playing, kPlayAgainFrames)) << run.topScene();
    const cPlWork& body = *mainGame()->playerBodies[0];
    EXPECT_NEAR(body.getPosition().x, kCheckPointX, kAtTheCheckPoint) << "the retry starts at the check point";
    ASSERT_TRUE(run.holdUntil(kRightCode, [&fly] { return fly.isRunning(); }, kWalkBackFrames)) << body.getPosition().x;
    run.holdKeys({});
    const auto inBattle = [&fly] { return fly.battleState == static_cast<int32_t>(cBsWork::kStateBattle); };
    ASSERT_TRUE(run.runUntil(inBattle, kBattleFrames)) << fly.battleState;
}

// Follows the fight of a boss line from its start to its battle.
void awaitBattle(ProgramRun& run, EventBoss::cManager& fight) {
    ASSERT_TRUE(run.runUntil([&fight] { return fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, 3000))
        << fight.battleState;
    cHitWork* boss = fight.boss.get();
    ASSERT_TRUE(boss != nullptr && boss->getHitParams() != nullptr);
}

TEST(Stage08RouteRun, APlayerContinuingAtStageEightPlaysItFromItsStartThroughBothFormsToTheEndingDemo) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, kStage);
    ProgramRun run(folder);
    cPlWork* body = routerun::playStageFromSlotOnCasual(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    const uint32_t lives = GameData::getCurrentGameData()->getLives();

    // Up the planks, a jump a plank, and off the top one onto the way.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLadderX; }, 600));
    run.runTo(run.frames() + 20);
    for (int plank = 1; plank <= kPlanks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kPlankJumpFrames);
        ASSERT_EQ(body->getPosition().y, kStartFloor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
    run.holdKeys({kRightCode});
    for (int jump = 0; jump < 10 && body->getPosition().x < kWayLeft; ++jump) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kStepOffFrames);
    }
    run.holdKeys({});
    ASSERT_GE(body->getPosition().x, kWayLeft);
    ASSERT_EQ(body->getPosition().y, kWayTop) << "on the way";

    // Past the brazier to the lantern; a blow breaks it and its life drops onto the way, where
    // the walk on picks it up.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLanternStrike; }, 600));
    ASSERT_EQ(routerun::itemOfKind(kLanternItem), nullptr);
    run.press(kAttackCode);
    run.runTo(run.frames() + kDropFrames);
    ItmStd::cBody::SPtr life(routerun::itemOfKind(kLanternItem));
    ASSERT_TRUE(life) << "the lantern's life";
    run.drawAt(run.frames() + 1);
    run.runTo(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage08_route_lantern"));
    EXPECT_EQ(swordUserLevel(), 1u);

    // Along the way: onto the ledge and its sub-weapon, over the broken bridge and the hill, to
    // the fly room's doorway and its boss line.
    EventBoss::cManager* fly = nullptr;
    size_t nextJump = 0;
    unsigned jumpHeld = 0;
    bool bridgePictured = false;
    for (unsigned frame = 0; frame < kWayFrames && fly == nullptr; ++frame) {
        const float x = body->getPosition().x;
        if (nextJump < kJumps.size() && x >= kJumps[nextJump] - kJumpLead) {
            jumpHeld = kJumpHold;
            ++nextJump;
        }
        std::vector<uint32_t> keys{kRightCode};
        if (jumpHeld > 0) {
            keys.push_back(kJumpCode);
            --jumpHeld;
        }
        run.holdKeys(keys);
        const bool draw = !bridgePictured && x >= kBridgeMiddle;
        if (draw) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (draw) {
            bridgePictured = true;
            EXPECT_TRUE(run.matches("stage08_route_bridge"));
        }
        ASSERT_GE(body->getPosition().y, kWayTop) << "fell at x " << body->getPosition().x;
        if (EventBoss::cManager* f = bossEventInSlot(0); f != nullptr && f->isRunning()) fly = f;
    }
    run.holdKeys({});
    ASSERT_NE(fly, nullptr) << "the boss line; the player stands at " << body->getPosition().x << " "
                            << body->getPosition().y;
    EXPECT_EQ(nextJump, kJumps.size());
    EXPECT_EQ(life->workFlags & 1u, 1u) << "the lantern's life was picked up";
    EXPECT_EQ(swordUserLevel(), kSecondSubWeapon) << "the ledge's sub-weapon was picked up";
    EXPECT_TRUE(bridgePictured);

    // The fly boss's entrance; the pause menu's retry starts the play again at the check point
    // before its room, and the walk on leads back into the boss line.
    Event::cManager* events = Event::cManager::getInstance();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->currentStartIndex, kCheckPoint) << "the check point was passed";
    ASSERT_TRUE(run.runUntil([fly] { return fly->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, 3000))
        << fly->battleState;
    body = routerun::retryFromThePauseMenu(run);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->getPosition().x, kCheckPointX, kAtTheCheckPoint) << "the retry starts at the check point";
    EXPECT_EQ(body->getPosition().y, kWayTop);
    run.runToPicture(run.frames() + kHudFrames);
    EXPECT_TRUE(run.matches("stage08_route_check_point"));
    ASSERT_TRUE(run.holdUntil(kRightCode, [fly] { return fly->isRunning(); }, 900)) << body->getPosition().x;

    // The fly boss at its full life, fought until it falls (a character it wears down hands over
    // to the next, who walks back in from the check point); its death breaks the floor and the
    // player drops into the room below, where standing starts the second form's fight.
    ASSERT_TRUE(run.runUntil([fly] { return fly->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, 3000));
    EventBoss::cManager* second = bossEventInSlot(EventBoss::cEvBoss09::kSlot);
    ASSERT_NE(second, nullptr);
    const auto fellIntoTheRoomBelow = [&run, second] {
        const auto on = [second] { return second->isRunning() || mainGame() == nullptr || !mainGame()->inPlay; };
        return run.runUntil(on, kFallFrames) && second->isRunning();
    };
    const stagewalk::BossFight flyFight = stagewalk::fightItOut(run, *fly, {kFlyPicture, "stage08_route_fly", nullptr},
                                                                kFlyFrames, bs08fight::FlyAim(), fellIntoTheRoomBelow);
    ASSERT_FALSE(flyFight.life.empty());
    EXPECT_EQ(flyFight.life.front(), flyFight.fullLife) << "the fly fought at its full life";
    EXPECT_EQ(flyFight.life.back(), 0.0f);
    EXPECT_EQ(flyFight.pictures, 1);
    ASSERT_TRUE(second->isRunning()) << "the fly's fall leads into the room below";
    body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);

    // The second form at its full life, fought as a player fights it. A try lost there starts the
    // play again at the check point before the fly's room, whose floor is whole again: the walk
    // back leads into the fly's fight (its life carried over from its last try), its fall into the
    // second form's once more, and that try is its last blow's worth.
    ASSERT_NO_FATAL_FAILURE(awaitBattle(run, *second));
    const stagewalk::BossFight firstTry =
        stagewalk::fightItOut(run, *second, {kSecondFormPicture, "stage08_route_second_form", nullptr},
                              kSecondFormFrames, bossfight::aimAtTheBoss, [] { return true; });
    ASSERT_FALSE(firstTry.life.empty());
    EXPECT_EQ(firstTry.life.front(), firstTry.fullLife) << "the second form fought at its full life";
    EXPECT_EQ(firstTry.pictures, 1);
    // Each try after a lost one begins with the life the last one left (a share of its damage
    // healed), and is fought the same way until one fells it: the character who meets the second
    // form comes worn down by the fly, and its death scythe sweeps the footings' whole width.
    float left = firstTry.life.back();
    for (int retry = 1; !second->concluded; ++retry) {
        ASSERT_LT(retry, kMostSecondFormTries) << "the second form outlived its tries; its life is " << left;
        EXPECT_LT(left, firstTry.fullLife) << "the try before struck the second form";
        ASSERT_NO_FATAL_FAILURE(walkBackIntoTheFly(run, *fly));
        const stagewalk::BossFight flyAgain =
            stagewalk::fightItOut(run, *fly, {}, kFlyFrames, bs08fight::FlyAim(), fellIntoTheRoomBelow);
        ASSERT_FALSE(flyAgain.life.empty());
        EXPECT_EQ(flyAgain.life.back(), 0.0f);
        ASSERT_TRUE(second->isRunning()) << "the fly's fall leads into the room below again";
        ASSERT_NO_FATAL_FAILURE(awaitBattle(run, *second));
        const float carried = second->boss->getHitParams()->life;
        EXPECT_GE(carried, left) << "a lost try leaves the second form its life or heals it, never lowers it";
        EXPECT_LT(carried, firstTry.fullLife) << "the lost try's damage is carried over";
        const stagewalk::BossFight again = stagewalk::fightItOut(run, *second, {}, kSecondFormFrames,
                                                                 bossfight::aimAtTheBoss, [] { return true; });
        ASSERT_FALSE(again.life.empty());
        EXPECT_EQ(again.life.front(), carried) << "nothing but the player's blows lowers its life";
        left = again.life.back();
    }
    ASSERT_TRUE(second->concluded) << "the second form's fight is still at state " << second->battleState;
    EXPECT_EQ(GameData::getCurrentGameData()->getLives(), lives) << "no life lost on the way";

    // The stage's end plays the episode's ending on its last screen, then the ending demo.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage08::kModeEndEp1); }, 900)) << run.topScene();
    ASSERT_TRUE(run.runUntilTop("cSceneEndingDemo", kEndingFrames)) << run.topScene();
    const GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_TRUE(slot.isFlagSet(EventStage::cStage08::kEndFlag)) << "the episode's ending was seen";
    EXPECT_NE(slot.params().stageStatus[kStage] & kStageCleared, 0u) << "stage 8 is cleared";
    run.runToPicture(run.frames() + 120);
    EXPECT_TRUE(run.matches("stage08_route_ending_demo"));
}

}  // namespace stage08routeruntest
