/*
 * Drives a robot that alternates between keeping its distance and throwing bombs, with its numbers
 * read from a parameter sheet. coActionStay() is the hub: it picks the attack when attackTimer has
 * reached the interval and the move otherwise, and both come back to it through startStay(). The
 * timer is filled by coPostUpdate(), which runs beside the actions from the end of the entrance,
 * and is cleared by the attack's cleanup. Entrance, falling, freezing and death come from
 * cEm67Common.
 */
#include "game/enemy/em69/cEm69.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em69/cEm69Tables.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEm69Esh.h"

namespace Em69 {

namespace {

// The position in kItems is the index param() takes: 2 is the walking speed, 5 the attack
// interval. Reordering the array changes what each caller reads.
struct Item {
    const char* name;
    float value;
};
// Column A, in the sheet's order where the shell's entries and the release count do not cut in.
constexpr Item kItems[10] = {
    {"背景から出現:前方タイプ索敵範囲", 128.0f},
    {"背景から出現:後方タイプ索敵範囲", 56.0f},
    {"移動速度", 0.66f},
    {"前方移動を行うPLとの距離", 176.0f},
    {"後方移動を行うPLとの距離", 128.0f},
    {"攻撃間隔の時間", 210.0f},
    {"シェル発射前の待機時間", 10.0f},
    {"シェル発射後の待機時間", 30.0f},
    {"凍結時間", 30.0f},
    {"最初から出現タイプ:動き出す索敵範囲", 176.0f},
};
constexpr const char* kReleaseItem = "凍結後のガード状態を解除する攻撃数";

// The hashes are taken from the same strings the sheet is registered with, so a renamed item is
// still found.
struct Hashes {
    uint32_t title = hashName(Shell::kSheetTitle);
    uint32_t release = hashName(kReleaseItem);
    uint32_t items[10];
    Hashes() {
        for (int i = 0; i < 10; ++i) items[i] = hashName(kItems[i].name);
    }
};
const Hashes& hashes() {
    static const Hashes h;
    return h;
}

constexpr HitParam::LifeRecord kLife{21.0f, 500};
constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
constexpr uint32_t kThrowCues[2][2] = {{0x3de530b1u, 0x8004u}, {0x3de35f48u, 0x8001u}};
constexpr float kWakeHeight = 256.0f;
constexpr float kSettleFrames = 10.0f;
constexpr float kLaunchX = 8.0f;
constexpr float kLaunchY = 48.0f;

float param(int32_t index) { return getEm69Param(index); }

}  // namespace

// An index outside 0 to 9 gives 0 instead of reading past the hashes.
float getEm69Param(int32_t index) {
    if (index < 0 || index >= 10) return 0.0f;
    return getParamValue(hashes().title, hashes().items[index]);
}

uint32_t getEm69GuardReleaseCount() { return getParamValueInt(hashes().title, hashes().release); }

cEm69::cEm69(const QorVec3& pos, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cEm67Common(pos, a, b, c, d, e) {
    subKind = kSubKind;
    // getOsbName() is pure virtual in the base, so the part is created here, where the call
    // already reaches this class's version.
    createMainPart(getOsbName());
    setHitRecords(kLife, kAttack, tables().defence[0], tables().freeze);
    hits().params->setDefenceTable(tables().defence, 2);
    // Only placement 0, the one in plain view, starts dormant; the others have the hatch to wait
    // behind.
    if (a == 0) {
        dormant = 1;
        playPair(tables().stay);
    }
}

// Waking by a hit leaves attackTimer alone. It has been filling during the sleep, so a robot hit
// after a long rest may attack at once, whereas one woken by a player coming near starts from 0
// and moves first.
void cEm69::onDamage(DamageInfo& info) {
    cEm67Common::onDamage(info);
    dormant = 0;
}

void cEm69::onGuard(DamageInfo& info) {
    cEm67Common::onGuard(info);
    dormant = 0;
}

bool cEm69::isAppearTriggered() { return isTriggeredWithin(param(0), param(1)); }

float cEm69::getFreezeTime() { return param(8); }

void cEm69::onAppearEnd() { startCo<&cEm69::coPostUpdate>(this, kGroupPost); }

void cEm69::startStay() { switchAction<&cEm69::coActionStay>(this); }

void cEm69::startPostFootSE() { startCo<&cEm69::coPostFootSE>(this, kGroupPost); }

// Walks the players in the order sorted by life and skips those that do not qualify. Callers must
// test for the result 2, meaning nobody, before using it as an index.
uint32_t cEm69::healthiestPlayer() {
    cWorkLinks::players().sortPlayersByLife(playerOrder);
    for (uint32_t i = 0; i < playerOrder.count && i < 2; ++i) {
        const uint32_t player = playerOrder.player[i];
        if (player < 2 && EmShared::isQualifyingPlayer(player)) return player;
    }
    return 2;
}

// With the default ranges 128 and 176, a player 100 away makes the robot back off at 0.66, one 200
// away makes it advance, and at 150 the current walk is kept. At a ledge no speed is set, yet the
// result is still true, which keeps coActionMove() from choosing a random direction.
bool cEm69::moveRelativeToPlayer() {
    const uint32_t player = healthiestPlayer();
    if (player >= 2) return false;
    QorVec3 position;
    cWorkLinks::players().playerPosition(position, player);
    const bool wantLeft = getPosition().x > position.x;
    if (wantLeft != ((movement().directionFlags & 1u) != 0)) toggleFacing();
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, player);
    const float d = std::fabs(c.x - getPosition().x);
    const float speed = param(2);
    if (d <= param(4)) {
        if (!isBehindOpen()) setSpeed(QorObjMotion::kPositionX, -speed * facingSign(), QorObjMotion::kNeverEnds);
        return true;
    }
    if (d >= param(3)) {
        if (!isAheadOpen()) setSpeed(QorObjMotion::kPositionX, speed * facingSign(), QorObjMotion::kNeverEnds);
        return true;
    }
    return false;
}

bool cEm69::canKeepMoving() {
    const float moved = motion.displacement().x;
    if (moved == 0.0f) return false;
    if (isMapFreeAtSide(moved > 0.0f ? 1.0f : -1.0f, -1.0f)) return false;
    return !isWallStopping();
}

// Runs in the post group, so changing actions does not interrupt the count. It stops adding once
// the interval is reached.
QorCo cEm69::coPostUpdate(QorTask::QorCoArgs&) {
    for (;;) {
        if (attackTimer < param(5)) attackTimer += getDeltaTime();
        co_await qorNextFrame();
    }
}

QorCo cEm69::coActionStay(QorTask::QorCoArgs&) {
    if (createWord0 == 0 && dormant != 0) {
        while (dormant != 0) {
            if (!isPairCurrent(tables().stay)) playPair(tables().stay);
            uint32_t order[2];
            const uint32_t count = playersByDistance(order);
            const float range = param(9);
            for (uint32_t i = 0; i < count; ++i) {
                QorVec3 c;
                cWorkLinks::players().playerCenter(c, order[i]);
                const float dx = c.x - getPosition().x;
                const float dy = c.y - getPosition().y;
                // The wake area is a box around the robot: 176 to either side by default and 256
                // up or down, edges included.
                if (-range <= dx && dx <= range && -kWakeHeight <= dy && dy <= kWakeHeight) {
                    dormant = 0;
                    attackTimer = 0.0f;
                    break;
                }
            }
            if (dormant != 0) co_await qorNextFrame();
        }
    }
    if (attackTimer >= param(5)) switchAction<&cEm69::coActionAttack>(this);
    else switchAction<&cEm69::coActionMove>(this);
    co_return;
}

QorCo cEm69::coActionMove(QorTask::QorCoArgs&) {
    if (!moveRelativeToPlayer()) {
        // Nobody to keep a distance from, or already at a good one: stroll to a random side, but
        // only with floor on both sides.
        const float r = EmShared::randomBit() != 0 ? -1.0f : 1.0f;
        if (!isMapFreeAtSide(r, -1.0f) && !isMapFreeAtSide(-r, -1.0f))
            setSpeed(QorObjMotion::kPositionX, param(2) * r, QorObjMotion::kNeverEnds);
    }
    // canKeepMoving() judges by the last displacement, so the new speed needs one frame to act
    // before the first test.
    co_await qorNextFrame();
    while (canKeepMoving() && attackTimer < param(5)) {
        const bool backwards = motion.displacement().x * facingSign() < 0.0f;
        const auto& pair = backwards ? tables().backWalk : tables().walk;
        if (!isPairCurrent(pair)) playPair(pair);
        moveRelativeToPlayer();
        co_await qorNextFrame();
    }
    if (!isPairCurrent(tables().stay)) playPair(tables().stay);
    motion.stopPositionMoves();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kSettleFrames);
    startStay();
    co_return;
}

