/*
 * Drives three variants of one floating enemy with a single class. The constructor picks the
 * variant's row and reads the tunable values back from the parameter sheet that registerSheet
 * fills under the same title. coActionAppear waits for a player or starts at once, then hands over
 * to coActionMove, which drifts diagonally and turns at the screen edges until death replaces it.
 * Only variant C fires shells, carries a second effect part and plays a death animation.
 */
#include "game/enemy/em25/cEm25.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em25 {

namespace {

constexpr const char* kSpeedItem = "速度";
constexpr const char* kIntervalItem = "攻撃間隔";
constexpr const char* kShellSpeedItem = "弾速";
constexpr const char* kAppearTimeItem = "出現時間";
constexpr uint32_t kFirstSubKind = 48;
constexpr uint32_t kRenderPass = 24;
// 9 degrees, so the path is nearly level: a speed of 1.8 splits into about 1.78 across and 0.28 up
// or down.
constexpr float kAngle = 3.14159265f / 20.0f;

// The speed, interval and appearTime here are only the sheet's defaults; the constructor takes
// these from the sheet. The name, life and size are used directly.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
    float size;
    float speed;
    int32_t interval;
    float appearTime;
};
// Indexed by variant, so the rows must keep the order of kVariantA, kVariantB and kVariantC.
constexpr Variant kVariants[3] = {
    {"Em_25_a.osb", "[EM]25a ブエル", {5.0f, 250}, 32.0f, 1.8f, 45, 25.0f},
    {"Em_25_b.osb", "[EM]25b キュベレイ", {0.1f, 200}, 16.0f, 2.5f, 45, 25.0f},
    {"Em_25_c.osb", "[EM]25c デカラビア", {14.0f, 5000}, 64.0f, 1.4f, 360, 80.0f},
};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();

// The index is not checked; the constructor keeps it below 3. The boxes are static because the
// entries are built from them and outlive this call, and their sizes match those in kVariants.
const cHitWork::FreezeSpriteEntry& iceOf(uint32_t variant) {
    static const cHitWork::FreezeBox boxes[3][1] = {
        {{0.0f, 0.0f, 32.0f, 32.0f}}, {{0.0f, 0.0f, 16.0f, 16.0f}}, {{0.0f, 0.0f, 64.0f, 64.0f}}};
    static const cHitWork::FreezeSpriteEntry entries[3] = {
        EmShared::solidIce(boxes[0], 1), EmShared::solidIce(boxes[1], 1), EmShared::solidIce(boxes[2], 1)};
    return entries[variant];
}

// The aimed shell falls to the first damage it takes.
constexpr HitParam::LifeRecord kShellLife{0.0f, 0};
constexpr HitParam::AttackEntry kShellAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kShellDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);

constexpr uint32_t kShotCue = 0x7b634d2au;

