/*
 * Flies the frost lantern in two legs and spreads ice where it lands. setup stores the figures of
 * a flight and must come before launch, which runs coUpdateShell: a slowing rise to the side, a
 * short hang, a straight fall, then up to three rings of ice while the burst plays. The patches
 * are made with the lantern and put into a scene layer; the lantern holds them by weak pointers,
 * so they are checked for null before use.
 */
#include "game/shell/cEm42bEsh.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em42Esh {

namespace {

constexpr uint32_t kEm42bSubKind = 28;
constexpr uint32_t kEm42bLaunchCue = 0xa22500dcu;
constexpr uint32_t kLandCue = 0x63ae63c7u;
constexpr uint32_t kLandBank = 0x8001u;
constexpr uint32_t kIceCue = 0x622ab3c2u;
constexpr uint32_t kIceBank = 0x8003u;
constexpr uint32_t kNoIce = 0x2000000u;
constexpr float kRingStep = 16.0f;
constexpr float kRingDelay = 3.0f;
constexpr float kBelow = 1.0f / 256.0f;

uint32_t chipAt(float x, float y) { return QorSScrollEng::chipAttrAt(QorVec3(x, y, 0.0f)); }

}  // namespace

cEm42bEsh::cEm42bEsh(const QorVec3& pos, bool flip) : cEm42LanternEsh(pos, flip, "Em_42_b.osb", kEm42bSubKind) {
    for (auto& floor : iceFloors) {
        cEm42QorEsh::SPtr made(new cEm42QorEsh(pos));
        addToSceneLayer(made.get(), kFloorLayer, nullptr);
        floor = made.get();
    }
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
}

cEm42bEsh::~cEm42bEsh() {
    // Unplaced floors are hidden leftovers; placed ones stay until their scene ends.
    for (auto& floor : iceFloors) {
        if (cEm42QorEsh* ice = floor.get(); ice != nullptr && ice->placed == 0) ice->requestEnd();
        floor = nullptr;
    }
}

void cEm42bEsh::setup(float horizontal, float rise, float fall, float riseFrames, float acceleration,
                      const QorVec3& start) {
    distance = horizontal;
    riseHeight = rise;
    fallHeight = fall;
    riseTime = riseFrames;
    // Time to fall from rest: a fall of 32 at acceleration 0.25 takes sqrt(64 / 0.25) = 16. The
    // acceleration divides, so it must be above 0.
    fallTime = std::sqrt(2.0f * fall / acceleration);
    setHome(start);
}

void cEm42bEsh::startFlight() { startCo<&cEm42bEsh::coUpdateShell>(this, kGroupAction); }

// A spot passes when it carries neither the kNoIce bit nor anything solid, whether from the map or
// from an adjust box, and something solid lies right under it.
bool cEm42bEsh::isFreeFloorSpot(const QorVec3& pos, float dx) {
    const float x = pos.x + dx;
    const uint32_t at = chipAt(x, pos.y);
    if ((at & kNoIce) != 0) return false;
    QorSScrollEng* engine = QorSScrollEng::instance();
    const QorObjAdjust* box = engine != nullptr ? engine->findAdjust(this, x, pos.y, 0.0f, 0.0f) : nullptr;
    if ((box != nullptr && (box->kind & kCellAnySolid) != 0) || (at & kCellAnySolid) != 0) return false;
    // Looks 1/256 below the spot, just under the surface it would rest on; an adjust box supports
    // ice as well as a map cell does.
    if ((getAdjustFlagsAt(QorVec3(x, pos.y - kBelow, 0.0f)) & kCellAnySolid) != 0) return true;
    return (chipAt(x, pos.y - kBelow) & kCellAnySolid) != 0;
}

void cEm42bEsh::playIceCue() {
    SePlayer se;
    playSe(se, kIceCue, kIceBank, 0.0f);
}

