/*
 * Runs the enemy as a chain of coroutine actions, each of which ends by switching to the next:
 * appear when a qualifying player is sensed, follow sideways, drop, then either send waves along
 * the floor or climb back. The members carry what one action leaves for another, such as the
 * target, the height to return to and the direction of the last hit. The airborne flag picks the
 * frozen render pass and the pose after a thaw, so it has to change together with the ice sprites
 * and the render pass. Tuning values are read from a parameter sheet by the same titles and item
 * names that the register functions at the end use.
 */
#include "game/enemy/em52/cEm52.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/common/GroundSteps.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em52 {

namespace {

// The sheet's items in order; sheet b holds the first 17.
constexpr const char* kItems[22] = {
    "最小索敵範囲(感知レンジ:短い)", "最大索敵範囲(感知レンジ:短い)", "最小索敵範囲(感知レンジ:長い)",
    "最大索敵範囲(感知レンジ:長い)", "登場後待機時間",                 "追尾移動時間",
    "追尾移動-加速補正距離",          "追尾移動-加速補正系数",           "追尾移動-加速度",
    "追尾移動-最大速度",              "壁と衝突する時-補正移動距離",     "壁と衝突する時-補正移動時間",
    "攻撃予兆時間",                   "攻撃硬直時間",                   "落下加速度",
    "落下最大速度",                   "攻撃空振り時上昇速度",           "地面走り弾発射予兆時間",
    "地面走り弾発射硬直時間",         "地面走り弾の本数",               "地面走り弾発生座標の水平方向オフセット",
    "地面走り弾の生成間隔時間"};
// An index into both kItems and the defaults. This item alone is read with readSheetInt and
// registered with its flag set, so the number must follow the item if the list is reordered.
constexpr int kShotCountItem = 19;

// The defaults run parallel to kItems, and only the first itemCount of them are registered. The
// entries b leaves out are zero, and the constructor does not read those items for b.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    HitParam::AttackEntry shellAttack;
    float landingShellLife;
    float defaults[22];
    int itemCount;
};
// Indexed by kVariantA and kVariantB, so the two rows must keep this order.
constexpr Variant kVariants[2] = {
    {"Em_52_a.osb", "[EM]52a ブラッドブリンガー", 105, {9.0f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}, 16.0f,
     {144, 160, 0, 392, 15, 150, 64, 0.45f, 0.25f, 3.5f, 16, 24, 20, 30, 0.5f, 7, 1.75f, 60, 60, 5, 16, 6}, 22},
    {"Em_52_b.osb", "[EM]52b カースボルグ", 106, {9.0f, 350}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f},
     {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}, 23.0f,
     {144, 160, 0, 392, 15, 150, 64, 0.45f, 0.25f, 3.5f, 16, 24, 15, 60, 0.5f, 7, 1.75f}, 17},
};

constexpr HitParam::LifeRecord kShellLife = {0.0f, 0};
constexpr cHitWork::FreezeBox kLandedIceBoxes[1] = {{0.0f, 32.0f, 16.0f, 64.0f}};
constexpr float kLandedBox[4] = {0.0f, 45.0f, 20.0f, 4.0f};
constexpr uint32_t kLandedBoxFlags = 0x00030000u;
constexpr uint32_t kAppearCue = 0x43d65717u, kAppearBank = 0x8003u;
constexpr uint32_t kLandCue = 0xc63a3a82u, kGroundWaveCue = 0xd4a18530u, kCueBank = 0x8001u;
constexpr int32_t kPieceLayer = 14;
constexpr uint32_t kLandedRenderPass = 6, kHoverRenderPass = 16;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const HitParam::DefenceEntry kShellDefence = [] {
    HitParam::DefenceEntry d = EmShared::plainDefence();
    d.hitStopFactor = 0.0f;
    return d;
}();

struct Labels {
    uint32_t appear = hashName("appear"), stay0 = hashName("stay0"), stay1 = hashName("stay1");
    uint32_t standby = hashName("attack_standby"), attack = hashName("attack"), attackEnd = hashName("attack_end");
    uint32_t groundStandby = hashName("grandattack_standby"), groundAttack = hashName("grandattack");
    uint32_t reset = hashName("reset"), shell = hashName("shell"), groundShell = hashName("grandshell");
    uint32_t fragments[4] = {hashName("fragment0"), hashName("fragment1"), hashName("fragment2"), hashName("fragment3")};
};
// The names are hashed at the first call and the table then lives as long as the program, which is
// why breakIntoPieces can hand out a plain pointer to the fragment labels.
const Labels& labels() {
    static const Labels l;
    return l;
}

