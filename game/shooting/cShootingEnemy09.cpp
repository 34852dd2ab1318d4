/*
 * Moves a mine with two coroutines at once, one writing its sideways position and one its downward
 * motion, while the frame coroutine watches its height. Crossing the line sets kFlagWarning, which
 * the sway reads in order to brake, and starts the flashing. The burst can come from the end of
 * that warning or from onDeath, and flags in state_ keep it from happening twice.
 */
#include "game/shooting/cShootingEnemy09.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr float kEnemy09Cell = 16.0f;
constexpr float kEnemy09Pi = std::numbers::pi_v<float>;
constexpr const char* kSprite = "Em_Stg_11.osb";
constexpr uint32_t kBurstCue = 0x8A57BB41u;
constexpr uint16_t kBurstBank = 0x8001u;
constexpr float kBlinkFrames = 3.0f;

float sheet21(const char* entry) { return readShootingFloat(kShootingSheetEnemy21To22, entry); }

// A record field replaces the sheet's value only when above 0.
float overriddenEnemy09(float field, float sheetValue) { return field > 0.0f ? field : sheetValue; }

} // namespace

cShootingEnemy09* cShootingEnemy09::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy09>(param);
}

void cShootingEnemy09::addResources(std::vector<QorKEMString>& sequences, int32_t, int32_t variant) {
    if (variant == 0) sequences.emplace_back(kSprite);
}

QorCo cShootingEnemy09::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.flags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    QorVec3 start;
    // Half of the 48 pixel box set up below.
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 24.0f, 24.0f);
    setupSmallEnemy("左右に揺れる、硬くて壊すと爆発する機雷ザコ", 48.0f, 48.0f, 3, 3, start, kSprite);
    startCo<&cShootingEnemy09::co_updateFrame>(this, kGroupFrame);
    co_return;
}

QorCo cShootingEnemy09::co_updateFrame(QorTask::QorCoArgs&) {
    playLabel(hashName("move"));
    startCo<&cShootingEnemy09::co_updateScroll>(this, kGroupMove);
    startCo<&cShootingEnemy09::co_updateMove>(this, kGroupMove);
    const float line = std::fabs(overriddenEnemy09(createParam().exit.y, sheet21("EM21:画面下からこのセル地点到達で自爆開始"))) * kEnemy09Cell;
    while (cameraPosition().y - kScreenRangeY + line < getPosition().y) co_await qorNextFrame();
    // From here on co_updateMove slows the sway; the sinking goes on unchanged.
    state_.flags |= kFlagWarning;
    startCo<&cShootingEnemy09::co_updateBlink>(this, kGroupBlink);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet21("EM21:自爆予兆フレーム"));
    explode();
    requestEnd();
    co_return;
}

