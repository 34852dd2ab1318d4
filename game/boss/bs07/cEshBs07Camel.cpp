/*
 * Steers a camel shell by polar coordinates: the actions change angle and radius, and a helper
 * coroutine turns them into a position around the stored centre. Control passes from the start
 * action, which waits for two flag bits in the boss, to one of two endings chosen by endMode. A
 * hit or damage sets isBroken, and a watcher running beside the actions sees it and ends the
 * shell. The straight rush at a player is the exception to the polar scheme and writes the
 * position directly.
 */
#include "game/boss/bs07/cEshBs07Camel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEffBs07CamelGDead.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs07 {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 10};
constexpr HitParam::AttackEntry kAttack[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// By colour: the label while circling, after the shot, and the break animation (none for red,
// which breaks with the common spark).
constexpr uint32_t kCircling[3] = {29, 30, 31};
constexpr uint32_t kFired[3] = {32, 33, 34};
constexpr uint32_t kBreak[3] = {0, 38, 39};

// A colour outside 0 to 2 is pulled to the nearest valid one, which keeps the label tables from
// being read out of bounds.
uint32_t kindOf(int32_t colour) { return static_cast<uint32_t>(std::clamp(colour, 0, 2)); }

}  // namespace

cEshBs07Camel::cEshBs07Camel(cBs07* b, const CamelShellParams& record)
    : cEshBs07Shell(b, b != nullptr ? b->getGroupLabel() : 0), params(record) {
    if (b != nullptr) b->getCenter(centre);
    else centre = params.spawnPoint;
    setUpShell(kLife, kAttack, kDefence, getBs07Label(kCircling[kindOf(params.colour)]));
    const QorVec3 d = params.spawnPoint - centre;
    // An offset of (30, 40) from the centre gives a radius of 50 and an angle of about 0.93. With
    // no boss the centre is the spawn point itself, and both are 0.
    radius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    angle = radius > 0.0f ? std::atan2(d.y, d.x) : 0.0f;
    setPosition(centre + QorVec3(radius * std::cos(angle), radius * std::sin(angle), 0.0f));
    movement().outOfRangeX = movement().outOfRangeY = kRangeMargin;
    startCo<&cEshBs07Camel::coMain>(this, 0);
    startCo<&cEshBs07Camel::abnormal>(this, kGroupOwnerCheck);
}

cEshBs07Camel::~cEshBs07Camel() = default;

cEshBs07Camel* cEshBs07Camel::create(cBs07* b, const CamelShellParams& record) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs07Camel(b, record));
    addToShellLayer(shell.get());
    return shell.get();
}

// With the flag set here, a later onBrokenByGuard returns early, so a camel spent on a player
// leaves no break effect.
void cEshBs07Camel::onHitTarget(AttackInfo&) { isBroken = true; }

// The life left decides nothing: whatever the damage, the camel breaks.
void cEshBs07Camel::onDamage(DamageInfo& info) {
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
    onBrokenByGuard();
}

void cEshBs07Camel::onBrokenByGuard() {
    // Several blows can land in the frame before the camel goes: it breaks once.
    if (isBroken) return;
    isBroken = true;
    const uint32_t kind = kindOf(params.colour);
    if (kind == 0) {
        static const uint32_t spark = hashName("Damage Effect");
        QorVec3 at;
        getCenter(at);
        createCommonEffect(spark, at, movement().directionFlags, 0, 2, 20);
        return;
    }
    // Red has already returned, so the 0 in its slot of kBreak is not used as a label.
    cEffBs07CamelGDead::create(*this, getBs07Label(kBreak[kind]));
    SePlayer dropped;
    playSe(dropped, kBreakCue, kBreakBank, 0.0f);
}

QorCo cEshBs07Camel::coMain(QorTask::QorCoArgs&) {
    switchAction<&cEshBs07Camel::coAction_Start>(this);
    while (boss() != nullptr) co_await qorNextFrame();
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    requestEnd();
    co_return;
}

