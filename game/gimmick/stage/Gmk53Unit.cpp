/*
 * Moves one large body through a set of states in which one main coroutine at a time drives the
 * main axis, while side coroutines turn it, eat chips and end it with its controller. Advancing
 * accelerates along the main axis, steers on the cross axis and records the farthest point reached
 * in frontLine. A hit leads to a push back and a pause. A check started each frame while advancing
 * or pausing may choose the counter charge or the back move instead. Both of those wait for a
 * trembling coroutine, which signals its end through state, and then return to advancing.
 */
#include "game/gimmick/stage/Gmk53Unit.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/Gmk53.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk53 {

namespace {

constexpr const char* kOsb = "Set53_01.osb";
constexpr const char* kDebrisOsb = "Set02_01.osb";
constexpr uint32_t kRenderPass = 24;
// Holds the coroutines that must outlast a change of action; coOnDestroy is what stops this group.
constexpr uint32_t kGmk53GroupWatch = 96;
constexpr int32_t kDebrisLayer = 16;
constexpr float kShakeAmplitude = 8.0f;
// 192 / 16 + 1 cells across the square.
constexpr int32_t kCellsAcross = 13;

const HitParam::LifeRecord kLife = {1.0f, 0};
const HitParam::AttackEntry kAttack = {{5.0f, 5.0f, 5.0f}, 8, 0, 6.0f};
const HitParam::DefenceEntry kDefence = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 0.0f};

// Cleared as a whole in setupUnit, so that neither map collision, solid boxes nor gravity disturb
// the speeds set along the two axes.
constexpr uint32_t kMapAndGravity = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity;

float squaredDistance(const QorVec3& a, const QorVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The nearest player that is alive and not riding along, player 1 first at equal distance; 2
// for none.
uint32_t nearestActivePlayer(const QorVec3& point) {
    uint32_t best = 2;
    float bestKey = FLT_MAX;
    for (uint32_t k = 2; k-- > 0;) {
        if (!GmkQuery::isActivePlayer(k)) continue;
        const float key = squaredDistance(GmkQuery::playerCenter(k), point);
        // The loop runs from index 1 down to 0 and the comparison is strict, so index 1 keeps its
        // place on a tie. Testing best == 2 accepts the first candidate whatever its distance.
        if (best == 2 || key < bestKey) {
            best = k;
            bestKey = key;
        }
    }
    return best;
}

// The farthest such player whose centre lies strictly inside the rectangle; 2 for none.
uint32_t farthestActivePlayerIn(const QorVec3& point, float left, float top, float right, float bottom) {
    uint32_t best = 2;
    float bestKey = 0.0f;
    for (uint32_t k = 0; k < 2; ++k) {
        if (!GmkQuery::isActivePlayer(k)) continue;
        const QorVec3 c = GmkQuery::playerCenter(k);
        if (!(left < c.x && c.x < right && top < c.y && c.y < bottom)) continue;
        const float key = squaredDistance(c, point);
        // Without the best == 2 test, a player standing exactly on the point (key 0) would not be
        // found, because bestKey also starts at 0.
        if (best == 2 || key > bestKey) {
            best = k;
            bestKey = key;
        }
    }
    return best;
}

// Divides by 2^32 in double, which holds any 32-bit integer exactly; the precision is reduced only
// in the final cast to float.
float unitRandom() { return static_cast<float>(static_cast<double>(randomInt(0)) / 4294967296.0); }

}  // namespace

void spawnCellDebris(int32_t column, int32_t row) {
    static const uint32_t labels[2] = {hashName("Map08_A_01"), hashName("Map08_A_02")};
    const EffBrokenPiece::PieceSet set{kDebrisOsb, labels, 2, 1};
    EffBrokenPiece::BurstParam burst;
    burst.count = 2;
    burst.rangeX = burst.rangeY = 16.0f;
    burst.speedMin = 0.8f;
    burst.speedMax = 1.0f;
    burst.bounce = 1;
    EffBrokenPiece::Origin origin;
    // Cells are 16 pixels wide, so column 12, row 3 gives the position (192, 48).
    origin.position = QorVec3(16.0f * static_cast<float>(column), 16.0f * static_cast<float>(row), 0.0f);
    origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
    EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, burst, origin);
    GmkQuery::joinSceneLayer(pieces.get(), kDebrisLayer);
}

