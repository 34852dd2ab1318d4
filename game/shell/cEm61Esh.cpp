/*
 * Drives a small swaying enemy through a chain of action coroutines. coOnCreate chooses between
 * coRising, which leads through the hidden wait of coInActive to coFalling, and coFalling directly
 * for a hidden spawner. coChkFlip runs beside them in its own group and keeps the facing up to
 * date. Shots of one volley share a controller: each waits on it until the others are inactive and
 * leaves its list when its own fall starts. Hits, deaths and leaving the screen all lead to
 * coOnDestroy, which plays the end animation and requests the end.
 */
#include "game/shell/cEm61Esh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEmWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em61Esh {

namespace {

constexpr uint32_t kSubKind = 34;
constexpr uint32_t kRenderPass = 24;
constexpr uint32_t kBodySkipMask = 0x00020000u;
constexpr float kBodySize = 24.0f;
constexpr float kPi = 3.14159265f;
constexpr float kFirstFrame = 10.0f;
constexpr float kShiftStep = 8.0f;
constexpr float kShiftDown = 12.0f;
constexpr uint32_t kDeathCue = 0x6d5a29afu;
constexpr uint32_t kDeathBank = 0x8001u;
constexpr int32_t kVariantSpark = 1;

constexpr HitParam::LifeRecord kLife{0.1f, 100};
constexpr HitParam::AttackEntry kAttack[3] = {
    {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f},
    {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f},
    {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f},
};
const HitParam::DefenceEntry kDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);

uint32_t deathEffectLabel(int32_t variant) {
    static const uint32_t spark = hashName("deadeff_spark");
    static const uint32_t blood = hashName("deadeff_blood");
    return variant == kVariantSpark ? spark : blood;
}

}  // namespace

const Labels& labels() {
    static const Labels table{hashName("shell"), hashName("shell_end")};
    return table;
}

const HitParam::DefenceEntry& defence() { return kDefence; }

// The initialiser list must set shotIndex and variant before the body runs: initFromParams
// multiplies the descent interval by shotIndex, and setup indexes kAttack with variant. The clamp
// keeps that index within the three attacks.
cEm61Esh::cEm61Esh(const QorVec3& pos, bool hiddenSpawner, const float (&shellParams)[kParamCount], float sway,
                   int32_t indexInBurst, const char* osbName, int32_t variantIndex,
                   const cEshEm61Controller::SPtr& shared, uint32_t drawLayer, uint32_t target)
    : cEshWork(hiddenSpawner ? 1 : 0, variantIndex, 0, 0, drawLayer),
      hidden(hiddenSpawner ? 1u : 0u),
      direction(sway),
      controller(shared),
      shotIndex(indexInBurst),
      targetPlayer(target),
      variant(std::clamp(variantIndex, 0, 2)) {
    setPosition(pos);
    initFromParams(shellParams);
    setup(osbName);
    switchAction<&cEm61Esh::coOnCreate>(this);
}

cEm61Esh::~cEm61Esh() { controller = nullptr; }

void cEm61Esh::initFromParams(const float (&p)[kParamCount]) {
    movement().flags &= ~kMoveGravity;
    hits().flags |= kHitActive;
    visible = 1;
    active = 1;
    // Zero in ampX marks the amplitudes as not yet computed; computeSwayAmplitude fills them in at
    // the first swing.
    ampX = ampY = ampXPL = 0.0f;
    riseSpeed = p[0];
    sleepTime = p[1];
    descentDelay = static_cast<float>(shotIndex) * p[2];
    randomRangeX = p[3];
    turnTime = p[4];
    turnDistX = p[5];
    turnDistXPL = p[6];
    turnDistY = p[7];
    floatCoef = p[8];
}

void cEm61Esh::setup(const char* osbName) {
    subKind = kSubKind;
    if (createObjSeq(osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack[variant], 1);
    hits().params->setDefenceTable(&kDefence, 1);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = kBodySize, .height = kBodySize,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kBodySkipMask};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    addToSceneLayer(this, kLayer, nullptr);
}