// Takes the common solid ice and puts in this enemy's own pair of labels. The boxes go in by
// pointer, so pass an array with static lifetime, as kLandedIceBoxes is.
cHitWork::FreezeSpriteEntry iceOf(const cHitWork::FreezeBox* boxes, uint32_t count, const char* freeze,
                                  const char* blink) {
    cHitWork::FreezeSpriteEntry e = EmShared::solidIce(boxes, count);
    e.freezeLabel = hashName(freeze);
    e.blinkLabel = hashName(blink);
    return e;
}
const cHitWork::FreezeSpriteEntry kHoverIce = iceOf(nullptr, 0, "frozen0", "frozen1");
const cHitWork::FreezeSpriteEntry kLandedIce = iceOf(kLandedIceBoxes, 1, "frozen2", "frozen3");

// The input must not be the zero vector, since the length is a divisor. (1, 1) gives about (0.707,
// 0.707).
QorVec3 unit(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    return QorVec3(x / length, y / length, 0.0f);
}

}  // namespace

cEm52::cEm52(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kDefence, kHoverIce);
    movement().centerOffset = QorVec3(0.0f, 32.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = -5.0f / 6.0f, .width = 6.0f, .height = 48.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // Solid boxes are off while it hovers; only a turns them on, once it has landed.
    movement().flags = static_cast<uint16_t>((movement().flags | kMoveMap) & ~kMoveSolidBoxes);
    clearOffsetPoint();
    const char* t = v.sheetTitle;
    auto read = [t](int i) { return EmShared::readSheetFloat(t, kItems[i]); };
    // Placement word 0 needs no sheet range, because isTargetInRange uses a fixed 16 units for it.
    if (p0 == 1 || p0 == 2) {
        senseMin = read(0);
        senseMax = read(1);
    } else if (p0 == 3) {
        senseMin = read(2);
        senseMax = read(3);
    }
    appearWait = read(4);
    trackTime = read(5);
    nearDistance = read(6);
    nearFactor = read(7);
    accel = read(8);
    maxSpeed = read(9);
    recoilDistance = read(10);
    recoilTime = read(11);
    warningTime = read(12);
    stiffTime = read(13);
    fallAccel = read(14);
    maxFall = read(15);
    riseSpeed = read(16);
    // These items exist only on sheet a, so b must not ask for them.
    if (variant == kVariantA) {
        shotWarning = read(17);
        shotStiff = read(18);
        shotCount = EmShared::readSheetInt(t, kItems[kShotCountItem]);
        shotOffset = read(20);
        shotInterval = read(21);
    }
}

// The base version is not called and startFirstAction is empty, so this is where the first action
// comes from.
void cEm52::onStartAction() { switchAction<&cEm52::coOnCreate>(this); }

// The resting poses count as finished even while they play, so a wait on them ends at once.
// onFreezeEnd relies on this: it puts a resting pose in place of whatever was playing, and an
// action that was waiting for the old animation then goes on instead of waiting for it.
bool cEm52::isAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    const Labels& l = labels();
    return label == l.stay0 || label == l.stay1 || label == l.attack ||
           (variant == kVariantA && label == l.groundStandby) || !isObjSeqPlaying(0);
}

// The lower bound is exclusive and the upper one inclusive. With the default 144 and 160, word 1
// accepts a player 150 units to the left but not one at 144, nor one who is already closer. Word 2
// mirrors this to the right, and word 3 takes both sides without asking whether the enemy is on
// screen.
bool cEm52::isTargetInRange(uint32_t player) {
    QorVec3 own, c;
    getCenter(own);
    cWorkLinks::players().playerCenter(c, player);
    const float d = own.x - c.x;  // positive: the player is on the left
    switch (createWord0) {
    case 0: return std::fabs(d) <= 16.0f;
    case 1: return senseMin < d && d <= senseMax && isInScreenRange(getPosition());
    case 2: return senseMin < -d && -d <= senseMax && isInScreenRange(getPosition());
    case 3: return senseMin < std::fabs(d) && std::fabs(d) <= senseMax;
    default: return false;
    }
}

