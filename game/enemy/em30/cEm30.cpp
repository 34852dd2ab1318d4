/*
 * Runs a flying enemy as a chain of action coroutines, each of which ends by switching to the
 * next. coStay is the hub: it weighs the target's offset, three cooldowns, moveCount and the hit
 * bit in state, then hands over to a move, a volley or a tackle. Those come back through
 * startStay, which picks the target afresh, though a move that ends far from home height goes to a
 * tackle first. The damage, freeze and death callbacks cut in from outside by setting state or
 * replacing the action. Tunable distances, times and the shot count come from the sheet that
 * registerVariant describes and createWord3 selects.
 */
#include "game/enemy/em30/cEm30.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEshEm30.h"

namespace {

constexpr const char* kTitles[2] = {"[EM]30aアークデーモン", "[EM]30b鬼"};
// Stands apart from kItems because it is read back as an integer, through getParamValueInt, while
// the nine others are read as floats.
constexpr const char* kShotCountItem = "シェル起動数";
// The float items by their number, in sheet order but for the shot count.
constexpr const char* kItems[9] = {"軌道A降下距離",     "軌道A降下フレーム", "軌道A到着先オフセット",
                                   "軌道A移動フレーム", "軌道B到着先オフセット", "軌道B移動フレーム",
                                   "シェル速度",        "シェル起動間隔",    "PL座標オフセットY軸"};
// Matched by position to kItems and to the Param enum, so all three must keep one order: index 6
// is the shot speed, 4 by default.
constexpr float kDefaults[9] = {64.0f, 10.0f, 160.0f, 40.0f, 96.0f, 40.0f, 4.0f, 8.0f, 16.0f};
constexpr uint32_t kDefaultShotCount = 5;

// Hashed once, before any demon reads its sheet.
struct SheetHashes {
    uint32_t titles[2] = {hashName(kTitles[0]), hashName(kTitles[1])};
    uint32_t items[9] = {hashName(kItems[0]), hashName(kItems[1]), hashName(kItems[2]),
                         hashName(kItems[3]), hashName(kItems[4]), hashName(kItems[5]),
                         hashName(kItems[6]), hashName(kItems[7]), hashName(kItems[8])};
    uint32_t shotCount = hashName(kShotCountItem);
};
// Built on the first call and shared by both variants afterwards. A new item needs its hash in
// this table as well as its name in kItems.
const SheetHashes& sheetHashes() {
    static const SheetHashes table;
    return table;
}

struct Em30Labels {
    uint32_t appear = hashName("appear");
    uint32_t stay = hashName("stay");
    uint32_t move = hashName("move");
    uint32_t attackStandby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t dead = hashName("dead");
};
const Em30Labels& labelsEm30() {
    static const Em30Labels table;
    return table;
}

constexpr uint32_t kSoundBank = 0x8001u;
constexpr float kAppearReach = 128.0f;
constexpr float kStayFrames = 60.0f;
constexpr float kBelowReachX = 32.0f;
constexpr float kBelowReachY = 128.0f;
constexpr float kFarPlayer = 160.0f;
constexpr float kCooldown = 10.0f;
// Drifts and side-steps share this count. Once it is reached, the next occasion to move becomes an
// attack instead.
constexpr uint8_t kMovesBeforeAttack = 3;
constexpr float kDrift = 64.0f;
constexpr float kSidestep = 32.0f;
constexpr float kMoveFrames = 16.0f;
constexpr float kTooFarFromHome = 64.0f;
constexpr float kAimBeyond = 32.0f;
constexpr float kShotWindUp = 35.0f;
constexpr float kAfterVolley = 12.0f;
constexpr float kRouteAReach = 64.0f;
constexpr float kRouteAPause = 8.0f;
constexpr float kRouteBClimb = 32.0f;
constexpr float kRouteBPause = 15.0f;
constexpr float kRouteBRest = 20.0f;
constexpr float kSwoopBeside = 48.0f;
constexpr float kSwoopAhead = 32.0f;
constexpr int32_t kConstantSpeed = 0;

constexpr HitParam::LifeRecord kLife{17.0f, 600};
constexpr HitParam::AttackEntry kAttackA{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
constexpr HitParam::AttackEntry kAttackB{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kEm30Defence = EmShared::plainDefence();
constexpr cHitWork::FreezeBox kIceBoxA[1] = {{0.0f, 24.0f, 48.0f, 48.0f}};
constexpr cHitWork::FreezeBox kIceBoxB[1] = {{0.0f, 28.0f, 64.0f, 56.0f}};
const cHitWork::FreezeSpriteEntry kIceA = EmShared::solidIce(kIceBoxA, 1);
const cHitWork::FreezeSpriteEntry kIceB = EmShared::solidIce(kIceBoxB, 1);

// Registers items 0 to 5, then the shot count, then items 6 to 8. Both variants get the same
// defaults and differ here only in their title.
void registerVariant(uint32_t variant) {
    std::vector<EmShared::SheetItem> items;
    for (uint32_t i = 0; i < 6; ++i) items.push_back({kItems[i], kDefaults[i]});
    items.push_back({kShotCountItem, static_cast<float>(kDefaultShotCount), true});
    for (uint32_t i = 6; i < 9; ++i) items.push_back({kItems[i], kDefaults[i]});
    EmShared::registerSheet(kTitles[variant], items);
}

}  // namespace

// The spawn position is kept as homePos, whose height the tackles return to. variantIndex takes
// the place of the base's p3.
cEm30::cEm30(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variantIndex, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, variantIndex, drawLayer), homePos(position), layerWord(drawLayer) {
    OffsetPoint& aim = getOffsetPoint(0);
    // Both coordinates stay at the largest float until coAppear calls setAimPointAtCentre, so a
    // demon still in hiding has no aim point near its body.
    aim.x = FLT_MAX;
    aim.y = FLT_MAX;
    aim.extra = 0;
    movement().centerOffset = QorVec3(0.0f, 24.0f, 0.0f);
}

// Called by the derived constructors once the shared part exists. The body is a square of side
// bodySize, and the hit parameters are attached only when the sprite could be created.
void cEm30::setUpVariant(uint32_t variantSubKind, const char* osbName, float bodySize,
                         const HitParam::AttackEntry& attack, const FreezeSpriteEntry& ice) {
    subKind = variantSubKind;
    if (createObjSeq(osbName, 24, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = bodySize, .height = bodySize,
                       .probeColumns = 1, .probeRows = 2, .skipMask = kGroundCollisionLayer};
    setHitRecords(kLife, attack, kEm30Defence, ice);
}

// A createWord3 other than 1 selects the first sheet, and an item number of 9 or more gives 0
// instead of reading past the hash table.
float cEm30::getParam(uint32_t item) const {
    const SheetHashes& h = sheetHashes();
    const uint32_t variant = createWord3 == 1 ? 1u : 0u;
    return item < 9 ? getParamValue(h.titles[variant], h.items[item]) : 0.0f;
}

uint32_t cEm30::getShotCount() const {
    const SheetHashes& h = sheetHashes();
    return getParamValueInt(h.titles[createWord3 == 1 ? 1u : 0u], h.shotCount);
}

// bezierPoint works on vectors, so the coordinate travels in x with y and z at 0. With a 0, m 10
// and b 0 the result is 10 at t 0.5.
float cEm30::bezierThrough(float a, float m, float b, float t) {
    QorVec3 out;
    bezierPoint(out, QorVec3(a, 0.0f, 0.0f), QorVec3(m, 0.0f, 0.0f), QorVec3(b, 0.0f, 0.0f), t, true);
    return out.x;
}

QorVec3 cEm30::targetCentre() {
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, targetPlayer);
    return centre;
}

// A target at exactly the same x counts as right, so the result is never 0 and a move scaled by it
// keeps its length.
float cEm30::targetSide() { return targetCentre().x >= getPosition().x ? 1.0f : -1.0f; }

// Facing left from x 200 with the target at 100, x is 148, which is already more than 32 ahead.
// With the target at 180 it would be 228, behind the demon, so the limit of 200 - 32 gives 168.
QorVec3 cEm30::getSwoopPoint() {
    const QorVec3 c = targetCentre();
    const QorVec3 at = getPosition();
    const bool facingLeft = (movement().directionFlags & 1u) != 0;
    float x = facingLeft ? c.x + kSwoopBeside : c.x - kSwoopBeside;
    float y = c.y + getParam(kAimHeight);
    x = facingLeft ? std::min(x, at.x - kSwoopAhead) : std::max(x, at.x + kSwoopAhead);
    y = std::min(y, homePos.y);
    return QorVec3(x, y, at.z);
}

// The cue 0xffffffff, which the base class getters return, stands for no sound.
void cEm30::playSound(uint32_t cue) {
    if (cue == 0xffffffffu) return;
    SePlayer se;
    playSe(se, cue, kSoundBank, 0.0f);
}

// Only coStay acts on this bit. A hit taken during a move or an attack draws no side-step, because
// startStay clears the bit on the way back.
void cEm30::onDamage(DamageInfo& info) {
    state |= kStateHit;
    cEmWork::onDamage(info);
}

// With no life left the stay is not restarted, which would otherwise replace the death action.
void cEm30::onFreezeEnd() {
    if (hits().params->life <= 0.0f) return;
    startStay();
}

// Stopping the position tracks first keeps a drop or climb in progress from carrying the demon on
// during its death animation.
void cEm30::onDead() {
    motion.stopPositionMoves();
    switchAction<&cEm30::coDead>(this);
}

// Death inside ice skips coDead, so no death animation is played.
void cEm30::onDeadFrozen() {
    motion.stopPositionMoves();
    dieNow();
}

void cEm30::onStartAction() { switchAction<&cEm30::coAppear>(this); }

void cEm30::startStay() {
    state &= ~kStateHit;
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    targetPlayer = order.player[0];
    // The label is compared first so that a stay following a stay pose does not restart the
    // animation.
    if (getObjSeqLabel(0) != labelsEm30().stay) playObjSeq(labelsEm30().stay, 0);
    switchAction<&cEm30::coStay>(this, kStayFrames);
}

// The random value masked to 0..15 is below 10 in 10 cases of 16, so a volley is chosen 62.5% of
// the time when the last attack was not one. After a volley the tackle is certain, and startTackle
// clears the bit again.
void cEm30::chooseAttack() {
    // Two volleys never follow one another.
    if ((state & kStateVolley) == 0 && (randomInt(0) & 15u) < 10u) {
        startShot();
    } else {
        startTackle();
    }
}

// With every cooldown at 0, the stay after the volley can react from its first frame.
void cEm30::startShot() {
    tackleCooldown = driftCooldown = sidestepCooldown = 0.0f;
    moveCount = 0;
    sidestepSide = 0;
    state |= kStateVolley;
    switchAction<&cEm30::coShot>(this);
}

// The cooldowns run down only in coStay, so the 10 set here is still whole when the next stay
// begins and keeps a player below from drawing a second tackle straight away.
void cEm30::startTackle() {
    tackleCooldown = kCooldown;
    driftCooldown = sidestepCooldown = 0.0f;
    moveCount = 0;
    sidestepSide = 0;
    state &= ~kStateVolley;
    motion.stopPositionMoves();
    const float dx = targetCentre().x - getPosition().x;
    // Within 64 sideways the demon drops and sweeps up past the target; farther off it climbs and
    // swoops through a point beside the target.
    if (-kRouteAReach <= dx && dx <= kRouteAReach) {
        switchAction<&cEm30::coTackleRootA>(this);
    } else {
        switchAction<&cEm30::coTackleRootB>(this);
    }
}

void cEm30::fireShell(float vx, float vy) {
    QorVec3 centre;
    getCenter(centre);
    createEshEm30(createWord3, static_cast<int32_t>(layerWord), centre, vx, vy);
    playSound(getShotSe());
}

// Waits hidden, with its hits switched off, until one of the two player slots is within 128 in x.
// Height plays no part in the test.
QorCo cEm30::coAppear(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    setObjSeqVisible(false, 0);
    for (;;) {
        bool near = false;
        for (uint32_t player : {0u, 1u}) {
            QorVec3 centre;
            cWorkLinks::players().playerCenter(centre, player);
            const float dx = centre.x - getPosition().x;
            if (-kAppearReach <= dx && dx <= kAppearReach) near = true;
            if (near) break;
        }
        if (near) break;
        co_await qorNextFrame();
    }
    setObjSeqVisible(true, 0);
    // Hits are live again before the appear animation starts, so the demon can be struck during
    // it.
    hits().flags |= kHitActive;
    playSound(getAppearSe());
    playObjSeq(labelsEm30().appear, 0);
    setAimPointAtCentre();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    startStay();
    co_return;
}

// The tests run in order of priority: stay time used up, player below, player far away, then a
// hit. Each branch that switches the action returns at once, so one frame never starts two
// actions.
QorCo cEm30::coStay(QorCoArgscoStay& args) {
    float elapsed = 0.0f;
    motion.stopPositionMoves();
    for (;;) {
        const float dt = getDeltaTime();
        elapsed += dt;
        tackleCooldown -= dt;
        driftCooldown -= dt;
        sidestepCooldown -= dt;
        if (elapsed >= args.stayTime) {
            chooseAttack();
            co_return;
        }
        const QorVec3 p = targetCentre();
        const float dx = p.x - getPosition().x;
        const float dy = p.y - getPosition().y;
        // Only a target at or below the demon's height, by up to 128, and within 32 to either side
        // counts as below.
        if (-kBelowReachX <= dx && dx <= kBelowReachX && -kBelowReachY <= dy && dy <= 0.0f &&
            tackleCooldown <= 0.0f) {
            startTackle();
            co_return;
        }
        if ((dx < -kFarPlayer || dx > kFarPlayer) && driftCooldown <= 0.0f) {
            if (moveCount >= kMovesBeforeAttack) {
                chooseAttack();
            } else {
                driftCooldown = kCooldown;
                // Only the cooldown of the move just chosen is set; the others are cleared so that
                // a different reaction is open in the next stay.
                sidestepCooldown = 0.0f;
                tackleCooldown = 0.0f;
                switchAction<&cEm30::coMove>(this, QorVec3(1.0f, 0.0f, 0.0f), kDrift, kMoveFrames);
            }
            co_return;
        }
        if (isHit() && sidestepCooldown <= 0.0f) {
            if (moveCount >= kMovesBeforeAttack) {
                chooseAttack();
            } else {
                // Flips between 1 and 0: from 0, (0 - 1) & 1 is 1, so the first side-step after an
                // attack goes away from the target and the next one towards it.
                sidestepSide = static_cast<uint8_t>((sidestepSide - 1) & 1);
                const float way = sidestepSide == 1 ? -1.0f : 1.0f;
                sidestepCooldown = kCooldown;
                driftCooldown = 0.0f;
                tackleCooldown = 0.0f;
                switchAction<&cEm30::coMove>(this, QorVec3(way, 0.0f, 0.0f), kSidestep, kMoveFrames);
            }
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm30::coMove(QorCoArgscoMove& args) {
    playObjSeq(labelsEm30().move, 0);
    faceTowardsPlayer(0);
    // direction.x is relative to the target, not to the map: 1 moves towards it and -1 away. An
    // axis at 0 gets no track, so the wait below does not depend on it.
    if (args.direction.x != 0.0f) {
        motion.startMove(QorObjMotion::kPositionX, kConstantSpeed, 0,
                         targetSide() * args.distance * args.direction.x, args.time);
    }
    if (args.direction.y != 0.0f) {
        motion.startMove(QorObjMotion::kPositionY, kConstantSpeed, 0, args.distance * args.direction.y, args.time);
    }
    while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY)) {
        co_await qorNextFrame();
    }
    ++moveCount;
    // A tackle cut short by ice can leave the demon far from its home height. Both tackles end at
    // homePos.y, so starting one brings it back.
    if (std::fabs(getPosition().y - homePos.y) >= kTooFarFromHome) {
        startTackle();
    } else {
        startStay();
    }
    co_return;
}

// Velocity is fixed before the wind-up, so a target that moves during those 35 frames is shot at
// where it stood. A direction of (0.6, -0.8) at speed 4 gives vx 2.4 and vy -3.2.
QorCo cEm30::coShot(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    playObjSeq(labelsEm30().attackStandby, 0);
    // One aim for the whole volley: the shots fly parallel.
    const QorVec3 target = targetCentre();
    const QorVec3 aim(target.x + targetSide() * kAimBeyond, target.y + getParam(kAimHeight), 0.0f);
    QorVec3 centre;
    getCenter(centre);
    const QorVec3 direction = QorVec3(aim.x - centre.x, aim.y - centre.y, 0.0f).normalized();
    const float speed = getParam(kShotSpeed);
    const float vx = speed * direction.x;
    const float vy = speed * direction.y;
    QorWorkBase* base = this;
    co_await qorCall<&QorWorkBase::waitProc>(base, kShotWindUp);
    const uint32_t count = getShotCount();
    for (uint32_t shot = 0; shot < count; ++shot) {
        fireShell(vx, vy);
        playObjSeq(labelsEm30().attack, 0);
        // The interval also follows the last shot: with the default 5 shots at 8, the stay begins
        // 40 + 12 frames after the first one.
        co_await qorCall<&QorWorkBase::waitProc>(base, getParam(kShotInterval));
    }
    playObjSeq(labelsEm30().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(base, kAfterVolley);
    startStay();
    co_return;
}

// The tackles go back to their stay only when they end by themselves: a tackle cancelled by a
// death or a freeze leaves the next step to whoever cancelled it.
QorCo cEm30::coTackleRootA(QorTask::QorCoArgs&) {
    faceTowardsPlayer(0);
    motion.startMove(QorObjMotion::kPositionY, kConstantSpeed, 0, -getParam(kRouteADrop), getParam(kRouteADropFrames));
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kRouteAPause);
    // Side and start are read after the drop and the pause, so the sweep goes towards where the
    // target is now.
    const float side = targetSide();
    const QorVec3 start = getPosition();
    const QorVec3 end(start.x + side * getParam(kRouteAArrival), homePos.y, start.z);
    // Passing the halfway point at the starting height makes the curve dip first: for a climb of
    // 64 it sinks 8 below the start at t 0.25, is level again at 0.5 and then rises to home
    // height.
    const QorVec3 pass((start.x + end.x) / 2.0f, start.y, start.z);
    co_await qorCall<&cEm30::coSubMoveBezieCurve>(this, start, pass, end, getParam(kRouteAFrames));
    startStay();
    co_return;
}

QorCo cEm30::coTackleRootB(QorTask::QorCoArgs&) {
    playObjSeq(labelsEm30().move, 0);
    // The track takes a relative distance, so subtracting the current height brings the demon to
    // 32 above home from wherever it starts.
    motion.startMove(QorObjMotion::kPositionY, kConstantSpeed, 0, (homePos.y + kRouteBClimb) - getPosition().y,
                     kMoveFrames);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    playObjSeq(labelsEm30().stay, 0);
    QorWorkBase* base = this;
    co_await qorCall<&QorWorkBase::waitProc>(base, kRouteBPause);
    faceTowardsPlayer(0);
    // Facing right from x 0 with the target at 200, the pass point is at 152 and the default
    // arrival at 152 + 96 = 248, beyond the target.
    const QorVec3 pass = getSwoopPoint();
    const QorVec3 end(pass.x + targetSide() * getParam(kRouteBArrival), homePos.y, getPosition().z);
    co_await qorCall<&cEm30::coSubMoveBezieCurve>(this, getPosition(), pass, end, getParam(kRouteBFrames));
    co_await qorCall<&QorWorkBase::waitProc>(base, kRouteBRest);
    startStay();
    co_return;
}

QorCo cEm30::coSubMoveBezieCurve(QorCoArgscoSubMoveBezieCurve& args) {
    float elapsed = 0.0f;
    // The last curve point starts at the curve's own start, so the first step adds only what the
    // curve has advanced. With a time of 0 or less the loop is skipped and nothing is divided by
    // it.
    float qx = args.start.x;
    float qy = args.start.y;
    // By increments, so that other motion on the demon adds to the curve. The curve's point
    // already advances by the frame's time: moving by its step once more times that time would
    // carry a longer frame past the arrival point, and a slowed demon short of it.
    while (elapsed < args.time) {
        elapsed += getDeltaTime();
        const float t = elapsed / args.time;
        const float px = bezierThrough(args.start.x, args.pass.x, args.end.x, t);
        const float py = bezierThrough(args.start.y, args.pass.y, args.end.y, t);
        motion.setComponent(QorObjMotion::kPositionX, motion.component(QorObjMotion::kPositionX) + (px - qx));
        motion.setComponent(QorObjMotion::kPositionY, motion.component(QorObjMotion::kPositionY) + (py - qy));
        qx = px;
        qy = py;
        co_await qorNextFrame();
    }
    co_return;
}

// The demon is removed only after the death animation has finished.
QorCo cEm30::coDead(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    playObjSeq(labelsEm30().dead, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    dieNow();
    co_return;
}

// The last creation word is ignored: the class itself fixes the variant, 0 here and 1 in cEm30b,
// so the sheet always agrees with the sprite and sounds.
cEm30a::cEm30a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t, uint32_t drawLayer)
    : cEm30(position, p0, p1, p2, 0, drawLayer) {
    setUpVariant(61, "Em_30_a.osb", 48.0f, kAttackA, kIceA);
}

cEm30b::cEm30b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t, uint32_t drawLayer)
    : cEm30(position, p0, p1, p2, 1, drawLayer) {
    setUpVariant(62, "Em_30_b.osb", 64.0f, kAttackB, kIceB);
}

// The index must be the one cEm30a hands to its base, since getParam looks the sheet up by the
// same title.
void registerEm30aParamSheet() { registerVariant(0); }
void registerEm30bParamSheet() { registerVariant(1); }
