/*
 * Carries what the mode's enemies share: the live count, life, auto-removal, death with its item,
 * aimed shells and simple motion. A derived class normally calls setupSmallEnemy, which sets the
 * life first and starts the removal coroutine last. The bits in stateFlags make the life, the
 * start of that coroutine and the handling of a death happen once per enemy. Scene-wide data such
 * as the camera position and the live count comes from the manager's parameters, and the code
 * copes with their absence.
 */
#include "game/shooting/cShootingEnemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorObjMotion.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingItem.h"
#include "game/shooting/cShootingManager.h"

namespace {

// Powers for the three hit counts, then kind 1, flags 4 (never guarded) and 6 frames of hit-stop.
constexpr HitParam::AttackEntry kBodyAttack = {{1.0f, 1.0f, 1.0f}, 1, 4, 6.0f};
constexpr uint32_t kBoxWord = 0x20000;
constexpr uint32_t kRenderPass = 15;
constexpr float kMaxLife = 9999.0f;
constexpr uint32_t kShipKind = 111;
constexpr uint32_t kPlayerShotKind = 112;

} // namespace

cShootingEnemy::cShootingEnemy() : params_(std::make_unique<cEnemyParams>()) {
    if (cShootingManagerParam* p = getShootingManagerParam()) ++p->liveEnemies;
    // They hit the ships and take the ships' and their shots' hits.
    setHitSide(1, 4, 2);
    hits().params->setAttackTable(&kBodyAttack, 1);
}

cShootingEnemy::~cShootingEnemy() {
    // The floor at 0 keeps the count valid when this enemy was created while no manager existed
    // and so was never counted.
    if (cShootingManagerParam* p = getShootingManagerParam()) p->liveEnemies = std::max(p->liveEnemies - 1, 0);
}

void cShootingEnemy::setupLife(const char* lifeEntry) {
    cEnemyParams& p = *params_;
    if ((p.stateFlags & kStateLifeSet) != 0) return;
    // The flag is set before the sheet is read, so the first call wins even with a null entry,
    // which gives a life of 1.
    p.stateFlags |= kStateLifeSet;
    float maximum = 1.0f;
    if (lifeEntry != nullptr) {
        const float value = readShootingFloat(kShootingSheetEnemyLife, lifeEntry);
        // A value that is not a number reads as the least life too.
        maximum = value >= 1.0f ? std::min(value, kMaxLife) : 1.0f;
    }
    p.lifeRecord = HitParam::LifeRecord{maximum, 0};
    // The hit parameters point into params_, so the record has to stay in place for as long as
    // they are in use.
    hits().params->lifeRecord = &p.lifeRecord;
    hits().params->life = maximum;
}

void cShootingEnemy::startAutoRemove(const AutoRemoveParams& settings) {
    cEnemyParams& p = *params_;
    p.autoRemoveEnabled = settings.enabled;
    p.autoRemoveTime = settings.time;
    p.autoRemoveWidth = settings.width;
    p.autoRemoveHeight = settings.height;
    p.autoRemoveGroup = settings.group;
    p.joinEnemyGroup = settings.joinEnemyGroup;
    // A later call gets no further than the settings. The running coroutine reads the switch, time
    // and size afresh each frame, but its coroutine group and the membership in the enemy group
    // stay as the first call left them.
    if ((p.stateFlags & kStateRemoveStarted) != 0) return;
    p.stateFlags |= kStateRemoveStarted;
    startCo<&cShootingEnemy::co_enemyAutoRemoveUpdate>(this, settings.group);
    if (settings.joinEnemyGroup) {
        if (Work::cWorkGroup* group = Work::getWorkGroup(Work::cWorkGroup::kEnemies)) group->add(this);
    }
}

void cShootingEnemy::removeNow() { requestEnd(); }

// Waits until the enemy has outlived its time or has been on screen and left it, then ends it. An
// enemy that never enters goes by time alone, so with a limit of 0 it is not removed here. While
// the removal is disabled the age stands still and the screen tests are skipped.
QorCo cShootingEnemy::co_enemyAutoRemoveUpdate(QorTask::QorCoArgs&) {
    cEnemyParams& p = *params_;
    if ((p.stateFlags & kStateLifeSet) == 0) {
        // An enemy that never read its life has 1.
        p.stateFlags |= kStateLifeSet;
        p.lifeRecord = HitParam::LifeRecord{1.0f, 0};
        hits().params->lifeRecord = &p.lifeRecord;
        hits().params->life = 1.0f;
    }
    float age = 0.0f;
    bool entered = false;
    for (;;) {
        if (p.autoRemoveEnabled) {
            age += getDeltaTime();
            QorVec3 c;
            getCenter(c);
            if (p.autoRemoveTime > 0.0f && age >= p.autoRemoveTime) break;
            if (entered) {
                if (!isShootingRectInScreenRange(c.x, c.y, p.autoRemoveWidth, p.autoRemoveHeight)) break;
            } else if (isShootingRectInScreenRange(c.x, c.y, p.autoRemoveWidth / 2.0f, p.autoRemoveHeight / 2.0f)) {
                entered = true;
            }
        }
        co_await qorNextFrame();
    }
    removeNow();
    co_return;
}

