/*
 * Runs a walking enemy as a chain of coroutine actions, each of which ends by switching to the
 * next. It wanders until a player enters its search box or it is hit, closes in, then dashes at
 * the spot where the player stood and punches. After that it backs away from a player in front, or
 * turns and chases one behind, and so comes round to the attack again. A chase that stops with its
 * player outside the box falls back to wandering. Distances, speeds and times are read from a
 * parameter sheet at the moment of use.
 */
#include "game/enemy/em67/cEm67.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em67/cEm67Tables.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em67 {

namespace {

constexpr const char* kSheetTitle = "[EM]67 量産型パンブル:ダッシュタイプ";
constexpr const char* kReleaseItem = "凍結後のガード状態を解除する攻撃数";
struct Item {
    const char* name;
    float value;
};
// Rows are read by position through param(), so a row inserted in the middle shifts the meaning of
// each later index. The values are the defaults registered for the sheet.
constexpr Item kItems[17] = {
    {"背景から出現:前方タイプ索敵範囲", 128.0f},
    {"背景から出現:後方タイプ索敵範囲", 88.0f},
    {"攻撃開始:索敵範囲", 176.0f},
    {"うろつき:移動速度", 0.3f},
    {"うろつき:移動距離", 96.0f},
    {"うろつき:停止している時間", 180.0f},
    {"距離詰め:移動速度", 2.2f},
    {"距離詰め:ダッシュPに移行するPLとの距離", 88.0f},
    {"ダッシュP:予兆時間", 30.0f},
    {"ダッシュP:移動速度", 4.0f},
    {"ダッシュP:パンチ開始する目標地点との距離", 24.0f},
    {"ダッシュP:パンチ後の減速時間", 20.0f},
    {"ダッシュP:停止後の待機時間", 30.0f},
    {"ダッシュP:最後に腕のアタリを消している時間", 5.0f},
    {"バックダッシュ:移動速度", 1.3f},
    {"バックダッシュ:移動距離", 128.0f},
    {"凍結時間", 30.0f},
};

struct Hashes {
    uint32_t title = hashName(kSheetTitle);
    uint32_t release = hashName(kReleaseItem);
    uint32_t items[17];
    Hashes() {
        for (int i = 0; i < 17; ++i) items[i] = hashName(kItems[i].name);
    }
};
const Hashes& hashes() {
    static const Hashes h;
    return h;
}

constexpr HitParam::LifeRecord kLife{21.0f, 500};
constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
constexpr uint32_t kWindUpCues[2][2] = {{0xfb3dff60u, 0x8004u}, {0xfb3c2df7u, 0x8001u}};
constexpr uint32_t kPunchCue = 0x0fd49455u;
constexpr uint32_t kBackStepCue = 0xd625111bu;
constexpr float kSearchHeight = 256.0f;

float param(int32_t index) { return getEm67Param(index); }

}  // namespace

float getEm67Param(int32_t index) {
    if (index < 0 || index >= 17) return 0.0f;
    return getParamValue(hashes().title, hashes().items[index]);
}

// Kept out of kItems because it is read as an integer, so param() has no index for it.
uint32_t getEm67GuardReleaseCount() { return getParamValueInt(hashes().title, hashes().release); }

