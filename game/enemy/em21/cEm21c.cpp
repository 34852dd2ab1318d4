/*
 * Drives the type C leaper, which has its own chain of actions instead of the common base's: it
 * starts either on the floor or hidden, then alternates between standing and hopping. Tracks move
 * it in the rise, the drop and the hops, while gravity is switched on just to settle a body that
 * starts in the open. Each touchdown from a drop or hop goes through land, which sends out the
 * shells, the cue and the vibration. The appeared flag tells the standing action which of the two
 * waits to use.
 */
#include "game/enemy/em21/cEm21c.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/common/GroundSteps.h"
#include "game/enemy/em21/Em21Shared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em21::TypeC {

namespace {

constexpr const char* kSheet = "[EM]21c モアイザコ";
constexpr const char* kAppearHeightItem = "登場後ジャンプ高度";
constexpr const char* kRecoveryItem = "ジャンプ硬直時間";
constexpr const char* kHeightItem = "ジャンプ高度";
constexpr const char* kDistanceItem = "ジャンプ水平移動距離";
constexpr uint32_t kSubKind = 135;
constexpr uint32_t kCueBank = 0x8001u;
constexpr float kPull = 0.4f;
constexpr HitParam::LifeRecord kLife{6.0f, 300};
constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
// Each row is min x, min y, max x, max y from the body, for p0 of 0 to 2; the last one lies behind
// the facing side.
constexpr float kSearchRects[3][4] = {
    {0.0f, -240.0f, 128.0f, 240.0f}, {0.0f, -240.0f, 184.0f, 240.0f}, {-128.0f, -240.0f, -32.0f, 240.0f}};

// The landing shells stand where they are made for 15 frames and hit without being hit.
constexpr HitParam::LifeRecord kShellLife{0.0f, 0};
constexpr HitParam::AttackEntry kShellAttack{{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kShellDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f);
constexpr float kShellLifeTime = 15.0f;

}  // namespace

cEm21c::cEm21c(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kSubKind;
    setHitRecords(kLife, kAttack, kDefence, Shared::ice());
    appearWait = EmShared::readSheetFloat(kSheet, Shared::kAppearWaitItem);
    appearJumpHeight = EmShared::readSheetFloat(kSheet, kAppearHeightItem);
    jumpRecovery = EmShared::readSheetFloat(kSheet, kRecoveryItem);
    jumpHeight = EmShared::readSheetFloat(kSheet, kHeightItem);
    jumpDistance = EmShared::readSheetFloat(kSheet, kDistanceItem);
    createMainPart("Em_21_c.osb");
    Shared::setBody(*this);
    clearOffsetPoint();
    if (p0 == kStandsAtOnce) {
        movement().outOfRangeX = 64.0f;
        movement().outOfRangeY = 96.0f;
    }
    // For other values no rectangle is marked as present, and coAppear looks for players only when
    // one is.
    if (p0 >= 0 && p0 < 3) {
        std::copy(std::begin(kSearchRects[p0]), std::end(kSearchRects[p0]), searchRect);
        hasSearchRect = true;
    }
    setPosition(position);
    // It acts from its first frame, wherever the camera is.
    switchAction<&cEm21c::coOnCreate>(this);
}

void cEm21c::onFreezeEnd() { playObjSeq(Shared::labels().stay, 0); }

// Having no player counts as finished, so a wait on the animation cannot hang for want of one.
bool cEm21c::isAnimationDone() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    return player == nullptr || player->ended != 0;
}

