/*
 * Builds and flies the boss's four kinds of shell: cannon shot, flame, lava drop and ember. The
 * constructor sets parts, hit data and map collision by kind and picks the coroutine that moves
 * the shell. Cannon shots, flames and embers finish through coActDisappear; a lava drop that lands
 * plays its own splash and leaves an ember behind. spawnParam depends on the kind: an angle in
 * degrees for the cannon shot, a delay for the lava drop.
 */
#include "game/boss/bs03/cEshBs03.h"

#include <cmath>

#include "engine/core/QorMatrix.h"
#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs03 {

namespace {

using namespace Bs03Label;

constexpr HitParam::LifeRecord kFlameLife{0.1f, 0};
constexpr HitParam::LifeRecord kLavaLife{1.0f, 0};
constexpr HitParam::LifeRecord kEmberLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttackLight[] = {{{2.0f, 2.0f, 2.0f}, 2, 0, 0.0f}};
constexpr HitParam::AttackEntry kAttackHeavy[] = {{{3.0f, 3.0f, 3.0f}, 2, 0, 0.0f}};

enum ShellParam : uint8_t { kSpeed = 0, kFlameSpeed = 1, kFlameRise = 2, kFlameDrop = 3, kLavaSpeed = 4, kEmberTime = 5 };

constexpr float kTrailLength = 60.0f;
// The flame's phases, as fractions of its flight unit.
constexpr float kFlamePhases[4] = {0.05f, 0.3f, 0.2f, 0.45f};

void playShellCues(cWork& work, std::span<const cBs03::Cue> cues) {
    for (const cBs03::Cue& cue : cues) {
        cWork::SePlayer handle;
        work.playSe(handle, cue.label, cue.bank, 0.0f);
    }
}

void setOffset(cWork& work, uint32_t part, const QorVec3& offset) {
    if (QorMatrix* m = work.getObjSeqParams(part)) m->setTranslation(offset);
}

}  // namespace

