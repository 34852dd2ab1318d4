#include "game/framework/work/cHitWork.h"

#include "game/framework/helpers/SlotQueries.h"

#include <cfloat>
#include <cmath>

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
    QorObjAdjust* box = scroll->findAdjust(this, pos.x, pos.y, 0.0f, 0.0f);
    return box != nullptr ? box->kind : 0;
}

QorVec3& cHitWork::getCenter(QorVec3& out) {
    const QorVec3 p = getPosition();
    out = QorVec3(p.x + centerOffset.x * mirrorX(), p.y + centerOffset.y * mirrorY(), 0.0f);
    return out;
}

void cHitWork::onOutOfRange() { requestEnd(); }

QorVec3 cHitWork::getBoxCenter() const {
    const QorVec3 p = getPosition();
    return QorVec3(p.x - body.anchorX * body.width * mirrorX(), p.y - body.anchorY * body.height * mirrorY(), p.z);
}

// ---------------------------------------------------------------------------------------------
// Points

void cHitWork::getTargetPoint(QorVec3& out, uint32_t index) {
    float dx = centerOffset.x, dy = centerOffset.y;
    if (index < offsetPoints.size()) {
        auto it = offsetPoints.begin();
        std::advance(it, index);
        dx = it->second.x;
        dy = it->second.y;
    }
    const QorVec3 p = getPosition();
    out = QorVec3(p.x + dx * mirrorX(), p.y + dy * mirrorY(), 0.0f);
}

cHitWork::OffsetPoint& cHitWork::getOffsetPoint(uint32_t id) { return offsetPoints[id]; }

void cHitWork::clearOffsetPoint() { offsetPoints[0] = OffsetPoint{FLT_MAX, FLT_MAX, 0}; }

void cHitWork::flipMirrorX() { directionFlags ^= 1u; }

uint32_t cHitWork::currentMapNumber() { return getCurrentStageNo(); }

// ---------------------------------------------------------------------------------------------
// Per-frame steps

void cHitWork::hitWorkStep() {
    HitParam::cHitParams& params = *hits_.params;
    params.attackEntries.clear();
    params.damageEntries.clear();
    const float dt = getDeltaTime();
    if ((hits_.flags & kHitActive) != 0) {
        if (QorSHitEng* engine = QorSHitEng::instance()) engine->registerParams(params);
        ageHitRecords(dt);
    }
    if (isOutOfRange()) onOutOfRange();
    seqTransform.localMatrix.setScaling(QorVec3(mirrorX(), mirrorY(), 1.0f));
    blinkAndFlash();
    if (isFrozen()) return;
    if (hits_.hitStopTimer == 0.0f) {
        // A stop held by a negative timer ends when someone sets it back to 0.
        if (hits_.partsHeld) setPartTimeScales(1.0f);
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        updateMove();
        return;
    }
    holdForHitStop(dt);
}

bool cHitWork::isOutOfRange() const {
    if (outOfRangeX == 0.0f || outOfRangeY == 0.0f) return false;
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 p = getPosition();
    return std::fabs(p.x - camera.x) > outOfRangeX + kScreenRangeX ||
           std::fabs(p.y - camera.y) > outOfRangeY + kScreenRangeY;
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
