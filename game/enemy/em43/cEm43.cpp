/*
 * Runs a standing bomb thrower as a chain of coroutine actions linked by switchAction: drop to the
 * floor, watch, attack, watch again. The constructor makes the bomb up front and keeps a weak link
 * to it; bombOut marks it as launched and blocks a second throw until coAttack sees it inactive.
 * Tuning values live in a named sheet: the register functions at the end supply defaults, and
 * readParams copies the values into fields and hands two of them on to the bomb. onDead cuts into
 * the chain from outside and switches to the death action, which keeps the enemy hidden until its
 * bomb is done.
 */
#include "game/enemy/em43/cEm43.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em43 {

namespace {

// These names are the keys of the parameter sheet. registerEm43Sheet and readParams must use the
// same constant for a value, or the default and the read would miss each other.
constexpr const char* kRangeItem = "水平方向索敵範囲";
constexpr const char* kWindUpItem = "攻撃予兆時間";
constexpr const char* kRecoverItem = "攻撃硬直時間";
constexpr const char* kMinItem = "シェル水平方向最小距離";
constexpr const char* kMaxItem = "シェル水平方向最大距離";
constexpr const char* kOffsetItem = "シェル水平方向着弾点オフセット";
constexpr const char* kFlightItem = "シェル着弾時間";
constexpr const char* kHeightItem = "シェル高さ";

// The times here serve as sheet defaults; the running enemy uses the fields filled by readParams.
// A variant's index in kVariants is its variantIndex, so the order must match kVariantA and
// kVariantB.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float recoverTime;
    float flightTime;
};
constexpr Variant kVariants[2] = {
    {"Em_43_a.osb", "[EM]43a ヒドゥンボマー", 86, {5.0f, 250}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 120.0f, 40.0f},
    {"Em_43_b.osb", "[EM]43b ヒドゥンボマー亜種", 87, {6.0f, 350}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 90.0f, 32.0f},
};

// Standing, the ice is low; from the wind-up until it stands again, tall.
constexpr cHitWork::FreezeBox kStandIce[1] = {{0.0f, 8.0f, 32.0f, 16.0f}};
constexpr cHitWork::FreezeBox kAttackIce[1] = {{0.0f, 16.0f, 32.0f, 32.0f}};
constexpr uint32_t kCollisionLayer = 2;
constexpr uint32_t kCueBank = 0x8003u;
constexpr uint32_t kWindUpCue = 0xfdd4cd13u;
constexpr uint32_t kThrowCue = 0xc18f8fa8u;
constexpr int32_t kShellLayer = 14;
// The bomb leaves the hand behind and above the feet.
constexpr float kHandBack = 16.0f;
constexpr float kHandHeight = 16.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();

// Entry 0 is the idle ice, entry 1 the ice for an attack. freezing().sprites is pointed straight
// at these entries, so the table has to outlive the enemies.
const cHitWork::FreezeSpriteEntry kIce[2] = {EmShared::solidIce(kStandIce, 1), EmShared::solidIceSecondLabels(kAttackIce, 1)};

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t dead = hashName("fragment_dead");
    uint32_t pieces[4] = {hashName("fragment1"), hashName("fragment2"), hashName("fragment3"), hashName("fragment4")};
};
// Built on the first call, so the names are hashed once and the returned reference stays valid for
// code that keeps a pointer into it.
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cEm43::cEm43(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    // The turn comes before the bomb is made, because the bomb is given the direction flags as
    // they stand then.
    if (p0 == 0 || p0 == 2) toggleFacing();
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kDefence, kIce[0]);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 32.0f, 16.0f);
    offerCentreAsTarget();
    movement().body.skipMask = kCollisionLayer;
    QorVec3 centre;
    getCenter(centre);
    Em43Esh::cEm43Esh::SPtr made(new Em43Esh::cEm43Esh(centre, movement().directionFlags, variant, p1, p2, p3,
                                                       static_cast<int32_t>(drawLayer)));
    if (EmShared::hasSceneLayer(kShellLayer)) addToSceneLayer(made.get(), kShellLayer, nullptr);
    // The link has to be set before readParams, which reaches the bomb through it to pass on
    // height and flight time. It is weak and does not keep the bomb alive; the local pointer does
    // so until the constructor ends.
    bombLink.assign(made.get());
    readParams();
}

