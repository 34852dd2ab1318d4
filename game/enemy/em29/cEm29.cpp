/*
 * Drives a ground enemy that waits until a player is near, walks, leaps and then leaps back.
 * coActionWait leads to coActionMove, which starts coActionJump; a leap that meets no wall is
 * followed by coActionReturnJump, and either way it ends up in coActionMove again. Both jumps run
 * the same coLeap and read its hitWall afterwards. jumpDisabled and jumpCooldown outlast the
 * single action and decide whether coActionMove may leap. The constructor copies the tuning values
 * from the parameter sheet, so later changes to the sheet reach only enemies created after them.
 */
#include "game/enemy/em29/cEm29.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em29 {

namespace {

constexpr const char* kSheetTitle = "[EM]29 ギーレムント";
constexpr const char* kSearchRangeItem = "索敵範囲";
constexpr const char* kMoveSpeedItem = "移動速度";
constexpr const char* kJumpSpeedItem = "ジャンプ時速度";
constexpr const char* kJumpPowerItem = "ジャンプ力";
constexpr const char* kReturnJumpSpeedItem = "切り返しジャンプ時速度";
constexpr const char* kReturnJumpPowerItem = "切り返しジャンプ力";
constexpr const char* kJumpWaitItem = "ジャンプ待機時間";
constexpr const char* kJumpSearchHeightItem = "ジャンプ索敵範囲縦";
constexpr const char* kJumpSearchWidthItem = "ジャンプ索敵範囲横";

constexpr uint32_t kSubKind = 60;
constexpr uint32_t kLandCue = 0x15f207c0u;
constexpr uint32_t kLandBank = 0x8001u;
// The leap loses this much upward speed a frame; the flatter leap back less.
constexpr float kLeapFall = 0.3f;
// From the sheet's 2.8 the speed coLeap sets turns downward at the 13th step, 2.8 - 13 * 0.23 =
// -0.19. The first leap, with 5.0 and 0.3, turns at the 17th.
constexpr float kReturnLeapFall = 0.23f;

constexpr HitParam::LifeRecord kLife{2.0f, 300};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 9.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 48.0f, 16.0f}};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t move = hashName("move");
    uint32_t jumpStart = hashName("jump_start");
    uint32_t jump = hashName("jump");
    uint32_t jumpEnd = hashName("jump_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    setHitRecords(kLife, kAttack, kDefence, kIce);
    subKind = kSubKind;
    createMainPart("Em_29.osb");
    searchRange = EmShared::readSheetFloat(kSheetTitle, kSearchRangeItem);
    moveSpeed = EmShared::readSheetFloat(kSheetTitle, kMoveSpeedItem);
    jumpSpeed = EmShared::readSheetFloat(kSheetTitle, kJumpSpeedItem);
    jumpPower = EmShared::readSheetFloat(kSheetTitle, kJumpPowerItem);
    returnJumpSpeed = EmShared::readSheetFloat(kSheetTitle, kReturnJumpSpeedItem);
    returnJumpPower = EmShared::readSheetFloat(kSheetTitle, kReturnJumpPowerItem);
    jumpWaitTime = static_cast<uint32_t>(EmShared::readSheetInt(kSheetTitle, kJumpWaitItem));
    jumpSearchHeight = EmShared::readSheetFloat(kSheetTitle, kJumpSearchHeightItem);
    jumpSearchWidth = EmShared::readSheetFloat(kSheetTitle, kJumpSearchWidthItem);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 48.0f, 16.0f);
    // Rising, it meets the map above it too.
    movement().flags |= kMoveCeiling;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().body.skipMask = 0;
    setAimPointAtCentre();
}

void cBody::onStartAction() { switchAction<&cBody::coActionWait>(this); }

// The upward or downward speed of a leap cut short by the ice is cleared. Without life left no
// action is started, so coActionDead is not replaced by the wait.
void cBody::onFreezeEnd() {
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    if (hits().params->life > 0.0f) switchAction<&cBody::coActionWait>(this);
}

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

QorVec3 cBody::nearestCentre() {
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, EmShared::nearestPlayer(getPosition()));
    return centre;
}

void cBody::faceNearest() { faceTowardsPlayer(EmShared::nearestPlayer(getPosition())); }

void cBody::setSpeedX(float speedX) { setSpeed(QorObjMotion::kPositionX, speedX, QorObjMotion::kNeverEnds); }

void cBody::setSpeeds(float speedX, float speedY) {
    setSpeedX(speedX);
    setSpeed(QorObjMotion::kPositionY, speedY, QorObjMotion::kNeverEnds);
}

