/*
 * Flies a large enemy through a fixed script: it sinks in while braking, drifts down, opens for a
 * spray of small bullets, then speeds away downwards. co_initialize chooses look and life by item
 * kind and starts co_updateFrame, which drives the rest. That coroutine starts the volleys of
 * breakable bullets and the repeating spray sound in groups of their own, so they run beside the
 * movement. The volleys end by themselves, but the sound loops until co_updateFrame stops its
 * group.
 */
#include "game/shooting/cShootingEnemy07.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemyShell.h"

namespace {

constexpr float kEnemy07Cell = 16.0f;
constexpr float kEnemy07Degrees = std::numbers::pi_v<float> / 180.0f;
// Shares its index with kLives: 0 for a plain craft, 1 for one with an item kind.
constexpr const char* kSprites[2] = {"Em_Stg_07_a.osb", "Em_Stg_07_b.osb"};
constexpr const char* kLives[2] = {"大型機（低耐久型）", "大型機（高耐久型）"};
constexpr uint32_t kBombCue = 0x8B8EFA56u;
constexpr uint16_t kBombBank = 0x8001u;
constexpr float kSoundRepeat = 5.0f;

float sheet15(const char* entry) { return readShootingFloat(kShootingSheetEnemy15To17, entry); }

uint32_t label(uint32_t index) {
    static const uint32_t labels[2] = {hashName("stay"), hashName("move")};
    // The mask keeps the index at 0 or 1, within the table.
    return labels[index & 1u];
}

} // namespace

cShootingEnemy07* cShootingEnemy07::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy07>(param);
}

// The type is ignored and both sprites are queued, since the look depends on the item kind, which
// is not passed in.
void cShootingEnemy07::addResources(std::vector<QorKEMString>& sequences, int32_t, int32_t variant) {
    if (variant != 0) return;
    for (const char* file : kSprites) sequences.emplace_back(file);
}

// Carries the running animation's time over to the new one, so a change of label does not restart
// the motion from its beginning. The first call, or one with no player running, starts from zero.
void cShootingEnemy07::playAnim(uint32_t index) {
    float time = 0.0f;
    if ((state_.runFlags & kRunAnimStarted) != 0) {
        if (const QorObjSeq::QorPlayer* running = getObjSeqPlayer(0)) time = running->time;
    }
    QorObjSeq::QorPlayer* played = playObjSeqEx(label(index), time > 0.0f, 0, time);
    if (played != nullptr && time > 0.0f) played->seek(time);
    state_.runFlags |= kRunAnimStarted;
}

// The muzzles sit 26 to either side of the centre and 10 below it. The angle turns a vector that
// points straight down, so 0 fires straight down and no target is needed.
void cShootingEnemy07::fireBreakableBullet(float angle, bool leftMuzzle, bool withSound) {
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kLarge;
    getCenter(shot.position);
    shot.position.x += leftMuzzle ? -26.0f : 26.0f;
    shot.position.y -= 10.0f;
    rotateVector(shot.direction, QorVec3(0.0f, -1.0f, 0.0f), angle);
    shot.speed = sheet15("EM15:破壊可能弾のフレーム辺りの移動量");
    shot.spawnSound = withSound;
    shot.create();
}

void cShootingEnemy07::fireScatterBullet(float angle) {
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kSmall;
    getCenter(shot.position);
    shot.position.y -= 6.0f;
    rotateVector(shot.direction, QorVec3(0.0f, -1.0f, 0.0f), angle);
    shot.speed = sheet15("EM15:バラマキ弾のフレーム辺りの移動量");
    shot.spawnSound = false;
    shot.create();
}

// The effect and sound are placed at the craft's centre, and the damage details play no part.
void cShootingEnemy07::createDeathEffect(DamageInfo&) {
    QorVec3 centre;
    getCenter(centre);
    createShootingEffectWithSe("bomb_L", centre, kBombCue, kBombBank);
    cShootingQuakeRequest quake;
    quake.shakeLevel = 2;
    quake.vibrationLevel = 2;
    applyShootingQuake(quake);
}

QorCo cShootingEnemy07::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    // This one value selects both the life entry and the sprite, which keeps the two in step.
    state_.variant = c.itemKind != 0 ? 1 : 0;
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 64.0f, 32.0f);
    setupSmallEnemy(kLives[state_.variant], 128.0f, 64.0f, 8, 4, start, kSprites[state_.variant]);
    startCo<&cShootingEnemy07::co_updateFrame>(this, kGroupFrame);
    co_return;
}

