/*
 * Paces a walker back and forth before the nearest player. onStartAction runs coActionWait, which
 * switches on gravity and friction and hands over to coActionMove, an endless loop of step,
 * optional thrust and stand. The constructor reads the ranges, speed and times from the parameter
 * sheet once, and the loop works from those fields. Knight and lancer share all of this and differ
 * in their data, their defence and the thrust.
 */
#include "game/enemy/em09/cBody.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em09 {

namespace {

constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kWaitItem = "待機時間";
constexpr const char* kDistanceItem = "移動距離";
constexpr const char* kFastDistanceItem = "高速時移動距離";
constexpr const char* kFrontItem = "前方の索敵範囲";
constexpr const char* kRearItem = "後方の索敵範囲";
constexpr uint32_t kThrustCue = 0xebbaa954u;
constexpr uint32_t kThrustBank = 0x8001u;

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    int32_t waitTime;
};
constexpr Variant kVariants[2] = {
    {"Em09_a.osb", "[EM]09a モートナイト", 17, {5.0f, 250}, 30},
    {"Em09_b.osb", "[EM]09b モートランサー", 18, {5.0f, 300}, 10},
};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 16.0f, 32.0f}};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// The knight's shield: entry 0 holds from the front, entry 1 from both sides without hit stop.
HitParam::DefenceEntry makeDefence(uint32_t guard, float hitStop) {
    HitParam::DefenceEntry entry;
    initDefenceRecord(entry, 0.0f, {1.0f, 1.0f, 1.0f}, guard, 1.0f, hitStop);
    return entry;
}
const HitParam::DefenceEntry kKnightDefence[2] = {makeDefence(0x1, 1.0f), makeDefence(0x1 | 0x2, 0.0f)};
const HitParam::DefenceEntry kLancerDefence = EmShared::plainDefence();

struct Labels {
    uint32_t thrust[3] = {hashName("atack_start"), hashName("atack"), hashName("atack_end")};
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// The wait is the one item entered with the extra true, and the one the constructor reads back
// with readSheetInt; the others are read as floats.
void registerSheet(uint32_t variant) {
    EmShared::registerSheet(kVariants[variant].sheetTitle,
                            {{kSpeedItem, 1.7f},
                             {kWaitItem, static_cast<float>(kVariants[variant].waitTime), true},
                             {kDistanceItem, 20.0f},
                             {kFastDistanceItem, 35.0f},
                             {kFrontItem, 80.0f},
                             {kRearItem, 48.0f}});
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, variantIndex, p2, p3, drawLayer) {
    // variant() reads createWord1, so the base constructor must have run first. The word indexes a
    // table of two and has to be 0 or 1.
    const Variant& v = kVariants[variant()];
    subKind = v.subKind;
    createMainPart(v.osbName);
    setHitRecords(v.life, kAttack, kLancerDefence, kIce);
    // Both variants are first given the plain single entry; the knight's two-entry table then
    // takes its place, so this has to follow setHitRecords.
    if (variant() == kVariantKnight) hits().params->setDefenceTable(kKnightDefence);
    const char* title = v.sheetTitle;
    moveSpeed = EmShared::readSheetFloat(title, kSpeedItem);
    waitTime = EmShared::readSheetInt(title, kWaitItem);
    moveDistance = EmShared::readSheetFloat(title, kDistanceItem);
    fastMoveDistance = EmShared::readSheetFloat(title, kFastDistanceItem);
    frontSearchRange = EmShared::readSheetFloat(title, kFrontItem);
    rearSearchRange = EmShared::readSheetFloat(title, kRearItem);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 16.0f, 32.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    setAimPointAtCentre();
    clearsHitOnDeath = false;
}

void cBody::onStartAction() { switchAction<&cBody::coActionWait>(this); }

// A body whose life ran out while it was frozen goes back to its standing sequence but does not
// pace again.
void cBody::onFreezeEnd() {
    playObjSeq(EmShared::labels().stay, 0);
    // The pacing starts over; the freeze took gravity and friction away.
    if (hits().params->life > 0.0f) switchAction<&cBody::coActionMove>(this);
}

// The nearest player is looked up on each call, so with two players the walker may change its
// target from one step to the next.
QorVec3 cBody::nearestCentre() {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, EmShared::nearestPlayer(getPosition()));
    return c;
}

