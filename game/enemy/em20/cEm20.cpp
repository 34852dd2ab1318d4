/*
 * Runs an enemy that throws its head on a chain, as a set of coroutine actions of which one is
 * current at a time. app brings it in, then stay checks the players each frame and switches to a
 * throw, a slam or a back jump, and these switch back to stay. An attack talks to the flying head
 * through a weak pointer and the head's state bits: it waits for the landed bit, sets the recall
 * bit, then waits for the head to end. Freezing and defeat replace the current action, so
 * FreezeEnd and DeadEnd deal with a head that is still out.
 */
#include "game/enemy/em20/cEm20.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em20/cEffEm20.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em20 {

namespace {

struct Variant {
    uint32_t subKind;
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float firstWait;
    float swingReadyTime;
};
// Indexed by the variant number. The constructor hands out pointers to the life and attack
// entries, so the table has to stay in static storage for as long as a body lives.
constexpr Variant kVariants[2] = {
    {41, "Em_20_a.osb", "[EM]20a デュラハンマ", {25.0f, 500}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 25.0f, 90.0f},
    {42, "Em_20_b.osb", "[EM]20b 首無し武者", {30.0f, 5000}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, 15.0f, 50.0f},
};

// These names are the keys that registerSheet stores the defaults under and readParams looks them
// up by. Both go through the same constants, which keeps the two sides in step.
constexpr const char* kChainCountItem = "鎖の数";
constexpr const char* kWaitScaleItem = "全体の待機時間";
constexpr const char* kFirstWaitItem = "初回行動までの待機時間";
constexpr const char* kSmallShakeItem = "小振動力";
constexpr const char* kMediumShakeItem = "中振動力";
constexpr const char* kHeadLandShakeItem = "頭が地面に落ちた際の振動時間";
constexpr const char* kJumpLandShakeItem = "ジャンプ着地際の振動時間";
constexpr const char* kHeadReturnItem = "頭投げた際戻す必要時間";
constexpr const char* kThrowReadyItem = "水平攻撃: 投げるまでの待機時間";
constexpr const char* kThrowHoldItem = "水平攻撃: 戻す前の待機時間";
constexpr const char* kUpperHeightItem = "水平攻撃: 上投げ時の高さ";
constexpr const char* kLowerHeightItem = "水平攻撃: 下投げ時の高さ";
constexpr const char* kThrowDistanceItem = "水平攻撃: 投げる距離（敵足元中心）";
constexpr const char* kThrowArriveItem = "水平攻撃: 到達時間";
constexpr const char* kWindUpItem = "水平攻撃: 振りかぶっている時間";
constexpr const char* kSwingReadyItem = "振り下ろし攻撃：行動までの待機時間";
constexpr const char* kSwingHoldItem = "振り下ろし攻撃：戻す前の待機時間";
constexpr const char* kSwingOffsetItem = "振り下ろし攻撃：着弾位置オフセットＸ値（敵足元中心）";
constexpr const char* kSwingImpactItem = "振り下ろし攻撃：着弾までの時間";
constexpr const char* kBackJumpWaitItem = "バックジャンプ：待機時間";
constexpr const char* kBackJumpWidthItem = "バックジャンプ：幅";
constexpr const char* kBackJumpHeightItem = "バックジャンプ：最高高度";
constexpr const char* kBackJumpTimeItem = "バックジャンプ：着地までの時間";

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
constexpr HitParam::DropEntry kDrops[3] = {{3, 10}, {0, 10}, {0xffffffffu, 0}};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 24.0f, 64.0f, 48.0f}};

// The same ice with the body's own labels: standing with its head, or without it.
cHitWork::FreezeSpriteEntry iceWith(const char* frozen, const char* blinking) {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(kIceBoxes, 1);
    entry.freezeLabel = hashName(frozen);
    entry.blinkLabel = hashName(blinking);
    return entry;
}
const cHitWork::FreezeSpriteEntry kStandingIce = iceWith("stay_frozen0", "stay_frozen1");
// The chain links compare the body's label with frozen0 and frozen1, so they take on their frozen
// look under this entry and not under the standing one. Renaming these labels means changing
// cEffEm20 as well.
const cHitWork::FreezeSpriteEntry kHeadlessIce = iceWith("frozen0", "frozen1");

constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kLandingCue = 0xb151f072u;
constexpr uint32_t kSwingCue = 0xea977380u;
constexpr uint32_t kPullCue = 0x1ba6c8b1u;
constexpr float kThrowBoxX = 384.0f;
constexpr float kThrowBoxTop = 80.0f;
constexpr float kSwingBoxTop = 16.0f;
// The wind-up lets go once its swing is this close to the start of a loop.
constexpr float kReleaseWindow = 12.0f;
constexpr float kBackOffset = 32.0f;
constexpr float kSlamReach = 64.0f;
constexpr float kRecoverFrames = 4.0f;
constexpr int32_t kDebrisLayer = 16;

struct Em20Labels {
    uint32_t stay = hashName("stay");
    uint32_t appearStart = hashName("appear_start");
    uint32_t appearLanding = hashName("appear_landing");
    uint32_t appearEnd = hashName("appear_end");
    uint32_t swing = hashName("swing");
    uint32_t standbyUpper = hashName("attack_standby_upper");
    uint32_t standbyLower = hashName("attack_standby_lower");
    uint32_t jumpStandby = hashName("jump_standby");
    uint32_t jumpRise = hashName("jump_rise");
    uint32_t jumpDown = hashName("jump_down");
    uint32_t landing = hashName("landing");
    uint32_t frozenBack = hashName("frozen_back");
    uint32_t dead = hashName("dead");
    uint32_t attackThrow = hashName("attack_throw");
    uint32_t attackSlam = hashName("attack_slam");
    uint32_t attackBack1 = hashName("attack_back1");
    uint32_t attackBack2 = hashName("attack_back2");
    uint32_t fragments[7] = {hashName("fragment1"), hashName("fragment2"), hashName("fragment3"),
                             hashName("fragment4"), hashName("fragment5"), hashName("fragment6"),
                             hashName("fragment7")};
};
// The table is built on the first call and shared afterwards, so the names are hashed once.
const Em20Labels& labelsEm20() {
    static const Em20Labels table;
    return table;
}

struct Piece {
    float x, y;
    float angle;  // radians
};
// Entry i goes with fragments[i]: x and y are the offset from the body's position, and the angle
// gives the direction the piece flies off in.
constexpr Piece kPieces[7] = {{3, 41, -0.174533f},  {-16, 47, 0.174533f}, {19, 45, -0.261799f}, {-24, 26, 0.261799f},
                              {22, 10, -0.349066f}, {10, 10, -0.174533f}, {0, 22, 0.0f}};

// The variants share every default but two: the first wait (25 or 15) and the time before a slam
// (90 or 50).
void registerSheet(uint32_t variant) {
    const Variant& v = kVariants[variant];
    EmShared::registerSheet(v.sheetTitle, {{kChainCountItem, 4.0f, true},
                                           {kWaitScaleItem, 2.0f},
                                           {kFirstWaitItem, v.firstWait},
                                           {kSmallShakeItem, 1.0f},
                                           {kMediumShakeItem, 4.0f},
                                           {kHeadLandShakeItem, 8.0f},
                                           {kJumpLandShakeItem, 4.0f},
                                           {kHeadReturnItem, 96.0f},
                                           {kThrowReadyItem, 25.0f},
                                           {kThrowHoldItem, 15.0f},
                                           {kUpperHeightItem, 32.0f},
                                           {kLowerHeightItem, 16.0f},
                                           {kThrowDistanceItem, 320.0f},
                                           {kThrowArriveItem, 64.0f},
                                           {kWindUpItem, 30.0f},
                                           {kSwingReadyItem, v.swingReadyTime},
                                           {kSwingHoldItem, 30.0f},
                                           {kSwingOffsetItem, 112.0f},
                                           {kSwingImpactItem, 8.0f},
                                           {kBackJumpWaitItem, 12.0f},
                                           {kBackJumpWidthItem, 144.0f},
                                           {kBackJumpHeightItem, 16.0f},
                                           {kBackJumpTimeItem, 30.0f}});
}

}  // namespace

