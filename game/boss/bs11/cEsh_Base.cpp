/*
 * Gives the boss's shells their common life cycle, end checks and movement. The constructor sets
 * up the hit data and starts coMain, which starts the checks and the start action, then waits for
 * endRequest. Checks, managers and the shells themselves set that byte to begin the end; coMain
 * then stops the actions, runs coActEnd and removes the shell once endDone is set. The movement
 * coroutines steer through two motion tracks, x and y. The boss-specific class adds a check that
 * skips the end action when the boss dies.
 */
#include "game/boss/bs11/cEsh_Base.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

QOR_DEFINE_ABSTRACT_DTI(cEsh_Base, QorTaskNode, "cEsh_Base")
QOR_DEFINE_ABSTRACT_DTI(cEshBs11_Base, cEsh_Base, "cEshBs11_Base")

namespace {

constexpr float kBasePi = 3.14159265358979f;
constexpr float kTinyFrames = 1.1754944e-38f;

QorVec3 normalised(const QorVec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero, which spares the movers a division by zero when the shell already
    // stands on its target.
    return length > 0.0f ? v * (1.0f / length) : QorVec3();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// cEsh_Base

cEsh_Base::cEsh_Base(const cCreateParam& param)
    : cEshWork(param.params[0], param.params[1], param.params[2], param.params[3],
               static_cast<uint32_t>(param.drawLayer)),
      master(param.master),
      endTimer(param.endTimer) {
    setPosition(param.position);
    // Out of the hits until the shell turns them on.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    HitParam::cHitParams& hit = *getHitParams();
    if (param.lifeRecord != nullptr) {
        hit.lifeRecord = param.lifeRecord;
        hit.life = param.lifeRecord->maxLife;
    }
    // Without a record the matching flag is cleared, so turning on kHitActive later does not by
    // itself make the shell attack or take damage.
    if (param.attackRecord != nullptr) hit.setAttackTable(param.attackRecord, 1);
    else hits().flags &= static_cast<uint8_t>(~kHitAttack);
    if (param.defenceRecord != nullptr) hit.setDefenceTable(param.defenceRecord, 1);
    else hits().flags &= static_cast<uint8_t>(~kHitDamage);
    startCo<&cEsh_Base::coMain>(this, 0);
}

cEsh_Base::~cEsh_Base() { master = nullptr; }

QorObject* cEsh_Base::getMaster() const {
    QorObject::SPtr held(master.get());
    return held.get();
}

void cEsh_Base::startChecks() {
    startCo<&cEsh_Base::coCheck_Master>(this, kGroupOwnerCheck);
    // Zero still starts the check and ends the shell on its first pass; only a negative value
    // means no limit.
    if (endTimer >= 0.0f) startCo<&cEsh_Base::coCheck_EndTimer>(this, kGroupOwnerCheck);
}

QorCo cEsh_Base::coMain(QorTask::QorCoArgs&) {
    startChecks();
    // The action is virtual, so the derived class's version runs. It may return early: the shell
    // stays until endRequest is set.
    switchAction<&cEsh_Base::coActStart>(this);
    while (endRequest == 0) co_await qorNextFrame();
    // Set before the end action, so managers can treat the shell as finished while its end still
    // plays.
    ending = 1;
    // The actions are stopped before coActEnd starts, because it runs in the same group and would
    // be stopped with them.
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    // A shell whose boss died is done already and vanishes without its end action.
    if (endDone == 0) startCo<&cEsh_Base::coActEnd>(this, kGroupAction);
    while (endDone == 0) co_await qorNextFrame();
    // Reached only through endDone, so an overriding coActEnd must set it or the shell stays.
    requestEnd();
    co_return;
}

QorCo cEsh_Base::coCheck_Master(QorTask::QorCoArgs&) {
    while (endRequest == 0 && master.get() != nullptr) co_await qorNextFrame();
    // Losing the master leads to the normal end action; a shell created without a master ends this
    // way at once.
    endRequest = 1;
    co_return;
}

QorCo cEsh_Base::coCheck_EndTimer(QorTask::QorCoArgs&) {
    while (endRequest == 0) {
        endTimer -= getDeltaTime();
        // With endTimer 3 and a delta time of 1 the values are 2, 1, 0, and the third pass ends
        // the shell.
        if (endTimer <= 0.0f) break;
        co_await qorNextFrame();
    }
    endRequest = 1;
    co_return;
}

QorCo cEsh_Base::coActStart(QorTask::QorCoArgs&) { co_return; }

QorCo cEsh_Base::coActEnd(QorTask::QorCoArgs&) {
    endRequest = 1;
    endDone = 1;
    co_return;
}

void cEsh_Base::setTrackSpeeds(float x, float y) {
    setTrackSpeed(0, x);
    setTrackSpeed(1, y);
}

void cEsh_Base::setTrackSpeed(int32_t component, float speed) {
    QorObjMotion::Track* track = motion.insertTrack(component);
    if (track == nullptr) return;
    track->speed = speed;
    track->acceleration = 0.0f;
    track->elapsed = 0.0f;
    // The track has no end and no acceleration of its own, so the speed holds until it is set
    // again or the moves are stopped.
    track->duration = QorObjMotion::kNeverEnds;
}

void cEsh_Base::snapTo(const QorVec3& target) {
    setPosition(target);
    // The tracks never run out, so without this the shell would drift on past the target.
    motion.stopPositionMoves();
}

QorCo cEsh_Base::coUpdateMove_Acceleration(QorCoArgscoUpdateMove_Acceleration& args) {
    const float radians = args.angle * kBasePi / 180.0f;
    const QorVec3 direction(std::cos(radians), std::sin(radians), 0.0f);
    float speed = args.startSpeed;
    for (;;) {
        // The acceleration is added before the first use: start 2, acceleration 0.5, maximum 4 and
        // delta 1 give 2.5, 3, 3.5, 4 and then 4. A start above the maximum is cut on the first
        // frame.
        speed += getDeltaTime() * args.acceleration;
        // Only the maximum is a bound: a negative acceleration turns the shell round.
        if (speed >= args.maxSpeed) speed = args.maxSpeed;
        setTrackSpeeds(direction.x * speed, direction.y * speed);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEsh_Base::coUpdateMove_Point_Linear(QorCoArgscoUpdateMove_Point& args) {
    const QorVec3 d = args.target - getPosition();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Used when the duration is practically zero: at a delta time of 1 the first pass already
    // leaves nothing and the shell snaps to its target.
    float remaining = 1.0f;
    float speed = distance;
    if (args.duration > kTinyFrames) {
        remaining = args.duration;
        speed = distance / args.duration;
    }
    const QorVec3 velocity = normalised(d) * speed;
    for (;;) {
        remaining -= getDeltaTime();
        // For a distance of 120 in 30 frames at delta 1, the speed is 4. It is set on 29 passes,
        // covering 116, and the thirtieth snaps over the last 4.
        if (remaining <= kTinyFrames) break;
        setTrackSpeeds(velocity.x, velocity.y);
        co_await qorNextFrame();
    }
    snapTo(args.target);
    co_return;
}

QorCo cEsh_Base::coUpdateMove_Point_EaseIn(QorCoArgscoUpdateMove_Point& args) {
    const QorVec3 d = args.target - getPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // From distance = a * t * t / 2. A distance of 100 in 10 frames gives a = 2; at delta 1 the
    // speeds run 2, 4, up to 18, adding up to 90, and the snap closes the rest. A duration of 0
    // snaps at once.
    const float a = args.duration != 0.0f ? 2.0f * length / (args.duration * args.duration) : 0.0f;
    const QorVec3 acceleration = normalised(d) * a;
    QorVec3 velocity;
    float remaining = args.duration;
    for (;;) {
        remaining -= getDeltaTime();
        if (remaining <= kTinyFrames) break;
        velocity = velocity + acceleration;
        setTrackSpeeds(velocity.x, velocity.y);
        co_await qorNextFrame();
    }
    snapTo(args.target);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// cEshBs11_Base

cEshBs11_Base::cEshBs11_Base(const cCreateParam& param) : cEsh_Base(param), boss(param.boss) { subKind = kSubKind; }

cEshBs11_Base::~cEshBs11_Base() { boss = nullptr; }

cBs11_Base* cEshBs11_Base::getBoss() const { return boss.get(); }

const HitParam::LifeRecord* cEshBs11_Base::getBossLifeRecord(int32_t index) const {
    cBs11_Base::SPtr b(boss.get());
    // The shared pointer holds the boss during the read. A null result makes the base constructor
    // leave the shell's life unset.
    return b ? b->getLifeRecord(index) : nullptr;
}

const HitParam::AttackEntry* cEshBs11_Base::getBossAttackRecord(int32_t index) const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getAttackRecord(index) : nullptr;
}

const HitParam::DefenceEntry* cEshBs11_Base::getBossDefenceRecord(int32_t) const {
    cBs11_Base::SPtr b(boss.get());
    return b ? b->getDefenceRecord(16) : nullptr;
}

uint32_t cEshBs11_Base::getTargetPlayerIndex() const {
    if (boss.get() == nullptr) return 0;
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Player 0 also stands in when the boss is gone or the order is empty, so the index alone does
    // not prove that a player was found.
    return order.count > 0 ? order.player[0] : 0;
}

QorVec3& cEshBs11_Base::getTargetPlayerCenter(QorVec3& out) const {
    return cWorkLinks::players().playerCenter(out, getTargetPlayerIndex());
}

bool cEshBs11_Base::checkVariant() { return true; }

void cEshBs11_Base::startChecks() {
    cEsh_Base::startChecks();
    startCo<&cEshBs11_Base::coCheck_BossDead>(this, kGroupOwnerCheck);
}

QorCo cEshBs11_Base::coCheck_BossDead(QorTask::QorCoArgs&) {
    for (;;) {
        cBs11_Base* b = boss.get();
        // The loop does not look at endRequest, so a boss dying during a shell's end action still
        // cuts that action short through endDone.
        if (b == nullptr || b->isLifeZero()) break;
        co_await qorNextFrame();
    }
    // Gone at once, without the end action.
    endRequest = 1;
    endDone = 1;
    co_return;
}
