/*
 * Plays the stage's script against the scroll time. Each frame the main coroutine copies the
 * scroll time and the scaled frame step into the shared data, and the dispatcher works off the
 * commands that have come due, either at once or through a coroutine that runs on over later
 * frames. Enemy commands walk a chain of set records with consecutive ids and create an enemy from
 * each. The opening and boss sequences also switch the players' flags, and the boss sequence ends
 * by setting the cleared state, on which the playing scene closes the attempt.
 */
#include "game/shooting/cShootingCommandManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingEnemy.h"
#include "game/shooting/cShootingManager.h"

namespace {

using ShootingCommandManager::CommandRecord;
using ShootingCommandManager::EnemySetRecord;

// Groups for startCo and stopCoroutines, which let loadDatabases end sets and enemy chains before
// it replaces their records.
constexpr uint32_t kGroupScroll = 10;
constexpr uint32_t kGroupSets = 20;
constexpr uint32_t kGroupEnemies = 30;
constexpr uint32_t kFirstJoinFlag = 65;
constexpr uint32_t kLastJoinFlag = 70;
constexpr int32_t kBossType = 24;

// Keeps a NaN or infinite script value out of the scroll speed, where each later ramp would start
// from it.
float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// Player 0 plays each (cue, bank) pair and lets the handles go at once.
void playOnPlayer0(std::initializer_list<std::pair<uint32_t, uint32_t>> sounds) {
    cWork* player = getShootingPlayer(0);
    if (player == nullptr) return;
    for (const auto& [cue, bank] : sounds) {
        cWork::SePlayer handle;
        player->playSe(handle, cue, bank, 0.0f);
    }
}

void vibratePresentPlayers(const char* idText) {
    VibrationRequest request;
    request.power = 0.5f;
    request.frames = 150.0f;
    request.kind = 1;
    request.id = hashName(idText);
    request.playerMask = getShootingPlayerMask();
    requestVibration(request);
}

} // namespace

// The id arrives as a float and is cut towards zero: 12.7 gives 12. On failure id is left
// untouched.
bool shootingCommandSetId(const CommandRecord& command, int32_t& id) {
    const double a = command.a;
    if (!std::isfinite(a)) return false;
    const double whole = std::trunc(a);
    // Compared as doubles because a float cannot hold INT_MAX: it would round up to 2147483648,
    // let that value through and make the cast undefined.
    if (whole < static_cast<double>(INT_MIN) || whole > static_cast<double>(INT_MAX)) return false;
    id = static_cast<int32_t>(whole);
    return true;
}

cShootingEnemyCreateParam makeShootingEnemyParam(const EnemySetRecord& record, const CommandRecord* command) {
    cShootingEnemyCreateParam param;
    param.type = record.type;
    param.partType = record.word;
    param.speedOverride = record.speed;
    param.firstShotFrame = record.firstShot;
    param.shotSpeedOverride = record.shotSpeed;
    // Any other value leaves the parameter's own default in place.
    if (record.itemKind >= 0 && record.itemKind <= 15) param.itemKind = record.itemKind;
    QorVec3 entry = record.entry;
    QorVec3 exit = record.exit;
    if (command != nullptr) {
        // Offsets are added before mirroring, so a mirrored set is the exact reflection of the
        // shifted one: entry x 0.5 with offset 0.25 and b = 1 becomes -0.75.
        entry = QorVec3(entry.x + command->d.x, entry.y + command->d.y, entry.z + command->d.z);
        exit = QorVec3(exit.x + command->e.x, exit.y + command->e.y, exit.z + command->e.z);
        if (command->b == 1.0f) {
            entry.x = -entry.x;
            exit.x = -exit.x;
        }
        if (command->c == 1.0f) {
            entry.y = -entry.y;
            exit.y = -exit.y;
        }
    }
    // The entry point is held within the screen edges, while the exit may lie beyond them. Both
    // lose their z.
    param.entry = QorVec3(std::clamp(entry.x, -1.0f, 1.0f), std::clamp(entry.y, -1.0f, 1.0f), 0.0f);
    param.exit = QorVec3(exit.x, exit.y, 0.0f);
    return param;
}

void bootShootingEnemy(const EnemySetRecord* record, const CommandRecord* command) {
    if (record == nullptr || record->type < 1 || record->type > 24) return;
    createShootingEnemy(makeShootingEnemyParam(*record, command));
}

void requestShootingPlayersEvent(int32_t id) {
    cShootingManagerParam* p = getShootingManagerParam();
    if (p == nullptr) return;
    for (cShootingManagerParam::PlayerSlot& slot : p->players) {
        if (slot.alive()) slot.control->requestEvent(id);
    }
}

