/*
 * Runs the walker as a chain of coroutine actions, each ending by switching to the next: coAppear,
 * coStay, coMove, coStartJump, coJump, then coFall when the jump comes over the target or
 * coEndJump when it lands without doing so. Both lead back to coMove, coFall by way of the
 * variant's back move. The actions share target, chosen anew at the start of coMove, and bendBack,
 * which is true while a hit may break the jump or drop. coBendBack then puts back the collision
 * settings that a broken jump leaves changed. The tuning numbers come from a parameter sheet that
 * is read at each use.
 */
#include "game/enemy/em27/cEm27.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEshEm27.h"

namespace {

// The item names double as lookup keys: registerSheet stores the defaults under them, and
// readFloat and readInt ask with the same text.
constexpr const char* kJumpRangeItem = "ジャンプ開始距離間";
constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kBackDistanceItem = "後退距離";
constexpr const char* kBackFramesItem = "後退フレーム";
constexpr const char* kDropDistanceItem = "落下距離";
constexpr const char* kDropFramesItem = "落下フレーム";
constexpr const char* kDetectItem = "検知範囲";
constexpr const char* kLandRestItem = "着地後時間";
constexpr const char* kBackRestItem = "後退後時間";

// Indexed by variant, like the three tables below: 0 for a, 1 for b, 2 for c. A further variant
// needs a row in each of them and a wider clamp in the constructor.
constexpr const char* kSheetTitles[3] = {"[EM]27aラマシュトゥ", "[EM]27b逆さ骸", "[EM]27cラマシュトゥC"};
constexpr uint32_t kKindWords[3] = {56, 57, 56};
constexpr HitParam::LifeRecord kLives[3] = {{9.0f, 300}, {9.0f, 400}, {9.0f, 300}};
constexpr HitParam::AttackEntry kAttacks[3] = {
    {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 16.0f, 32.0f}};
constexpr uint32_t kGroundLayer = 0x20000u;
constexpr uint32_t kJumpLayer = 0xffffffffu;
constexpr float kBodyWidth = 14.0f;
constexpr float kBodyHeight = 24.0f;
constexpr float kShellGap = 12.0f;
constexpr float kFloorLook = 8.0f;
// Bounds for the distance to the jump's peak, not for its whole length: coJump doubles it, so a
// full jump covers between 32 and 224 pixels along x.
constexpr float kMaxJump = 112.0f;
constexpr float kMinJump = 16.0f;
constexpr float kJumpHeight = 112.0f;
constexpr float kJumpFrames = 40.0f;
constexpr float kBackJumpHeight = 16.0f;
constexpr float kBackJumpFrames = 25.0f;
constexpr float kBendBackFrames = 25.0f;
constexpr float kFallDistance = -100.0f;
constexpr float kFallFrames = 21.0f;
constexpr uint32_t kFreezingAttribute = 0x4u;
constexpr uint32_t kWallBits = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t a[cEm27::kAnimCount];
    uint32_t b[cEm27::kAnimCount];
    Labels() {
        // The order has to match enum Anim, whose values playAnim uses as the index.
        const char* names[cEm27::kAnimCount] = {"stay",    "walk",    "jump",    "drop",  "landing",  "hipcare",
                                                "damage",  "frozen0", "frozen1", "shell", "backjump", "dead"};
        for (uint32_t i = 0; i < cEm27::kAnimCount; ++i) a[i] = b[i] = hashName(names[i]);
        // b has its own label for the back step. Its kDead entry is not asked for by coDieSeq,
        // because hasDeadAnim is false there.
        b[cEm27::kBack] = b[cEm27::kDead] = hashName("back");
    }
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

// The clamp keeps variant a valid index for the tables: 5 becomes 2, -1 becomes 0. The main part
// is not created here, because getOsbName is still pure virtual while this constructor runs; the
// derived constructors do it.
cEm27::cEm27(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variantIndex, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, variantIndex, drawLayer), variant(std::clamp(variantIndex, 0, 2)) {
    subKind = kKindWords[variant];
    setHitRecords(kLives[variant], kAttacks[variant], kDefence, kIce);
    setGroundBody(QorVec3(0.0f, 10.0f, 0.0f), kBodyWidth, kBodyHeight);
    offerCentreAsTarget();
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    // Every fall is a motion track of its own.
    movement().flags &= ~kMoveGravity;
}

float cEm27::readFloat(const char* item) const { return EmShared::readSheetFloat(kSheetTitles[variant], item); }
int32_t cEm27::readInt(const char* item) const { return EmShared::readSheetInt(kSheetTitles[variant], item); }

// The sheet's speed is divided by 60: 80 gives about 1.33 a frame when getDeltaTime is 1.
float cEm27::getMoveSpeedPerFrame() { return readFloat(kSpeedItem) * getDeltaTime() / 60.0f; }

bool cEm27::isPlayerDetected() {
    if (createWord0 == kWalkAtOnceOption) return true;
    const float x = getPosition().x;
    const float range = readFloat(kDetectItem);
    for (uint32_t player : {0u, 1u}) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        // An empty player entry answers the zero vector.
        if (c.x == 0.0f && c.y == 0.0f && c.z == 0.0f) continue;
        const float dx = c.x - x;
        // Bit 0 of directionFlags means facing left. Players behind are skipped; one at exactly
        // the same x counts as in front only when the enemy faces right.
        if (movement().directionFlags & 1u ? dx >= 0.0f : dx < 0.0f) continue;
        if (std::fabs(dx) <= range) return true;
    }
    return false;
}