cEshBs03* cEshBs03::spawnShell(cBs03* owner, int32_t kind, int32_t hard, QorVec3 position, float param) {
    SPtr shell(new cEshBs03(kind, hard, 0, 0, 0, 0));
    shell->setPosition(position);
    // The owner may be null, as when a lava drop whose owner is gone leaves an ember; isNearOwnerX
    // allows for that.
    shell->setOwner(owner);
    shell->spawnParam = param;
    shell->addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

cEshBs03::cEshBs03(int32_t kind, int32_t hard, int32_t p2, int32_t p3, int32_t, uint32_t drawLayer)
    : cEshWork(kind, hard, p2, p3, drawLayer) {
    movement().flags &= ~static_cast<uint32_t>(kMoveSolidBoxes);
    subKind = kTypeWord;
    HitParam::cHitParams& params = *getHitParams();
    params.setDefenceTable(kind == kKindLava ? Bs03Record::kShellFallingFireDefence : Bs03Record::kShellDefence);
    switch (kind) {
        case kKindCannon:
            for (uint32_t part : {2u, 1u, 0u}) createObjSeq(cBs03::kOsbName, 24, part);
            playObjSeq(kShellTable[0], 0);
            playObjSeq(kShellTable[1], 1);
            playObjSeq(kShellTable[2], 2);
            for (uint32_t part : {1u, 2u, 0u}) attachHitParamsToObjSeq(part);
            params.setAttackTable(kAttackLight);
            movement().flags &= ~static_cast<uint32_t>(kMoveMap);
            switchAction<&cEshBs03::coActBullet>(this);
            break;
        case kKindFlame:
            createObjSeq(cBs03::kOsbName, 16, 0);
            playObjSeq(kShellTable[3], 0);
            attachHitParamsToObjSeq(0);
            params.lifeRecord = &kFlameLife;
            params.setAttackTable(kAttackHeavy);
            movement().flags &= ~static_cast<uint32_t>(kMoveMap);
            hits().flags &= static_cast<uint8_t>(~kHitFlash);
            switchAction<&cEshBs03::coActFlame>(this);
            break;
        case kKindLava:
            createObjSeq(cBs03::kOsbName, 16, 0);
            playObjSeq(kShellTable[5], 0);
            attachHitParamsToObjSeq(0);
            params.lifeRecord = &kLavaLife;
            params.setAttackTable(kAttackHeavy);
            // Lava needs the map: coActLava ends the fall on isOnGround, which a drop that passes
            // through the ground would not reach. Cannon shots and flames have this bit cleared
            // and leave by the edge of the view instead.
            movement().flags |= kMoveMap;
            hits().flags &= static_cast<uint8_t>(~kHitFlash);
            movement().body = {0.0f, 0.0f, 10.0f, 10.0f, 1, 1, 0x20000};
            freezing().sprites = &Bs03Record::kFallingFireFreeze;
            freezing().spriteCount = 1;
            switchAction<&cEshBs03::coActLava>(this);
            break;
        // Takes embers and also any kind not named above.
        default:
            createObjSeq(cBs03::kOsbName, 16, 0);
            playObjSeq(kShellTable[8], 0);
            attachHitParamsToObjSeq(0);
            params.lifeRecord = &kEmberLife;
            params.setAttackTable(kAttackLight);
            movement().flags |= kMoveMap;
            movement().body = {0.0f, -0.5f, 8.0f, 8.0f, 1, 1, 0x20000};
            switchAction<&cEshBs03::coActEmber>(this);
            break;
    }
    // Runs after the switch because the record is chosen there. The cannon case sets none, hence
    // the check.
    if (params.lifeRecord != nullptr) params.life = params.lifeRecord->maxLife;
}

cEshBs03::~cEshBs03() = default;

float cEshBs03::getShellParam(uint8_t id) const { return getEshBs03Param(createWord1 != 0, id); }

// Both ends of the range count as near. Without an owner the answer is false, so an ember then
// burns for its full time.
bool cEshBs03::isNearOwnerX() const {
    const cWork* o = getOwner();
    if (o == nullptr) return false;
    const float ox = o->getPosition().x;
    const float x = getPosition().x;
    return ox - kPutOutRange <= x && x <= ox + kPutOutRange;
}

bool cEshBs03::isInside(float rangeX, float rangeY) const {
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 p = getPosition();
    return std::fabs(p.x - camera.x) < rangeX && std::fabs(p.y - camera.y) < rangeY;
}

// Moves 240 units down in 240 / speed frames and keeps going: at speed 4 that is 60 frames, or 4
// units each. Used for the first drop and again after a thaw.
void cEshBs03::fallAgain() {
    const float speed = getShellParam(kLavaSpeed);
    // Without a speed the drop hangs where it is rather than jumping 240 at once.
    if (speed > 0.0f) motion.startMove(1, QorObjMotion::kLinearEndless, 0, -240.0f, 240.0f / speed);
}

// ---------------------------------------------------------------------------------------------
// Hits

void cEshBs03::onHitTarget(AttackInfo&) {
    // Only the lava drop is used up by hitting its target; the other kinds carry on.
    if (kind() == kKindLava) onBrokenByGuard();
}

void cEshBs03::onHitGuard(AttackInfo& info) {
    // A guard has no effect on the cannon shot, not even the base handling. The flame gets the
    // base handling but is not broken, and the lava drop gets both.
    if (kind() == kKindCannon) return;
    cEshWork::onHitGuard(info);
    if (kind() == kKindLava) onBrokenByGuard();
}

void cEshBs03::onDamage(DamageInfo& info) {
    cHitWork::onDamage(info);
    // The reverse of onHitTarget: damage breaks the other kinds, while the lava drop keeps
    // falling.
    if (kind() != kKindLava) onBrokenByGuard();
}

void cEshBs03::onDamageFrozen(DamageInfo& info) {
    cHitWork::onDamage(info);
    // Ends at once, without the vanishing animation that coActDisappear would play.
    requestEnd();
}

// Stops the fall only; onFreezeEnd starts it again from the same spot.
void cEshBs03::onFreezeStart() { motion.stopMove(1); }

void cEshBs03::onFreezeEnd() { fallAgain(); }

void cEshBs03::onBrokenByGuard() {
    // Hits go off before the switch, so the shell cannot strike while its vanishing animation
    // plays. The flight coroutines also call this when they are done.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEshBs03::coActDisappear>(this);
}

// ---------------------------------------------------------------------------------------------
// Behaviours

QorCo cEshBs03::coActBullet(QorTask::QorCoArgs&) {
    const QorVec3 start = getPosition();
    const float s = getShellParam(kSpeed);
    // The angle is measured from straight up, which is why x takes the sine and y the cosine. At
    // 30 degrees and speed 3 the shot moves 1.5 along x and about 2.6 along y each frame.
    const float a = spawnParam * 3.14159265f / 180.0f;
    motion.startMove(0, QorObjMotion::kLinearEndless, 0, std::sin(a) * s, 1.0f);
    motion.startMove(1, QorObjMotion::kLinearEndless, 0, std::cos(a) * s, 1.0f);
    playShellCues(*this, Bs03Cue::kCannonShell);
    for (;;) {
        const QorVec3 d = getPosition() - start;
        // Parts 1 and 2 trail behind, at 55 percent of the way back and at the starting point.
        // After 40 units along x they sit at -22 and -40. From 60 units on the offsets are left
        // alone, so the trail keeps its length.
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= kTrailLength) break;
        setOffset(*this, 1, QorVec3(d.x * -0.55f, d.y * -0.55f, d.z * -0.55f));
        setOffset(*this, 2, QorVec3(-d.x, -d.y, -d.z));
        co_await qorNextFrame();
    }
    while (isInside(296.0f, 200.0f)) co_await qorNextFrame();
    onBrokenByGuard();
    co_return;
}

