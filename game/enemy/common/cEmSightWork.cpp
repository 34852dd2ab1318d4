/*
 * Plays the stand, waits until the enemy has been on screen and then starts one short look per
 * frame, which calls onSighted while the sighted flag is set. The flag is shared with onDamage, so
 * a hit leads to the same attack as a player in the search rectangle.
 */
#include "game/enemy/common/cEmSightWork.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"

namespace {

uint32_t sightWorkStayLabel() {
    static const uint32_t label = hashName("stay");
    return label;
}

}  // namespace

cEmSightWork::cEmSightWork(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3,
                           uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {}

void cEmSightWork::onDamage(DamageInfo& info) {
    // Set before the base handles the damage, so the hit already counts as a sighting whatever the
    // base starts.
    sighted = 1;
    cEmStdWork::onDamage(info);
}

void cEmSightWork::onFreezeStart() {
    frozenLabel = getObjSeqLabel(0);
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    // Without a player on part 0 the thaw starts the label from time 0.
    frozenTime = player != nullptr ? player->time : 0.0f;
}

void cEmSightWork::onFreezeEnd() {
    if (QorObjSeq::QorPlayer* player = playObjSeq(frozenLabel, 0)) player->seek(frozenTime);
}

void cEmSightWork::onStartAction() { switchAction<&cEmSightWork::coOnCreate>(this); }

bool cEmSightWork::findStrongestPlayerInSight(uint32_t& player) const {
    const QorVec3 p = getPosition();
    // This search takes stage coordinates, so the offsets are added to the position: at x 100 a
    // left edge of -64 becomes 36.
    const float rect[4] = {p.x + searchRect[0], p.y + searchRect[1], p.x + searchRect[2], p.y + searchRect[3]};
    const cPlayerOrder order = EmShared::playersInRectByLife(rect);
    if (order.count == 0) return false;
    player = order.player[0];
    return true;
}

QorCo cEmSightWork::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(sightWorkStayLabel(), 0);
    co_await qorCall<&cEmSightWork::coActiveLoop>(this);
    switchAction<&cEmSightWork::coWaitLoop>(this);
    co_return;
}

QorCo cEmSightWork::coActiveLoop(QorTask::QorCoArgs&) {
    while (!EmShared::markSeenOnScreen(getPosition(), activated)) co_await qorNextFrame();
    co_return;
}

QorCo cEmSightWork::coWaitLoop(QorTask::QorCoArgs&) {
    for (;;) {
        startCo<&cEmSightWork::coSightOnce>(this, kGroupAction);
        co_await qorNextFrame();
    }
}

QorCo cEmSightWork::coSightOnce(QorTask::QorCoArgs&) {
    for (uint32_t player : {0u, 1u})
        if (sighted == 0 && isPlayerInRelativeRect(searchRect, false, player)) sighted = 1;
    // The flag outlives this look, so onSighted is called again in each later look until the flag
    // is cleared.
    if (sighted != 0) onSighted();
    co_return;
}