float cEm27::targetDx() {
    if (target >= 2) return 0.0f;
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, target);
    if (c.x == 0.0f && c.y == 0.0f && c.z == 0.0f) return 0.0f;
    return c.x - getPosition().x;
}

// A zero from targetDx stands for no target and has to be ruled out first, since it would pass the
// distance test. The product with the facing sign is positive only for a target in front: dx -50
// while facing left gives 50.
bool cEm27::isTargetInJumpRange() {
    const float dx = targetDx();
    if (dx == 0.0f) return false;
    return std::fabs(dx) <= readFloat(kJumpRangeItem) && dx * facingSign() > 0.0f;
}

// The body is 14 wide, so the target counts as below within 7 pixels to either side. The 8 pixels
// from startX keep a jump that begins close to the target from stopping at once: with a dx of 5 it
// is already within the 7 at take-off.
bool cEm27::isAboveTarget(float startX) {
    const float dx = targetDx();
    return dx != 0.0f && std::fabs(dx) <= movement().body.width / 2.0f && std::fabs(getPosition().x - startX) >= 8.0f;
}

// Probes a single point, 7 + 8 = 15 pixels to the given side and 8 below the position. coBackMove
// passes the side it moves to, which is not the side it faces.
bool cEm27::isFloorChipAhead(float side) {
    const QorVec3 p = getPosition();
    const uint32_t attribute = EmShared::mapAttributeAt(p.x + (movement().body.width / 2.0f + kFloorLook) * side, p.y - kFloorLook);
    return (attribute & 0xffu) == kWalkFloorChip;
}

// Builds a parabola that peaks at height halfway through and is back at its starting level after
// frames. For 112 and 40, half is 20: the rise starts at 2 * 112 / 20 = 11.2 a frame and loses 224
// / 400 = 0.56 each frame, which brings it to zero at frame 20. The 11.2 has to stay under
// getMaxSpeedY, so a higher or quicker jump needs a larger cap.
void cEm27::setupJumpMotion(float dx, float height, float frames) {
    QorObjMotion::Track* x = motion.insertTrack(QorObjMotion::kPositionX);
    QorObjMotion::Track* y = motion.insertTrack(QorObjMotion::kPositionY);
    const float half = frames / 2.0f;
    *x = QorObjMotion::Track();
    *y = QorObjMotion::Track();
    // Neither track ends by itself: above a lower floor the fall goes on past frames until the
    // action stops it.
    x->duration = y->duration = QorObjMotion::kNeverEnds;
    // Zero frames would divide by zero, so the tracks keep their reset values.
    if (frames == 0.0f) return;
    x->speed = dx / frames;
    y->speed = 2.0f * height / half;
    y->acceleration = -2.0f * height / (half * half);
}

