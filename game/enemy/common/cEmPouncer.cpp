/*
 * Drives an enemy through a cycle of coroutine actions, each ending by switching to the next: the
 * appearance leads to a stand, the stand to a dash, the dash back to a stand. Six sheet values set
 * the rest time, the dash and both spotting ranges, so readPouncerSheet has to run before the
 * first action starts. The waitForPlayer flag links the actions: while it is set a stand looks for
 * a player, and once it is cleared stand and dash alternate on time alone.
 */
#include "game/enemy/common/cEmPouncer.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// Registering and reading both look items up by these strings, and the index here is also the
// index into the defaults, so a new order must be made in all three places.
constexpr const char* kItems[6] = {"待機時間",         "毎回移動距離",     "移動速度",
                                   "登場最小索敵範囲", "登場最大索敵範囲", "待機中水平方向索敵範囲"};
constexpr float kFreeMargin = 32.0f;
// The stand's sight reaches from 16 below the feet to 96 above.
constexpr float kStayBottom = -16.0f;
constexpr float kStayTop = 96.0f;
constexpr uint32_t kAppearBank = 0x8001u;

}  // namespace

void registerPouncerSheet(const char* sheetTitle, const float (&d)[6]) {
    EmShared::registerFloatSheet(sheetTitle, {{kItems[0], d[0]}, {kItems[1], d[1]}, {kItems[2], d[2]},
                                              {kItems[3], d[3]}, {kItems[4], d[4]}, {kItems[5], d[5]}});
}

cEmPouncer::cEmPouncer(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    // With waitForPlayer cleared, even the first stand is a timed rest of the full waitTime.
    if (p0 == 1) {
        waitForPlayer = false;
        movement().outOfRangeX = kFreeMargin;
        movement().outOfRangeY = kFreeMargin;
    }
    // Makes coOnCreate skip its turn, so the placed facing lasts until a stand spots a player,
    // unless a hook changes it.
    facesPlayerOnLanding = false;
}

void cEmPouncer::readPouncerSheet(const char* title) {
    waitTime = EmShared::readSheetFloat(title, kItems[0]);
    dashDistance = EmShared::readSheetFloat(title, kItems[1]);
    dashSpeed = EmShared::readSheetFloat(title, kItems[2]);
    appearRangeMin = EmShared::readSheetFloat(title, kItems[3]);
    appearRangeMax = EmShared::readSheetFloat(title, kItems[4]);
    stayRangeX = EmShared::readSheetFloat(title, kItems[5]);
}

void cEmPouncer::startFirstAction() { switchAction<&cEmPouncer::coAppear>(this); }

bool cEmPouncer::isAppearAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == EmShared::labels().stay || label == EmShared::labels().walk || !isObjSeqPlaying(0);
}

// Player 0 is tested first and wins even if player 1 is nearer; 2 means that neither is in the
// band.
uint32_t cEmPouncer::playerInAppearBand() {
    QorVec3 centre;
    getCenter(centre);
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const float d = std::fabs(centre.x - c.x);
        // Height plays no part, and the band is open below and closed above: with 32 and 128, a
        // distance of 32 fails and 128 passes.
        if (appearRangeMin < d && d <= appearRangeMax) return player;
    }
    return 2;
}

QorCo cEmPouncer::coAppear(QorTask::QorCoArgs&) {
    if (createWord0 != 1) {
        uint32_t spotted = 2;
        while ((spotted = playerInAppearBand()) >= 2) co_await qorNextFrame();
        onSpottedInBand(spotted);
        co_await qorNextFrame();
    } else {
        onShownAtOnce();
    }
    playObjSeq(EmShared::labels().appear, 0);
    SePlayer se;
    playSe(se, appearCue(), kAppearBank, 0.0f);
    // Built here because stayRangeX comes from the sheet; coStay only reads the rectangle.
    stayRect[0] = -stayRangeX;
    stayRect[1] = kStayBottom;
    stayRect[2] = stayRangeX;
    stayRect[3] = kStayTop;
    setAimPointAtCentre();
    while (!isAppearAnimationDone()) co_await qorNextFrame();
    switchAction<&cEmPouncer::coStay>(this);
    co_return;
}

QorCo cEmPouncer::coStay(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().stay, 0);
    const bool facingLeft = movement().directionFlags == 1u;
    // The first stand lasts until a player is spotted; the move follows in the next frame.
    float timer = waitForPlayer ? waitTime : 0.0f;
    bool spotted = !waitForPlayer;
    while (!spotted) {
        uint32_t player = 0;
        if (findQualifyingPlayerIn(stayRect, facingLeft, player)) {
            waitForPlayer = false;
            faceTowardsPlayer(player);
            spotted = true;
        }
        co_await qorNextFrame();
    }
    // A stand that waited for a player started its timer at waitTime, so this loop is skipped;
    // later stands start at 0 and rest in full.
    while (waitTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEmPouncer::coWalk>(this);
    co_return;
}

QorCo cEmPouncer::coWalk(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().walk, 0);
    // A distance of 96 at speed 2 gives a time of 48. Speed 0 gives time 0, which avoids the
    // division and ends the dash before any speed is set.
    float dashTime = dashSpeed != 0.0f ? dashDistance / dashSpeed : 0.0f;
    bool over = dashTime == 0.0f;
    if (over && standsTheFrameAfterTheMove) co_await qorNextFrame();
    if (!over) setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime);
    while (!over) {
        if (dashTime > timer) {
            timer += getDeltaTime();
            if (isWallOrLedgeAhead()) {
                // The time already run is taken off the move, and the timer runs on.
                toggleFacing();
                // Turned at 10 of 48, dashTime becomes 38 and the dash ends when the timer gets
                // there, 28 later. Turned at 30, it becomes 18, already behind the timer, so the
                // dash ends in the next frame.
                dashTime -= timer;
                setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime);
            }
        } else {
            timer = 0.0f;
            motion.stopPositionMoves();
            over = true;
            // Leaving here skips the wait below, so the stand starts in this same frame.
            if (!standsTheFrameAfterTheMove) break;
        }
        co_await qorNextFrame();
    }
    switchAction<&cEmPouncer::coStay>(this);
    co_return;
}

// The stand label plays even if the freeze caught a dash; the walk label comes back with the next
// coWalk.
void cEmPouncer::onFreezeEnd() { playObjSeq(EmShared::labels().stay, 0); }
