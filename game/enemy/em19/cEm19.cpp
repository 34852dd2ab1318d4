/*
 * Drives a walking enemy that paces around the nearest player and lobs shells after every third
 * walk. coActionWait leads straight into coActionMove, which loops through walk, possible volley
 * and idle; at a ledge it may hand over to coActionJump, which returns to it. The direction of
 * movement is the product of facingSign and walkSign, so walkSign +1 means forwards and -1
 * backwards without turning round. walkSign also picks the shell arc during a volley, and
 * walkCount is a member so that the count survives a jump or a freeze.
 */
#include "game/enemy/em19/cEm19.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em19 {

namespace {

constexpr const char* kWalkSpeedItem = "移動速度";
constexpr const char* kWaitItem = "待機時間";
constexpr const char* kWalkDistanceItem = "移動距離";
constexpr const char* kFastWalkDistanceItem = "高速時移動距離";
constexpr const char* kFrontRangeItem = "前方の索敵範囲";
constexpr const char* kBackRangeItem = "後方の索敵範囲";
constexpr const char* kJumpSpeedItem = "ジャンプ時速度";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
};
// The rows are indexed by kVariantA and kVariantB, so their order must follow those two values.
constexpr Variant kVariants[2] = {
    {"Em_19.osb", "[EM]19a モートウォーリア", {5.0f, 300}},
    {"Em_19_b.osb", "[EM]19b モートウォーリア亜種", {9.0f, 300}},
};

constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 32.0f, 48.0f}};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// The shells fall to the first damaging hit and take no hit-stop.
HitParam::DefenceEntry shellDefence() {
    HitParam::DefenceEntry entry = EmShared::plainDefence();
    entry.hitStopFactor = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kShellDefence = shellDefence();
constexpr HitParam::LifeRecord kShellLife{0.0f, 0};
constexpr HitParam::AttackEntry kShellAttack{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f};

// The catalogue places of variants a and b, which are also their sub-kinds.
constexpr uint32_t kFirstSubKind = 39;
constexpr float kGapFall = 0.4f;
constexpr float kJumpPause = 7.0f;
constexpr float kThrowPause = 5.0f;
constexpr float kAfterVolley = 30.0f;
// The two arcs, range and height: the short one when the sign is +1.
constexpr float kShortRange = 72.0f;
constexpr float kShortHeight = 45.0f;
constexpr float kLongRange = 96.0f;
constexpr float kLongHeight = 54.0f;
// The arc comes back to its start height after this many frames.
constexpr float kFlightFrames = 60.0f;
constexpr float kShellMargin = 24.0f;
constexpr uint32_t kThrowCue = 0x07f30200u;
constexpr uint32_t kThrowBank = 0x8001u;

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t walk0 = hashName("walk0");
    uint32_t walk1 = hashName("walk1");
    uint32_t jumpStart = hashName("jump_start");
    uint32_t jump = hashName("jump");
    uint32_t jumpEnd = hashName("jump_end");
    // The "atack" spellings are part of the hashed names; correcting them would give other hashes.
    uint32_t attackStart = hashName("atack_start");
    uint32_t attack = hashName("atack");
    uint32_t shell = hashName("shell");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// Both variants register the same defaults, but each under its own title, so they can be tuned
// apart. The flag true marks the item that the constructor reads with readSheetInt.
void registerSheet(uint32_t variant) {
    EmShared::registerSheet(kVariants[variant].sheetTitle, {{kWalkSpeedItem, 2.3f},
                                                           {kWaitItem, 15.0f, true},
                                                           {kWalkDistanceItem, 13.0f},
                                                           {kFastWalkDistanceItem, 20.0f},
                                                           {kFrontRangeItem, 112.0f},
                                                           {kBackRangeItem, 48.0f},
                                                           {kJumpSpeedItem, 5.8f}});
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, variantIndex, p2, p3, drawLayer),
      variant(variantIndex == static_cast<int32_t>(kVariantB) ? kVariantB : kVariantA) {
    const Variant& v = kVariants[variant];
    subKind = kFirstSubKind + variant;
    createMainPart(v.osbName);
    setHitRecords(v.life, kAttack, kDefence, kIce);
    const char* title = v.sheetTitle;
    walkSpeed = EmShared::readSheetFloat(title, kWalkSpeedItem);
    waitTime = static_cast<uint32_t>(EmShared::readSheetInt(title, kWaitItem));
    walkDistance = EmShared::readSheetFloat(title, kWalkDistanceItem);
    fastWalkDistance = EmShared::readSheetFloat(title, kFastWalkDistanceItem);
    frontSearchRange = EmShared::readSheetFloat(title, kFrontRangeItem);
    backSearchRange = EmShared::readSheetFloat(title, kBackRangeItem);
    jumpSpeed = EmShared::readSheetFloat(title, kJumpSpeedItem);
    setGroundBody(QorVec3(0.0f, 20.0f, 0.0f), 24.0f, 40.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    setAimPointAtCentre();
}

void cBody::onStartAction() { switchAction<&cBody::coActionWait>(this); }

void cBody::onFreezeEnd() {
    playObjSeq(labels().stay, 0);
    // A jump sets its vertical speed without an end, and the switch below abandons that jump;
    // without this reset the last speed would carry on.
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    movement().flags |= kMoveGravity | kMoveFriction;
    // An enemy whose life ran out while frozen must not be sent back to walking.
    if (hits().params->life > 0.0f) switchAction<&cBody::coActionMove>(this);
}

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

// Signed distance along the facing: positive when the player is ahead, negative when behind.
// Facing left with the player 30 to the left gives -30 * -1 = 30.
float cBody::playerDistance() {
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, EmShared::nearestPlayer(getPosition()));
    return (centre.x - getPosition().x) * facingSign();
}

// With no qualifying player it turns towards x 0, where the empty query puts the player.
void cBody::faceNearest() { faceTowardsPlayer(EmShared::nearestPlayer(getPosition())); }

// Turns the relative walk into a world direction first: facing left and walking backwards gives -1
// * -1 = +1, so the right wall is the one that counts.
bool cBody::isBlockedAhead() const {
    const float way = facingSign() * walkSign;
    return ((movement().flags & kMoveWallRight) != 0 && way > 0.0f) || ((movement().flags & kMoveWallLeft) != 0 && way < 0.0f);
}

bool cBody::isLedgeAhead() { return isMapFreeAtSide(facingSign() * walkSign, -1.0f); }

// Picks walkSign for the next walk and returns its length in frames, since coActionMove takes 1
// off per frame. The checks run from weakest to strongest: a coin toss, then the player's
// distance, then ledges and walls, each able to overturn the one before.
float cBody::decideWalk() {
    walkSign = randomInt(2) == 0 ? -1.0f : 1.0f;
    const float distance = playerDistance();
    // With the default ranges, a player at 48 or nearer makes it back off, one beyond 112 makes it
    // advance, and one at 100 leaves the coin toss standing.
    if (distance <= backSearchRange) walkSign = -1.0f;
    if (playerDistance() > frontSearchRange) walkSign = 1.0f;
    // In the air there is no floor at either side, so the ledge test means something only on the
    // ground.
    if (createWord0 == kAvoidsLedges && isOnGround() && isLedgeAhead()) walkSign = -walkSign;
    const float way = facingSign() * walkSign;
    if ((movement().flags & kMoveWallRight) != 0 && way > 0.0f && isOnGround()) walkSign = -walkSign;
    // The direction is computed afresh because the line above may just have reversed it. Between
    // two walls it ends up heading for the right one in either case, and isBlockedAhead then cuts
    // the walk short.
    if ((movement().flags & kMoveWallLeft) != 0 && facingSign() * walkSign < 0.0f && isOnGround()) walkSign = -walkSign;
    ++walkCount;
    if (walkSign > 0.0f) {
        playObjSeq(labels().walk0, 0);
        return walkDistance;
    }
    playObjSeq(labels().walk1, 0);
    // Backing off from a player within the near range lasts longer, 20 frames instead of 13 by
    // default; the speed is the same.
    return playerDistance() > backSearchRange ? walkDistance : fastWalkDistance;
}

// Fires one shell under the first free key from the given one on and returns the key after it. If
// 0 and 1 are still in flight, a call with 0 uses 2 and returns 3.
uint32_t cBody::lob(uint32_t key) {
    const bool shortArc = walkSign > 0.0f;
    const float range = shortArc ? kShortRange : kLongRange;
    const float height = shortArc ? kShortHeight : kLongHeight;
    while (isShellAlive(key)) ++key;
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kVariants[variant].osbName;
    p.renderPass = 16;
    p.moveAnim = labels().shell;
    p.action = 5;
    // Solves the arc so that the peak falls at half the flight. For the short one, height 45 over
    // 60 frames gives -90 / 900 = -0.1 per frame squared; the upward speed below becomes 1.5 + 1.5
    // = 3, and 30 frames of that climb exactly 45. The sideways speed is 72 / 60 = 1.2.
    const float accel = -(2.0f * height) / (kFlightFrames * kFlightFrames / 4.0f);
    p.param[0] = range / kFlightFrames;
    p.param[2] = accel;
    p.param[1] = height / (kFlightFrames / 2.0f) - accel * 0.5f * (kFlightFrames / 2.0f);
    p.lifeTime = FLT_MAX;
    p.outMarginX = kShellMargin;
    p.outMarginY = kShellMargin;
    // The record pointers refer to constants at file scope, so they stay valid after the local
    // parameter block is gone.
    p.lifeRecord = &kShellLife;
    p.attackRecord = &kShellAttack;
    p.defenceRecord = &kShellDefence;
    p.hitEffectCategory = 0;
    p.hitEffectIndex = 1;
    p.deadEffectCategory = 0;
    p.deadEffectIndex = 3;
    SePlayer se;
    playSe(se, kThrowCue, kThrowBank, 0.0f);
    QorVec3 start;
    getCenter(start);
    fireStdShell(key, p, start, movement().directionFlags);
    return key + 1;
}

// Despite its name it holds no pause: it switches on gravity and friction and moves on in the same
// step. The idle time is spent at the end of each pass in coActionMove.
QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity | kMoveFriction;
    playObjSeq(labels().stay, 0);
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    faceNearest();
    for (;;) {
        float remaining = decideWalk();
        bool walking = true;
        while (walking && remaining > 0.0f) {
            if (!isOnGround()) {
                // Walked off an edge or was pushed: drop straight down and idle on landing.
                playObjSeq(labels().jump, 0);
                // The sideways speed is cleared on each frame of the fall; the vertical one is
                // left alone. Waiting before the test gives the ground state a frame to update.
                do {
                    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
                    co_await qorNextFrame();
                } while (!isOnGround());
                walking = false;
                break;
            }
            remaining -= 1.0f;
            // A wall or ledge only empties the counter: the speed is still set and one more frame
            // passes before the walk loop ends.
            if (isBlockedAhead()) {
                remaining = 0.0f;
            } else if (isLedgeAhead()) {
                if (createWord0 == kJumpsGaps) {
                    // The rest of the walk is dropped, but walkSign stays, and coActionJump uses
                    // it to leap the way the enemy was walking.
                    switchAction<&cBody::coActionJump>(this);
                    co_return;
                }
                remaining = 0.0f;
            }
            setSpeed(QorObjMotion::kPositionX, walkSpeed * walkSign * facingSign(), QorObjMotion::kNeverEnds);
            co_await qorNextFrame();
        }
        playObjSeq(labels().stay, 0);
        setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
        // Each call of decideWalk adds one, even for a walk cut short, so the third walk brings
        // the volley.
        if (walkCount > 2) {
            walkCount = 0;
            // Variant a throws one shell, variant b one to three.
            uint32_t shotCount = variant == kVariantA ? 1u : randomInt(3) + 1u;
            playObjSeq(labels().attackStart, 0);
            uint32_t shellKey = 0;
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            // From here to the end of the volley walkSign chooses the arc, not a walk. It flips
            // after each throw, so three shells go short, long, short or the reverse; decideWalk
            // sets it anew before the next step.
            walkSign = randomInt(2) == 0 ? -1.0f : 1.0f;
            while (shotCount > 0) {
                // Facing is renewed for each shell, so a player who crosses over in mid-volley is
                // still aimed at.
                faceNearest();
                playObjSeq(labels().attackStart, 0);
                co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kThrowPause);
                shellKey = lob(shellKey);
                walkSign = -walkSign;
                playObjSeq(labels().attack, 0);
                co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kThrowPause);
                --shotCount;
            }
            playObjSeq(labels().stay, 0);
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAfterVolley);
        }
        playObjSeq(labels().stay, 0);
        float idle = static_cast<float>(waitTime);
        while (idle > 0.0f) {
            // Only frames on the ground count towards the idle time; in the air it just keeps from
            // sliding sideways.
            if (isOnGround()) {
                faceNearest();
                idle -= 1.0f;
            } else {
                setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
            }
            co_await qorNextFrame();
        }
    }
}

QorCo cBody::coActionJump(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
    playObjSeq(labels().jumpStart, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kJumpPause);
    playObjSeq(labels().jump, 0);
    // At the default 5.8, losing 0.4 per frame, the speeds add up to a rise of 45 over 15 frames
    // and return to the starting height after 30. At walking speed 2.3 that spans 69 sideways.
    float riseSpeed = jumpSpeed;
    // The ground test must come after the first frame of rise; tested beforehand, it would end the
    // jump while the enemy still stands at the edge.
    do {
        setSpeed(QorObjMotion::kPositionX, walkSign * facingSign() * walkSpeed, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, riseSpeed, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
        riseSpeed -= kGapFall;
    } while (!isOnGround());
    // Both speeds were set without an end, so they have to be cleared before the landing pause.
    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    playObjSeq(labels().jumpEnd, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kJumpPause);
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    dieNow();
    co_return;
}

}  // namespace Em19

using cEm19Body = Em19::cBody;

// The two variants are registered separately, and each sheet has to exist under its title for the
// constructor's reads of that variant.
void registerEm19aParamSheet() { Em19::registerSheet(cEm19Body::kVariantA); }
void registerEm19bParamSheet() { Em19::registerSheet(cEm19Body::kVariantB); }