QorCo cShootingEnemy07::co_updateFrame(QorTask::QorCoArgs&) {
    playAnim(kStay);
    const cShootingEnemyCreateParam& c = createParam();
    const float g = std::fabs(c.speedOverride > 0.0f ? c.speedOverride : sheet15("EM15:常に適用され続けるフレーム辺りの下降量"));
    // The entry: it sinks D pixels braking to the drift.
    const float cells = c.firstShotFrame > 0.0f ? c.firstShotFrame : sheet15("EM15:登場直後の下降セル長");
    const float D = cells * kEnemy07Cell;
    const float T = D / std::max(sheet15("EM15:登場直後のフレーム辺りの移動量"), 1.0f);
    if (T > 0.0f) {
        // Braking from 2D/T to zero over T frames covers D, and the drift g is added on top. With
        // D = 160 and T = 40 the craft starts at 8 + g downwards, loses 0.2 per frame and ends at
        // exactly g, so the drift below continues without a jump.
        setSpeedAccel(QorObjMotion::kPositionY, -(2.0f * D / T) - g, 2.0f * D / (T * T), T);
        while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    }
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, -g, 1.0f);
    startCo<&cShootingEnemy07::co_updateShotBrakeBullet>(this, kGroupVolleys);
    // The same wait as the one that opens co_updateShotBrakeBullet, so the wait after it counts
    // from about the first volley.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet15("EM15:破棄可能弾開始前待機フレーム"));
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            sheet15("EM15:破壊可能弾初弾発射後、このフレーム経過後に口を開ける"));
    playAnim(kMove);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            sheet15("EM15:口を開けてから、このフレーム経過後にバラマキ開始"));

    // The spray: each bullet 0.3 to 0.6 of the fan's width on from the last, wrapping round.
    auto n = static_cast<int32_t>(readShootingWord(kShootingSheetEnemy15To17, "EM15:バラマキ弾を何発撃つか"));
    float p = randomFloat(1.0f);
    const float spread = sheet15("EM15:バラマキ弾の拡散角度(0～180)");
    startCo<&cShootingEnemy07::co_updateShellSound>(this, kGroupSound);
    while (n > 0) {
        // Maps p from 0..1 to -spread..+spread: with a spread of 60, p = 0.25 gives -30 degrees.
        fireScatterBullet((2.0f * p - 1.0f) * spread * kEnemy07Degrees);
        p += 0.3f + 0.3f * randomFloat(1.0f);
        while (p > 1.0f) p -= 1.0f;
        --n;
        // Skipped after the last bullet, so the sound stops at once and the closing wait is not
        // lengthened.
        if (n > 0) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet15("EM15:バラマキ弾の発射間隔フレーム"));
    }
    stopCoroutines(kGroupSound);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet15("EM15:バラマキ後待機フレーム"));

    playAnim(kStay);
    const float E = std::fabs(sheet15("EM15:逃亡時のフレーム辺りの移動量"));
    const float A = std::max(sheet15("EM15:逃亡時の加速に要するフレーム数"), 1.0f);
    // Starts from the drift speed and adds E over A frames, ending on the g + E that the endless
    // move keeps. A is at least 1, so the division is valid.
    setSpeedAccel(QorObjMotion::kPositionY, -g, -E / A, A);
    while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, -(g + E), 1.0f);
    co_return;
}

// Fires three volleys of six, three bullets from each muzzle with mirrored angles. A basic angle
// of 30 and a spread of 10 give 20, 30 and 40 on one side and -40, -30 and -20 on the other. One
// bullet per volley asks for the sound.
QorCo cShootingEnemy07::co_updateShotBrakeBullet(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet15("EM15:破棄可能弾開始前待機フレーム"));
    for (int volley = 0; volley < 3; ++volley) {
        const float b = std::fabs(sheet15("EM15:破壊可能弾の基本角度(0～180)")) * kEnemy07Degrees;
        const float s = std::fabs(sheet15("EM15:破壊可能弾の拡散角度(0～180)")) * kEnemy07Degrees;
        fireBreakableBullet(b - s, true, true);
        fireBreakableBullet(b, true, false);
        fireBreakableBullet(b + s, true, false);
        fireBreakableBullet(-b - s, false, false);
        fireBreakableBullet(-b, false, false);
        fireBreakableBullet(s - b, false, false);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet15("EM15:破壊可能弾の発射間隔フレーム"));
    }
    co_return;
}

// Repeats the sound every 5 frames and has no end of its own; stopping kGroupSound is what ends
// it.
QorCo cShootingEnemy07::co_updateShellSound(QorTask::QorCoArgs&) {
    for (;;) {
        SePlayer handle;
        playSe(handle, kSprayCue, kSprayBank, 0.0f);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kSoundRepeat);
    }
    co_return;
}
