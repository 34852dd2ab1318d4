/*
 * Drives a hit work through two endless coroutines that the constructor starts: one steps its
 * hits, display and movement, the other its solid boxes. The main step renews the hit block before
 * it checks range and draws the facing and blink, and moves the work last, unless a freeze or a
 * hit-stop holds it. Questions about points and facing go to the movement part, which works from
 * the current position. The movement defaults are virtual, so a derived work can replace each one.
 */
#include "game/framework/work/cHitWork.h"

#include "game/framework/helpers/SlotQueries.h"

#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace {

// A move of at most half a cell a frame never carries a floor or wall probe past a whole cell.
constexpr float kHitWorkMaxSpeed = 8.0f;
// Rows of the "Physics" sheet: the normal gravity, the low gravity and the friction on ice.
constexpr uint32_t kHitWorkGravityType = 0;
constexpr uint32_t kHitWorkLowGravityType = 3;
constexpr uint32_t kHitWorkIcyFrictionType = 1;

}  // namespace

cHitWork::cHitWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3)
    : cWork(p0, p1, p2, p3), hits_(this) {
    // A freeze pauses only the action groups, so both of these steps keep running in a frozen
    // work.
    startCo<&cHitWork::postProc>(this, kGroupUpdate);
    startCo<&cHitWork::coObjAdjustUpdate>(this, kGroupSolid);
}

cHitWork::~cHitWork() = default;

// ---------------------------------------------------------------------------------------------
// Movement defaults

float cHitWork::getMaxSpeedX() { return kHitWorkMaxSpeed; }
float cHitWork::getMaxSpeedY() { return kHitWorkMaxSpeed; }
uint32_t cHitWork::getGravityType() { return kHitWorkGravityType; }
uint32_t cHitWork::getLowGravityType() { return kHitWorkLowGravityType; }
uint32_t cHitWork::getIcyFrictionType() { return kHitWorkIcyFrictionType; }
uint32_t cHitWork::getMapCellFlags(const QorVec3& pos) {
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll == nullptr) return 0;
    // The zero width and height make this a test of the single point.
    QorObjAdjust* box = scroll->findAdjust(this, pos.x, pos.y, 0.0f, 0.0f);
    return box != nullptr ? box->kind : 0;
}

QorVec3& cHitWork::getCenter(QorVec3& out) {
    out = movement_.pointAt(getPosition(), movement_.centerOffset.x, movement_.centerOffset.y);
    return out;
}

void cHitWork::onOutOfRange() { requestEnd(); }

QorVec3 cHitWork::getBoxCenter() const { return movement_.boxCenter(getPosition()); }

// ---------------------------------------------------------------------------------------------
// Points

void cHitWork::getTargetPoint(QorVec3& out, uint32_t index) {
    const QorVec3 offset = movement_.targetOffset(index);
    out = movement_.pointAt(getPosition(), offset.x, offset.y);
}

cHitWork::OffsetPoint& cHitWork::getOffsetPoint(uint32_t id) { return movement_.offsetPoints[id]; }

void cHitWork::clearOffsetPoint() { movement_.clearOffsetPoint(); }

void cHitWork::flipMirrorX() { movement_.flipMirrorX(); }

uint32_t cHitWork::currentMapNumber() { return getCurrentStageNo(); }

// ---------------------------------------------------------------------------------------------
// Per-frame steps

void cHitWork::hitWorkStep() {
    HitParam::cHitParams& params = *hits_.params;
    // Emptied outside the active test, so a work whose hits are off does not keep the last frame's
    // entries.
    params.attackEntries.clear();
    params.damageEntries.clear();
    const float dt = getDeltaTime();
    if ((hits_.flags & kHitActive) != 0) {
        if (QorSHitEng* engine = QorSHitEng::instance()) engine->registerParams(params);
        ageHitRecords(dt);
    }
    // The step does not return here: the default only requests the end, and the rest of this frame
    // still runs.
    if (isOutOfRange()) onOutOfRange();
    seqTransform.localMatrix.setScaling(QorVec3(mirrorX(), mirrorY(), 1.0f));
    blinkAndFlash();
    // A frozen work has already been registered, scaled and blinked. Its motion and its hit-stop
    // timer both wait, so a stop with 5 frames left still has 5 after the thaw.
    if (isFrozen()) return;
    if (hits_.hitStopTimer == 0.0f) {
        // A stop held by a negative timer ends when someone sets it back to 0.
        if (hits_.partsHeld) setPartTimeScales(1.0f);
        // The motion advances before the move that uses its displacement. Without a step scale the
        // motion advances by 1.0.
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        updateMove();
        return;
    }
    holdForHitStop(dt);
}

bool cHitWork::isOutOfRange() const {
    QorVec3 camera;
    getCameraPosition(camera);
    return movement_.isOutOfRange(getPosition(), camera, kScreenRangeX, kScreenRangeY);
}

QorCo cHitWork::postProc(QorTask::QorCoArgs&) {
    for (;;) {
        hitWorkStep();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cHitWork::coObjAdjustUpdate(QorTask::QorCoArgs&) {
    for (;;) {
        objAdjustStep();
        co_await qorNextFrame();
    }
    co_return;
}