bool isAnyShootingPlayerInEvent() {
    cShootingManagerParam* p = getShootingManagerParam();
    // Without a manager the answer is no, so coWaitPlayersFree ends instead of waiting for good.
    if (p == nullptr) return false;
    for (cShootingManagerParam::PlayerSlot& slot : p->players) {
        // alive() is tested before control is used; a slot that is not present cannot hold up a
        // sequence.
        if (slot.present != 0 && slot.alive() && slot.control->isInEvent()) return true;
    }
    return false;
}

void setShootingPlayersHitFlag(bool on) {
    cShootingManagerParam* p = getShootingManagerParam();
    if (p == nullptr) return;
    for (cShootingManagerParam::PlayerSlot& slot : p->players) {
        if (slot.alive()) slot.control->setHitFlag(on);
    }
}

// ---------------------------------------------------------------------------------------------

cShootingCommandManager::cShootingCommandManager() = default;

cShootingCommandManager::~cShootingCommandManager() = default;

bool cShootingCommandManager::main(QorContext& context, Stack& entry) {
    return qorCoRun<&cShootingCommandManager::coMain>(this, context, entry);
}

cShootingCommandManager::SPtr cShootingCommandManager::create() {
    SPtr task(new cShootingCommandManager());
    // Without a scene context the task still comes back with its databases loaded, but on no
    // layer.
    if (QorSSceneContext* contexts = QorSSceneContext::instance()) contexts->addToLayer(task.get(), kCommandRoot);
    task->loadDatabases();
    return task;
}

void cShootingCommandManager::loadDatabases() {
    // Loading happens once per task; the groups are stopped first because their coroutines look up
    // records in these databases.
    if ((data_.flags & kFlagLoaded) != 0) return;
    stopCoroutines(kGroupScroll);
    stopCoroutines(kGroupSets);
    stopCoroutines(kGroupEnemies);
    data_.enemySets.load();
    data_.commands.load();
    data_.flags |= kFlagLoaded;
}

QorCo cShootingCommandManager::coMain(QorCoArgs&) {
    for (;;) {
        // Without a manager the last scroll time stays, so no further command comes due.
        if (const cShootingManagerParam* p = getShootingManagerParam()) data_.scrollTime = p->scrollTime;
        // The waits and enemy delays of the script count with this step, so timeFactor speeds up
        // or slows down all of them. Command times and scroll ramps follow the scroll time
        // instead.
        data_.frameStep = data_.timeFactor * getShootingFrameStep();
        if ((data_.flags & (kFlagLoaded | kFlagRunning)) == (kFlagLoaded | kFlagRunning)) dispatchCommands();
        co_await qorNextFrame();
    }
}

void cShootingCommandManager::dispatchCommands() {
    // Handles everything due in one frame, however far the scroll time jumped. With times 0, 0 and
    // 120 at scroll time 60, two commands run and the third waits.
    while (data_.nextCommand < data_.commands.count) {
        const CommandRecord& command = data_.commands.records[static_cast<size_t>(data_.nextCommand)];
        // Stops at the first command not yet due, so the records must be sorted by time: a late
        // one would hold back earlier ones behind it.
        if (command.time > data_.scrollTime) return;
        switch (command.kind) {
        case kSetScrollSpeed: {
            const float a = finiteOr0(command.a);
            // Only a is tested, not the sum that becomes the speed: a = 7 with b = 2 reaches 9
            // without these sounds.
            if (a >= 8.0f && getShootingPlayer(0) != nullptr) {
                playOnPlayer0({{0x190E1D65u, 0x8003u}, {0x190D9440u, 0x8001u}});
                vibratePresentPlayers("cShootingCommandManager 雲移動");
            }
            // c is the length of the ramp in scroll time. A command at 100 with c = 50 ramps if
            // met at 120, but at 160 the ramp is over and the target is set directly, as it also
            // is for c = 0.
            if (command.time + command.c > data_.scrollTime) {
                startCo<&cShootingCommandManager::co_cmd_setScrollSpeed>(this, kGroupSets, command);
            } else if (cShootingManagerParam* p = getShootingManagerParam()) {
                p->scrollSpeed = a + command.b;
            }
            break;
        }
        case kPlayGameStartSet: startCo<&cShootingCommandManager::co_cmd_playGameStartSet>(this, kGroupSets, command); break;
        case kBootEnemySet: {
            int32_t id = 0;
            // The first record is checked here, so a chain that has no start costs no coroutine.
            if (shootingCommandSetId(command, id) && data_.enemySets.find(id) != nullptr) {
                startCo<&cShootingCommandManager::co_cmd_bootEnemySet>(this, kGroupEnemies, command);
            }
            break;
        }
        case kPlayBossBattleSet:
            // Once the attempt has been decided the boss does not appear, yet the command still
            // counts as done.
            if (cWorkLinks::shooting().shootingPlayState() == kShootingPlaying) {
                startCo<&cShootingCommandManager::co_cmd_playBossBattleSet>(this, kGroupSets, command);
            }
            break;
        case kPlayCrevasseSe: {
            if (QorSScrollEng* scrolls = QorSScrollEng::instance()) {
                // The scroll's sequence plays even without player 0, while the sounds, the
                // vibration and the follow-up need that player.
                if (QorScroll* scroll = scrolls->getScroll()) scroll->playSequence(hashName("Crevasse_Open"));
            }
            if (getShootingPlayer(0) != nullptr) {
                playOnPlayer0({{0xC926E27Au, 0x8003u}, {0xC9282ABEu, 0x8004u}, {0xC9265955u, 0x8001u}});
                vibratePresentPlayers("cShootingCommandManager クレバス開く");
                startCo<&cShootingCommandManager::co_cmd_playCrevasseSe>(this, kGroupSets, command);
            }
            break;
        }
        default: break;
        }
        // Reached for unknown kinds and skipped commands too, so that one of them cannot stall the
        // script.
        data_.nextCommand += 1;
    }
}

