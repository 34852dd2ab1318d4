/*
 * Drives a walking thrower through a chain of action coroutines that meet in coActionDecide, which
 * picks between falling, attacking and walking. Beside that chain coTimer keeps adding to
 * attackTimer, and the actions reset it and set attackInterval to space out the throws. cBody
 * holds the shared behaviour and calls virtual methods for the sprite, labels, throw and pieces,
 * which the two derived classes supply. cEm31B also keeps a handler while its boomerang is out:
 * its presence changes the poses and the ice and bars another throw, until the blade is caught,
 * broken or out too long.
 */
#include "game/enemy/em31/cBody.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em31 {

namespace {

constexpr HitParam::LifeRecord kLifeA{21.0f, 300};
constexpr HitParam::LifeRecord kLifeB{21.0f, 400};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 32.0f, 64.0f}};
constexpr uint32_t kThrowCueA = 0xcec2bf3fu;
constexpr uint32_t kThrowBankA = 0x8001u;
constexpr uint32_t kThrowCueB = 0xcb508f2du;
constexpr uint32_t kThrowBankB = 0x8003u;
constexpr float kBodyWidth = 32.0f;
constexpr float kBodyHeight = 48.0f;

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t stay1 = hashName("stay1");
    uint32_t walk0 = hashName("walk0");
    uint32_t walk1 = hashName("walk1");
    uint32_t walk2 = hashName("walk2");
    uint32_t walk3 = hashName("walk3");
    // This pair and the two after it are indexed by attackKind, 0 for lower and 1 for upper, so
    // the standby, throw and catch poses of one attack belong together.
    uint32_t standby[2] = {hashName("attack_standby_lower"), hashName("attack_standby_upper")};
    uint32_t attack[2] = {hashName("attack_lower"), hashName("attack_upper")};
    uint32_t back[2] = {hashName("attack_lower_back"), hashName("attack_upper_back")};
};
const Labels& labels() {
    static const Labels l;
    return l;
}

struct PieceLabels {
    uint32_t shellPos = hashName("Shell_pos");
    uint32_t pieces[4] = {hashName("fragment1"), hashName("fragment2"), hashName("fragment3"), hashName("fragment4")};
};
const PieceLabels& pieceLabels() {
    static const PieceLabels l;
    return l;
}

}  // namespace

// The table is static because freezing().sprites keeps a pointer into it; entry 1 alone serves
// cEm31B while its boomerang is out.
const cHitWork::FreezeSpriteEntry* cBody::iceTable() {
    static const cHitWork::FreezeSpriteEntry table[2] = {EmShared::solidIce(kIceBoxes, 1),
                                                         EmShared::solidIceSecondLabels(kIceBoxes, 1)};
    return table;
}

cBody::cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {}

// Called from the derived constructors, not from cBody's own: createSprite is virtual, and during
// the base constructor the derived version could not be reached.
void cBody::initBody() {
    createSprite();
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = kBodyWidth, .height = kBodyHeight,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    movement().centerOffset = QorVec3(0.0f, 24.0f, 0.0f);
    setAimPointAtCentre();
}

// Walking asks for its label every frame, and the early return keeps the animation from
// restarting. The sprite's real label is compared too, so a label changed elsewhere is played
// again.
void cBody::playLabel(uint32_t label) {
    if (currentLabel == label && getObjSeqLabel(0) == label) return;
    currentLabel = label;
    playObjSeq(label, 0);
}

uint32_t cBody::getStayLabel() { return labels().stay; }
uint32_t cBody::getWalkForwardLabel() { return labels().walk0; }
uint32_t cBody::getWalkBackLabel() { return labels().walk1; }
bool cBody::isAttackReady() { return attackTimer >= attackInterval; }

// getDeltaTime counts in sixtieths of a second here, so a frame of 1 walks a sixtieth of
// kWalkSpeed.
float cBody::getWalkSpeedPerFrame() { return kWalkSpeed * getDeltaTime() / 60.0f; }

// Reduces the value to its sign and sets the matching endless x speed; 0 stands still.
void cBody::setMoveDirection(float value) {
    moveDirection = value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
    setSpeed(QorObjMotion::kPositionX, moveDirection * getWalkSpeedPerFrame(), QorObjMotion::kNeverEnds);
}