QorCo cEm69::coActionAttack(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { attackTimer = 0.0f; });
    playPair(tables().stay);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), param(6));
    for (const auto& cue : kThrowCues) {
        SePlayer se;
        playSe(se, cue[0], cue[1], 0.0f);
    }
    // The target is chosen after the windup, so it is whoever has the most life at the throw. With
    // nobody qualifying, the sounds and the shot animation still play but no bomb is made.
    const uint32_t player = healthiestPlayer();
    if (player < 2) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const QorVec3 p = getPosition();
        // The bomb starts 8 in front and 48 up: a robot at (200, 32) facing left launches from
        // (192, 80), with the player's x as the target.
        const Shell::Em69ShellLaunch launch{p.x + kLaunchX * facingSign(), p.y + kLaunchY, p.z, movement().directionFlags, c.x};
        if (EmShared::hasSceneLayer(kShellLayer)) {
            Shell::cEm69Esh::SPtr bomb(new Shell::cEm69Esh(launch, static_cast<int32_t>(heat), static_cast<int32_t>(layerWord)));
            addToSceneLayer(bomb.get(), kShellLayer, nullptr);
        }
    }
    playPair(tables().shot);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), param(7));
    // Counted after the shot has played out, so the last heated attack is finished before the
    // ending animation begins.
    if (countHeatAttack(getEm69GuardReleaseCount())) co_await qorCall<&cEm69::coHeatEnd>(this);
    startStay();
    co_return;
}

