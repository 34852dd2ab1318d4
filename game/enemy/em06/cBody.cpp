/*
 * Drives a chasing spirit through three coroutine actions that replace one another: a hidden wait
 * with an appearance, an endless chase, and a death animation that ends the object. The variant
 * index given to the constructor picks the table row for sprite, sheet, life, attack and hover
 * height, while the logic is shared. Waking stores the player in target, which the chase follows
 * and re-sorts whenever it asks for an aim height. Being killed and touching a player both lead to
 * the death action, but only a kill passes through giveDefeat first.
 */
#include "game/enemy/em06/cBody.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em06 {

namespace {

constexpr const char* kAppearRangeItem = "出現範囲";
constexpr const char* kMaxSpeedItem = "左右最高速度";
constexpr const char* kAccelItem = "左右加速度";
constexpr const char* kSpeedYItem = "上下速度";
constexpr const char* kTurnItem = "折り返し距離";
constexpr const char* kStunItem = "体当たり時硬直時間";

// One row per variant. maxSpeedX is only the default registered for the sheet, and the chase uses
// the value read back from it; hoverHeight has no sheet item and is used straight from here.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float hoverHeight;
    float maxSpeedX;
};
// Row order is the variant index that cEm06A to cEm06D pass (0 to 3). kSubKinds and the register
// functions at the end use the same index, so they must stay in step.
constexpr Variant kVariants[4] = {
    {"Em_06_a.osb", "[EM]06a アミー", {0.1f, 100}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 22.0f, 1.3f},
    {"Em_06_b.osb", "[EM]06b スピリットフレア", {0.1f, 200}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 22.0f, 1.75f},
    {"Em_06_c.osb", "[EM]06c 人魂", {0.1f, 250}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 16.0f, 1.3f},
    {"Em_06_d.osb", "[EM]06d 地縛霊", {0.1f, 150}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 16.0f, 1.75f},
};
constexpr uint32_t kSubKinds[4] = {9, 10, 11, 12};
constexpr uint32_t kRenderPass = 24;
constexpr uint32_t kAppearCue = 0x954ed251u;
constexpr uint32_t kAppearBank = 0x8001u;
constexpr float kAppearWait = 30.0f;
// Horizontal decisions: the first start, and every later one.
constexpr float kFirstTurnTime = 60.0f;
constexpr float kTurnTime = 30.0f;
constexpr float kVerticalPause = 30.0f;
// Height differences up to this count as level, so the spirit holds still instead of stepping.
constexpr float kLevel = 0.001f;
// Below the centre of a target smaller than the hover height.
constexpr float kBelowCentre = 4.0f;
constexpr uint32_t kDefeated = 0x1;

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t appearLoop = hashName("appear_loop");
    uint32_t dead = hashName("dead");
};
// Built on the first call and kept, so the names are hashed only once.
const Labels& labels() {
    static const Labels table;
    return table;
}

// The inclusive band of player centre x, relative to the spirit, that wakes it.
struct Zone {
    float from;
    float to;
};
// With the spirit at x = 100, p0 = 2 wakes it for a player centre from 172 to 276, and p0 = 0 for
// one from 12 to 100. Value 4 is answered by findTrigger before it gets here; other values leave a
// band of zero width.
Zone zoneFor(int32_t p0) {
    switch (p0) {
    case 0: return {-88.0f, 0.0f};
    case 1: return {0.0f, 88.0f};
    case 2: return {72.0f, 176.0f};
    case 3: return {-176.0f, -72.0f};
    default: return {0.0f, 0.0f};
    }
}

// The title and item names are the lookup keys of readParams, so both sides must use the same
// constants. The entry marked true is the one read back as an integer.
void registerSheet(uint32_t variant) {
    EmShared::registerSheet(kVariants[variant].sheetTitle, {{kAppearRangeItem, 88.0f},
                                                            {kMaxSpeedItem, kVariants[variant].maxSpeedX},
                                                            {kAccelItem, 0.08f},
                                                            {kSpeedYItem, 0.5f},
                                                            {kTurnItem, 20.0f},
                                                            {kStunItem, 30.0f, true}});
}

}  // namespace