QorCo cEshBs07Camel::abnormal(QorTask::QorCoArgs&) {
    while (!isBroken && !isBossLost()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs07Camel::coSubCircleMove(QorTask::QorCoArgs&) {
    // Placed, not moved: a move would be held to the works' top speed, which a wide ring's
    // turn or a late rush passes.
    for (;;) {
        setPosition(centre + QorVec3(radius * std::cos(angle), radius * std::sin(angle), 0.0f));
        co_await qorNextFrame();
    }
}

QorCo cEshBs07Camel::coAction_Start(QorTask::QorCoArgs&) {
    startCo<&cEshBs07Camel::coSubCircleMove>(this, kGroupAction);
    // Negative when the shell starts outside its ring, and the same sum then draws it inwards.
    const float spread = params.maxRadius - radius;
    const float r0 = radius;
    float spin = params.spinSpeed;
    requestVibration({0.5f, 30.0f, 1, 0, kAlivePlayers});
    // A boss that is gone counts as having signalled, so neither wait can hang on it.
    const auto signalled = [this](uint32_t bit) {
        const cBs07* b = boss();
        return b == nullptr || (b->flags & bit) != 0;
    };

    // The boss may signal before the spread is done; the shell then keeps the radius it has
    // reached.
    for (float t = 0.0f; !signalled(cBs07::kFlagCamelStop);) {
        const float dt = getDeltaTime();
        angle += spin * kDegrees * dt;
        if (t < params.spreadTime) {
            t += dt;
            if (t >= params.spreadTime) {
                radius = params.maxRadius;
            } else {
                const float x = t / params.spreadTime;
                // A quarter of the way through, a spread from 50 to 130 stands at 70 when linear
                // and at about 80.6 with the sine, which starts fast and settles.
                const float eased = params.endMode == 1 ? std::sin(x * std::numbers::pi_v<float> / 2.0f) : x;
                radius = r0 + spread * eased;
            }
        }
        co_await qorNextFrame();
    }

    // The turn runs down to rest; with no time for it, it stops at once.
    const float slowing = params.stopTime > 0.0f ? -spin / params.stopTime : 0.0f;
    for (float t = 0.0f; t < params.stopTime;) {
        const float dt = getDeltaTime();
        t += dt;
        // A spin of 4 with a stopTime of 60 loses about 0.067 a frame; at a delta time of 1 the
        // shell turns 118 degrees more before it rests.
        spin += slowing * dt;
        angle += spin * kDegrees * dt;
        co_await qorNextFrame();
    }

    while (!signalled(cBs07::kFlagCamelShoot)) co_await qorNextFrame();
    // The circle ending starts the circling coroutine for itself. The player ending does not,
    // because it writes the position directly and the two would overwrite each other.
    if (params.endMode == 1) switchAction<&cEshBs07Camel::coAction_PlayerEnd>(this);
    else switchAction<&cEshBs07Camel::coAction_CircleEnd>(this);
    co_return;
}

QorCo cEshBs07Camel::coAction_CircleEnd(QorTask::QorCoArgs&) {
    startCo<&cEshBs07Camel::coSubCircleMove>(this, kGroupAction);
    playObjSeq(getBs07Label(kFired[kindOf(params.colour)]), 0);
    // Without a time to build up in, the camel never gains speed and stays on its circle.
    const bool builds = params.shotTime > 0.0f;
    const float spinChange = builds ? -params.shotSpinSpeed / params.shotTime : 0.0f;
    const float speedChange = builds ? params.shotSpeed / params.shotTime : 0.0f;
    float spin = 0.0f, speed = 0.0f;
    for (float t = 0.0f;;) {
        const float dt = getDeltaTime();
        t += dt;
        // Both speeds grow until shotTime and then hold. With shotSpeed 4, shotTime 60 and a delta
        // time of 1, 59 steps bring the outward speed to about 3.93.
        if (t < params.shotTime) {
            spin += spinChange * dt;
            speed += speedChange * dt;
        }
        angle += spin * kDegrees * dt;
        radius += speed * dt;
        co_await qorNextFrame();
    }
}

QorCo cEshBs07Camel::coAction_PlayerEnd(QorTask::QorCoArgs&) {
    playObjSeq(getBs07Label(kFired[kindOf(params.colour)]), 0);
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 target;
    cWorkLinks::players().playerPosition(target, order.count > 0 ? order.player[0] : 0);
    QorVec3 d = target - getPosition();
    // Flattened before the heading is normalized, so a difference in depth takes nothing from the
    // speed on screen.
    d.z = 0.0f;
    // It keeps the line it took when it fired; it does not follow the player.
    const QorVec3 heading = d.length() > 0.0f ? d.normalized() : QorVec3();
    for (float speed = 0.0f;;) {
        // With a homingAccel of 0.1 and a delta time of 1, ten frames bring the speed to 1 and the
        // distance covered to 5.5. A shell that fired exactly on its target has a zero heading and
        // stays where it is.
        speed += params.homingAccel * getDeltaTime();
        setPosition(getPosition() + heading * speed);
        co_await qorNextFrame();
    }
}

}  // namespace Bs07
