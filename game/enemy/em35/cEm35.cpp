/*
 * Runs a ground enemy that waits for a player in its search area, gives a warning and then
 * strikes, sending out a wave. Its action coroutines hand over through switchAction: coStay leads
 * to coAttackStandby, which calls startAttack; after the strike the first variant returns to
 * coStay and the second walks in coMove. Beside them coCheck counts down the cooldown that the
 * attacks set, and this spaces the strikes. Targeting and the strike itself are shared by both
 * variants. After a thaw the enemy begins again at coStay.
 */
#include "game/enemy/em35/cEm35.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/cTaskCamera.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/Esh35.h"

namespace Em35 {

namespace {

// These names are the keys shared by the register functions at the end and the constructor's
// reads, so a value is found only if both use the same constant.
constexpr const char* kOmenItem = "攻撃予兆時間";
constexpr const char* kReattackItem = "攻撃終了後再攻撃までの時間";
constexpr const char* kIntervalItem = "攻撃シェルの生成間隔";
constexpr const char* kAreaItems[4] = {"索敵範囲：オフセットX", "索敵範囲：オフセットY", "索敵範囲：幅",
                                       "索敵範囲：高さ"};
constexpr const char* kMoveAreaItems[4] = {"移動索敵範囲：オフセットX", "移動索敵範囲：オフセットY",
                                           "移動索敵範囲：幅", "移動索敵範囲：高さ"};
constexpr const char* kMoveDistanceItem = "移動距離";

using Variant = EmShared::VariantRecord;
constexpr Variant kVariants[2] = {
    {"Em_35_a.osb", "[EM]35 シールドアウトサイダー", 72, {17.0f, 400}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
    {"Em_35_b.osb", "[EM]35 シールドアウトサイダー亜種", 73, {17.0f, 500}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{7.0f, 24.0f, 41.0f, 48.0f}};
constexpr uint32_t kAttackCue = 0xb11dabebu, kCueBank = 0x8001u;
constexpr float kWaveAhead = 40.0f;
constexpr float kLedgeProbe = 24.0f;
constexpr int32_t kWaveLayer = 16;
// Runs while the enemy is frozen too.
constexpr uint32_t kGroupWatch = 96;
constexpr uint32_t kSolidBits = 0x800010u;

// Copies the plain entry and changes two fields, so a change to plainDefence reaches the shield as
// well.
HitParam::DefenceEntry shieldEntry() {
    HitParam::DefenceEntry d = EmShared::plainDefence();
    d.flags = 1;
    d.hitStopFactor = 0.0f;
    return d;
}
// Two tables of the same values: the sprite data tells the shield's boxes by entry 1.
const HitParam::DefenceEntry kStandingTable[2] = {EmShared::plainDefence(), shieldEntry()};
const HitParam::DefenceEntry kAttackTable[2] = {EmShared::plainDefence(), shieldEntry()};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t death = hashName("death");
    uint32_t walk = hashName("walk");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

// variantIndex picks the row of kVariants without a check, so it has to be 0 or 1.
cEm35Base::cEm35Base(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
                     int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex), shellVariant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kStandingTable[0], kIce);
    // setHitRecords takes a single defence entry, so the two-entry table with the shield is put in
    // after it.
    useStandingTable();
    setGroundBody(QorVec3(0.0f, 28.0f, 0.0f), 24.0f, 56.0f);
    offerCentreAsTarget();
    movement().body.skipMask = 0;
    movement().flags |= kMoveGravity;
    // p0 sets the first facing: 1 and 4 look left, 0 and 3 keep what the base class set, and other
    // values look towards player 0. If that player stands at exactly the same x, the facing is
    // left as it was.
    if (p0 == 1 || p0 == 4) {
        movement().directionFlags = 1u;
    } else if (p0 != 0 && p0 != 3) {
        QorVec3 feet;
        cWorkLinks::players().playerPosition(feet, 0);
        if (feet.x > position.x) movement().directionFlags = 0u;
        else if (feet.x < position.x) movement().directionFlags = 1u;
    }
    const char* t = v.sheetTitle;
    omenTime = EmShared::readSheetFloat(t, kOmenItem);
    reattackTime = EmShared::readSheetFloat(t, kReattackItem);
    shellInterval = EmShared::readSheetFloat(t, kIntervalItem);
    // The order is offset X, offset Y, width, height; inBand and inArea rely on these indices.
    for (int i = 0; i < 4; ++i) searchArea[i] = EmShared::readSheetFloat(t, kAreaItems[i]);
    if (variant == 1) moveDistance = EmShared::readSheetFloat(t, kMoveDistanceItem);
}

const char* cEm35Base::sheetTitle() const { return kVariants[variant].sheetTitle; }

void cEm35Base::useStandingTable() { hits().params->setDefenceTable(kStandingTable, 2); }
void cEm35Base::useAttackTable() { hits().params->setDefenceTable(kAttackTable, 2); }

// Tests height only. With offset 26 and height 52 the band runs from the enemy's own y to 52 above
// it, both edges included.
bool cEm35Base::inBand(uint32_t player) {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, player);
    return std::fabs(c.y - getPosition().y - searchArea[1]) <= searchArea[3] / 2.0f;
}

// The X offset is added in world direction and is not mirrored with the facing. With offset 0 and
// width 352 the area reaches 176 to either side.
bool cEm35Base::inArea(uint32_t player) {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, player);
    return inBand(player) && std::fabs(c.x - getPosition().x - searchArea[0]) <= searchArea[2] / 2.0f;
}

