/*
 * Runs a lance fighter that winds up, charges in a straight line, winds down and waits, over and
 * over. Variant a first waits for a player to be sighted, then charges to and fro, turning at
 * walls and at the end of its range. Variant b starts without looking, charges twice in a row and
 * walks backwards before it waits again, turning to a player behind it. The wind-up and wind-down
 * are shared coroutines that have to be used as a pair, because the flag between them decides the
 * pose after a thaw.
 */
#include "game/enemy/em53/cEm53.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/common/GroundSteps.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em53 {

namespace {

// These strings are the keys between registration and reading: the register functions at the end
// and the constructor must use the same ones.
constexpr const char* kShortItem = "水平方向索敵範囲(短)";
constexpr const char* kLongItem = "水平方向索敵範囲(長)";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kWaitItem = "待機時間";
constexpr const char* kDistanceItem = "突進距離";
constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kRangeItem = "セット座標からの移動範囲";
constexpr const char* kBackItem = "後退速度";
constexpr const char* kAfterFirstItem = "1回目突進成功後待機時間";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {"Em_53_a.osb", "[EM]53a スケルトンランサー", 119, {2.0f, 200}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}},
    {"Em_53_b.osb", "[EM]53b アーマードスケルトン", 120, {5.0f, 250}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 16.0f, 32.0f}};
constexpr uint32_t kCollisionLayer = 2;
constexpr uint32_t kChargeCue = 0x071fd69eu;
constexpr uint32_t kChargeBank = 0x8001u;
constexpr float kGeneratorMarginX = 32.0f;
constexpr float kGeneratorMarginY = 64.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t back = hashName("attack_Back");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cEm53::cEm53(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kDefence, kIce);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 16.0f, 28.0f);
    movement().body.skipMask = kCollisionLayer;
    const char* title = v.sheetTitle;
    // Each variant reads only what its own sheet registers: a has no back speed or second wait,
    // and b has no sight or patrol range.
    if (variant == kVariantA) {
        if (p0 == 0 || p0 == 2) sightRange = EmShared::readSheetFloat(title, kShortItem);
        if (p0 == 1 || p0 == 3) sightRange = EmShared::readSheetFloat(title, kLongItem);
        moveRange = EmShared::readSheetFloat(title, kRangeItem);
    } else {
        backSpeed = EmShared::readSheetFloat(title, kBackItem);
        waitAfterFirst = EmShared::readSheetFloat(title, kAfterFirstItem);
    }
    warningTime = EmShared::readSheetFloat(title, kWarningItem);
    waitTime = EmShared::readSheetFloat(title, kWaitItem);
    chargeDistance = EmShared::readSheetFloat(title, kDistanceItem);
    moveSpeed = EmShared::readSheetFloat(title, kSpeedItem);
    // These placements start turned round. For a they are the two that look for players on the
    // left.
    if ((variant == kVariantA && (p0 == 0 || p0 == 1)) || (variant == kVariantB && p0 == 0)) toggleFacing();
    if (variant == kVariantA && p0 == kGeneratorOption) {
        movement().outOfRangeX = kGeneratorMarginX;
        movement().outOfRangeY = kGeneratorMarginY;
    }
    facesPlayerOnLanding = false;
}

// It stands in its idle pose from the start, so that it does not fall to its floor unanimated.
void cEm53::onStartAction() {
    playObjSeq(labels().stay, 0);
    cEmStdWork::onStartAction();
}

void cEm53::startFirstAction() {
    // The patrol range of a is measured from this point, so it is taken before the first charge
    // moves the body.
    home = getPosition();
    if (variant == kVariantA)
        switchAction<&cEm53::coAppear>(this);
    else
        switchAction<&cEm53::coStay>(this);
}

// The idle and backward poses count as finished even while they play, so only the wind-up, attack
// and wind-down poses can hold up a wait.
bool cEm53::isAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == labels().stay || label == labels().back || !isObjSeqPlaying(0);
}

bool cEm53::isPlayerSighted() const {
    if (variant == kVariantB) return true;
    const int32_t option = createWord0;
    // Any other option never sights anyone, so coAppear must not wait on this for the generator
    // option.
    if (option < 0 || option > 3) return false;
    const float x = getPosition().x;
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 p;
        cWorkLinks::players().playerPosition(p, player);
        if (option <= 1 ? (0.0f < x - p.x && x - p.x <= sightRange) : p.x - x > sightRange) return true;
    }
    return false;
}