QorCo cShootingEnemy09::co_updateScroll(QorTask::QorCoArgs&) {
    setSpeedClamp(false);
    for (;;) {
        const float r = overriddenEnemy09(createParam().shotSpeedOverride, sheet21("EM21:画面スクロールに対する抵抗率"));
        // A resistance of 0.3 sinks by 0.7 of the scroll step. The lower limit keeps a resistance
        // of 1 or more from halting the mine or making it rise, so it still comes down to its
        // line.
        const float f = std::clamp(1.0f - r, 0.01f, 1.0f);
        // Started again each frame so that it follows the current scroll step.
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, -getShootingScrollStep() * f, 1.0f);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingEnemy09::co_updateMove(QorTask::QorCoArgs&) {
    State& s = state_;
    const cShootingEnemyCreateParam& c = createParam();
    // The full width from end to end; the mine swings half of it to either side of the anchor.
    const float w = overriddenEnemy09(c.exit.x, sheet21("EM21:基本左右移動セル幅")) * kEnemy09Cell;
    s.anchor = getPosition();
    QorVec3 at = s.anchor;
    // Only the sign of speedOverride counts here: positive starts the mine at the right end,
    // otherwise at the left. Either way it is shifted half the width from its entry point, which
    // becomes the middle of the sway.
    if (c.speedOverride > 0.0f) {
        at.x = s.anchor.x + w / 2.0f;
        s.flags |= kFlagRightEnd;
    } else {
        at.x = s.anchor.x - w / 2.0f;
    }
    setPosition(at);
    s.speedFactor = 1.0f;
    const float T = overriddenEnemy09(c.firstShotFrame, sheet21("EM21:移動に掛けるフレーム"));
    for (;;) {
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet21("EM21:移動後に待機するフレーム"));
        float d;
        // The flag is turned over before the sway begins, so during the movement it names the end
        // being approached.
        if ((s.flags & kFlagRightEnd) != 0) {
            s.flags &= ~kFlagRightEnd;
            d = -1.0f;
        } else {
            s.flags |= kFlagRightEnd;
            d = 1.0f;
        }
        float e = 0.0f;
        for (;;) {
            if ((s.flags & kFlagWarning) != 0) {
                const float a = sheet21("EM21:自爆予兆開始と同時にX軸移動をこのフレーム掛けて停止");
                // The factor falls by 1/a per frame: with a at 10 it reaches 0 after ten frames.
                // From then on e no longer grows, and the mine holds its x in the middle of the
                // sway.
                s.speedFactor = a > 0.0f ? std::max(s.speedFactor - 1.0f / a, 0.0f) : 0.0f;
            }
            e += getDeltaTime() * s.speedFactor;
            // A sway time of 0 or less reaches the other end at once.
            const float t = T > 0.0f ? std::min(e / T, 1.0f) : 1.0f;
            QorVec3 p = getPosition();
            // The cosine eases the sway at both ends. With a width of 64 and d at 1, x runs from
            // 32 left of the anchor at t 0, through the anchor at 0.5, to 32 right of it at 1.
            // Only x is written, which leaves the height to co_updateScroll.
            p.x = s.anchor.x - (w / 2.0f) * d * std::cos(kEnemy09Pi * t);
            setPosition(p);
            if (e >= T) break;
            co_await qorNextFrame();
        }
    }
    co_return;
}

void cShootingEnemy09::setAddColour(float value) {
    if (QorObjSeq* seq = getObjSeq(0)) seq->addColor.r = seq->addColor.g = seq->addColor.b = value;
}

QorCo cShootingEnemy09::co_updateBlink(QorTask::QorCoArgs&) {
    if (getObjSeq(0) == nullptr) co_return;
    // The loop below has no end of its own, so the coroutine is stopped from outside, perhaps in a
    // bright phase; the cleanup takes the added colour off again.
    auto cleanup = co_await qorCleanup([this] { setAddColour(0.0f); });
    for (;;) {
        setAddColour(1.0f);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kBlinkFrames);
        setAddColour(0.0f);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kBlinkFrames);
    }
    co_return;
}

// Called at the end of the warning and from onDeath. Whichever comes first sets the flag, and the
// later call returns before it makes more bones.
void cShootingEnemy09::explode() {
    if ((state_.flags & kFlagExploded) != 0) return;
    state_.flags |= kFlagExploded;
    // A mine shot down while it flashes stops flashing with its burst.
    stopCoroutines(kGroupBlink);
    QorVec3 centre;
    getCenter(centre);
    for (int32_t i = 0; i < kBones; ++i) {
        cShootingEnemyShell::cCreateParams bone;
        bone.owner = this;
        bone.kind = cShootingEnemyShell::kBone;
        bone.position = centre;
        bone.speed = sheet21("EM21:自爆弾のフレーム辺りの移動量");
        // Steps of 45 degrees from straight up: bone 0 flies up, bone 2 level and bone 4 down.
        rotateVector(bone.direction, QorVec3(0.0f, 1.0f, 0.0f), static_cast<float>(i) * kEnemy09Pi / 4.0f);
        bone.create();
    }
    createShootingEffectWithSe("bomb_M", centre, kBurstCue, kBurstBank);
    cShootingQuakeRequest quake;
    quake.shakeLevel = 2;
    quake.vibrationLevel = 1;
    applyShootingQuake(quake);
    hits().flags &= ~kHitActive;
}

// The base class is told of every call, but the burst is tried only on the first.
void cShootingEnemy09::onDeath(DamageInfo& info) {
    if ((state_.flags & kFlagDeathSeen) == 0) {
        state_.flags |= kFlagDeathSeen;
        explode();
    }
    cShootingEnemy::onDeath(info);
}
