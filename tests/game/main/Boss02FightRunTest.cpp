// The mushroom's fight in the real program on the sample tree: from the corridor the player
// walks out onto the ivy, the ivy breaks, the player falls into the room and the fight opens.
// Then each ending is played through to the reward: the script empties the mushroom's life once
// the battle runs, so that the ending comes soon.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs02/cBs02.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss02.h"
#include "game/event/cEvBoss02AssistOrvick.h"
#include "game/event/cEvBoss02Room.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using namespace programrun;

namespace boss02fightruntest {

using EventBoss::cEvBoss02;
using Fight = EventBoss::cManager;

constexpr float kCorridorX = 19850.0f;
constexpr float kCorridorFloor = 2528.0f;
constexpr float kBoss02RoomFloor = 544.0f;
// The room's walls and ceiling, the view's reach either side of the camera, and the play area's
// above it (the HUD's band covers the view's top 32 rows).
constexpr float kRoomLeft = 19872.0f;
constexpr float kRoomRight = 20304.0f;
constexpr float kRoomCeiling = 672.0f;
constexpr float kViewHalfWidth = 216.0f;
constexpr float kPlayAreaAbove = 88.0f;
// Long enough for a walk from the room's middle to a wall; how near a wall counts as at it.
constexpr unsigned kToTheWallFrames = 240;
constexpr float kNearTheWall = 32.0f;

cEvBoss02* fight() { return bossFight<cEvBoss02>(); }

Bs02::cBs02* mushroom() {
    cEvBoss02* f = fight();
    return f != nullptr ? dynamic_cast<Bs02::cBs02*>(f->boss.get()) : nullptr;
}

// A game at stage 2 of the episode (0 the first), its opening seen, in the first slot.
void writeStageTwoSlot(const ProgramFolder& folder, int episode) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", episode}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                   {"flags", {0, 2, 0x11, 0}}, {"stageStatus", {0, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// From the corridor's start, once the stage's intro has played: right into the boss line, which
// the event takes the player on from.
void walkIntoTheBossLine(ProgramRun& run) {
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    ASSERT_NE(mainGame(), nullptr);
    ASSERT_NE(mainGame()->playerBodies[0].get(), nullptr);
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight() != nullptr && fight()->ivy.get() != nullptr; }, 600));
}

TEST(Boss02FightRun, TheIvyBreaksUnderThePlayerWhoFallsIntoTheRoomAndTheFightOpens) {
    ProgramFolder folder;
    moveStageStart(folder, "stage02/map02.json", kCorridorX, kCorridorFloor);
    prepareReturningFolder(folder);
    writeStageTwoSlot(folder, 0);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(walkIntoTheBossLine(run));
    cPlWork* body = mainGame()->playerBodies[0].get();
    bool fellWhileArriving = false;
    ASSERT_TRUE(run.runUntil([&] {
        if (fight()->getState() == 0 && body->getPosition().y < kCorridorFloor - 64.0f) fellWhileArriving = true;
        return fight()->getState() == Fight::kStateBattle;
    }, 3000)) << "state " << fight()->getState() << " at " << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_TRUE(fellWhileArriving);
    // One player stands in the middle of the ivy's span, on the room's floor.
    EXPECT_NEAR(body->getPosition().x, 20087.0f, 2.0f);
    EXPECT_NEAR(body->getPosition().y, kBoss02RoomFloor, 1.0f);

    // The battle's view stays on the room while the player walks to either wall: its sides on the
    // walls, the top of the world it shows under the ceiling.
    const cTaskCamera* camera = sceneCamera();
    ASSERT_NE(camera, nullptr);
    float viewLeft = camera->getPosition().x, viewRight = viewLeft, viewTop = camera->getPosition().y;
    float reachedLeft = body->getPosition().x, reachedRight = reachedLeft;
    const auto walkTo = [&](uint32_t key, unsigned frames) {
        run.holdUntil(
            key,
            [&] {
                const QorVec3 c = camera->getPosition();
                viewLeft = std::min(viewLeft, c.x - kViewHalfWidth);
                viewRight = std::max(viewRight, c.x + kViewHalfWidth);
                viewTop = std::max(viewTop, c.y + kPlayAreaAbove);
                reachedLeft = std::min(reachedLeft, body->getPosition().x);
                reachedRight = std::max(reachedRight, body->getPosition().x);
                return false;
            },
            frames);
    };
    walkTo(kLeftCode, kToTheWallFrames);
    walkTo(kRightCode, 2 * kToTheWallFrames);
    EXPECT_LT(reachedLeft, kRoomLeft + kNearTheWall);
    EXPECT_GT(reachedRight, kRoomRight - kNearTheWall);
    EXPECT_GE(viewLeft, kRoomLeft);
    EXPECT_LE(viewRight, kRoomRight);
    EXPECT_LE(viewTop, kRoomCeiling);
}

