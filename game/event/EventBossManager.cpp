/*
 * Runs a boss fight from its trigger to the settling of scores and lives. startBossEvent creates
 * the boss and starts one script that plays entrance, battle, last attack and dead demo in turn.
 * The phases are steered by battleState: a phase waits until the state that ends it has been
 * written from outside its loop. Boss life is kept per slot in the game manager's local
 * parameters, so damage can outlast a lost attempt. A finished dead demo sets concluded, which
 * refuses another start until the fields are cleared.
 */
#include "game/event/EventBossManager.h"

#include <algorithm>
#include <cmath>

#include "game/app/Achievements.h"
#include "game/app/MusicTable.h"
#include "game/app/sApplication.h"
#include "game/app/sGameManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameTrace.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace EventBoss {

namespace {

constexpr uint32_t kBossRushSlot = 32;
constexpr uint32_t kCharacterCount = 8;
constexpr uint32_t kWeaponPointCue = 0xdef3fdbdu;
constexpr uint16_t kWeaponPointBank = 0x8001;
constexpr uint32_t kRevivalCue = 0xcdbe7fe7u;
constexpr uint16_t kRevivalBank = 0x8003;
constexpr uint32_t kGaugeVariantBoss = 11;

bool inBossRush() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr && slot->getSlotIndex() == kBossRushSlot;
}

void addScore(uint32_t points) {
    if (cGameSlotLink* slot = cWorkLinks::gameData().currentSlot()) slot->addScore(points);
}

void clearPlayFlag(uint32_t bit) {
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags &= ~bit;
}

// Finds the stored life for one slot and index. With create set the list grows to fit, so index 2
// in a new slot adds three zeros, and zero means that no life is stored yet. The pointer leads
// into a vector that may be resized by a later call, so use it at once and do not keep it.
float* bossLifeEntry(int32_t slot, int32_t index, bool create) {
    sGameManager* manager = sGameManager::instance();
    if (manager == nullptr || !manager->localParams || index < 0) return nullptr;
    auto& lives = manager->localParams->bossLives;
    auto it = lives.find(slot);
    if (it == lives.end()) {
        if (!create) return nullptr;
        it = lives.emplace(slot, std::vector<float>()).first;
    }
    if (it->second.size() <= static_cast<size_t>(index)) {
        if (!create) return nullptr;
        it->second.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    return &it->second[static_cast<size_t>(index)];
}

float maxLifeOf(const cHitWork& work) {
    const HitParam::cHitParams* params = work.getHitParams();
    return params != nullptr && params->lifeRecord != nullptr ? params->lifeRecord->maxLife : 0.0f;
}

HitParam::cHitParams* paramsOf(cHitWork& work) { return work.getHitParams(); }

}  // namespace

cManager::cManager(int32_t slotKey) : slot(slotKey) {}

cManager::~cManager() = default;

// Without a handle, as before the first start or after clearResetFields, the fight counts as not
// running.
bool cManager::isRunning() { return runningHandle && runningHandle->isEnd == 0; }

// The assisted last attack is limited to stages 1 to 3 of episode 0 outside the boss rush; a
// missing slot also means no assist.
bool cManager::useAllyAssist() const {
    if (inBossRush()) return false;
    const cGameSlotLink* slotLink = cWorkLinks::gameData().currentSlot();
    if (slotLink == nullptr || slotLink->getEpisode() != 0) return false;
    const uint32_t stage = slotLink->getStage();
    return stage >= 1 && stage <= 3;
}

