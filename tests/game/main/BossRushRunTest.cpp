// The boss rush on the keyboard, in two runs. The title menu offers no boss-rush item, so both
// open the menu over the title as the title's boss-rush choice would open it; everything after
// that is input and the game's own flow, but for what the second run sets, below.
//
// The route run plays the rush as a player would: the casual style kept and the start confirmed,
// the hub walked to its exit and each boss stage from its boss-rush start into the boss's room,
// every boss fought at its full life by the player's own blows, each as its own stage's route run
// fights it, in the rush's order. The rush heals nobody and has no lives: a character out in a
// fight hands over to the next, whom the rush sends through the hub to the same boss, which kept
// the damage it took but for the share its event heals; once all seven characters are out, the
// game-over menu offers only its end, and the fresh menu leads back to the title. Nothing in the
// rush gives life back: each boss stage starts its players past every life that its way holds, in
// items or lanterns, and every hub visit takes all sub-weapons away again. The full-life fights of
// stages 1 to 3 cost the party a whole character and more (the wyvern a third of the sword user's
// life, the mushroom the rest of it, the next character finishing it), and stage 4's sea creature
// outlasts the rest: that is where the rush ends.
//
// The program run shows the rest of the rush's flow: its counter set in the first hub to stage
// 7's, so that a fresh party meets the later bosses, each form's life lowered to a blow once its
// battle runs (stage 7's flyer; stage 8's fly and, in the room its fall opens, its second form;
// stage 9's winged boss, its eyes and heart struck with jumping slashes and the finale's slash
// charged and released; stage 11's final boss, its body slashed down, the party's power handed to
// the sword user and his charge released), then the rush's clear screen, the fresh menu it leaves
// and the menu's way back to the title. It says nothing about whether a player can win them there.
// The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/FinalRoute.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "engine/core/QorSHitEng.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBossRushClear.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneMainGame.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/event/EventBossManager.h"
#include "game/event/cEvBoss10.h"
#include "game/event/cEvBoss11.h"
#include "game/event/cEvBoss12.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/menu/SubBossRushClear.h"
#include "game/menu/SubBossRushMenu.h"
#include "game/hud/menu/HudGameOver.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace bossrushruntest {

constexpr uint32_t kSlot = SceneBossRushMenu::cSceneBossRushMenu::kBossRushSlot;
// The hub between the boss stages.
constexpr uint32_t kHub = 13;
// The menu's style row and the casual style it starts on, which plays the rush on the casual
// difficulty.
constexpr int32_t kStyleRow = 1;
constexpr uint32_t kCasualRushStyle = 0;
constexpr unsigned kMenuStep = 4;
constexpr unsigned kQuestionOpens = 40;
// The boss stages in the rush's order: the ninth on the eighth's map, then the final boss's.
const std::vector<uint32_t> kBossStages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
constexpr uint32_t kWingedBossStage = 9;
constexpr uint32_t kFinalBossStage = 11;
// A boss stage played at most this often: the first time and the retries after players are out.
constexpr int kTriesPerBoss = 3;
// The rush's counter once its last boss stage has begun: the clear comes after it.
constexpr uint32_t kLastCounter = 19;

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
// The boss stage whose first felled boss is drawn: the fly of stage 8.
constexpr uint32_t kPicturedStage = 8;
// The final boss: its room's boss line a walk from the rush's start, its battle pictured a while in.
constexpr unsigned kFinalWalkLimit = 2500;
constexpr unsigned kFinalBattlePicture = 60;
// The clear screen takes Decide only after its first frames and its jingle; a clear that released
// rows of the menu shows their message until Decide again. The casual style's clear bit of the
// system flags.
constexpr unsigned kClearLimit = 6000;
constexpr unsigned kClearPicture = 200;
constexpr unsigned kClearDecideFrames = 300;
constexpr unsigned kMessageFrames = 40;
constexpr uint32_t kCasualClearFlag = 13;
// The menu's return question opens on "No", right of "Yes".
constexpr unsigned kTitleLimit = 600;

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

