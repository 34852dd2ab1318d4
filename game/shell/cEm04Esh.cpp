/*
 * Runs one candle shell from creation to removal, along one of three flights picked by the index
 * given to the constructor. The constructor loads that row of kVariants and starts coOnCreate,
 * which sets the movement flags and hands over to the matching flight coroutine. The hit handlers'
 * own part is only to clear active, which the flight notices on its next pass. Two more flags
 * steer the ending: struck makes a fireball go out instead of bursting, and fellAway_ makes a
 * falling shell vanish without an end animation. A burst fireball leaves its ground fire through
 * lightFire.
 */
#include "game/shell/cEm04Esh.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/shell/cEm04FireEsh.h"

namespace Em04Esh {

namespace {

constexpr uint32_t kPutOutCue = 0xcc707df6u;
constexpr uint32_t kBurstCue = 0xbe471d06u;
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kRenderPass = 16;
// Fire pieces start a little above the fireball's feet, one step to either side.
constexpr float kFireRise = 3.0f;
constexpr int32_t kFireCount = 5;
constexpr float kFireBurnTime = 15.0f;
constexpr float kFireSpreadDelay = 5.0f;
// Attack kind bit of a freezing attack.
constexpr uint32_t kFreezeKind = 0x4;

struct Variant {
    uint32_t subKind;
    const char* osbName;
    HitParam::AttackEntry attack;
    cHitWork::BodyBox body;
    float speed;
    float fallSpeed;
    float linger;
    bool gravity;
};
// Indexed directly by the variant number, so the rows must stay in the order kVariantFlame,
// kVariantDrop, kVariantFireball.
constexpr Variant kVariants[3] = {
    {2, "Em_04_a.osb", {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}, {0.0f, 0.0f, 16.0f, 16.0f, 2, 2, 0x20000},
     5.0f / 3.0f, 0.0f, 0.0f, false},
    {3, "Em_04_b.osb", {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}, {0.0f, 0.0f, 10.0f, 10.0f, 2, 2, 0},
     0.0f, 0.5f, 60.0f, true},
    {4, "Em_04_c.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}, {0.0f, 0.0f, 16.0f, 10.0f, 2, 2, 0x20000},
     0.0f, 0.5f, 5.0f, true},
};

// Hashed once, on the first call of labels(), and then shared by all shells.
struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

bool isKnownVariant(int32_t v) { return v >= 0 && v < 3; }

}  // namespace

cEm04Esh::cEm04Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variantIndex, int32_t layer)
    : cEshWork(variantIndex, 0, 0, 0, static_cast<uint32_t>(layer)) {
    if (isKnownVariant(variantIndex)) {
        const Variant& v = kVariants[variantIndex];
        subKind = v.subKind;
        hits().params->setAttackTable(&v.attack, 1);
        movement().body = v.body;
        if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    }
    setPosition(pos);
    hits().params->lifeRecord = &shellLife();
    hits().params->life = shellLife().maxLife;
    hits().params->setDefenceTable(&shellDefence(), 1);
    // Has to come before coOnCreate runs, which reads gravity to set the movement flags.
    initMoveParams();
    movement().directionFlags = dirFlags;
    switchAction<&cEm04Esh::coOnCreate>(this);
}

void cEm04Esh::initMoveParams() {
    if (!isKnownVariant(variant())) return;
    const Variant& v = kVariants[variant()];
    speed = v.speed;
    fallSpeed = v.fallSpeed;
    lingerTime = v.linger;
    gravity = v.gravity;
    struck = false;
}

// Ends the flight loop and records that a blow caused it. Only coShellC reads struck; the flame
// and the drop end the same way with or without it.
void cEm04Esh::putOut() {
    active = false;
    struck = true;
}

void cEm04Esh::onHitTarget(AttackInfo&) { putOut(); }

void cEm04Esh::onHitGuard(AttackInfo& info) {
    cEshWork::onHitGuard(info);
    putOut();
}

void cEm04Esh::onBrokenByGuard() { putOut(); }

// The freeze test comes before the life test on purpose: a freezing blow that also empties the
// life must leave struck false, or the fireball would not burst. Other damage that leaves some
// life changes nothing in the flight.
void cEm04Esh::onDamage(DamageInfo& info) {
    cHitWork::onDamage(info);
    // Ice does not stop a fireball from bursting: it is put out, not struck.
    if ((info.attackKind & kFreezeKind) != 0) {
        active = false;
        return;
    }
    if (hits().params->life <= 0.0f) putOut();
}

bool cEm04Esh::isBelowScreen() const {
    QorVec3 camera;
    getCameraPosition(camera);
    return getPosition().y < camera.y - kFallLimit;
}

void cEm04Esh::playPutOutSound() {
    if (!isInScreenRange(getPosition())) return;
    SePlayer se;
    playSe(se, kPutOutCue, kCueBank, 0.0f);
}

QorCo cEm04Esh::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    if (gravity) movement().flags |= kMoveGravity;
    else movement().flags &= ~kMoveGravity;
    // The flame ignores map and solid boxes and so flies through walls. The falling shells need
    // both, since coFallAndLinger waits for isOnGround.
    if (variant() == kVariantFlame) movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    else movement().flags |= kMoveMap | kMoveSolidBoxes;
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    switch (variant()) {
    case kVariantFlame: startCo<&cEm04Esh::coShellA>(this, kGroupAction); break;
    case kVariantDrop: startCo<&cEm04Esh::coShellB>(this, kGroupAction); break;
    case kVariantFireball: startCo<&cEm04Esh::coShellC>(this, kGroupAction); break;
    default: break;
    }
    co_return;
}