enum class Ending { kExplosion, kGunner };

// What the run saw of the fight.
struct Boss02Seen {
    std::map<int32_t, unsigned> stateFrame;
    std::vector<int32_t> order;
    // Each music started, with the battle state then. The sample data has no tones for the
    // fight's music, so a started music shows for the frame it starts in only.
    std::vector<std::pair<int32_t, int32_t>> musicStarted;
    int32_t lastMusic = -1;
    bool ceilingInBattle = false;
    // The camera held on the room while the battle runs.
    bool cameraHeld = false;
    bool padGivenBack = false;
    QorVec3 gunnerStart;
    QorVec3 bossAtTheCall;
    bool gunnerSeen = false;
    unsigned shotFrame = 0;
    float shotY = 0.0f;
    float bossYAtTheShot = 0.0f;
    // The score just before the mushroom's death and once it has died.
    uint32_t scoreBefore = 0;
    uint32_t scoreAtDeath = 0;
    uint32_t lives = 0;
    // The map sequences playing when the mushroom has died.
    std::vector<uint32_t> sequences;
};

uint32_t score() {
    GameData::cGameData* data = GameData::getCurrentGameData();
    return data != nullptr ? data->params().score : 0;
}

void noteMusicBoss02(Boss02Seen& seen, int32_t state) {
    const int32_t now = music();
    if (now != seen.lastMusic && now >= 0) seen.musicStarted.emplace_back(state, now);
    seen.lastMusic = now;
}

void playTheFightBoss02(Ending ending, Boss02Seen& seen) {
    ProgramFolder folder;
    moveStageStart(folder, "stage02/map02.json", kCorridorX, kCorridorFloor);
    prepareReturningFolder(folder);
    // The gunner helps only in the first episode's early stages.
    writeStageTwoSlot(folder, ending == Ending::kGunner ? 0 : 1);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(walkIntoTheBossLine(run));

    int32_t last = -1;
    bool lifeEmptied = false;
    const auto watch = [&] {
        cEvBoss02* f = fight();
        if (f == nullptr) return true;
        const int32_t state = f->battleState;
        noteMusicBoss02(seen, state);
        if (state != last) {
            last = state;
            seen.order.push_back(state);
            seen.stateFrame.emplace(state, run.frames());
            if (state == Fight::kStateBattle) seen.padGivenBack = (gPlayerInputBlock & kGameFlowDemo) == 0;
        }
        if (state == Fight::kStateBattle && f->ceiling.get() != nullptr) seen.ceilingInBattle = true;
        if (state == Fight::kStateBattle && !seen.cameraHeld) {
            auto it = f->actors.find(cEvBoss02::kBattleLimitKey);
            seen.cameraHeld = it != f->actors.end() && it->second.limit && it->second.limit->left == cEvBoss02::kBattleLimit.left &&
                              it->second.limit->right == cEvBoss02::kBattleLimit.right &&
                              it->second.limit->top == cEvBoss02::kBattleLimit.top;
        }
        Bs02::cBs02* boss = mushroom();
        if (boss != nullptr && state == Fight::kStateBattle && !lifeEmptied &&
            run.frames() > seen.stateFrame[state] + 30) {
            seen.scoreBefore = score();
            if (GameData::cGameData* data = GameData::getCurrentGameData()) seen.lives = data->getLives();
            boss->getHitParams()->life = 0.0f;
            boss->onDead();
            lifeEmptied = true;
        }
        if (auto* gunner = dynamic_cast<EventBoss::AssistOrvick*>(f->ally.get())) {
            if (!seen.gunnerSeen) {
                seen.gunnerSeen = true;
                seen.gunnerStart = gunner->getPosition();
                if (boss != nullptr) seen.bossAtTheCall = boss->getPosition();
            }
            // The shot flies level: its height is where it was fired.
            if (gunner->shell.get() != nullptr && seen.shotFrame == 0) {
                seen.shotFrame = run.frames();
                seen.shotY = gunner->shell.get()->getPosition().y;
                if (boss != nullptr) seen.bossYAtTheShot = boss->getPosition().y;
            }
        }
        if (state == Fight::kStateDead && seen.scoreAtDeath == 0) {
            seen.scoreAtDeath = score();
            if (QorSScrollEng* scrolls = QorSScrollEng::instance(); scrolls != nullptr && scrolls->getScroll() != nullptr)
                for (const auto& [name, player] : scrolls->getScroll()->sequencePlayers) seen.sequences.push_back(name);
        }
        return !f->isRunning();
    };
    ASSERT_TRUE(run.runUntil(watch, 12000)) << "the fight ends; last state " << last;
}