// The style row looked at (it starts on the casual style, which is kept), then up past the first row
// to the start row, which the rows wrap to; the start question answered "yes".
void keepTheCasualStyleAndStart(ProgramRun& run) {
    step(run, kDownCode);
    ASSERT_NE(menu(run), nullptr);
    EXPECT_EQ(menu(run)->values[kStyleRow], int32_t(kCasualRushStyle));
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
    EXPECT_EQ(SystemData::cSystemData::instance()->params().bossRushDifficulty, kCasualRushStyle);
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
            EXPECT_TRUE(run.matches("bossrush_run_felled"));
        }
        if (fight.battleState != states.back()) states.push_back(fight.battleState);
    }
    run.holdKeys({});
    return states;
}


bool playersOut() { return stage() == kHub; }

// The bosses that have a full-life fight in the rush, as their own stages' route runs fight them,
// by their stages.
constexpr uint32_t kWyvernStage = 1, kMushroomStage = 2, kMachineStage = 3, kSeaCreatureStage = 4, kDragonStage = 5,
                   kPharaohStage = 6, kFlyerStage = 7;
bool foughtAtFullLife(uint32_t boss) {
    for (uint32_t stage :
         {kWyvernStage, kMushroomStage, kMachineStage, kSeaCreatureStage, kDragonStage, kPharaohStage, kFlyerStage}) {
        if (boss == stage) return true;
    }
    return false;
}

// At the sea creature, whose first form rises again at every try, a fallen character costs most:
// the play ends, and the next character meets both forms again, each having healed a share of
// its damage. So a character whose life is down to his limit is switched out for the next while
// another has more than his own, and the fight goes on at once; the sword user, the party's best
// fighter, leaves it with a reserve for the bosses after it, the others with little more than a
// blow's worth. The switch's pose freezes the world; a press waits this long for the change before
// the next. The first player's key of the switch forwards.
constexpr uint32_t kSwordUser = 0;
constexpr float kSwordUserReserve = 8.0f;
constexpr float kSwitchOutLife = 2.0f;
constexpr unsigned kSwitchWait = 60;
constexpr uint32_t kSwitchForwardCode = 5;
// The rush's party: characters 0 to 6.
constexpr uint32_t kPartyCharacters = 7;

float switchOutLife(uint32_t character) { return character == kSwordUser ? kSwordUserReserve : kSwitchOutLife; }

// The switch key on the frame a switch is due, else none.
class SwitchOutBeforeFalling {
public:
    std::vector<uint32_t> operator()() {
        if (wait_ > 0) {
            --wait_;
            return {};
        }
        const auto& party = rushSlot().params().player;
        const uint32_t current = party.character[0];
        if (current >= kPartyCharacters || party.life[current] <= 0.0f ||
            party.life[current] > switchOutLife(current)) {
            return {};
        }
        bool another = false;
        for (uint32_t c = 0; c < kPartyCharacters; ++c) {
            another = another || (c != current && party.life[c] > switchOutLife(c));
        }
        if (!another) return {};
        wait_ = kSwitchWait;
        return {kSwitchForwardCode};
    }

private:
    unsigned wait_ = 0;
};

