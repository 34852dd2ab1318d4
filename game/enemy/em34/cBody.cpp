/*
 * Runs the flying bombs and the fixed launchers that feed them as one class, whose variant number
 * picks the behaviour. The constructor copies the tuning values from the variant's sheet, then
 * onStartAction starts one of two chains of coroutines. A bomb goes from appearing to moving, and
 * a contact, a blow or a guard switches it to coActionDead; a launcher stays in one endless loop
 * and gets there only through onDead. dying marks that the end has begun, so later hits do not
 * light the fuse again. launchCreature joins both sides: it packs option, speed and time into
 * creation words that the bomb's constructor unpacks.
 */
#include "game/enemy/em34/cBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/cTaskCamera.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em07/cBody.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/links/cEnemyLinks.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em34 {

namespace {

// Indexed by variant, like the other three-entry tables here. The title is also the key under
// which the register functions and readItem find the same sheet, so both have to go through this
// array.
constexpr const char* kSheetTitles[3] = {"[EM]34a ドスザビロン", "[EM]34b ドスザビロン上向き砲台",
                                         "[EM]34c ドスザビロン下向き砲台"};
constexpr const char* kOsbNames[3] = {"Em_34_a.osb", "Em_34_b.osb", "Em_34_c.osb"};
constexpr uint32_t kRenderPasses[3] = {24, 16, 16};
constexpr uint32_t kKindWords[3] = {69, 70, 71};
constexpr HitParam::LifeRecord kLives[3] = {{6.0f, 200}, {6.0f, 250}, {6.0f, 250}};

// The item names are lookup keys: the register functions at the end store defaults under them and
// the constructor reads them back, so both sides must use the same constant.
constexpr const char* kAppearRangeItem = "出現範囲";
constexpr const char* kMaxSpeedItem = "左右最高速度";
constexpr const char* kAccelItem = "左右加速度";
constexpr const char* kSpeedYItem = "上下速度";
constexpr const char* kTurnItem = "折り返し距離";
constexpr const char* kFuseItem = "爆発待機時間";
constexpr const char* kHomingWaitItem = "追尾待機";
constexpr const char* kLaunchSpeedItem = "射出速度";
// The label speaks of a distance, but the value is used as a number of frames: coActionAppear
// takes 1 from it on each pass.
constexpr const char* kLaunchTimeItem = "射出距離";
constexpr const char* kLaunchSpeed2Item = "射出速度2";
constexpr const char* kLaunchTime2Item = "射出距離2";
constexpr const char* kIntervalItem = "発射間隔";
constexpr const char* kSearchItem = "探索距離";
constexpr const char* kSearch2Item = "探索距離2";
constexpr const char* kMinimumWaitItem = "最低発射待機時間";

constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 32.0f, 32.0f}};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

constexpr uint32_t kAppearCue = 0xaf1f582bu;
constexpr uint32_t kAppearBank = 0x8003u;
constexpr uint32_t kBlastCue = 0x8f007a8fu;
constexpr uint32_t kBlastBank = 0x8001u;
constexpr float kBodySize = 32.0f;
constexpr float kDecisionFrames = 24.0f;
constexpr float kLaunchDecay = 0.95f;
constexpr int32_t kFragmentLayer = 14;
// The options that a launched bomb is given: out of the muzzle downwards or upwards.
constexpr int32_t kLaunchDown = 4;
constexpr int32_t kLaunchUp = 5;
// The player index of the empty place.
constexpr uint32_t kNoPlayer = 2;

struct Labels {
    uint32_t appear = hashName("appear");
    uint32_t stay = hashName("stay");
    uint32_t emit = hashName("emit");
    uint32_t bombStandby = hashName("bomb_standby");
    uint32_t bomb = hashName("bomb");
    uint32_t fragments[3] = {hashName("fragment0"), hashName("fragment1"), hashName("fragment2")};
};
// The names are hashed once, at the first call, and the object then lives for the rest of the run,
// which lets burst hand out a pointer into its fragments array.
const Labels& labels() {
    static const Labels l;
    return l;
}

const cEshStdParam& blast() {
    static const cEshStdParam param = EmShared::makeCommonBlast("bomb_LL");
    return param;
}

float readItem(int32_t variant, const char* item) { return EmShared::readSheetFloat(kSheetTitles[variant], item); }

}  // namespace

