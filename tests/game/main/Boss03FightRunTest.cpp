// The digging machine's fight in the real program on the sample stage 3. From the corridor before
// its room the player walks right on the keyboard over the rock ledge, drops into the room and
// into the boss line; the machine then drives out of the rock to its arrival, breaking the column
// in front of it, the lake's layers scroll and its sequences play, and the battle begins with the
// pad given back. The script empties the machine's life once the battle runs (and lands the
// special hit of the split), so that each finish comes soon: the split in slow motion, and in the
// first episode the mech dog's steam. And from the stage's real start a player climbs the planks
// over the start area's wall and walks the way to the corridor and on into the boss line. A
// machine left a blow from its end (its life set) still shows on its gauge.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/GameData.h"
#include "game/app/cScene.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs03/cBs03.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss03.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03Pumble.h"
#include "platform/gpu/Surface.h"
#include "tests/game/main/PlankClimb.h"
#include "tests/game/main/StageWalk.h"
#include "tests/game/main/VirtualPad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

using namespace programrun;
namespace fs = std::filesystem;

namespace boss03fightruntest {

using EventBoss::cEvBoss03;
using Fight = EventBoss::cManager;

struct RoomLabels {
    float corridorX = 0.0f, corridorY = 0.0f, bossX = 0.0f, arriveX = 0.0f, arriveY = 0.0f;
};

// The folder's tree rebuilt from a copy of the sample data whose stage-3 start stands in the
// corridor before the machine's room; the room's labels as the data gives them.
RoomLabels moveStageThreeStartToTheCorridor(const ProgramFolder& folder) {
    RoomLabels room;
    rebuildSampleTreeWith(folder, "stage03/map03.json", [&room](nlohmann::json& description) {
        for (auto& label : description["data"]["labels"]) {
            if (label["name"] == "Boss03Corridor") {
                room.corridorX = label["x"];
                room.corridorY = label["y"];
            }
            if (label["name"] == "Boss0") room.bossX = label["x"];
            if (label["name"] == "Bs03Arrive0") {
                room.arriveX = label["x"];
                room.arriveY = label["y"];
            }
        }
        for (auto& label : description["data"]["labels"]) {
            if (label["name"] != "Start0") continue;
            label["x"] = room.corridorX;
            label["y"] = room.corridorY;
        }
    });
    return room;
}

// A game at stage 3 of the episode (0 the first), its opening seen, in the first slot.
void writeStageThreeSlot(const ProgramFolder& folder, int episode) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", episode}, {"difficulty", 1}, {"stage", 3}, {"lives", 3},
                   {"flags", {0, 2, 0x31, 0}}, {"stageStatus", {0, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// The first slot continued until the stage plays, any intro has played and the player has control.
void continueStageThree(ProgramRun& run) {
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && mainGame() != nullptr; }, 3000)) << run.topScene();
    // The first episode's intro begins once the stage's files are in.
    run.runUntil([] { return stageEvent()->isRunning(); }, 600);
    ASSERT_TRUE(run.runUntil(
        [] {
            return !stageEvent()->isRunning() && (gPlayerInputBlock & kGameFlowDemo) == 0 &&
                   mainGame()->playerBodies[0].get() != nullptr;
        },
        3000))
        << "the intro";
}

uint32_t scoreBoss03() { return GameData::gameDataTable().entries[0].params().score; }
uint32_t lives() { return GameData::gameDataTable().entries[0].params().player.lives; }

cEvBoss03* fight() { return bossFight<cEvBoss03>(); }

Bs03::cBs03* machine() {
    cEvBoss03* f = fight();
    return f != nullptr ? dynamic_cast<Bs03::cBs03*>(f->boss.get()) : nullptr;
}

float playerX() {
    const cHitWork* body = cWorkLinks::players().playerBody(0);
    return body != nullptr ? body->getPosition().x : 0.0f;
}

QorScroll* stageScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

uint16_t rockChip(float x, float y) {
    QorScroll* scroll = stageScroll();
    return scroll != nullptr ? scroll->getChip(0, int32_t(x) / 16, int32_t(y) / 16) : 0xffff;
}