bool cEm61Esh::isOnScreenAtTarget() {
    QorVec3 player;
    cWorkLinks::players().playerCenter(player, targetPlayer);
    // Pairs the player's x with the shot's own y, so swaying out past the side of the screen does
    // not end the shot, while leaving at the top or bottom does.
    return isInScreenRange(QorVec3(player.x, getPosition().y, 0.0f));
}

void cEm61Esh::removeFromController(const cEm61Esh* target) {
    if (!controller) {
        requestEnd();
        return;
    }
    controller->remove(target);
}

bool cEm61Esh::areSiblingsInactive() { return controller && !controller->isAnyActive(); }

float cEm61Esh::turnFrames() const {
    // A sheet without a turn time would divide by zero: a turn takes at least a frame.
    return std::max(turnTime, 1.0f);
}

void cEm61Esh::computeSwayAmplitude() {
    // The amplitudes are worked out once, so changing the turn distances or turn time after the
    // first swing has no effect on a non-zero ampX.
    if (ampX != 0.0f) return;
    const float t = turnFrames();
    const float b = kPi / t;
    // One plus the sum of sin(k b) for k = 1 to T: what a half swing of unit amplitude covers.
    const float s = std::sin((t + 1.0f) * b * 0.5f) * std::sin(t * b * 0.5f) / std::sin(b * 0.5f) + 1.0f;
    // For a turn time of 2 the sines are 1 and 0, so s is 2 and a turnDistX of 48 gives an ampX of
    // 24. The added one also keeps the divisor away from zero at a turn time of 1, where the sum
    // itself vanishes.
    ampX = turnDistX / s;
    ampY = turnDistY / s;
    ampXPL = turnDistXPL / s;
}

void cEm61Esh::swayVelocity(float t, float& vx, float& vy, float& vp) {
    computeSwayAmplitude();
    const float period = turnFrames();
    const float half = std::sin(kPi * t / period);
    vx = ampX * half;
    // The cosine repeats every turn time, while the sine of vx changes sign after each one. With
    // floatCoef 0.5, vy is +0.5 ampY at a turn and -1.5 ampY in mid-swing, so the shot floats up
    // briefly and sinks on the whole. A coefficient of 1 or more removes the upward part for a
    // positive ampY.
    vy = ampY * (std::cos(2.0f * kPi * t / period) - floatCoef);
    vp = ampXPL * half;
}

void cEm61Esh::aimAtTarget() {
    QorVec3 player;
    cWorkLinks::players().playerCenter(player, targetPlayer);
    // A player exactly above or below counts as being on the left. The result holds until the next
    // turn, even if the player crosses over meanwhile.
    side = player.x - getPosition().x > 0.0f ? 1.0f : -1.0f;
}

void cEm61Esh::startDestroy() {
    switchAction<&cEm61Esh::coOnDestroy>(this);
}

void cEm61Esh::die() {
    const int32_t index = variant == kVariantSpark ? cEmWork::kDeadSpark : cEmWork::kDeadBlood;
    createCommonEffect(deathEffectLabel(variant), getPosition(), movement().directionFlags, 0, index, cEmWork::kSparkRenderPass);
    SePlayer se;
    playSe(se, kDeathCue, kDeathBank, 0.0f);
    startDestroy();
}

// Touching a target skips die, so there is no death effect, death cue or score.
void cEm61Esh::onHitTarget(AttackInfo&) { startDestroy(); }

void cEm61Esh::onDamage(DamageInfo& info) {
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    addDefeatScore();
    // Called whatever life is left, so the clamped value does not decide whether the shot dies.
    die();
}

void cEm61Esh::onBrokenByGuard() {
    // The attack is switched off first, so the shot cannot hit while its end animation plays.
    // Unlike onDamage, this path adds no score.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    die();
}

QorCo cEm61Esh::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    if (hidden != 0) {
        switchAction<&cEm61Esh::coFalling>(this);
    } else {
        switchAction<&cEm61Esh::coRising>(this);
    }
    // Has its own group because it must outlast the changes of action; coOnDestroy stops it by
    // that group.
    startCo<&cEm61Esh::coChkFlip>(this, kGroupFlip);
    co_return;
}

