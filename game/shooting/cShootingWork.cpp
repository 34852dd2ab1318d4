/*
 * Gives the shooting mode's objects their common behaviour: following the camera, taking damage
 * and moving against map and screen. A coroutine started by the constructor shifts the object by
 * the camera's vertical move, at most once per scroll time, and the stamp it leaves tells
 * getCenter whether that shift is still to come. Damage lowers the life and leads to either a hit
 * effect or the death effect and the end request. Movement builds a free target, lets the map
 * correct it axis by axis, and confines it to the screen box last.
 */
#include "game/shooting/cShootingWork.h"

#include <algorithm>

#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr HitParam::LifeRecord kShipLife = {1.0f, 100};
constexpr HitParam::AttackEntry kAttack = {{1.0f, 1.0f, 1.0f}, 1, 0, 6.0f};
constexpr uint32_t kShipDeathCue = 0x3078AD4Du;
constexpr uint32_t kGuardCue = 0x48D4FB16u;
constexpr uint32_t kSeBank = 0x8001u;
constexpr float kGuardRotation = 4.712389f;
constexpr int kLeastProbes = 2;
constexpr uint32_t kWorkVerticalContacts = cHitWork::kMoveFloor | cHitWork::kMoveCeilingMet;
constexpr uint32_t kWorkHorizontalContacts = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft;
constexpr uint32_t kContactFlags = kWorkVerticalContacts | kWorkHorizontalContacts;

// Without a manager the time is 0, so the tracking sees no change of time and stays idle.
float managerScrollTime() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->scrollTime : 0.0f;
}

} // namespace

const HitParam::DefenceEntry& cShootingWork::defaultDamageAttributes() {
    // Rate 4 of exactly 1.0 makes attack bit 0x8 deal a thousandfold; the scale 0 starts no hit-stop.
    static const HitParam::DefenceEntry record = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 0.0f};
    return record;
}

// The stamp starts at the present scroll time, so a camera move made before the object existed is
// not applied to it. Life is set beside its record because onDamage counts down the separate value
// and reads the record only for the maximum.
cShootingWork::cShootingWork() : cHitWork(0, 0, 0, 0), side_(std::make_unique<SideFlags>()) {
    side_->scrollStamp = managerScrollTime();
    movement().outOfRangeX = 32.0f;
    movement().outOfRangeY = 32.0f;
    reservedWord = 0;
    hits().params->lifeRecord = &kShipLife;
    hits().params->life = kShipLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&defaultDamageAttributes(), 1);
    movement().body = BodyBox{0.0f, 0.0f, 32.0f, 32.0f, 2, 2, 0};
    movement().centerOffset = QorVec3();
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    startCo<&cShootingWork::co_updateTrackScroll>(this, kGroupTrackScroll);
}

cShootingWork::~cShootingWork() = default;

void cShootingWork::setHitSide(uint32_t mask, uint32_t group, uint32_t boxKey) {
    hits().attackMask = mask;
    hits().ownGroupBits = group;
    hits().params->callback = &cHitWork::standardHitCallback;
    hits().params->attackKey = boxKey;
    hits().params->damageKey = boxKey;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
}

// With a step of 1, a camera going from 500 back to 20 is followed, while 20 to 21 is not. A step
// of 0 is treated like a positive one.
bool cShootingWork::followsCameraMove(float prev, float cur) const {
    if ((side_->flags & kSideAlwaysTrack) != 0) return true;
    // Without the flag only a move against the scroll (the loop's jump back) is followed.
    const float step = getShootingScrollStep();
    return step >= 0.0f ? prev > cur : prev < cur;
}

