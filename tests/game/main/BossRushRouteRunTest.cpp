// The boss rush as a player plays it, on the keyboard alone: its menu, the veteran style chosen and
// the start confirmed, then the hub walked to its exit and each boss stage from its boss-rush start
// into the boss's room, the boss fought down by the player's own blows and the hub again, for the
// bosses of stages 1 to 8 (stage 8's fly and, in the room its fall opens, its second form), in the
// rush's order; the hub after them leads into the winged boss's fight of stage 9. The title menu
// offers no boss-rush item, so the menu is opened over the title as the title's boss-rush choice
// would open it; everything after that is input and the game's own flow. The one allowance is
// each boss's life (each form's), lowered to one blow once its battle runs. A player out in a fight
// hands over to the next character, and the rush sends him through the hub to the same boss
// again. The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSHitEng.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cPlWork.h"
#include "game/menu/SubBossRushMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace bossrushrouteruntest {

constexpr uint32_t kSlot = SceneBossRushMenu::cSceneBossRushMenu::kBossRushSlot;
// The hub between the boss stages.
constexpr uint32_t kHub = 13;
// The menu's style row and the veteran style on it, which plays the rush on difficulty 1.
constexpr int32_t kStyleRow = 1;
constexpr uint32_t kVeteranStyle = 1;
constexpr uint32_t kVeteranDifficulty = 1;
constexpr unsigned kMenuStep = 4;
constexpr unsigned kQuestionOpens = 40;
// The boss stages this run fights through, in the rush's order.
const std::vector<uint32_t> kBossStages = {1, 2, 3, 4, 5, 6, 7, 8};
// The boss stage after them, the ninth on the eighth's map.
constexpr uint32_t kNextBossStage = 9;
// A boss stage played at most this often: the first time and the retries after players are out.
constexpr int kTriesPerBoss = 3;

// The walk: right, and a hop wherever it has stood still for a few frames (a ledge or a step).
constexpr float kMoved = 0.5f;
constexpr int kStillFrames = 4;
constexpr unsigned kHopFrames = 14;
constexpr unsigned kWalkLimit = 1500;
constexpr unsigned kEntranceLimit = 3000;
// The fight: the player keeps this far right of the boss, within the slack, jumps at the start of
// every jump period and holds the attack for half of every attack period.
constexpr float kBossOffset = 40.0f;
constexpr float kBossSlack = 8.0f;
constexpr unsigned kJumpPeriod = 20;
constexpr unsigned kJumpPress = 3;
constexpr unsigned kAttackPeriod = 10;
constexpr float kOneBlow = 1.0f;
constexpr unsigned kFightLimit = 6000;
constexpr unsigned kStageEndLimit = 3000;
// The next fight of a stage starts this soon after the last one's boss has fallen.
constexpr unsigned kNextFightLimit = 900;
// The boss stage whose felled boss is drawn.
constexpr uint32_t kPicturedStage = 5;

GameData::cGameData& rushSlot() { return GameData::gameDataTable().entries[kSlot]; }
uint32_t stage() { return rushSlot().params().stage; }

cPlWork* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

const cSubBossRushMenu* menu(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneBossRushMenu::cSceneBossRushMenu*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubBossRushMenu*>(scene->subScreen()) : nullptr;
}

void step(ProgramRun& run, uint32_t code) {
    run.press(code);
    run.runTo(run.frames() + kMenuStep);
}

// The veteran style one step right on its row, then up past the first row to the start row, which
// the rows wrap to; the start question answered "yes".
void chooseTheVeteranStyleAndStart(ProgramRun& run) {
    step(run, kDownCode);
    step(run, kRightCode);
    ASSERT_NE(menu(run), nullptr);
    EXPECT_EQ(menu(run)->values[kStyleRow], int32_t(kVeteranStyle));
    step(run, kUpCode);
    step(run, kUpCode);
    ASSERT_EQ(menu(run)->row, cSubBossRushMenu::kStartRow);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("bossrush_route_menu"));
    run.press(kEnterCode);
    run.runTo(run.frames() + kQuestionOpens);
    step(run, kLeftCode);
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneMainGame", 300)) << run.topScene();
    EXPECT_EQ(SystemData::cSystemData::instance()->params().bossRushDifficulty, kVeteranStyle);
    EXPECT_EQ(rushSlot().params().difficulty, kVeteranDifficulty);
}

// The play of the stage, once its intro has ended: the first player's body, or null when none
// comes.
cPlWork* awaitThePlay(ProgramRun& run, uint32_t stageNumber) {
    const bool playing = run.runUntil(
        [stageNumber] { return stage() == stageNumber && mainGame() != nullptr && mainGame()->inPlay && firstBody() != nullptr; },
        kStageEndLimit);
    return playing ? firstBody() : nullptr;
}

// The boss event that runs, or null.
EventBoss::cManager* runningFight() {
    for (int32_t slot = 0; slot < 2; ++slot) {
        EventBoss::cManager* fight = bossEventInSlot(slot);
        if (fight != nullptr && fight->isRunning()) return fight;
    }
    return nullptr;
}

