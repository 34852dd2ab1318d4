/*
 * Runs an enemy that hides until a player enters a distance band, then alternates straight dashes
 * with rests. The constructor picks a row of kVariants and reads its tuning sheet; onStartAction
 * then starts a chain of coroutines, coOnCreate to coAppear to coMove, after which coMove and
 * coSearching hand over to each other until onDead. They share target, which coAppear and
 * coSearching write and coMove reads for the facing, the dash angle and the shot. The functions at
 * the end register the sheets' default values under the names that readParams looks up.
 */
#include "game/enemy/em38/cEm38.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em38 {

namespace {

constexpr const char* kSideMinItem = "左向き/右向き最小索敵範囲";
constexpr const char* kSideMaxItem = "左向き/右向き最大索敵範囲";
constexpr const char* kUpDownMinItem = "上向き/下向き最小索敵範囲";
constexpr const char* kUpDownMaxItem = "上向き/下向き最大索敵範囲";
constexpr const char* kShowItem = "出現時間";
constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kDistanceItem = "毎回移動距離";
constexpr const char* kRestItem = "移動後硬直時間";
constexpr const char* kOmenItem = "シェル発射予兆時間";
constexpr const char* kShotSpeedItem = "シェル弾速";

using Variant = EmShared::VariantRecord;
// Indexed by kVariantA, kVariantB and kVariantC without a range check, so the rows must keep the
// order of those constants.
constexpr Variant kVariants[3] = {
    {"Em_38_a.osb", "[EM]38a 屈折ホーミングザコ(通常)", 77, {0.1f, 100}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}},
    {"Em_38_b.osb", "[EM]38b 屈折ホーミングザコ(防御)", 78, {0.1f, 150}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}},
    {"Em_38_c.osb", "[EM]38c 屈折ホーミングザコ(攻撃)", 79, {0.1f, 200}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
constexpr uint32_t kCollisionLayer = 0x00020000u;
constexpr int32_t kRenderPass = 24;
constexpr float kGeneratorMargin = 32.0f;
constexpr uint32_t kAppearCue = 0x5ecb316du, kDashCue = 0xac31c7d8u, kCueBank = 0x8001u;
constexpr uint32_t kShotCue = 0xe59147c0u, kShotBank = 0x8003u;
constexpr uint32_t kLastShotKey = 4;
constexpr float kPi = 3.14159265358979f;

constexpr HitParam::LifeRecord kShotLife = {0.0f, 0};
constexpr HitParam::AttackEntry kShotAttack = {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
// The defending flyer's second entry answers to the boxes of its guarding pose.
const HitParam::DefenceEntry kDefenceB[2] = {EmShared::plainDefence(), [] {
                                                 HitParam::DefenceEntry d = EmShared::plainDefence();
                                                 d.flags = 12;
                                                 return d;
                                             }()};
const HitParam::DefenceEntry kShotDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// The names are hashed once, on the first call of labels(); after that, labels are compared as
// plain integers.
struct Labels {
    uint32_t appearLoop = hashName("appear_loop");
    uint32_t appear = hashName("appear");
    uint32_t stay = hashName("stay");
    uint32_t move = hashName("move");
    uint32_t attack = hashName("attack");
    uint32_t disappear = hashName("disappear");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

float degrees(float radians) { return radians * 180.0f / kPi; }
float radians(float degrees) { return degrees * kPi / 180.0f; }

// Keeps the angle from straight up 10 degrees clear of both axes; straight up goes left.
float snapAngle(float a) {
    // The angle comes from atan2(x, y): 0 is up, 90 right and -90 left. 5 becomes 10 and -175
    // becomes -170, while 45 passes unchanged. An angle exactly on an axis falls to a fixed side:
    // 0 gives -10, 90 gives 80, -90 gives -100 and 180 gives 170.
    if (a > 0.0f && a <= 10.0f) return 10.0f;
    if (a > 80.0f && a <= 90.0f) return 80.0f;
    if (a > 90.0f && a <= 100.0f) return 100.0f;
    if (a > 170.0f) return 170.0f;
    if (a >= -10.0f && a <= 0.0f) return -10.0f;
    if (a > -90.0f && a <= -80.0f) return -80.0f;
    if (a > -100.0f && a <= -90.0f) return -100.0f;
    if (a <= -170.0f) return -170.0f;
    return a;
}

}  // namespace

cEm38::cEm38(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    setHitRecords(v.life, v.attack, kDefence, kIce);
    // Comes after setHitRecords, which hands the single plain entry to each variant, so that the
    // table of two is the one that stands.
    if (variant == kVariantB) hits().params->setDefenceTable(kDefenceB, 2);
    movement().centerOffset = QorVec3(0.0f, 0.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kCollisionLayer};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    readParams();
    clearOffsetPoint();
    // Option 0 is the one that watches the left side (see isTargetInRange), hence the turn.
    if (p0 == 0) toggleFacing();
    if (p0 == kShownOption) {
        movement().outOfRangeX = kGeneratorMargin;
        movement().outOfRangeY = kGeneratorMargin;
    }
}

// With kShownOption no band is read and both limits stay 0; coAppear skips the range test in that
// case.
void cEm38::readParams() {
    const char* t = kVariants[variant].sheetTitle;
    const int32_t option = createWord0;
    if (option == 0 || option == 1) {
        bandMin = EmShared::readSheetFloat(t, kSideMinItem);
        bandMax = EmShared::readSheetFloat(t, kSideMaxItem);
    } else if (option == 2 || option == 3) {
        bandMin = EmShared::readSheetFloat(t, kUpDownMinItem);
        bandMax = EmShared::readSheetFloat(t, kUpDownMaxItem);
    }
    showTime = EmShared::readSheetFloat(t, kShowItem);
    moveSpeed = EmShared::readSheetFloat(t, kSpeedItem);
    moveDistance = EmShared::readSheetFloat(t, kDistanceItem);
    restTime = EmShared::readSheetFloat(t, kRestItem);
    if (variant == kVariantC) {
        shotOmenTime = EmShared::readSheetFloat(t, kOmenItem);
        shotSpeed = EmShared::readSheetFloat(t, kShotSpeedItem);
        // Keeps the shot inside the rest. With a rest of 30 and an omen of 40, the loop in coMove
        // would end before the omen was reached; cut to 30, the shot still goes off in the last
        // pass.
        if (restTime < shotOmenTime) shotOmenTime = restTime;
    }
}

bool cEm38::isTargetInRange(uint32_t player) {
    QorVec3 c, e;
    cWorkLinks::players().playerCenter(c, player);
    getCenter(e);
    float d = 0.0f;
    switch (createWord0) {
    case 0: d = e.x - c.x; break;
    case 1: d = c.x - e.x; break;
    case 2: d = c.y - e.y; break;
    case 3: d = e.y - c.y; break;
    default: return false;
    }
    // A player on the unwatched side gives a negative distance and fails a positive bandMin. With
    // the default 40 to 142 and option 0, an enemy at x 200 sees a player at x 160 (distance 40)
    // but not one at x 58 (distance 142).
    return bandMin <= d && d < bandMax;
}

QorVec3 cEm38::getAimDirection(uint32_t player) {
    QorVec3 c, e;
    cWorkLinks::players().playerCenter(c, player);
    getCenter(e);
    const QorVec3 v = QorVec3(c.x - e.x, c.y - e.y, c.z - e.z).normalized();
    float a = 0.0f;
    // With no direction to take an angle from, the facing decides: 100 or -100 degrees, sideways
    // and slightly down. Other flag values give a zero vector, and so a dash that goes nowhere.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
        if (movement().directionFlags == 0) a = 100.0f;
        else if (movement().directionFlags == 1) a = -100.0f;
        else return QorVec3();
    } else {
        // A player 30 to the right and 30 up is at 45 degrees and is aimed at exactly; one 30 to
        // the right and 2 up is at about 86, which becomes 80.
        a = snapAngle(degrees(std::atan2(v.x, v.y)));
    }
    return QorVec3(std::sin(radians(a)), std::cos(radians(a)), 0.0f);
}

// Stay and move count as done even while they play, so a wait that meets one of them ends.
bool cEm38::isAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == labels().stay || label == labels().move || !isObjSeqPlaying(0);
}