void cEm27::fireShells() {
    const QorVec3 p = getPosition();
    // 7 + 12 = 19 pixels from the middle; direction 0 starts on the right, 1 on the left.
    const float offset = movement().body.width / 2.0f + kShellGap;
    for (uint32_t direction : {0u, 1u}) {
        cEshEm27::Params shell;
        shell.drawLayer = static_cast<int32_t>(getGroupLabel());
        shell.position = QorVec3(direction == 0 ? p.x + offset : p.x - offset, p.y, p.z);
        shell.dirFlags = direction;
        shell.variant = getShellPowerIndex();
        shell.osbName = getOsbName();
        shell.create();
    }
}

// At exactly the same x the facing stays as it was.
void cEm27::facePlayerZeroByX() {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, 0);
    const float x = getPosition().x;
    if (c.x > x) movement().directionFlags &= ~1u;
    else if (c.x < x) movement().directionFlags |= 1u;
}

void cEm27::startBackMove() { switchAction<&cEm27::coBackMove>(this); }

void cEm27::onStartAction() { switchAction<&cEm27::coAppear>(this); }

void cEm27::onFreezeEnd() { switchAction<&cEm27::coMove>(this); }

// bendBack is cleared first, so one jump or drop is broken by one hit at most. A freezing hit
// clears it as well but starts no knock-back; onFreezeEnd later goes on with coMove. The base
// handling runs in either case, after the switch.
void cEm27::onDamage(DamageInfo& info) {
    if (bendBack) {
        bendBack = false;
        if ((info.attackKind & kFreezingAttribute) == 0) switchAction<&cEm27::coBendBack>(this);
    }
    cEmStdWork::onDamage(info);
}

void cEm27::onDead() {
    motion.stopPositionMoves();
    switchAction<&cEm27::coDieSeq>(this);
}

// Skips coDieSeq, so variants a and c play no death animation when killed in the ice.
void cEm27::onDeadFrozen() {
    motion.stopPositionMoves();
    dieNow();
}

QorCo cEm27::coAppear(QorTask::QorCoArgs&) {
    bendBack = false;
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, kFallDistance, kFallFrames);
    faceTowardsPlayer(0);
    playAnim(kStay);
    // With a floor found it is set right onto it. On 0 or less it keeps its height, and the fall
    // started above brings it down.
    const float floor = findFloorY();
    if (floor > 0.0f) {
        QorVec3 p = getPosition();
        p.y = floor;
        setPosition(p);
    }
    for (;;) {
        if (isOnGround()) break;
        co_await qorNextFrame();
    }
    motion.stopMove(QorObjMotion::kPositionY);
    switchAction<&cEm27::coStay>(this);
    co_return;
}

QorCo cEm27::coStay(QorTask::QorCoArgs&) {
    while (!isPlayerDetected()) co_await qorNextFrame();
    switchAction<&cEm27::coMove>(this);
    co_return;
}

// The target comes from strongestPlayer, but the walk heads for player 0. With the two on opposite
// sides isTargetInJumpRange stays false, and a wall or the end of the walk floor is what leads to
// the jump.
QorCo cEm27::coMove(QorTask::QorCoArgs&) {
    bendBack = false;
    target = EmShared::strongestPlayer();
    facePlayerZeroByX();
    playAnim(kWalk);
    // Set once for the whole walk, so a changed sheet value shows only at the next coMove.
    setSpeed(QorObjMotion::kPositionX, getMoveSpeedPerFrame() * facingSign(), QorObjMotion::kNeverEnds);
    for (;;) {
        co_await qorNextFrame();
        if (isTargetInJumpRange() || (movement().flags & kWallBits) != 0 || !isFloorChipAhead(facingSign())) break;
    }
    motion.stopMove(QorObjMotion::kPositionX);
    switchAction<&cEm27::coStartJump>(this);
    co_return;
}

