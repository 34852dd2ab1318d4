/*
 * Drives a flying enemy as a chain of coroutine actions. coActionAppear waits for player 0 and
 * leads to coActionMove, the chase, which hits interrupt: a hit on a target leads to
 * coActionAttackStop, and a survived blow to coActionDamage, and both return to the chase. damaged
 * selects the swollen labels, ice and explosion, while dying blocks other actions once
 * coActionDead has begun. Speeds never run out by themselves, so an action that wants the flyer
 * still must zero them.
 */
#include "game/enemy/emdebug/cEmDebugTamsel3.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/emdebug/cEmDebugTamsel3Tables.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEshEmDebugTamsel3.h"

namespace EmDebugTamsel3 {

namespace {

constexpr HitParam::LifeRecord kLife{5.0f, 100};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr const char* kOsbName = "Em_07.osb";
constexpr uint32_t kRenderPass = 16;
constexpr uint32_t kPlayer = 0;
constexpr int32_t kShellLayer = 14;
// The player's centre is aimed at this far above the flyer's feet.
constexpr float kAimHeight = 8.0f;

QorVec3 player0Centre() {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, kPlayer);
    return c;
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cEmWork(a, b, c, d, e) {
    const cEmDebugTamsel3Tables& t = tables();
    subKind = kSubKind;
    setPosition(position);
    homePosition = position;
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&t.defence, 1);
    freezing().sprites = &t.normalFreeze;
    freezing().spriteCount = 1;
    if (createObjSeq(kOsbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    // Without map and solid box collision the flyer passes through walls. coActionAppear also
    // clears gravity, so its height changes by the set speeds alone.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    // Bit 0 set means facing left. This first facing decides on which side coActionAppear waits
    // for the player.
    movement().directionFlags = a != 0 ? 1u : 0u;
    switchAction<&cBody::coActionAppear>(this);
}

// The sign flips dx for a left facing. With pos.x 100, bit 0 set and the player at 60, dx is 40
// and lies within a range of 88. A player exactly level gives 0 and is not in front.
bool cBody::isPlayer0InFront(const QorVec3& pos, uint32_t dirFlags, float range) {
    const float dx = (player0Centre().x - pos.x) * ((dirFlags & 1u) != 0 ? -1.0f : 1.0f);
    return 0.0f < dx && dx < range;
}

void cBody::setSpeeds(float x, float y) {
    setSpeed(QorObjMotion::kPositionX, x, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, y, QorObjMotion::kNeverEnds);
}

// The speed is the full 0.5 up or down and never 0, a difference of 0 counting as up. At the aimed
// height the flyer therefore bobs instead of stopping.
void cBody::stepVertical() {
    const float dy = player0Centre().y + kAimHeight - getPosition().y;
    setSpeed(QorObjMotion::kPositionY, dy < 0.0f ? -kClimbSpeed : kClimbSpeed, QorObjMotion::kNeverEnds);
}

void cBody::onHitTarget(AttackInfo&) {
    if (dying) return;
    switchAction<&cBody::coActionAttackStop>(this);
}

// A blow that leaves no life starts no knock-back, so it cannot take the place of the death.
// damaged turns 1 only late in coActionDamage, so a further survived blow before that starts the
// knock-back anew.
void cBody::onDamage(DamageInfo& info) {
    cEmWork::onDamage(info);
    if (damaged == 0 && hits().params->life > 0.0f && !dying) switchAction<&cBody::coActionDamage>(this);
}

void cBody::onFreezeEnd() { playObjSeq(tables().stay0, 0); }

void cBody::onDead() {
    // Once started the death runs to its end: another blow must not restart its wait.
    if (dying) return;
    dying = true;
    switchAction<&cBody::coActionDead>(this);
}

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    const cEmDebugTamsel3Tables& t = tables();
    // Gravity would pull the waiting flyer down, as no vertical speed is set before the chase.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    while (!isPlayer0InFront(getPosition(), movement().directionFlags, kAppearRange)) co_await qorNextFrame();
    faceTowardsPlayer(kPlayer);
    playObjSeq(t.appearLoop, 0);
    for (int32_t i = 0; i < kAppearWait; ++i) co_await qorNextFrame();
    playObjSeq(t.appear, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(t.stay0, 0);
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    const cEmDebugTamsel3Tables& t = tables();
    // The rate is local, so each entry starts at half rate in the current facing. No horizontal
    // speed is written before the first ramp: a flyer that enters within 50 of the player only
    // climbs or sinks.
    float rate = kCruiseRate * mirrorX();
    bool turned = false;
    playObjSeq(damaged != 0 ? t.stay1 : t.stay0, 0);
    for (;;) {
        const float distance = std::fabs(player0Centre().x - getPosition().x);
        // turned allows one turn per pass: it is cleared only once the player is within 50 again,
        // so a flyer still far off after its ramp keeps its course.
        if (distance >= kTurnDistance && !turned) {
            turned = true;
            faceTowardsPlayer(kPlayer);
            // The ramp towards the top rate in the new facing; the cruise keeps its last speed.
            const bool left = (movement().directionFlags & 1u) != 0;
            // From 0.5 the rate takes about four steps to 0.9, a speed of about 0.81. Turning from
            // 0.9 to -0.9 takes some 18 frames, in which the flyer slows, stops and comes back.
            while (left ? rate > -kTopRate : rate < kTopRate) {
                stepVertical();
                rate += left ? -kRateStep : kRateStep;
                setSpeed(QorObjMotion::kPositionX, rate * kRateToSpeed, QorObjMotion::kNeverEnds);
                co_await qorNextFrame();
            }
            // If the rate was already at the top, no frame has passed yet. turned is now true, so
            // the next round reaches the wait below.
            continue;
        }
        if (distance < kTurnDistance) turned = false;
        stepVertical();
        co_await qorNextFrame();
    }
    co_return;
}

// Leaving through coActionMove starts the chase afresh, with a new rate and turned cleared.
QorCo cBody::coActionAttackStop(QorTask::QorCoArgs&) {
    setSpeeds(0.0f, 0.0f);
    for (int32_t i = 0; i < kPauseFrames; ++i) co_await qorNextFrame();
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionDamage(QorTask::QorCoArgs&) {
    const cEmDebugTamsel3Tables& t = tables();
    playObjSeq(t.hitStaop, 0);
    // Back and up at equal speed, falling off as 8 / k: 8, 4, 2.67 and so on to about 0.2 at k =
    // 39.
    for (int32_t k = 1; k < kKnockBackEnd; ++k) {
        const float push = kKnockBack / static_cast<float>(k);
        setSpeeds(-push * mirrorX(), push);
        co_await qorNextFrame();
    }
    setSpeeds(0.0f, 0.0f);
    for (int32_t i = 0; i < kPauseFrames; ++i) co_await qorNextFrame();
    // Has to be set before the switch to coActionMove, which picks stay1 or stay0 by it on entry.
    damaged = 1;
    freezing().sprites = &t.damagedFreeze;
    playObjSeq(t.fat, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    for (int32_t i = 0; i < kPauseFrames; ++i) co_await qorNextFrame();
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

void cBody::burstIntoPieces() {
    if (!EmShared::hasSceneLayer(kShellLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = kOsbName;
    set.labels = tables().debris;
    set.labelCount = 3;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    param.count = 4;
    param.offsetX = 8.0f;
    param.offsetY = 8.0f;
    param.rangeX = 8.0f;
    param.rangeY = 8.0f;
    param.speedMin = 3.0f;
    param.speedMax = 5.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    // Runs before the fields below are written, so that the flyer's own position and facing stand.
    initBrokenPieceParam(origin);
    origin.position = getPosition();
    origin.flags = movement().directionFlags;
    origin.velocity = QorVec3();
    EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, param, origin);
    addToSceneLayer(pieces.get(), kShellLayer, nullptr);
}

// The position is read for both the explosion and the debris, so requestEnd comes last. Without
// layer 14 neither is made and the flyer just ends.
QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    const cEmDebugTamsel3Tables& t = tables();
    setSpeeds(0.0f, 0.0f);
    playObjSeq(damaged != 0 ? t.dead1 : t.dead0, 0);
    for (int32_t i = 0; i < kDyingFrames; ++i) co_await qorNextFrame();
    if (EmShared::hasSceneLayer(kShellLayer)) {
        EshEmDebugTamsel3::cEshEmDebugTamsel3::SPtr blast(
            new EshEmDebugTamsel3::cEshEmDebugTamsel3(getPosition(), damaged != 0 ? 1 : 0));
        addToSceneLayer(blast.get(), kShellLayer, nullptr);
    }
    burstIntoPieces();
    requestEnd();
    co_return;
}

}  // namespace EmDebugTamsel3

