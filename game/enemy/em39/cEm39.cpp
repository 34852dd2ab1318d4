/*
 * Runs an enemy that hangs in place, watches a box below itself and sends a separate ball object
 * down and back. The constructor reads the sheet and makes the ball, coOnCreate fixes the hold
 * point and passes the flight values on, and then coStay and coAttack alternate. The two objects
 * work together through the ball's state, which coAttack polls frame by frame to time its
 * animations and the strand, and through its released flag. The ball is held weakly and can vanish
 * between frames, so it is fetched and tested anew at each use.
 */
#include "game/enemy/em39/cEm39.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/enemy/common/EnemyShared.h"

namespace Em39 {

namespace {

constexpr const char* kOsb = "Em_39.osb";
constexpr const char* kRangeXItem = "水平方向索敵範囲";
constexpr const char* kRangeYItem = "垂直方向索敵範囲";
constexpr const char* kOmenItem = "シェル発射予兆時間";
constexpr const char* kRecoverItem = "シェル回収後硬直時間";
constexpr const char* kTravelTimeItem = "シェル最大距離までの移動時間";
constexpr const char* kTravelItem = "シェル移動距離";

constexpr HitParam::LifeRecord kLife = {6.0f, 250};
constexpr HitParam::AttackEntry kAttack = {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, -12.0f, 32.0f, 24.0f}};
constexpr uint32_t kStrandPart = 1;
constexpr int32_t kShellLayer = 14;
constexpr float kHoldDrop = 24.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackBack = hashName("attack_back");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

using Ball = Em39Esh::cEm39Esh;

}  // namespace

cEm39::cEm39(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kKindWord;
    createMainPart(kOsb);
    if (createObjSeq(kOsb, 20, kStrandPart) != nullptr) {
        if (QorMatrix* local = getObjSeqParams(kStrandPart)) local->setTranslation(QorVec3(0.0f, -32.0f, 0.0f));
    }
    setHitRecords(kLife, kAttack, kDefence, kIce);
    movement().centerOffset = QorVec3(0.0f, -12.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.5f, .width = 32.0f, .height = 24.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kGroundCollisionLayer};
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
    const float rangeX = EmShared::readSheetFloat(kSheetTitle, kRangeXItem);
    const float rangeY = EmShared::readSheetFloat(kSheetTitle, kRangeYItem);
    // The box spans both sides but reaches only downwards: the default ranges 80 and 160 give x
    // from -80 to 80 and y from -160 to 0.
    searchBox[0] = -rangeX;
    searchBox[1] = -rangeY;
    searchBox[2] = rangeX;
    searchBox[3] = 0.0f;
    omenTime = EmShared::readSheetFloat(kSheetTitle, kOmenItem);
    recoverTime = EmShared::readSheetFloat(kSheetTitle, kRecoverItem);
    travelTime = EmShared::readSheetFloat(kSheetTitle, kTravelTimeItem);
    travelDistance = EmShared::readSheetFloat(kSheetTitle, kTravelItem);
    // Word A, read as an unsigned number, replaces the drop's distance.
    if (p1 != 0) travelDistance = static_cast<float>(static_cast<uint32_t>(p1));
    createShell(position);
}

cEm39::~cEm39() {
    // An idle ball left behind would stay in the scene for good, one more at each placement.
    if (Ball* held = ball_.get()) held->requestEnd();
}

void cEm39::createShell(const QorVec3& position) {
    // Leaves ball_ empty when the scene lacks the layer; the other methods accept that. An
    // existing ball is kept, so there is at most one at a time.
    if (ball_.get() != nullptr || !EmShared::hasSceneLayer(kShellLayer)) return;
    Ball::SPtr made(new Ball());
    made->setPosition(position);
    // ball_ is only a weak pointer and made ends with this method, so it is the scene layer that
    // keeps the ball alive.
    addToSceneLayer(made.get(), kShellLayer, nullptr);
    ball_ = made.get();
}

// Reads holdPoint, so that must be set first, as coOnCreate does. A ball made later needs this
// call again, since createShell gives it only a position.
void cEm39::setupShell() {
    Ball* held = ball_.get();
    if (held == nullptr) return;
    held->origin = holdPoint;
    held->moveTime = travelTime;
    held->moveDistance = (movement().directionFlags & 2u) != 0 ? -travelDistance : travelDistance;
}

bool cEm39::isAnimationDone() const { return getObjSeqLabel(0) == labels().stay || !isObjSeqPlaying(0); }

void cEm39::onStartAction() { switchAction<&cEm39::coOnCreate>(this); }

QorCo cEm39::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    const QorVec3 at = getPosition();
    holdPoint = QorVec3(at.x, at.y - kHoldDrop, at.z);
    setupShell();
    switchAction<&cEm39::coStay>(this);
    co_return;
}

