/*
 * Raises a row of missiles as one set, waits until it is used up and raises the next. After a
 * first wait coActMove releases the missiles one by one and sets kAllUp when they are ready;
 * coActStay holds until that flag drops, sees the old set off, spawns a new one and goes back to
 * coActMove. Beside this cycle coChkDead waits for the owner to go or for kKill, then switches to
 * coActDead. The missiles are held by weak pointers, so the loops over them allow for ones already
 * gone.
 */
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"

#include <cfloat>

#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

namespace {
constexpr float kSpacing = 48.0f;
constexpr float kColumnHalfWidth = 24.0f;
constexpr float kColumnHeight = 160.0f;
// Separate from kGroupAction, where the phases replace one another, so the watch runs on through
// them.
constexpr uint32_t kMissileCtrlGroupWatch = 96;
}  // namespace

cEmBs06MissileAllCtrl* cEmBs06MissileAllCtrl::create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr ctrl(new cEmBs06MissileAllCtrl(owner, pos, hard));
    addToSceneLayer(ctrl.get(), kLayer, nullptr);
    return ctrl.get();
}

cEmBs06MissileAllCtrl::cEmBs06MissileAllCtrl(QorTWeakPointer<cWork> o, const QorVec3& pos, bool h)
    : cEmWork(0, 0, 0, 0, 0), owner(o), hard(h ? 1 : 0) {
    movement().centerOffset = QorVec3();
    getOffsetPoint(0) = {FLT_MAX, FLT_MAX, 0};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    setPosition(pos);
    if (h) stateFlags |= kHard;
    // Has to follow setPosition, because the missiles are placed from the controller's own
    // position.
    spawnMissiles();
    startCo<&cEmBs06MissileAllCtrl::coActInitWait>(this, kGroupAction);
    startCo<&cEmBs06MissileAllCtrl::coChkDead>(this, kMissileCtrlGroupWatch);
}

cEmBs06MissileAllCtrl::~cEmBs06MissileAllCtrl() {
    owner = {};
    missiles.clear();
}

cEmBs06MissileCtrl* cEmBs06MissileAllCtrl::missile(int32_t missileNo) const {
    const auto it = missiles.find(missileNo);
    return it != missiles.end() ? it->second.get() : nullptr;
}

// Places run from left to right, 48 apart from 144 left of the controller, while kOrder gives the
// number each place gets. The other loops go by number, so the release order is that of the
// numbers, not of the places. A new set overwrites the old entries.
void cEmBs06MissileAllCtrl::spawnMissiles() {
    const QorVec3 p = getPosition();
    const QorTWeakPointer<cEmBs06MissileAllCtrl> self(this);
    for (int32_t i = 0; i < kMissiles; ++i) {
        const int32_t number = kOrder[i];
        const QorVec3 at(p.x - 3.0f * kSpacing + kSpacing * static_cast<float>(i), p.y - kColumnHeight, p.z);
        missiles[number] =
            QorTWeakPointer<cEmBs06MissileCtrl>(cEmBs06MissileCtrl::create(at, self, number, number < 4 ? 1 : 0));
    }
}

// Treats a missile as a column 48 wide and 160 high standing on its position, and touching edges
// count. A missile at x 200 covers 176 to 224: a blast at 150 reaches only 174 and misses, one at
// 182 reaches 206 and sends it off.
void cEmBs06MissileAllCtrl::jumpMissilesInRect(float left, float bottom, float right, float top) {
    for (int32_t n = 0; n < kMissiles; ++n) {
        cEmBs06MissileCtrl* m = missile(n);
        if (m == nullptr) continue;
        const QorVec3 c = m->getPosition();
        if (left <= c.x + kColumnHalfWidth && right >= c.x - kColumnHalfWidth && bottom <= c.y + kColumnHeight &&
            top >= c.y)
            m->missileState = cEmBs06MissileCtrl::kJump;
    }
}

// A missing missile counts as ready, so a set with gaps cannot stall coActMove.
bool cEmBs06MissileAllCtrl::areAllMissilesReady() const {
    for (int32_t n = 0; n < kMissiles; ++n) {
        const cEmBs06MissileCtrl* m = missile(n);
        if (m != nullptr && !(m->isHeadReady() && m->isBodyAppeared())) return false;
    }
    return true;
}

bool cEmBs06MissileAllCtrl::areAllMissilesGone() const {
    for (int32_t n = 0; n < kMissiles; ++n) {
        const cEmBs06MissileCtrl* m = missile(n);
        if (m != nullptr && m->hasSegments()) return false;
    }
    return true;
}

void cEmBs06MissileAllCtrl::killAllMissiles() {
    for (int32_t n = 0; n < kMissiles; ++n)
        if (cEmBs06MissileCtrl* m = missile(n)) m->requestDead();
}

QorCo cEmBs06MissileAllCtrl::coActInitWait(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, Bs06Param::read(Bs06Param::kMissileFirstWait, hard != 0));
    switchAction<&cEmBs06MissileAllCtrl::coActMove>(this);
    co_return;
}

QorCo cEmBs06MissileAllCtrl::coActMove(QorTask::QorCoArgs&) {
    const float gap = Bs06Param::read(Bs06Param::kMissileGap, hard != 0);
    for (int32_t n = 0; n < kMissiles; ++n) {
        if (cEmBs06MissileCtrl* m = missile(n); m != nullptr && !m->stateFlags.empty())
            m->stateFlags[0] |= cEmBs06MissileCtrl::kGo;
        // Runs for missing missiles too, so number n is released about n gaps after the start
        // whichever others exist.
        co_await qorCall<&QorWorkBase::waitProc>(this, gap);
    }
    while (!areAllMissilesReady()) co_await qorNextFrame();
    stateFlags |= kAllUp;
    switchAction<&cEmBs06MissileAllCtrl::coActStay>(this);
    co_return;
}

QorCo cEmBs06MissileAllCtrl::coActStay(QorTask::QorCoArgs&) {
    while ((stateFlags & kAllUp) != 0) co_await qorNextFrame();
    // The laser's blasts have sent the missiles they met on their way; what is left after the
    // head's jump time is ended.
    const float limit = Bs06Param::read(Bs06Param::kMissileJumpTime, hard != 0) - 6.0f;
    // Time counts from the moment kAllUp dropped. If the set goes before the limit the loop ends
    // early; otherwise the rest is killed and waited for, so no old missile is left when the next
    // set is spawned.
    for (float elapsed = 0.0f; !areAllMissilesGone();) {
        elapsed += getDeltaTime();
        if (elapsed >= limit) {
            killAllMissiles();
            while (!areAllMissilesGone()) co_await qorNextFrame();
            break;
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, Bs06Param::read(Bs06Param::kMissileRestartWait, hard != 0));
    spawnMissiles();
    switchAction<&cEmBs06MissileAllCtrl::coActMove>(this);
    co_return;
}

QorCo cEmBs06MissileAllCtrl::coChkDead(QorTask::QorCoArgs&) {
    while (owner.get() != nullptr && (stateFlags & kKill) == 0) co_await qorNextFrame();
    // Replaces whichever phase is running, so no further set is spawned once the end has begun.
    switchAction<&cEmBs06MissileAllCtrl::coActDead>(this);
    co_return;
}

QorCo cEmBs06MissileAllCtrl::coActDead(QorTask::QorCoArgs&) {
    killAllMissiles();
    while (!areAllMissilesGone()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