// Answers false, leaving the direction as it was, when there is no player or the distance lies
// between kKeepAway and kApproach. coActionDecide then picks at random, while coActionMove just
// keeps walking.
bool cBody::chooseMoveDirection() {
    cWorkLinks::players().sortPlayersByLife(targetOrder);
    if (targetOrder.count == 0) return false;
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, targetOrder.player[0]);
    const float dx = c.x - getPosition().x;
    // The turn comes before the distance tests because both use facingSign: the body backs away
    // while still facing the player. A dx of 0 causes no turn.
    if (facingSign() * dx < 0.0f) faceTowardsPlayer(targetOrder.player[0]);
    if (std::fabs(dx) <= kKeepAway) {
        setMoveDirection(-facingSign());
        return true;
    }
    if (std::fabs(dx) >= kApproach) {
        setMoveDirection(facingSign());
        return true;
    }
    return false;
}

bool cBody::isFloorAlongPath(float direction, float count) {
    const QorVec3 p = getPosition();
    const float front = p.x + direction * movement().body.width / 2.0f;
    for (float step = 0.0f; step < count; step += 1.0f) {
        if ((EmShared::mapAttributeAt(front + direction * step, p.y - 1.0f / 256.0f) & kCellAnySolid) == 0) return false;
    }
    return true;
}

// The result is relative to the facing: 1 for an obstacle in front, -1 for one behind while
// backing away, 0 for none. With moveDirection 0 it is 0 whatever the map holds.
float cBody::getObstacleAhead() {
    const QorVec3 p = getPosition();
    const float speed = getWalkSpeedPerFrame();
    const float ahead = moveDirection * facingSign();
    // Looks 48 beyond the next step at foot level, one and a half body widths, where any cell flag
    // at all counts as an obstacle.
    if (getMapCellFlags(QorVec3(p.x + moveDirection * (speed + 1.5f * movement().body.width), p.y, p.z)) != 0) return ahead;
    // With a width of 32 this column lies 19.2 from the centre plus the step, just outside the
    // body's edge at 16. The probes go up at 1, 9, 17, 25, 33, 41 and finally 48.
    const float column = p.x + moveDirection * (speed + 0.6f * movement().body.width);
    // Cells are 16 high: a probe every 8 pixels and one at the top meets every cell of the column.
    for (float y = 1.0f;; y = std::fmin(y + 8.0f, movement().body.height)) {
        if ((EmShared::mapAttributeAt(column, p.y + y) & kCellAnySolid) != 0) return ahead;
        if (y >= movement().body.height) break;
    }
    if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) return ahead;
    return 0.0f;
}

bool cBody::canContinueMoving() {
    return isFloorAlongPath(moveDirection, getWalkSpeedPerFrame()) && getObstacleAhead() == 0.0f;
}