void cEm21c::fireLandingShells() {
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = "Em_21_c.osb";
    p.renderPass = 16;
    p.moveAnim = hashName("shell");
    p.action = 0;
    p.lifeTime = kShellLifeTime;
    // The records are handed over by address; being constants of the file they outlive both this
    // call and the shells.
    p.lifeRecord = &kShellLife;
    p.attackRecord = &kShellAttack;
    p.defenceRecord = &kShellDefence;
    p.hitSe = {0xffffffffu, 0xffffffffu};
    p.deadSe = {0xffffffffu, 0xffffffffu};
    const QorVec3 at = getPosition();
    const QorVec3 left(at.x - kShellOffset, at.y, at.z);
    const QorVec3 right(at.x + kShellOffset, at.y, at.z);
    // Each side is tested on its own, so at a ledge just the shell with floor beyond it comes out.
    // The last argument is the facing, 1 for left as in directionFlags.
    if (hasFloorAhead(*this, left, -kShellOffset)) fireStdShell(0, p, left, 1);
    if (hasFloorAhead(*this, right, kShellOffset)) fireStdShell(1, p, right, 0);
}

// Both coAppear and coJump call this once the ground flag is set, so that the shells start from
// the height of the floor.
void cEm21c::land() {
    fireLandingShells();
    SePlayer se;
    playSe(se, kLandingCue, kCueBank, 0.0f);
    VibrationRequest pads;
    pads.power = 0.5f;
    pads.frames = 20.0f;
    pads.kind = 1;
    pads.id = 0;
    pads.playerMask = kAlivePlayers;
    requestVibration(pads);
}

// With no player to be found the facing stays as it was. Feet exactly level with the centre count
// as left.
void cEm21c::faceNearestFromCentre() {
    QorVec3 centre;
    getCenter(centre);
    const uint32_t nearest = EmShared::nearestPlayer(centre);
    if (nearest >= 2) return;
    QorVec3 feet;
    cWorkLinks::players().playerPosition(feet, nearest);
    movement().directionFlags = feet.x <= centre.x ? 1u : 0u;
}

// Without a player to turn to, the old facing is kept and the next hop goes that way.
void cEm21c::faceStrongest() {
    const uint32_t strongest = EmShared::strongestPlayer();
    if (strongest < 2) faceTowardsPlayer(strongest);
}

QorCo cEm21c::coOnCreate(QorTask::QorCoArgs&) {
    // The hidden start takes away collision and hits until the top of the rise, and picks the
    // facing that decides on which side coAppear looks.
    if (createWord0 != kStandsAtOnce) {
        movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        appeared = false;
        faceNearestFromCentre();
        switchAction<&cEm21c::coAppear>(this);
        co_return;
    }
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags |= kHitActive;
    appeared = true;
    playObjSeq(Shared::labels().jumpEnd, 0);
    // Gravity is needed only to bring the placed body down to the floor. It goes off again on
    // contact, because the hops get their height from tracks and would be pulled down twice.
    movement().flags |= kMoveGravity;
    // Asks for the floor first, so a body already placed on it skips the wait.
    updateGroundFlag();
    while (!isOnGround()) co_await qorNextFrame();
    movement().flags &= ~kMoveGravity;
    faceNearestFromCentre();
    // As appeared is already set, coStay adds the hop recovery to this wait: 30 and 30 make 60
    // frames before the first wind-up at the sheet's defaults.
    for (float elapsed = 0.0f; appearWait > elapsed; elapsed += getDeltaTime()) co_await qorNextFrame();
    switchAction<&cEm21c::coStay>(this);
    co_return;
}