QorCo cEm52::coOnCreate(QorTask::QorCoArgs&) {
    // Must be recorded before the first drop, as coBack climbs to this height.
    hoverHeight = getPosition().y;
    switchAction<&cEm52::coAppear>(this);
    co_return;
}

QorCo cEm52::coAppear(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerOrder order;
        cWorkLinks::players().sortPlayersByLife(order);
        // With two players in the order, its first entry gets the first chance. If that player
        // does not qualify or is out of range, the loop below tries player 0 and then player 1.
        if (order.count == 2 && EmShared::isQualifyingPlayer(order.player[0]) && isTargetInRange(order.player[0])) {
            target = order.player[0];
            break;
        }
        bool found = false;
        for (uint32_t player : {0u, 1u}) {
            if (EmShared::isQualifyingPlayer(player) && isTargetInRange(player)) {
                target = player;
                found = true;
                break;
            }
        }
        co_await qorNextFrame();
        if (found) break;
    }
    SePlayer se;
    playSe(se, kAppearCue, kAppearBank, 0.0f);
    playObjSeq(labels().appear, 0);
    setAimPointAtCentre();
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(labels().stay0, 0);
    co_await qorCall<&cEm52::waitProc>(this, appearWait);
    // Word 0 never follows anyone: it drops where it hangs, and coBack sends it straight to the
    // next drop.
    if (createWord0 == 0)
        switchAction<&cEm52::coAttack>(this);
    else
        switchAction<&cEm52::coMove>(this);
    co_return;
}

// Looks only at the wall on the side s points to, and pushes the body the other way with a slowing
// move. With the defaults the limit is 3.5 * 0.45 = 1.575: above that speed it bounces the full 16
// units, at or below it only 0.45 * 16 = 7.2.
bool cEm52::recoilAtWall(float s, float v) {
    const bool blocked = (s > 0.0f && (movement().flags & kMoveWallRight) != 0) || (s < 0.0f && (movement().flags & kMoveWallLeft) != 0);
    if (!blocked) return false;
    const float distance = v > maxSpeed * nearFactor ? recoilDistance : nearFactor * recoilDistance;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, -(s * distance), recoilTime);
    return true;
}

// Works like a pendulum around the target: pull towards it, hold top speed, brake once it has been
// passed, then pull again from rest. The motion object moves the body, while v is a separate count
// of the speed kept here, because the braking time and the recoil distance depend on it. A change
// to one of the setSpeedAccel calls needs the matching change to v.
QorCo cEm52::coMove(QorTask::QorCoArgs&) {
    constexpr int32_t kX = QorObjMotion::kPositionX;
    float s = 1.0f, a = 0.0f, phaseTime = 0.0f, v = 0.0f, phaseTimer = 0.0f, timer = 0.0f;
    bool braking = false, recoiling = false;
    auto targetDx = [this] {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, target);
        return c.x - getPosition().x;
    };
    // Towards the target from rest: a gentler pull near it.
    auto startPull = [&] {
        const float dx = targetDx();
        s = dx < 0.0f ? -1.0f : 1.0f;
        // With the defaults, a target 64 units away or nearer gives 0.25 * 0.45 = 0.1125 and about
        // 31 frames to top speed; a farther one gives 0.25 and 14 frames.
        a = std::fabs(dx) <= nearDistance ? accel * nearFactor : accel;
        phaseTime = a > 0.0f ? maxSpeed / a : 0.0f;
        setSpeedAccel(kX, 0.0f, s * a, phaseTime);
        braking = false;
        v = 0.0f;
        recoiling = false;
        phaseTimer = 0.0f;
    };
    // After a recoil the pull starts again, shortened by the recoil's time.
    auto afterRecoil = [&] {
        // As long as a track is left on X the recoil is still running, and a new speed must wait
        // for it.
        if (motion.hasTrack(kX)) return;
        if (phaseTime - recoilTime > 0.0f) phaseTime -= recoilTime;
        setSpeedAccel(kX, 0.0f, s * a, phaseTime);
        recoiling = false;
    };
    startPull();
    for (;;) {
        // trackTime covers the whole chase and not a single pull, so the drop can begin in the
        // middle of a brake or a recoil. The position moves are stopped first so that it falls
        // without sideways drift.
        if (!(timer < trackTime)) {
            motion.stopPositionMoves();
            co_await qorNextFrame();
            switchAction<&cEm52::coAttack>(this);
            co_return;
        }
        timer += getDeltaTime();
        if (!braking) {
            const float dx = targetDx();
            if ((s > 0.0f && dx <= 0.0f) || (s < 0.0f && dx > 0.0f)) {
                // Passed the target: brake to rest.
                motion.stopMove(kX);
                // The same acceleration turned round, for just as long as it takes to use up v.
                // From 3.5 at 0.25 that is 14 frames, in which it slides on about 24.5 units
                // beyond the target.
                phaseTime = a > 0.0f ? v / a : 0.0f;
                setSpeedAccel(kX, s * v, -(s * a), phaseTime);
                braking = true;
                phaseTimer = 0.0f;
            } else if (!recoiling) {
                recoiling = recoilAtWall(s, v);
                if (stepTimer(*this, phaseTime, phaseTimer)) {
                    v = maxSpeed;
                    // The endless duration keeps top speed until the target is passed, a wall is
                    // met or the chase runs out.
                    setSpeed(kX, s * maxSpeed, FLT_MAX);
                } else if (v < maxSpeed) {
                    v += a * getDeltaTime();
                }
            } else {
                afterRecoil();
            }
        } else if (!(phaseTimer < phaseTime)) {
            motion.stopMove(kX);
            startPull();
        } else {
            phaseTimer += getDeltaTime();
            if (!recoiling) {
                recoiling = recoilAtWall(s, v);
                if (v > 0.0f) v -= a * getDeltaTime();
            } else {
                afterRecoil();
            }
        }
        co_await qorNextFrame();
    }
}