// Height decides first: a player who is alone in the band is taken even if the other has more
// life. With both in the band, one who is alone in the area wins. Otherwise the choice falls to
// the first living player in the order by life, or to player 0 if nobody lives.
uint32_t cEm35Base::selectTarget() {
    const cPlayerOrder order = EmShared::playersByLife();
    if (order.count == 0) return 0;
    uint32_t fallback = 0;
    for (uint32_t i = 0; i < order.count; ++i) {
        if (!cWorkLinks::players().isPlayerNotAlive(order.player[i])) {
            fallback = order.player[i];
            break;
        }
    }
    const bool band0 = inBand(0), band1 = inBand(1);
    if (band0 && band1) {
        const bool area0 = inArea(0), area1 = inArea(1);
        if (area0 && !area1) return 0;
        if (area1 && !area0) return 1;
        return fallback;
    }
    if (band0) return 0;
    if (band1) return 1;
    return fallback;
}

bool cEm35Base::isTargetInSearchRange() {
    const QorVec3 p = getPosition();
    if (!isInScreenRange(p)) return false;
    if (isFixedFacing()) {
        // With a fixed facing only the front half of the area counts. For a width of 352 the
        // quarter is 88, and the test is centred 88 ahead, so it covers 0 to 176 in front. The X
        // offset is not used here.
        const float quarter = searchArea[2] / 4.0f;
        const float q = quarter * facingSign();
        for (uint32_t player : {0u, 1u}) {
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, player);
            if (std::fabs(c.x - p.x - q) <= quarter && inBand(player)) return true;
        }
        return false;
    }
    return inArea(0) || inArea(1);
}

void cEm35Base::startStay() { switchAction<&cEm35Base::coStay>(this); }
void cEm35Base::startAttack() { switchAction<&cEm35Base::coAttack>(this); }

void cEm35Base::onStartAction() { startCo<&cEm35Base::coMain>(this, kGroupWatch); }

QorCo cEm35Base::coMain(QorTask::QorCoArgs&) {
    const float floor = findFloorY();
    // Only a floor above 0 is accepted; otherwise the enemy stays at the height where it was
    // placed.
    if (floor > 0.0f) {
        QorVec3 p = getPosition();
        p.y = floor;
        setPosition(p);
    }
    startCo<&cEm35Base::coCheck>(this, kGroupWatch);
    startStay();
    co_return;
}