// Any variantIndex other than kVariantB falls back to variant a, so the index into kVariants stays
// in range. p0 is kept as noBackJump: a nonzero value turns the back jump off.
cEm20::cEm20(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer),
      noBackJump(p0),
      variant(variantIndex == kVariantB ? kVariantB : kVariantA) {
    movement().flags |= kMoveGravity;
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    hits().params->lifeRecord = &v.life;
    hits().params->life = v.life.maxLife;
    hits().params->setAttackTable(&v.attack, 1);
    createObjSeq(v.osbName, 16, 0);
    readParams(v.sheetTitle);
    QorVec3 player;
    cWorkLinks::players().playerPosition(player, 0);
    // Direction 0 faces towards larger x and 1 towards smaller x. When player 0 stands at exactly
    // the same x, the direction is left as the base class set it.
    if (player.x > position.x) movement().directionFlags = 0;
    else if (player.x < position.x) movement().directionFlags = 1;
    hits().params->setDefenceTable(&kDefence, 1);
    hits().params->dropTable = kDrops;
    freezing().sprites = &kStandingIce;
    freezing().spriteCount = 1;
    attachHitParamsToObjSeq(0);
    movement().centerOffset = QorVec3(0.0f, 32.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 32.0f, .height = 64.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // It sets no aim point of its own, so the players' homing attacks aim at its centre.
}

cEm20::~cEm20() { head = QorTWeakPointer<Em20Esh::cEm20Esh>(); }

void cEm20::readParams(const char* title) {
    chainCount = EmShared::readSheetInt(title, kChainCountItem);
    waitScale = EmShared::readSheetFloat(title, kWaitScaleItem);
    firstWait = EmShared::readSheetFloat(title, kFirstWaitItem);
    smallShake = EmShared::readSheetFloat(title, kSmallShakeItem);
    mediumShake = EmShared::readSheetFloat(title, kMediumShakeItem);
    headLandShakeTime = EmShared::readSheetFloat(title, kHeadLandShakeItem);
    jumpLandShakeTime = EmShared::readSheetFloat(title, kJumpLandShakeItem);
    headReturnTime = EmShared::readSheetFloat(title, kHeadReturnItem);
    throwReadyTime = EmShared::readSheetFloat(title, kThrowReadyItem);
    throwHoldTime = EmShared::readSheetFloat(title, kThrowHoldItem);
    upperThrowHeight = EmShared::readSheetFloat(title, kUpperHeightItem);
    lowerThrowHeight = EmShared::readSheetFloat(title, kLowerHeightItem);
    throwDistance = EmShared::readSheetFloat(title, kThrowDistanceItem);
    throwArriveTime = EmShared::readSheetFloat(title, kThrowArriveItem);
    windUpTime = EmShared::readSheetFloat(title, kWindUpItem);
    swingReadyTime = EmShared::readSheetFloat(title, kSwingReadyItem);
    swingHoldTime = EmShared::readSheetFloat(title, kSwingHoldItem);
    swingOffsetX = EmShared::readSheetFloat(title, kSwingOffsetItem);
    swingImpactTime = EmShared::readSheetFloat(title, kSwingImpactItem);
    backJumpWait = EmShared::readSheetFloat(title, kBackJumpWaitItem);
    backJumpWidth = EmShared::readSheetFloat(title, kBackJumpWidthItem);
    backJumpHeight = EmShared::readSheetFloat(title, kBackJumpHeightItem);
    backJumpTime = EmShared::readSheetFloat(title, kBackJumpTimeItem);
}

void cEm20::onStartAction() { switchAction<&cEm20::app>(this); }

void cEm20::onFreezeEnd() { switchAction<&cEm20::FreezeEnd>(this); }

// deathStarted lets the first call through and drops later ones. A second switch would start
// DeadEnd again and repeat the score and the item drop.
void cEm20::onDead() {
    if (deathStarted != 0) return;
    deathStarted = 1;
    switchAction<&cEm20::DeadEnd>(this);
}

// The bounds are relative to the body: the offsets are multiplied by its mirror factors, so a
// positive dx lies ahead of it whichever way it faces. Edges count as inside, and one player in
// the box is enough.
bool cEm20::isPlayerInBox(float xMin, float xMax, float yMin, float yMax) {
    const QorVec3 at = getPosition();
    // An empty slot answers the origin, as the players' queries do.
    for (uint32_t player : {0u, 1u}) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const float dx = (c.x - at.x) * mirrorX();
        const float dy = (c.y - at.y) * mirrorY();
        if (xMin <= dx && dx <= xMax && yMin <= dy && dy <= yMax) return true;
    }
    return false;
}