cEm43::~cEm43() {
    // The idle bomb belongs to this bomber alone: left behind, one more would pile up with every
    // placement that comes back.
    if (Em43Esh::cEm43Esh* left = bomb()) left->requestEnd();
}

void cEm43::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    searchRange = EmShared::readSheetFloat(title, kRangeItem);
    windUpTime = EmShared::readSheetFloat(title, kWindUpItem);
    recoverTime = EmShared::readSheetFloat(title, kRecoverItem);
    minDistance = EmShared::readSheetFloat(title, kMinItem);
    maxDistance = EmShared::readSheetFloat(title, kMaxItem);
    distanceOffset = EmShared::readSheetFloat(title, kOffsetItem);
    flightTime = EmShared::readSheetFloat(title, kFlightItem);
    arcHeight = EmShared::readSheetFloat(title, kHeightItem);
    if (Em43Esh::cEm43Esh* shell = bomb()) {
        shell->height = arcHeight;
        shell->flightTime = flightTime;
    }
}

int32_t cEm43::watchedSide() const {
    switch (createWord0) {
    case 0: return 0;
    case 1: return 1;
    case 2:
    case 3: return 2;
    default: return 3;
    }
}

// Only the horizontal distance counts, and it must be above zero: with a range of 160 and the left
// side watched from x 200, a player at 40 is seen, while one at 200 or 30 is not. Side 2 is first
// turned into left or right from the current facing.
bool cEm43::isPlayerInRange(uint32_t player) {
    int32_t side = watchedSide();
    if (side == 3) return false;
    if (side == 2) side = (movement().directionFlags & 1u) != 0 ? 0 : 1;
    QorVec3 p, c;
    cWorkLinks::players().playerCenter(p, player);
    getCenter(c);
    const float ahead = side == 0 ? c.x - p.x : p.x - c.x;
    return ahead > 0.0f && ahead <= searchRange;
}

// The idle label counts as settled even while it plays, so a wait for the throwing motion also
// ends when onFreezeEnd has put the idle pose in its place.
bool cEm43::isMotionSettled() const { return getObjSeqLabel(0) == labels().stay || !isObjSeqPlaying(0); }

// Returns false without changing anything when the bomb is already out, gone, or the bomber is off
// screen, so the caller can simply try again next frame.
bool cEm43::throwBomb(float distance) {
    Em43Esh::cEm43Esh* shell = bomb();
    if (bombOut || shell == nullptr || !isInScreenRange(getPosition())) return false;
    // With the defaults 28, 16 and 144, a player 100 away gives a reach of 128, and one 130 away
    // gives 158, cut to 144. The minimum must not exceed the maximum, since std::clamp is
    // undefined then.
    const float reach = std::clamp(distance + distanceOffset, minDistance, maxDistance);
    const float sign = facingSign();
    shell->launch(getPosition() + QorVec3(-kHandBack * sign, kHandHeight, 0.0f), reach, sign);
    bombOut = true;
    return true;
}

void cEm43::onFreezeEnd() { playObjSeq(labels().stay, 0); }

void cEm43::onDead() {
    // Killed while frozen, it skips both the death motion and the burst into pieces.
    if (isFrozen()) deathAnimation = false;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm43::coOnDestroy>(this);
}

void cEm43::onStartAction() { switchAction<&cEm43::coOnCreate>(this); }

// It stands in its idle pose while it drops to its floor, and keeps its facing there; gravity is
// needed for that drop alone.
QorCo cEm43::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    movement().flags |= kMoveGravity;
    while (!isOnGround()) co_await qorNextFrame();
    movement().flags &= ~kMoveGravity;
    switchAction<&cEm43::coStay>(this);
    co_return;
}

