/*
 * Drives a crawler that walks along floors or the underside of ceilings, turns at walls, hops gaps
 * it can land beyond and drops from the ceiling onto a player. coActionApp places it, coActionStay
 * reveals it, and coActionMove then walks it, leaving for coActionFall or for the start, flight
 * and landing actions of a jump, which both lead back to walking. crawlFlags carries the ceiling
 * mode, a drop in progress and the height of the chosen landing between actions. Gravity is off,
 * so vertical movement comes from the tracks the actions start.
 */
#include "game/enemy/em16/cEm16.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em16 {

namespace {

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 32.0f, 16.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

constexpr uint32_t kDefeated = 0x1;
// A small step off a cell border, so a test at the foot or ceiling line reads the cell on the
// wanted side.
constexpr float kEpsilon = 1.0f / 256.0f;
constexpr float kWalkUnitsPerSecond = 88.0f;
// Take-off room and the landing scan of a jump.
constexpr float kTakeOffAhead = 40.0f;
constexpr float kTakeOffHead = 7.99609375f;
constexpr float kLandingAhead = 72.0f;
constexpr float kLandingTop = 30.99609375f;
constexpr float kLandingClearance = 1.00390625f;
constexpr int kLandingSteps = 128;
constexpr float kDropAhead = 18.0f;
constexpr float kReach = 216.0f;
constexpr float kPauseFrames = 6.0f;
constexpr float kLandFrames = 8.0f;
constexpr uint32_t kLandCue = 0xd2a88e70u;
constexpr uint32_t kLandBank = 0x8001u;

struct Labels {
    uint32_t stay0 = hashName("stay0");
    uint32_t stay1 = hashName("stay1");
    uint32_t walk0 = hashName("walk0");
    uint32_t walk1 = hashName("walk1");
    uint32_t jumpStart = hashName("jump_start");
    uint32_t jump = hashName("jump");
    uint32_t jumpEnd = hashName("jump_end");
    uint32_t jumpDown = hashName("jump_down");
    uint32_t appear = hashName("appear");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

bool isSolidAt(float x, float y) { return (EmShared::mapAttributeAt(x, y) & cHitWork::kCellAnySolid) != 0; }

}  // namespace

cBase::cBase(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    // Stays unseen until coActionStay, since its height is corrected only once a player exists.
    visible = 0;
    // Gravity would pull it off the ceiling; each fall or jump starts its own Y track instead.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    clearOffsetPoint();
}

void cBase::buildVariant(uint32_t subKindWord, const char* osbName, const HitParam::LifeRecord& life,
                         const HitParam::AttackEntry& attack) {
    subKind = subKindWord;
    setHitRecords(life, attack, kDefence, kIce);
    createMainPart(osbName);
}

void cBase::onStartAction() { switchAction<&cBase::coActionApp>(this); }

void cBase::onFreezeEnd() { playObjSeq(labels().walk0, 0); }

void cBase::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cBase::coActionDead>(this);
}

float cBase::getWalkSpeed() { return kWalkUnitsPerSecond * getTimeScale() / 60.0f; }

void cBase::startWalk() {
    setSpeed(QorObjMotion::kPositionX, facingSign() * getWalkSpeed(), QorObjMotion::kNeverEnds);
}

void cBase::playIfNew(uint32_t label) {
    if (getObjSeqLabel(0) != label) playObjSeq(label, 0);
}

void cBase::faceTarget() {
    playerOrder = EmShared::playersByLife();
    if (playerOrder.count == 0) return;
    QorVec3 at;
    cWorkLinks::players().playerPosition(at, playerOrder.player[0]);
    movement().directionFlags = at.x <= getPosition().x ? 1u : 0u;
}

// Samples just above the position. A crawler on the floor reads open space there, while one on the
// ceiling reads the ceiling itself, which is how coActionMove knows it is still supported.
bool cBase::isInsideSolid() {
    const QorVec3 p = getPosition();
    return isSolidAt(p.x, p.y + kEpsilon);
}

// Checks the supporting surface one unit at a time from the body's leading edge. The walk speed at
// time scale 1, 88 / 60 or about 1.47, gives two samples, 1 and 2 units past the edge; a count of
// 0 gives none and returns true.
bool cBase::hasGroundAhead(float dir, float count) {
    const QorVec3 p = getPosition();
    const float y = inCeilingMode() ? p.y + kEpsilon : p.y - kEpsilon;
    float x = p.x + dir * movement().body.width / 2.0f;
    for (float left = count; left > 0.0f; left -= 1.0f) {
        x += dir;
        if (!isSolidAt(x, y)) return false;
    }
    return true;
}