// The distance is measured before the wait and not corrected afterwards, so a player can step out
// from under the jump. Without a target the longest distance is taken.
QorCo cEm27::coStartJump(QorTask::QorCoArgs&) {
    const float dx = targetDx();
    const float distance = dx == 0.0f ? kMaxJump : std::fabs(dx);
    motion.stopMove(QorObjMotion::kPositionX);
    faceTowardsPlayer(0);
    playAnim(kStay);
    // The facing has just turned to player 0, so the range is tested anew: 5 frames with the
    // target close in front, 60 otherwise, as after a stop at a wall with nobody near.
    co_await qorCall<&cEm27::waitProc>(this, isTargetInJumpRange() ? 5.0f : 60.0f);
    switchAction<&cEm27::coJump>(this, std::clamp(distance, kMinJump, kMaxJump));
    co_return;
}

// Doubling the distance puts the peak over the place where the target stood. For 70 the jump spans
// 140 in 40 frames, 3.5 a frame, and has covered 70 at frame 20. If the target has not moved,
// isAboveTarget answers at about frame 18, with 63 covered and 7 left.
QorCo cEm27::coJump(QorCoArgscoJump& args) {
    setupJumpMotion(2.0f * args.distance * facingSign(), kJumpHeight, kJumpFrames);
    movement().flags &= ~kMoveCeiling;
    movement().body.skipMask = kJumpLayer;
    playAnim(kJump);
    const float startX = getPosition().x;
    // Stays set through the 6 frames of hanging too, so a hit there also starts coBendBack.
    bendBack = true;
    for (;;) {
        co_await qorNextFrame();
        if (isOnGround()) {
            motion.stopPositionMoves();
            playAnim(kLanding);
            switchAction<&cEm27::coEndJump>(this);
            co_return;
        }
        // Once it falls it meets ceilings and solid boxes again.
        if (motion.displacement().y < 0.0f) {
            movement().flags |= kMoveCeiling;
            movement().body.skipMask = kGroundLayer;
        }
        if (isAboveTarget(startX)) break;
    }
    // The target can be reached while still rising, before the loop has put these two back, and
    // coFall does not set them itself.
    movement().flags |= kMoveCeiling;
    movement().body.skipMask = kGroundLayer;
    motion.stopPositionMoves();
    co_await qorCall<&cEm27::waitProc>(this, 6.0f);
    switchAction<&cEm27::coFall>(this);
    co_return;
}

// coJump has stopped both position tracks, and only a y track is started here, so the drop is
// straight down.
QorCo cEm27::coFall(QorTask::QorCoArgs&) {
    playAnim(kDrop);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -readFloat(kDropDistanceItem),
                     readFloat(kDropFramesItem));
    bendBack = true;
    for (;;) {
        co_await qorNextFrame();
        if (isOnGround()) break;
    }
    motion.stopMove(QorObjMotion::kPositionY);
    requestVibration({0.5f, 30.0f, 1, 0, kAlivePlayers});
    // From the landing on, a hit no longer starts coBendBack, and the shells and the rest follow
    // as planned.
    bendBack = false;
    faceTowardsPlayer(0);
    fireShells();
    playAnim(kLanding);
    playLandingSe();
    co_await qorCall<&cEm27::waitProc>(this, 6.0f);
    playAnim(kHipCare);
    co_await qorCall<&cEm27::waitProc>(this, static_cast<float>(readInt(kLandRestItem)));
    // Virtual: cEm27a starts its back jump here, b the coBackMove of this class.
    startBackMove();
    co_return;
}

// Reached when a jump lands without having come over the target: no shells and no long rest, just
// 5 frames before it walks again.
QorCo cEm27::coEndJump(QorTask::QorCoArgs&) {
    bendBack = false;
    motion.stopPositionMoves();
    facePlayerZeroByX();
    playAnim(kStay);
    co_await qorCall<&cEm27::waitProc>(this, 5.0f);
    switchAction<&cEm27::coMove>(this);
    co_return;
}