cEm67::cEm67(const QorVec3& pos, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cEm67Common(pos, a, b, c, d, e) {
    subKind = kSubKind;
    createMainPart(getOsbName());
    setHitRecords(kLife, kAttack, tables().defence[0], tables().freeze);
    hits().params->setDefenceTable(tables().defence, 2);
    if (a == 0) playPair(tables().stay);
}

void cEm67::onDamage(DamageInfo& info) {
    cEm67Common::onDamage(info);
    // The base class goes first so that life is already reduced: a killing hit starts no chase.
    // The wandering test keeps a hit from cutting short a chase or an attack under way.
    if (hits().params->life > 0.0f && wandering != 0) startChase();
}

void cEm67::onGuard(DamageInfo& info) {
    cEm67Common::onGuard(info);
    if (hits().params->life > 0.0f && wandering != 0) startChase();
}

bool cEm67::isAppearTriggered() { return isTriggeredWithin(param(0), param(1)); }

float cEm67::getFreezeTime() { return param(16); }

void cEm67::startStay() { switchAction<&cEm67::coActionStay>(this); }

void cEm67::startPostFootSE() { startCo<&cEm67::coPostFootSE>(this, kGroupPost); }

void cEm67::startChase() {
    uint32_t order[2];
    if (playersByDistance(order) > 0) switchAction<&cEm67::coActionMove>(this, order[0]);
}

bool cEm67::isInSearchRange(uint32_t player) {
    if (!EmShared::isQualifyingPlayer(player)) return false;
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, player);
    const QorVec3 p = getPosition();
    const float range = param(2);
    // The box reaches equally far in front and behind, and its edges count as inside: with a range
    // of 176, a player 176 away is found and one 177 away is not.
    return -range <= c.x - p.x && c.x - p.x <= range && -kSearchHeight <= c.y - p.y && c.y - p.y <= kSearchHeight;
}