struct Labels {
    uint32_t effPart = hashName("Eff");
    uint32_t appearLoop = hashName("appear_loop");
    uint32_t appear = hashName("appear");
    uint32_t move = hashName("move");
    uint32_t move0 = hashName("move0");
    uint32_t move1 = hashName("move1");
    uint32_t stay = hashName("stay");
    uint32_t dead = hashName("dead");
    uint32_t chargeEff = hashName("chargeeff");
    uint32_t shotEff = hashName("shoteff");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shellend");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// The item names are the keys the constructor reads with, so both sides must use the same
// constants. Shell speed is registered for all three variants, though only C fires.
void registerSheet(uint32_t variant) {
    const Variant& v = kVariants[variant];
    EmShared::registerSheet(v.sheetTitle, {{kSpeedItem, v.speed},
                                           {kIntervalItem, static_cast<float>(v.interval), true},
                                           {kShellSpeedItem, 1.5f},
                                           {kAppearTimeItem, v.appearTime}});
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, variantIndex, p2, p3, drawLayer) {
    // An index outside 0 to 2 falls back to variant A, which keeps all later table lookups in
    // range.
    variant = variantIndex >= 0 && variantIndex < 3 ? static_cast<uint32_t>(variantIndex) : kVariantA;
    const Variant& v = kVariants[variant];
    subKind = kFirstSubKind + variant;
    if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    if (variant == kVariantC) createEffectPart();
    setHitRecords(v.life, kAttack, kDefence, iceOf(variant));
    // The width and height set here are also what coActionMove tests against the screen edges.
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = v.size, .height = v.size,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    movement().centerOffset = QorVec3();
    const float speed = EmShared::readSheetFloat(v.sheetTitle, kSpeedItem);
    speedX = speed * std::cos(kAngle);
    speedY = speed * std::sin(kAngle);
    attackInterval = static_cast<uint32_t>(EmShared::readSheetInt(v.sheetTitle, kIntervalItem));
    shellSpeed = EmShared::readSheetFloat(v.sheetTitle, kShellSpeedItem);
    appearTime = EmShared::readSheetFloat(v.sheetTitle, kAppearTimeItem);
    clearOffsetPoint();
    // Without these flags the map and solid boxes are left out of its movement; coActionMove turns
    // it at the screen edges instead.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
}

void cBody::createEffectPart() { createObjSeq(kVariants[kVariantC].osbName, kRenderPass, labels().effPart); }

void cBody::onStartAction() { switchAction<&cBody::coActionAppear>(this); }

void cBody::onFreezeStart() {
    // The effect part is dropped for the time of the freeze; onFreezeEnd creates it anew.
    if (variant == kVariantC) removeObjSeq(labels().effPart);
}

void cBody::onFreezeEnd() {
    if (variant == kVariantC) {
        playObjSeq(labels().stay, 0);
        createEffectPart();
        return;
    }
    playMoveLabel();
}

// Variant A has one animation for each direction. B has a single one, since it turns through
// directionFlags, and C gets none here.
void cBody::playMoveLabel() {
    if (variant == kVariantB) playObjSeq(labels().move, 0);
    else if (variant == kVariantA) playObjSeq(movingRight ? labels().move1 : labels().move0, 0);
}

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

// Ends at once for every variant, without the death animation coActionDead plays for C.
void cBody::onDeadFrozen() {
    // No defeat mark: the set layer may place it again.
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
}

// Compares only the sideways distance, so a player far above or below counts too. A distance equal
// to the range is still outside.
bool cBody::isNearestPlayerWithin(const QorVec3& pos, float range) {
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, EmShared::nearestPlayer(pos));
    return range > std::fabs(centre.x - pos.x);
}

void cBody::fireShell() {
    // Takes the first key without a live shell, so a new shot never replaces one in flight and
    // their number has no limit here.
    uint32_t key = 0;
    while (isShellAlive(key)) ++key;
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kVariants[kVariantC].osbName;
    p.renderPass = static_cast<int32_t>(kRenderPass);
    p.moveAnim = labels().shell;
    p.endAnim = labels().shellEnd;
    p.action = 1;
    p.param[0] = shellSpeed;
    // In practice the shell never ends by age.
    p.lifeTime = FLT_MAX;
    p.lifeRecord = &kShellLife;
    p.attackRecord = &kShellAttack;
    p.defenceRecord = &kShellDefence;
    p.deadEffectCategory = 0;
    p.deadEffectIndex = 3;
    SePlayer se;
    playSe(se, kShotCue, 0x8001u, 0.0f);
    QorVec3 centre;
    getCenter(centre);
    fireStdShell(key, p, centre, movement().directionFlags);
}

