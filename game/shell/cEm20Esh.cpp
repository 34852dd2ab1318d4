/*
 * Moves a head that a body has thrown or slammed, and brings it back when the body calls. coMain
 * starts trhow or swing and then watches the owner every frame, in a coroutine group of its own,
 * so it outlives the actions it stops. Head and body talk through state: the head sets kLanded
 * when its flight is over, and back waits for kRecall before flying home. If the body freezes,
 * coMain stops the current action and starts freeze, which also ends in kLanded and back, so the
 * body gets its signal by either route.
 */
#include "game/shell/cEm20Esh.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em20Esh {

namespace {

struct Variant {
    uint32_t subKind;
    const char* osbName;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {10, "Em_20_a.osb", {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
    {11, "Em_20_b.osb", {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}},
};
constexpr HitParam::LifeRecord kLife{5.0f, 0};
constexpr uint32_t kRenderPass = 16;
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kCreateCue = 0x40cb81a4u;
constexpr uint32_t kImpactCue = 0xb151f072u;
constexpr uint32_t kAnyContact = 0x780u;
// The ice the frozen head turns into: a solid block players stand on.
constexpr float kIceBox[4] = {0.0f, 2.0f, 24.0f, 24.0f};
constexpr uint32_t kIceFlags = 0x1010010u;
constexpr uint32_t kIceKey = 0;
constexpr uint32_t kShockwavePart = 1;

struct Labels {
    uint32_t head = hashName("head");
    uint32_t headThrow = hashName("head_throw");
    uint32_t frozenHead0 = hashName("frozen_head0");
    uint32_t frozenHead1 = hashName("frozen_head1");
    uint32_t shockwave = hashName("shockwave");
    uint32_t frozen0 = hashName("frozen0");
    uint32_t frozen1 = hashName("frozen1");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// The speed and slowing that cover d in t frames and stop there.
void setStoppingTrack(cWork& work, int32_t component, float d, float t) {
    if (t == 0.0f) {
        work.setSpeedAccel(component, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float a = -2.0f * d / (t * t);
    work.setSpeedAccel(component, d / t - a * t / 2.0f, a, t);
}

float length(const QorVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

cEm20Esh::cEm20Esh(const QorVec3& pos, uint32_t dirFlags, int32_t headAction, int32_t layer, cWork* bodyWork,
                   float reach, float time, float back, int32_t headVariant)
    : cEshWork(headAction, 0, 0, 0, static_cast<uint32_t>(layer)),
      action(headAction),
      distance(reach),
      flightTime(time),
      returnTime(back),
      variant(headVariant) {
    setOwner(bodyWork);
    setPosition(pos);
    movement().directionFlags = dirFlags;
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 20.0f, .height = 20.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    // Any other variant gets no sequence and no attack table, which also keeps the index inside
    // kVariants.
    if (variant == 0 || variant == 1) {
        const Variant& v = kVariants[variant];
        subKind = v.subKind;
        if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
        hits().params->setAttackTable(&v.attack, 1);
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    // Only the body takes hits: the head shows none.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // Not in kGroupAction, because coMain stops that group when the body freezes and must go on
    // running itself.
    startCo<&cEm20Esh::coMain>(this, kGroupOwnerCheck);
}

float cEm20Esh::getMaxSpeedX() { return 32.0f; }
float cEm20Esh::getMaxSpeedY() { return 32.0f; }

// Null unless the owner is both a head owner and a hit work. coMain and freeze ask again on every
// pass instead of keeping the pointer over a wait, since the body can go in between.
cHitWork* cEm20Esh::thrower() const {
    cWork* work = getOwner();
    return dynamic_cast<cEm20HeadOwner*>(work) != nullptr ? dynamic_cast<cHitWork*>(work) : nullptr;
}

cEm20HeadOwner* cEm20Esh::bodyPoints() const { return thrower() != nullptr ? dynamic_cast<cEm20HeadOwner*>(getOwner()) : nullptr; }

void cEm20Esh::startBack() {
    switchAction<&cEm20Esh::back>(this);
}

QorCo cEm20Esh::coMain(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kCreateCue, kCueBank, 0.0f);
    if (action == kSlammed) startCo<&cEm20Esh::swing>(this, kGroupAction);
    else startCo<&cEm20Esh::trhow>(this, kGroupAction);
    for (;;) {
        cHitWork* holder = thrower();
        // This test comes first, so holder is known to be non-null when isFrozen is asked below.
        if (hits().params->life <= 0.0f || holder == nullptr || holder->isLifeZero()) {
            hits().flags &= static_cast<uint8_t>(~kHitActive);
            requestEnd();
            co_return;
        }
        // The frozen flag lets freeze start only once per freezing. freeze clears it at its end,
        // so that a later freezing is caught again.
        if (holder->isFrozen() && !frozen) {
            frozen = true;
            stopCoroutines(kGroupAction);
            startCo<&cEm20Esh::freeze>(this, kGroupOwnerCheck);
        }
        co_await qorNextFrame();
    }
}

// Flies out level, hangs for 8 frames, then drops straight down. Ground, any contact or the end of
// flightTime finishes the first part; with a flightTime of 0 its loop is not entered at all.
QorCo cEm20Esh::trhow(QorTask::QorCoArgs&) {
    playObjSeq(labels().headThrow, 0);
    setObjSeqVisible(true, 0);
    motion.stopPositionMoves();
    const float d = (movement().directionFlags & 1u) != 0 ? -distance : distance;
    if (flightTime == 0.0f) setSpeedAccel(QorObjMotion::kPositionX, d, 0.0f, 0.0f);
    else setStoppingTrack(*this, QorObjMotion::kPositionX, d, flightTime);
    float counter = 0.0f;
    while (!isOnGround() && (movement().flags & kAnyContact) == 0 && counter < flightTime) {
        counter += getDeltaTime();
        co_await qorNextFrame();
    }
    playObjSeq(labels().head, 0);
    motion.stopPositionMoves();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 8.0f);
    // The fall starts from rest and has no time limit: only the ground or the lack of a floor ends
    // it.
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, getGravity(), QorObjMotion::kNeverEnds);
    for (;;) {
        if (isOnGround()) {
            motion.stopPositionMoves();
            SePlayer se;
            playSe(se, kImpactCue, kCueBank, 0.0f);
            shakeCamera(1.0f, 4.0f);
            VibrationRequest pads;
            pads.power = 0.25f;
            pads.frames = 15.0f;
            pads.kind = 1;
            pads.id = 0;
            pads.playerMask = kAlivePlayers;
            requestVibration(pads);
            break;
        }
        if (findFloorY() <= -1.0f) {
            // Over a pit: no impact, but the flight is over all the same, or the body would
            // wait for it for ever.
            motion.stopPositionMoves();
            break;
        }
        co_await qorNextFrame();
    }
    // Set before startBack, so that the body can see the landing while back is waiting for its
    // recall.
    state |= kLanded;
    startBack();
    co_return;
}

// Sweeps the head around the body in polar form: radius and angle each change by a fixed amount
// per step, from the present position towards the point ahead. Nothing stops it after the planned
// time; it carries on at the same rates until it touches something.
QorCo cEm20Esh::swing(QorTask::QorCoArgs&) {
    playObjSeq(labels().head, 0);
    motion.stopPositionMoves();
    QorVec3 ahead, centre;
    getCenter(ahead);
    centre = ahead;
    if (cHitWork* holder = thrower()) {
        bodyPoints()->getPointAhead(ahead);
        centre = holder->getPosition();
    }
    const QorVec3 from = getPosition() - centre;
    const QorVec3 to = ahead - centre;
    float radius = length(from);
    // Avoids dividing by 0: a flight time of 0 makes the sweep a single step.
    const float time = flightTime != 0.0f ? flightTime : 1.0f;
    const float radiusRate = (length(to) - radius) / time;
    float angle = std::atan2(from.y, from.x);
    const float lengths = radius * length(to);
    // A zero length has no direction, so the angle between the two is then taken as 0. This also
    // covers a missing body, where the target offset is zero.
    const float cosine = lengths != 0.0f ? (from.x * to.x + from.y * to.y) / lengths : 1.0f;
    // Rounding can push the cosine slightly past 1, for which acos would give NaN, hence the
    // clamp.
    const float sweep = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
    // acos gives only the size of the angle, so the facing has to supply the sign. From (0, 40) to
    // (40, 0) in 10 steps the sweep is 90 degrees, or -9 per step, clockwise; facing left, towards
    // (-40, 0), it is +9.
    float angleRate = -(sweep / time);
    if ((movement().directionFlags & 1u) != 0) angleRate = -angleRate;
    QorVec3 previous(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0f);
    // This is the present position with z set to 0. The wait that follows lets an old ground
    // contact clear, as the arc loop takes ground contact for the impact and would end at once.
    setPosition(previous);
    while (isOnGround()) co_await qorNextFrame();
    // Gravity and friction would bend the arc, whose speeds are set completely in the loop.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    for (;;) {
        if (isOnGround() || (movement().flags & kAnyContact) != 0) break;
        radius += radiusRate;
        angle += angleRate;
        const QorVec3 p(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0f);
        // Moved by the motion, so that the map stops it; the motion scales the step by the
        // work's time step itself.
        setSpeed(QorObjMotion::kPositionX, p.x - previous.x, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, p.y - previous.y, QorObjMotion::kNeverEnds);
        // Keeps the computed arc point, not the position actually reached, so each speed is
        // exactly one step of the arc.
        previous = p;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    SePlayer se;
    playSe(se, kImpactCue, kCueBank, 0.0f);
    shakeCamera(4.0f, 8.0f);
    // Uses the second variant's sequence whatever the head's own variant is, in a part of its own,
    // so that the head stays visible. The wave hits because the hit parameters are attached to it
    // as well.
    if (createObjSeq(kVariants[1].osbName, kRenderPass, kShockwavePart) != nullptr) {
        attachHitParamsToObjSeq(kShockwavePart);
        playObjSeq(labels().shockwave, kShockwavePart);
        if (QorMatrix* part = getObjSeqParams(kShockwavePart)) part->setTranslation(QorVec3(24.0f, -8.0f, 0.0f));
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 4.0f);
    state |= kLanded;
    startBack();
    co_return;
}

QorCo cEm20Esh::back(QorTask::QorCoArgs&) {
    while ((state & kRecall) == 0) co_await qorNextFrame();
    cEm20HeadOwner* points = bodyPoints();
    if (points == nullptr) {
        requestEnd();
        co_return;
    }
    QorVec3 target, centre;
    // The target is read once, at the recall: a body that moves afterwards is not followed.
    points->getPointBehind(target);
    getCenter(centre);
    setStoppingTrack(*this, QorObjMotion::kPositionX, target.x - centre.x, returnTime);
    setStoppingTrack(*this, QorObjMotion::kPositionY, target.y - centre.y, returnTime);
    while (hasSpeed(QorObjMotion::kPositionX) || hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Replaces the stopped flight with a plain fall and copies the body's two frozen looks. It ends
// when the body thaws or is gone.
QorCo cEm20Esh::freeze(QorTask::QorCoArgs&) {
    addObjAdjust(kIceBox, kIceFlags, kIceKey);
    // The block goes whichever way the freeze ends: a thawed head flying back is no platform.
    auto cleanup = co_await qorCleanup([this] { removeObjAdjust(kIceKey); });
    motion.stopPositionMoves();
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, getGravity(), QorObjMotion::kNeverEnds);
    for (;;) {
        cHitWork* holder = thrower();
        if (holder == nullptr || !holder->isFrozen()) break;
        if (isOnGround()) motion.stopPositionMoves();
        const uint32_t shown = holder->getObjSeqLabel(0);
        // The head's own label is compared too, or the animation would restart on every frame.
        if (shown == labels().frozen0 && getObjSeqLabel(0) != labels().frozenHead0) playObjSeq(labels().frozenHead0, 0);
        if (shown == labels().frozen1 && getObjSeqLabel(0) != labels().frozenHead1) playObjSeq(labels().frozenHead1, 0);
        co_await qorNextFrame();
    }
    if (!isOnGround()) co_await qorNextFrame();
    motion.stopPositionMoves();
    // The stopped flight may never have reported its landing, so it is reported here. If kRecall
    // was already set, back flies home at once.
    state |= kLanded;
    playObjSeq(labels().head, 0);
    frozen = false;
    // Removed here as well as in the cleanup, so that the block is gone before the return starts.
    removeObjAdjust(kIceKey);
    startBack();
    co_return;
}

}  // namespace Em20Esh
