/*
 * Moves a ground enemy that hops without end once it is roused. registerSheet stores each
 * variant's default numbers under its sheet title, and the constructor reads them back into the
 * fields the actions use. coActionWait brings the body to the floor and decides when to start;
 * coActionJump then does one hop, rests and switches to itself again. jumpKind is the state handed
 * from one hop to the next: it is set before the switch and read at the take-off.
 */
#include "game/enemy/em11/cEm11.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em11 {

namespace {

// These names are the keys of the sheet entries. registerSheet writes under them and the
// constructor reads with them, so both sides must use the same constants.
constexpr const char* kSearchRangeItem = "索敵範囲";
constexpr const char* kJumpSpeedItem = "ジャンプ時速度";
constexpr const char* kJumpPowerItem = "ジャンプ力";
constexpr const char* kSmallJumpSpeedItem = "小ジャンプ時速度";
constexpr const char* kSmallJumpPowerItem = "小ジャンプ力";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {"Em11_a.osb", "[EM]11a ポイズントード", 21, {0.1f, 200}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}},
    {"Em11_b.osb", "[EM]11b オオガマ", 22, {0.1f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 24.0f, 16.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

constexpr float kWidth = 24.0f;
constexpr float kHeight = 16.0f;
// The fall before the first hop, and each hop's fall, in units a frame squared.
constexpr float kDropFall = 0.45f;
constexpr float kHighHopFall = 0.25f;
constexpr float kFlatHopFall = 0.14f;
constexpr float kRestFrames = 10.0f;
constexpr uint32_t kHopCue = 0x198ed391u;
constexpr uint32_t kHopBank = 0x8004u;

struct Labels {
    uint32_t drop = hashName("drop");
    uint32_t stay = hashName("stay");
    uint32_t jumpUp = hashName("jump_up");
    uint32_t jumpDown = hashName("jump_down");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

void registerSheet(uint32_t variant) {
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle, {{kSearchRangeItem, 192.0f},
                                                                {kJumpSpeedItem, 2.2f},
                                                                {kJumpPowerItem, 4.5f},
                                                                {kSmallJumpSpeedItem, 3.6f},
                                                                {kSmallJumpPowerItem, 1.4f}});
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, variantIndex, p2, p3, drawLayer) {
    // An index other than 1 falls back to entry 0, so the table is not read out of its range.
    const Variant& v = kVariants[variantIndex == 1 ? 1 : 0];
    subKind = v.subKind;
    setHitRecords(v.life, v.attack, kDefence, kIce);
    createMainPart(v.osbName);
    searchRange = EmShared::readSheetFloat(v.sheetTitle, kSearchRangeItem);
    jumpSpeed = EmShared::readSheetFloat(v.sheetTitle, kJumpSpeedItem);
    jumpPower = EmShared::readSheetFloat(v.sheetTitle, kJumpPowerItem);
    smallJumpSpeed = EmShared::readSheetFloat(v.sheetTitle, kSmallJumpSpeedItem);
    smallJumpPower = EmShared::readSheetFloat(v.sheetTitle, kSmallJumpPowerItem);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), kWidth, kHeight);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    setAimPointAtCentre();
    splashFlags |= kSplashOn;
    // A dropped toad is let go once it is its own size beyond the screen.
    if (p0 == 1) {
        movement().outOfRangeX = kWidth;
        movement().outOfRangeY = kHeight;
    }
    clearsHitOnDeath = false;
}

void cBody::onStartAction() { switchAction<&cBody::coActionWait>(this); }

void cBody::onFreezeEnd() { playObjSeq(labels().stay, 0); }

// With nobody alive it turns towards x 0, where the empty answer puts the player.
void cBody::faceStrongestPlayer() { faceTowardsPlayer(EmShared::strongestPlayer()); }

float cBody::distanceToPlayer0() {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, 0);
    return std::fabs(c.x - getPosition().x);
}

QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    // Gravity is switched off because both actions set the vertical speed by hand; with it on, two
    // falls would add up.
    movement().flags &= ~kMoveGravity;
    movement().flags |= kMoveFriction;
    faceStrongestPlayer();
    playObjSeq(labels().drop, 0);
    float vy = 0.0f;
    while (!isOnGround()) {
        // The speed grows by 0.45 a frame from rest: -0.45, -0.9, -1.35, until the floor is met. A
        // body already on the floor skips the loop.
        vy -= kDropFall;
        setSpeed(QorObjMotion::kPositionY, vy, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
    playObjSeq(labels().stay, 0);
    if (createWord0 == 1) {
        // A dropped toad draws its first hop at random. A placed one still has the field's
        // starting value, kHighHop, so its first hop is high.
        jumpKind = EmShared::randomBit();
        switchAction<&cBody::coActionJump>(this);
        co_return;
    }
    for (;;) {
        faceStrongestPlayer();
        if (searchRange > distanceToPlayer0()) {
            switchAction<&cBody::coActionJump>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBody::coActionJump(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kHopCue, kHopBank, 0.0f);
    faceStrongestPlayer();
    const bool high = jumpKind == kHighHop;
    const float vx = high ? jumpSpeed : smallJumpSpeed;
    float vy = high ? jumpPower : smallJumpPower;
    const float fall = high ? kHighHopFall : kFlatHopFall;
    // Speed and direction are fixed at the take-off, so a change of facing in the air does not
    // bend the hop.
    const float dir = facingSign();
    playObjSeq(labels().jumpUp, 0);
    setSpeed(QorObjMotion::kPositionX, vx * dir, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, vy, QorObjMotion::kNeverEnds);
    // One frame has to pass before the floor is tested: at the take-off the body still stands on
    // it, and the loop below would end at once.
    co_await qorNextFrame();
    while (!isOnGround()) {
        vy -= fall;
        // With the registered power of 4.5 and a fall of 0.25, vy is 0 after 18 passes and -0.25
        // after the 19th, which is when the falling pose begins.
        if (vy < 0.0f) playObjSeq(labels().jumpDown, 0);
        setSpeed(QorObjMotion::kPositionX, vx * dir, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, vy, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
    // The speeds were set without an end, so they must be zeroed here or the toad would slide on
    // through its rest.
    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kRestFrames);
    // Chooses the next hop, not the one just done. With the registered range of 192, player 0 at a
    // distance of 150 gives a random kind and at 200 the flat hop.
    jumpKind = searchRange > distanceToPlayer0() ? EmShared::randomBit() : kFlatHop;
    faceStrongestPlayer();
    switchAction<&cBody::coActionJump>(this);
    co_return;
}

}  // namespace Em11

using Em11::cBody;

void registerEm11aParamSheet() { Em11::registerSheet(cBody::kVariantPoison); }
void registerEm11bParamSheet() { Em11::registerSheet(cBody::kVariantBig); }
