/*
 * Walks a legion shell along its route and removes it at the end. The constructor starts three
 * coroutines that run side by side: one gives each leg a timed speed per axis, one renews the
 * vibration while it watches for the loss of the boss, and one shakes the sprite. The route points
 * come from static functions of the boss, asked again for each leg. Either of the first two
 * coroutines can end the shell.
 */
#include "game/boss/bs07/cEshBs07Region.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorTaskNode.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"

QOR_DEFINE_DTI(Bs07::cEshBs07Region, QorTaskNode, "cEshBs07Region")

namespace Bs07 {

namespace {

constexpr HitParam::LifeRecord kRegionLife{1.0f, 0};
constexpr HitParam::AttackEntry kRegionAttack[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr uint32_t kLabelNormal = 24;  // "region"
constexpr uint32_t kLabelHard = 25;    // "region2"
constexpr cLabelWord kVibMarch{"cBs07 レギオン移動"};
constexpr float kJitter = 4.0f;

}  // namespace

cEshBs07Region::cEshBs07Region() : cEshBs07Shell(nullptr, 0) {}

cEshBs07Region::cEshBs07Region(cBs07* b, const RegionShellParams& record)
    : cEshBs07Shell(b, b != nullptr ? b->getGroupLabel() : 0, record.hard),
      speed(record.speed),
      direction(record.direction),
      hard(record.hard) {
    // The hard legion marches facing the way it goes; the normal one never turns.
    if (hard == 1 && (direction == 2 || direction == 3)) movement().directionFlags = 1;
    setUpShell(kRegionLife, kRegionAttack, nullptr, getBs07Label(hard == 1 ? kLabelHard : kLabelNormal));
    // Out of sight until its route places it.
    visible = 0;
    startCo<&cEshBs07Region::coMain>(this, 0);
    startCo<&cEshBs07Region::abnormal>(this, kGroupOwnerCheck);
    startCo<&cEshBs07Region::postProc>(this, kGroupUpdate);
}

cEshBs07Region::~cEshBs07Region() = default;

cEshBs07Region* cEshBs07Region::create(cBs07* b, const RegionShellParams& record) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs07Region(b, record));
    addToShellLayer(shell.get());
    return shell.get();
}

QorCo cEshBs07Region::coMain(QorTask::QorCoArgs&) {
    // A negative direction becomes a huge number here, which the route functions treat as having
    // no points, so the shell ends before its first leg.
    const uint32_t route = static_cast<uint32_t>(direction);
    if (boss() != nullptr) {
        QorVec3 start;
        setPosition(cBs07::getLegionPathPoint(start, route, 0));
    }
    visible = 1;
    for (uint32_t i = 1;; ++i) {
        if (boss() == nullptr || cBs07::isLegionEntryEnd(route, i)) break;
        // Each leg ends where the camera puts its point now.
        QorVec3 target;
        cBs07::getLegionPathPoint(target, route, i);
        const QorVec3 delta = target - getPosition();
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        // Skipped without waiting a frame. The loop still ends, because index 10 closes every
        // route.
        if (length <= 0.0f || speed <= 0.0f) continue;
        const float vx = delta.x / length * speed;
        const float vy = delta.y / length * speed;
        // Both axes get the same time, since delta / v equals length / speed, and so arrive
        // together. A leg of 32 at speed 5 takes 6.4. An axis that hardly moves gets no track,
        // which also avoids a division by zero.
        if (std::fabs(vx) >= FLT_EPSILON) setSpeed(QorObjMotion::kPositionX, vx, delta.x / vx);
        if (std::fabs(vy) >= FLT_EPSILON) setSpeed(QorObjMotion::kPositionY, vy, delta.y / vy);
        // Both tracks must be finished first, because the next leg is measured from the position
        // reached here.
        while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY))
            co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

QorCo cEshBs07Region::abnormal(QorTask::QorCoArgs&) {
    while (!isBossLost()) {
        requestVibration({0.25f, 1.0f, 1, kVibMarch, kAlivePlayers});
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

QorCo cEshBs07Region::postProc(QorTask::QorCoArgs&) {
    for (;;) {
        const float x = randomFloatRange(-kJitter, kJitter);
        const float y = randomFloatRange(-kJitter, kJitter);
        // The shake goes into the sprite's local matrix; in the shell's position it would change
        // the length and heading of the next leg.
        if (QorMatrix* local = getObjSeqParams(0)) local->setTranslation(QorVec3(x, y, 0.0f));
        co_await qorNextFrame();
    }
}

}  // namespace Bs07
