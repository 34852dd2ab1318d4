/*
 * Carries the steps that ground enemies share, from the setup of body and hit records to the
 * death. Control runs from onStartAction to coOnCreate, which waits for the floor and then hands
 * over to the derived class through startFirstAction. Walkers can use coAppear there, which waits
 * for a player in range, plays the rise and ends in startWalk. Constructors are expected to set
 * the body, the hit records and the detection range before these actions use them.
 */
#include "game/enemy/common/cEmStdWork.h"

#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// The defeat flag of the work's state word: a destroyed work with it set marks its placement.
constexpr uint32_t kDefeated = 0x1;

}  // namespace

cEmStdWork::cEmStdWork(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmWork(p0, p1, p2, p3, drawLayer) {
    setPosition(position);
    homePosition = position;
}

void cEmStdWork::createMainPart(const char* osbName) {
    if (createObjSeq(osbName, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
}

// The addresses of life and freeze are kept, so the records must outlive the enemy; constants at
// namespace scope do. Life starts at the record's maximum.
void cEmStdWork::setHitRecords(const HitParam::LifeRecord& life, const HitParam::AttackEntry& attack,
                               const HitParam::DefenceEntry& defence, const FreezeSpriteEntry& freeze) {
    hits().params->lifeRecord = &life;
    hits().params->life = life.maxLife;
    hits().params->setAttackTable(&attack, 1);
    hits().params->setDefenceTable(&defence, 1);
    freezing().sprites = &freeze;
    freezing().spriteCount = 1;
}

void cEmStdWork::setGroundBody(const QorVec3& centre, float width, float height) {
    movement().centerOffset = centre;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = width, .height = height,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kGroundCollisionLayer};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    clearOffsetPoint();
}

void cEmStdWork::setWalkerPlacement(const float (&detectRanges)[4], float marginX, float marginY) {
    if (createWord0 == 3) {
        movement().outOfRangeX = marginX;
        movement().outOfRangeY = marginY;
    }
    detectRange = EmShared::detectRangeFor(detectRanges, createWord0);
}

void cEmStdWork::onStartAction() { switchAction<&cEmStdWork::coOnCreate>(this); }

void cEmStdWork::onDead() {
    // The box goes out before the death action is started, so it is already inactive when
    // coOnDestroy runs.
    if (clearsHitOnDeath) hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEmStdWork::coOnDestroy>(this);
}

void cEmStdWork::markDefeated() { workFlags |= kDefeated; }

// The defeat flag has to be set before the end is requested, since the destroyed work is judged by
// it.
void cEmStdWork::dieNow() {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
}

void cEmStdWork::faceNearestPlayer() {
    QorVec3 centre;
    getCenter(centre);
    const uint32_t nearest = EmShared::nearestPlayer(centre);
    // An index of 2 or more means that no nearest player was found; the search below then takes
    // player 0 before player 1, without regard to distance.
    if (nearest < 2) {
        faceTowardsPlayer(nearest);
        return;
    }
    uint32_t first = 0;
    if (findFirstQualifyingPlayer(first)) faceTowardsPlayer(first);
}

// Leaves player untouched when it answers false, so callers must test the result first.
bool cEmStdWork::findQualifyingPlayerIn(const float rect[4], bool mirror, uint32_t& player) {
    for (uint32_t candidate : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(candidate) || !isPlayerInRelativeRect(rect, mirror, candidate)) continue;
        player = candidate;
        return true;
    }
    return false;
}

bool cEmStdWork::findFirstQualifyingPlayer(uint32_t& player) {
    for (uint32_t candidate : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(candidate)) continue;
        player = candidate;
        return true;
    }
    return false;
}

bool cEmStdWork::isPlayerInAppearRange(bool facingLeft, const QorVec3& playerCentre) {
    QorVec3 centre;
    getCenter(centre);
    // Signed distance, positive in front. Facing left at 200 with a player at 120 gives 80, which
    // passes p0 0 with a range of 128; a player at 450 gives -250, which passes p0 2 with a range
    // of 216. Exactly level gives 0 and fails p0 0 and 1.
    const float ahead = facingLeft ? centre.x - playerCentre.x : playerCentre.x - centre.x;
    switch (createWord0) {
    case 0:
    case 1:
        return 0.0f < ahead && ahead <= detectRange;
    case 2:
        return -ahead > detectRange;
    case 3:
        return true;
    default:
        return false;
    }
}

bool cEmStdWork::isAppearAnimationDone(uint32_t walkLabel) const {
    return getObjSeqLabel(0) == walkLabel || !isObjSeqPlaying(0);
}

bool cEmStdWork::isWallOrLedgeAhead() {
    // Either wall flag counts, whichever way the enemy faces, while the ledge test looks only to
    // the side it faces.
    return (movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0 || isMapFreeAtSide(facingSign(), -1.0f);
}

bool cEmStdWork::findPlayerInAppearRange(bool face) {
    // Reading the facing once is enough, because a turn is made only just before the method
    // returns.
    const bool facingLeft = movement().directionFlags == 1u;
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        if (!isPlayerInAppearRange(facingLeft, c)) continue;
        if (face) faceTowardsPlayer(player);
        return true;
    }
    return false;
}

QorCo cEmStdWork::coRise(QorCoArgscoRise& args) {
    while (!findPlayerInAppearRange(true)) co_await qorNextFrame();
    // The player is faced in the frame of the sighting, and the animation and cue follow one frame
    // later.
    co_await qorNextFrame();
    playObjSeq(EmShared::labels().appear, 0);
    SePlayer se;
    playSe(se, args.cue, args.bank, 0.0f);
    setAimPointAtCentre();
    co_return;
}

QorCo cEmStdWork::coAppear(QorCoArgscoAppear& args) {
    // The call runs the rise to its end first, so the test below sees the appear animation and not
    // whatever label played while hidden.
    co_await qorCall<&cEmStdWork::coRise>(this, args.cue, args.bank);
    while (!isAppearAnimationDone(args.walkLabel)) co_await qorNextFrame();
    startWalk();
    co_return;
}

void cEmStdWork::setAimPointAtCentre() {
    OffsetPoint& aim = getOffsetPoint(0);
    aim.x = movement().centerOffset.x;
    aim.y = movement().centerOffset.y;
}

QorCo cEmStdWork::coOnCreate(QorTask::QorCoArgs&) {
    // Gravity comes first, as the enemy may be placed above the floor and the loop below ends only
    // on the ground flag.
    movement().flags |= kMoveGravity;
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    if (facesPlayerOnLanding) faceNearestPlayer();
    // This comes last because a first action normally replaces this one through switchAction.
    startFirstAction();
    co_return;
}

QorCo cEmStdWork::coOnDestroy(QorTask::QorCoArgs&) {
    dieNow();
    co_return;
}