// One of those bosses from its fight's start, until the fight has concluded (true) or the players
// are out and the rush has left the stage, and its fight with it (false).
bool fightAtFullLife(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, uint32_t boss) {
    std::vector<int32_t> states;
    if (boss == kSeaCreatureStage) run.watchEveryFrame(SwitchOutBeforeFalling());
    switch (boss) {
        case kWyvernStage: states = stagewalk::fightTheWyvern(run, body, nullptr).states; break;
        case kMushroomStage: states = stagewalk::fightTheMushroom(run, fight, nullptr).states; break;
        case kMachineStage: stagewalk::fightTheMachine(run, body, fight, states, nullptr); break;
        case kSeaCreatureStage: states = stagewalk::fightTheSeaCreature(run, body, fight, nullptr).states; break;
        case kDragonStage: states = stagewalk::fightTheDragon(run, body, fight, nullptr).states; break;
        case kPharaohStage:
        case kFlyerStage: {
            // The fighter plays the entrance too, and the states are looked at from the battle on.
            const stagewalk::BossFight fought =
                boss == kPharaohStage ? stagewalk::fightThePharaoh(run, fight, {}) : stagewalk::fightTheFlyer(run, fight, {});
            const auto battle = std::find(fought.states.begin(), fought.states.end(),
                                          static_cast<int32_t>(cBsWork::kStateBattle));
            states.assign(battle, fought.states.end());
            break;
        }
        default: ADD_FAILURE() << "stage " << boss << " has no full-life fight";
    }
    run.watchEveryFrame({});
    // Out, the players are sent to the hub, and the stage's fight is gone.
    const EventBoss::cManager* held = &fight;
    if (bossEventInSlot(0) != held && bossEventInSlot(1) != held) return false;
    if (fight.concluded) {
        EXPECT_TRUE(routerun::foughtToItsDefeat(fight, states)) << "stage " << boss;
    }
    return fight.concluded;
}

// A boss stage of stages 1 to 8 from its fight's start: fight after fight, for a boss whose fall
// breaks its floor drops the players into the next one's room, where standing starts that fight.
// With `fullLife` the stage's own fighter at the boss's full life, else each form lowered to a
// blow. The stage ends with a fight concluded (true), or with the players out (false).
bool fightTheStagesBosses(ProgramRun& run, uint32_t boss, bool fullLife) {
    if (fullLife) return fightAtFullLife(run, *firstBody(), *runningFight(), boss);
    bool pictured = boss == kPicturedStage;
    for (EventBoss::cManager* fight = runningFight(); fight != nullptr;) {
        if (!run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
                          kEntranceLimit)) {
            ADD_FAILURE() << "stage " << boss << " stays at " << fight->battleState;
            return false;
        }
        const std::vector<int32_t> states = fightItOut(run, *fight, pictured);
        pictured = false;
        if (fight->concluded) {
            EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states)) << "stage " << boss;
            return true;
        }
        if (fight->isRunning() || states.empty() || states.back() != static_cast<int32_t>(cBsWork::kStateDead)) {
            return false;
        }
        EventBoss::cManager* next = nullptr;
        run.runUntil([&next] { return (next = runningFight()) != nullptr || playersOut(); }, kNextFightLimit);
        fight = next;
    }
    return false;
}

// Stage 9 from its start: into the winged boss's room, its eyes and its heart struck down and the
// finale's slash released (true), or the players out before the battle is over (false).
bool fightTheWingedBoss(ProgramRun& run, cPlWork& body) {
    EventBoss::cEvBoss10* fight = bs10route::walkIntoTheFight(run, body, kWalkLimit);
    if (fight == nullptr) return false;
    std::vector<int32_t> states;
    if (!bs10route::strikeAtTheEyes(run, body, *fight, states, nullptr, playersOut)) return false;
    bs10route::releaseTheFinale(run, body, *fight, states, nullptr);
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states)) << "stage " << kWingedBossStage;
    return fight->concluded;
}

// Stage 11 from its start: into the fourth battle's room, the body slashed down with its heads
// standing, the party's power handed to the sword user and his charge released in the last slash.
void fightTheFinalBoss(ProgramRun& run, cPlWork& body) {
    using EventBoss::cEvBoss11;
    ASSERT_TRUE(finalroute::enterTheFinalBattle(run, body, cEvBoss11::kSlot, EventBoss::cEvBoss12::kSlot,
                                                kFinalWalkLimit));
    auto* fight = bossFight<cEvBoss11>(cEvBoss11::kSlot);
    ASSERT_NE(fight, nullptr);
    std::vector<int32_t> states{fight->battleState};
    run.runToPicture(run.frames() + kFinalBattlePicture);
    EXPECT_TRUE(run.matches("bossrush_run_final_battle"));
    ASSERT_NO_FATAL_FAILURE(finalroute::strikeTheBody(run, body, *fight));
    ASSERT_NO_FATAL_FAILURE(finalroute::awaitTheFullCharge(run, *fight, states));
    ASSERT_NO_FATAL_FAILURE(finalroute::releaseTheLastSlash(run, *fight, states, "bossrush_run_last_slash"));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states)) << "stage " << kFinalBossStage;
}