QorCo cEm43::coStay(QorTask::QorCoArgs&) {
    for (;;) {
        cWorkLinks::players().sortPlayersByLife(order);
        // With two or more players in the order, the first by life is preferred and attacked at
        // once. Failing that, players 0 and 1 are tried by index, and a hit there starts the
        // attack one frame later.
        if (order.count >= 2 && EmShared::isQualifyingPlayer(order.player[0]) && isPlayerInRange(order.player[0])) {
            target = order.player[0];
            switchAction<&cEm43::coAttack>(this);
            co_return;
        }
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player) || !isPlayerInRange(player)) continue;
            target = player;
            co_await qorNextFrame();
            switchAction<&cEm43::coAttack>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm43::coAttack(QorTask::QorCoArgs&) {
    // The tall ice is chosen before the wind-up begins and swapped back once the throwing motion
    // has settled, so a freeze in between gets the box that fits the pose.
    freezing().sprites = &kIce[1];
    SePlayer se;
    playSe(se, kWindUpCue, kCueBank, 0.0f);
    playObjSeq(labels().standby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), windUpTime);
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, target);
    // Measured after the wind-up, so the throw goes by where the target stands now and not where
    // it was first seen. Retries in the loop below keep this same distance.
    const float distance = std::fabs(getPosition().x - centre.x);
    while (!throwBomb(distance)) co_await qorNextFrame();
    playSe(se, kThrowCue, kCueBank, 0.0f);
    playObjSeq(labels().attack, 0);
    while (!isMotionSettled()) co_await qorNextFrame();
    freezing().sprites = &kIce[0];
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoverTime);
    for (;;) {
        Em43Esh::cEm43Esh* shell = bomb();
        if (shell == nullptr) break;
        // bombOut is cleared here and nowhere else in the attack, after the recovery time has also
        // passed; without it throwBomb would refuse the next throw.
        if (!shell->isActive()) {
            bombOut = false;
            break;
        }
        co_await qorNextFrame();
    }
    // Just the placements that watch the side they face turn to a player; 0 and 1 have a fixed
    // side and keep their facing. With an empty order the last target is used.
    if (createWord0 == 2 || createWord0 == 3) {
        cWorkLinks::players().sortPlayersByLife(order);
        if (order.count == 0) faceTowardsPlayer(target);
        else if (EmShared::isQualifyingPlayer(order.player[0])) faceTowardsPlayer(order.player[0]);
    }
    switchAction<&cEm43::coStay>(this);
    co_return;
}

void cEm43::burstIntoPieces() {
    if (!EmShared::hasSceneLayer(kShellLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = kVariants[kVariantB].osbName;
    set.labels = labels().pieces;
    set.labelCount = 4;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    param.count = 8;
    param.speedMin = 2.0f;
    param.speedMax = 4.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    getCenter(origin.position);
    // The sign goes through int32_t because converting a negative float straight to an unsigned
    // type is undefined; facing left, -1 becomes 0xffffffff.
    origin.flags = static_cast<uint32_t>(static_cast<int32_t>(facingSign()));
    origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    addToSceneLayer(burst.get(), kShellLayer, nullptr);
}

QorCo cEm43::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    if (deathAnimation) {
        if (variant == kVariantA) {
            playObjSeq(labels().dead, 0);
            while (!isMotionSettled()) co_await qorNextFrame();
        } else {
            burstIntoPieces();
        }
    }
    // Hidden but kept in being until endOnceShellRests agrees. The destructor asks the bomb to
    // end, so leaving earlier would cut off a bomb still in flight.
    visible = 0;
    while (!EmShared::endOnceShellRests(*this, bomb(), bombOut)) co_await qorNextFrame();
    co_return;
}

}  // namespace Em43

namespace {
// The variants share these defaults except for recovery and flight time: 120 and 40 for a, 90 and
// 32 for b.
void registerEm43Sheet(const Em43::Variant& v) {
    EmShared::registerFloatSheet(v.sheetTitle, {{Em43::kRangeItem, 160.0f}, {Em43::kWindUpItem, 30.0f},
                                                {Em43::kRecoverItem, v.recoverTime}, {Em43::kMinItem, 16.0f},
                                                {Em43::kMaxItem, 144.0f}, {Em43::kOffsetItem, 28.0f},
                                                {Em43::kFlightItem, v.flightTime}, {Em43::kHeightItem, 48.0f}});
}
}  // namespace

void registerEm43aParamSheet() { registerEm43Sheet(Em43::kVariants[0]); }
void registerEm43bParamSheet() { registerEm43Sheet(Em43::kVariants[1]); }