// The box reaches 384 to both sides, so it is the test above it that rules out a target at the
// back. That test looks at player 0 alone, while the box accepts either player. Facing larger x, a
// d of -10 fails and a d of 0 passes.
bool cEm20::isPlayerInThrowRange() {
    if (!isInScreenRange(getPosition())) return false;
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, 0);
    const float d = p.x - getPosition().x;
    if ((movement().directionFlags == 1u && d > 0.0f) || (movement().directionFlags == 0u && d < 0.0f)) return false;
    return isPlayerInBox(-kThrowBoxX, kThrowBoxX, 0.0f, kThrowBoxTop);
}

// The slam belongs to variant b. Its box is as wide as the slam's offset setting, 112 to each side
// by default, and reaches just 16 up, so a player higher than that gets the throw instead.
bool cEm20::isPlayerInSwingRange() {
    if (!isInScreenRange(getPosition()) || variant != kVariantB) return false;
    return isPlayerInBox(-swingOffsetX, swingOffsetX, 0.0f, kSwingBoxTop);
}

// This is the counterpart of the facing test in isPlayerInThrowRange: a d of 0 counts as ahead
// there and not as behind here, so both can't claim the same position of player 0.
bool cEm20::isPlayerBehind() {
    if (noBackJump != 0) return false;
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, 0);
    const float d = p.x - getPosition().x;
    if (movement().directionFlags == 1u) return d > 0.0f;
    if (movement().directionFlags == 0u) return d < 0.0f;
    return false;
}

QorVec3& cEm20::getPointBehind(QorVec3& out) {
    out = getPosition() + QorVec3(-kBackOffset * mirrorX(), 0.0f, 0.0f);
    return out;
}

QorVec3& cEm20::getPointAhead(QorVec3& out) {
    out = getPosition() + QorVec3(swingOffsetX * mirrorX(), 0.0f, 0.0f);
    return out;
}

QorVec3& cEm20::getChainAnchor(QorVec3& out) {
    // The hand is held 32 ahead and 24 up while the head goes out or lies on the ground. Once the
    // head is pulled back, or the body is frozen or recovering, it moves to 32 behind and 16 up.
    // The links ask for this point each frame, so the chain's near end shifts as soon as one of
    // these flags changes.
    const bool raised = headReturning == 0 && !isFrozen() && recovering == 0;
    out = getPosition() + (raised ? QorVec3(32.0f * mirrorX(), 24.0f, 0.0f) : QorVec3(-32.0f * mirrorX(), 16.0f, 0.0f));
    return out;
}

void cEm20::throwHead(const QorVec3& start, int32_t mode, const cEm20HeadParam& param) {
    // Outside a scene the head would stand nowhere and never come back: the attack goes on
    // without it, and the waits for it end at once.
    if (head.get() == nullptr && EmShared::hasSceneLayer(kHeadLayer)) {
        Em20Esh::cEm20Esh::SPtr made(new Em20Esh::cEm20Esh(start, movement().directionFlags, mode,
                                                           static_cast<int32_t>(getGroupLabel()), param.owner,
                                                           param.reach, param.time, param.returnTime, param.variant));
        // The pointer is weak, so it reads null by itself once the head object is gone. The null
        // tests in the waits, in FreezeEnd and in DeadEnd depend on that.
        head = made.get();
        addToSceneLayer(made.get(), kHeadLayer, nullptr);
    }
    // The ice is switched even when no head could be made, because the body is drawn without one
    // during the attack. stay puts the standing ice back.
    freezing().sprites = &kHeadlessIce;
    createChainLinks();
}

void cEm20::createChainLinks() {
    if (chainCount <= 0 || !EmShared::hasSceneLayer(kChainLayer)) return;
    for (int32_t i = 1; i <= chainCount; ++i) {
        // Dividing by one more than the count spreads the links evenly and leaves both ends free:
        // four links get 0.2, 0.4, 0.6 and 0.8. A link made with a null head ends on its first
        // pass through coMain.
        const float t = static_cast<float>(i) / static_cast<float>(chainCount + 1);
        cEffEm20::SPtr link(new cEffEm20(t, this, head.get(), getGroupLabel(), static_cast<int32_t>(variant)));
        addToSceneLayer(link.get(), kChainLayer, nullptr);
    }
}