// The variant is clamped to 0..2 before the body uses it as an index into the tables, so 7 would
// become 2.
cBody::cBody(const QorVec3& position, int32_t option, int32_t variantIndex, int32_t wordB, int32_t wordC,
             uint32_t drawLayer)
    : cEmStdWork(position, option, variantIndex, wordB, wordC, drawLayer), variant(std::clamp(variantIndex, 0, 2)) {
    subKind = kKindWords[variant];
    // The hit parameters are tied to the sprite part only when that part could be created; the hit
    // records are set either way.
    if (createObjSeq(kOsbNames[variant], kRenderPasses[variant], 0) != nullptr) attachHitParamsToObjSeq(0);
    setHitRecords(kLives[variant], kAttack, kDefence, kIce);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = kBodySize, .height = kBodySize,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    movement().centerOffset = QorVec3();
    clearOffsetPoint();
    // Map, solid boxes and gravity are off for all three variants: a bomb keeps its height by its
    // own vertical speed, and a launcher stays where it was placed.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    if (variant == kVariantA) {
        range = readItem(variant, kAppearRangeItem);
        maxFactor = readItem(variant, kMaxSpeedItem);
        accelX = readItem(variant, kAccelItem);
        speedY = readItem(variant, kSpeedYItem);
        turnDistance = readItem(variant, kTurnItem);
        explosionWait = readItem(variant, kFuseItem);
        homingWait = readItem(variant, kHomingWaitItem);
        // A bomb's sheet has no launch items. Speed and time arrive as whole numbers in the
        // creation words, and only options 4 and 5 make use of them.
        launchSpeed = static_cast<float>(static_cast<uint32_t>(wordB));
        launchTime = static_cast<float>(static_cast<uint32_t>(wordC));
    } else {
        launchSpeed = readItem(variant, kLaunchSpeedItem);
        launchTime = readItem(variant, kLaunchTimeItem);
        launchSpeed2 = readItem(variant, kLaunchSpeed2Item);
        launchTime2 = readItem(variant, kLaunchTime2Item);
        launchInterval = readItem(variant, kIntervalItem);
        minimumWait = readItem(variant, kMinimumWaitItem);
        // Options 0 and 1 share the first search range, while launchCreature gives the slow launch
        // to option 0 alone. With the default sheet, option 0 searches 96 and launches at speed 1
        // for 48 frames, option 1 searches 96 and launches at speed 5 for 64, and every other
        // option searches 160 with that same fast launch.
        range = readItem(variant, option == 0 || option == 1 ? kSearchItem : kSearch2Item);
    }
}

QorVec3 cBody::healthiestCentre() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 c;
    if (order.count > 0) cWorkLinks::players().playerCenter(c, order.player[0]);
    return c;
}

// With no player to choose, the empty place (player 2, the origin) is faced, as every other
// measure of the bomb and the cannons takes the origin then.
void cBody::faceNearest() { faceTowardsPlayer(EmShared::nearestPlayer(getPosition())); }

void cBody::faceHealthiest() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    faceTowardsPlayer(order.count > 0 ? order.player[0] : kNoPlayer);
}

// createWord0 holds the option. Options 0 and 2 need the nearest player to pass the range test and
// the healthiest to be in front. Options 1 and 3 need the healthiest level or behind and at least
// range away: with range 176, a bomb at x 500 facing right appears for a player at 300. Other
// options, 4 and 5 among them, pass at once.
bool cBody::isAppearRuleMet() {
    const QorVec3 p = getPosition();
    switch (createWord0) {
    case 0:
    case 2:
        return isNearestPlayerAhead(range, p, movement().directionFlags) && isHighestLifePlayerAhead(p, movement().directionFlags);
    case 1:
    case 3:
        return std::fabs(healthiestCentre().x - p.x) >= range && !isHighestLifePlayerAhead(p, movement().directionFlags);
    default:
        return true;
    }
}

void cBody::onStartAction() {
    if (isCannon()) switchAction<&cBody::coActionCanon>(this);
    else switchAction<&cBody::coActionAppear>(this);
}

// Launchers ignore contact. coActionDead raises dying in its first line, so a bomb that touches
// several targets in a row lights its fuse once.
void cBody::onHitTarget(AttackInfo&) {
    if (!isCannon() && dying == 0) switchAction<&cBody::coActionDead>(this);
}

void cBody::onHitGuard(AttackInfo& info) {
    DamageInfo self;
    // Only the HitInfo part that both records share is copied; the rest of the DamageInfo keeps
    // its initial state. The guarded hit then goes to the base class as damage to this enemy
    // itself, launchers included.
    static_cast<HitInfo&>(self) = info;
    cEmWork::onDamage(self);
    if (!isCannon() && dying == 0) switchAction<&cBody::coActionDead>(this);
}

