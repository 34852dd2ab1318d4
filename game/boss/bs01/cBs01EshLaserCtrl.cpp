/*
 * An invisible control with its own hits off lays a row of visible segments and times them. Its
 * coActStay counts down the warning and the firing and publishes the progress in phase, which the
 * segments poll to choose their label. Both classes also run a watching coroutine: the control
 * ends when the boss is gone or clears arrowFlag, and a segment goes to its end label when its
 * control is gone. After firing, the control stays until its first segment has ended.
 */
#include "game/boss/bs01/cBs01EshLaserCtrl.h"

#include <cmath>

#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs01Esh {

namespace {
constexpr HitParam::LifeRecord kLaserLife{5.0f, 0};
constexpr HitParam::AttackEntry kLaserAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kLaserAttackHard[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}};
constexpr float kLaserSoundPeriod = 12.0f;
// The beam reaches this far around the camera.
constexpr float kReachX = 248.0f;
constexpr float kReachY = 152.0f;

void playCue(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer handle;
    work.playSe(handle, cue, bank, 0.0f);
}
}  // namespace

cBs01EshLaserCtrl::cBs01EshLaserCtrl(Bs01::cBs01* owner, const QorVec3& pos, float standby, float fire, bool hardFlag)
    : cEshWork(0, 0, 0, 0, 0), standbyTime(standby), fireTime(fire), hard(hardFlag) {
    subKind = kShellSubKind;
    setPosition(pos);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 0;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    boss = owner;
    setOwner(owner);
    startCo<&cBs01EshLaserCtrl::coChkDead>(this, kGroupOwnerCheck);
    switchAction<&cBs01EshLaserCtrl::coActStay>(this);
}

cBs01EshLaserCtrl::~cBs01EshLaserCtrl() = default;

// Ends the control in whatever phase it is and leaves phase unchanged; the segments learn of it
// from their weak pointer becoming empty.
QorCo cBs01EshLaserCtrl::coChkDead(QorTask::QorCoArgs&) {
    for (;;) {
        const Bs01::cBs01* b = boss.get();
        if (b == nullptr || b->arrowFlag == 0) break;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

QorCo cBs01EshLaserCtrl::coActStay(QorTask::QorCoArgs&) {
    float sound = 0.0f;
    // The row is laid before the warning is counted, so the aim is fixed here and does not follow
    // the target while firing.
    fireLaser();
    playCue(*this, 0x44f5998au, 0x8001);
    for (;;) {
        standbyTime -= getDeltaTime();
        // The time is reduced before the test, so a standby of 0 goes on to firing without waiting
        // a frame.
        if (standbyTime <= 0.0f) break;
        co_await qorNextFrame();
    }
    phase = kPhaseFiring;
    playCue(*this, 0x5f2ffe63u, 0x8004);
    for (;;) {
        sound -= getDeltaTime();
        if (sound <= 0.0f) {
            playCue(*this, 0x5f2eb61fu, 0x8003);
            playCue(*this, 0x5f2e2cfau, 0x8001);
            sound = kLaserSoundPeriod;
        }
        // Counted after the sound, so the first pass is always heard. With a fire time of 24 and a
        // delta of 1, the loop sound starts on passes 1 and 13, and pass 24 leaves the loop.
        fireTime -= getDeltaTime();
        if (fireTime <= 0.0f) break;
        co_await qorNextFrame();
    }
    // Sends the segments to their end label. They all react to the same phase, so the first one
    // stands for the row in the wait below; with no segment laid the wait passes at once.
    phase = kPhaseOver;
    while (laser.get() != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Aims at the first living player among the first two of the sorted order and lays segments along
// that line. It lays nothing when the order is empty or the shell layer is missing.
void cBs01EshLaserCtrl::fireLaser() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    if (order.count == 0) return;
    QorVec3 target;
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        cWorkLinks::players().playerCenter(target, player);
        break;
    }
    const QorVec3 p0 = getPosition();
    const float a = std::atan2(target.y - p0.y, target.x - p0.x);
    // A target 30 to the right and 40 above gives a step of about (9.6, 12.8), so the spacing is
    // 16 in any direction.
    const QorVec3 step(kSegmentStep * std::cos(a), kSegmentStep * std::sin(a), 0.0f);
    QorVec3 camera;
    getCameraPosition(camera);
    if (!BossShared::hasSceneLayer(kShellLayer)) return;
    // The beam runs on to the edge of the view, or to the ground it meets: a segment inside a solid
    // cell would be drawn through the floor, where no one stands to be struck.
    for (QorVec3 p = p0 + step; std::fabs(p.x - camera.x) <= kReachX && std::fabs(p.y - camera.y) <= kReachY &&
                                !isSolidCell(p.x, p.y);
         p = p + step) {
        // The first segment lies one step away from the control, not on it. A level beam from the
        // camera's centre over open cells has 15 segments, at 16 to 240, since 256 is past
        // kReachX.
        cBs01EshLaser::SPtr segment(new cBs01EshLaser(QorVec3(p.x, p.y, p0.z), hard, this));
        addToSceneLayer(segment.get(), kShellLayer, nullptr);
        if (laser.get() == nullptr) laser = segment;
    }
}

cBs01EshLaser::cBs01EshLaser(const QorVec3& pos, bool hard, cBs01EshLaserCtrl* control) : cEshWork(0, 0, 0, 0, 0) {
    subKind = kShellSubKind;
    setPosition(pos);
    hits().params->lifeRecord = &kLaserLife;
    hits().params->life = kLaserLife.maxLife;
    hits().params->setAttackTable(hard ? kLaserAttackHard : kLaserAttack, 1);
    if (createObjSeq(kShellOsb, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 1;
    ctrl = control;
    switchAction<&cBs01EshLaser::coActStay>(this);
    startCo<&cBs01EshLaser::coChkParentDead>(this, kGroupOwnerCheck);
}

cBs01EshLaser::~cBs01EshLaser() = default;

// Also false when the control is gone, so both waits in coActStay then fall through to the end.
bool cBs01EshLaser::isCtrlPhase(int32_t value) {
    const cBs01EshLaserCtrl* c = ctrl.get();
    return c != nullptr && c->phase == value;
}

QorCo cBs01EshLaser::coActStay(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kKillerStandby, 0);
    while (isCtrlPhase(cBs01EshLaserCtrl::kPhaseWarning)) co_await qorNextFrame();
    playObjSeq(Bs01Label::kKiller, 0);
    while (isCtrlPhase(cBs01EshLaserCtrl::kPhaseFiring)) co_await qorNextFrame();
    switchAction<&cBs01EshLaser::coActDead>(this);
    co_return;
}

QorCo cBs01EshLaser::coActDead(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kKillerEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Emptying the pointer lets coChkParentDead leave its loop as well.
    ctrl = nullptr;
    requestEnd();
    co_return;
}

QorCo cBs01EshLaser::coChkParentDead(QorTask::QorCoArgs&) {
    while (ctrl.get() != nullptr) co_await qorNextFrame();
    // The control may vanish during the warning or the firing, and then the end is started from
    // here. When the end label is already on, a second switch would start it over.
    if (getObjSeqLabel(0) != Bs01Label::kKillerEnd) switchAction<&cBs01EshLaser::coActDead>(this);
    co_return;
}

}  // namespace Bs01Esh
