/*
 * Throws a bomb on a computed parabola and reports how the flight ended through burst and onFloor.
 * launch stores the start and distance, and coUpdateShell derives the speeds from them together
 * with height and flightTime, which must therefore be set before launch. The coroutine then checks
 * once a frame for defusing, landing, other contact or a fall out of view. Defusing works by
 * clearing active, which the coroutine notices after its next wait.
 */
#include "game/shell/cEm57Esh.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em57Esh {

namespace {

struct Variant {
    uint32_t subKind;
    const char* osbName;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[4] = {
    {36, "Em_57_a.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {37, "Em_57_b.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {38, "Em_57_c.osb", {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}},
    {39, "Em_57_d.osb", {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}},
};
constexpr int32_t kBloodVariant = 1;
constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kBloodBurstCue = 0x721f9501u;
constexpr uint32_t kBurstCue = 0x5ad9db3bu;
constexpr uint32_t kAnyContact = 0x780u;
// A bomb that bursts on the floor is drawn this much higher, so the burst stands on it.
constexpr float kFloorLift = 8.0f;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm57Esh::cEm57Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant) : cEshLaunched(variant, 0, 0, 0, 0) {
    if (variant >= 0 && variant < 4) {
        const Variant& v = kVariants[variant];
        subKind = v.subKind;
        if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
        hits().params->setAttackTable(&v.attack, 1);
    }
    setPosition(pos);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&launchedDefence(), 1);
    movement().directionFlags = dirFlags;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 24.0f, .height = 24.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // Map movement supplies the contacts that end the flight. Gravity stays off because
    // coUpdateShell sets its own downward acceleration, and a second one would spoil the arc.
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
}

bool cEm57Esh::launch(const QorVec3& pos, float throwDistance) {
    if (active != 0) return false;
    launchPos = pos;
    distance = throwDistance;
    setPosition(pos);
    return startFlight<&cEm57Esh::coUpdateShell>(this);
}

QorVec3 cEm57Esh::getHoldPosition() const {
    QorVec3 p = getPosition();
    // Takes the drawing lift off again: a bomb that landed at y 100 is drawn at 108 and reports
    // 100. After a burst in the air the position is returned as it is.
    if (onFloor != 0) p.y -= kFloorLift;
    return p;
}

// With no practical speed limit, a short flight time cannot have its speeds cut, which would
// change the distance and apex.
float cEm57Esh::getMaxSpeedX() { return FLT_MAX; }
float cEm57Esh::getMaxSpeedY() { return FLT_MAX; }

void cEm57Esh::defuse() {
    // Once active is cleared, further hits return here, so one flight gives one spark.
    if (active == 0) return;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(hashName("Damage Effect"), centre, movement().directionFlags, 0, variant() == kBloodVariant ? 0 : 1, 20);
    active = 0;
}

void cEm57Esh::onDamage(DamageInfo&) { defuse(); }
void cEm57Esh::onGuard(DamageInfo&) {}
void cEm57Esh::onBrokenByGuard() { defuse(); }

QorCo cEm57Esh::coUpdateShell(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    showFlight();
    burst = 0;
    onFloor = 0;
    const float t = flightTime;
    const float h = height;
    // A throw of no time would divide by zero: it has no speed and bursts where it stands.
    const bool timed = t > 0.0f;
    // The arc peaks at half the flight time. For h = 64 and t = 32, g is 0.5 and v is 8: the rise
    // is 8 * 8 / (2 * 0.5) = 64, and the bomb is back at launch height at 32. A distance of 96
    // gives u = 3, or -3 when direction bit 0 is set.
    const float g = timed ? 8.0f * h / (t * t) : 0.0f;
    const float v = timed ? 4.0f * h / t : 0.0f;
    const float u = timed ? distance / t * ((movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f) : 0.0f;
    setSpeed(QorObjMotion::kPositionX, u, QorObjMotion::kNeverEnds);
    // The motion has no end time, so a bomb thrown from a ledge keeps falling beyond flightTime
    // until something stops it.
    setSpeedAccel(QorObjMotion::kPositionY, v, -g, QorObjMotion::kNeverEnds);
    bool missed = false;
    for (;;) {
        co_await qorNextFrame();
        // Comes before the contact tests, so a bomb struck in the frame it lands is defused and
        // does not burst.
        if (active == 0) {
            burst = 0;
            break;
        }
        // The floor is tested before general contact because a landing alone sets onFloor and
        // lifts the bomb; against a wall or ceiling it bursts where it is.
        if (isOnGround()) {
            onFloor = 1;
            burst = 1;
            // Raised at once, not with the burst a frame later: the carrier may ask for the hold
            // position in between, and it must be the floor's surface, where the blasts run.
            setPosition(getPosition() + QorVec3(0.0f, kFloorLift, 0.0f));
            break;
        }
        if ((movement().flags & kAnyContact) != 0 || !timed) {
            burst = 1;
            break;
        }
        // Over a bottomless pit it would fall for ever and its carrier wait for ever.
        if (isFarBelowScreen()) {
            missed = true;
            break;
        }
    }
    stopFlight();
    if (burst != 0 && !missed) {
        co_await qorNextFrame();
        VibrationRequest shake;
        shake.power = 0.5f;
        shake.frames = 30.0f;
        shake.kind = 1;
        shake.id = 0;
        shake.playerMask = kAlivePlayers;
        requestVibration(shake);
        // The shake is requested wherever the bomb bursts, the sound just when the burst is in
        // view.
        if (isInScreenRange(getPosition())) {
            SePlayer se;
            playSe(se, variant() == kBloodVariant ? kBloodBurstCue : kBurstCue, kCueBank, 0.0f);
        }
        playObjSeq(labels().shellEnd, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    rest(getPosition());
    // From here getHoldPosition no longer subtracts the lift, so the burst point has to be read
    // earlier. The move back to the launch point follows a frame later.
    onFloor = 0;
    co_await qorNextFrame();
    setPosition(launchPos);
    co_return;
}

}  // namespace Em57Esh