void cEm20::spawnDebris() {
    // The count must not go past seven, the size of both kPieces and the fragment labels that i
    // indexes below.
    const uint32_t count = 6 + randomInt(2);
    for (uint32_t i = 0; i < count; ++i) {
        if (!EmShared::hasSceneLayer(kDebrisLayer)) return;
        EffBrokenPiece::PieceSet set;
        set.osbName = kVariants[kVariantA].osbName;
        set.labels = &labelsEm20().fragments[i];
        // Each piece is a burst of its own with a single label, since a burst has one origin and
        // one velocity while every fragment starts at a different spot and angle.
        set.labelCount = 1;
        const EffBrokenPiece::BurstParam param = EmShared::fallingBurst(1, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f);
        EffBrokenPiece::Origin origin;
        initBrokenPieceParam(origin);
        origin.position = getPosition() + QorVec3(kPieces[i].x, kPieces[i].y, 0.0f);
        QorVec3 direction;
        angleToVector(direction, kPieces[i].angle);
        origin.velocity = direction * randomFloatRange(1.0f, 2.0f);
        EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
        addToSceneLayer(burst.get(), kDebrisLayer, nullptr);
    }
}

// Gives the time within the current loop: at time 75 in an animation 30 long it is 15. Without a
// player, or with a length of zero, it answers 0, which also keeps fmod from dividing by zero and
// lets the release wait in horizonAttackReady end.
float cEm20::loopPosition() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    if (player == nullptr || player->length <= 0.0f) return 0.0f;
    return std::fmod(player->time, player->length);
}

QorCoCall cEm20::waitFrames(float frames) {
    return qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), frames);
}

QorCoCall cEm20::waitAnimationEnd() { return qorCall<&cEm20::coWaitAnimation>(this); }