void cBody::onDamage(DamageInfo& info) {
    if (isCannon()) {
        cEmWork::onDamage(info);
        return;
    }
    // A blow only lights the fuse: the bomb loses no life and shows no spark.
    if (dying == 0) switchAction<&cBody::coActionDead>(this);
}

// The thaw only sets the animation back and leaves the choice of action alone.
void cBody::onFreezeEnd() { playObjSeq(labels().stay, 0); }

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

// Killed in the ice: score and item, no blast, and the placement is not marked.
void cBody::onDeadFrozen() {
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
}

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    // The tests in isAppearRuleMet read the facing, so it has to be set before the wait. It is not
    // updated while waiting; the second call turns the bomb to whoever is nearest once the rule is
    // met.
    faceNearest();
    while (!isAppearRuleMet()) co_await qorNextFrame();
    faceNearest();
    SePlayer se;
    const int32_t option = createWord0;
    if (option >= 0 && option <= 3) {
        playSe(se, kAppearCue, kAppearBank, 0.0f);
        setAimPointAtCentre();
        playObjSeq(labels().appear, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    playObjSeq(labels().stay, 0);
    float k = 0.0f;
    if (option == kLaunchDown || option == kLaunchUp) {
        playSe(se, kAppearCue, kAppearBank, 0.0f);
        k = option == kLaunchDown ? -1.0f : 1.0f;
    }
    // k also tells a launched bomb from a placed one: options other than 4 and 5 leave it at 0 and
    // go straight on to coActionMove.
    if (k != 0.0f) {
        // One pass per frame, so a launchTime of 0 skips the launch. The speed loses 5 percent
        // after each frame: an upward launch at 5 runs 5, 4.75, 4.51 and is down to about 0.2 in
        // the 64th frame.
        for (float t = launchTime; t > 0.0f; t -= 1.0f) {
            QorObjMotion::Track* y = motion.insertTrack(QorObjMotion::kPositionY);
            // A null track leaves this frame without a new speed, while the countdown and the
            // decay go on.
            if (y != nullptr) {
                *y = QorObjMotion::Track();
                y->speed = launchSpeed * k;
                y->duration = QorObjMotion::kNeverEnds;
            }
            co_await qorNextFrame();
            k *= kLaunchDecay;
        }
        // The last track was told never to end, so without this stop the bomb would drift on at
        // its final speed during the homing wait.
        motion.stopPositionMoves();
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), homingWait);
    }
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

// Each pass handles height, horizontal speed and turning, in that order, until another action
// takes over. h is the signed horizontal factor, vertical is -1, 0 or 1 for sinking, holding or
// climbing, and turned remembers a turn made since the bomb was last close to the healthiest
// player.
QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    float h = 0.0f;
    float vertical = 0.0f;
    float timer = 0.0f;
    bool turned = false;
    playObjSeq(labels().stay, 0);
    setSpeed(QorObjMotion::kPositionX, h * maxFactor, QorObjMotion::kNeverEnds);
    for (;;) {
        const float y = getPosition().y;
        QorVec3 target = healthiestCentre();
        // The vertical direction is chosen on the first pass and then every 24 passes. A bomb
        // above the target by no more than 3 matches neither condition and holds its height.
        if (timer <= 0.0f) {
            setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
            vertical = 0.0f;
            if (target.y + 3.0f < y) {
                setSpeed(QorObjMotion::kPositionY, -speedY, QorObjMotion::kNeverEnds);
                vertical = -1.0f;
            }
            if (target.y >= y) {
                setSpeed(QorObjMotion::kPositionY, speedY, QorObjMotion::kNeverEnds);
                vertical = 1.0f;
            }
            timer = kDecisionFrames;
        }
        // Ends a climb or descent between two decisions. With the target at 100, a climb stops
        // once y is above 101 and a descent once y is 102 or less. Both fall in the band where the
        // next decision holds still, so the bomb does not bob around a player who stands still.
        if ((target.y + 1.0f < y && vertical > 0.0f) || (target.y + 2.0f >= y && vertical < 0.0f)) {
            setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
            vertical = 0.0f;
        }
        timer -= 1.0f;
        const float s = facingSign();
        // maxFactor is both the limit for h and the multiplier on it. With 1.18 and steps of
        // 0.025, h stops after 48 steps at 1.2, which makes the speed about 1.42. After a turn s *
        // h is negative, so h runs back through 0 and the bomb brakes before it flies the other
        // way.
        if (s * h < maxFactor) {
            h += accelX * s;
            setSpeed(QorObjMotion::kPositionX, h * maxFactor, QorObjMotion::kNeverEnds);
            // A pass that accelerates spends two frames, this one and the one at the end of the
            // loop, while timer drops by only 1. Height decisions are then 48 frames apart instead
            // of 24. The target is read again because the players may have moved in between.
            co_await qorNextFrame();
            target = healthiestCentre();
        }
        const float x = getPosition().x;
        // Coming close to the healthiest player allows the next turn. With a distance of 20, a
        // bomb that flies right past a lone player at x 100 turns back when it reaches 120.
        if (std::fabs(target.x - x) < turnDistance) {
            turned = false;
        } else {
            QorVec3 nearest;
            if (!EmShared::nearestPlayerCenter(getPosition(), nearest)) nearest = QorVec3();
            // The nearest player being level or behind triggers the turn, but the bomb then faces
            // the healthiest, who may be the other player.
            if ((nearest.x - x) * facingSign() <= 0.0f && !turned) {
                turned = true;
                faceHealthiest();
            }
        }
        co_await qorNextFrame();
    }
}