// Serves b, since cEm27a overrides startBackMove. With b's sheet and a delta time of 1 it moves 48
// / 12 = 4 a frame while the counter grows by 120 / 60 = 2, so it stops after 24 frames, about 96
// pixels back, unless a wall or the end of the walk floor comes first.
QorCo cEm27::coBackMove(QorTask::QorCoArgs&) {
    bendBack = false;
    faceTowardsPlayer(0);
    playAnim(kBack);
    const float side = -facingSign();
    const float distance = readFloat(kBackDistanceItem);
    const float frames = readFloat(kBackFramesItem);
    // Zero frames gives no speed instead of a division by zero; the counter still ends the loop.
    setSpeed(QorObjMotion::kPositionX, getDeltaTime() * (frames != 0.0f ? distance / frames : 0.0f) * side,
             QorObjMotion::kNeverEnds);
    // The step counts by the walking speed, not by its own.
    float counter = 0.0f;
    for (;;) {
        co_await qorNextFrame();
        counter += getMoveSpeedPerFrame();
        if ((movement().flags & kWallBits) != 0 || !isFloorChipAhead(side) || counter >= distance) break;
    }
    motion.stopMove(QorObjMotion::kPositionX);
    playAnim(kStay);
    co_await qorCall<&cEm27::waitProc>(this, static_cast<float>(readInt(kBackRestItem)));
    switchAction<&cEm27::coMove>(this);
    co_return;
}

// Can take over at any point of a jump or drop, so it first restores the ceiling flag and the skip
// mask and stops the old tracks. It then moves away from player 0, at 48 / 25 = 1.92 a frame for a
// delta time of 1, while a new fall brings it down.
QorCo cEm27::coBendBack(QorTask::QorCoArgs&) {
    bendBack = false;
    movement().flags |= kMoveCeiling;
    movement().body.width = kBodyWidth;
    movement().body.height = kBodyHeight;
    movement().body.skipMask = kGroundLayer;
    motion.stopPositionMoves();
    faceTowardsPlayer(0);
    playAnim(kDamage);
    setSpeed(QorObjMotion::kPositionX, getDeltaTime() * (readFloat(kBackDistanceItem) / kBendBackFrames) * -facingSign(),
             QorObjMotion::kNeverEnds);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, kFallDistance, kFallFrames);
    co_await qorNextFrame();
    while (!isOnGround()) {
        // A wall ends only the sideways part; the fall has to go on, because the loop waits for
        // the ground.
        if ((movement().flags & kWallBits) != 0) motion.stopMove(QorObjMotion::kPositionX);
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    playAnim(kLanding);
    co_await qorCall<&cEm27::waitProc>(this, 6.0f);
    playAnim(kHipCare);
    co_await qorCall<&cEm27::waitProc>(this, 60.0f);
    playAnim(kStay);
    switchAction<&cEm27::coMove>(this);
    co_return;
}

QorCo cEm27::coDieSeq(QorTask::QorCoArgs&) {
    bendBack = false;
    // Without a death animation, as for b, dieNow follows at once.
    if (hasDeadAnim()) {
        playAnim(kDead);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    dieNow();
    co_return;
}

cEm27a::cEm27a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variantIndex, uint32_t drawLayer)
    : cEm27(position, p0, p1, p2, variantIndex, drawLayer) {
    // Here the virtual getOsbName already reaches this class's version, and variant, which it
    // reads, has been set by the base constructor.
    createMainPart(getOsbName());
}

const char* cEm27a::getOsbName() const { return variant == kVariantA ? "Em_27_a.osb" : "Em_27_c.osb"; }

void cEm27a::playLandingSe() {
    SePlayer se;
    playSe(se, 0x8de3eb05u, 0x8001u, 0.0f);
}

void cEm27a::playAnim(uint32_t number) {
    // Numbers past the enum are ignored instead of reading beyond the table.
    if (number < kAnimCount) playObjSeq(labels().a[number], 0);
}