// Does nothing once the fight is concluded. The boss has to exist before restoreBossLife, which
// returns early without one. The demo mode taken here is given back by the cleanup of coAppear,
// not by this method.
void cManager::startBossEvent(int32_t id) {
    gametrace::line("boss", "start: slot %d id %d concluded %d", slot, id, concluded ? 1 : 0);
    if (concluded) return;
    setDemoMode(true);
    triggerId = id;
    bossLifeIndex = 0;
    createBoss();
    restoreBossLife(0);
    battleState = kStateIdle;
    actors.clear();
    started = true;
    // The same record is kept here and handed to the script, so isRunning and the checks between
    // the phases read one isEnd.
    runningHandle = new QorCoArgs();
    startCoroutine(qorCoBody<&cManager::coActionBossEvent>(), thisOffsetOf(this), runningHandle, kScriptGroup, false);
}

void cManager::restoreBossLife(int32_t index) {
    if (!boss) return;
    HitParam::cHitParams* params = paramsOf(*boss);
    float* entry = bossLifeEntry(slot, index, true);
    if (params == nullptr || entry == nullptr) return;
    // An entry of zero or less counts as not stored and is filled with the full life, so a first
    // attempt starts with an unhurt boss.
    if (*entry <= 0.0f) *entry = maxLifeOf(*boss);
    params->life = *entry;
}

void cManager::saveBossLife(bool save, bool keepBoss, int32_t index) {
    if (!boss) return;
    if (save) {
        const HitParam::cHitParams* params = paramsOf(*boss);
        float* entry = bossLifeEntry(slot, index, true);
        if (params != nullptr && entry != nullptr) {
            const float maximum = maxLifeOf(*boss);
            const uint32_t difficulty = getCurrentDifficulty();
            // The boss regains this share of its lost life between attempts. With a maximum of
            // 1000 and 200 left, difficulty 1 stores 200 + 0.5 * 800 = 600, difficulty 2 stores
            // 400, and the others store the full 1000.
            const float f = difficulty == 1 ? 0.5f : difficulty == 2 ? 0.25f : 1.0f;
            *entry = std::min(maximum, params->life + f * (maximum - params->life));
        }
    }
    // The boss is let go even when nothing was saved; keepBoss is the one way to leave it in
    // place.
    if (!keepBoss) {
        boss->requestEnd();
        boss = nullptr;
    }
}

void cManager::releaseBossAndAlly() {
    if (boss) boss->requestEnd();
    if (ally) ally->requestEnd();
    boss = nullptr;
    ally = nullptr;
}

// The key stays in the map with an empty Actor, which drops this manager's hold on the limit or
// work stored there.
void cManager::releaseActor(int32_t key) {
    auto it = actors.find(key);
    if (it != actors.end()) it->second = Actor();
}

// The camera and the actors map share the limit. Using a key again overwrites its entry, so the
// earlier limit can no longer be reached through that key. Without a camera nothing is added and
// the result is false.
bool cManager::addCameraLimit(const Rect& r, int32_t key) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) return false;
    cTaskCamera::cLimit::SPtr limit(new cTaskCamera::cLimit());
    limit->left = r.left;
    limit->top = r.top;
    limit->right = r.right;
    limit->bottom = r.bottom;
    limit->flags = cTaskCamera::cLimit::kActive;
    camera->addLimit(limit);
    actors[key] = Actor{limit, nullptr};
    return true;
}

// Inactive players and players without a body are passed over, so with nobody to check the answer
// is true.
bool cManager::arePlayersStill() {
    for (uint32_t player = 0; player < 2; ++player) {
        if (isEventPlayerInactive(player)) continue;
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        const bool onGround = (body->movement().flags & cHitWork::kMoveOnGround) != 0;
        // Only a player body has actions; another player work stands while it is on the ground.
        const bool staying = dynamic_cast<PlBase::cBody*>(body) == nullptr || isPlayerInStay(player);
        if (!onGround || !staying) return false;
    }
    return true;
}

void cManager::openBossGauge() {
    if (Event::cManager* manager = Event::cManager::getInstance()) {
        manager->openBossGauge(boss && boss->subKind == kGaugeVariantBoss, boss.get());
    }
}