// Direction 0 faces right and 1 faces left; the wall flag of the other side is ignored.
bool cEm53::isWallAhead() const {
    if (movement().directionFlags == 0) return (movement().flags & kMoveWallRight) != 0;
    if (movement().directionFlags == 1) return (movement().flags & kMoveWallLeft) != 0;
    return false;
}

// It moves backwards, so the map is tested behind it, while the wall side follows from the sign of
// the speed. Only the movement stops: coStepBack keeps its pose until its time is up.
void cEm53::stopBackStepAtEdges(float speed) {
    const bool wall = speed > 0.0f ? (movement().flags & kMoveWallRight) != 0 : speed < 0.0f && (movement().flags & kMoveWallLeft) != 0;
    if (isMapFreeAtSide(-facingSign(), -1.0f) || wall) motion.stopPositionMoves();
}

QorCo cEm53::coAppear(QorTask::QorCoArgs&) {
    if (createWord0 != kGeneratorOption) {
        while (!isPlayerSighted()) co_await qorNextFrame();
        co_await qorNextFrame();
    }
    switchAction<&cEm53::coMoveA>(this);
    co_return;
}

// Leaves charging set, so each caller has to run coWindDown after its charge. Otherwise a later
// thaw would show the attack pose on an idle body.
QorCo cEm53::coWindUp(QorTask::QorCoArgs&) {
    charging = true;
    playObjSeq(labels().standby, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    co_await qorCall<&cEm53::waitProc>(this, warningTime);
    SePlayer se;
    playSe(se, kChargeCue, kChargeBank, 0.0f);
    playObjSeq(labels().attack, 0);
    co_return;
}

QorCo cEm53::coWindDown(QorTask::QorCoArgs&) {
    playObjSeq(labels().attackEnd, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    charging = false;
    co_return;
}

QorCo cEm53::coMoveA(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    co_await qorCall<&cEm53::coWindUp>(this);
    const float s = facingSign();
    // With the defaults 60 / 4 = 15 frames. A speed of 0 gives no time at all, and the loop below
    // is skipped.
    float chargeTime = moveSpeed != 0.0f ? chargeDistance / moveSpeed : 0.0f;
    setSpeed(QorObjMotion::kPositionX, s * moveSpeed, chargeTime);
    bool grounded = true, wall = false;
    float timer = 0.0f;
    while (timer < chargeTime) {
        timer += getDeltaTime();
        const bool onFloor = (movement().flags & kMoveOnGround) != 0;
        if (grounded && !onFloor) {
            // Off a ledge: the rest of the charge carries it on while it falls.
            chargeTime -= timer;
            setSpeed(QorObjMotion::kPositionX, s * moveSpeed, chargeTime);
            grounded = false;
        } else if (grounded && isWallAhead()) {
            // The loop is not left here: it stands at the wall in its attack pose until the time
            // has run out, and turns round only after the wind-down. Walls are looked at only
            // while it is on the floor.
            motion.stopPositionMoves();
            wall = true;
        } else if (!grounded && onFloor) {
            grounded = true;
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&cEm53::coWindDown>(this);
    const float x = getPosition().x;
    const int32_t option = createWord0;
    // Options 0 and 1 are limited only to the right, 2 and 3 only to the left; on the other side
    // only a wall turns it. With home at 1000 and a range of 432, it turns after a charge that
    // ends at 1432 or beyond. A full charge of 60 overshoots that line by less than 60, so the
    // next one brings it back inside and does not turn it again.
    const bool patrolEnd = ((option == 0 || option == 1) && x >= home.x + moveRange) ||
                           ((option == 2 || option == 3) && x <= home.x - moveRange);
    if (wall || patrolEnd) toggleFacing();
    switchAction<&cEm53::coStay>(this);
    co_return;
}

QorCo cEm53::coStepBack(QorTask::QorCoArgs&) {
    // Twice the charge distance makes up for both charges: 2 * 40 / 1.25 = 64 frames for 80 units.
    // The length is the same when the first charge was blocked and the second left out.
    const float backTime = backSpeed != 0.0f ? 2.0f * chargeDistance / backSpeed : 0.0f;
    const float speed = -(facingSign() * backSpeed);
    motion.stopPositionMoves();
    setSpeed(QorObjMotion::kPositionX, speed, backTime);
    playObjSeq(labels().back, 0);
    float timer = 0.0f;
    while (!stepTimer(*this, backTime, timer)) {
        stopBackStepAtEdges(speed);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm53::coStay(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    co_await qorCall<&cEm53::waitProc>(this, waitTime);
    if (variant == kVariantA) {
        switchAction<&cEm53::coMoveA>(this);
        co_return;
    }
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        uint32_t toward = 0;
        getDirectionToPlayer(toward, player);
        // A player it already faces is passed over, so with one in front and one behind it turns
        // to the one behind. The step back then leads away from that player and gives the charge
        // room; the break allows only one such turn in a wait.
        if (toward == movement().directionFlags) continue;
        faceTowardsPlayer(player);
        co_await qorCall<&cEm53::coStepBack>(this);
        break;
    }
    switchAction<&cEm53::coMoveB>(this);
    co_return;
}

QorCo cEm53::coMoveB(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    co_await qorCall<&cEm53::coWindUp>(this);
    // Taken once and used for both charges, which therefore go the same way even if the player has
    // moved past it in between.
    const float s = facingSign();
    const float chargeTime = moveSpeed != 0.0f ? chargeDistance / moveSpeed : 0.0f;
    setSpeed(QorObjMotion::kPositionX, s * moveSpeed, chargeTime);
    bool blocked = false;
    float timer = 0.0f;
    while (!stepTimer(*this, chargeTime, timer)) {
        // Unlike a, it also stops where the map is free ahead and does not charge off a ledge. A
        // stop in the first charge cancels the second; the time still runs to its end, 40 / 5 = 8
        // frames.
        if (isWallAhead() || isMapFreeAtSide(s, -1.0f)) {
            motion.stopPositionMoves();
            blocked = true;
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&cEm53::coWindDown>(this);
    if (!blocked) {
        playObjSeq(labels().stay, 0);
        co_await qorCall<&cEm53::waitProc>(this, waitAfterFirst);
        co_await qorCall<&cEm53::coWindUp>(this);
        setSpeed(QorObjMotion::kPositionX, s * moveSpeed, chargeTime);
        timer = 0.0f;
        while (timer < chargeTime) {
            timer += getDeltaTime();
            if (isWallAhead() || isMapFreeAtSide(s, -1.0f)) motion.stopPositionMoves();
            co_await qorNextFrame();
        }
        co_await qorCall<&cEm53::coWindDown>(this);
    }
    switchAction<&cEm53::coBackWalk>(this);
    co_return;
}

QorCo cEm53::coBackWalk(QorTask::QorCoArgs&) {
    // The facing is kept during the walk back; coStay decides on a turn after its wait.
    co_await qorCall<&cEm53::coStepBack>(this);
    switchAction<&cEm53::coStay>(this);
    co_return;
}

// The pose that was showing before the freeze is not remembered. Anywhere between wind-up and
// wind-down the attack pose is taken, and the idle pose otherwise.
void cEm53::onFreezeEnd() { playObjSeq(charging ? labels().attack : labels().stay, 0); }

}  // namespace Em53

using Em53::cEm53;

void registerEm53aParamSheet() {
    EmShared::registerFloatSheet(Em53::kVariants[0].sheetTitle,
                                 {{Em53::kShortItem, 176.0f}, {Em53::kLongItem, 260.0f}, {Em53::kWarningItem, 5.0f},
                                  {Em53::kWaitItem, 20.0f}, {Em53::kDistanceItem, 60.0f}, {Em53::kSpeedItem, 4.0f},
                                  {Em53::kRangeItem, 432.0f}});
}
// An item added here has an effect only if the constructor reads it in its branch for b or in the
// part both variants share.
void registerEm53bParamSheet() {
    EmShared::registerFloatSheet(Em53::kVariants[1].sheetTitle,
                                 {{Em53::kWarningItem, 6.0f}, {Em53::kWaitItem, 55.0f}, {Em53::kDistanceItem, 40.0f},
                                  {Em53::kSpeedItem, 5.0f}, {Em53::kBackItem, 1.25f}, {Em53::kAfterFirstItem, 5.0f}});
}