// Scatters four pieces around the middle of the body, 24 above its position. Without the shell
// layer nothing is created.
void cBody::burstFrom(const char* osbName) {
    if (!EmShared::hasSceneLayer(kShellLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = osbName;
    set.labels = pieceLabels().pieces;
    set.labelCount = 4;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    param.count = 4;
    param.offsetX = 0.0f;
    param.offsetY = 24.0f;
    param.rangeX = 32.0f;
    param.rangeY = 48.0f;
    param.speedMin = 1.0f;
    param.speedMax = 1.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    origin.position = getPosition();
    origin.flags = movement().directionFlags;
    origin.velocity = QorVec3(0.0f, 1.0f, 0.0f);
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    addToSceneLayer(burst.get(), kShellLayer, nullptr);
}

// The timer is started once and runs beside the actions, so it keeps counting while they replace
// each other.
void cBody::onStartAction() {
    switchAction<&cBody::coActionAppear>(this);
    startCo<&cBody::coTimer>(this, kGroupPost);
}

// Resumes walking instead of deciding again, with the direction it had before the ice; a body left
// in the air goes on to the fall from there.
void cBody::onFreezeEnd() { switchAction<&cBody::coActionMove>(this); }

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

// In ice it ends without pieces.
void cBody::onDeadFrozen() { dieNow(); }

QorCo cBody::coTimer(QorTask::QorCoArgs&) {
    for (;;) {
        attackTimer += getDeltaTime() / 60.0f;
        co_await qorNextFrame();
    }
}

// Starts the count from 0 with the first interval, so no throw can come straight after appearing.
QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    attackTimer = 0.0f;
    attackInterval = kFirstInterval;
    playLabel(getStayLabel());
    switchAction<&cBody::coActionDecide>(this);
    co_return;
}

// Ground is tested before the attack, so a ready throw waits until the body has landed.
QorCo cBody::coActionDecide(QorTask::QorCoArgs&) {
    if (!isOnGround()) {
        switchAction<&cBody::coActionFall>(this);
        co_return;
    }
    if (isAttackReady()) {
        attackTimer = 0.0f;
        // An even random value gives 1, the upper throw, and an odd one gives 0.
        attackKind = (randomInt(0) & 1u) == 0 ? 1 : 0;
        switchAction<&cBody::coActionAttackStart>(this);
        co_return;
    }
    if (!chooseMoveDirection()) setMoveDirection((randomInt(0) & 1u) != 0 ? facingSign() : -facingSign());
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    for (;;) {
        if (!isOnGround()) {
            switchAction<&cBody::coActionFall>(this);
            co_return;
        }
        // Blocked ground or a wall leaves this true, and so does a ready attack. Either way the
        // walk ends in coActionDecide, which starts the throw or picks a new direction.
        bool stop = true;
        if (canContinueMoving()) {
            stop = isAttackReady();
            playLabel(moveDirection != facingSign() ? getWalkBackLabel() : getWalkForwardLabel());
        }
        // Asked before stop is acted on, so a boomerang that returns in the very frame the walk
        // ends is still caught. In cEm31B a yes also drops the handler, so this must be asked only
        // once per frame.
        if (isShellBack()) {
            motion.stopPositionMoves();
            switchAction<&cBody::coActionReceiveShell>(this);
            co_return;
        }
        if (stop) break;
        // The answer is ignored on purpose of the loop: between the two distances the walk carries
        // on in its present direction.
        chooseMoveDirection();
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    playLabel(getStayLabel());
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShortPause);
    switchAction<&cBody::coActionDecide>(this);
    co_return;
}

QorCo cBody::coActionFall(QorTask::QorCoArgs&) {
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -100.0f, 21.0f);
    for (;;) {
        co_await qorNextFrame();
        if (isOnGround()) break;
        // A second step of its own on top of the frame's: it falls twice as fast.
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        updateMove();
        // Tested again after the extra step, so a landing within it ends the fall in the same
        // frame.
        if (isOnGround()) break;
    }
    motion.stopPositionMoves();
    switchAction<&cBody::coActionDecide>(this);
    co_return;
}

QorCo cBody::coActionAttackStart(QorTask::QorCoArgs&) {
    playLabel(labels().standby[attackKind]);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kStandby);
    switchAction<&cBody::coActionAttack>(this);
    co_return;
}

QorCo cBody::coActionAttack(QorTask::QorCoArgs&) {
    playLabel(labels().attack[attackKind]);
    QorVec3 node;
    getObjSeqNodePosition(node, pieceLabels().shellPos, 0);
    const QorVec3 p = getPosition();
    // The node's x is mirrored by the facing: with the body at 100 and the node at 10, the shell
    // starts at 110 facing right and at 90 facing left.
    throwShell(getGroupLabel(), QorVec3(p.x + node.x * facingSign(), p.y + node.y, p.z + node.z), movement().directionFlags);
    switchAction<&cBody::coActionAfterAttack>(this);
    co_return;
}

QorCo cBody::coActionAfterAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShortPause);
    // coTimer went on counting through the standby and the pause. Resetting here makes the next
    // interval start only after the throw is over.
    attackTimer = 0.0f;
    attackInterval = getAttackInterval();
    switchAction<&cBody::coActionDecide>(this);
    co_return;
}

// attackKind still holds the kind that was thrown, since it changes only when a new attack starts,
// so the catch pose matches the throw.
QorCo cBody::coActionReceiveShell(QorTask::QorCoArgs&) {
    playLabel(labels().back[attackKind]);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShortPause);
    attackTimer = 0.0f;
    attackInterval = kFirstInterval;
    switchAction<&cBody::coActionDecide>(this);
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    // The pieces take their position and direction from the body, so they are made before it is
    // ended.
    burstIntoPieces();
    dieNow();
    co_return;
}