QorCo cShootingCommandManager::co_waitFrame(QorCoArgsco_waitFrame& args) {
    float counter = 0.0f;
    // Counts scaled steps, not frames: 10 takes ten frames at a step of 1 and five at a step of 2.
    // At a step of 0 it would not end, which is why most callers test timeFactor first.
    while (counter < args.frames) {
        co_await qorNextFrame();
        counter += data_.frameStep;
    }
    co_return;
}

void cShootingCommandManager::applyScrollSpeed(const CommandRecord& command, float start) {
    cShootingManagerParam* p = getShootingManagerParam();
    if (p == nullptr || command.time > data_.scrollTime) return;
    const float target = finiteOr0(command.a) + command.b;
    float speed = target;
    if (command.c > 0.0f) {
        const float t = (data_.scrollTime - command.time) / command.c;
        // Linear in scroll time: from 2 to 6 over c = 100, a quarter of the way in, the speed is 2
        // + 4 x 0.25 = 3. From t = 1 on the target itself is used.
        if (t < 1.0f) speed = start + (target - start) * t;
    }
    p->scrollSpeed = speed;
}

QorCo cShootingCommandManager::co_cmd_setScrollSpeed(QorCoArgsCommand& args) {
    const CommandRecord command = args.command;
    const cShootingManagerParam* p = getShootingManagerParam();
    // Taken once, before the ramp changes it; reading the current speed each frame would bend the
    // ramp.
    const float start = p != nullptr ? p->scrollSpeed : 0.0f;
    while (command.time + command.c > data_.scrollTime) {
        applyScrollSpeed(command, start);
        co_await qorNextFrame();
    }
    // The last step lands on the target.
    applyScrollSpeed(command, start);
    co_return;
}

QorCo cShootingCommandManager::co_cmd_playGameStartSet(QorCoArgsCommand&) {
    bool partyJoined = false;
    // One set flag in the range is enough to choose the other music.
    for (uint32_t flag = kFirstJoinFlag; flag <= kLastJoinFlag; ++flag) partyJoined = partyJoined || isGameDataFlagSet(flag);
    playBGM(partyJoined ? 11 : 0, 0.0f);
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInTate();
    while (isFading()) co_await qorNextFrame();
    if (data_.timeFactor * 10.0f > 0.0f) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 10.0f);
    if (cShootingManagerParam* p = getShootingManagerParam()) {
        // Set last, so the opening itself does not release the players before the wipe and the
        // short wait are over.
        p->flags |= cShootingManagerParam::kFlagPlayerWatch | cShootingManagerParam::kFlagPlayersAct;
    }
    co_return;
}