cGmk53Unit::cGmk53Unit(const QorVec3& position, cGmk53Controller* owner, uint32_t label)
    : cGmkWork(0, 0, 0, 0, label, 3), controller(owner) {
    // The position has to be set before setupUnitGeometry, which copies it into frontLine. The
    // controller link is already set by the initializer list, so the direction can be read there
    // too.
    setPosition(position);
    setupUnitGeometry();
    setupUnit();
    switchAction<&cGmk53Unit::coOnCreate>(this);
}

cGmk53Unit::~cGmk53Unit() { controller = nullptr; }

bool cGmk53Unit::isClipToPlayArea() { return true; }

QorVec3 cGmk53Unit::direction() const {
    const cGmk53Controller* c = controller.get();
    return c != nullptr ? c->direction : QorVec3();
}

bool cGmk53Unit::isHorizontal() const {
    const cGmk53Controller* c = controller.get();
    return c == nullptr || c->isHorizontal();
}

float cGmk53Unit::mainSign() const {
    const QorVec3 d = direction();
    return isHorizontal() ? d.x : d.y;
}

void cGmk53Unit::setupUnitGeometry() {
    movement().centerOffset = QorVec3();
    const QorVec3 d = direction();
    // Shifts a rectangle of two screen ranges per side by one range against the travel direction.
    // Moving right (d.x = 1) it spans -2 to 0 ranges in x; moving left it spans 0 to 2. On the
    // cross axis d is 0, so it stays centred, from -1 to 1.
    behindLeft = -kScreenRangeX - d.x * kScreenRangeX;
    behindTop = -kScreenRangeY - d.y * kScreenRangeY;
    behindRight = behindLeft + 2.0f * kScreenRangeX;
    behindBottom = behindTop + 2.0f * kScreenRangeY;
    frontLine = getPosition();
    const cGmk53Controller* c = controller.get();
    // Variant 1 is turned once, here; variants 2 and 3 are turned every frame by coDirCheck.
    if (c != nullptr && c->variant == 1) faceTowardsPlayer(0);
}