// The base class receives the variant index in place of p1, which is ignored here.
cBody::cBody(const QorVec3& position, int32_t p0, int32_t, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmStdWork(position, p0, static_cast<int32_t>(variantIndex), p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = kSubKinds[variant];
    setHitRecords(v.life, v.attack, kDefence, kIce);
    readParams();
    if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    // Without these two flags neither the terrain nor solid boxes stop it, which the straight
    // chase through walls relies on.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().centerOffset = QorVec3();
    clearOffsetPoint();
    // Bit 0 set means facing left, the same meaning the chase gives it.
    movement().directionFlags = p0 == 0 || p0 == 2 ? 1u : 0u;
    // Hits stay off until coActionAppear has found a player.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
}

void cBody::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    appearRange = EmShared::readSheetFloat(title, kAppearRangeItem);
    maxSpeedX = EmShared::readSheetFloat(title, kMaxSpeedItem);
    accelX = EmShared::readSheetFloat(title, kAccelItem);
    speedY = EmShared::readSheetFloat(title, kSpeedYItem);
    turnDistance = EmShared::readSheetFloat(title, kTurnItem);
    contactStunTime = EmShared::readSheetInt(title, kStunItem);
}

uint32_t cBody::getParamSheetHash() { return hashName(kVariants[variant].sheetTitle); }
float cBody::getHoverHeight() { return kVariants[variant].hoverHeight; }

bool cBody::findTrigger() {
    // This value wakes the spirit at once and leaves target untouched; the chase sorts the players
    // itself if it finds no living target.
    if (createWord0 == 4) return true;
    const Zone zone = zoneFor(createWord0);
    const QorVec3 at = getPosition();
    // Nearest first among the players that qualify.
    const uint32_t nearest = EmShared::nearestPlayer(at);
    // Tries the nearest player and then the other one: 1 gives {1, 0}. An index of 2 or more means
    // nobody was found and is skipped below.
    for (uint32_t player : {nearest, nearest == 0 ? 1u : 0u}) {
        if (player >= 2 || !EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const float dx = c.x - at.x;
        if (dx < zone.from || dx > zone.to) continue;
        target.player[0] = player;
        target.count = 1;
        return true;
    }
    return false;
}

// Sorting here rewrites target, so the player that woke the spirit is followed only until the
// first vertical decision; from then on the life order decides.
float cBody::getAimY() {
    cWorkLinks::players().sortPlayersByLife(target);
    if (target.count == 0) return getPosition().y;
    const uint32_t player = target.player[0];
    // The player's body box is the box it stands in the terrain with.
    const cHitWork* playerBody = cWorkLinks::players().playerBody(player);
    // A missing body counts as height 0, which leads to the branch that aims at the centre.
    const float height = playerBody != nullptr ? playerBody->movement().body.height : 0.0f;
    // With a hover height of 22, a player 32 tall standing at y = 100 gives 122. One 16 tall with
    // its centre at 108 gives 104, so the spirit does not pass over its head.
    if (getHoverHeight() > height) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        return c.y - kBelowCentre;
    }
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, player);
    return p.y + getHoverHeight();
}