TEST(Boss03FightRun, FromTheCorridorThePlayerWalksIntoTheRoomAndTheMachineDrivesOutOfTheRock) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const RoomLabels room = moveStageThreeStartToTheCorridor(folder);
    ASSERT_LT(room.corridorX, room.bossX);
    writeStageThreeSlot(folder, 0);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageThree(run));
    ASSERT_NE(fight(), nullptr);
    EXPECT_NEAR(playerX(), room.corridorX, 16.0f);
    // Before the drive the column in front of the machine is still rock.
    const float column = room.bossX + 48.0f;
    EXPECT_GE(rockChip(column, room.arriveY + 20.0f), 2848);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << "at x " << playerX();
    EXPECT_GT(playerX(), room.arriveX) << "the boss line lies in the room, past the drop";

    bool arrived = false;
    ASSERT_TRUE(run.runUntil(
        [&] {
            cEvBoss03* f = fight();
            if (f == nullptr) return true;
            if (f->battleState == cEvBoss03::kStateArrived && machine() != nullptr) arrived = true;
            return f->battleState == cEvBoss03::kStateBattle;
        },
        2400))
        << "state " << (fight() != nullptr ? fight()->battleState : -1);
    EXPECT_TRUE(arrived);
    ASSERT_NE(machine(), nullptr);
    EXPECT_NEAR(machine()->getPosition().x, room.arriveX - 12.0f, 1.0f);
    EXPECT_EQ(rockChip(column, room.arriveY + 20.0f), 0) << "the machine broke through the rock";
    EXPECT_EQ((gPlayerInputBlock & kGameFlowDemo), 0u) << "the pad is given back for the battle";
    // The lake's two layers scroll and the first episode's moon and the wheel play.
    QorScroll* scroll = stageScroll();
    ASSERT_NE(scroll, nullptr);
    for (uint32_t layer : {3u, 4u}) {
        const QorScroll::QorLayer* l = scroll->layerAt(layer);
        ASSERT_NE(l, nullptr) << layer;
        EXPECT_NE(l->scrollOffset.x, 0.0f) << layer;
    }
    for (const char* name : {"LakeMoonEP01", "wheel"}) {
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(name)), 1u) << name;
    }
}

// The frames a player who stands still in the room gives the machine to win, and the entrances
// he meets: the first and two after lost fights.
constexpr unsigned kStandStillFrames = 20000;
constexpr int kEntrances = 3;

// The machine's entrance as a player meets it at every try: from the corridor over the doorless
// passage on the rock ledge, whose camera wall holds the picture's left edge there, down into the
// room and its boss line. Every frame from the line to the battle shows the whole of the player:
// the walk into the first rush's pinning rock, the camera's whip back to where the machine breaks
// out and the knock that lays him down against that rock, and the glide onto the room. He then
// stands still until the machine has won, and the next character walks back in from the
// corridor's retry point into the same entrance.
TEST(Boss03FightRun, AtEveryTryTheEntranceKeepsThePlayerWholeInThePicture) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const RoomLabels room = moveStageThreeStartToTheCorridor(folder);
    writeStageThreeSlot(folder, 0);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageThree(run));
    ASSERT_NE(fight(), nullptr);
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << "at x " << playerX();
    for (int entrance = 0; entrance < kEntrances; ++entrance) {
        SCOPED_TRACE(entrance);
        stagewalk::PlayersInView inView;
        if (entrance == 0) {
            ASSERT_TRUE(run.runUntil(
                [&inView] {
                    inView();
                    return fight()->battleState == Fight::kStateBattle;
                },
                2400));
        } else {
            ASSERT_TRUE(run.runUntil([] { return !fight()->isRunning(); }, kStandStillFrames)) << "the machine won";
            ASSERT_TRUE(stagewalk::walkBackIntoTheFight(run, *fight(), std::ref(inView)));
        }
        EXPECT_EQ(inView.outFrames, 0u) << inView.first;
        // The battle begins with the camera on the room, the machine at its arrival.
        const cTaskCamera* camera = mainGame()->params().camera;
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->getPosition().x, room.arriveX + 80.0f, 0.5f);
    }
}

enum class Ending { kSplit, kAlly };