QorCo cEm39::coStay(QorTask::QorCoArgs&) {
    // Read once on entry: a flip during the wait would not change the box until coStay starts
    // anew.
    const bool mirror = (movement().directionFlags & 2u) != 0;
    for (;;) {
        for (uint32_t player : {0u, 1u}) {
            if (EmShared::isQualifyingPlayer(player) && isPlayerInRelativeRect(searchBox, mirror, player)) {
                switchAction<&cEm39::coAttack>(this);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

// Goes through warning, drop, flight, catch and rest. far records that the ball reached kDownWeb;
// without it the catch is left out and the rest follows the attack animation directly.
QorCo cEm39::coAttack(QorTask::QorCoArgs&) {
    float time = 0.0f;
    bool stayPlayed = false;
    bool far = false;
    bool catchPlayed = false;
    playObjSeq(labels().standby, 0);
    while (omenTime > time) {
        time += getDeltaTime();
        co_await qorNextFrame();
    }
    // Cleared here for the rest at the end. Nothing between adds to it, so the rest lasts the full
    // recoverTime however long the flight took.
    time = 0.0f;
    if (ball_.get() == nullptr) {
        createShell(holdPoint);
        setupShell();
    }
    for (;;) {
        Ball* held = ball_.get();
        // Asks again each frame until the ball accepts the fall. With no ball the attack animation
        // still plays, and the next loop ends at once.
        if (held == nullptr || !held->startFall(holdPoint)) break;
        co_await qorNextFrame();
    }
    playObjSeq(labels().attack, 0);
    setObjSeqVisible(true, kStrandPart);
    playObjSeq(Ball::kStrandLabel, kStrandPart);
    for (;;) {
        Ball* held = ball_.get();
        if (held == nullptr) break;
        if (held->state == Ball::kReleased || held->state == Ball::kStruck) {
            setObjSeqVisible(false, kStrandPart);
            break;
        }
        if (held->state == Ball::kDownWeb) {
            far = true;
            break;
        }
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    if (far) {
        for (;;) {
            // The attack animation may end while the ball is still out, so stay is started from
            // within this wait, and only once.
            if (!stayPlayed && isAnimationDone()) {
                playObjSeq(labels().stay, 0);
                stayPlayed = true;
            }
            Ball* held = ball_.get();
            if (held == nullptr) {
                setObjSeqVisible(false, kStrandPart);
                playObjSeq(labels().stay, 0);
                stayPlayed = true;
                break;
            }
            if (held->state == Ball::kUp || held->state == Ball::kReleased || held->state == Ball::kStruck) {
                setObjSeqVisible(false, kStrandPart);
                break;
            }
            co_await qorNextFrame();
        }
    }
    // Still owed when the ball never got far, or came back up before the attack animation had
    // ended.
    if (!far || !stayPlayed) {
        while (!isAnimationDone()) co_await qorNextFrame();
        playObjSeq(labels().stay, 0);
    }
    if (far) {
        for (;;) {
            Ball* held = ball_.get();
            if (held == nullptr || held->active == 0) break;
            // Idle means the ball is back, which starts the catch. A ball that is gone or inactive
            // ends the wait without one.
            if (held->state == Ball::kIdle) {
                playObjSeq(labels().attackBack, 0);
                catchPlayed = true;
                break;
            }
            co_await qorNextFrame();
        }
    }
    if (catchPlayed) {
        while (!isAnimationDone()) co_await qorNextFrame();
    }
    playObjSeq(labels().stay, 0);
    while (recoverTime > time) {
        time += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEm39::coStay>(this);
    co_return;
}

void cEm39::releaseBall() {
    if (Ball* held = ball_.get()) {
        held->released = 1;
        held->movement().outOfRangeX = kReleasedMargin;
        held->movement().outOfRangeY = kReleasedMargin;
    }
}

void cEm39::onFreezeStart() {
    setObjSeqVisible(false, kStrandPart);
    releaseBall();
}

// Drops whatever part of the attack was under way and goes back to watching. A ball that still
// exists is taken back; if it has gone, the next coAttack makes another.
void cEm39::onFreezeEnd() {
    playObjSeq(labels().stay, 0);
    if (Ball* held = ball_.get()) held->released = 0;
    switchAction<&cEm39::coStay>(this);
}

void cEm39::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm39::coOnDestroy>(this);
}

QorCo cEm39::coOnDestroy(QorTask::QorCoArgs&) {
    releaseBall();
    // The defeat is counted and the item dropped at once, without waiting for the ball.
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // The juggler has to outlast its ball: the destructor asks a held ball to end, so leaving now
    // would cut its fall short.
    for (;;) {
        Ball* held = ball_.get();
        if (held == nullptr || held->active == 0) break;
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    if (Ball* held = ball_.get()) held->requestEnd();
    requestEnd();
    co_return;
}

}  // namespace Em39

void registerEm39ParamSheet() {
    using Em39::cEm39;
    // These defaults send the ball 96 units in 48 frames; a nonzero p1 in the constructor
    // overrides the distance.
    EmShared::registerFloatSheet(cEm39::kSheetTitle, {{Em39::kRangeXItem, 80.0f},
                                                      {Em39::kRangeYItem, 160.0f},
                                                      {Em39::kOmenItem, 10.0f},
                                                      {Em39::kRecoverItem, 120.0f},
                                                      {Em39::kTravelTimeItem, 48.0f},
                                                      {Em39::kTravelItem, 96.0f}});
}