void cShootingEnemy::onDeath(DamageInfo& info) {
    cEnemyParams& p = *params_;
    if ((p.stateFlags & kStateDeathHandled) == 0) {
        // Set even when no item results, so a repeated death cannot drop one later.
        p.stateFlags |= kStateDeathHandled;
        const cHitWork* attacker = info.other;
        if (p.create.itemKind != 0 && attacker != nullptr &&
            (attacker->getWorkKind() == kShipKind || attacker->getWorkKind() == kPlayerShotKind) &&
            (attacker->subKind & 0xffu) != 2) {
            cShootingItemParam item;
            item.kind = static_cast<uint32_t>(p.create.itemKind);
            getCenter(item.position);
            item.playerIndex = attacker->subKind & 0xffu;
            cShootingItem::create(item);
        }
    }
    hits().flags &= ~kHitActive;
    requestEnd();
}

void cShootingEnemy::setupSmallEnemy(const char* lifeEntry, float w, float h, uint16_t probesX, uint16_t probesY,
                                     const QorVec3& start, const char* spriteFile) {
    setupLife(lifeEntry);
    movement().body = BodyBox{0.0f, 0.0f, w, h, probesX, probesY, kBoxWord};
    setPosition(start);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    createObjSeq(spriteFile, kRenderPass, 0);
    // The sprite must exist on part 0 before the hit parameters can be bound to it.
    attachHitParamsToObjSeq(0);
    AutoRemoveParams removal;
    removal.width = w;
    removal.height = h;
    startAutoRemove(removal);
}

int32_t cShootingEnemy::chooseTarget() {
    QorVec3 c;
    getCenter(c);
    return getNearestShootingPlayer(c);
}

cShootingEnemyShell* cShootingEnemy::fireAimedShell(int32_t target, float speed, float angle, bool withSound) {
    // Turns away kNoTarget, which chooseTarget gives when no ship is present, so callers may pass
    // its result on unchecked.
    if (target < 0 || target > 1) return nullptr;
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    getCenter(shot.position);
    QorVec3 at;
    getShootingPlayerPosition(at, target);
    const QorVec3 d(at.x - shot.position.x, at.y - shot.position.y, at.z - shot.position.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Right on the ship: the shell's own default, straight down.
    const QorVec3 aim = length > 0.0f ? QorVec3(d.x / length, d.y / length, d.z / length) : QorVec3(0.0f, -1.0f, 0.0f);
    rotateVector(shot.direction, aim, angle);
    shot.speed = speed;
    shot.spawnSound = withSound;
    return shot.create();
}

void cShootingEnemy::playLabel(uint32_t label) {
    if (getObjSeqPlayer(0) != nullptr && getObjSeqLabel(0) == label) return;
    playObjSeq(label, 0);
}

QorVec3 cShootingEnemy::cameraPosition() const {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

// The z part of the velocity is ignored.
void cShootingEnemy::startVelocity(const QorVec3& v) {
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, v.x, 1.0f);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, v.y, 1.0f);
}

QorCo cShootingEnemy::co_quarterCurve(QorCoArgsco_quarterCurve& args) {
    // Written as a negation so that NaN is refused along with 0 and negative values, before the
    // division below.
    if (!(args.duration > 0.0f)) co_return;
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    float elapsed = 0.0f;
    for (;;) {
        elapsed += getDeltaTime();
        // The sine eases the motion out, and s scales both the angle and the radii. Halfway
        // through, s is about 0.71, which puts the enemy at about 0.39 of rx and 0.63 of ry; at
        // the end both factors reach 1.
        const float s = std::sin(std::min(elapsed / args.duration, 1.0f) * kHalfPi);
        const float phi = kHalfPi * s;
        setPosition(cameraPosition() + args.start + QorVec3((1.0f - std::cos(phi)) * s * args.rx, std::sin(phi) * s * args.ry, 0.0f));
        // Tested after the position is set, so the last pass still places the enemy on the end
        // point.
        if (elapsed >= args.duration) break;
        co_await qorNextFrame();
    }
    co_return;
}