// Falls with acceleration up to maxFall and ends in one of two ways. Off the bottom of the screen
// counts as a miss: it stays airborne, waits and climbs back. On a floor it takes its landed form
// and fires the landing shells; after that a stays down and shoots, while b undoes the landed form
// and climbs.
QorCo cEm52::coAttack(QorTask::QorCoArgs&) {
    playObjSeq(labels().standby, 0);
    co_await qorCall<&cEm52::waitProc>(this, warningTime);
    // With the defaults 7 / 0.5 = 14 frames, or about 49 units of fall, before the speed becomes
    // constant.
    const float fallTime = fallAccel > 0.0f ? maxFall / fallAccel : 0.0f;
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -fallAccel, fallTime);
    playObjSeq(labels().attack, 0);
    float timer = 0.0f;
    bool missed = false;
    for (;;) {
        const float floor = findFloorY();
        QorVec3 camera;
        getCameraPosition(camera);
        const float y = getPosition().y;
        // The left part is the lower edge of the screen range. With that edge at 100, the fall is
        // given up once y is below 68.
        if ((camera.y - kScreenRangeY) - y > 32.0f) {
            motion.stopPositionMoves();
            missed = true;
            break;
        }
        // -1 stands for no floor found and must not be taken for a height. A fast fall can pass
        // the floor within a frame, so the body is put back exactly onto it.
        if (floor != -1.0f && floor >= y) {
            airborne = false;
            motion.stopPositionMoves();
            QorVec3 p = getPosition();
            p.y = floor;
            setPosition(p);
            break;
        }
        if (stepTimer(*this, fallTime, timer)) setSpeed(QorObjMotion::kPositionY, -maxFall, FLT_MAX);
        co_await qorNextFrame();
    }
    if (missed) {
        movement().flags = static_cast<uint16_t>(movement().flags & ~kMoveSolidBoxes);
        playObjSeq(labels().stay0, 0);
        co_await qorCall<&cEm52::waitProc>(this, stiffTime);
        switchAction<&cEm52::coBack>(this);
        co_return;
    }
    QorObjSeq* seq = getObjSeq(0);
    if (seq != nullptr) seq->setRenderPass(kLandedRenderPass);
    // From here the ice has to fit the standing body. b sets the hovering ice back before it
    // rises, and a keeps this one.
    freezing().sprites = &kLandedIce;
    if (variant == kVariantA) {
        addObjAdjust(kLandedBox, kLandedBoxFlags, 0);
        movement().flags |= kMoveSolidBoxes;
    }
    SePlayer se;
    playSe(se, kLandCue, kCueBank, 0.0f);
    playObjSeq(labels().attackEnd, 0);
    fireLandingShells();
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(labels().stay1, 0);
    co_await qorCall<&cEm52::waitProc>(this, stiffTime);
    if (variant == kVariantA) {
        switchAction<&cEm52::coShoot>(this);
        co_return;
    }
    playObjSeq(labels().reset, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    if (seq != nullptr) seq->setRenderPass(kHoverRenderPass);
    playObjSeq(labels().stay0, 0);
    freezing().sprites = &kHoverIce;
    // Set only after the reset animation, so that a freeze during that animation still ends in the
    // grounded pose.
    airborne = true;
    switchAction<&cEm52::coBack>(this);
    co_return;
}

