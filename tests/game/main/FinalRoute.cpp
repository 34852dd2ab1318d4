#include "tests/game/main/FinalRoute.h"
#include "tests/game/main/BossFighter.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs11/cBs11.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/cEvBoss11.h"
#include "game/event/cEvBossFinal.h"
#include "game/framework/work/cBsWork.h"
#include "game/event/EventStage.h"
#include "game/event/EventStage12.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/hud/talk/cHudTalkWindow.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingEnemy.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace programrun;

namespace finalroute {

namespace {

constexpr uint32_t kEpisodeFinal = 3;
constexpr uint32_t kStageEleven = 11;
// The route's stages, each cleared and visited.
constexpr uint32_t kRouteStages = 7;
constexpr uint32_t kClearedAndVisited = 3;
// The second flag word's bit of the camp-fire talk (flag 33); the third word's bits of the joined
// party (flags 64 to 70) and of the sword user alone (flag 64).
constexpr uint32_t kCampFireSeen = 1u << 1;
constexpr uint32_t kWholeParty = 0x7f;
constexpr uint32_t kSwordUserAlone = 0x01;
constexpr uint32_t kLives = 3;

// The alchemist's talk area reaches this far right of her.
constexpr float kTalkReach = 32.0f;
// The lantern is struck from this far right of it.
constexpr float kStrikeReach = 20.0f;
constexpr int kLanternBlows = 3;
constexpr unsigned kBlowFrames = 12;
// Frames from one confirmed line of a talk to the next, and the most lines a talk is given.
constexpr unsigned kLineFrames = 30;
constexpr int kMostLines = 20;
constexpr unsigned kWalkLimit = 600;
constexpr unsigned kTalkStartLimit = 120;
constexpr unsigned kEntryLimit = 1500;
constexpr unsigned kTakeOffLimit = 1500;
constexpr unsigned kShootingStartLimit = 3000;
constexpr unsigned kFlightLimit = 12000;
constexpr unsigned kFightLimit = 30000;
constexpr unsigned kStageElevenLimit = 8000;

// The stage's talk window while one is open.
const cHudTalkWindow* talkWindow() {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* layer = contexts != nullptr ? contexts->getLayerRoot(EventStage::cBase::kTalkWindowLayer) : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& child : layer->childList()) {
        if (const auto* window = dynamic_cast<const cHudTalkWindow*>(child.get())) return window;
    }
    return nullptr;
}

bool playerHasControl() { return (gPlayerInputBlock & kGameFlowDemo) == 0; }
bool eventIdle() { return stageEvent() != nullptr && !stageEvent()->isRunning(); }

cShootingManagerParam* shooting() { return getShootingManagerParam(); }

bool shipsMayAct() {
    return shooting() != nullptr && (shooting()->flags & cShootingManagerParam::kFlagPlayersAct) != 0 && !isFading();
}

// What the ship keeps away from: a body or shell that hurts, where it is and where it went in the
// last frame.
struct Threat {
    QorVec3 at;
    QorVec3 step;
    // How near its centre comes to the ship's before the two touch.
    float contact;
};

// The moves the ship may take in a frame, as keys: standing, the four directions and the four
// diagonals.
struct Move {
    int dx;
    int dy;
};
constexpr Move kMoves[] = {{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// The first ship's pilot: each frame it looks at the enemies and their shells, follows each one's
// last step across the screen a few frames ahead, and takes the move whose path comes least near
// them, the map's walls and the screen's edges, with a pull towards the spot it aims at; the fire
// is held all the time. It reckons on the screen (relative to the camera, which scrolls on), at
// the ship's pace, and with the frame that keys take to reach the ship.
class Pilot {
public:
    std::vector<uint32_t> keys(const QorVec3& shipWorld, float pace, const QorVec3& camera,
                               const QorVec3& aimWorld) {
        const QorVec3 ship(shipWorld.x - camera.x, shipWorld.y - camera.y, 0.0f);
        const QorVec3 aim(aimWorld.x - camera.x, aimWorld.y - camera.y, 0.0f);
        pace_ = pace;
        QorVec3 scroll;
        if (hasLast_ && std::abs(camera.y - lastCamera_.y) < kMostPace && std::abs(camera.x - lastCamera_.x) < kMostPace) {
            scroll = QorVec3(camera.x - lastCamera_.x, camera.y - lastCamera_.y, 0.0f);
        }
        lastCamera_ = camera;
        collectThreats(camera);
        // The keys take a frame to reach the ship: the move chosen last frame is still to come.
        const QorVec3 coming = clampToReach(QorVec3(ship.x + stepOf(pending_).x, ship.y + stepOf(pending_).y, 0.0f));
        const Move* best = &kMoves[0];
        float bestCost = std::numeric_limits<float>::max();
        for (const Move& move : kMoves) {
            const QorVec3 step = stepOf(move);
            float cost = 0.0f;
            QorVec3 at = coming;
            for (int t = 1; t <= kLookAhead; ++t) {
                if (t > 1) at = clampToReach(QorVec3(at.x + step.x, at.y + step.y, 0.0f));
                const float weight = 1.0f / static_cast<float>(t);
                const QorVec3 world(camera.x + scroll.x * t + at.x, camera.y + scroll.y * t + at.y, 0.0f);
                if (touchesWall(world)) cost += weight * kHitCost;
                for (const Threat& threat : threats_) {
                    const float dx = threat.at.x + threat.step.x * t - at.x;
                    const float dy = threat.at.y + threat.step.y * t - at.y;
                    const float apart = std::sqrt(dx * dx + dy * dy);
                    const float close = threat.contact + kMargin - apart;
                    if (close > 0.0f) cost += weight * close * close;
                    if (apart < threat.contact) cost += weight * kHitCost;
                }
                // The edges leave no room to dodge: they count as a little danger of their own.
                const float edge = std::min(at.y - kLowest, kReachX - std::abs(at.x));
                if (edge < kEdgeRoom) cost += weight * (kEdgeRoom - edge) * kEdgeWeight;
            }
            const QorVec3 end = clampToReach(QorVec3(coming.x + step.x, coming.y + step.y, 0.0f));
            cost += (std::abs(end.x - aim.x) + std::abs(end.y - aim.y)) * kAimPull;
            if (cost < bestCost - kTieBreak) {
                bestCost = cost;
                best = &move;
            }
        }
        hasLast_ = true;
        pending_ = *best;
        std::vector<uint32_t> out{kAttackCode};
        if (best->dx < 0) out.push_back(kLeftCode);
        if (best->dx > 0) out.push_back(kRightCode);
        if (best->dy > 0) out.push_back(kUpCode);
        if (best->dy < 0) out.push_back(kDownCode);
        return out;
    }

    // Where on the screen the ship likes to stay: low, so that what comes down is seen early.
    static constexpr float kHomeY = -60.0f;

private:
    // The reach of the ship's moves on the screen (the ship stops a little above the bottom edge).
    static constexpr float kReachX = 192.0f;
    static constexpr float kLowest = -100.0f;
    static constexpr float kHighest = 96.0f;
    // How far ahead the pilot looks, how near a threat starts to count (and how much more the
    // nearer it comes), how much room from the screen's edges it likes, how strongly the aimed
    // spot pulls, and how much cheaper a move must be than one before it in the list to be taken.
    static constexpr int kLookAhead = 20;
    // A threat counts from its contact distance plus the margin, more the nearer it comes, and a
    // touch costs far more than any near miss.
    static constexpr float kMargin = 16.0f;
    static constexpr float kHitCost = 10000.0f;
    static constexpr float kShipHalf = 8.0f;
    static constexpr float kShellHalf = 6.0f;
    static constexpr float kEnemyHalf = 16.0f;
    static constexpr float kEdgeRoom = 32.0f;
    static constexpr float kEdgeWeight = 4.0f;
    static constexpr float kAimPull = 0.5f;
    static constexpr float kTieBreak = 0.01f;
    // A step of the camera longer than this is a jump (the loop), not its scroll.
    static constexpr float kMostPace = 8.0f;
    // A threat's step longer than this is a jump (made, or carried by the loop), not its motion.
    static constexpr float kMostThreatStep = 32.0f;
    // A diagonal move covers each axis at the pace over this.
    static constexpr float kDiagonal = 1.41421356f;
    // Half the ship's body, with room to spare, for the look at the walls.
    static constexpr float kShipWallHalf = 16.0f;

    static QorVec3 clampToReach(const QorVec3& at) {
        return QorVec3(std::clamp(at.x, -kReachX, kReachX), std::clamp(at.y, kLowest, kHighest), 0.0f);
    }

    QorVec3 stepOf(const Move& move) const {
        const float length = move.dx != 0 && move.dy != 0 ? kDiagonal : 1.0f;
        return QorVec3(move.dx * pace_ / length, move.dy * pace_ / length, 0.0f);
    }

    // Whether the ship's body at a world point would touch the map's solid cells, which wreck it.
    static bool touchesWall(const QorVec3& at) {
        QorSScrollEng* scrolls = QorSScrollEng::instance();
        const QorScroll* map = scrolls != nullptr ? scrolls->getScroll() : nullptr;
        if (map == nullptr) return false;
        for (const float dx : {-kShipWallHalf, 0.0f, kShipWallHalf}) {
            for (const float dy : {-kShipWallHalf, 0.0f, kShipWallHalf}) {
                if ((map->getChipAttrAt(QorVec3(at.x + dx, at.y + dy, 0.0f)) & cHitWork::kCellSolid) != 0) return true;
            }
        }
        return false;
    }

    void collectThreats(const QorVec3& camera) {
        threats_.clear();
        std::map<const cWork*, QorVec3> seen;
        QorSSceneContext* contexts = QorSSceneContext::instance();
        for (const int32_t layer : {cShootingEnemy::kSceneLayer, cShootingEnemyShell::kSceneLayer}) {
            QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(layer) : nullptr;
            if (root == nullptr) continue;
            for (const auto& child : root->childList()) {
                auto* hit = dynamic_cast<cHitWork*>(child.get());
                const bool hurts = dynamic_cast<cShootingEnemy*>(hit) != nullptr || dynamic_cast<cShootingEnemyShell*>(hit) != nullptr;
                if (!hurts || hit->endRequested != 0 || (hit->hits().flags & cHitWork::kHitActive) == 0) continue;
                QorVec3 world;
                hit->getCenter(world);
                const QorVec3 at(world.x - camera.x, world.y - camera.y, 0.0f);
                const auto before = last_.find(hit);
                QorVec3 step;
                if (before != last_.end()) step = QorVec3(at.x - before->second.x, at.y - before->second.y, 0.0f);
                if (std::abs(step.x) > kMostThreatStep || std::abs(step.y) > kMostThreatStep) step = QorVec3();
                const bool shell = dynamic_cast<cShootingEnemyShell*>(hit) != nullptr;
                threats_.push_back({at, step, kShipHalf + (shell ? kShellHalf : kEnemyHalf)});
                seen[hit] = at;
            }
        }
        last_ = std::move(seen);
    }

    std::vector<Threat> threats_;
    std::map<const cWork*, QorVec3> last_;
    QorVec3 lastCamera_;
    bool hasLast_ = false;
    // The move held last frame, still on its way to the ship.
    Move pending_{0, 0};
    float pace_ = 0.0f;
};

}  // namespace

void writeFinalStretchSlot(const ProgramFolder& folder, bool withCompanions) {
    // Alone, only the route's stage that the slot's seed gives the sword user himself is cleared
    // (the others visited): that is what makes the alchemist ask whether to set off. A cleared
    // stage of a companion would join the companion at the end of a play, and the story would be
    // the one with companions.
    constexpr uint32_t kVisited = 1;
    constexpr uint32_t kSwordUser = 0;
    constexpr uint32_t kSeed = 0;
    GameData::StageCharacterMap characters;
    GameData::buildStageCharacterMap(characters, kSeed);
    nlohmann::json status = nlohmann::json::array({0});
    for (uint32_t s = 1; s <= kRouteStages; ++s) {
        const auto found = characters.find(s);
        const bool his = found != characters.end() && found->second == kSwordUser;
        status.push_back(withCompanions || his ? kClearedAndVisited : kVisited);
    }
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", kEpisodeFinal}, {"difficulty", routerun::kCasualDifficulty},
                   {"stage", kCampStage}, {"lives", kLives}, {"stageMapSeed", kSeed},
                   {"flags", {0, kCampFireSeen, withCompanions ? kWholeParty : kSwordUserAlone, 0}},
                   {"stageStatus", status}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

cPlWork* enterTheCamp(ProgramRun& run) {
    routerun::continueFirstSlotOnCasual(run);
    if (!run.runUntil([] { return runsStageEventMode(EventStage::cStage12::kModeIntroEpFinal); }, kEntryLimit)) {
        ADD_FAILURE() << "the camp's entry did not come; the top scene is " << run.topScene();
        return nullptr;
    }
    if (!run.runUntil([] { return eventIdle() && playerHasControl(); }, kEntryLimit)) {
        ADD_FAILURE() << "the camp's entry did not end";
        return nullptr;
    }
    SceneMainGame::cSceneMainGame* game = mainGame();
    cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    if (body == nullptr) ADD_FAILURE() << "no player's body in the camp";
    return body;
}

bool departFromTheCamp(ProgramRun& run, cPlWork& body) {
    // Left along the floor to the lantern, a few blows, then on to the alchemist.
    if (!run.holdUntil(kLeftCode, [&body] { return body.getPosition().x <= kLanternX + kStrikeReach; }, kWalkLimit)) {
        ADD_FAILURE() << "the walk to the lantern stopped at " << body.getPosition().x;
        return false;
    }
    for (int blow = 0; blow < kLanternBlows; ++blow) {
        run.hold(kAttackCode, kBlowFrames / 2);
        run.runTo(run.frames() + kBlowFrames / 2);
    }
    if (!run.holdUntil(kLeftCode, [&body] { return body.getPosition().x < kAlchemistX + kTalkReach; }, kWalkLimit)) {
        ADD_FAILURE() << "the walk to the alchemist stopped at " << body.getPosition().x;
        return false;
    }
    run.runTo(run.frames() + kBlowFrames);
    // Up in front of her starts her talk; its question comes after her line.
    run.press(kUpCode);
    if (!run.runUntil([] { return runsStageEventMode(EventStage::cBase::kModeTalk); }, kTalkStartLimit)) {
        ADD_FAILURE() << "no talk began at " << body.getPosition().x;
        return false;
    }
    // Her line, confirmed once its window shows it; then her question, whose cursor goes onto
    // the first answer, "yes", before it is decided; then the answer's lines.
    bool answered = false;
    for (int line = 0; line < kMostLines && stageEvent() != nullptr && stageEvent()->stateWord == 0; ++line) {
        if (!run.runUntil([] { return talkWindow() != nullptr; }, kLineFrames)) break;
        run.runTo(run.frames() + kLineFrames);
        const cHudTalkWindow* window = talkWindow();
        if (window != nullptr && !answered && window->getObjSeq(cHudTalkWindow::kCursorPart) != nullptr) {
            run.press(kUpCode);
            run.runTo(run.frames() + kLineFrames / 2);
            answered = true;
        }
        run.press(kEnterCode);
    }
    if (stageEvent() == nullptr || stageEvent()->stateWord != EventStage::cStage12::kStateDeparting) {
        ADD_FAILURE() << "the talk did not send the party off";
        return false;
    }
    if (!run.runUntil([] { return runsStageEventMode(EventStage::cStage12::kModeTalkOff); }, kTakeOffLimit)) {
        ADD_FAILURE() << "the take-off did not begin; the top scene is " << run.topScene();
        return false;
    }
    return true;
}

bool awaitShootingPlay(ProgramRun& run) {
    if (!run.runUntilTop("cSceneShootingPartCore", kShootingStartLimit)) {
        ADD_FAILURE() << "the shooting stage did not come; the top scene is " << run.topScene();
        return false;
    }
    if (!run.runUntil(shipsMayAct, kShootingStartLimit)) {
        ADD_FAILURE() << "the ships never got the play";
        return false;
    }
    return true;
}

cShootingEnemy12* stageBoss() {
    cShootingEnemy12* body = nullptr;
    if (Work::cWorkGroup* enemies = Work::getWorkGroup(Work::cWorkGroup::kEnemies)) {
        enemies->forEach(
            [&body](cWork& work, void*) {
                auto* boss = dynamic_cast<cShootingEnemy12*>(&work);
                if (boss != nullptr && boss->part() == cShootingEnemy12::kBody && boss->endRequested == 0) body = boss;
                return body == nullptr;
            },
            nullptr);
    }
    return body;
}

bool bossFightBegun() {
    cShootingEnemy12* boss = stageBoss();
    return boss != nullptr && boss->isBattleReady();
}

namespace {

// How far the first ship moves in a frame on one key, at the speed it has picked up.
float shipPace(const cShootingManagerParam& m) {
    auto* ship = dynamic_cast<cShootingPlayer*>(m.players[0].player.get());
    return getShootingPlayerSpeed(ship != nullptr ? ship->params().weapons.speedLevel : 0);
}

}  // namespace

bool flyUntil(ProgramRun& run, const std::function<bool()>& done, unsigned limit) {
    Pilot pilot;
    const bool reached = run.runUntil(
        [&] {
            if (done()) return true;
            cShootingManagerParam* m = shooting();
            if (m == nullptr) return false;
            QorVec3 aim(m->cameraPos.x, m->cameraPos.y + Pilot::kHomeY, 0.0f);
            if (cShootingEnemy12* boss = stageBoss()) aim.x = boss->getPosition().x;
            run.holdKeys(pilot.keys(m->players[0].position, shipPace(*m), m->cameraPos, aim));
            return false;
        },
        limit);
    run.holdKeys({});
    return reached;
}

cPlWork* beatTheBossIntoStageEleven(ProgramRun& run) {
    cShootingEnemy12* boss = stageBoss();
    if (boss == nullptr || !boss->isBattleReady()) {
        ADD_FAILURE() << "the boss's fight has not begun";
        return nullptr;
    }
    if (!flyUntil(run, [] { return stageBoss() == nullptr; }, kFightLimit)) {
        ADD_FAILURE() << "the boss outlived the fight; its life is "
                      << (stageBoss() != nullptr ? stageBoss()->getHitParams()->life : 0.0f);
        return nullptr;
    }
    if (!run.runUntil([] { return getCurrentStageNo() == kStageEleven && mainGame() != nullptr; }, kStageElevenLimit)) {
        ADD_FAILURE() << "stage 11 did not follow; the top scene is " << run.topScene();
        return nullptr;
    }
    return awaitStagePlay(run);
}

void reachStageEleven(ProgramRun& run) {
    cPlWork* body = enterTheCamp(run);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(departFromTheCamp(run, *body));
    ASSERT_TRUE(awaitShootingPlay(run));
    ASSERT_TRUE(flyUntil(run, bossFightBegun, kFlightLimit)) << "the flight to the boss";
    ASSERT_NE(beatTheBossIntoStageEleven(run), nullptr);
}

namespace {

// The final battles' entrance, and the frames their last attack may take.
constexpr unsigned kFinalEntranceFrames = 300;
constexpr unsigned kFinalFightFrames = 4000;
constexpr unsigned kLastSlashFrames = 600;
constexpr unsigned kLastSlashPicture = 10;
// The player strikes the body from a step left of its root.
constexpr float kBodyStrikeGap = 24.0f;
// The allowance (the fourth battle's body, in the story and the rush): once the battle has begun,
// the body's life is lowered to one blow of the sword user's slash (4), the rabbit heads left as
// they are. The player then walks to the step left of the root and slashes at its column until it
// dies.
constexpr float kBodyOneBlow = 4.0f;
constexpr float kBodyStrikeSlack = 4.0f;
constexpr unsigned kBodySlashPeriod = 20;
constexpr unsigned kBodyStrikeLimit = 600;
// At its full life the body is fought by the fighter, its heads left as they are; the player waits
// at the step while nothing can be struck. A lost fight is walked back into, and the body keeps
// the damage a try gave it but for the share its event heals (a quarter on the casual style): the
// fourth battle's body, whose heads wear a character down in a few hundred frames, falls to a
// player who keeps coming back. A fight lost this often is not won.
constexpr unsigned kBodyFightLimit = 30000;
constexpr int kMostTries = 40;

void noteFinal(const EventBoss::cManager& fight, std::vector<int32_t>& states) {
    if (states.empty() || states.back() != fight.battleState) states.push_back(fight.battleState);
}

}  // namespace

bool enterTheFinalBattle(ProgramRun& run, const cPlWork& body, int32_t slot, int32_t otherSlot, unsigned walkLimit) {
    if (!walkIntoBossFight(run, slot, walkLimit)) {
        ADD_FAILURE() << "no boss line crossed; the player is at " << body.getPosition().x;
        return false;
    }
    EventBoss::cManager* fight = bossEventInSlot(slot);
    EXPECT_EQ(bossEventInSlot(otherSlot)->started, false) << "the other final battle";
    if (!run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
                      kFinalEntranceFrames)) {
        ADD_FAILURE() << "the battle did not begin";
        return false;
    }
    return true;
}

void strikeTheBody(ProgramRun& run, const cPlWork& body, EventBoss::cEvBossFinal& fight) {
    auto* boss = dynamic_cast<cBs11_Base*>(fight.boss.get());
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->getHitParams(), nullptr);
    boss->getHitParams()->life = kBodyOneBlow;
    unsigned slash = 0;
    ASSERT_TRUE(run.runUntil(
        [&] {
            if ((boss->eventFlags & cBs11_Base::kEventDead) != 0) return true;
            const float x = body.getPosition().x, place = boss->getPosition().x - kBodyStrikeGap;
            std::vector<uint32_t> keys;
            if (x < place - kBodyStrikeSlack) keys.push_back(kRightCode);
            else if (x > place + kBodyStrikeSlack) keys.push_back(kLeftCode);
            else if (++slash % kBodySlashPeriod == 1) keys.push_back(kAttackCode);
            run.holdKeys(keys);
            return false;
        },
        kBodyStrikeLimit))
        << "the body's life is " << boss->getHitParams()->life << "; the player is at " << body.getPosition().x;
    run.holdKeys({});
}

int fightTheBody(ProgramRun& run, EventBoss::cEvBossFinal& fight) {
    // The body's own boxes, not its heads': the body falls with them standing.
    const bossfight::Aim aim = [](const cPlWork&, cHitWork& boss) {
        bossfight::Goal goal;
        bossfight::appendHurtBoxes(boss, goal.targets);
        goal.restX = boss.getPosition().x - kBodyStrikeGap;
        return goal;
    };
    const auto dead = [&fight] {
        auto* boss = dynamic_cast<cBs11_Base*>(fight.boss.get());
        return boss != nullptr && (boss->eventFlags & cBs11_Base::kEventDead) != 0;
    };
    for (int tries = 0; tries <= kMostTries; ++tries) {
        bossfight::fightUntil(run, fight, [&] { return dead() || !fight.isRunning(); }, kBodyFightLimit, aim);
        if (dead()) return tries;
        if (fight.isRunning() || ::testing::Test::HasFatalFailure()) break;
        // Lost: the next character (or the same, a life less) walks back in from the start.
        if (!run.runUntil([] { return mainGame() != nullptr && mainGame()->inPlay && mainGame()->playerBodies[0]; },
                          kFinalFightFrames) ||
            !run.holdUntil(kRightCode, [&fight] { return fight.isRunning(); }, kFinalFightFrames) ||
            !run.runUntil([&fight] { return fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
                          kFinalFightFrames))
            break;
    }
    const cHitWork* boss = fight.boss.get();
    ADD_FAILURE() << "the body's life is " << (boss != nullptr ? boss->getHitParams()->life : -1.0f);
    return -1;
}

void awaitTheFullCharge(ProgramRun& run, EventBoss::cEvBoss11& fight, std::vector<int32_t>& states) {
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteFinal(fight, states);
            return fight.battleState == static_cast<int32_t>(cBsWork::kStateLastAttack);
        },
        kFinalFightFrames))
        << fight.battleState;
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteFinal(fight, states);
            cHitWork* lead = fight.ally(EventBoss::kCharSwordUser);
            return lead != nullptr &&
                   EventBoss::finalBattleAllyLinks().actionNumber(*lead) == EventBoss::cEvBoss11::kActionFullCharge;
        },
        kFinalFightFrames));
}

void releaseTheLastSlash(ProgramRun& run, EventBoss::cEvBoss11& fight, std::vector<int32_t>& states,
                         const char* golden) {
    run.press(kAttackCode);
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteFinal(fight, states);
            auto* boss = dynamic_cast<cBs11*>(fight.boss.get());
            return boss != nullptr && (boss->eventFlags & cBs11::kEventLastSlash) != 0;
        },
        kLastSlashFrames));
    if (golden != nullptr) {
        run.runToPicture(run.frames() + kLastSlashPicture);
        EXPECT_TRUE(run.matches(golden));
    }
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteFinal(fight, states);
            return fight.concluded;
        },
        kFinalFightFrames));
}

}  // namespace finalroute