void cGmk53Unit::setupUnit() {
    subKind = kSubKind;
    createObjSeq(kOsb, kRenderPass, 0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    hits().attackMask = 5;
    attachHitParamsToObjSeq(0);
    movement().flags &= ~kMapAndGravity;
}

// ---------------------------------------------------------------------------------------------
// Motion along the axes

void cGmk53Unit::startMainAxisMove(float speed) {
    const cGmk53Controller* c = controller.get();
    const float accel = c != nullptr ? c->acceleration : 0.0f;
    // Speed and acceleration take the same sign, so the body gains speed in its travel direction.
    // Moving left with speed 2 and acceleration 0.1 sets -2 and -0.1 on x.
    setSpeedAccel(mainAxis(), mainSign() * speed, mainSign() * accel, QorObjMotion::kNeverEnds);
}

// The speed is relative to the travel direction: a positive value advances, and coBackMove passes
// a negative one to reverse.
void cGmk53Unit::setMainAxisSpeed(float speed) { setSpeed(mainAxis(), mainSign() * speed, QorObjMotion::kNeverEnds); }

// Signed by axis, not by travel direction: a body advancing left reports a negative speed. Callers
// that compare it with a tuning value take its absolute value first.
float cGmk53Unit::getMainAxisSpeed() const { return getSpeed(mainAxis()); }

float cGmk53Unit::getMainAxisAccel() const { return getAccel(mainAxis()); }

void cGmk53Unit::startPushBack(float distance, float time) {
    motion.startMove(mainAxis(), QorObjMotion::kDecelerate, 0, -mainSign() * distance, time);
}

void cGmk53Unit::shakeSelf(float amplitude) {
    const float r1 = unitRandom();
    const float r2 = unitRandom();
    // Offsets from basePosition, not from the current position, so the jitter does not add up over
    // the frames. An amplitude of 8 gives offsets from -4 to 4 on each axis. basePosition must
    // have been stored beforehand.
    setPosition(basePosition + QorVec3(r2 * amplitude - amplitude * 0.5f, r1 * amplitude - amplitude * 0.5f, 0.0f));
}

float cGmk53Unit::axisDistanceTo(const QorVec3& point) const {
    const QorVec3 d = direction();
    const QorVec3 v = point - getPosition();
    // The direction has one non-zero component in the plane, which drops the cross-axis offset:
    // moving right, an offset of (-120, 50, 0) gives 120. The result has no sign, so it does not
    // tell ahead from behind.
    return std::sqrt((d.x * v.x) * (d.x * v.x) + (d.y * v.y) * (d.y * v.y) + v.z * v.z);
}

bool cGmk53Unit::hasReachedStop() const {
    const cGmk53Controller* c = controller.get();
    // stopPoint.z is a flag, not a coordinate; 0 means the stage marks no stop.
    if (c == nullptr || c->stopPoint.z == 0.0f) return false;
    const QorVec3 d = direction();
    const QorVec3 p = getPosition();
    // Where the front edge will be after this frame's travel.
    if (isHorizontal()) {
        // Multiplying both sides by the direction lets one comparison serve both ways. Moving left
        // from x 500 at speed -4, the edge will be at 500 - 4 - 96 = 400; with the stop at 400
        // this compares -400 >= -400 and counts as reached.
        return (p.x + getSpeed(QorObjMotion::kPositionX) + kHalfSize * d.x) * d.x >= c->stopPoint.x * d.x;
    }
    return (p.y + getSpeed(QorObjMotion::kPositionY) + kHalfSize * d.y) * d.y >= c->stopPoint.y * d.y;
}

bool cGmk53Unit::isPastFrontLine() const {
    const QorVec3 d = direction();
    const QorVec3 p = getPosition();
    // The cross-axis term is multiplied by 0 and cannot pass the strict test, so sideways drift
    // alone does not count as progress.
    return (p.x - frontLine.x) * d.x > 0.0f || (p.y - frontLine.y) * d.y > 0.0f;
}

bool cGmk53Unit::isBackAtFrontLine() const {
    // Along the main axis only: the cross term is 0 for a body moving along the other axis, and
    // any positive target would count it as back at once.
    const cGmk53Controller* c = controller.get();
    const float target = c != nullptr ? c->counterTarget : 0.0f;
    const int32_t axis = mainAxis();
    const QorVec3 p = getPosition();
    const float shortOf = axis == 0 ? frontLine.x - p.x : frontLine.y - p.y;
    // The product is the distance still missing in the travel direction. Moving left with the
    // front line at 300 and the body at 340, it is -40 * -1 = 40, so a target of 48 is met. Past
    // the line it turns negative and also passes.
    return target > shortOf * mainSign();
}

// Strict, so a point level with the body is not ahead. coBackMove uses this to detect that it has
// backed past its target.
bool cGmk53Unit::isPointAhead(const QorVec3& point) const {
    const QorVec3 d = direction();
    const QorVec3 p = getPosition();
    return (point.x - p.x) * d.x > 0.0f || (point.y - p.y) * d.y > 0.0f;
}

float cGmk53Unit::knockBackDistance(float damage) const {
    const cGmk53Controller* c = controller.get();
    if (c == nullptr) return 0.0f;
    // Base and factor count in cells: factor 0.5, damage 4 and base 1 give 3 cells, or 48 pixels.
    // The lower limit is applied last and so wins if the two limits ever cross.
    float q = (c->knockBackFactor * damage + c->knockBackBase) * 16.0f;
    q = std::min(q, c->knockBackLargest);
    return std::max(q, c->knockBackSmallest);
}

void cGmk53Unit::followOnCrossAxis() {
    const cGmk53Controller* c = controller.get();
    if (c == nullptr) return;
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // With no player in the order, index 0 is followed. The choice is kept in targetPlayer, which
    // coDirCheck uses to turn the body.
    targetPlayer = order.count > 0 ? order.player[0] : 0;
    const QorVec3 offset = GmkQuery::playerCenter(targetPlayer) - getPosition();
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 p = getPosition();
    // The square never drifts past the screen's edge on the cross axis.
    const bool horizontal = isHorizontal();
    const int32_t axis = horizontal ? QorObjMotion::kPositionY : QorObjMotion::kPositionX;
    // The speed is proportional to the offset, so the approach slows as the body lines up: 100
    // pixels off with a factor of 0.02 gives 2.
    const float s = (horizontal ? offset.y : offset.x) * c->crossFactor;
    const float at = horizontal ? p.y : p.x;
    const float centre = horizontal ? camera.y : camera.x;
    const float range = horizontal ? kScreenRangeY : kScreenRangeX;
    // Only the edge on the side being moved towards is tested, at its place after the step. A body
    // already over one edge can therefore still move back in.
    if ((s < 0.0f && centre - range > (at - kHalfSize) + s) || (s > 0.0f && (at + kHalfSize) + s > centre + range)) {
        motion.stopMove(axis);
        return;
    }
    setSpeed(axis, s, QorObjMotion::kNeverEnds);
}

void cGmk53Unit::adjustSpeedToPlayer() {
    const cGmk53Controller* c = controller.get();
    if (c == nullptr) return;
    uint32_t nearest = nearestActivePlayer(getPosition());
    if (nearest >= 2) nearest = 0;
    const QorVec3 d = direction();
    const QorVec3 v = GmkQuery::playerCenter(nearest) - getPosition();
    // Measures from the front edge to the player's centre along the travel direction. It is
    // negative once the player is level with the body or behind it, which also counts as closer
    // than a positive slowDownDistance.
    const float ahead = d.x * v.x + d.y * v.y + d.z * v.z - kHalfSize;
    const float speed = std::fabs(getMainAxisSpeed());
    if (c->slowDownDistance > ahead && speed > c->slowSpeed) setMainAxisSpeed(c->slowSpeed);
    // Picks up from the present speed rather than startSpeed. The zero-acceleration test keeps a
    // move that is already accelerating from being restarted every frame.
    if (ahead > c->recoveryDistance && c->highestSpeed > speed && getMainAxisAccel() == 0.0f) startMainAxisMove(speed);
}

void cGmk53Unit::breakCell(int32_t column, int32_t row) {
    const float x = 16.0f * static_cast<float>(column), y = 16.0f * static_cast<float>(row);
    uint32_t attribute = 0;
    if (QorSScrollEng* engine = QorSScrollEng::instance()) {
        if (const QorObjAdjust* box = engine->findAdjust(this, x, y, 0.0f, 0.0f)) attribute = box->kind;
    }
    // The map attribute is consulted only when no adjust box at the cell's corner has supplied a
    // solid kind.
    if ((attribute & kCellAnySolid) == 0) attribute = GmkQuery::mapAttributeAt(x, y);
    if ((attribute & kCellAnySolid) == 0) return;
    QorScroll* scroll = GmkQuery::stageScroll();
    if (scroll == nullptr || scroll->getChip(0, column, row) == 0) return;
    // Emptying the chip before the next pass limits the debris to one burst: coBreakMap visits the
    // covered cells every frame and breakCell returns when it finds chip 0.
    scroll->setChip(0, column, row, 0);
    spawnCellDebris(column, row);
}

// ---------------------------------------------------------------------------------------------
// Hits

void cGmk53Unit::onDamage(DamageInfo& info) {
    // No life is taken: the hit pushes the body back instead.
    GmkQuery::playSound(*this, kHitCue, kHitBank);
    // In the other states a hit makes only its sound, so a push, a trembling, a charge or a back
    // move already under way is not restarted. Recovering accepts hits, which lets successive
    // pushes add up.
    if (state == kAdvancing || state == kRecovering) switchAction<&cGmk53Unit::coKnockBack>(this, info.damage);
}

// ---------------------------------------------------------------------------------------------
// Coroutines

QorCo cGmk53Unit::coOnCreate(QorTask::QorCoArgs&) {
    startCo<&cGmk53Unit::coReferenceCheck>(this, kGmk53GroupWatch);
    const cGmk53Controller* c = controller.get();
    if (c != nullptr && (c->variant == 2 || c->variant == 3)) startCo<&cGmk53Unit::coDirCheck>(this, kGmk53GroupWatch);
    startCo<&cGmk53Unit::coFormChange>(this, kGroupPost);
    startCo<&cGmk53Unit::coBreakMap>(this, kGroupPost);
    switchAction<&cGmk53Unit::coNormalMove>(this);
    co_return;
}

// The controller is held by a weak link, so its disappearance has to be polled; this runs beside
// whatever action is current.
QorCo cGmk53Unit::coReferenceCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (controller.get() == nullptr) {
            switchAction<&cGmk53Unit::coOnDestroy>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Unit::coOnDestroy(QorTask::QorCoArgs&) {
    stopCoroutines(kGroupPost);
    stopCoroutines(kGmk53GroupWatch);
    requestEnd();
    co_return;
}

QorCo cGmk53Unit::coDirCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        // targetPlayer is refreshed only while advancing; in the other states the body keeps
        // facing the player chosen last.
        faceTowardsPlayer(targetPlayer);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Unit::coFormChange(QorTask::QorCoArgs&) {
    playObjSeq(hashName("Greatsworm2"), 0);
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    // The second sequence replaces the first when the current slot is in episode 0. Without a
    // slot, the first one stays.
    if (slot != nullptr && slot->getEpisode() == 0) playObjSeq(hashName("Greatsworm1"), 0);
    co_return;
}

QorCo cGmk53Unit::coBreakMap(QorTask::QorCoArgs& args) {
    const cGmk53Controller* c = controller.get();
    // The area is tested for being unmarked once, before the loop, so a stage without one costs
    // nothing per frame.
    if (c == nullptr || c->breakArea.isEmpty()) co_return;
    while (args.isEnd == 0) {
        c = controller.get();
        if (c == nullptr) co_return;
        const QorVec3 p = getPosition();
        const float left = p.x - kHalfSize, bottom = p.y - kHalfSize;
        // With left at 200, the 13 points run from 200 to 392 and fall in cells 12 to 24. The
        // extra cell is needed because a square that is not aligned to the grid overlaps 13 cells,
        // not 12.
        const int32_t c0 = static_cast<int32_t>(std::trunc(left)) / 16;
        const int32_t r0 = static_cast<int32_t>(std::trunc(bottom)) / 16;
        for (int32_t i = 0; i < kCellsAcross; ++i) {
            for (int32_t j = 0; j < kCellsAcross; ++j) {
                const float px = left + 16.0f * static_cast<float>(i), py = bottom + 16.0f * static_cast<float>(j);
                if (c->breakArea.contains(px, py)) breakCell(c0 + i, r0 + j);
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Each entry starts again from startSpeed, so a push, charge or back move costs the body the speed
// it had built up.
QorCo cGmk53Unit::coNormalMove(QorTask::QorCoArgs& args) {
    state = kAdvancing;
    if (const cGmk53Controller* c = controller.get()) startMainAxisMove(c->startSpeed);
    while (args.isEnd == 0) {
        const cGmk53Controller* c = controller.get();
        if (c == nullptr) co_return;
        startCo<&cGmk53Unit::coSightOnce>(this, kGroupAction);
        followOnCrossAxis();
        // The stop is applied anew each frame and does not leave this state, so cross-axis
        // steering and the sight check go on at the stop point.
        if (hasReachedStop()) setMainAxisSpeed(0.0f);
        if (c->form == 1) adjustSpeedToPlayer();
        // Replaces the accelerating move by a constant one once the limit is passed. It comes
        // after the form 1 adjustment so that it sees the speed that step leaves.
        if (c->highestSpeed < std::fabs(getMainAxisSpeed())) setMainAxisSpeed(c->highestSpeed);
        if (isPastFrontLine()) frontLine = getPosition();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Unit::coSightOnce(QorTask::QorCoArgs&) {
    const cGmk53Controller* c = controller.get();
    if (c == nullptr) co_return;
    const QorVec3 p = getPosition();
    // A player behind is handled before the counter check. Taking the farthest one makes the back
    // move long enough to pass any nearer player in the area as well.
    const uint32_t behind =
        farthestActivePlayerIn(p, p.x + behindLeft, p.y + behindTop, p.x + behindRight, p.y + behindBottom);
    if (behind < 2) {
        const float d0 = axisDistanceTo(GmkQuery::playerCenter(behind));
        switchAction<&cGmk53Unit::coBackMove>(this, d0);
        co_return;
    }
    // frontLine does not follow a push back, so this distance adds up over several hits. With
    // counterDistance 100, one push of 60 is not enough, but a second during recovery makes 120
    // and triggers the charge.
    const QorVec3 v = p - frontLine;
    if (std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) >= c->counterDistance) {
        switchAction<&cGmk53Unit::coCounter>(this);
    }
    co_return;
}

QorCo cGmk53Unit::coKnockBack(QorCoArgscoKnockBack& args) {
    state = kKnockedBack;
    motion.stopPositionMoves();
    const cGmk53Controller* c = controller.get();
    const float distance = knockBackDistance(args.damage);
    const float startSpeed = c != nullptr ? c->knockBackStartSpeed : 0.0f;
    // A push that cannot start has run out at once.
    if (startSpeed > 0.0f) startPushBack(distance, distance * 2.0f / startSpeed);
    while (args.isEnd == 0) {
        // Both axes must be at rest, where a missing move counts as rest; this also covers the
        // case where no push was started.
        const bool xDone = !hasSpeed(QorObjMotion::kPositionX) || getSpeed(QorObjMotion::kPositionX) == 0.0f;
        const bool yDone = !hasSpeed(QorObjMotion::kPositionY) || getSpeed(QorObjMotion::kPositionY) == 0.0f;
        if (xDone && yDone) {
            motion.stopPositionMoves();
            switchAction<&cGmk53Unit::coRecovering>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// The body gets no new movement here and waits out recoveryFrames, while the sight check can still
// cut the wait short.
QorCo cGmk53Unit::coRecovering(QorTask::QorCoArgs& args) {
    state = kRecovering;
    float timer = 0.0f;
    while (args.isEnd == 0) {
        const cGmk53Controller* c = controller.get();
        if (c == nullptr) co_return;
        startCo<&cGmk53Unit::coSightOnce>(this, kGroupAction);
        if (c->recoveryFrames > timer) {
            timer += getDeltaTime();
        } else {
            switchAction<&cGmk53Unit::coNormalMove>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Unit::coCounter(QorTask::QorCoArgs& args) {
    state = kCounter;
    // Passes the state to restore, because the wait below ends when state is no longer kTrembling.
    startCo<&cGmk53Unit::coSelfShake>(this, kGroupAction2, static_cast<uint32_t>(kCounter));
    // The trembling takes over in this frame's later group; the charge starts once it is over.
    do {
        co_await qorNextFrame();
        if (args.isEnd != 0) co_return;
    } while (state == kTrembling);
    if (const cGmk53Controller* c = controller.get()) setMainAxisSpeed(c->counterSpeed);
    while (args.isEnd == 0) {
        // No sight check runs during the charge, so it goes on until the front line is near
        // enough, or the action is ended.
        if (isBackAtFrontLine()) {
            motion.stopPositionMoves();
            switchAction<&cGmk53Unit::coNormalMove>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Unit::coBackMove(QorCoArgscoBackMove& args) {
    state = kBackingUp;
    startCo<&cGmk53Unit::coSelfShake>(this, kGroupAction2, static_cast<uint32_t>(kBackingUp));
    do {
        co_await qorNextFrame();
        if (args.isEnd != 0) co_return;
    } while (state == kTrembling);
    const cGmk53Controller* c = controller.get();
    if (c == nullptr) co_return;
    // Worked out after the trembling, from the restored position. Moving right at x 1000 with the
    // player 150 behind and backMoveDistance 32, the target is 1000 - 278 = 722. The front edge
    // then lies at 818, 32 short of the player at 850.
    const QorVec3 target = getPosition() - direction() * (c->backMoveDistance + args.distance + kHalfSize);
    setMainAxisSpeed(-c->counterSpeed);
    while (args.isEnd == 0) {
        if (isPointAhead(target)) {
            motion.stopPositionMoves();
            // The front line is moved back to here; otherwise the next sight check would measure
            // the whole retreat as a push and could start a counter charge.
            frontLine = getPosition();
            switchAction<&cGmk53Unit::coNormalMove>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Unit::coSelfShake(QorCoArgscoSelfShake& args) {
    state = kTrembling;
    motion.stopPositionMoves();
    // Stored after the moves are stopped and before the first shake, so that the body can be put
    // back exactly where it stood.
    basePosition = getPosition();
    float timer = 0.0f;
    while (args.isEnd == 0) {
        const cGmk53Controller* c = controller.get();
        const float frames = c != nullptr ? c->tremblingFrames : 0.0f;
        // With tremblingFrames at 0 the loop ends before any shake, and the state is handed back
        // at once.
        if (!(frames > timer)) break;
        timer += getDeltaTime();
        shakeSelf(kShakeAmplitude);
        GmkQuery::rumbleAlivePlayers(0.5f, 1.0f, 1);
        co_await qorNextFrame();
    }
    // If cut off from outside, neither the position nor the state is restored, so a state set by a
    // newer action is not overwritten.
    if (args.isEnd != 0) co_return;
    setPosition(basePosition);
    // Releases the waiting coCounter or coBackMove, so the position has to be restored before
    // this.
    state = args.restore;
    co_return;
}

}  // namespace Gmk53