// Sends one shell to each side, but only where there is floor 16 units out, and none at all when
// the body is off screen. The last argument is 1 for the left side and 0 for the right, as in
// fireGroundShells.
void cEm52::fireLandingShells() {
    const QorVec3 p = getPosition();
    if (!isInScreenRange(p)) return;
    const Variant& v = kVariants[variant];
    cEshStdParam d;
    cEshStdParam::init(d);
    d.osbName = v.osbName;
    d.moveAnim = labels().shell;
    d.action = 0;
    d.lifeTime = v.landingShellLife;
    d.lifeRecord = &kShellLife;
    d.attackRecord = &v.shellAttack;
    d.defenceRecord = &kShellDefence;
    d.hitEffectCategory = 0;
    d.hitEffectIndex = 1;
    d.deadEffectCategory = 0;
    d.deadEffectIndex = 3;
    if (hasFloorAhead(*this, p, -16.0f)) fireStdShell(0, d, QorVec3(p.x - 16.0f, p.y, p.z), 1);
    if (hasFloorAhead(*this, p, 16.0f)) fireStdShell(1, d, QorVec3(p.x + 16.0f, p.y, p.z), 0);
}

bool cEm52::fireGroundShells(int32_t n) {
    const QorVec3 p = getPosition();
    if (variant != kVariantA || !isInScreenRange(p)) return false;
    const QorVec3 left(p.x - shotOffset, p.y, p.z), right(p.x + shotOffset, p.y, p.z);
    bool leftOpen = true, rightOpen = true;
    // Every step up to the n-th is tested again, so a gap anywhere on the way closes that side,
    // even if there is floor behind it. For n = 3 the tests are at 0, 16 and 32 units beyond
    // shotOffset.
    for (int32_t k = 0; k < n; ++k) {
        const float step = 16.0f * static_cast<float>(k);
        leftOpen = leftOpen && hasFloorAhead(*this, left, -step);
        rightOpen = rightOpen && hasFloorAhead(*this, right, step);
    }
    if (!leftOpen && !rightOpen) return false;
    cEshStdParam d;
    cEshStdParam::init(d);
    d.osbName = kVariants[kVariantA].osbName;
    d.moveAnim = labels().groundShell;
    d.action = 0;
    d.lifeTime = 17.0f;
    d.lifeRecord = &kShellLife;
    d.attackRecord = &kVariants[kVariantA].shellAttack;
    d.defenceRecord = &kShellDefence;
    d.hitSe = {0xffffffffu, 0xffffffffu};
    d.deadSe = {0xffffffffu, 0xffffffffu};
    const float step = 16.0f * static_cast<float>(n - 1);
    // Keys 0 and 1 belong to the landing shells. Pair 1 gets 2 and 3, pair 2 gets 4 and 5, so no
    // two shells of a volley share a key.
    const uint32_t key = 2u * static_cast<uint32_t>(n);
    if (leftOpen) fireStdShell(key, d, QorVec3(left.x - step, left.y, left.z), 1);
    if (rightOpen) fireStdShell(key + 1, d, QorVec3(right.x + step, right.y, right.z), 0);
    SePlayer se;
    playSe(se, kGroundWaveCue, kCueBank, 0.0f);
    return true;
}