// createWord0 picks both the trigger and the first vertical direction: 0 and 1 wait for nearRange,
// 2 and 3 for farRange, 4 to 6 start at once, and 1, 3 and 6 set off upwards. Other values meet no
// condition, so the wait goes on.
QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    // From here on only the speeds set in coActionMove carry it.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    const int32_t p0 = createWord0;
    if (p0 == 1 || p0 == 3 || p0 == 6) movingUp = true;
    for (;;) {
        if (p0 >= 4 && p0 <= 6) break;
        if ((p0 == 2 || p0 == 3) && isNearestPlayerWithin(getPosition(), farRange)) break;
        if ((p0 == 0 || p0 == 1) && isNearestPlayerWithin(getPosition(), nearRange)) break;
        co_await qorNextFrame();
    }
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, EmShared::nearestPlayer(getPosition()));
    movingRight = (centre.x - getPosition().x) * facingSign() > 0.0f;
    SePlayer se;
    switch (variant) {
    case kVariantA:
        playSe(se, 0xdfa13740u, 0x8003u, 0.0f);
        playSe(se, 0xdfa0ae1bu, 0x8001u, 0.0f);
        playObjSeq(labels().appear, 0);
        break;
    case kVariantB:
        // Variant B faces the way it will fly; the other two keep the facing they were placed
        // with.
        movement().directionFlags = movingRight ? 0u : 1u;
        playSe(se, 0xf97133f5u, 0x8003u, 0.0f);
        playObjSeq(labels().appearLoop, 0);
        break;
    default:
        playSe(se, 0x134130aau, 0x8003u, 0.0f);
        playObjSeq(labels().appear, 0);
        break;
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), appearTime);
    setAimPointAtCentre();
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    if (variant == kVariantA) {
        playMoveLabel();
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 20.0f);
    } else if (variant == kVariantB) {
        playObjSeq(labels().appear, 0);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 12.0f);
        playObjSeq(labels().move, 0);
    } else {
        playObjSeq(labels().stay, 0);
    }
    // Signed, so that an interval shorter than kChargeLead gives a negative start instead of a
    // huge count.
    const int64_t interval = attackInterval;
    // Starting here brings the first shot early: the charge begins on the second pass instead of
    // after a whole interval.
    int64_t frameCount = interval - kChargeLead;
    for (bool first = true;; first = false) {
        // The first pass only sets the movement going.
        if (!first) {
            if (variant == kVariantC) {
                if (frameCount == interval - kChargeLead) {
                    visible = 1;
                    playObjSeq(labels().chargeEff, labels().effPart);
                }
                // The shot comes kChargeLead + 1 passes after the charge starts. The reset to 0 is
                // followed by the increment below, so with an interval of 360 the shots are 361
                // passes apart. The count goes by passes, not delta time.
                if (frameCount > interval) {
                    frameCount = 0;
                    playObjSeq(labels().shotEff, labels().effPart);
                    fireShell();
                }
            }
            ++frameCount;
        }
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        const float w = movement().body.width, h = movement().body.height;
        // Turns when the body's edge, not its centre, crosses the limit: 16 from the centre for
        // variant A. Checking the direction as well makes it turn once and then fly back in,
        // instead of flipping on every pass while still outside.
        if (p.x + w / 2.0f > camera.x + kScreenRangeX && movingRight) {
            movingRight = false;
            if (variant == kVariantB) movement().directionFlags = 1u;
            if (variant == kVariantA) playObjSeq(labels().move0, 0);
        } else if (p.x - w / 2.0f < camera.x - kScreenRangeX && !movingRight) {
            movingRight = true;
            if (variant == kVariantB) movement().directionFlags = 0u;
            if (variant == kVariantA) playObjSeq(labels().move1, 0);
        }
        // The upper limit is lowered by kTopMargin; the lower one is the plain screen range.
        if (p.y + h / 2.0f > camera.y + kScreenRangeY - kTopMargin && movingUp) movingUp = false;
        else if (p.y - h / 2.0f < camera.y - kScreenRangeY && !movingUp) movingUp = true;
        // Set anew on every pass, so a turn takes effect in the same frame.
        setSpeed(QorObjMotion::kPositionX, movingRight ? speedX : -speedX, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, movingUp ? speedY : -speedY, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
}

// Variants A and B end at once. C stays until its death animation is over, with score, item and
// defeat mark already given.
QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    if (variant != kVariantC) {
        requestEnd();
        co_return;
    }
    removeObjSeq(labels().effPart);
    // The speeds from coActionMove have no end of their own and would carry the body on during the
    // animation.
    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    playObjSeq(labels().dead, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em25

// One function without arguments for each variant, each filling the sheet under that variant's
// title.
void registerEm25aParamSheet() { Em25::registerSheet(Em25::cBody::kVariantA); }
void registerEm25bParamSheet() { Em25::registerSheet(Em25::cBody::kVariantB); }
void registerEm25cParamSheet() { Em25::registerSheet(Em25::cBody::kVariantC); }
