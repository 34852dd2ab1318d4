/*
 * Flies two kinds of thrown blade on a common base that sets up their records and handles their
 * breaking. Params::create picks the class, and its constructor makes the sprite and starts the
 * flight. Type A then moves on its set speed alone, while type B's coActionMove watches for the
 * turn and the catch. Each flight reports its outcome through the shared handler: breakBlade sets
 * broken, and a finished return sets caught.
 */
#include "game/shell/EshEm31.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/cEmWork.h"
#include "game/shell/EshFragile.h"

namespace EshEm31 {

namespace {

constexpr uint32_t kSubKindA = 19;
constexpr uint32_t kSubKindB = 20;
constexpr uint32_t kRenderPass = 16;
constexpr float kMargin = 64.0f;
constexpr uint32_t kReturnCue = 0xfc721305u;
constexpr uint32_t kReturnBank = 0x8003u;
constexpr int32_t kBreakSpark = 3;

constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t backStandby = hashName("shell_back_standby");
    uint32_t back = hashName("shell_back");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cBase* Params::create() const {
    if (type == kBladeA) return new cEshEm31a(*this);
    if (type == kBoomerangB) return new cEshEm31b(*this);
    return nullptr;
}

cBase::cBase(const Params& params, uint32_t kind)
    : cEshWork(params.type, 0, 0, 0, static_cast<uint32_t>(params.drawLayer)), handler(params.handler) {
    subKind = kind;
    // A life of 0.1 without defence, freeze or hit-stop: any blow breaks it.
    EshFragile::setRecords(*this);
    hits().params->setAttackTable(&kAttack, 1);
    setPosition(params.position);
    movement().directionFlags = params.dirFlags;
    setOwner(params.owner);
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 32.0f;
    movement().body.height = 32.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().outOfRangeX = kMargin;
    movement().outOfRangeY = kMargin;
}

// Clearing kHitActive takes the blade out of the hit checks before the closing action runs. For a
// boomerang, that action takes the place of coActionMove, so a broken one does not go on to report
// a catch. The handler may be null.
void cBase::breakBlade() {
    // One break: a second blow in the same frame would set off a second spark.
    if (broken) return;
    broken = true;
    if (handler) handler->broken = 1;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cBase::coActionDisappear>(this);
}

void cBase::onBrokenByGuard() { breakBlade(); }
// The amount of damage is ignored: the blow itself breaks the blade and its life is left as it
// was.
void cBase::onDamage(DamageInfo&) { breakBlade(); }
void cBase::onGuard(DamageInfo&) { breakBlade(); }
void cBase::onDamageFrozen(DamageInfo&) { breakBlade(); }

QorCo cBase::coActionDisappear(QorTask::QorCoArgs&) {
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(cEmWork::damageEffectLabel(), centre, movement().directionFlags, 0, kBreakSpark, cEmWork::kSparkRenderPass);
    motion.stopPositionMoves();
    requestEnd();
    co_return;
}

// The virtual setup calls are made here and not in cBase's constructor, where they would still
// resolve to cBase's empty versions.
cEshEm31a::cEshEm31a(const Params& params) : cBase(params, kSubKindA) {
    createSprite();
    startFlight();
}

// Type A breaks on the blows it lands as well; type B leaves these handlers alone, so striking a
// target does not break it here.
void cEshEm31a::onHitTarget(AttackInfo&) { breakBlade(); }
void cEshEm31a::onHitFrozen(AttackInfo&) { breakBlade(); }
void cEshEm31a::onHitGuard(AttackInfo& info) {
    cEshWork::onHitGuard(info);
    breakBlade();
}

void cEshEm31a::createSprite() {
    if (createObjSeq("Em_31_a.osb", kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    playObjSeq(labels().shell, 0);
}

void cEshEm31a::startFlight() {
    // The frame's delta is read once, at launch. With a delta of 1 the blade moves 160 / 60, about
    // 2.67 pixels a frame, with the sign of its facing.
    const float speed = getDeltaTime() * kSpeedPerSecond / 60.0f * mirrorX();
    setSpeed(QorObjMotion::kPositionX, speed, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
}

cEshEm31b::cEshEm31b(const Params& params) : cBase(params, kSubKindB) {
    createSprite();
    startFlight();
    switchAction<&cEshEm31b::coActionMove>(this);
}

void cEshEm31b::createSprite() {
    if (createObjSeq("Em_31_b.osb", kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    playObjSeq(labels().shell, 0);
}

void cEshEm31b::startFlight() {
    motion.stopPositionMoves();
    // Out at b/30 and slowed by 2b/3600 a frame: at rest 192 out after 60 frames, then back.
    const float b = kReach * mirrorX();
    // Facing right this is 6.4 a frame, slowed by 0.107: 384 less 192 after 60 frames.
    setSpeedAccel(QorObjMotion::kPositionX, b / 30.0f, -2.0f * b / 3600.0f, QorObjMotion::kNeverEnds);
}

bool cEshEm31b::isAtThrower() const {
    const auto* thrower = dynamic_cast<const cHitWork*>(owner.get());
    if (thrower == nullptr) return false;
    const QorVec3 p = getPosition();
    const QorVec3 t = thrower->getPosition();
    // Measured along the thrower's present facing, so the window changes sides when it turns. With
    // the thrower at x 100 facing left, a blade at 90 gives d = 10 and is caught, while one at 110
    // gives -10 and is not.
    const float d = (p.x - t.x) * thrower->mirrorX();
    const float dy = p.y - t.y;
    return 0.0f < d && d < 24.0f && 0.0f < dy && dy < 48.0f;
}

QorCo cEshEm31b::coActionMove(QorTask::QorCoArgs&) {
    bool turned = false;
    for (;;) {
        // Without an owner neither the turn nor the catch is handled; the motion already set keeps
        // running.
        if (owner.get() == nullptr) {
            co_await qorNextFrame();
            continue;
        }
        if (getSpeed(QorObjMotion::kPositionX) * mirrorX() > 0.0f) {
            // The catch counts only once the blade is returning; otherwise one thrown from inside
            // the window would be caught at launch.
            if (returning && isAtThrower()) break;
            co_await qorNextFrame();
            continue;
        }
        if (!turned) {
            turned = true;
            // Read before stopPositionMoves ends the move it belongs to. It already points back to
            // the thrower, so starting from rest with it mirrors the way out: 192 pixels in 60
            // frames.
            const float accel = getAccel(QorObjMotion::kPositionX);
            returning = true;
            motion.stopPositionMoves();
            playObjSeq(labels().backStandby, 0);
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kHoverFrames);
            setSpeedAccel(QorObjMotion::kPositionX, 0.0f, accel, QorObjMotion::kNeverEnds);
            playObjSeq(labels().back, 0);
            SePlayer se;
            playSe(se, kReturnCue, kReturnBank, 0.0f);
            continue;
        }
        if (isAtThrower()) break;
        co_await qorNextFrame();
    }
    // Reached only by a catch, as both breaks above leave the loop at the thrower.
    if (handler) handler->caught = 1;
    motion.stopPositionMoves();
    requestEnd();
    co_return;
}

}  // namespace EshEm31