QorCo cShootingWork::co_updateTrackScroll(QorTask::QorCoArgs&) {
    // When the coroutine ends, the flag goes with it, so getCenter stops adding a shift that
    // nobody will carry out.
    auto cleanup = co_await qorCleanup([this] { side_->flags &= ~kSideTracking; });
    for (;;) {
        const float time = managerScrollTime();
        if (side_->scrollStamp != time) {
            const cShootingManagerParam* p = getShootingManagerParam();
            const float prev = p != nullptr ? p->prevCameraPos.y : 0.0f;
            const float cur = p != nullptr ? p->cameraPos.y : 0.0f;
            if (followsCameraMove(prev, cur)) {
                QorVec3 pos = getPosition();
                pos.y += cur - prev;
                setPosition(pos);
            }
            // Stamped even when the move was not followed; otherwise switching the tracking flag
            // on later could still apply this old move.
            side_->scrollStamp = time;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// With the object at y 50 and the camera going from 100 to 102, this gives 52 both before and
// after the coroutine has run: the equal stamp afterwards prevents counting the 2 twice.
QorVec3& cShootingWork::getCenter(QorVec3& out) {
    cHitWork::getCenter(out);
    const cShootingManagerParam* p = getShootingManagerParam();
    // Seen where the object will be once this frame's tracking has run.
    if (p != nullptr && (side_->flags & kSideTracking) != 0 && side_->scrollStamp != p->scrollTime &&
        followsCameraMove(p->prevCameraPos.y, p->cameraPos.y)) {
        out.y += p->cameraPos.y - p->prevCameraPos.y;
    }
    return out;
}

// A contact of exactly zero counts as not filled in, and the centre is used instead.
QorVec3 cShootingWork::hitPointOr(const DamageInfo& info) {
    const QorVec3 hit(info.contactX, info.contactY, info.contactZ);
    if (hit.x * hit.x + hit.y * hit.y + hit.z * hit.z > 0.0f) return hit;
    QorVec3 centre;
    return getCenter(centre);
}

void cShootingWork::onDamage(DamageInfo& info) {
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : hits().params->life;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // Without a life record the present life is the ceiling, so negative damage cannot raise it.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, std::max(maxLife, 0.0f));
    if (hits().params->life > 0.0f) {
        createHitEffect(info);
    } else {
        createDeathEffect(info);
        onDeath(info);
    }
}

void cShootingWork::onDamageInvincible(DamageInfo& info) {
    cShootingEffectParam param;
    param.label = QorKEMString("guardeff");
    param.position = hitPointOr(info);
    param.rotation = kGuardRotation;
    SePlayer handle;
    playSe(handle, kGuardCue, kSeBank, 0.0f);
    spawnShootingEffect(param);
}

// Goes through the virtual call, so a class that overrides only onDamageInvincible changes its
// guard reaction too.
void cShootingWork::onGuard(DamageInfo& info) { onDamageInvincible(info); }

void cShootingWork::onDamageFrozen(DamageInfo&) {}

void cShootingWork::createHitEffect(DamageInfo& info) { createShootingEffect("hiteff_spark", hitPointOr(info)); }

void cShootingWork::createDeathEffect(DamageInfo&) {
    QorVec3 centre;
    getCenter(centre);
    createShootingEffectWithSe("bomb_S", centre, kShipDeathCue, kSeBank);
}

void cShootingWork::onDeath(DamageInfo&) {
    // Hits are switched off at once rather than left on until the requested end takes effect.
    hits().flags &= ~kHitActive;
    requestEnd();
}

void cShootingWork::startDamageFlash() {
    hits().flashFrames = 5;
    seqTransform.addColor.r = 1.0f;
    seqTransform.addColor.g = 1.0f;
    seqTransform.addColor.b = 1.0f;
}

void cShootingWork::updateMove() {
    QorVec3 v = motion.displacement() + movement().carried;
    // Cleared as soon as it is added, so a carried displacement counts for one update only.
    movement().carried = QorVec3();
    if ((side_->flags & kSideSpeedClamp) != 0) {
        v.x = std::clamp(v.x, -getMaxSpeedX(), getMaxSpeedX());
        v.y = std::clamp(v.y, -getMaxSpeedY(), getMaxSpeedY());
    }
    // Cleared even for a work without map movement, so contacts from an earlier update never
    // linger.
    movement().flags &= ~kContactFlags;
    const QorVec3 position = getPosition();
    // This is the unobstructed target; the map result below replaces x or y only where it is
    // allowed to.
    QorVec3 next(position.x + v.x, position.y + v.y, position.z + v.z);
    const cShootingManagerParam* p = getShootingManagerParam();
    const QorVec3 camera = p != nullptr ? p->cameraPos : QorVec3();
    const bool clamp = (side_->flags & kSideClampToScreen) != 0;
    if ((movement().flags & kMoveMap) != 0) {
        // What the screen box below will do to the present position: pushed by it against a wall,
        // a work meets both sides.
        const float dx =
            clamp ? std::clamp(position.x, camera.x + getScreenMinX(), camera.x + getScreenMaxX()) - position.x : 0.0f;
        const float dy =
            clamp ? std::clamp(position.y, camera.y + getScreenMinY(), camera.y + getScreenMaxY()) - position.y : 0.0f;
        // The framework's map probes at one point more across the body than its probe count, at
        // least both edges, and at the ceiling as well as the floor; without the framework's own
        // camera clamp, since the screen box is the mode's. A work that ignores the map still
        // learns what it touched.
        const uint32_t keep = movement().flags & (kMoveCameraClamp | kMoveCeiling);
        const BodyBox box = movement().body;
        // A count of 2 probes at 3 points; a count of 0 is raised to 2, the two edges.
        movement().body.probeColumns = static_cast<uint16_t>(std::max(box.probeColumns + 1, kLeastProbes));
        movement().body.probeRows = static_cast<uint16_t>(std::max(box.probeRows + 1, kLeastProbes));
        movement().flags = (movement().flags & ~kMoveCameraClamp) | kMoveCeiling;
        moveWithCollision(v);
        // Only the two borrowed bits are put back. Restoring the whole saved word would wipe the
        // contacts that moveWithCollision has just recorded.
        movement().flags = (movement().flags & ~(kMoveCameraClamp | kMoveCeiling)) | keep;
        movement().body.probeColumns = box.probeColumns;
        movement().body.probeRows = box.probeRows;
        const QorVec3 moved = getPosition();
        // With the camera at y 0 and the default box, a work at y -120 has dy 4; if it also meets
        // the ceiling it counts as squeezed, because the screen's lower edge acts as a floor.
        if (dy > 0.0f && (movement().flags & kMoveCeilingMet) != 0) movement().flags |= kMoveFloor;
        if (dy < 0.0f && (movement().flags & kMoveFloor) != 0) movement().flags |= kMoveCeilingMet;
        const bool ignoresMap = (side_->flags & kSideIgnoreMap) != 0;
        const bool squeezedY = (movement().flags & kWorkVerticalContacts) == kWorkVerticalContacts;
        // Squeezed between floor and ceiling, a work is not looked at sideways.
        if (squeezedY) movement().flags &= ~kWorkHorizontalContacts;
        const bool squeezedX = (movement().flags & kWorkHorizontalContacts) == kWorkHorizontalContacts;
        // A squeezed work keeps its free target on both axes, so the map cannot hold it while the
        // screen moves on.
        if (!ignoresMap && !squeezedY && (side_->flags & kSideIgnoreMapY) == 0) next.y = moved.y;
        if (!ignoresMap && !squeezedY && !squeezedX) next.x = moved.x;
        if (!squeezedY) {
            // Added after next.x was chosen, so these contacts are reported without releasing x
            // from the map, unlike the vertical ones above.
            if (dx > 0.0f && (movement().flags & kMoveWallLeft) != 0) movement().flags |= kMoveWallRight;
            if (dx < 0.0f && (movement().flags & kMoveWallRight) != 0) movement().flags |= kMoveWallLeft;
        }
    }
    if (clamp) {
        // Coming last, the screen box overrules the map. An override of the limits must keep each
        // minimum at or below its maximum, as std::clamp requires; limits narrowed by half the
        // body hold up to a width of 416.
        next.x = std::clamp(next.x, camera.x + getScreenMinX(), camera.x + getScreenMaxX());
        next.y = std::clamp(next.y, camera.y + getScreenMinY(), camera.y + getScreenMaxY());
    }
    // Replaces the position moveWithCollision left behind, which served only as a source for x and
    // y.
    setPosition(next);
}