cEm31A::cEm31A(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cBody(position, p0, p1, p2, p3, drawLayer) {
    subKind = 63;
    setHitRecords(kLifeA, kAttack, kDefence, iceTable()[0]);
    // Set after setHitRecords, which is given a single entry, so that the ice of both poses is
    // available.
    freezing().sprites = iceTable();
    freezing().spriteCount = 2;
    initBody();
}

void cEm31A::createSprite() { createMainPart("Em_31_a.osb"); }

// The sound comes before the layer test, so a throw is heard even when there is no layer to put
// the blade in.
void cEm31A::throwShell(uint32_t groupLabel, const QorVec3& position, uint32_t dirFlags) {
    SePlayer se;
    playSe(se, kThrowCueA, kThrowBankA, 0.0f);
    if (!EmShared::hasSceneLayer(kShellLayer)) return;
    EshEm31::Params params;
    params.type = EshEm31::Params::kBladeA;
    params.owner = this;
    params.drawLayer = static_cast<int32_t>(groupLabel);
    params.position = position;
    params.dirFlags = dirFlags;
    EshEm31::cBase::SPtr blade(params.create());
    addToSceneLayer(blade.get(), kShellLayer, nullptr);
}

void cEm31A::burstIntoPieces() { burstFrom("Em_31_a.osb"); }

cEm31B::cEm31B(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cBody(position, p0, p1, p2, p3, drawLayer) {
    subKind = 64;
    setHitRecords(kLifeB, kAttack, kDefence, iceTable()[0]);
    freezing().sprites = iceTable();
    freezing().spriteCount = 2;
    initBody();
    // Runs for the whole life of the body, beside coTimer, and idles while no boomerang is out.
    startCo<&cEm31B::coThrowShellTimer>(this, kGroupPost);
}

cEm31B::~cEm31B() { handler = nullptr; }

void cEm31B::createSprite() { createMainPart("Em_31_b.osb"); }

// This and the two walk labels switch to a second set for as long as the handler exists.
uint32_t cEm31B::getStayLabel() { return handler ? labels().stay1 : labels().stay; }
uint32_t cEm31B::getWalkForwardLabel() { return handler ? labels().walk2 : labels().walk0; }
uint32_t cEm31B::getWalkBackLabel() { return handler ? labels().walk3 : labels().walk1; }
// The timer may run past its interval while the boomerang is out, but no second one is thrown and
// the walk is not stopped for it.
bool cEm31B::isAttackReady() { return cBody::isAttackReady() && !handler; }

// Ends the boomerang's flight for this body: the normal poses return, another throw becomes
// possible and both ice entries are offered again.
void cEm31B::dropHandler() {
    handler = nullptr;
    freezing().sprites = iceTable();
    freezing().spriteCount = 2;
}

// Not a plain query: a caught boomerang is reported once, and the handler is dropped in the same
// call.
bool cEm31B::isShellBack() {
    if (!handler || handler->caught == 0) return false;
    dropHandler();
    return true;
}

void cEm31B::throwShell(uint32_t groupLabel, const QorVec3& position, uint32_t dirFlags) {
    handler = EshEm31::Handler::SPtr(new EshEm31::Handler());
    // While the boomerang is out only the second pose's ice is known.
    freezing().sprites = &iceTable()[1];
    freezing().spriteCount = 1;
    SePlayer se;
    playSe(se, kThrowCueB, kThrowBankB, 0.0f);
    // The handler already exists at this point. If there is no layer, and so no blade, it stays
    // until coThrowShellTimer reaches kShellOutLimit and drops it.
    if (!EmShared::hasSceneLayer(kShellLayer)) return;
    EshEm31::Params params;
    params.type = EshEm31::Params::kBoomerangB;
    params.owner = this;
    params.drawLayer = static_cast<int32_t>(groupLabel);
    params.position = position;
    params.dirFlags = dirFlags;
    params.handler = handler.get();
    EshEm31::cBase::SPtr blade(params.create());
    addToSceneLayer(blade.get(), kShellLayer, nullptr);
}

void cEm31B::burstIntoPieces() { burstFrom("Em_31_b.osb"); }

// Covers the boomerang that does not come back: broken, or out for kShellOutLimit seconds. The
// body then waits kLostInterval before the next throw; a catch is handled by isShellBack instead.
QorCo cEm31B::coThrowShellTimer(QorTask::QorCoArgs&) {
    for (;;) {
        if (handler) {
            shellElapsed += getDeltaTime() / 60.0f;
            if (handler->broken != 0 || shellElapsed >= kShellOutLimit) {
                attackTimer = 0.0f;
                attackInterval = kLostInterval;
                dropHandler();
            }
        } else {
            // Clearing the count while nothing is out gives each throw the full time limit.
            shellElapsed = 0.0f;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Em31