QorCo cEm35Base::coCheck(QorTask::QorCoArgs&) {
    while (hits().params->life > 0.0f) {
        // This coroutine keeps running in the ice, so the isFrozen test is what holds the cooldown
        // still there. The next line keeps it from staying below 0.
        if (cooldown > 0.0f && !isFrozen()) cooldown -= getDeltaTime();
        if (cooldown <= 0.0f) cooldown = 0.0f;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm35Base::coStay(QorTask::QorCoArgs&) {
    useStandingTable();
    playObjSeq(labels().stay, 0);
    for (;;) {
        QorVec3 feet;
        cWorkLinks::players().playerPosition(feet, selectTarget());
        const QorVec3 p = getPosition();
        const QorVec3 d = QorVec3(feet.x - p.x, feet.y - p.y, feet.z - p.z).normalized();
        // A player at exactly the same x is not behind, so the enemy does not turn back and forth
        // over one standing on its spot.
        const bool behind = (movement().directionFlags == 0u && d.x < 0.0f) || (movement().directionFlags == 1u && d.x > 0.0f);
        // A turn needs a player in the height band. The wait of 20 after it delays both the next
        // turn and an attack.
        if (!isFixedFacing() && behind && (inBand(0) || inBand(1))) {
            faceTowardsPlayer(selectTarget());
            co_await qorCall<&cEm35Base::waitProc>(this, 20.0f);
        }
        // Some cooldown may be left on entry, for instance when coMove stopped early at a ledge.
        if (cooldown <= 0.0f && isTargetInSearchRange()) break;
        co_await qorNextFrame();
    }
    switchAction<&cEm35Base::coAttackStandby>(this);
    co_return;
}

// Waits for whatever part 0 is playing, so the caller has to start its own animation first.
QorCo cEm35Base::coWaitAnimation(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

// Nothing turns the enemy between here and the end of the strike, so the facing it enters with
// decides where the wave appears.
QorCo cEm35Base::coAttackStandby(QorTask::QorCoArgs&) {
    useAttackTable();
    playObjSeq(labels().standby, 0);
    co_await qorCall<&cEm35Base::coWaitAnimation>(this);
    co_await qorCall<&cEm35Base::waitProc>(this, omenTime);
    startAttack();
    co_return;
}

QorCo cEm35Base::coStrike(QorCoArgscoStrike& args) {
    useAttackTable();
    playObjSeq(labels().attack, 0);
    // The first variant passes true and the second false, so only the first plays this cue here.
    if (args.withSound) {
        SePlayer se;
        playSe(se, kAttackCue, kCueBank, 0.0f);
    }
    co_await qorCall<&cEm35Base::coWaitAnimation>(this);
    shakeCamera(4.0f, 8.0f);
    requestVibration({0.25f, 20.0f, 1, 0, kAlivePlayers});
    if (EmShared::hasSceneLayer(kWaveLayer)) {
        const QorVec3 p = getPosition();
        // The wave is made once the attack animation is over and starts 40 ahead: an enemy at x
        // 200 facing left puts it at 160.
        Esh35::cEsh35Base::SPtr spawner(new Esh35::cEsh35Base(QorVec3(p.x + kWaveAhead * facingSign(), p.y, p.z),
                                                              shellInterval, movement().directionFlags, shellVariant,
                                                              static_cast<int32_t>(getGroupLabel())));
        // The owner is set before the spawner joins the layer, so the link is already there when
        // it starts to run.
        spawner->owner.assign(this);
        addToSceneLayer(spawner.get(), kWaveLayer, nullptr);
        wave.assign(spawner.get());
    }
    for (;;) {
        // Holds the pose until the wave is gone, has asked to end or has left the screen. With no
        // wave the loop ends on its first pass.
        cEshWork* w = wave.get();
        if (w == nullptr || w->endRequested != 0 || !isInScreenRange(w->getPosition())) break;
        co_await qorNextFrame();
    }
    co_await qorCall<&cEm35Base::waitProc>(this, 30.0f);
    playObjSeq(labels().attackEnd, 0);
    co_await qorCall<&cEm35Base::coWaitAnimation>(this);
    co_return;
}

QorCo cEm35Base::coAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm35Base::coStrike>(this, true);
    // Set only after the strike, so the time counts from the end of the closing animation. A
    // strike broken off by the ice leaves the cooldown at 0, and the next may follow soon after
    // the thaw.
    cooldown = reattackTime;
    startStay();
    co_return;
}

// The interrupted action is not resumed; coStay starts afresh and puts the standing table back.
void cEm35Base::onFreezeEnd() { switchAction<&cEm35Base::coFreezeEnd>(this); }

QorCo cEm35Base::coFreezeEnd(QorTask::QorCoArgs&) {
    startStay();
    co_return;
}

void cEm35Base::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // A second call during the death animation must not start it over.
    if (dying) return;
    dying = true;
    switchAction<&cEm35Base::coDead>(this);
}

QorCo cEm35Base::coDead(QorTask::QorCoArgs&) {
    // Death can interrupt coMove in mid-walk, and its move would otherwise go on under the death
    // animation.
    motion.stopPositionMoves();
    playObjSeq(labels().death, 0);
    co_await qorCall<&cEm35Base::coWaitAnimation>(this);
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    markDefeated();
    requestEnd();
    co_return;
}

void cEm35Base::onDeadFrozen() { dieNow(); }

cEm35::cEm35(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm35Base(position, p0, p1, p2, p3, drawLayer, 0) {}

cEm35b::cEm35b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm35Base(position, p0, p1, p2, p3, drawLayer, 1) {}

// Leads to this class's own coAttack, which goes on to coMove instead of coStay.
void cEm35b::startAttack() { switchAction<&cEm35b::coAttack>(this); }

QorCo cEm35b::coAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm35b::coStrike>(this, false);
    // Has to be set before coMove starts, because the walk takes its duration from it. From a
    // moveDirection of 0, facing left, the walks go 1, -1, 1 and so on.
    cooldown = reattackTime;
    // The first walk goes backwards, every later one the other way.
    moveDirection = moveDirection != 0 ? -moveDirection : (movement().directionFlags & 1u) != 0 ? 1 : -1;
    switchAction<&cEm35b::coMove>(this);
    co_return;
}

QorCo cEm35b::coMove(QorTask::QorCoArgs&) {
    playObjSeq(labels().walk, 0);
    // The walk lasts as long as the cooldown, which coCheck counts down meanwhile: 64 in 60 with
    // the default sheet, a little over 1 per unit of time.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0,
                     static_cast<float>(moveDirection) * moveDistance, cooldown);
    for (;;) {
        // The facing follows the target while the direction of the walk stays fixed, so the enemy
        // may walk backwards.
        if (!isFixedFacing() && (inBand(0) || inBand(1))) faceTowardsPlayer(selectTarget());
        if (cooldown <= 0.0f) {
            // With a target in range the enemy goes straight to the warning without passing
            // through coStay.
            if (isTargetInSearchRange()) {
                switchAction<&cEm35b::coAttackStandby>(this);
                co_return;
            }
            break;
        }
        const QorVec3 p = getPosition();
        if (moveDirection != 0) {
            // Looks 24 ahead and 1 below the feet: at x 200 walking left it checks 176. If neither
            // solid bit is set there, the ground ends and the walk stops.
            const float x = p.x + kLedgeProbe * static_cast<float>(moveDirection);
            if ((EmShared::mapAttributeAt(x, p.y - 1.0f) & kSolidBits) == 0) break;
        }
        // Only a wall on the side it walks towards counts.
        if ((moveDirection > 0 && (movement().flags & kMoveWallRight) != 0) ||
            (moveDirection < 0 && (movement().flags & kMoveWallLeft) != 0))
            break;
        co_await qorNextFrame();
    }
    // Needed after a ledge or a wall, where the move still has time left; the rest of the cooldown
    // then runs down in coStay.
    motion.stopPositionMoves();
    startStay();
    co_return;
}

}  // namespace Em35