// Two points 40 ahead must be open for the take-off. Then the column 72 ahead is scanned downwards
// in steps of 1, from about 31 above the position to 96 below, for the first solid point with open
// space over it. A floor 16 higher is met at 15.996 and sets kLandingHigher; one level with the
// crawler is met at -0.004 and clears it. coActionJump reads that flag, and a failed scan leaves
// it as it was.
bool cBase::findLandingAhead(float dir) {
    const QorVec3 p = getPosition();
    const float takeOff = p.x + kTakeOffAhead * dir;
    if (isSolidAt(takeOff, p.y) || isSolidAt(takeOff, p.y + kTakeOffHead)) return false;
    const float x = p.x + kLandingAhead * dir;
    float y = p.y + kLandingTop;
    for (int i = 0; i < kLandingSteps; ++i, y -= 1.0f) {
        if (!isSolidAt(x, y) || isSolidAt(x, y + kLandingClearance)) continue;
        if (y > p.y)
            crawlFlags |= kLandingHigher;
        else
            crawlFlags &= static_cast<uint8_t>(~kLandingHigher);
        return true;
    }
    return false;
}

// Looks at horizontal distance alone, in one unbroken window from half a body behind to 18 ahead:
// with a body 40 wide, more than -20 and less than 18.
bool cBase::isPlayerJustAhead() {
    const QorVec3 p = getPosition();
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 at;
        cWorkLinks::players().playerPosition(at, player);
        const float f = (at.x - p.x) * facingSign();
        if ((0.0f < f && f < kDropAhead) || (f <= 0.0f && f > -movement().body.width / 2.0f)) return true;
    }
    return false;
}

// The distance is signed by the facing and has only an upper limit, so a qualifying player on the
// far side counts however distant.
bool cBase::isPlayerWithinReach() {
    const QorVec3 p = getPosition();
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 at;
        cWorkLinks::players().playerPosition(at, player);
        if ((at.x - p.x) * facingSign() < kReach) return true;
    }
    return false;
}

QorCo cBase::coActionApp(QorTask::QorCoArgs&) {
    for (;;) {
        playerOrder = EmShared::playersByLife();
        if (playerOrder.count != 0) break;
        co_await qorNextFrame();
    }
    faceTarget();
    // The values 1, 3 and 5 start on the ceiling. Further on, 2 and 3 wait for a player within
    // reach, and 6 falls after its appear pause instead of walking.
    const bool ceiling = createWord0 == 1 || createWord0 == 3 || createWord0 == 5;
    if (ceiling) crawlFlags |= kCeilingMode;
    // Out of the probes' reach it keeps its placed height.
    const float y = ceiling ? findCeilingY() : findFloorY();
    QorVec3 p = getPosition();
    if (y >= 0.0f) p.y = y;
    setPosition(p);
    switchAction<&cBase::coActionStay>(this);
    co_return;
}

QorCo cBase::coActionStay(QorTask::QorCoArgs&) {
    hits().flags |= kHitActive;
    visible = 1;
    const uint32_t stay = inCeilingMode() ? labels().stay1 : labels().stay0;
    if (createWord0 == 2 || createWord0 == 3) {
        while (!isPlayerWithinReach()) {
            playIfNew(stay);
            faceTarget();
            co_await qorNextFrame();
        }
    }
    playIfNew(stay);
    faceTarget();
    if (createWord0 != 6) {
        switchAction<&cBase::coActionMove>(this);
        co_return;
    }
    playIfNew(labels().appear);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPauseFrames);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -18.0f, 21.0f);
    // Marks this fall as one that ends with the landing sound; losing support while walking does
    // not set it.
    crawlFlags |= kDropping;
    switchAction<&cBase::coActionFall>(this);
    co_return;
}

QorCo cBase::coActionMove(QorTask::QorCoArgs&) {
    playIfNew(inCeilingMode() ? labels().walk1 : labels().walk0);
    startWalk();
    for (;;) {
        const float dir = facingSign();
        const bool ground = hasGroundAhead(dir, getWalkSpeed());
        // On the floor isOnGround holds it here, on the ceiling isInsideSolid does; it falls only
        // when both fail.
        if (!isOnGround() && !isInsideSolid()) {
            motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -100.0f, 21.0f);
            switchAction<&cBase::coActionFall>(this);
            co_return;
        }
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) {
            // The walk speed took its sign from the old facing, so it has to be set again after a
            // turn.
            toggleFacing();
            startWalk();
        } else if (inCeilingMode()) {
            if (!ground) {
                flipMirrorX();
                startWalk();
            }
            if (isPlayerJustAhead()) {
                motion.stopMove(QorObjMotion::kPositionX);
                playObjSeq(labels().stay1, 0);
                co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPauseFrames);
                // Ceiling mode ends before the fall, and the position moves down by the new body's
                // height of 16, from the ceiling line to the foot. Left where it was,
                // isInsideSolid would still read the ceiling and coActionFall would end at once.
                crawlFlags &= static_cast<uint8_t>(~kCeilingMode);
                QorVec3 p = getPosition();
                p.y -= 16.0f;
                setPosition(p);
                movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 40.0f, .height = 16.0f,
                                   .probeColumns = 5, .probeRows = 3, .skipMask = 0};
                movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
                motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -18.0f, 21.0f);
                crawlFlags |= kDropping;
                switchAction<&cBase::coActionFall>(this);
                co_return;
            }
        } else if (!ground) {
            if (findLandingAhead(dir)) {
                switchAction<&cBase::coActionStartJump>(this);
                co_return;
            }
            flipMirrorX();
            startWalk();
        }
        co_await qorNextFrame();
    }
}