bool cEm42bEsh::placeFloorRing(int32_t ring, const QorVec3& pos) {
    if (ring == 0) {
        if (!isFreeFloorSpot(pos, 0.0f)) return false;
        cEm42QorEsh* ice = iceFloors[0].get();
        if (ice == nullptr || !ice->place(pos)) return false;
        if (isInScreenRange(getPosition())) playIceCue();
        return true;
    }
    const int32_t count = 2 * ring + 1;
    QorVec3 centre;
    getCenter(centre);
    const QorVec3 left(centre.x - kRingStep * static_cast<float>(ring), centre.y, centre.z);
    const QorVec3 right(centre.x + kRingStep * static_cast<float>(ring), centre.y, centre.z);
    bool leftOk = true;
    bool rightOk = true;
    const QorVec3 at = getPosition();
    // Ring 1 tests the offsets 16 and 32 on each side, ring 2 tests 16 to 64. One blocked step
    // closes that side for the whole ring, so ice does not jump over a wall or a gap.
    for (int32_t i = 1; i < count; ++i) {
        if (leftOk) leftOk = isFreeFloorSpot(at, -kRingStep * static_cast<float>(i));
        if (rightOk) rightOk = isFreeFloorSpot(at, kRingStep * static_cast<float>(i));
    }
    if (leftOk) {
        // Slot 0 is the middle patch; ring 1 uses slots 1 (left) and 2 (right), ring 2 uses 3 and
        // 4. That fills the five slots, and a higher ring would index past the array.
        if (cEm42QorEsh* ice = iceFloors[2 * ring - 1].get()) ice->place(left);
    }
    if (rightOk) {
        if (cEm42QorEsh* ice = iceFloors[2 * ring].get()) ice->place(right);
    }
    if (!leftOk && !rightOk) return false;
    if (isInScreenRange(getPosition())) playIceCue();
    return true;
}

QorCo cEm42bEsh::coUpdateShell(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    int32_t ring = 0;
    bool done = false;
    bool iceDone = false;
    beginFlight(kEm42bLaunchCue);
    // Both axes slow down over the same riseTime, so they come to rest together, and the loop
    // takes that as the top of the rise.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, distance * facingSign(), riseTime);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, riseHeight, riseTime);
    for (;;) {
        if (active == 0) {
            motion.stopPositionMoves();
            done = true;
            landed = 0;
            break;
        }
        if (!hasSpeed(QorObjMotion::kPositionX) && !hasSpeed(QorObjMotion::kPositionY)) {
            motion.stopPositionMoves();
            landed = 0;
            break;
        }
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    // A hit during the hanging frame clears active; the fall is then not started, and the loop
    // below ends the flight on its first pass.
    if (active != 0 && !done)
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, -fallHeight, fallTime);
    while (!done) {
        // Ground is tested before the speeds, so a fall that runs out exactly at the floor still
        // counts as a landing. A struck lantern does not land and spreads no ice.
        if (active != 0 && isOnGround()) {
            if (isInScreenRange(getPosition())) {
                SePlayer se;
                playSe(se, kLandCue, kLandBank, 0.0f);
            }
            landed = 1;
            done = true;
        } else if (active == 0 || (!hasSpeed(QorObjMotion::kPositionX) && !hasSpeed(QorObjMotion::kPositionY))) {
            landed = 0;
            done = true;
        }
        if (done) {
            motion.stopPositionMoves();
            break;
        }
        co_await qorNextFrame();
    }
    playObjSeq(shellEndLabel(), 0);
    if (landed != 0) {
        const QorVec3 at = getPosition();
        while (!iceDone) {
            if (timer < kRingDelay) {
                timer += getDeltaTime();
            } else {
                timer = 0.0f;
                // With a time step of 1, three passes fill the timer and the fourth places a ring.
                // A ring that returns false ends the spreading, and so does ring 2, the last.
                if (placeFloorRing(ring, at) && ring < 2) ++ring;
                else iceDone = true;
            }
            if (!iceDone) co_await qorNextFrame();
        }
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    endFlight();
    co_await qorNextFrame();
    returnHome();
    co_return;
}

}  // namespace Em42Esh