const cSubBossRushClear* clearScreen(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneBossRushClear::cSceneBossRushClear*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubBossRushClear*>(scene->subScreen()) : nullptr;
}


// The rush from the hub that waits now, boss stage after boss stage in the rush's order from its
// `first` boss on, until its last boss has fallen or its game-over menu waits: with `fullLife`
// each boss at its full life (a boss without such a fight here is a failure), else each form's
// life lowered to a blow once its battle runs. The bosses felled are appended to `felled`.
void playTheRush(ProgramRun& run, size_t first, bool fullLife, std::vector<uint32_t>& felled) {
    int tries = 0;
    while (first + felled.size() < kBossStages.size() && tries < kTriesPerBoss * static_cast<int>(kBossStages.size())) {
        // The hub first: its exit against the right wall leads to the next boss stage.
        cPlWork* body = awaitThePlay(run, kHub);
        ASSERT_NE(body, nullptr) << "the hub";
        ASSERT_TRUE(walkUntil(run, *body, [] { return stage() != kHub; })) << "the hub's exit";
        const uint32_t boss = stage();
        ASSERT_EQ(boss, kBossStages[first + felled.size()]) << "the rush's order";
        ASSERT_TRUE(!fullLife || foughtAtFullLife(boss)) << "stage " << boss << " has no full-life fight in the rush";
        ++tries;

        // From the stage's boss-rush start into the room, where the boss line starts the fight.
        body = awaitThePlay(run, boss);
        ASSERT_NE(body, nullptr) << "stage " << boss;
        if (boss == kFinalBossStage) {
            // The rush's last boss stage: its clear is the rush's.
            EXPECT_EQ(rushSlot().params().bossRushCounter, kLastCounter);
            ASSERT_NO_FATAL_FAILURE(fightTheFinalBoss(run, *body));
            felled.push_back(boss);
            return;
        }
        bool won = false;
        if (boss == kWingedBossStage) {
            won = fightTheWingedBoss(run, *body);
        } else {
            ASSERT_TRUE(walkUntil(run, *body, [] { return runningFight() != nullptr; }))
                << "stage " << boss << ": no fight by " << body->getPosition().x << ", " << body->getPosition().y;
            won = fightTheStagesBosses(run, boss, fullLife);
        }
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (won) felled.push_back(boss);
        // Won, the stage goes on to the hub; lost with a character left, the next one is sent
        // through the hub to the same boss; lost with none, the rush is over.
        ASSERT_TRUE(run.runUntil([&run] { return playersOut() || gameOverMenuChoosing(run); }, kStageEndLimit))
            << "stage " << boss << " goes on";
        if (!playersOut()) return;
    }
}

// The fresh menu: the cancel key's question, answered "Yes", leads back to the title.
void leaveTheMenuForTheTitle(ProgramRun& run) {
    ASSERT_TRUE(run.runUntil([&run] { return menu(run) != nullptr && menu(run)->running; }, kClearDecideFrames))
        << run.topScene();
    run.press(kEscapeCode);
    run.runTo(run.frames() + kQuestionOpens);
    step(run, kLeftCode);
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneTitle", kTitleLimit)) << run.topScene();
}

// Both runs: a returning player's folder, the smallest window, and a casual rush started from its
// menu.
class CasualRushFromItsMenu : public ::testing::Test {
protected:
    void SetUp() override {
        routerun::useSmallestWindow(folder_);
        prepareReturningFolder(folder_);
        run_ = std::make_unique<ProgramRun>(folder_);
        ASSERT_NO_FATAL_FAILURE(openBossRushMenu(*run_));
        ASSERT_NO_FATAL_FAILURE(keepTheCasualStyleAndStart(*run_));
    }