// With no qualifying player it turns towards x 0, where the empty answer puts the player, as its
// steps measure from there too.
void cBody::faceNearest() { faceTowardsPlayer(EmShared::nearestPlayer(getPosition())); }

// Despite its name it waits for nothing: it sets the flags the pacing needs and switches on within
// the same frame.
QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity | kMoveFriction;
    playObjSeq(EmShared::labels().stay, 0);
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    bool forward = true;
    float timer = 0.0f;
    // Taken before the first faceNearest, so a walker that has to turn at the start counts as
    // having turned and opens with a backward step.
    uint32_t lastDirection = movement().directionFlags;
    faceNearest();
    for (;;) {
        // A turn while standing makes the next step a backward one.
        if (movement().directionFlags != lastDirection) forward = false;
        lastDirection = movement().directionFlags;
        const float dir = facingSign();
        // Distance to the player along the facing, negative when the player is behind. With ranges
        // of 80 and 48, a player 100 ahead gets a forward step of 35 and a backward one of 20; a
        // player 30 ahead gets 20 forward and 35 back. The walker thus closes in on a far player
        // and retreats from a near one.
        const float ahead = (nearestCentre().x - getPosition().x) * dir;
        float sign;
        if (forward) {
            timer = ahead > frontSearchRange ? fastMoveDistance : moveDistance;
            playObjSeq(EmShared::labels().walk0, 0);
            sign = dir;
        } else {
            timer = ahead > rearSearchRange ? moveDistance : fastMoveDistance;
            playObjSeq(EmShared::labels().walk1, 0);
            sign = -dir;
        }
        // The timer counts frames spent on the ground, not units of distance, so a moveDistance of
        // 20 means 20 frames at moveSpeed. In the air the count holds and the sideways speed is 0:
        // the walker drops straight down and finishes its step after landing.
        while (timer > 0.0f) {
            if (isOnGround()) {
                // A free spot beside and below the body means the floor ends there. Clearing the
                // timer ends the step after this frame, however much of it was left.
                if (isMapFreeAtSide(sign, -1.0f) && isOnGround()) timer = 0.0f;
                timer -= 1.0f;
                setSpeed(QorObjMotion::kPositionX, moveSpeed * sign, QorObjMotion::kNeverEnds);
            } else {
                setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
            }
            co_await qorNextFrame();
        }
        // The walking speed was set never to end, so without this the walker would slide on
        // through the thrust and the stand.
        setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
        if (variant() == kVariantLancer) {
            SePlayer se;
            playSe(se, kThrustCue, kThrustBank, 0.0f);
            // The three sequences play in array order, each to its end. The facing is not updated
            // meanwhile, so a player can get behind the lancer during a thrust.
            for (uint32_t label : labels().thrust) {
                playObjSeq(label, 0);
                while (isObjSeqPlaying(0)) co_await qorNextFrame();
            }
        }
        playObjSeq(EmShared::labels().stay, 0);
        timer = static_cast<float>(waitTime);
        while (timer > 0.0f) {
            if (isOnGround()) {
                // Apart from the start, the loop turns the walker only here, so it backs off
                // without turning round. Frames in the air neither turn it nor count towards the
                // wait.
                faceNearest();
                timer -= 1.0f;
            } else {
                setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
            }
            co_await qorNextFrame();
        }
        // Steps alternate, but a turn seen at the top of the loop overrides this and makes the
        // next one backward.
        forward = !forward;
    }
    co_return;
}

}  // namespace Em09

void registerEm09aParamSheet() { Em09::registerSheet(Em09::cBody::kVariantKnight); }
void registerEm09bParamSheet() { Em09::registerSheet(Em09::cBody::kVariantLancer); }