void registerEm35ParamSheet() {
    EmShared::registerFloatSheet(Em35::kVariants[0].sheetTitle,
                                 {{Em35::kOmenItem, 30.0f}, {Em35::kReattackItem, 90.0f}, {Em35::kIntervalItem, 10.0f},
                                  {Em35::kAreaItems[0], 0.0f}, {Em35::kAreaItems[1], 26.0f},
                                  {Em35::kAreaItems[2], 352.0f}, {Em35::kAreaItems[3], 52.0f}});
}
void registerEm35bParamSheet() {
    // Compared with the first variant, the warning is 20 instead of 30 and the pause after a
    // strike 60 instead of 90, which is also the length of the walk.
    EmShared::registerFloatSheet(
        Em35::kVariants[1].sheetTitle,
        {{Em35::kOmenItem, 20.0f}, {Em35::kReattackItem, 60.0f}, {Em35::kIntervalItem, 10.0f},
         {Em35::kAreaItems[0], 0.0f}, {Em35::kAreaItems[1], 26.0f}, {Em35::kAreaItems[2], 352.0f},
         {Em35::kAreaItems[3], 52.0f}, {Em35::kMoveAreaItems[0], 0.0f}, {Em35::kMoveAreaItems[1], 26.0f},
         {Em35::kMoveAreaItems[2], 320.0f}, {Em35::kMoveAreaItems[3], 52.0f}, {Em35::kMoveDistanceItem, 64.0f}});
}