void cBody::onStartAction() { switchAction<&cBody::coActionAppear>(this); }

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    setObjSeqVisible(false, 0);
    while (!findTrigger()) co_await qorNextFrame();
    // Hits work from here on, so the spirit can already be struck during the whole appearance.
    hits().flags |= kHitActive;
    setObjSeqVisible(true, 0);
    SePlayer se;
    playSe(se, kAppearCue, kAppearBank, 0.0f);
    playObjSeq(labels().appearLoop, 0);
    co_await qorCall<&cBody::waitProc>(this, kAppearWait);
    // The null test lets the action go on when there is no sequence, instead of waiting forever.
    playObjSeq(EmShared::labels().appear, 0);
    while (getObjSeq(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    setAimPointAtCentre();
    switchAction<&cBody::coActionChase>(this);
    co_return;
}

QorCo cBody::coActionChase(QorTask::QorCoArgs&) {
    float hTime = 0.0f;
    float vTime = 0.0f;
    float hDir = 0.0f;
    float vDir = 0.0f;
    uint8_t hDecisions = 0;
    uint8_t vDecisions = 0;
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().stay, 0);
    for (;;) {
        if (target.count == 0 || !cWorkLinks::players().isPlayerAlive(target.player[0]))
            cWorkLinks::players().sortPlayersByLife(target);
        // Without a target no new decision is made, but the tracks below keep running, so the
        // spirit drifts on at its last speed.
        if (target.count != 0) {
            QorVec3 p;
            cWorkLinks::players().playerPosition(p, target.player[0]);
            const QorVec3 at = getPosition();
            if (hTime <= 0.0f) {
                const float oldDir = hDir;
                // Equal x keeps the old direction. If that happens at the very first decision,
                // hDir stays 0 and the spirit hangs still until the next one.
                if (at.x > p.x) hDir = -1.0f;
                else if (p.x > at.x) hDir = 1.0f;
                hTime = hDecisions == 0 ? kFirstTurnTime : kTurnTime;
                if (hDecisions == 0) hDecisions = 1;
                // Same direction as before: the turn is complete, so the speed is pinned to the
                // maximum and the acceleration dropped.
                if (hDir * oldDir > 0.0f) {
                    setSpeed(QorObjMotion::kPositionX, hDir * maxSpeedX, QorObjMotion::kNeverEnds);
                } else {
                    // Two track updates a frame bring the speed round just as the next decision falls.
                    const float v = getSpeed(QorObjMotion::kPositionX);
                    // Turning from 1.3 to -1.3 with hTime = 30 gives -2.6 / 60, about -0.043 per
                    // update; sixty updates in 30 frames add up to the full -2.6.
                    setSpeedAccel(QorObjMotion::kPositionX, v, (hDir * maxSpeedX - v) / (2.0f * hTime),
                                  QorObjMotion::kNeverEnds);
                }
            }
            if (vTime <= 0.0f) {
                const float oldDir = vDir;
                const float ty = getAimY();
                const float y = getPosition().y;
                float speed = 0.0f;
                if (ty > y + kLevel) {
                    vDir = 1.0f;
                    speed = speedY;
                } else if (y - kLevel > ty) {
                    vDir = -1.0f;
                    speed = speedY;
                } else {
                    vDir = 0.0f;
                }
                // Normally the height is decided again about every frame.
                vTime = 1.0f;
                // A direct reversal first holds still for kVerticalPause. vDir already has the new
                // sign, so the next decision sees no reversal and moves at speedY. Passing through
                // level sets vDir to 0 and avoids the pause.
                if (vDecisions != 0 && vDir * oldDir < 0.0f) {
                    vTime = kVerticalPause;
                    speed = 0.0f;
                }
                ++vDecisions;
                setSpeed(QorObjMotion::kPositionY, vDir * speed, QorObjMotion::kNeverEnds);
            }
        }
        // The chase's own step of the tracks, on top of the one the move makes later.
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        setPosition(getPosition() + motion.displacement());
        movement().directionFlags = hDir < 0.0f ? 1u : 0u;
        hTime -= getDeltaTime();
        vTime -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Bypasses giveDefeat, so a contact leaves no defeat flag, score or drop.
void cBody::onHitTarget(AttackInfo&) { switchAction<&cBody::coActionDead>(this); }

// Only the animation is restarted; the action itself is not switched.
void cBody::onFreezeEnd() { playObjSeq(EmShared::labels().stay, 0); }

void cBody::giveDefeat() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    workFlags |= kDefeated;
    addDefeatScore();
    dropItem(0.0f, 0.0f);
}

void cBody::onDead() {
    giveDefeat();
    switchAction<&cBody::coActionDead>(this);
}

// A frozen spirit ends at once, without the death animation that onDead plays.
void cBody::onDeadFrozen() {
    giveDefeat();
    requestEnd();
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    playObjSeq(labels().dead, 0);
    while (getObjSeq(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em06

// The number must match the variantIndex of the class with the same letter, since the constructor
// reads the sheet by that row's title.
void registerEm06aParamSheet() { Em06::registerSheet(0); }
void registerEm06bParamSheet() { Em06::registerSheet(1); }
void registerEm06cParamSheet() { Em06::registerSheet(2); }
void registerEm06dParamSheet() { Em06::registerSheet(3); }
