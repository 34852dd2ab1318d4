/*
 * Registers one end of a stairs warp with the event manager and starts the warp when a player on
 * stairs comes close. The constructor drops ends that do not fit the story state and works out the
 * direction flags. coActionMain then files the end under pairId and polls for arrivals each frame;
 * the warp itself is left to the manager.
 */
#include "game/gimmick/stage/GmkStairsWarp.h"

#include <cmath>

#include "game/event/EventManager.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/player/registry/PlayerRegistry.h"

namespace GmkStairsWarp {

namespace {

constexpr uint8_t kHitOn = 0x1;

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitOn);
    const uint32_t story = getStoryState();
    // Only c values of 1 and 2 restrict the story state; an end with another c exists in all of
    // them.
    if ((c == 1 && story != 4) || (c == 2 && story != 5)) {
        requestEnd();
        return;
    }
    // Bit 0 is set for an even a and bit 1 for an a of 2 or more: 0, 1, 2 and 3 give 1, 0, 3 and
    // 2.
    movement().directionFlags = ((a & 1u) == 0 ? 1u : 0u) | (a >= 2 ? 2u : 0u);
    switchAction<&cBody::coActionMain>(this);
}

cBody::~cBody() = default;

// The result is the lowest matching player index, or 2 when nobody qualifies, which is why the
// caller tests for less than 2.
uint32_t cBody::findArrivingPlayer() const {
    const QorVec3 p = getPosition();
    for (uint32_t player = 0; player < 2; ++player) {
        const cPlayerLinks& players = cWorkLinks::players();
        if (players.isPlayerAbsent(player) || !isPlayerOnStairs(player) || players.isPlayerInHyoutan(player)) continue;
        const QorVec3 q = GmkQuery::playerPosition(player);
        if (std::fabs(q.x - p.x) <= kReach && std::fabs(q.y - p.y) <= kReach) return player;
    }
    return 2;
}

QorCo cBody::coActionMain(QorTask::QorCoArgs& args) {
    const QorVec3 position = getPosition();
    if (Event::cManager* manager = GmkQuery::eventManager()) {
        manager->registerStairsEnd(pairId(), &position, static_cast<int32_t>(movement().directionFlags));
    }
    while (args.isEnd == 0) {
        Event::cManager* manager = GmkQuery::eventManager();
        // While any event is running no warp starts, even with a player standing at the end.
        if (manager != nullptr && !manager->isAnyEventRunning() && findArrivingPlayer() < 2) {
            manager->startStairsWarp(pairId(), &position);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace GmkStairsWarp