// Right from where the player stands until `done` holds, hopping over whatever stops the walk.
bool walkUntil(ProgramRun& run, cPlWork& body, const std::function<bool()>& done) {
    int still = 0;
    QorVec3 last = body.getPosition();
    run.holdKeys({kRightCode});
    bool reached = false;
    for (unsigned frame = 0; frame < kWalkLimit && !reached; ++frame) {
        run.runTo(run.frames() + 1);
        reached = done();
        const QorVec3 p = body.getPosition();
        still = (std::fabs(p.x - last.x) > kMoved || p.y != last.y) ? 0 : still + 1;
        last = p;
        if (still >= kStillFrames && !reached) {
            still = 0;
            run.hold(kJumpCode, kHopFrames);
        }
    }
    run.holdKeys({});
    return reached;
}

// Blows at the boss from beside it, jump after jump, each form's life lowered to a blow once it can
// be hurt, until the fight has played out or the players are out. The battle states seen.
std::vector<int32_t> fightItOut(ProgramRun& run, EventBoss::cManager& fight, bool pictured) {
    std::vector<int32_t> states{fight.battleState};
    bool drawn = false;
    for (unsigned frame = 0; frame < kFightLimit && fight.isRunning() && stage() != kHub; ++frame) {
        cHitWork* boss = fight.boss.get();
        HitParam::cHitParams* life = boss != nullptr ? boss->getHitParams() : nullptr;
        if (life != nullptr && life->damageEnabled != 0 && life->life > kOneBlow &&
            fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle)) {
            life->life = kOneBlow;
        }
        std::vector<uint32_t> keys;
        const cPlWork* body = firstBody();
        if (body != nullptr && boss != nullptr) {
            const float target = boss->getPosition().x + kBossOffset;
            if (body->getPosition().x > target) keys.push_back(kLeftCode);
            else if (body->getPosition().x < target - kBossSlack) keys.push_back(kRightCode);
        }
        if (frame % kJumpPeriod < kJumpPress) keys.push_back(kJumpCode);
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        run.holdKeys(keys);
        // The frame after the blow that empties its life.
        const bool draw = pictured && !drawn && life != nullptr && life->life <= 0.0f;
        if (draw) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (draw) {
            drawn = true;
            EXPECT_TRUE(run.matches("bossrush_route_felled"));
        }
        if (fight.battleState != states.back()) states.push_back(fight.battleState);
    }
    run.holdKeys({});
    return states;
}


TEST(BossRushRouteRun, AVeteranRushFellsTheBossesOneAfterAnotherThroughTheHub) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(openBossRushMenu(run));
    ASSERT_NO_FATAL_FAILURE(chooseTheVeteranStyleAndStart(run));

    std::vector<uint32_t> felled;
    int tries = 0;
    while (felled.size() < kBossStages.size() && tries < kTriesPerBoss * static_cast<int>(kBossStages.size())) {
        // The hub first: its exit against the right wall leads to the next boss stage.
        cPlWork* body = awaitThePlay(run, kHub);
        ASSERT_NE(body, nullptr) << "the hub";
        ASSERT_TRUE(walkUntil(run, *body, [] { return stage() != kHub; })) << "the hub's exit";
        const uint32_t boss = stage();
        ASSERT_EQ(boss, kBossStages[felled.size()]) << "the rush's order";
        ++tries;

        // From the stage's boss-rush start into the room, where the boss line starts the fight.
        body = awaitThePlay(run, boss);
        ASSERT_NE(body, nullptr) << "stage " << boss;
        ASSERT_TRUE(walkUntil(run, *body, [] { return runningFight() != nullptr; }))
            << "stage " << boss << ": no fight by " << body->getPosition().x << ", " << body->getPosition().y;
        // Fight after fight: a boss whose fall breaks its floor drops the players into the next
        // one's room, where standing starts that fight. The stage ends with a fight concluded.
        bool won = false;
        for (EventBoss::cManager* fight = runningFight(); fight != nullptr && !won;) {
            ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
                                     kEntranceLimit))
                << "stage " << boss << " stays at " << fight->battleState;
            const std::vector<int32_t> states = fightItOut(run, *fight, boss == kPicturedStage);
            won = fight->concluded;
            if (won) {
                EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states)) << "stage " << boss;
                felled.push_back(boss);
            } else if (!fight->isRunning() && !states.empty() && states.back() == static_cast<int32_t>(cBsWork::kStateDead)) {
                EventBoss::cManager* next = nullptr;
                run.runUntil([&next] { return (next = runningFight()) != nullptr || stage() == kHub; }, kNextFightLimit);
                fight = next;
            } else {
                // The players were out: the same boss after the hub.
                fight = nullptr;
            }
        }
        ASSERT_TRUE(run.runUntil([] { return stage() == kHub; }, kStageEndLimit)) << "stage " << boss << " goes on";
    }
    ASSERT_EQ(felled, kBossStages);
    // The rush's counter: a step for the hub and one for each boss stage.
    EXPECT_EQ(rushSlot().params().bossRushCounter, 2 * kBossStages.size());

    // The hub once more, and the next boss stage's walk starts its fight.
    cPlWork* body = awaitThePlay(run, kHub);
    ASSERT_NE(body, nullptr) << "the hub";
    ASSERT_TRUE(walkUntil(run, *body, [] { return stage() != kHub; })) << "the hub's exit";
    ASSERT_EQ(stage(), kNextBossStage);
    body = awaitThePlay(run, kNextBossStage);
    ASSERT_NE(body, nullptr) << "stage " << kNextBossStage;
    EXPECT_TRUE(walkUntil(run, *body, [] { return runningFight() != nullptr; }))
        << "no fight by " << body->getPosition().x << ", " << body->getPosition().y;
}

}  // namespace bossrushrouteruntest