void cEm27a::startBackMove() { switchAction<&cEm27a::coBackMove>(this); }

QorCo cEm27a::coBackMove(QorTask::QorCoArgs&) {
    bendBack = false;
    faceTowardsPlayer(0);
    // With the sheet's 48 this is 48 / 25 = 1.92 a frame backwards, with a rise that starts at 32
    // / 12.5 = 2.56 and loses about 0.2 each frame.
    setupJumpMotion(-facingSign() * readFloat(kBackDistanceItem), kBackJumpHeight, kBackJumpFrames);
    playAnim(kBack);
    // Gives the arc a frame to leave the floor; tested at once, isOnGround could still be true and
    // end the jump before it began.
    co_await qorNextFrame();
    while (!isOnGround()) {
        if ((movement().flags & kWallBits) != 0) motion.stopMove(QorObjMotion::kPositionX);
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    playAnim(kStay);
    co_await qorCall<&cEm27a::waitProc>(this, static_cast<float>(readInt(kBackRestItem)));
    switchAction<&cEm27a::coMove>(this);
    co_return;
}

cEm27b::cEm27b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variantIndex, uint32_t drawLayer)
    : cEm27(position, p0, p1, p2, variantIndex, drawLayer) {
    createMainPart(getOsbName());
}

void cEm27b::playLandingSe() {
    SePlayer se;
    playSe(se, 0x8a7131ceu, 0x8001u, 0.0f);
}

void cEm27b::playAnim(uint32_t number) {
    if (number < kAnimCount) playObjSeq(labels().b[number], 0);
}

namespace {

// Class and number are separate because a and c share cEm27a and are told apart by variant alone.
template <class T, int32_t Variant>
cEmWork* createVariant(const QorVec3* position, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t drawLayer) {
    return new T(*position, static_cast<int32_t>(p0), static_cast<int32_t>(p1), static_cast<int32_t>(p2), Variant,
                 drawLayer);
}

// The entries flagged true are the ones read through readInt. The arguments are all that differs
// between variants: b walks at 120 against 80 and rests 15 frames against 45 after landing, but 60
// against 45 after moving back.
void registerSheet(int32_t variant, float speed, float backFrames, int32_t landRest, int32_t backRest) {
    EmShared::registerSheet(kSheetTitles[variant], {{kJumpRangeItem, 80.0f},
                                                    {kSpeedItem, speed},
                                                    {kBackDistanceItem, 48.0f},
                                                    {kBackFramesItem, backFrames},
                                                    {kDropDistanceItem, 18.0f},
                                                    {kDropFramesItem, 10.0f},
                                                    {kDetectItem, 144.0f},
                                                    {kLandRestItem, static_cast<float>(landRest), true},
                                                    {kBackRestItem, static_cast<float>(backRest), true}});
}

}  // namespace

// The variant number takes the place of the placement's word C.
cEmWork* createEm27a(const QorVec3* position, uint32_t, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t,
                     uint32_t drawLayer) {
    return createVariant<cEm27a, cEm27::kVariantA>(position, p0, p1, p2, drawLayer);
}
cEmWork* createEm27b(const QorVec3* position, uint32_t, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t,
                     uint32_t drawLayer) {
    return createVariant<cEm27b, cEm27::kVariantB>(position, p0, p1, p2, drawLayer);
}
cEmWork* createEm27c(const QorVec3* position, uint32_t, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t,
                     uint32_t drawLayer) {
    return createVariant<cEm27a, cEm27::kVariantC>(position, p0, p1, p2, drawLayer);
}

void registerEm27aParamSheet() { registerSheet(cEm27::kVariantA, 80.0f, 25.0f, 45, 45); }
void registerEm27bParamSheet() { registerSheet(cEm27::kVariantB, 120.0f, 12.0f, 15, 60); }
void registerEm27cParamSheet() { registerSheet(cEm27::kVariantC, 80.0f, 25.0f, 45, 45); }
