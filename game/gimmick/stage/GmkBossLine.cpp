/*
 * Watches an area each frame and starts a boss event once the players meet the condition of its
 * shape. The check first asks the event manager whether the event can start at all, and only then
 * works out the area and tests the players against it. Shape 3 demands every counted player, the
 * other shapes just one. After a start the object requests its own end, so it fires at most once.
 */
#include "game/gimmick/stage/GmkBossLine.h"

#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"

namespace GmkBossLine {

namespace {

constexpr uint32_t kOtherAirborne = 0x1000;

// Edges count as inside, so a player exactly on a border triggers.
bool inside(const Area& a, const QorVec3& p) {
    return p.x >= a.left && p.x <= a.right && p.y >= a.bottom && p.y <= a.top;
}

uint32_t cellsOr3(uint32_t half) { return half != 0 ? half : 3u; }

bool otherHasFlag(uint32_t player) {
    // The exclusive or turns player 0 into 1 and 1 into 0. Without a body for the other player the
    // answer is false.
    const PlBase::cBody* other = getPlayerBody(player ^ 1u);
    return other != nullptr && (other->stateFlags & kOtherAirborne) != 0;
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    visible = 1;
    startCo<&cBody::coCheck>(this, kCheckGroup);
}

cBody::~cBody() = default;

Area cBody::area() {
    const QorVec3 p = getPosition();
    Area a;
    const uint32_t s = shape();
    // A horizontal line reaches from wall to wall at the object's height and is 16 units thick.
    if (s == 1) {
        a.left = findWallLeftX();
        a.right = findWallRightX();
        a.bottom = p.y - 8.0f;
        a.top = p.y + 8.0f;
    } else if (s == 2 || s == 3) {
        // Made unsigned before the shift, so that a large width in the upper half is not filled
        // with sign bits. For 0x00050000 the width is 5 and the height, being 0, becomes 3: the
        // box reaches 40 units to each side and 24 up and down.
        const uint32_t c = static_cast<uint32_t>(createWord2);
        const float w = static_cast<float>(cellsOr3(c >> 16));
        const float h = static_cast<float>(cellsOr3(c & 0xffffu));
        a.left = p.x - 8.0f * w;
        a.right = p.x + 8.0f * w;
        a.bottom = p.y - 8.0f * h;
        a.top = p.y + 8.0f * h;
    } else {
        a.left = p.x - 8.0f;
        a.right = p.x + 8.0f;
        a.top = findCeilingY();
        // -1 is the answer for no ceiling; the line then reaches to the top of the screen range,
        // and so moves with the camera.
        if (a.top == -1.0f) {
            QorVec3 camera;
            cWorkLinks::scene().cameraPosition(camera);
            a.top = camera.y + kScreenRangeY;
        }
        a.bottom = findFloorY();
        // Keeps the line at least 16 units tall: with the top at 100 and a floor at 95, the bottom
        // becomes 84.
        if (a.bottom > a.top - 16.0f) a.bottom = a.top - 16.0f;
    }
    return a;
}

// One player is enough, but that same player has to pass every test; two players each meeting half
// of them do not trigger.
bool cBody::anyPlayerTriggers(const Area& a) {
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        if (needsGround() && !isPlayerOnGround(player)) continue;
        if (isPlayerInStay(player) && inside(a, GmkQuery::playerPosition(player))) return true;
    }
    return false;
}

bool cBody::allPlayersTrigger(const Area& a) {
    PlayerOrder order;
    const QorVec3 p = getPosition();
    // The order has no effect on the answer, as every counted player has to pass.
    sortPlayersByDistance(&order, Vec2{p.x, p.y}, 0.0f);
    uint32_t counted = 0;
    // An absent player sorts first (its key is 0), so both places are walked.
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (player >= 2) continue;
        // Such a player is left out rather than failing the test, so the remaining one can start
        // the event alone.
        if (cWorkLinks::players().isPlayerNotAlive(player) || cWorkLinks::players().isPlayerInHyoutan(player)) continue;
        ++counted;
        if (isPlayerOnStairs(player) || !inside(a, GmkQuery::playerPosition(player))) return false;
        if (otherHasFlag(player)) {
            if (needsGround() && !isPlayerOnGround(player)) return false;
            if (!isPlayerInStay(player)) return false;
        }
    }
    // With nobody counted no test has failed, so this is what keeps an empty field of players from
    // starting the event.
    return counted != 0;
}

bool cBody::isTriggered() {
    const Area a = area();
    return shape() == 3 ? allPlayersTrigger(a) : anyPlayerTriggers(a);
}

QorCo cBody::coCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        Event::cManager* manager = GmkQuery::eventManager();
        // The area test stands last because it searches the map and the players; while an event is
        // running or pending, or the slot has none, it is not reached.
        if (manager != nullptr && !manager->isAnyEventRunning() && !manager->isEventPending() &&
            manager->hasBossEvent(bossSlot()) && isTriggered()) {
            if (EventBoss::cManager* event = manager->getBossEvent(bossSlot())) event->startBossEvent(bossSlot());
            workFlags |= 1u;
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace GmkBossLine
