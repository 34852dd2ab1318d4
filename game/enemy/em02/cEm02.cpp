/*
 * Runs a ground enemy as coroutines that hand over through switchAction: coAppear plays the rise,
 * then coWalk takes over with an endless loop. The constructor reads three tuning values from the
 * parameter sheet by title and item name, and registerEm02ParamSheet registers their defaults
 * under the same constants. coWalk turns these values into a speed ramp followed by a run at
 * constant speed, and flips the facing in both phases when a wall or ledge lies ahead.
 */
#include "game/enemy/em02/cEm02.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"

namespace Em02 {

namespace {

constexpr const char* kOsbName = "Em_02.osb";
constexpr const char* kSheetTitle = "[EM]02 カヒライス";
constexpr const char* kAccelDistanceItem = "最大速度までの移動距離";
constexpr const char* kAccelTimeItem = "最大速度までの移動時間";
constexpr const char* kTopSpeedItem = "最大速度";
constexpr uint32_t kSubKind = 3;

constexpr HitParam::LifeRecord kLife{2.0f, 250};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[3] = {
    {-17.0f, 8.0f, 16.0f, 16.0f}, {17.0f, 8.0f, 16.0f, 16.0f}, {0.0f, 24.0f, 16.0f, 48.0f}};
constexpr float kDetectRange[4] = {128.0f, 208.0f, 128.0f, 0.0f};
constexpr float kFreeMarginX = 128.0f;
constexpr float kFreeMarginY = 96.0f;
constexpr uint32_t kAppearCue = 0x2e0f68a2u;
constexpr uint32_t kAppearBank = 0x8003u;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
// The count is passed beside the array, so it must change together with the size of kIceBoxes.
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 3);

}  // namespace

cEm02::cEm02(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kSubKind;
    accelDistance = EmShared::readSheetFloat(kSheetTitle, kAccelDistanceItem);
    accelTime = EmShared::readSheetFloat(kSheetTitle, kAccelTimeItem);
    topSpeed = EmShared::readSheetFloat(kSheetTitle, kTopSpeedItem);
    createMainPart(kOsbName);
    setHitRecords(kLife, kAttack, kDefence, kIce);
    setGroundBody(QorVec3(0.0f, 24.0f, 0.0f), 48.0f, 32.0f);
    setWalkerPlacement(kDetectRange, kFreeMarginX, kFreeMarginY);
}

void cEm02::startFirstAction() { switchAction<&cEm02::coAppear>(this); }

QorCo cEm02::coAppear(QorTask::QorCoArgs&) {
    const uint32_t running = EmShared::labels().walk0;
    co_await qorCall<&cEm02::coRise>(this, kAppearCue, kAppearBank);
    while (!isAppearAnimationDone(running)) co_await qorNextFrame();
    // walk1 starts only once the first wait is over, and coWalk only after the second, because
    // coWalk plays walk0 at its start and would cut the rise short.
    playObjSeq(EmShared::labels().walk1, 0);
    while (!isAppearAnimationDone(running)) co_await qorNextFrame();
    switchAction<&cEm02::coWalk>(this);
    co_return;
}

QorCo cEm02::coWalk(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    bool reachedTop = false;
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().walk0, 0);
    // Covers accelDistance frames of speed-up; a zero distance has no speed-up to make.
    const float accel = accelDistance != 0.0f ? 2.0f * accelTime / (accelDistance * accelDistance) : 0.0f;
    // Going by the formula, accelDistance is the duration in frames and accelTime the length
    // covered: from rest, a = 2s / (t * t). The defaults give 2 * 120 / (120 * 120), so the speed
    // grows by 1/60 each frame.
    setSpeedAccel(QorObjMotion::kPositionX, 0.0f, accel * facingSign(), accelDistance);
    while (!reachedTop) {
        if (isWallOrLedgeAhead()) {
            // Back the other way at the speed it had reached, still speeding up.
            const float reached = std::fabs(motion.displacement().x);
            toggleFacing();
            // A turn does not reset the timer, so only the rest of the ramp is run. Turning at
            // frame 40 of 120 starts back at about 0.67 with 80 frames to go.
            setSpeedAccel(QorObjMotion::kPositionX, reached * facingSign(), accel * facingSign(),
                          accelDistance - timer);
        }
        if (accelDistance > timer) {
            timer += getDeltaTime();
        } else {
            timer = 0.0f;
            reachedTop = true;
        }
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    // topSpeed is set outright, not derived from the ramp, and holds from here on whatever speed
    // the ramp ended at.
    setSpeed(QorObjMotion::kPositionX, topSpeed * facingSign(), QorObjMotion::kNeverEnds);
    for (;;) {
        if (isWallOrLedgeAhead()) {
            toggleFacing();
            setSpeed(QorObjMotion::kPositionX, topSpeed * facingSign(), QorObjMotion::kNeverEnds);
        }
        co_await qorNextFrame();
    }
    co_return;
}

void cEm02::onFreezeEnd() { playObjSeq(EmShared::labels().walk0, 0); }

}  // namespace Em02

void registerEm02ParamSheet() {
    EmShared::registerFloatSheet(Em02::kSheetTitle, {{Em02::kAccelDistanceItem, 120.0f},
                                                     {Em02::kAccelTimeItem, 120.0f},
                                                     {Em02::kTopSpeedItem, 1.5f}});
}
