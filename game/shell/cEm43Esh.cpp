/*
 * Throws the bomb, decides how its flight ended and plays the matching ending. launch sets the
 * side, distance and start point, but height and flightTime are fields that must be set before it.
 * coUpdateShell turns them into speeds and then checks each frame for a hit, the floor, another
 * contact or a fall below the screen. The hit handlers run outside the coroutine and reach it
 * through active and burst, and onFloor decides how the blast is drawn.
 */
#include "game/shell/cEm43Esh.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em43Esh {

namespace {

struct Variant {
    uint32_t subKind;
    const char* osbName;
    HitParam::AttackEntry attack;
    uint32_t burstCue;
};
constexpr Variant kVariants[2] = {
    {29, "Em_43_a.osb", {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}, 0xb17e51d3u},
    {30, "Em_43_b.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}, 0x22b40aacu},
};
constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kAnyContact = 0x780u;
constexpr uint32_t kFragmentPart = 1;
// A bomb that bursts on the floor is drawn this much higher, so the blast stands on it.
constexpr float kFloorLift = 8.0f;
constexpr float kCueHeight = 16.0f;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t bomb = hashName("bomb");
    uint32_t fragment = hashName("fragment_shell");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm43Esh::cEm43Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t w1, int32_t w2, int32_t w3,
                   int32_t w4)
    : cEshLaunched(variant, w1, w2, w3, w4) {
    // Another variant gets no sprite, sub-kind or attack table, and coUpdateShell gives it no
    // ending either.
    if (variant == 0 || variant == 1) {
        const Variant& v = kVariants[variant];
        subKind = v.subKind;
        if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
        // The fragments only show the burst: their boxes are not bound, so they hurt no one.
        if (variant == 0) createObjSeq(v.osbName, kRenderPass, kFragmentPart);
        hits().params->setAttackTable(&v.attack, 1);
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&launchedDefence(), 1);
    setPosition(pos);
    movement().directionFlags = dirFlags;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
}

bool cEm43Esh::launch(const QorVec3& pos, float throwDistance, float dx) {
    if (active != 0) return false;
    const float facing = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    // Turns the bomb when the throw goes against its facing: facing left (-1) with dx 40 gives
    // -40, so the bit flips to right. A dx of 0 keeps the facing.
    if (dx * facing < 0.0f) movement().directionFlags ^= 1u;
    distance = throwDistance;
    launchPos = pos;
    setPosition(pos);
    return startFlight<&cEm43Esh::coUpdateShell>(this);
}

// The throw speeds are computed from height, distance and time, and a lower limit could cut them
// and bend the arc.
float cEm43Esh::getMaxSpeedX() { return FLT_MAX; }
float cEm43Esh::getMaxSpeedY() { return FLT_MAX; }

void cEm43Esh::onHitTarget(AttackInfo&) {
    if (active == 0) return;
    strike();
    // Touching a target gives the full blast. onDamage and onBrokenByGuard leave burst at 0, so a
    // bomb struck down ends without one.
    burst = 1;
}
void cEm43Esh::onDamage(DamageInfo&) { strike(); }
// A guard by itself leaves active and burst alone, so the flight goes on.
void cEm43Esh::onGuard(DamageInfo&) {}
void cEm43Esh::onBrokenByGuard() { strike(); }

QorCo cEm43Esh::coUpdateShell(QorTask::QorCoArgs&) {
    setObjSeqVisible(true, 0);
    playObjSeq(labels().shell, 0);
    showFlight();
    burst = 0;
    // The arc peaks at height halfway through flightTime and is back at launch level at its end.
    // For height 32 and time 32, g = 256 / 1024 = 0.25 and v = sqrt(64 * 0.25) = 4, which is used
    // up after 16. A zero time gives zero speeds instead of a division by zero.
    const float g = flightTime != 0.0f ? 8.0f * height / (flightTime * flightTime) : 0.0f;
    const float v = std::sqrt(2.0f * height * g);
    const float sign = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    // A throw of no time has nowhere to go: it bursts where it stands.
    const float vx = flightTime != 0.0f ? sign * distance / flightTime : 0.0f;
    setSpeed(QorObjMotion::kPositionX, vx, QorObjMotion::kNeverEnds);
    setSpeedAccel(QorObjMotion::kPositionY, v, -g, QorObjMotion::kNeverEnds);
    bool missed = false;
    for (;;) {
        co_await qorNextFrame();
        if (active == 0) break;
        // Must come before the general contact test, because only this branch sets onFloor, which
        // the lift below depends on.
        if (isOnGround()) {
            onFloor = 1;
            burst = 1;
            break;
        }
        if ((movement().flags & kAnyContact) != 0 || flightTime == 0.0f) {
            burst = 1;
            break;
        }
        // A bomb lost below the screen skips cue, rumble and animation and goes straight back to
        // rest.
        if (isFarBelowScreen()) {
            missed = true;
            break;
        }
    }
    stopFlight();
    if (!missed && (variant() == 0 || variant() == 1)) {
        if (burst != 0) {
            const QorVec3 cuePoint = getPosition() + QorVec3(0.0f, kCueHeight, 0.0f);
            if (isInScreenRange(cuePoint)) {
                SePlayer se;
                playSe(se, kVariants[variant()].burstCue, kCueBank, 0.0f);
            }
            if (onFloor != 0) setPosition(getPosition() + QorVec3(0.0f, kFloorLift, 0.0f));
            if (variant() == 0) {
                // The fragments move down by the same 8 the bomb was lifted, so they stay at floor
                // level. In the air the offset is written as 0, which also clears the one left by
                // an earlier floor burst.
                if (QorMatrix* part = getObjSeqParams(kFragmentPart))
                    part->setTranslation(QorVec3(0.0f, onFloor != 0 ? -kFloorLift : 0.0f, 0.0f));
            }
            VibrationRequest pads;
            pads.power = 0.5f;
            pads.frames = 20.0f;
            pads.kind = 1;
            pads.id = 0;
            pads.playerMask = 0x3u;
            requestVibration(pads);
            playObjSeq(labels().bomb, 0);
            if (variant() == 0) playObjSeq(labels().fragment, kFragmentPart);
            while (isObjSeqPlaying(0) || isObjSeqPlaying(kFragmentPart)) co_await qorNextFrame();
        } else if (variant() == 0) {
            // Variant 0 struck down without a blast shows the fragments on the main part; variant
            // 1 shows nothing.
            playObjSeq(labels().fragment, 0);
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
        }
    }
    rest(launchPos);
    // The flight loop only ever sets this flag, so without the reset the next burst in the air
    // would be lifted as well.
    onFloor = 0;
    co_return;
}

}  // namespace Em43Esh
