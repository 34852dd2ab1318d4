#include "game/framework/cHitWork.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "platform/os/Assert.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/CommonParamSheets.h"
#include "game/framework/cWorkLinks.h"

HitParam::cHitParams::cHitParams(QorObject* owner) : QorSHitEng::QorHitParams(owner) {}

cHitWork::cHitWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3)
    : cWork(p0, p1, p2, p3), hitParams(new HitParam::cHitParams(this)) {
    startCo<&cHitWork::postProc>(this, kGroupUpdate);
    startCo<&cHitWork::coObjAdjustUpdate>(this, kGroupSolid);
}

cHitWork::~cHitWork() = default;

// ---------------------------------------------------------------------------------------------
// Hit defaults

QorCo cHitWork::coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args) {
    float elapsed = 0.0f;
    while (args.duration > elapsed) {
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

bool cHitWork::isLifeZero() { return hitParams->life == 0.0f; }
bool cHitWork::isHurtBySpike(uint32_t) { return true; }
cHitWork* cHitWork::getAttackSource() { return this; }
int32_t cHitWork::getFrozenRenderPass() { return 14; }
bool cHitWork::canHitTarget(AttackInfo&) { return true; }
bool cHitWork::canHitInvincible(AttackInfo&) { return true; }
bool cHitWork::canHitGuard(AttackInfo&) { return true; }
bool cHitWork::canHitFrozen(AttackInfo&) { return true; }
bool cHitWork::canTakeDamage(DamageInfo&) { return true; }
bool cHitWork::canTakeDamageInvincible(DamageInfo&) { return true; }
bool cHitWork::canGuard(DamageInfo&) { return true; }
bool cHitWork::canTakeDamageFrozen(DamageInfo&) { return true; }
void cHitWork::onAttackContact(AttackInfo&) {}
void cHitWork::onHitTarget(AttackInfo&) {}
void cHitWork::onHitInvincible(AttackInfo&) {}
void cHitWork::onHitGuard(AttackInfo&) {}
void cHitWork::onHitFrozen(AttackInfo&) {}

void cHitWork::onDamage(DamageInfo& info) {
    HitParam::cHitParams& params = *hitParams;
    QOR_ASSERT(params.lifeRecord != nullptr);
    const float life = params.life - info.damage;
    params.life = life < 0.0f ? 0.0f : std::min(life, params.lifeRecord->maxLife);
}

void cHitWork::onDamageInvincible(DamageInfo&) {}
void cHitWork::onGuard(DamageInfo&) {}
void cHitWork::onDamageFrozen(DamageInfo& info) { onDamage(info); }
void cHitWork::onFreezeStart() {}
void cHitWork::onFreezeBlink() {}
void cHitWork::onFreezeEnd() {}

// ---------------------------------------------------------------------------------------------
// Movement defaults

float cHitWork::getMaxSpeedX() { return 8.0f; }
float cHitWork::getMaxSpeedY() { return 8.0f; }
uint32_t cHitWork::getGravityType() { return 0; }
uint32_t cHitWork::getLowGravityType() { return 3; }
float cHitWork::getGravity() { return getGravityValue(getGravityType()); }
uint32_t cHitWork::getIcyFrictionType() { return 1; }
float cHitWork::getFriction() { return getFrictionValue(0); }
uint32_t cHitWork::getMapCellFlags(const QorVec3&) { return 0; }

void cHitWork::updateMove() {
    QorVec3 v = motion.displacement() + carried;
    v.x = std::clamp(v.x, -getMaxSpeedX(), getMaxSpeedX());
    v.y = std::clamp(v.y, -getMaxSpeedY(), getMaxSpeedY());
    moveWithCollision(v);
    carried = QorVec3();
}

QorVec3& cHitWork::getCenter(QorVec3& out) {
    const QorVec3 p = getPosition();
    out = QorVec3(p.x + centerOffset.x * mirrorX(), p.y + centerOffset.y * mirrorY(), 0.0f);
    return out;
}

void cHitWork::onOutOfRange() { requestEnd(); }

void cHitWork::moveWithCollision(QorVec3 delta) {
    moveFlags &= ~kMoveResults;
    motion.setPosition(getPosition() + delta);
}

QorVec3 cHitWork::getBoxCenter() const {
    const QorVec3 p = getPosition();
    return QorVec3(p.x - body.anchorX * body.width * mirrorX(), p.y - body.anchorY * body.height * mirrorY(), p.z);
}

// ---------------------------------------------------------------------------------------------
// Solid boxes

void cHitWork::addObjAdjust(const float box[4], uint32_t flags, uint32_t key) {
    SolidBox& entry = solidBoxes[key];
    entry.box = QorObjAdjust::SPtr(new QorObjAdjust(this, box[0], box[1], box[2], box[3], flags));
    if (QorSScrollEng* scroll = QorSScrollEng::instance()) scroll->adjustRoot()->append(entry.box.get());
}

void cHitWork::removeObjAdjust(uint32_t key) { solidBoxes.erase(key); }

void cHitWork::setObjAdjustActive(bool active, uint32_t key) {
    auto it = solidBoxes.find(key);
    if (it == solidBoxes.end()) return;
    if (active) {
        if (QorSScrollEng* scroll = QorSScrollEng::instance()) scroll->adjustRoot()->append(it->second.box.get());
    } else {
        it->second.box->unlinkAdjust();
        it->second.riders.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Probes (filled in with the map collision)

float cHitWork::findFloorY() { return -1.0f; }
float cHitWork::findCeilingY() { return -1.0f; }
float cHitWork::findWallLeftX() { return -1.0f; }
float cHitWork::findWallRightX() { return -1.0f; }
float cHitWork::findLedgeLeftX() { return -1.0f; }
float cHitWork::findLedgeRightX() { return -1.0f; }
uint32_t cHitWork::getFootCellFlags() { return 0; }
void cHitWork::updateGroundFlag() {}
bool cHitWork::isMapFreeAtSide(float, float) { return true; }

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

void cHitWork::setAttackEnabled(bool enabled) {
    if (enabled) hitFlags |= kHitAttack;
    else hitFlags &= static_cast<uint8_t>(~kHitAttack);
}

void cHitWork::startFlash() {
    flashFrames = 3;
    seqTransform.addColor.r = 1.0f;
    seqTransform.addColor.g = 1.0f;
    seqTransform.addColor.b = 1.0f;
}

uint32_t cHitWork::currentMapNumber() {
    cGameSlotLink* slot = cWorkLinks::instance().currentSlot();
    return slot != nullptr ? slot->getStage() : 15u;
}

// ---------------------------------------------------------------------------------------------
// Per-frame steps

void cHitWork::hitWorkStep() {
    HitParam::cHitParams& params = *hitParams;
    params.attackEntries.clear();
    params.damageEntries.clear();
    const float dt = getDeltaTime();
    if ((hitFlags & kHitActive) != 0) {
        if (QorSHitEng* engine = QorSHitEng::instance()) engine->registerParams(params);
        for (auto it = contactRecords.begin(); it != contactRecords.end();) {
            const bool stale = (it->flags & kContactTouched) == 0 ||
                               (getWorkKind() == kKindPlayer && !isInvincible() && it->age > 15.0f);
            if (it->attacker.get() == nullptr || stale) {
                it = contactRecords.erase(it);
            } else {
                it->flags &= ~kContactTouched;
                it->age += dt;
                ++it;
            }
        }
        for (auto it = hitCountRecords.begin(); it != hitCountRecords.end();) {
            if (it->timer <= 0.0f) {
                it = hitCountRecords.erase(it);
            } else {
                it->timer -= dt;
                ++it;
            }
        }
    }

    if (outOfRangeX != 0.0f && outOfRangeY != 0.0f) {
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        if (std::fabs(p.x - camera.x) > outOfRangeX + 216.0f || std::fabs(p.y - camera.y) > outOfRangeY + 120.0f)
            onOutOfRange();
    }

    seqTransform.localMatrix.setScaling(QorVec3(mirrorX(), mirrorY(), 1.0f));

    if ((hitFlags & kHitInvincible) != 0) {
        blinkCounter = static_cast<uint8_t>((blinkCounter + 1) % 3);
        seqTransform.visible = blinkCounter == 0 ? 1 : 0;
    } else {
        blinkCounter = 0;
        seqTransform.visible = 1;
    }
    if (flashFrames != 0 && --flashFrames == 0) {
        seqTransform.addColor.r = 0.0f;
        seqTransform.addColor.g = 0.0f;
        seqTransform.addColor.b = 0.0f;
    }

    if (isFrozen()) return;
    if (hitStopTimer == 0.0f) {
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        updateMove();
        return;
    }
    for (auto& [key, part] : objSeqParts) {
        if (part.seq) part.seq->timeScale = 0.0f;
    }
    if (hitStopTimer > 0.0f) {
        hitStopTimer -= dt;
        if (hitStopTimer <= 0.0f) {
            hitStopTimer = 0.0f;
            for (auto& [key, part] : objSeqParts) {
                if (part.seq) part.seq->timeScale = 1.0f;
            }
        }
    }
}

void cHitWork::objAdjustStep() {}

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
