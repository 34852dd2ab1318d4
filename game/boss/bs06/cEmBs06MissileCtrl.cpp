/*
 * Steers one missile by writing missileState, which the head and the body poll, and by reading
 * back their flags through weak pointers. The normal path waits for the kGo bit, sets the rise
 * state, waits until both parts report, and then either idles or times the shake and the collapse.
 * A requested death replaces whichever step is running. On the attack and death paths the
 * controller outlives its two parts, because they still read their state from it.
 */
#include "game/boss/bs06/cEmBs06MissileCtrl.h"

#include <cfloat>

#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06MissileBody.h"
#include "game/boss/bs06/cEmBs06MissileHead.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

namespace {
// Indexed by missile number, not by place: missile 1 rises 104 and missile 2 rises 160. A number
// outside 0 to 6 falls back to 128.
constexpr float kRiseHeights[] = {128.0f, 104.0f, 160.0f, 160.0f, 96.0f, 96.0f, 96.0f};
}  // namespace

float cEmBs06MissileCtrl::riseHeightOf(int32_t n) { return n >= 0 && n < 7 ? kRiseHeights[n] : kRiseHeights[0]; }

cEmBs06MissileCtrl* cEmBs06MissileCtrl::create(const QorVec3& pos, QorTWeakPointer<cEmBs06MissileAllCtrl> owner,
                                               int32_t missileNo, int32_t attacker) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr ctrl(new cEmBs06MissileCtrl(pos, owner, missileNo, attacker));
    addToSceneLayer(ctrl.get(), kLayer, nullptr);
    return ctrl.get();
}

cEmBs06MissileCtrl::cEmBs06MissileCtrl(const QorVec3& pos, QorTWeakPointer<cEmBs06MissileAllCtrl> o, int32_t no,
                                       int32_t att)
    : cEmWork(0, 0, 0, 0, 0), missileNo(no), owner(o), attacker(att) {
    movement().centerOffset = QorVec3();
    getOffsetPoint(0) = {FLT_MAX, FLT_MAX, 0};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    setPosition(pos);
    stateFlags.assign(1, 0);
    // Both parts get a weak pointer back to the controller, so neither side keeps the other alive.
    const QorTWeakPointer<cEmBs06MissileCtrl> self(this);
    head = QorTWeakPointer<cEmBs06MissileHead>(
        cEmBs06MissileHead::create(self, QorVec3(pos.x, pos.y + 128.0f, pos.z)));
    body = QorTWeakPointer<cEmBs06MissileBody>(cEmBs06MissileBody::create(self, pos, 0, riseHeightOf(no)));
    startCo<&cEmBs06MissileCtrl::coActApp>(this, kGroupAction);
}

cEmBs06MissileCtrl::~cEmBs06MissileCtrl() {
    owner = {};
    head = {};
    body = {};
    stateFlags.clear();
}

bool cEmBs06MissileCtrl::isHeadReady() const {
    const cEmBs06MissileHead* h = head.get();
    // Dying counts as ready, so a part destroyed early cannot hold up coActApp.
    return h == nullptr || h->hasFlag(cEmBs06MissileHead::kDying) || h->hasFlag(cEmBs06MissileHead::kReady);
}

bool cEmBs06MissileCtrl::isBodyAppeared() const {
    const cEmBs06MissileBody* b = body.get();
    return b == nullptr || b->hasFlag(cEmBs06MissileBody::kDying) || b->hasFlag(cEmBs06MissileBody::kAppeared);
}

bool cEmBs06MissileCtrl::isHeadDying() const {
    const cEmBs06MissileHead* h = head.get();
    return h == nullptr || h->hasFlag(cEmBs06MissileHead::kDying);
}

bool cEmBs06MissileCtrl::isBodyDying() const {
    const cEmBs06MissileBody* b = body.get();
    return b == nullptr || b->hasFlag(cEmBs06MissileBody::kDying);
}

bool cEmBs06MissileCtrl::isHeadFrozen() const {
    const cEmBs06MissileHead* h = head.get();
    // Null gives false here, the reverse of the tests above: a head that has gone has no ice to
    // wait for.
    return h != nullptr && h->isFrozen();
}

bool cEmBs06MissileCtrl::isBodyFrozen() const {
    const cEmBs06MissileBody* b = body.get();
    return b != nullptr && b->isFrozen();
}

bool cEmBs06MissileCtrl::isHeadBroken() const {
    const cEmBs06MissileHead* h = head.get();
    return h != nullptr && h->hasFlag(cEmBs06MissileHead::kBroken);
}

bool cEmBs06MissileCtrl::isHardDifficulty() const {
    const cEmBs06MissileAllCtrl* all = owner.get();
    // Read from the set's state byte at the time of the call; once the set has gone, the answer is
    // false.
    return all != nullptr && (all->stateFlags & cEmBs06MissileAllCtrl::kHard) != 0;
}

bool cEmBs06MissileCtrl::hasSegments() const { return head.get() != nullptr || body.get() != nullptr; }

void cEmBs06MissileCtrl::requestDead() {
    if (stateFlags.empty() || (stateFlags[0] & kDeadRequested) != 0) return;
    // With kGo set the byte goes from 0x01 to 0x11, and a second request then returns above
    // without restarting coActDead.
    stateFlags[0] |= kDeadRequested;
    switchAction<&cEmBs06MissileCtrl::coActDead>(this);
}

QorCo cEmBs06MissileCtrl::coActApp(QorTask::QorCoArgs&) {
    while (stateFlags.empty() || (stateFlags[0] & kGo) == 0) co_await qorNextFrame();
    missileState = kAppear;
    while (!(isHeadReady() && isBodyAppeared())) co_await qorNextFrame();
    // Any value but 0 takes the timed path, while the head fires for exactly 1.
    if (attacker != 0) switchAction<&cEmBs06MissileCtrl::coActAttack>(this);
    else switchAction<&cEmBs06MissileCtrl::coActStay>(this);
    co_return;
}

QorCo cEmBs06MissileCtrl::coActStay(QorTask::QorCoArgs&) {
    // Idles until another action replaces it; a missile that does not attack never shakes or
    // collapses by its own clock.
    for (;;) co_await qorNextFrame();
}

QorCo cEmBs06MissileCtrl::coActAttack(QorTask::QorCoArgs&) {
    const bool hard = isHardDifficulty();
    // Both times are read from the parameter sheet for the current difficulty; this one counts
    // from the start of the shake, not from the rise.
    float collapseAfter = Bs06Param::read(Bs06Param::kMissileCollapseAfter, hard);
    co_await qorCall<&QorWorkBase::waitProc>(this, Bs06Param::read(Bs06Param::kMissileShakeAfter, hard));
    missileState = kShake;
    // A body already on its way out does not keep the head shaking.
    if (isBodyDying()) collapseAfter = 0.0f;
    co_await qorCall<&QorWorkBase::waitProc>(this, collapseAfter);
    missileState = kCollapse;
    while (hasSegments()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEmBs06MissileCtrl::coActDead(QorTask::QorCoArgs&) {
    // The watchers of the head and the body both react to this state, even when their part is
    // frozen.
    missileState = kDead;
    while (hasSegments()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