bool cBody::launchCreature() {
    const int32_t option = createWord0;
    const float sign = variant == kVariantB ? 1.0f : -1.0f;
    const float speed = option == 0 ? launchSpeed : launchSpeed2;
    const float time = option == 0 ? launchTime : launchTime2;
    QorVec3 centre;
    getCenter(centre);
    // The bomb starts one body size from the launcher's origin, above it for variant b and below
    // it for c.
    const QorVec3 spawn(centre.x, getPosition().y + kBodySize * sign, centre.z);
    // The second word is left at 0 because createEm34a drops it and passes its own variant number
    // instead. Speed and time are cut to whole numbers, so 5.0 arrives as 5 but 1.5 as 1.
    const int32_t words[4] = {variant == kVariantB ? kLaunchUp : kLaunchDown, 0,
                              static_cast<int32_t>(static_cast<uint32_t>(speed)),
                              static_cast<int32_t>(static_cast<uint32_t>(time))};
    // A catalogue row not built gives nothing to launch; so does a scene without the layer.
    if (!EmShared::hasSceneLayer(kCreatureLayer)) return false;
    cEmWork::SPtr made(cWorkLinks::enemies().createEnemyByIndex(kCreatureEntry, spawn, words, getGroupLabel()));
    if (!made) return false;
    addToSceneLayer(made.get(), kCreatureLayer, nullptr);
    // A weak pointer: it does not keep the bomb alive and reads null once the bomb is gone, which
    // is what coActionCanon waits for.
    launched = made.get();
    return true;
}

// Only the horizontal distance to the healthiest player starts a launch; height and facing play no
// part.
QorCo cBody::coActionCanon(QorTask::QorCoArgs&) {
    setAimPointAtCentre();
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    playObjSeq(labels().stay, 0);
    for (;;) {
        while (std::fabs(healthiestCentre().x - getPosition().x) >= range) co_await qorNextFrame();
        faceHealthiest();
        playObjSeq(labels().emit, 0);
        const bool made = launchCreature();
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
        playObjSeq(labels().stay, 0);
        float t = 0.0f;
        // A launch is followed by minimumWait, then by the wait for the bomb to be gone, then by a
        // full launchInterval, since t starts over. With 240 and 120, a bomb gone 100 frames after
        // the emit animation gives 360 frames in all, and one that lasts 300 gives 420. A failed
        // launch waits for the interval alone.
        if (made) {
            while (t < minimumWait) {
                faceHealthiest();
                t += 1.0f;
                co_await qorNextFrame();
            }
            while (launched.get() != nullptr) {
                faceHealthiest();
                co_await qorNextFrame();
            }
            t = 0.0f;
        }
        while (t < launchInterval) {
            faceHealthiest();
            t += 1.0f;
            co_await qorNextFrame();
        }
    }
}