QorCo cEshBs03::coActFlame(QorTask::QorCoArgs&) {
    playShellCues(*this, Bs03Cue::kFlameShell);
    const float v = getShellParam(kFlameSpeed);
    // A flame without a speed would never leave; it stands where it was spat instead.
    const float unit = v > 0.0f ? 192.0f / v : 0.0f;
    if (unit > 0.0f) motion.startMove(0, QorObjMotion::kLinearEndless, 0, 192.0f, unit);
    co_await qorCall<&QorWorkBase::waitProc>(this, kFlamePhases[0] * unit);
    const float drop = getShellParam(kFlameDrop);
    // Half of the drop is covered speeding up and half slowing down, so the flame levels out
    // before its last phase.
    motion.startMove(1, QorObjMotion::kAccelerate, 0, drop * 0.5f, kFlamePhases[1] * unit);
    co_await qorCall<&QorWorkBase::waitProc>(this, kFlamePhases[1] * unit);
    motion.startMove(1, QorObjMotion::kDecelerate, 0, drop * 0.5f, kFlamePhases[2] * unit);
    co_await qorCall<&QorWorkBase::waitProc>(this, kFlamePhases[2] * unit);
    // Each flame draws its own rise, so flames spat from one place spread out at the end. The move
    // is endless because the loop below waits for the flame to leave the view.
    const float rise = randomFloatRange(0.0f, getShellParam(kFlameRise));
    motion.startMove(1, QorObjMotion::kAccelerateEndless, 0, rise, kFlamePhases[3] * unit);
    while (isInside(250.0f, 154.0f)) co_await qorNextFrame();
    onBrokenByGuard();
    co_return;
}

QorCo cEshBs03::coActLava(QorTask::QorCoArgs&) {
    setObjAdjustActive(false, 0);
    float timer = spawnParam;
    while (timer > 0.0f) {
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    fallAgain();
    while (!isInside(250.0f, 154.0f)) co_await qorNextFrame();
    // The sound waits until the drop has come into view, as it may start its fall well above the
    // screen.
    playShellCues(*this, Bs03Cue::kLavaDrop);
    while (!isOnGround()) co_await qorNextFrame();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // The drop can no longer hit, and the ember takes over at the landing point. createWord1 is
    // passed on so that the ember reads its values from the same parameter set.
    spawnShell(dynamic_cast<cBs03*>(getOwner()), kKindEmber, createWord1, getPosition(), 0.0f);
    motion.stopMove(0);
    motion.stopMove(1);
    playObjSeq(kShellTable[6], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, BossShared::labelLength(*this, 0, kShellTable[6]));
    requestEnd();
    co_return;
}

QorCo cEshBs03::coActEmber(QorTask::QorCoArgs&) {
    const float floor = findFloorY();
    // A floor height of zero or less counts as no floor found, and the ember stays where it was
    // spawned.
    if (floor > 0.0f) {
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x, floor, p.z));
    }
    float timer = getShellParam(kEmberTime);
    while (timer > 0.0f) {
        timer -= getDeltaTime();
        // The boss puts the ember out early by coming within kPutOutRange; otherwise it burns
        // until the timer runs down.
        if (isNearOwnerX()) break;
        co_await qorNextFrame();
    }
    onBrokenByGuard();
    co_return;
}

QorCo cEshBs03::coActDisappear(QorTask::QorCoArgs&) {
    motion.stopMove(0);
    motion.stopMove(1);
    // This label serves the cannon shot and the ember, the two kinds that also play the vanishing
    // cues; flame and lava have labels of their own and stay silent here.
    uint32_t label = kShellTable[9];
    if (kind() == kKindFlame) {
        label = kShellTable[4];
    } else if (kind() == kKindLava) {
        label = kShellTable[7];
    } else {
        playShellCues(*this, Bs03Cue::kShellVanish);
    }
    playObjSeq(label, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, BossShared::labelLength(*this, 0, label));
    requestEnd();
    co_return;
}

}  // namespace Bs03