QorCo cShootingCommandManager::co_cmd_bootEnemySet(QorCoArgsCommand& args) {
    int32_t id = 0;
    if (!shootingCommandSetId(args.command, id)) co_return;
    const CommandRecord command = args.command;
    const EnemySetRecord* record = data_.enemySets.find(id);
    // The chain runs through consecutive ids until one is missing: started at 100 with 100, 101
    // and 102 present, it boots three enemies. Separate chains therefore need a gap between their
    // ids.
    while (record != nullptr) {
        bootShootingEnemy(record, &command);
        float delay = record->delay;
        // The chain cannot run past the largest id.
        if (record->id == INT_MAX) break;
        const int32_t nextId = record->id + 1;
        // A delay of 0 or less boots the next enemy in the same frame.
        while (delay > 0.0f) {
            delay -= data_.frameStep;
            co_await qorNextFrame();
        }
        // Looked up again after the wait instead of keeping a pointer into the database across
        // frames.
        record = data_.enemySets.find(nextId);
    }
    co_return;
}

QorCo cShootingCommandManager::coWaitPlayersFree(QorCoArgs&) {
    while (isAnyShootingPlayerInEvent()) co_await qorNextFrame();
    co_return;
}

QorCo cShootingCommandManager::co_cmd_playBossBattleSet(QorCoArgsCommand&) {
    // Evaluated at each use, so a timeFactor that changes during the sequence counts from the next
    // wait on. A factor of 0 drops the wait altogether.
    const auto waits = [this](float frames) { return data_.timeFactor * frames > 0.0f; };
    const auto clearAct = [] {
        if (cShootingManagerParam* p = getShootingManagerParam()) p->flags &= ~cShootingManagerParam::kFlagPlayersAct;
    };
    playBGM(6, 0.0f);
    // The hit and act flags go off before anything is waited for and come back only when the boss
    // is ready to fight.
    setShootingPlayersHitFlag(false);
    clearAct();
    if (waits(30.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 30.0f);
    // Lets a running event finish before the next is requested; the second wait then covers the
    // requested event.
    co_await qorCall<&cShootingCommandManager::coWaitPlayersFree>(this);
    requestShootingPlayersEvent(3);
    co_await qorCall<&cShootingCommandManager::coWaitPlayersFree>(this);
    if (waits(120.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 120.0f);

    cShootingEnemyCreateParam bossParam;
    bossParam.type = kBossType;
    bossParam.bossFlag = 1;
    // Held weakly, so the pointer turning null is the sign that the boss is gone. If no boss was
    // created, both waits on it pass at once and the sequence goes on to its end.
    QorTWeakPointer<cWork> boss = createShootingEnemy(bossParam);
    if (waits(30.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 30.0f);
    while (boss.get() != nullptr && !isShootingEnemyBattleReady(boss.get())) co_await qorNextFrame();
    if (cShootingManagerParam* p = getShootingManagerParam()) p->flags |= cShootingManagerParam::kFlagPlayersAct;
    setShootingPlayersHitFlag(true);
    while (boss.get() != nullptr) co_await qorNextFrame();
    if (waits(30.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 30.0f);

    // Switched off again for the closing part, which takes many frames while the playing scene is
    // still running.
    setShootingPlayersHitFlag(false);
    clearAct();
    co_await qorCall<&cShootingCommandManager::coWaitPlayersFree>(this);
    if (waits(30.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 30.0f);
    playBGM(36, 0.0f);
    // Gives the new music a frame to start before the loop asks whether it is still playing. The
    // loop then holds the sequence until the music ends.
    co_await qorNextFrame();
    while (sApplication::instance() != nullptr && sApplication::instance()->isBGMPlaying()) co_await qorNextFrame();
    if (waits(30.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 30.0f);
    co_await qorCall<&cShootingCommandManager::coWaitPlayersFree>(this);
    requestShootingPlayersEvent(2);
    co_await qorCall<&cShootingCommandManager::coWaitPlayersFree>(this);
    if (waits(30.0f)) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 30.0f);
    // A pause-menu quit or retry, or a game over, may have changed the state during the waits and
    // must not be overwritten by the clear.
    if (cWorkLinks::shooting().shootingPlayState() == kShootingPlaying) {
        cWorkLinks::shooting().setShootingPlayState(kShootingCleared);
    }
    co_return;
}

QorCo cShootingCommandManager::co_cmd_playCrevasseSe(QorCoArgsCommand&) {
    co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 24.0f);
    for (int32_t k = 0; k < 9; ++k) {
        playOnPlayer0({{0x0FB0BEE0u, 0x8003u}, {0x0FB20724u, 0x8004u}, {0x0FB035BBu, 0x8001u}});
        // No wait follows the ninth round of sounds, so the last one comes 24 + 8 x 16 = 152
        // scaled frames after the start.
        if (k < 8) co_await qorCall<&cShootingCommandManager::co_waitFrame>(this, 16.0f);
    }
    co_return;
}