QorCo cEm21c::coAppear(QorTask::QorCoArgs&) {
    float y0 = findFloorY();
    // A result of -1 is taken as no floor, and the feet of player 0 give the level instead.
    if (y0 == -1.0f) {
        QorVec3 feet;
        cWorkLinks::players().playerPosition(feet, 0);
        y0 = feet.y;
    }
    const QorVec3 base(getPosition().x, y0, getPosition().z);
    // Read once: nothing in the waiting loop turns the leaper, so the rectangle stays on one side.
    const bool mirror = movement().directionFlags == 1u;
    uint32_t trigger = 2;
    while (trigger >= 2) {
        // Player 0 is tested first and so becomes the trigger when both are inside. The loop still
        // lets one frame pass after a find before the rise begins.
        for (uint32_t i = 0; i < 2 && hasSearchRect; ++i) {
            if (!cWorkLinks::players().isPlayerActive(i)) continue;
            if (!isPlayerInRelativeRect(searchRect, mirror, i)) continue;
            trigger = i;
            playObjSeq(Shared::labels().jump, 0);
            setAimPointAtCentre();
            break;
        }
        co_await qorNextFrame();
    }
    // A height of 0 skips both the turn and the rise, and the leaper drops from where it was
    // placed.
    if (appearJumpHeight != 0.0f) {
        // Measured from the floor, not from the body: with the floor at 40, a height of 60 and the
        // body at 20, the rise is 80 and takes sqrt(2 * 80 / 0.4) = 20 frames.
        const float h = std::max(base.y + appearJumpHeight - getPosition().y, 0.0f);
        faceTowardsPlayer(trigger);
        // A rise of no height ends where it began.
        if (h > 0.0f) motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, h, std::sqrt(2.0f * h / kPull));
    }
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // Collision has to be back before the drop, or the wait for the ground below would find no
    // floor to stop on.
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags |= kHitActive;
    // Covers 0.2 in the first frame and speeds up by 0.4 a frame, with no end of its own.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -kPull / 2.0f, 1.0f);
    while (!isOnGround()) co_await qorNextFrame();
    land();
    playObjSeq(Shared::labels().jumpEnd, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    switchAction<&cEm21c::coStay>(this);
    co_return;
}

QorCo cEm21c::coStay(QorTask::QorCoArgs&) {
    playObjSeq(Shared::labels().stay, 0);
    faceStrongest();
    // The appear wait applies to the first stand after a hidden start; from then on appeared is
    // set and the hop recovery is used.
    const float wait = appeared ? jumpRecovery : appearWait;
    for (float elapsed = 0.0f; wait > elapsed; elapsed += getDeltaTime()) co_await qorNextFrame();
    appeared = true;
    switchAction<&cEm21c::coJump>(this);
    co_return;
}

QorCo cEm21c::coJump(QorTask::QorCoArgs&) {
    // Turns again because the strongest player may have moved or changed during the pause. The
    // wind-up and the whole hop then keep this side.
    faceStrongest();
    SePlayer se;
    playSe(se, kHopCue, kCueBank, 0.0f);
    playObjSeq(Shared::labels().jumpStart, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(Shared::labels().jump, 0);
    // A hop of no height ends where it began: no track would bring it back down.
    if (jumpHeight > 0.0f) {
        // Half the hop is rounded to whole frames: a height of 56 gives sqrt(280), about 16.7, so
        // 17 up and 17 down, 34 in all. A distance of 60 is then covered at about 1.8 a frame.
        const float t = 2.0f * std::floor(std::sqrt(2.0f * jumpHeight / kPull) + 0.5f);
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, jumpDistance * facingSign(), t);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kThereAndBackEndless, 0, jumpHeight, t);
    }
    // The ground flag is still set from standing, so without this frame the hop would count as
    // landed before it left the floor.
    co_await qorNextFrame();
    while (!isOnGround()) co_await qorNextFrame();
    land();
    // Both tracks are endless and would carry the body on through the landing animation.
    motion.stopPositionMoves();
    playObjSeq(Shared::labels().jumpEnd, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    switchAction<&cEm21c::coStay>(this);
    co_return;
}

}  // namespace Em21::TypeC

void registerEm21cParamSheet() {
    using namespace Em21::TypeC;
    // The appear height defaults to 0, so a hidden leaper rises only if the sheet gives it a
    // height.
    EmShared::registerFloatSheet(kSheet, {{Em21::Shared::kAppearWaitItem, 30.0f},
                                          {kAppearHeightItem, 0.0f},
                                          {kRecoveryItem, 30.0f},
                                          {kHeightItem, 56.0f},
                                          {kDistanceItem, 60.0f}});
}