// Puts the manager back to where startBossEvent may run again: concluded is dropped, and
// lastAttackBonusLost returns to true, so the bonus has to be earned anew. It does not stop the
// script itself.
void cManager::clearResetFields() {
    releaseBossAndAlly();
    actors.clear();
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->params().shakes.clear();
    triggerId = -1;
    lastAttackBonusLost = true;
    battleState = kStateIdle;
    runningHandle = nullptr;
    concluded = false;
    started = false;
    clearPlayFlag(kPlayFlagBossDown);
    bossLifeIndex = 0;
}

// The order matters. The life is saved first because clearing releases the boss and zeroes
// bossLifeIndex. The script is stopped next because clearing drops the handle that isRunning
// needs, and because the battle's and dead demo's cleanups set started or concluded, which the
// clearing then resets.
void cManager::resetOnPlayEnd(bool keepBossDamage) {
    saveBossLife(keepBossDamage, false, bossLifeIndex);
    if (isRunning()) stopCoroutines(kScriptGroup);
    clearResetFields();
}

void cManager::reset() { clearResetFields(); }

void cManager::playBgmByIndex(int32_t index) {
    sApplication* application = sApplication::instance();
    if (application != nullptr && isMusicId(index)) {
        application->playBGM(index, &gameMusicTable()[static_cast<size_t>(index)], false);
    }
}

// Moves a fallen player who is out of view to the nearest living partner on screen, or to the
// camera position if there is none. A player in a hyoutan is left alone. Distances stay squared,
// since only their order counts, and -1 marks that no partner has been found yet. At most one
// player is moved per call.
void cManager::bringFallenPlayerIntoView() {
    QorVec3 camera;
    getSceneCameraPosition(&camera);
    auto onScreen = [&camera](const QorVec3& p) {
        return std::fabs(p.x - camera.x) <= kScreenRangeX && std::fabs(p.y - camera.y) <= kScreenRangeY;
    };
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        const cPlayerLinks& players = cWorkLinks::players();
        if (body == nullptr || players.isPlayerAlive(player) || players.isPlayerInHyoutan(player)) continue;
        if (onScreen(body->getPosition())) continue;
        QorVec3 target = camera;
        float best = -1.0f;
        for (uint32_t other = 0; other < 2; ++other) {
            cPlWork* partner = getEventPlayerBody(other);
            if (partner == nullptr || other == player || !cWorkLinks::players().isPlayerAlive(other)) continue;
            const QorVec3 p = partner->getPosition();
            if (!onScreen(p)) continue;
            const QorVec3 d = p - body->getPosition();
            const float distance = d.x * d.x + d.y * d.y;
            if (best < 0.0f || distance < best) {
                best = distance;
                target = p;
            }
        }
        body->setPosition(target);
        return;
    }
}

// isEnd is read again before each phase, so ending the record during one phase keeps the later
// ones from starting.
QorCo cManager::coActionBossEvent(QorCoArgs& args) {
    if (args.isEnd == 0) co_await qorCall<&cManager::coAppear>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coBattle>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coLastAttack>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coDeadDemo>(this);
    co_return;
}

QorCo cManager::coAppear(QorCoArgs&) {
    // The entrance, played out or cut short, gives the bodies back from the demo mode the fight's
    // start took them into, in which nothing would hurt them in battle.
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    // The state is written before the wait begins, so kStateAppeared must be set after this point;
    // an earlier value would be overwritten and the wait would go on.
    battleState = kStateAppear;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_return;
}

QorCo cManager::coBattle(QorCoArgs&) {
    bool done = false;
    // started is true during the entrance and false from the beginning of the battle. Only a
    // battle cut short sets it again; a battle that reaches kStateBattleOver leaves it false.
    auto cleanup = co_await qorCleanup([this, &done] {
        if (!done) started = true;
    });
    started = false;
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    done = true;
    co_return;
}