QorCo cEm67::coActionStay(QorTask::QorCoArgs&) {
    // Clears the flag however this action ends, including when a hit switches it away in mid-walk.
    auto cleanup = co_await qorCleanup([this] { wandering = 0; });
    wandering = 1;
    playPair(tables().walk);
    float t = 0.0f;
    bool walking = true;
    // The first leg is half length, making the starting point the middle of the beat: 96 / 0.3 *
    // 0.5 = 160 frames, or 48 units. Later legs run the full 320 frames.
    setSpeed(QorObjMotion::kPositionX, param(3) * facingSign(), param(4) / param(3) * 0.5f);
    for (;;) {
        if (walking) {
            // The track is gone once its time has run out; a ledge or a wall ends the leg early.
            if (!motion.hasTrack(QorObjMotion::kPositionX) || isAheadOpen() || isWallStopping()) {
                playPair(tables().stay);
                motion.stopMove(QorObjMotion::kPositionX);
                walking = false;
            }
        } else {
            t += getDeltaTime();
            if (t >= param(5)) {
                t = 0.0f;
                walking = true;
                playPair(tables().walk);
                toggleFacing();
                setSpeed(QorObjMotion::kPositionX, param(3) * facingSign(), param(4) / param(3));
            }
        }
        // Searched while walking and while pausing alike; the first player in the order who is
        // inside the box is taken.
        uint32_t order[2];
        const uint32_t count = playersByDistance(order);
        for (uint32_t i = 0; i < count; ++i) {
            if (!isInSearchRange(order[i])) continue;
            switchAction<&cEm67::coActionMove>(this, order[i]);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm67::coActionMove(QorCoArgsPlayer& args) {
    playPair(tables().quickWalk);
    faceTowardsPlayer(args.player);
    setSpeed(QorObjMotion::kPositionX, param(6) * facingSign(), QorObjMotion::kNeverEnds);
    for (;;) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, args.player);
        // Facing and speed were set once above, so only the distance is watched here. From 176
        // away, a player standing still is reached in (176 - 88) / 2.2 = 40 frames.
        if (std::fabs(getPosition().x - c.x) <= param(7) || isAheadOpen() || isWallStopping()) break;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    // A ledge or wall may have ended the run well short of the player, so the range is tested
    // again before attacking.
    if (isInSearchRange(args.player)) switchAction<&cEm67::coActionAttack>(this, args.player);
    else startStay();
    co_return;
}

QorCo cEm67::coActionAttack(QorCoArgsPlayer& args) {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, args.player);
    // Fixed before the wind-up, so a player who moves during it is not followed.
    const float target = c.x;
    float t = 0.0f;
    playPair(tables().dash);
    for (const auto& cue : kWindUpCues) {
        SePlayer se;
        playSe(se, cue[0], cue[1], 0.0f);
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), param(8));
    const float speed = param(9) * facingSign();
    setSpeed(QorObjMotion::kPositionX, speed, QorObjMotion::kNeverEnds);
    // From 88 away the dash lasts (88 - 24) / 4 = 16 frames. The stopping band must stay wider
    // than one step, or the dash could jump over it and run on to a ledge or wall.
    while (std::fabs(getPosition().x - target) > param(10) && !isAheadOpen() && !isWallStopping())
        co_await qorNextFrame();
    {
        SePlayer se;
        playSe(se, kPunchCue, 0x8001u, 0.0f);
    }
    playPair(tables().punch);
    const float slowing = param(11);
    // Slows evenly to rest: 4 / 20 takes 0.2 off the speed each frame. A slowing time of zero
    // stops at once, which also avoids dividing by it.
    if (isAheadOpen() || isWallStopping() || slowing <= 0.0f) motion.stopMove(QorObjMotion::kPositionX);
    else setSpeedAccel(QorObjMotion::kPositionX, speed, -speed / slowing, slowing);
    const float total = param(12) + slowing;
    while (t < total) {
        if (isAheadOpen()) motion.stopMove(QorObjMotion::kPositionX);
        // With 20 + 30 = 50 frames in total, the switch comes at 45. The isPairCurrent test keeps
        // the pair from being restarted on each remaining frame.
        if (!isPairCurrent(tables().punchSafe) && t >= total - param(13)) playPair(tables().punchSafe);
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    if (countHeatAttack(getEm67GuardReleaseCount())) co_await qorCall<&cEm67::coHeatEnd>(this);
    uint32_t order[2];
    if (playersByDistance(order) == 0) {
        startStay();
        co_return;
    }
    uint32_t towards = 0;
    getDirectionToPlayer(towards, order[0]);
    // Equal bits mean the player is in front. Otherwise the chase is chosen, since it begins by
    // turning round.
    if (towards == (movement().directionFlags & 1u)) switchAction<&cEm67::coActionBackMove>(this, order[0]);
    else switchAction<&cEm67::coActionMove>(this, order[0]);
    co_return;
}

QorCo cEm67::coActionBackMove(QorCoArgsPlayer& args) {
    float t = 0.0f;
    playPair(tables().backDash);
    const float speed = param(14);
    // Moves against its facing without turning, for 128 / 1.3, about 98 frames; a speed of zero
    // gives no duration instead of a division by zero.
    setSpeed(QorObjMotion::kPositionX, -speed * facingSign(), speed > 0.0f ? param(15) / speed : 0.0f);
    while (motion.hasTrack(QorObjMotion::kPositionX) && !isBehindOpen() && !isWallStopping()) {
        // At one unit per frame the cue falls on t = 0, 6, 12 and so on.
        if (static_cast<int32_t>(t) % 6 == 0) {
            SePlayer se;
            playSe(se, kBackStepCue, 0x8001u, 0.0f);
        }
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    playPair(tables().backDashEnd);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cEm67::coActionMove>(this, args.player);
    co_return;
}

QorCo cEm67::coPostFootSE(QorTask::QorCoArgs&) {
    for (;;) {
        uint32_t frame = 0;
        if (footFrame(frame)) {
            const uint32_t label = getObjSeqLabel(0);
            // Footfalls are tied to frame numbers of these two animations, so retiming either one
            // means changing its numbers here.
            const bool walk = label == pairLabel(tables().walk) && (frame == 12 || frame == 40);
            const bool quick = label == pairLabel(tables().quickWalk) && (frame == 6 || frame == 20);
            if (walk || quick) playFootstepPair();
        }
        co_await qorNextFrame();
    }
}

}  // namespace Em67

void registerEm67ParamSheet() {
    std::vector<EmShared::SheetItem> items;
    for (const auto& item : Em67::kItems) items.push_back({item.name, item.value});
    // The third field marks the integer item, matching getParamValueInt.
    items.push_back({Em67::kReleaseItem, 2.0f, true});
    EmShared::registerSheet(Em67::kSheetTitle, items);
}
