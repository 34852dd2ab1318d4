// The wyvern's fight in the real program on the sample stage 1, from a start inside its room:
// the player walks into the boss line on the keyboard, the entrance, the battle and one ending
// play with the real event, wyvern and room gimmicks. The script empties the wyvern's life once
// the battle runs (and lands the finishing blow for the split), so that each ending comes soon.
// And from the ground a player beats the leaper at the ladder's foot, then climbs the cloud
// ladder up to the room and its boss line.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs01/cBs01.h"
#include "game/enemy/em21/cEm21a.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss01.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Ally.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

using namespace programrun;
namespace fs = std::filesystem;

namespace {

using EventBoss::cEvBoss01;
using Fight = EventBoss::cManager;

constexpr float kRoomStartX = 11200.0f;
constexpr float kRoomFloor = 2448.0f;
// The cloud ladder beside the room: one-way platforms every 32 from y 64 to 2432 over x
// 10880-11008, the room's floor beginning right of it.
constexpr float kLadderX = 10944.0f;
constexpr float kLadderStep = 32.0f;
constexpr int kLadderRungs = 75;
constexpr float kFloorLeft = 11008.0f;
// The leaper placed at the ladder's foot comes out once the play starts, within this many frames.
constexpr unsigned kLeaperComesOut = 300;
// The frames the player strikes at it at most, a blow held for half of every period.
constexpr unsigned kLeaperFight = 600;
constexpr unsigned kAttackPeriod = 10;

// The folder's tree rebuilt from a copy of the sample data whose stage-1 start stands at (x, y).
void moveStageOneStart(const ProgramFolder& folder, float x, float y) {
    moveStageStart(folder, "stage01/map01.json", x, y);
}

// A game at stage 1 of the episode (0 the first), its opening seen, in the first slot.
void writeStageOneSlot(const ProgramFolder& folder, int episode) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", episode}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                   {"flags", {0, 2, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// The first slot continued until the stage's intro has played and the player has control.
void continueStageOne(ProgramRun& run) {
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 3000))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
}

cEvBoss01* fight() { return bossFight<cEvBoss01>(); }

// A living leaper of type A left of the room's floor: the one placed at the ladder's foot.
const Em21::TypeA::cEm21a* leaperBelowTheRoom() {
    const Em21::TypeA::cEm21a* leaper = nullptr;
    if (Work::cWorkGroup* enemies = Work::getWorkGroup(Work::cWorkGroup::kEnemies)) {
        enemies->forEach(
            [&leaper](cWork& work, void*) {
                const auto* found = dynamic_cast<const Em21::TypeA::cEm21a*>(&work);
                if (found != nullptr && found->endRequested == 0 && found->getPosition().x < kFloorLeft) leaper = found;
                return leaper == nullptr;
            },
            nullptr);
    }
    return leaper;
}

Bs01::cBs01* wyvern() {
    cEvBoss01* f = fight();
    return f != nullptr ? dynamic_cast<Bs01::cBs01*>(f->boss.get()) : nullptr;
}

bool hasWall(int32_t key) {
    cEvBoss01* f = fight();
    if (f == nullptr) return false;
    auto it = f->actors.find(key);
    return it != f->actors.end() && it->second.limit;
}

enum class Ending { kDefault, kSplit, kAlly };

// What the run saw: the frame each battle state was first reached, the music then, and the
// first player's position when the exorcist's part began.
struct Seen {
    std::map<int32_t, unsigned> stateFrame;
    // Each music started, with the battle state then. The sample data has no tones for the
    // fight's music, so a started music shows for the frame it starts in only.
    std::vector<std::pair<int32_t, int32_t>> musicStarted;
    int32_t lastMusic = -1;
    std::vector<int32_t> order;
    bool wallsOfTheEntrance = false;
    bool theBattleWalls = false;
    bool cameraOnTheWyvern = false;
    bool cameraBackOnThePlayers = false;
    bool padGivenBack = false;
    QorVec3 placed;
    unsigned blowFrame = 0;
    // The exorcist's requests in the order they were written.
    std::vector<int32_t> allyRequests;
};

void noteMusic(Seen& seen, int32_t state) {
    const int32_t now = music();
    if (now != seen.lastMusic && now >= 0) seen.musicStarted.emplace_back(state, now);
    seen.lastMusic = now;
}