// The two attack bodies in this class return at once, so with them the phase is just the wait for
// kStateDead.
QorCo cManager::coLastAttack(QorCoArgs&) {
    if (useAllyAssist()) co_await qorCall<&cManager::coLastAttackAllyAssist>(this);
    else co_await qorCall<&cManager::coLastAttackDefault>(this);
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

QorCo cManager::coLastAttackDefault(QorCoArgs&) { co_return; }

QorCo cManager::coLastAttackAllyAssist(QorCoArgs&) { co_return; }

QorCo cManager::coDeadDemo(QorCoArgs&) {
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

QorCo cManager::coCommonDeadDemo(QorCoArgs&) {
    // Played to its end or cut short, the dead demo ends a won fight: the fight is over for good,
    // and its pending defeat ends the play, which the players, left in their victory pose, could
    // not end themselves.
    auto cleanup = co_await qorCleanup([this] {
        clearPlayFlag(kPlayFlagBossDown);
        concluded = true;
        setPlayersEventFlag(true);
    });
    for (;;) {
        // Body states of the real player bodies that must settle first.
        PlayerOrder order;
        // The order is read anew each frame, so a player who drops out of it no longer holds up
        // the demo.
        sortPlayersByLife(&order);
        bool unsettled = false;
        for (uint32_t i = 0; i < order.count; ++i) unsettled = unsettled || isPlayerCramped(order.player[i]);
        if (!unsettled) break;
        co_await qorNextFrame();
    }
    setPlayersEventFlag(false);
    setDemoMode(true);
    co_await qorCall<&cManager::coAddScoreToLastAttack>(this);
    if (sApplication* application = sApplication::instance()) application->stopBGM(30.0f);
    unlockStageClearAchievement(getCurrentStageNo(), static_cast<int>(getCurrentEpisode()));
    gPlayerInputBlock |= kGameFlowDemo;
    co_await qorCall<&cManager::coWaitProc>(this, 60.0f);
    playBgmByIndex(kDeadDemoMusic);
    // The score and recovery steps hold until the music has ended; without an application there is
    // nothing to wait for and the loop ends at once.
    for (;;) {
        sApplication* application = sApplication::instance();
        if (application == nullptr || !application->isBGMPlaying()) break;
        co_await qorNextFrame();
    }
    co_await qorCall<&cManager::coAddScoreToWp>(this);
    co_await qorCall<&cManager::coRecoverPlVital>(this);
    co_await qorCall<&cManager::coRecoverLife>(this);
    // This has to come before the revival: it looks for players who are not alive, and the revival
    // refills the life of the fallen.
    bringFallenPlayerIntoView();
    co_await qorCall<&cManager::coRevivalFellow>(this);
    co_await qorCall<&cManager::coWaitPlStay>(this);
    dismissAssistAlly();
    // The mask is read after coRevivalFellow, which takes a revived player's bit out, so that
    // player gets no outro command.
    pushPlayersDemoCommand(makeDemoCommand(kDemoOutro), outroPlayerMask, false);
    co_await qorCall<&cManager::coWaitDemoCommandPlayer>(this);
    setDemoMode(false);
    gPlayerInputBlock &= ~kGameFlowDemo;
    co_return;
}

QorCo cManager::coWaitPlStay(QorCoArgs&) {
    while (!arePlayersStill()) co_await qorNextFrame();
    co_return;
}

// A lost bonus also skips the pause. In the boss rush the pause is kept but no score is added.
QorCo cManager::coAddScoreToLastAttack(QorCoArgs&) {
    if (lastAttackBonusLost) co_return;
    if (!inBossRush()) addScore(kLastAttackBonus);
    co_await qorCall<&cManager::coWaitProc>(this, 30.0f);
    co_return;
}

QorCo cManager::coAddScoreToWp(QorCoArgs&) {
    // Points are cashed in one at a time with a sound and six frames each, so ten points take
    // about 60 frames at a step of 1. The boss rush uses them up too, without score.
    while (getCurrentWeaponPoints() > 0) {
        QorSSoundEng::PlayerPtr sound;
        playSound(sound, kWeaponPointCue, kWeaponPointBank);
        if (!inBossRush()) addScore(kWeaponPointScore);
        setCurrentWeaponPoints(getCurrentWeaponPoints() - 1);
        co_await qorCall<&cManager::coWaitProc>(this, 6.0f);
    }
    co_return;
}

QorCo cManager::coRecoverPlVital(QorCoArgs&) {
    if (inBossRush()) co_return;
    for (uint32_t character = 0; character < kCharacterCount; ++character) {
        if (!hasCharacterJoined(character)) continue;
        const float life = getCurrentCharacterLife(character);
        const float maximum = getCurrentCharacterMaxLife(character);
        // Heals only characters who are hurt but still have life. Those at zero are left for
        // coRevivalFellow, which finds them by their missing life and plays the revival cue.
        if (life > 0.0f && life < maximum) setCurrentCharacterLife(character, maximum);
    }
    co_await qorCall<&cManager::coWaitProc>(this, 30.0f);
    co_return;
}

QorCo cManager::coRecoverLife(QorCoArgs&) {
    if (inBossRush()) co_return;
    // Raises the lives to the minimum and never lowers them; a player with more keeps what there
    // is.
    if (getCurrentLives() < kLivesAfterFight) setCurrentLives(kLivesAfterFight);
    co_await qorCall<&cManager::coWaitProc>(this, 30.0f);
    co_return;
}

QorCo cManager::coRevivalFellow(QorCoArgs&) {
    if (inBossRush()) co_return;
    // The fallen player is noted before any life is refilled, while the player can still be told
    // from the living. If both are down, player 1 is the one remembered.
    int32_t fallen = -1;
    for (uint32_t player = 0; player < 2; ++player) {
        if (getEventPlayerBody(player) != nullptr && !cWorkLinks::players().isPlayerAlive(player))
            fallen = static_cast<int32_t>(player);
    }
    bool revived = false;
    for (uint32_t character = 0; character < kCharacterCount; ++character) {
        if (!hasCharacterJoined(character)) continue;
        const float maximum = getCurrentCharacterMaxLife(character);
        // coRecoverPlVital has already filled up the wounded, so in the dead demo's order this
        // finds the characters left at zero. Without any, neither the cue nor the waking of a body
        // takes place.
        if (getCurrentCharacterLife(character) < maximum) {
            setCurrentCharacterLife(character, maximum);
            revived = true;
        }
    }
    if (revived) {
        if (fallen >= 0) {
            if (cPlWork* body = getEventPlayerBody(static_cast<uint32_t>(fallen))) body->sleeping = 0;
            // With both bits set and player 1 fallen, the mask goes from 3 to 1, and only player 0
            // is sent the outro.
            outroPlayerMask &= ~(1u << fallen);
        }
        QorSSoundEng::PlayerPtr sound;
        playSound(sound, kRevivalCue, kRevivalBank);
    }
    co_await qorCall<&cManager::coWaitProc>(this, 30.0f);
    co_return;
}

// Opening and setting up are separate steps, each followed until the gauge is no longer busy, with
// 15 frames between them. The boss should exist by then, as openBossGauge passes it on to the
// event manager.
QorCo cManager::coOpenBossGauge(QorCoArgs&) {
    openBossGauge();
    while (Event::isBossGaugeBusy()) co_await qorNextFrame();
    co_await qorCall<&cManager::coWaitProc>(this, 15.0f);
    Event::setUpBossGauge();
    while (Event::isBossGaugeBusy()) co_await qorNextFrame();
    co_return;
}

// Returns only when the gauge has finished closing, so a script can go on without overlapping it.
QorCo cManager::coCloseBossGauge(QorCoArgs&) {
    Event::closeBossGauge();
    while (Event::isBossGaugeBusy()) co_await qorNextFrame();
    co_return;
}

}  // namespace EventBoss