// What the run saw from the end of the battle on: the battle states in their order, the frame each
// was first reached, and the music then.
struct Boss03Seen {
    std::vector<int32_t> order;
    std::map<int32_t, unsigned> stateFrame;
    std::map<int32_t, int32_t> musicAt;
    bool battleMusic = false;
    bool blockDuringBattle = false;
    bool dogCreated = false;
    bool dogDismissed = false;
    // The frame the music stopped after the kill, and the state then.
    unsigned musicCutFrame = 0;
    int32_t musicCutState = -1;
    // The slowest frame step while the split was on.
    float slowestStep = 1.0f;
    unsigned splitFrame = 0;
    uint32_t scoreAtKill = 0;
    uint32_t livesAtKill = 0;
    // Where the tackle ended, from the arrival label.
    float tackleEnd = 0.0f;
    // The first frame the fight no longer ran.
    bool ended = false;
    bool scrollsStopped = false;
    bool blockEnded = false;
    bool machineGone = false;
    bool padGivenBack = false;
    uint32_t scoreAtEnd = 0;
    uint32_t livesAtEnd = 0;
};

void playTheFightBoss03(Ending ending, Boss03Seen& seen) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const RoomLabels room = moveStageThreeStartToTheCorridor(folder);
    // The mech dog helps only in the first episode's early stages.
    writeStageThreeSlot(folder, ending == Ending::kAlly ? 0 : 1);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageThree(run));
    ASSERT_NE(fight(), nullptr);
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << "at x " << playerX();

    bool killed = false;
    unsigned battleFrame = 0;
    const auto watch = [&] {
        cEvBoss03* f = fight();
        if (f == nullptr) return true;
        const int32_t state = f->battleState;
        Bs03::cBs03* boss = machine();
        if (state == Fight::kStateBattle && music() == cEvBoss03::kBattleMusic) seen.battleMusic = true;
        if (state == Fight::kStateBattle && f->roomBlock.get() != nullptr) seen.blockDuringBattle = true;
        if (state == Fight::kStateBattle && battleFrame == 0) battleFrame = run.frames();
        // Thirty frames into the battle a blow on the soldier empties the machine's life.
        if (!killed && boss != nullptr && battleFrame != 0 && run.frames() >= battleFrame + 30 && !boss->soldierImmune) {
            seen.scoreAtKill = scoreBoss03();
            seen.livesAtKill = lives();
            DamageInfo blow;
            blow.damage = 500.0f;
            blow.boxSubId = Bs03::cBs03::kBoxSoldier;
            boss->onDamage(blow);
            killed = true;
        }
        if (killed && (seen.order.empty() || seen.order.back() != state)) {
            seen.order.push_back(state);
            seen.stateFrame.emplace(state, run.frames());
            seen.musicAt.emplace(state, music());
            if (state == cEvBoss03::kStateAllyCreated)
                seen.dogCreated = dynamic_cast<GmkBs03::cGmkBs03Pumble*>(f->ally.get()) != nullptr;
        }
        if (killed && seen.musicCutFrame == 0 && music() == -1) {
            seen.musicCutFrame = run.frames();
            seen.musicCutState = state;
        }
        if (state == int32_t(Bs03::cBs03::kStateSlashed)) seen.slowestStep = std::min(seen.slowestStep, getSceneFrameStep());
        if (auto* dog = dynamic_cast<GmkBs03::cGmkBs03Pumble*>(f->ally.get())) seen.dogDismissed = dog->dismissed;
        // The special hit, on the machine's first frame as the leaping last-attack body.
        if (ending == Ending::kSplit && boss != nullptr && boss->hasFlag(Bs03::cBs03::kLastAttackBody) &&
            seen.splitFrame == 0) {
            seen.tackleEnd = boss->homePosition.x - room.arriveX;
            DamageInfo blow;
            blow.damage = 1.0f;
            blow.attackFlag80 = 1;
            boss->onDamage(blow);
            seen.splitFrame = run.frames();
        }
        if (f->isRunning()) return false;
        seen.ended = true;
        seen.scrollsStopped = !f->layerScrollEnabled;
        seen.blockEnded = f->roomBlock.get() == nullptr || f->roomBlock->endRequested != 0;
        seen.machineGone = machine() == nullptr || machine()->endRequested != 0;
        seen.padGivenBack = (gPlayerInputBlock & kGameFlowDemo) == 0;
        seen.scoreAtEnd = scoreBoss03();
        seen.livesAtEnd = lives();
        return true;
    };
    ASSERT_TRUE(run.runUntil(watch, 9000)) << "the fight ends; last state "
                                           << (seen.order.empty() ? -1 : seen.order.back());
}