void playTheFight(Ending ending, Seen& seen) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageOneStart(folder, kRoomStartX, kRoomFloor);
    // The exorcist helps only in the first episode's early stages: the second episode's stage 1
    // has the wyvern's own last attack.
    const int episode = ending == Ending::kAlly ? 0 : 1;
    writeStageOneSlot(folder, episode);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageOne(run));
    ASSERT_NE(fight(), nullptr);
    ASSERT_NE(mainGame(), nullptr);
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->getPosition().y, kRoomFloor, 1.0f);

    // The player walks right into the boss line.
    ASSERT_TRUE(run.holdUntil(
        kRightCode,
        [&seen] {
            noteMusic(seen, 0);
            return fight()->isRunning();
        },
        900))
        << body->getPosition().x;
    seen.wallsOfTheEntrance = hasWall(0) && hasWall(1) && hasWall(2) && !hasWall(3);

    int32_t last = -1;
    bool lifeEmptied = false;
    bool blowLanded = false;
    const auto watch = [&] {
        cEvBoss01* f = fight();
        if (f == nullptr) return true;
        const int32_t state = f->battleState;
        noteMusic(seen, state);
        if (state != last) {
            last = state;
            seen.order.push_back(state);
            seen.stateFrame.emplace(state, run.frames());
            if (state == cEvBoss01::kStateLanceStruck) seen.placed = body->getPosition();
            if (state == Fight::kStateBattle) seen.padGivenBack = (gPlayerInputBlock & kGameFlowDemo) == 0;
        }
        const cTaskCamera* camera = mainGame()->params().camera;
        if (camera != nullptr && state == Fight::kStateAppear &&
            camera->params().followedParams == static_cast<QorObjParams*>(f->boss.get()))
            seen.cameraOnTheWyvern = true;
        if (camera != nullptr && state == cEvBoss01::kStateSweepOver && camera->params().followedParams == nullptr)
            seen.cameraBackOnThePlayers = true;
        if (state == cEvBoss01::kStateMusicOff)
            seen.theBattleWalls = !hasWall(0) && hasWall(1) && hasWall(2) && hasWall(3);
        Bs01::cBs01* boss = wyvern();
        // The battle runs: the wyvern's life is emptied at once.
        if (boss != nullptr && state == Fight::kStateBattle && !lifeEmptied &&
            run.frames() > seen.stateFrame[state] + 30) {
            boss->getHitParams()->life = 0.0f;
            lifeEmptied = true;
        }
        // The finishing blow lands in the charge's first frame.
        if (boss != nullptr && ending == Ending::kSplit && boss->splitWindow != 0 && !blowLanded) {
            DamageInfo blow{};
            blow.damage = 1.0f;
            blow.attackFlag80 = 1;
            boss->onHeadDamage(blow);
            blowLanded = true;
            seen.blowFrame = run.frames();
        }
        if (f->ally) {
            auto* exorcist = dynamic_cast<GmkBs01::cGmkBs01Ally*>(f->ally.get());
            if (exorcist != nullptr && exorcist->request != 0 &&
                (seen.allyRequests.empty() || seen.allyRequests.back() != exorcist->request))
                seen.allyRequests.push_back(exorcist->request);
        }
        return !f->isRunning();
    };
    ASSERT_TRUE(run.runUntil(watch, 12000)) << "the fight ends; last state " << last;
}

// The entrance and the battle's start, the same on every ending.
void expectTheEntrance(const Seen& seen) {
    ASSERT_GE(seen.musicStarted.size(), 2u);
    EXPECT_EQ(seen.musicStarted[0], std::make_pair(0, cEvBoss01::kEntranceMusic));
    EXPECT_EQ(seen.musicStarted[1], std::make_pair(static_cast<int32_t>(Fight::kStateBattle), cEvBoss01::kBattleMusic));
    EXPECT_TRUE(seen.wallsOfTheEntrance);
    EXPECT_TRUE(seen.cameraOnTheWyvern);
    EXPECT_TRUE(seen.cameraBackOnThePlayers);
    EXPECT_TRUE(seen.theBattleWalls) << "the side wall gives way to the battle's, the room's floor and ceiling walls stay";
    const std::vector<int32_t> entrance(seen.order.begin(),
                                        seen.order.begin() + std::min<size_t>(7, seen.order.size()));
    EXPECT_EQ(entrance, (std::vector<int32_t>{0, 1, 2, 3, 4, 6, 7}));
    // The players walk 112 frames before the sweep; 28 frames after the wyvern's arrival they are
    // blown back, then stand.
    EXPECT_NEAR(static_cast<double>(seen.stateFrame.at(Fight::kStateAppear)) - seen.stateFrame.at(0), 112.0, 2.0);
    EXPECT_GE(seen.stateFrame.at(cEvBoss01::kStateSweepOver), seen.stateFrame.at(cEvBoss01::kStateArrived) + 38);
    EXPECT_TRUE(seen.padGivenBack);
}

std::vector<int32_t> lastStates(const Seen& seen, size_t n) {
    if (seen.order.size() < n) return seen.order;
    return std::vector<int32_t>(seen.order.end() - static_cast<long>(n), seen.order.end());
}