    ProgramFolder folder_;
    std::unique_ptr<ProgramRun> run_;
};
class BossRushRouteRun : public CasualRushFromItsMenu {};
class BossRushRun : public CasualRushFromItsMenu {};

// What the party's 64 life carries at full life: the bosses of stages 1 to 3.
const std::vector<uint32_t> kFelledAtFullLife = {1, 2, 3};
// The game-over picture, once its menu waits.
constexpr unsigned kGameOverPicture = 30;

TEST_F(BossRushRouteRun, ACasualRushFightsEveryBossAtFullLifeUntilThePartyIsSpentAndItsEndLeadsBackToTheTitle) {
    ProgramRun& run = *run_;

    std::vector<uint32_t> felled;
    ASSERT_NO_FATAL_FAILURE(playTheRush(run, 0, true, felled));
    EXPECT_EQ(felled, kFelledAtFullLife);
    ASSERT_TRUE(gameOverMenuChoosing(run)) << run.topScene();
    EXPECT_EQ(stage(), kSeaCreatureStage) << "the boss that outlasts the party";
    for (uint32_t c = 0; c < kPartyCharacters; ++c) {
        EXPECT_EQ(rushSlot().params().player.life[c], 0.0f) << "character " << c << " is out";
    }
    // In the rush the game-over menu holds only its end, which leaves the rush for a fresh menu.
    EXPECT_EQ(HudGameOver::cManager::itemCount(HudGameOver::cManager::menuKind()), 1u);
    run.runToPicture(run.frames() + kGameOverPicture);
    EXPECT_TRUE(run.matches("bossrush_route_game_over"));
    run.press(kEnterCode);
    ASSERT_NO_FATAL_FAILURE(leaveTheMenuForTheTitle(run));
}

// The counter's value in the hub before stage 7: the rush counts two a boss stage and its hub.
constexpr uint8_t kCounterBeforeTheFlyer = 12;
constexpr size_t kFlyerIndex = 6;

TEST_F(BossRushRun, FromStageSevenOnTheLaterBossesLoweredToABlowLeadThroughTheHubToTheClearAndTheTitle) {
    ProgramRun& run = *run_;
    ASSERT_NE(awaitThePlay(run, kHub), nullptr) << "the hub";
    rushSlot().params().bossRushCounter = kCounterBeforeTheFlyer;

    std::vector<uint32_t> felled;
    ASSERT_NO_FATAL_FAILURE(playTheRush(run, kFlyerIndex, false, felled));
    ASSERT_EQ(felled, std::vector<uint32_t>(kBossStages.begin() + kFlyerIndex, kBossStages.end()));

    // The rush is cleared: its clear screen, Decide once its jingle has played, the message of the
    // rows the casual style's clear releases confirmed, and the fresh menu.
    ASSERT_TRUE(run.runUntil([&run] { return clearScreen(run) != nullptr && clearScreen(run)->running; }, kClearLimit))
        << run.topScene();
    run.runToPicture(run.frames() + kClearPicture);
    EXPECT_TRUE(run.matches("bossrush_run_clear"));
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntil([&run] { return clearScreen(run) == nullptr || clearScreen(run)->message.get() != nullptr; },
                             kClearDecideFrames));
    run.runTo(run.frames() + kMessageFrames);
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntil([&run] { return menu(run) != nullptr && menu(run)->running; }, kClearDecideFrames))
        << run.topScene();
    const uint32_t system = qordata::dumpSaveImage(readBytes(folder_.systemFile()), qordata::SaveKind::kSystem)["record"]["flags"];
    EXPECT_NE(system & (1u << kCasualClearFlag), 0u) << "the casual style's clear is saved";
    ASSERT_NO_FATAL_FAILURE(leaveTheMenuForTheTitle(run));
}

}  // namespace bossrushruntest