// What both finishes share: the retreat held at 8 until the event's 240 frames are over, the music
// stopped by the time the machine has left the screen, the dead demo's points and the end step's
// clean-up.
void expectTheCommonEnd(const Boss03Seen& seen) {
    EXPECT_TRUE(seen.battleMusic);
    EXPECT_TRUE(seen.blockDuringBattle);
    ASSERT_GE(seen.order.size(), 3u);
    ASSERT_EQ(seen.order[1], Fight::kStateBattleOver);
    EXPECT_NEAR(double(seen.stateFrame.at(seen.order[2])) - seen.stateFrame.at(Fight::kStateBattleOver), 240.0, 1.0);
    EXPECT_EQ(seen.musicAt.at(Fight::kStateBattleOver), cEvBoss03::kBattleMusic);
    EXPECT_EQ(seen.musicAt.at(Fight::kStateLastAttackEnd), -1);
    ASSERT_TRUE(seen.ended) << "the fight's end was seen";
    EXPECT_TRUE(seen.scrollsStopped);
    EXPECT_TRUE(seen.blockEnded);
    EXPECT_TRUE(seen.machineGone) << "the machine has ended far off screen";
    // The machine's points, and the last attack's bonus, which on this style is exactly the score
    // of an extra life: the life is won and the score goes on from the machine's points.
    EXPECT_GE(seen.scoreAtEnd, seen.scoreAtKill + 3500u);
    EXPECT_LT(seen.scoreAtEnd, seen.scoreAtKill + Fight::kLastAttackBonus);
    EXPECT_EQ(seen.livesAtEnd, seen.livesAtKill + 1);
    EXPECT_TRUE(seen.padGivenBack);
}

TEST(Boss03FightRun, AFinishingBlowSplitsTheLeapingMachineInSlowMotion) {
    Boss03Seen seen;
    playTheFightBoss03(Ending::kSplit, seen);
    if (HasFatalFailure()) return;
    // The event's 0 gives way to its 13 within the same step.
    EXPECT_EQ(seen.order, (std::vector<int32_t>{Fight::kStateBattle, Fight::kStateBattleOver,
                                                cEvBoss03::kStateDefaultFinish, int32_t(Bs03::cBs03::kStateSlashed),
                                                Fight::kStateLastAttackEnd, Fight::kStateDead}));
    // No rush came before the kill: the tackle ends 48 past the machine's arrival.
    EXPECT_FLOAT_EQ(seen.tackleEnd, -12.0f + 48.0f);
    ASSERT_GT(seen.splitFrame, 0u);
    EXPECT_LE(seen.stateFrame.at(int32_t(Bs03::cBs03::kStateSlashed)), seen.splitFrame + 1);
    EXPECT_NEAR(seen.slowestStep, 0.3f, 0.01f);
    // The music plays on into the finish and stops as the event's 13 is answered.
    EXPECT_EQ(seen.musicAt.at(cEvBoss03::kStateDefaultFinish), cEvBoss03::kBattleMusic);
    EXPECT_EQ(seen.musicCutState, int32_t(Bs03::cBs03::kStateSlashed));
    EXPECT_LE(seen.musicCutFrame, seen.stateFrame.at(int32_t(Bs03::cBs03::kStateSlashed)) + 1);
    expectTheCommonEnd(seen);
}

TEST(Boss03FightRun, InTheFirstEpisodeTheMechDogsSteamEndsTheFight) {
    Boss03Seen seen;
    playTheFightBoss03(Ending::kAlly, seen);
    if (HasFatalFailure()) return;
    EXPECT_EQ(seen.order, (std::vector<int32_t>{Fight::kStateBattle, Fight::kStateBattleOver, Fight::kStateIdle,
                                                Fight::kStateLastAttack, cEvBoss03::kStateAllyCreated,
                                                int32_t(Bs03::cBs03::kStateAllyReady), cEvBoss03::kStateAllyAttack,
                                                Fight::kStateLastAttackEnd, Fight::kStateDead}));
    EXPECT_TRUE(seen.dogCreated);
    // The music plays until the dog steams, then fades out.
    EXPECT_EQ(seen.musicAt.at(int32_t(Bs03::cBs03::kStateAllyReady)), cEvBoss03::kBattleMusic);
    EXPECT_EQ(seen.musicCutState, cEvBoss03::kStateAllyAttack);
    EXPECT_LE(seen.musicCutFrame, seen.stateFrame.at(cEvBoss03::kStateAllyAttack) + 1);
    expectTheCommonEnd(seen);
    EXPECT_TRUE(seen.dogDismissed) << "the dead demo sends it off";
}