TEST(Boss01FightRun, TheDefaultEndingCrashesTheWyvernAndEndsTheFight) {
    Seen seen;
    playTheFight(Ending::kDefault, seen);
    if (HasFatalFailure()) return;
    expectTheEntrance(seen);
    EXPECT_EQ(lastStates(seen, 3),
              (std::vector<int32_t>{Fight::kStateBattleOver, Fight::kStateLastAttackEnd, Fight::kStateDead}));
    // The bolts and the charge take their time before the crash.
    EXPECT_GT(seen.stateFrame.at(Fight::kStateLastAttackEnd), seen.stateFrame.at(Fight::kStateBattleOver) + 100);
    EXPECT_TRUE(seen.allyRequests.empty());
}

TEST(Boss01FightRun, AFinishingBlowInTheChargeSplitsTheWyvern) {
    Seen seen;
    playTheFight(Ending::kSplit, seen);
    if (HasFatalFailure()) return;
    EXPECT_EQ(lastStates(seen, 3),
              (std::vector<int32_t>{Fight::kStateBattleOver, Fight::kStateLastAttackEnd, Fight::kStateDead}));
    ASSERT_GT(seen.blowFrame, 0u);
    EXPECT_LE(seen.stateFrame.at(Fight::kStateLastAttackEnd), seen.blowFrame + 1);
}

TEST(Boss01FightRun, InTheFirstEpisodeTheExorcistsLanceEndsTheFight) {
    Seen seen;
    playTheFight(Ending::kAlly, seen);
    if (HasFatalFailure()) return;
    expectTheEntrance(seen);
    EXPECT_EQ(lastStates(seen, 6),
              (std::vector<int32_t>{Fight::kStateBattleOver, Fight::kStateLastAttack, cEvBoss01::kStateLanceStruck,
                                    cEvBoss01::kStateAllyReleased, 12, Fight::kStateDead}));
    EXPECT_EQ(seen.placed.x, cEvBoss01::kAllyStandX);
    EXPECT_EQ(seen.placed.y, cEvBoss01::kAllyStandY);
    // She strikes when the lance has struck; the common dead demo sends her away.
    EXPECT_EQ(seen.allyRequests,
              (std::vector<int32_t>{GmkBs01::cGmkBs01Ally::kRequestAttack, GmkBs01::cGmkBs01Ally::kRequestLeave}));
}

// From the ground the player beats the leaper at the ladder's foot, climbs the cloud ladder jump
// by jump, steps onto the room's floor and walks on into the boss line.
TEST(Boss01FightRun, ThePlayerClimbsFromTheGroundToTheBossLine) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageOneStart(folder, 10800.0f, 32.0f);
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    writeStageOneSlot(folder, 0);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(continueStageOne(run));
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    // Left alive, the leaper leaps at the player from plank to plank up the ladder and knocks a
    // climber off. From the start the player strikes at it as it leaps in, until it falls.
    ASSERT_TRUE(run.runUntil([] { return leaperBelowTheRoom() != nullptr; }, kLeaperComesOut));
    for (unsigned frame = 0; frame < kLeaperFight && leaperBelowTheRoom() != nullptr; ++frame) {
        run.holdKeys(frame % kAttackPeriod < kAttackPeriod / 2 ? std::vector<uint32_t>{kAttackCode}
                                                               : std::vector<uint32_t>{});
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
    ASSERT_EQ(leaperBelowTheRoom(), nullptr) << "the leaper still stands";
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [body] { return body->getPosition().x >= kLadderX; }, 600));
    run.runTo(run.frames() + 20);
    // The ground under the ladder is walked as before: the one-way rungs stop nobody passing.
    ASSERT_EQ(body->getPosition().y, 32.0f);
    for (int rung = 1; rung <= kLadderRungs; ++rung) {
        run.press(kJumpCode);
        run.runTo(run.frames() + 40);
        ASSERT_EQ(body->getPosition().y, 32.0f + kLadderStep * static_cast<float>(rung)) << "rung " << rung;
    }
    // The floor is 16 above the top rung: a jump with the pad's right held, onto it.
    ASSERT_TRUE(pad.holdUntil(
        run, kDpadRight,
        [&run, body] {
            if (body->getPosition().x >= kFloorLeft - 16.0f && body->getPosition().y == kRoomFloor - 16.0f)
                run.press(kJumpCode);
            return body->getPosition().x > kFloorLeft + 16.0f;
        },
        300))
        << body->getPosition().x << " " << body->getPosition().y;
    run.runTo(run.frames() + 20);
    EXPECT_EQ(body->getPosition().y, kRoomFloor);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->getPosition().y, kRoomFloor, 240.0f) << "the camera came up along";
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [] { return fight() != nullptr && fight()->isRunning(); }, 900))
        << body->getPosition().x;
}

}  // namespace