// Steps sound at frames 12 and 40 of the two walks; the label test keeps other animations silent
// at those frames.
QorCo cEm69::coPostFootSE(QorTask::QorCoArgs&) {
    for (;;) {
        uint32_t frame = 0;
        if (footFrame(frame) && (frame == 12 || frame == 40)) {
            const uint32_t label = getObjSeqLabel(0);
            if (label == pairLabel(tables().walk) || label == pairLabel(tables().backWalk)) playFootstepPair();
        }
        co_await qorNextFrame();
    }
}

}  // namespace Em69

// The shell's items go between items 7 and 8, and the release count between 8 and 9. This order
// does not affect param(), which looks values up by hashed name. The release count carries the
// extra true and is read with getParamValueInt().
void registerEm69ParamSheet() {
    using namespace Em69;
    std::vector<EmShared::SheetItem> items;
    for (int i = 0; i < 8; ++i) items.push_back({kItems[i].name, kItems[i].value});
    for (const auto& item : Shell::kShellItems) items.push_back({item.name, item.value});
    items.push_back({kItems[8].name, kItems[8].value});
    items.push_back({kReleaseItem, 2.0f, true});
    items.push_back({kItems[9].name, kItems[9].value});
    EmShared::registerSheet(Shell::kSheetTitle, items);
}