QorCo cEm52::coShoot(QorTask::QorCoArgs&) {
    playObjSeq(labels().groundStandby, 0);
    co_await qorCall<&cEm52::waitProc>(this, shotWarning);
    playObjSeq(labels().groundAttack, 0);
    int32_t n = 1;
    // Starting with a full interval fires the first pair without delay. With the defaults, five
    // pairs follow at 6 frame intervals, the last one 16 + 4 * 16 = 80 units out.
    float timer = shotInterval;
    for (;;) {
        if (timer >= shotInterval) {
            timer = 0.0f;
            // The volley also ends early when both sides are closed or the body is off screen. The
            // animation and the stiff time still run before the next volley.
            if (n > shotCount || !fireGroundShells(n)) break;
            ++n;
        }
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(labels().stay1, 0);
    co_await qorCall<&cEm52::waitProc>(this, shotStiff);
    switchAction<&cEm52::coStayGround>(this);
    co_return;
}

// It never leaves the ground again: the volleys follow one another.
QorCo cEm52::coStayGround(QorTask::QorCoArgs&) {
    switchAction<&cEm52::coShoot>(this);
    co_return;
}

// Climbs by the distance still missing to hoverHeight. At 1.75 a frame, 70 units take 40 frames.
// The distance has no sign and is always added upwards, so the body must not be above hoverHeight
// here.
QorCo cEm52::coBack(QorTask::QorCoArgs&) {
    const float distance = std::fabs(hoverHeight - getPosition().y);
    const float riseTime = riseSpeed > 0.0f ? distance / riseSpeed : 0.0f;
    // Already at its height the rise is skipped: a curve of no length has no speed.
    if (riseTime > 0.0f) {
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, distance, riseTime);
        co_await qorCall<&cEm52::waitProc>(this, riseTime);
    }
    motion.stopPositionMoves();
    if (createWord0 == 0) {
        switchAction<&cEm52::coAttack>(this);
        co_return;
    }
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // The target is chosen afresh after each climb. With no player in the order the old one is
    // kept.
    if (order.count != 0) target = order.player[0];
    switchAction<&cEm52::coMove>(this);
    co_return;
}

// The direction is stored before the base handler runs, so that it is already there for the pieces
// if this hit turns out to be the last. It points away from the other body and upwards, or
// straight up when there is none.
void cEm52::onDamage(DamageInfo& info) {
    if (info.other != nullptr) {
        QorVec3 own, theirs;
        getCenter(own);
        info.other->getCenter(theirs);
        hitDirection = own.x > theirs.x ? unit(1.0f, 1.0f) : unit(-1.0f, 1.0f);
    } else {
        hitDirection = QorVec3(0.0f, 1.0f, 0.0f);
    }
    cEmStdWork::onDamage(info);
}

// A body that dies frozen leaves no pieces. The hit flag is cleared here and not in coDestroy, so
// that it does not stay set until that action gets to run.
void cEm52::onDead() {
    if (isFrozen()) debris = false;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm52::coDestroy>(this);
}

QorCo cEm52::coDestroy(QorTask::QorCoArgs&) {
    if (debris) breakIntoPieces();
    dieNow();
    co_return;
}

void cEm52::breakIntoPieces() {
    if (!EmShared::hasSceneLayer(kPieceLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = kVariants[variant].osbName;
    set.labels = labels().fragments;
    set.labelCount = 4;
    set.blink = 1;
    // The two random bits add 0 to 3, which makes the first argument 4 to 7.
    const EffBrokenPiece::BurstParam param =
        EmShared::fallingBurst(4 + (randomInt(0) & 3u), 8.0f, 16.0f, 16.0f, 2.0f, 4.0f);
    EffBrokenPiece::Origin origin;
    initBrokenPieceParam(origin);
    getCenter(origin.position);
    origin.flags = 0;
    // hitDirection has length 1, so the pieces start with speed 2 away from the hit; a diagonal
    // one gives about 1.41 on each axis.
    origin.velocity = QorVec3(2.0f * hitDirection.x, 2.0f * hitDirection.y, 2.0f * hitDirection.z);
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    addToSceneLayer(burst.get(), kPieceLayer, nullptr);
}

int32_t cEm52::getFrozenRenderPass() { return airborne ? 17 : 6; }

void cEm52::onFreezeEnd() { playObjSeq(airborne ? labels().stay0 : labels().stay1, 0); }

}  // namespace Em52

using Em52::cEm52;

namespace {
// Both the name and the default are taken by the same index, and itemCount stops b after 17 items,
// before those of the ground waves.
void registerEm52Sheet(int32_t variant) {
    const Em52::Variant& v = Em52::kVariants[variant];
    std::vector<EmShared::SheetItem> items;
    for (int i = 0; i < v.itemCount; ++i) items.push_back({Em52::kItems[i], v.defaults[i], i == Em52::kShotCountItem});
    EmShared::registerSheet(v.sheetTitle, items);
}
}  // namespace

void registerEm52aParamSheet() { registerEm52Sheet(cEm52::kVariantA); }
void registerEm52bParamSheet() { registerEm52Sheet(cEm52::kVariantB); }