// The debris comes from the bomb's own sprite file; the one caller is the bomb's branch of
// coActionDead.
void cBody::burst() {
    EffBrokenPiece::PieceSet set;
    set.osbName = kOsbNames[kVariantA];
    set.labels = labels().fragments;
    set.labelCount = 3;
    set.blink = 1;
    EffBrokenPiece::BurstParam param = EmShared::fallingBurst(4, 8.0f, 8.0f, 8.0f, 3.0f, 5.0f);
    param.offsetX = 8.0f;
    EmShared::burstAt(*this, getPosition(), set, param, QorVec3(), kFragmentLayer);
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    dying = 1;
    // A launcher is finished in a single step, without fuse, blast or wait.
    if (isCannon()) {
        dropItem(0.0f, 0.0f);
        addDefeatScore();
        markDefeated();
        requestEnd();
        co_return;
    }
    playObjSeq(labels().bombStandby, 0);
    // coActionMove sets speeds that never end, and they would carry the bomb along while the fuse
    // burns.
    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    // A guarded hit still goes through the base damage handling during the fuse, and onDead
    // switches to this action without looking at dying. Starting the wait with full life keeps the
    // fuse from beginning again too easily.
    hits().params->life = kLives[variant].maxLife;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), explosionWait);
    shakeCamera(5.0f, 3.0f);
    requestVibration({0.5f, 30.0f, 1, 0, kAlivePlayers});
    dropItem(0.0f, 0.0f);
    addDefeatScore();
    SePlayer se;
    playSe(se, kBlastCue, kBlastBank, 0.0f);
    playObjSeq(labels().bomb, 0);
    QorVec3 centre;
    getCenter(centre);
    fireStdShell(0, blast(), centre, movement().directionFlags);
    burst();
    // The bomb stays for one more step after firing the blast shell, and only then is it marked as
    // defeated and removed.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 1.0f);
    markDefeated();
    requestEnd();
    co_return;
}

}  // namespace Em34

// Bit 0 of the flags means facing left and turns the sign around: a player at x 100 seen from 120
// gives -20 * -1 = 20, which is ahead. A player at exactly the same x is not ahead.
bool isHighestLifePlayerAhead(const QorVec3& position, uint32_t directionFlags) {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 c;
    if (order.count > 0) cWorkLinks::players().playerCenter(c, order.player[0]);
    const float s = (directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    return (c.x - position.x) * s > 0.0f;
}

namespace {

// The position is dereferenced unchecked, so it must not be null. The new object is returned as a
// raw pointer and belongs to the caller.
template <int32_t Variant>
cEmWork* createVariant(const QorVec3* position, uint32_t p0, uint32_t p2, uint32_t p3, uint32_t drawLayer) {
    return new Em34::cBody(*position, static_cast<int32_t>(p0), Variant, static_cast<int32_t>(p2),
                           static_cast<int32_t>(p3), drawLayer);
}

void registerCannonSheet(const char* title) {
    // Both launchers get the same defaults. The constructor copies the values, so a later change
    // to the sheet reaches only enemies created after it.
    EmShared::registerFloatSheet(title, {{Em34::kLaunchSpeedItem, 1.0f},
                                         {Em34::kLaunchTimeItem, 48.0f},
                                         {Em34::kLaunchSpeed2Item, 5.0f},
                                         {Em34::kLaunchTime2Item, 64.0f},
                                         {Em34::kIntervalItem, 120.0f},
                                         {Em34::kSearchItem, 96.0f},
                                         {Em34::kSearch2Item, 160.0f},
                                         {Em34::kMinimumWaitItem, 240.0f}});
}

}  // namespace

// The variant number takes the place of the placement's word A.
cEmWork* createEm34a(const QorVec3* position, uint32_t, uint32_t p0, uint32_t, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createVariant<Em34::cBody::kVariantA>(position, p0, p2, p3, drawLayer);
}
cEmWork* createEm34b(const QorVec3* position, uint32_t, uint32_t p0, uint32_t, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createVariant<Em34::cBody::kVariantB>(position, p0, p2, p3, drawLayer);
}
cEmWork* createEm34c(const QorVec3* position, uint32_t, uint32_t p0, uint32_t, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createVariant<Em34::cBody::kVariantC>(position, p0, p2, p3, drawLayer);
}

void registerEm34aParamSheet() {
    EmShared::registerFloatSheet(Em34::kSheetTitles[0], {{Em34::kAppearRangeItem, 176.0f},
                                                         {Em34::kMaxSpeedItem, 1.18f},
                                                         {Em34::kAccelItem, 0.025f},
                                                         {Em34::kSpeedYItem, 0.5f},
                                                         {Em34::kTurnItem, 20.0f},
                                                         {Em34::kFuseItem, 10.0f},
                                                         {Em34::kHomingWaitItem, 20.0f}});
}
void registerEm34bParamSheet() { registerCannonSheet(Em34::kSheetTitles[1]); }
void registerEm34cParamSheet() { registerCannonSheet(Em34::kSheetTitles[2]); }