// Rounds to the nearest whole frame: 80 / 1.3 is 61.5 and gives 62. A speed of 0 gives 0 frames
// instead of a division by zero.
float cEm38::dashFrames() const { return moveSpeed != 0.0f ? std::floor(moveDistance / moveSpeed + 0.5f) : 0.0f; }

void cEm38::onStartAction() { switchAction<&cEm38::coOnCreate>(this); }

QorCo cEm38::coOnCreate(QorTask::QorCoArgs&) {
    switchAction<&cEm38::coAppear>(this);
    co_return;
}

QorCo cEm38::coAppear(QorTask::QorCoArgs&) {
    // With kShownOption the search is passed over and target keeps its initial 0; the first turn
    // towards a player is then the one in coMove.
    bool shown = createWord0 == kShownOption;
    while (!shown) {
        // Both players are looked at in the one frame: when both qualify, player 1 is kept.
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player) || !isTargetInRange(player)) continue;
            target = player;
            faceTowardsPlayer(player);
            shown = true;
        }
        if (!shown) co_await qorNextFrame();
    }
    SePlayer se;
    playSe(se, kAppearCue, kCueBank, 0.0f);
    playObjSeq(labels().appearLoop, 0);
    co_await qorCall<&cEm38::waitProc>(this, showTime);
    playObjSeq(labels().appear, 0);
    // The constructor cleared the offset point; it is set only here, once showTime has run out.
    setAimPointAtCentre();
    while (!isAnimationDone()) co_await qorNextFrame();
    switchAction<&cEm38::coMove>(this);
    co_return;
}