QorCo cEm20::coWaitAnimation(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cEm20::app(QorTask::QorCoArgs&) {
    if (variant == kVariantA) {
        // Without a floor below it keeps its placed height rather than the probe's "none".
        const float floor = findFloorY();
        if (floor > -1.0f) {
            QorVec3 at = getPosition();
            at.y = floor;
            setPosition(at);
        }
        playObjSeq(labelsEm20().stay, 0);
    } else {
        playObjSeq(labelsEm20().appearStart, 0);
        // Variant b falls in from where it was placed: it starts at speed 0 under gravity with no
        // end time, and the loop below holds the landing label back until it touches the ground.
        setSpeedAccel(QorObjMotion::kPositionY, 0.0f, getGravity(), QorObjMotion::kNeverEnds);
        while (!isOnGround()) co_await qorNextFrame();
        playObjSeq(labelsEm20().appearLanding, 0);
        shakeCamera(4.0f, 8.0f);
        SePlayer se;
        playSe(se, kLandingCue, kCueBank, 0.0f);
        co_await waitAnimationEnd();
        playObjSeq(labelsEm20().appearEnd, 0);
        co_await waitAnimationEnd();
    }
    // Most waits are multiplied by the common scale. With the default scale of 2, variant a waits
    // 50 frames here and variant b 30.
    co_await waitFrames(firstWait * waitScale);
    switchAction<&cEm20::stay>(this);
    co_return;
}

QorCo cEm20::stay(QorTask::QorCoArgs&) {
    playObjSeq(labelsEm20().stay, 0);
    // An attack leaves the headless ice selected, so it is reset on each return to this action.
    freezing().sprites = &kStandingIce;
    for (;;) {
        // Attacks are tried before the back jump. The slam is tested inside the throw range, so it
        // also needs player 0 not to be behind, and it wins over the throw when both ranges fit.
        if (isPlayerInThrowRange()) {
            if (isPlayerInSwingRange()) switchAction<&cEm20::SwingAttack>(this);
            else switchAction<&cEm20::horizontaAttack>(this);
            co_return;
        }
        if (isPlayerBehind()) {
            switchAction<&cEm20::BackJump>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm20::horizontaAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm20::horizonAttackReady>(this, throwReadyTime);
    co_await qorCall<&cEm20::horizonAttackThrow>(this, randomInt(100) >= 50);
    switchAction<&cEm20::stay>(this);
    co_return;
}

// Swings the head for the scaled time, then keeps swinging until the loop position is 12 or less,
// so the release starts from about the same pose each time. If time runs out at position 20, it
// goes on until the loop wraps round; at position 8 it lets go at once.
QorCo cEm20::horizonAttackReady(QorCoArgshorizonAttackReady& args) {
    playObjSeq(labelsEm20().swing, 0);
    float timer = 0.0f;
    while (timer < waitScale * args.readyTime) {
        // The swing sound belongs to the start of a loop, so it plays on frames where the loop
        // position is still zero.
        if (loopPosition() <= 0.0f) {
            SePlayer se;
            playSe(se, kSwingCue, kCueBank, 0.0f);
        }
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    while (loopPosition() > kReleaseWindow) co_await qorNextFrame();
    co_return;
}

QorCo cEm20::horizonAttackThrow(QorCoArgshorizonAttack& args) {
    playObjSeq(args.upper ? labelsEm20().standbyUpper : labelsEm20().standbyLower, 0);
    // The wind-up is used unscaled, unlike the hold after the throw, which the default scale
    // doubles from 15 to 30.
    co_await waitFrames(windUpTime);
    const QorVec3 offset(32.0f, args.upper ? upperThrowHeight : lowerThrowHeight, 0.0f);
    co_await qorCall<&cEm20::headThrow>(this, offset, throwDistance);
    co_await waitFrames(throwHoldTime * waitScale);
    co_await qorCall<&cEm20::headBack>(this);
    co_return;
}

QorCo cEm20::SwingAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm20::horizonAttackReady>(this, swingReadyTime);
    co_await qorCall<&cEm20::headSwing>(this);
    co_await waitFrames(swingHoldTime * waitScale);
    co_await qorCall<&cEm20::headBack>(this);
    switchAction<&cEm20::stay>(this);
    co_return;
}

QorCo cEm20::BackJump(QorTask::QorCoArgs&) {
    // Turning comes first because jump measures its width along the facing: the negative width
    // passed below then carries the body away from the player it has just turned to.
    faceTowardsPlayer(0);
    playObjSeq(labelsEm20().jumpStandby, 0);
    co_await waitFrames(backJumpWait * waitScale);
    co_await qorCall<&cEm20::jump>(this, -backJumpWidth, backJumpHeight, backJumpTime);
    switchAction<&cEm20::stay>(this);
    co_return;
}

QorCo cEm20::jump(QorCoArgsjump& args) {
    motion.stopPositionMoves();
    const float half = 0.5f * args.time;
    // With the defaults, height 16 and time 30, half is 15, the acceleration is about -0.142 and
    // the starting speed below comes to 2.4.
    const float a = -(2.0f * args.height) / (half * half);
    // The sideways speed is width over time and lasts for that time: a width of -144 over 30 gives
    // 4.8 per frame against the facing and stops after 144 units, even if the body is still in the
    // air.
    setSpeed(QorObjMotion::kPositionX, args.width * mirrorX() / args.time, args.time);
    if (QorObjMotion::Track* y = motion.insertTrack(QorObjMotion::kPositionY)) {
        y->speed = 0.5f * args.height / args.time - 0.5f * a * args.time;
        y->acceleration = a;
        y->elapsed = 0.0f;
        // The vertical track has no end, so the body keeps falling until it finds ground, even
        // when that lies below the take-off point.
        y->duration = QorObjMotion::kNeverEnds;
    }
    while (isOnGround()) co_await qorNextFrame();
    // The wait above first lets the body leave the ground. Without it this loop could see the
    // ground on the take-off frame, end at once and play the landing early.
    while (!isOnGround()) {
        const bool falling = hasSpeed(QorObjMotion::kPositionY) && getSpeed(QorObjMotion::kPositionY) < 0.0f;
        playObjSeq(falling ? labelsEm20().jumpDown : labelsEm20().jumpRise, 0);
        co_await qorNextFrame();
    }
    shakeCamera(smallShake, jumpLandShakeTime);
    playObjSeq(labelsEm20().landing, 0);
    co_await waitAnimationEnd();
    co_return;
}

QorCo cEm20::headThrow(QorCoArgsheadThrow& args) {
    headReturning = 0;
    playObjSeq(labelsEm20().attackThrow, 0);
    const QorVec3 at = getPosition();
    const QorVec3 start(at.x + args.start.x * mirrorX(), at.y + args.start.y, at.z);
    // The throw distance is measured from the body, but the head starts at the hand, so the hand's
    // offset is taken off: 320 - 32 leaves 288 to travel.
    throwHead(start, Em20Esh::cEm20Esh::kThrown,
              {this, args.reach - args.start.x, throwArriveTime, headReturnTime, static_cast<int32_t>(variant)});
    co_await qorCall<&cEm20::waitHeadTrhowEnd>(this);
    co_return;
}

// Raises the head first and creates the flying one after that animation has ended, starting 24
// behind and 16 above the body's centre. The slam label follows the creation, so the body strikes
// as the head sets off.
QorCo cEm20::headSwing(QorTask::QorCoArgs&) {
    playObjSeq(labelsEm20().standbyUpper, 0);
    headReturning = 0;
    co_await waitAnimationEnd();
    QorVec3 c;
    getCenter(c);
    const QorVec3 start(c.x - 24.0f * mirrorX(), c.y + 16.0f, c.z);
    throwHead(start, Em20Esh::cEm20Esh::kSlammed,
              {this, kSlamReach, swingImpactTime, headReturnTime, static_cast<int32_t>(variant)});
    playObjSeq(labelsEm20().attackSlam, 0);
    co_await qorCall<&cEm20::waitHeadTrhowEnd>(this);
    co_return;
}

QorCo cEm20::waitHeadTrhowEnd(QorTask::QorCoArgs&) {
    for (;;) {
        Em20Esh::cEm20Esh* out = head.get();
        // A missing head counts as finished. That covers one that was never created and one that
        // ended in flight; otherwise the attack would wait forever.
        if (out == nullptr || (out->state & Em20Esh::cEm20Esh::kLanded) != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cEm20::headBack(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kPullCue, kCueBank, 0.0f);
    // Moves the chain's near end to the pulling hand. The flag stays set after the head is back
    // and is cleared by the next throw or slam.
    headReturning = 1;
    playObjSeq(labelsEm20().attackBack1, 0);
    // The bit is added to the state so that the landed bit is kept. From here the head acts on the
    // request by itself, and the loop below waits until it is gone or has asked to end.
    if (Em20Esh::cEm20Esh* out = head.get()) out->state |= Em20Esh::cEm20Esh::kRecall;
    for (;;) {
        Em20Esh::cEm20Esh* out = head.get();
        if (out == nullptr || out->endRequested != 0) break;
        co_await qorNextFrame();
    }
    playObjSeq(labelsEm20().attackBack2, 0);
    co_await waitAnimationEnd();
    co_return;
}

// The freeze may have cut an attack short with the head still out. Such a head is allowed to land
// before it is called back, the same order an uninterrupted attack follows.
QorCo cEm20::FreezeEnd(QorTask::QorCoArgs&) {
    // Holds the chain anchor behind the body now that isFrozen no longer does, and is cleared once
    // the head is back. Otherwise the chain would jump forward for the frames in between.
    recovering = 1;
    playObjSeq(labelsEm20().frozenBack, 0);
    co_await waitFrames(kRecoverFrames);
    if (head.get() != nullptr) {
        co_await qorCall<&cEm20::waitHeadTrhowEnd>(this);
        co_await qorCall<&cEm20::headBack>(this);
    }
    recovering = 0;
    switchAction<&cEm20::stay>(this);
    co_return;
}

QorCo cEm20::DeadEnd(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    // The head is asked to end because no attack is left to call it back. The links need no call:
    // they stop by themselves once the body has no life or the head is gone.
    if (Em20Esh::cEm20Esh* out = head.get()) out->requestEnd();
    // Variant a breaks into pieces and ends at once, frozen or not. Variant b stays on to play its
    // death animation.
    if (variant == kVariantA) {
        spawnDebris();
        requestEnd();
        co_return;
    }
    // The death label waits for the ice to go. The request to the head is repeated each frame for
    // as long as the head still exists.
    while (isFrozen()) {
        if (Em20Esh::cEm20Esh* out = head.get()) out->requestEnd();
        co_await qorNextFrame();
    }
    playObjSeq(labelsEm20().dead, 0);
    co_await waitAnimationEnd();
    co_return;
}

}  // namespace Em20

using Em20::cEm20;

// The constructor reads its settings under the same titles that these two calls register.
void registerEm20aParamSheet() { Em20::registerSheet(cEm20::kVariantA); }
void registerEm20bParamSheet() { Em20::registerSheet(cEm20::kVariantB); }