QorCo cEm04Esh::coShellA(QorTask::QorCoArgs&) {
    active = true;
    // Bit 0 of the direction flags means left, so the speed is negated. The fire pieces read the
    // same bit the same way.
    setSpeed(QorObjMotion::kPositionX, (movement().directionFlags & 1u) != 0 ? -speed : speed, QorObjMotion::kNeverEnds);
    const float startX = getPosition().x;
    float counter = 0.0f;
    while (active) {
        // Measured from the start point rather than by time: at 5/3 per frame, 320 takes 192
        // frames. The flame's lingerTime is 0, so it ends on the first pass that finds it at full
        // range.
        if (std::fabs(getPosition().x - startX) >= kFlameRange) {
            if (lingerTime > counter) {
                counter += getDeltaTime();
            } else {
                counter = 0.0f;
                active = false;
                break;
            }
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&cEm04Esh::coEnd>(this);
    co_return;
}

// Shared by coShellB and coShellC, which must check fellAway_ afterwards, as that is the only way
// a fall into a pit is reported. A hit in mid-air also leaves the loop, but with fellAway_ still
// false, so the caller then plays its normal ending in the air.
QorCo cEm04Esh::coFallAndLinger(QorTask::QorCoArgs&) {
    float counter = 0.0f;
    setSpeed(QorObjMotion::kPositionY, -fallSpeed, QorObjMotion::kNeverEnds);
    active = true;
    while (active) {
        if (!isOnGround()) {
            // Nothing below it but the bottom of the stage: it will never land.
            if (isBelowScreen()) {
                fellAway_ = true;
                active = false;
                break;
            }
        } else if (lingerTime > counter) {
            // Only time on the ground counts. With a time step of 1, the fireball's 5 is used up
            // in five passes and the sixth ends the loop; the drop gets 60.
            counter += getDeltaTime();
        } else {
            counter = 0.0f;
            active = false;
            break;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Movement stops first, so that the end animation plays in place. The shell is removed only when
// that animation is over.
QorCo cEm04Esh::coEnd(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    playObjSeq(labels().shellEnd, 0);
    playPutOutSound();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cEm04Esh::coOnDestroy>(this);
    co_return;
}

QorCo cEm04Esh::coShellB(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm04Esh::coFallAndLinger>(this);
    if (fellAway_) {
        requestEnd();
        co_return;
    }
    co_await qorCall<&cEm04Esh::coEnd>(this);
    co_return;
}

// Takes one of three endings: removal without effects after a fall into a pit, the put-out sound
// and immediate removal after a blow, or the burst with its fire. A frozen fireball takes the last
// one, because freezing leaves struck false.
QorCo cEm04Esh::coShellC(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm04Esh::coFallAndLinger>(this);
    if (fellAway_) {
        requestEnd();
        co_return;
    }
    motion.stopPositionMoves();
    playObjSeq(labels().shellEnd, 0);
    if (struck) {
        playPutOutSound();
        stopCoroutines(kGroupAction2);
        startCo<&cEm04Esh::coOnDestroy>(this, kGroupAction);
        co_return;
    }
    if (isInScreenRange(getPosition())) {
        SePlayer se;
        playSe(se, kBurstCue, kCueBank, 0.0f);
    }
    // The burst animation itself must not hit anyone; from here on the damage comes from the fire
    // pieces.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Hides the finished sequence before the fire takes its place.
    setObjSeqVisible(false, 0);
    const QorVec3 at = getPosition();
    const int32_t layer = static_cast<int32_t>(getGroupLabel());
    // Each line starts one step from the centre and passes on a count that drops by one per piece.
    // A burst at x 100 starts the lines at 92 and 108, and a count of 5 allows five more pieces
    // after the first, so they can reach 52 and 148.
    lightFire(QorVec3(at.x - cEm04FireEsh::kStep, at.y + kFireRise, 0.0f), 1u, kFireCount, kFireBurnTime,
              kFireSpreadDelay, layer);
    lightFire(QorVec3(at.x + cEm04FireEsh::kStep, at.y + kFireRise, 0.0f), 0u, kFireCount, kFireBurnTime,
              kFireSpreadDelay, layer);
    stopCoroutines(kGroupAction2);
    startCo<&cEm04Esh::coOnDestroy>(this, kGroupAction);
    co_return;
}

QorCo cEm04Esh::coOnDestroy(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

// Static, because each shell and fire piece keeps the address in lifeRecord.
const HitParam::LifeRecord& shellLife() {
    static const HitParam::LifeRecord life{0.1f, 0};
    return life;
}

const HitParam::DefenceEntry& shellDefence() {
    // Filled in once by the lambda, since initDefenceRecord writes into an existing entry instead
    // of returning one.
    static const HitParam::DefenceEntry entry = [] {
        HitParam::DefenceEntry e;
        initDefenceRecord(e, 0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);
        return e;
    }();
    return entry;
}

}  // namespace Em04Esh