QorCo cEm38::coMove(QorTask::QorCoArgs&) {
    faceTowardsPlayer(target);
    playObjSeq(labels().move, 0);
    // The angle is taken once for each dash, so a player who moves meanwhile is not followed until
    // the next one.
    const QorVec3 v = getAimDirection(target);
    const float frames = dashFrames();
    // Only the size of v.x is used: the sign comes from the facing, so faceTowardsPlayer has to
    // run first. At 45 degrees and speed 1.3 each axis gets about 0.92.
    setSpeed(QorObjMotion::kPositionX, std::fabs(v.x) * moveSpeed * facingSign(), frames);
    setSpeed(QorObjMotion::kPositionY, v.y * moveSpeed, frames);
    playObjSeq(labels().move, 0);
    if (variant == kVariantB) {
        SePlayer se;
        playSe(se, kDashCue, kCueBank, 0.0f);
    }
    co_await qorCall<&cEm38::waitProc>(this, frames);
    motion.stopPositionMoves();
    playObjSeq(labels().stay, 0);
    float rest = 0.0f;
    // Variants a and b start with the flag set, which keeps them out of the firing branch.
    bool fired = variant != kVariantC;
    while (restTime > rest) {
        rest += getDeltaTime();
        if (!fired && rest >= shotOmenTime) {
            fired = true;
            // The keys run 1, 2, 3, 4, 0 and round again. The count moves on even when fireShot
            // then finds the enemy off screen and fires nothing.
            shotCounter = shotCounter > 3 ? 0 : shotCounter + 1;
            QorVec3 c, e;
            cWorkLinks::players().playerCenter(c, target);
            getCenter(e);
            const QorVec3 aim = QorVec3(c.x - e.x, c.y - e.y, c.z - e.z).normalized();
            // fireShot passes the side as directionFlags, so the turn must come before it. The aim
            // itself is not snapped as the dash's is.
            faceTowardsPlayer(target);
            playObjSeq(labels().attack, 0);
            fireShot(shotCounter, aim);
        }
        co_await qorNextFrame();
    }
    switchAction<&cEm38::coSearching>(this);
    co_return;
}