// The start floor's planks over the start area's wall: one-way planks every 32 from y 96 to 256
// over x 320-448, the way beginning right of them 16 above the top plank and running over the
// tutorial floor to its end past the corridor's left edge.
constexpr float kStartFloor = 64.0f;
constexpr float kBoss03LadderX = 384.0f;
constexpr float kPlankStep = 32.0f;
constexpr int kPlanks = 6;
constexpr float kWayLeft = 448.0f;
constexpr float kWayTop = 272.0f;

TEST(Boss03FightRun, FromTheStartThePlayerClimbsOverTheWallAndWalksIntoTheBossLine) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    writeStageThreeSlot(folder, 0);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageThree(run));
    ASSERT_NE(mainGame(), nullptr);
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().y > 0.0f; }, 300));
    ASSERT_NO_FATAL_FAILURE(climbPlankLadder(run, pad, *body, {kBoss03LadderX, kStartFloor, kPlankStep, kPlanks, kWayLeft}));
    EXPECT_EQ(body->getPosition().y, kWayTop);
    // The whole map is one camera room: the camera comes up along out of the start area.
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->getPosition().y, kWayTop - 120.0f);
    // Along the way, off its end onto the corridor, and on into the room's boss line.
    bool onTheCorridor = false;
    ASSERT_TRUE(run.holdUntil(
        kRightCode,
        [body, &onTheCorridor] {
            onTheCorridor = onTheCorridor || (body->getPosition().y == 144.0f && body->getPosition().x < 7000.0f);
            return fight() != nullptr && fight()->isRunning();
        },
        6000))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_TRUE(onTheCorridor);
}

}  // namespace

namespace boss03fightruntest {

// The gauge's band at the picture's bottom, below everything the fight draws there.
constexpr uint32_t kGaugeBandTop = 200;
constexpr int kGaugeSettleFrames = 20;

// Pixels of the boss gauge's life bar (its panel's fill in the sample data's "Sub.osb") in the
// gauge's band of the frame last drawn.
uint32_t lifeBarPixels(const ProgramRun& run) {
    const nlohmann::json sub = nlohmann::json::parse(readText(fs::path(QOR_SAMPLE_DATA) / "common" / "Sub.json"));
    const uint32_t bar = sub["data"]["panels"]["bossOn1"]["fill"];
    const gpu::Surface* picture = run.picture();
    uint32_t count = 0;
    for (uint32_t y = kGaugeBandTop; picture != nullptr && y < picture->height(); ++y) {
        for (uint32_t x = 0; x < picture->width(); ++x) count += picture->pixel(x, y) == bar;
    }
    return count;
}

// A machine a blow from its end, as 37 of the gunner's shots of 3 leave its 112 (the life is set
// from the test): its gauge still shows it alive, though the bar's share of that life lies under
// the frame's edge.
TEST(Boss03FightRun, AMachineOneBlowFromItsEndStillShowsOnItsGauge) {
    constexpr float kOneBlowLeft = 1.0f;
    constexpr float kMachineLife = 112.0f;
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageThreeStartToTheCorridor(folder);
    writeStageThreeSlot(folder, 0);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageThree(run));
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << "at x " << playerX();
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == Fight::kStateBattle; }, 2400));
    run.runToPicture(run.frames() + kGaugeSettleFrames);
    EXPECT_GT(lifeBarPixels(run), 0u) << "a full gauge";
    ASSERT_NE(machine(), nullptr);
    ASSERT_EQ(machine()->getHitParams()->lifeRecord->maxLife, kMachineLife);
    machine()->getHitParams()->life = kOneBlowLeft;
    run.runToPicture(run.frames() + kGaugeSettleFrames);
    EXPECT_GT(lifeBarPixels(run), 0u) << "the machine lives";
    EXPECT_EQ(fight()->battleState, Fight::kStateBattle) << "and fights on";
}

}  // namespace boss03fightruntest