// The entrance and the battle's start, the same on every ending.
void expectTheEntranceBoss02(const Boss02Seen& seen) {
    ASSERT_GE(seen.musicStarted.size(), 2u);
    EXPECT_EQ(seen.musicStarted[0], std::make_pair(0, cEvBoss02::kEntranceMusic));
    EXPECT_EQ(seen.musicStarted[1],
              std::make_pair(static_cast<int32_t>(Fight::kStateBattle), cEvBoss02::kBattleMusic));
    const auto battle = std::find(seen.order.begin(), seen.order.end(), Fight::kStateBattle);
    const std::vector<int32_t> entrance(seen.order.begin(), battle);
    EXPECT_EQ(entrance, (std::vector<int32_t>{0, Fight::kStateAppear, cEvBoss02::kStateMusicOff, 3, Fight::kStateAppeared}))
        << ::testing::PrintToString(seen.order);
    EXPECT_TRUE(seen.padGivenBack);
    EXPECT_TRUE(seen.ceilingInBattle);
    EXPECT_TRUE(seen.cameraHeld);
}

std::vector<int32_t> lastStatesBoss02(const Boss02Seen& seen, size_t n) {
    if (seen.order.size() < n) return seen.order;
    return std::vector<int32_t>(seen.order.end() - static_cast<long>(n), seen.order.end());
}

bool sequencePlays(const Boss02Seen& seen, const char* name) {
    return std::find(seen.sequences.begin(), seen.sequences.end(), hashName(name)) != seen.sequences.end();
}

// The mushroom pays its points when it dies, and the dead demo plays its music.
void expectTheReward(const Boss02Seen& seen) {
    ASSERT_EQ(seen.musicStarted.size(), 3u);
    EXPECT_EQ(seen.musicStarted[2], std::make_pair(static_cast<int32_t>(Fight::kStateDead), Fight::kDeadDemoMusic));
    const auto points = static_cast<uint32_t>(3500.0f * getLivesScoreFactor(seen.lives));
    EXPECT_EQ(seen.scoreAtDeath, seen.scoreBefore + points);
}

TEST(Boss02FightRun, TheDefaultEndingExplodesTheMushroomAndPaysItsReward) {
    Boss02Seen seen;
    playTheFightBoss02(Ending::kExplosion, seen);
    if (HasFatalFailure()) return;
    expectTheEntranceBoss02(seen);
    EXPECT_EQ(lastStatesBoss02(seen, 4), (std::vector<int32_t>{Fight::kStateBattle, Fight::kStateBattleOver,
                                                         Fight::kStateLastAttackEnd, Fight::kStateDead}));
    EXPECT_FALSE(seen.gunnerSeen);
    // The second episode's moon rises over the room.
    EXPECT_TRUE(sequencePlays(seen, "Boss"));
    EXPECT_TRUE(sequencePlays(seen, "BossMoonEP2"));
    EXPECT_FALSE(sequencePlays(seen, "Boss02"));
    expectTheReward(seen);
}

TEST(Boss02FightRun, InTheFirstEpisodeTheGunnersShotEndsTheMushroom) {
    Boss02Seen seen;
    playTheFightBoss02(Ending::kGunner, seen);
    if (HasFatalFailure()) return;
    expectTheEntranceBoss02(seen);
    EXPECT_EQ(lastStatesBoss02(seen, 6),
              (std::vector<int32_t>{Fight::kStateBattle, Fight::kStateBattleOver, Fight::kStateLastAttack,
                                    cEvBoss02::kStateAllyCalled, Fight::kStateLastAttackEnd, Fight::kStateDead}));
    ASSERT_TRUE(seen.gunnerSeen);
    ASSERT_GT(seen.shotFrame, 0u);
    // He fires from just below the mushroom, hanging at the camera's height.
    EXPECT_LT(seen.shotY, seen.bossYAtTheShot);
    EXPECT_GT(seen.shotY, seen.bossYAtTheShot - 8.0f);
    // He appears beside the mushroom, up to one jump step on.
    EXPECT_NEAR(seen.gunnerStart.x, seen.bossAtTheCall.x + EventBoss::Boss02Room::kAllyOffset.x, 4.0f);
    EXPECT_NEAR(seen.gunnerStart.y, seen.bossAtTheCall.y + EventBoss::Boss02Room::kAllyOffset.y, 4.0f);
    EXPECT_TRUE(sequencePlays(seen, "Boss02"));
    EXPECT_TRUE(sequencePlays(seen, "BossMoonEP1"));
    EXPECT_FALSE(sequencePlays(seen, "Boss"));
    expectTheReward(seen);
}

}  // namespace