QorCo cBase::coActionFall(QorTask::QorCoArgs&) {
    playObjSeq(labels().jumpDown, 0);
    co_await qorNextFrame();
    while (!isOnGround() && !isInsideSolid()) {
        // It falls at twice the pace of its tracks.
        motion.update();
        updateMove();
        // With its life gone it leaves without switching, so the walk does not replace the action
        // onDead chose.
        if (hits().params->life <= 0.0f) co_return;
        co_await qorNextFrame();
    }
    if ((crawlFlags & kDropping) != 0) {
        SePlayer se;
        playSe(se, kLandCue, kLandBank, 0.0f);
        crawlFlags &= static_cast<uint8_t>(~kDropping);
    }
    faceTarget();
    playIfNew(labels().stay0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPauseFrames);
    switchAction<&cBase::coActionMove>(this);
    co_return;
}

QorCo cBase::coActionStartJump(QorTask::QorCoArgs&) {
    // The walk track never ends by itself, so it would slide on during the take-off pause.
    motion.stopMove(QorObjMotion::kPositionX);
    playObjSeq(labels().jumpStart, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPauseFrames);
    switchAction<&cBase::coActionJump>(this);
    co_return;
}

QorCo cBase::coActionJump(QorTask::QorCoArgs&) {
    const float dir = facingSign();
    // Uses what findLandingAhead stored. Both tracks are endless, so the flight ends through the
    // landing test, not by running out.
    if ((crawlFlags & kLandingHigher) != 0) {
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, 96.0f * dir, 40.0f);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerateEndless, 0, 40.0f, 20.0f);
    } else {
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, 64.0f * dir, 35.0f);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerateEndless, 0, 24.0f, 17.5f);
    }
    playObjSeq(labels().jump, 0);
    // It left the floor this frame: the landing test starts in the next.
    co_await qorNextFrame();
    for (;;) {
        if (isOnGround() || isInsideSolid()) {
            motion.stopMove(QorObjMotion::kPositionX);
            playObjSeq(labels().jumpEnd, 0);
            switchAction<&cBase::coActionEndJump>(this);
            co_return;
        }
        // Resting against the wall still reads as a hit: only the hit that stops the flight counts.
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0 && motion.hasTrack(QorObjMotion::kPositionX)) {
            // Stopping X also makes hasTrack false, so this runs once per flight. The rise is
            // replaced by a fall track and it comes straight down, turned away from the wall.
            motion.stopMove(QorObjMotion::kPositionX);
            toggleFacing();
            motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -100.0f, 21.0f);
        }
        co_await qorNextFrame();
    }
}

QorCo cBase::coActionEndJump(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kLandCue, kLandBank, 0.0f);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kLandFrames);
    motion.stopMove(QorObjMotion::kPositionX);
    playObjSeq(labels().stay0, 0);
    switchAction<&cBase::coActionMove>(this);
    co_return;
}

QorCo cBase::coActionDead(QorTask::QorCoArgs&) {
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    // Not marked defeated: the set layer places it again.
    workFlags &= ~kDefeated;
    requestEnd();
    co_return;
}

cEm16a::cEm16a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cBase(position, p0, p1, p2, p3, drawLayer) {
    static constexpr HitParam::LifeRecord kLife{0.1f, 200};
    static constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 9.0f};
    buildVariant(31, "Em_16_a.osb", kLife, kAttack);
}

cEm16b::cEm16b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cBase(position, p0, p1, p2, p3, drawLayer) {
    // Behaves as cEm16a does; the sub kind, sprite file and record values alone differ, with
    // attack values of 3 instead of 2.
    static constexpr HitParam::LifeRecord kLife{0.1f, 300};
    static constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 9.0f};
    buildVariant(32, "Em_16_b.osb", kLife, kAttack);
}

}  // namespace Em16