// The distance is taken along x alone, so a player far above or below wakes it too. The ground
// test holds back an enemy that is still falling, for instance after a freeze in mid-air; gravity
// is switched on here for that fall.
QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    movement().flags |= kMoveGravity | kMoveFriction;
    faceNearest();
    for (;;) {
        faceNearest();
        const QorVec3 centre = nearestCentre();
        if (std::abs(centre.x - getPosition().x) < searchRange && isOnGround()) {
            switchAction<&cBody::coActionMove>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

// airborne remembers the last state, so that leaving the floor and landing are each handled once
// and not on every frame.
QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    bool airborne = false;
    playObjSeq(labels().move, 0);
    for (;;) {
        // Landing comes before the walking step: it stands still for the landing animation and for
        // jumpWaitTime frames, 15 in the sheet, and only then turns to the nearest player. On the
        // floor it otherwise keeps its direction until something blocks it.
        if (airborne && isOnGround()) {
            SePlayer se;
            playSe(se, kLandCue, kLandBank, 0.0f);
            setSpeeds(0.0f, 0.0f);
            playObjSeq(labels().jumpEnd, 0);
            airborne = false;
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            playObjSeq(labels().stay, 0);
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                      static_cast<float>(jumpWaitTime));
            playObjSeq(labels().move, 0);
            faceNearest();
        }
        if (!airborne && !isOnGround()) {
            // Walked off a ledge: the cooldown is spent, so a leap may follow the landing.
            jumpCooldown = 0.0f;
            airborne = true;
            playObjSeq(labels().jump, 0);
        }
        if (isBlockedSideways()) toggleFacing();
        // Set again each frame, because the facing may just have turned and the speed differs in
        // the air, 4.0 against 2.6 in the sheet.
        setSpeedX((airborne ? returnJumpSpeed : moveSpeed) * facingSign());
        const QorVec3 centre = nearestCentre();
        const QorVec3 at = getPosition();
        // The player's centre has to be less than 64 away along x and 96 along y with the sheet's
        // values. The cooldown is compared with exactly 0 and drops by 1 a frame, so it has to be
        // a whole number: 2.5 would go to 1.5, 0.5 and -0.5 and block the leap.
        if (std::abs(centre.x - at.x) < jumpSearchWidth && std::abs(centre.y - at.y) < jumpSearchHeight &&
            isOnGround() && !jumpDisabled && jumpCooldown == 0.0f) {
            jumpCooldown = 0.0f;
            faceNearest();
            switchAction<&cBody::coActionJump>(this);
            co_return;
        }
        if (jumpCooldown > 0.0f) jumpCooldown -= 1.0f;
        co_await qorNextFrame();
    }
}

// The facing at the call gives the direction. The result goes back in args.hitWall, which the
// caller reads after the await from the args object it has kept.
QorCo cBody::coLeap(QorCoArgscoLeap& args) {
    args.hitWall = false;
    setSpeedX(0.0f);
    playObjSeq(labels().jumpStart, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(labels().jump, 0);
    float speedY = args.power;
    setSpeeds(args.speed * facingSign(), speedY);
    // One frame for the upward speed to lift it; otherwise the loop could find it still on the
    // ground and end the leap at once.
    co_await qorNextFrame();
    while (!isOnGround()) {
        speedY -= args.fall;
        // A wall marks the leap and flips the enemy, but the leap goes on until it lands.
        if (isBlockedSideways()) {
            args.hitWall = true;
            flipMirrorX();
        }
        setSpeeds(args.speed * facingSign(), speedY);
        co_await qorNextFrame();
    }
    setSpeeds(0.0f, 0.0f);
    SePlayer se;
    playSe(se, kLandCue, kLandBank, 0.0f);
    playObjSeq(labels().jumpEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cBody::coActionJump(QorTask::QorCoArgs&) {
    auto leap = makeCoArgs<QorCoArgscoLeap>(jumpPower, jumpSpeed, kLeapFall);
    co_await qorCallWith<&cBody::coLeap>(this, leap);
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), static_cast<float>(jumpWaitTime));
    // After a wall it goes back to walking. Otherwise it turns to the nearest player, who may be
    // behind it by now, and that facing is the direction of the return leap.
    if (leap->hitWall) {
        switchAction<&cBody::coActionMove>(this);
        co_return;
    }
    faceNearest();
    switchAction<&cBody::coActionReturnJump>(this);
    co_return;
}

QorCo cBody::coActionReturnJump(QorTask::QorCoArgs&) {
    auto leap = makeCoArgs<QorCoArgscoLeap>(returnJumpPower, returnJumpSpeed, kReturnLeapFall);
    co_await qorCallWith<&cBody::coLeap>(this, leap);
    // A return leap without a wall bars coActionMove from leaping while the flag is set; one that
    // met a wall leaves the flag alone, so another round can follow.
    if (!leap->hitWall) jumpDisabled = true;
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    dieNow();
    co_return;
}

}  // namespace Em29

void registerEm29ParamSheet() {
    using namespace Em29;
    // The entry flagged true is the one the constructor reads with readSheetInt; the others are
    // read as floats.
    EmShared::registerSheet(kSheetTitle, {{kSearchRangeItem, 144.0f},
                                          {kMoveSpeedItem, 2.6f},
                                          {kJumpSpeedItem, 2.0f},
                                          {kJumpPowerItem, 5.0f},
                                          {kReturnJumpSpeedItem, 4.0f},
                                          {kReturnJumpPowerItem, 2.8f},
                                          {kJumpWaitItem, 15.0f, true},
                                          {kJumpSearchHeightItem, 96.0f},
                                          {kJumpSearchWidthItem, 64.0f}});
}