QorCo cEm61Esh::coChkFlip(QorTask::QorCoArgs&) {
    for (;;) {
        faceTowardsPlayer(0);
        // The facing is set afresh before each flip. Flipping alone would make the bit alternate
        // from frame to frame.
        movement().directionFlags ^= 1u;
        co_await qorNextFrame();
    }
}

QorCo cEm61Esh::coRising(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionY, riseSpeed, QorObjMotion::kNeverEnds);
    while (isOnScreenAtTarget()) co_await qorNextFrame();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    active = 0;
    switchAction<&cEm61Esh::coInActive>(this);
    co_return;
}

QorCo cEm61Esh::coInActive(QorTask::QorCoArgs&) {
    // The rise speed was set without an end, so it must be stopped here or the shot would go on
    // climbing while it waits.
    motion.stopPositionMoves();
    const float choices = randomRangeX / kShiftStep + 1.0f;
    // A range of 64 gives 9 choices: a draw of 0 shifts x by -32 and a draw of 8 by +32, in steps
    // of 8. A negative range falls back to one choice, since converting a negative float to
    // unsigned is undefined.
    const uint32_t n = choices >= 1.0f ? static_cast<uint32_t>(choices) : 1u;
    const float dx = static_cast<float>(randomInt(n)) * kShiftStep - randomRangeX * 0.5f;
    // The step down matters because the rise stopped just outside the screen, and coFalling ends a
    // shot that its first test finds outside.
    setPosition(getPosition() + QorVec3(dx, -kShiftDown, 0.0f));
    while (!areSiblingsInactive()) co_await qorNextFrame();
    // The sleep starts once the siblings are inactive, so the volley counts from a common moment
    // rather than from each shot's own exit.
    float timer = 0.0f;
    while (timer < sleepTime) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    timer = 0.0f;
    // Spreads the volley out: with an interval of 20, shots 0, 1 and 2 wait 0, 20 and 40 after the
    // sleep.
    while (timer < descentDelay) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    hits().flags |= kHitActive;
    visible = 1;
    active = 1;
    switchAction<&cEm61Esh::coFalling>(this);
    co_return;
}

QorCo cEm61Esh::coFalling(QorTask::QorCoArgs&) {
    // Leaving the list first keeps this shot, active again by now, from holding up siblings that
    // still wait. Without a controller the call requests the end, which the next test picks up.
    removeFromController(this);
    if (endRequested != 0) {
        startDestroy();
        co_return;
    }
    // The swing begins part-way in. The first frame used is 11, so at a turn time of 60 the
    // sideways speed starts at about 0.54 of its amplitude.
    float t = kFirstFrame;
    aimAtTarget();
    // turnFrames returns at least 1, so the remainder below cannot divide by zero. A fractional
    // turn time is cut to whole frames for the re-aiming alone.
    const auto period = static_cast<uint32_t>(turnFrames());
    for (;;) {
        if (!isOnScreenAtTarget()) {
            startDestroy();
            co_return;
        }
        // Whole frames, whatever the time step: the swing is counted in frames.
        t += 1.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float vp = 0.0f;
        swayVelocity(t, vx, vy, vp);
        vx *= direction;
        vp *= direction;
        if (static_cast<uint32_t>(t) % period == 0) aimAtTarget();
        // A positive product means this swing goes towards the player, and the larger speed is
        // meant for it. With side 1, vx 2 and vp 3 the shot moves at 3; on the way back vx is -2
        // and is used as it stands, so the shot drifts towards the player.
        const float speedX = side * vx > 0.0f ? vp : vx;
        setSpeed(QorObjMotion::kPositionX, speedX, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, vy, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
}

QorCo cEm61Esh::coOnDestroy(QorTask::QorCoArgs&) {
    // The flip has to stop as well, or the facing would go on following the player during the end
    // animation.
    stopCoroutines(kGroupFlip);
    motion.stopPositionMoves();
    playObjSeq(labels().shellEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em61Esh