// Does nothing, sound included, while the enemy is outside the screen range. The horizontal speed
// goes in unsigned and the vertical one signed: an aim of (-0.6, -0.8) at speed 1.4 gives 0.84 and
// -1.12.
void cEm38::fireShot(uint32_t key, const QorVec3& aim) {
    if (!isInScreenRange(getPosition())) return;
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kVariants[kVariantC].osbName;
    p.renderPass = 16;
    p.moveAnim = labels().shell;
    p.endAnim = labels().shellEnd;
    p.action = 2;
    p.param[0] = shotSpeed * std::fabs(aim.x);
    p.param[1] = shotSpeed * aim.y;
    p.lifeTime = cEshStdParam::kForever;
    p.lifeRecord = &kShotLife;
    p.attackRecord = &kShotAttack;
    p.defenceRecord = &kShotDefence;
    p.hitEffectCategory = 0;
    p.hitEffectIndex = kHitSpark;
    p.deadEffectCategory = 0;
    p.deadEffectIndex = kDeadSpark;
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    QorVec3 centre;
    getCenter(centre);
    fireStdShell(key, p, centre, movement().directionFlags);
}

QorCo cEm38::coSearching(QorTask::QorCoArgs&) {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // When no player is listed the old target stays, so coMove still has an index to aim at.
    if (order.count >= 1) target = order.player[0];
    switchAction<&cEm38::coMove>(this);
    co_return;
}

void cEm38::onHitTarget(AttackInfo& info) {
    cEmStdWork::onHitTarget(info);
    // Reaches onDead without taking any life here; coOnDestroy tells this end from a defeat by the
    // life that is left.
    if (variant == kVariantA) onDead();
}

void cEm38::onFreezeEnd() { playObjSeq(labels().stay, 0); }

void cEm38::onDead() {
    // The bit goes off before the action changes, so it is already clear while the disappear
    // animation plays.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm38::coOnDestroy>(this);
}

QorCo cEm38::coOnDestroy(QorTask::QorCoArgs&) {
    if (hits().params->life > 0.0f) {
        // The kamikaze's own touch: it vanishes, never to come back, but earns nothing.
        motion.stopPositionMoves();
        playObjSeq(labels().disappear, 0);
        while (!isAnimationDone()) co_await qorNextFrame();
        markDefeated();
        requestEnd();
        co_return;
    }
    dieNow();
    co_return;
}

}  // namespace Em38

using Em38::cEm38;

namespace {

// Speed, distance and rest are what the variants differ in. Only c also gets the two shell items,
// the same split as in readParams.
void registerEm38Sheet(int32_t variant, float speed, float distance, float rest) {
    const char* t = Em38::kVariants[variant].sheetTitle;
    if (variant == cEm38::kVariantC) {
        EmShared::registerFloatSheet(t, {{Em38::kSideMinItem, 40.0f}, {Em38::kSideMaxItem, 142.0f},
                                         {Em38::kUpDownMinItem, 72.0f}, {Em38::kUpDownMaxItem, 96.0f},
                                         {Em38::kShowItem, 30.0f}, {Em38::kSpeedItem, speed},
                                         {Em38::kDistanceItem, distance}, {Em38::kRestItem, rest},
                                         {Em38::kOmenItem, 40.0f}, {Em38::kShotSpeedItem, 1.4f}});
        return;
    }
    EmShared::registerFloatSheet(t, {{Em38::kSideMinItem, 40.0f}, {Em38::kSideMaxItem, 142.0f},
                                     {Em38::kUpDownMinItem, 72.0f}, {Em38::kUpDownMaxItem, 96.0f},
                                     {Em38::kShowItem, 30.0f}, {Em38::kSpeedItem, speed},
                                     {Em38::kDistanceItem, distance}, {Em38::kRestItem, rest}});
}

}  // namespace

void registerEm38aParamSheet() { registerEm38Sheet(cEm38::kVariantA, 1.3f, 80.0f, 20.0f); }
void registerEm38bParamSheet() { registerEm38Sheet(cEm38::kVariantB, 1.5f, 96.0f, 90.0f); }
void registerEm38cParamSheet() { registerEm38Sheet(cEm38::kVariantC, 1.3f, 64.0f, 90.0f); }
