/*
 * Watches a rectangle and records it as the current return point when a player enters. The
 * constructor files the position under key() in the event manager's returnPoints, then two
 * coroutines take turns: coActionCheck waits for a player to come in, coActionStay waits until
 * both are out. This makes the change of the current id happen once per entry rather than every
 * frame. Both rely on isAnyPlayerInside, which unpacks the rectangle from the create words.
 */
#include "game/gimmick/stage/GmkReturnPoint.h"

#include <cmath>

#include "game/event/EventManager.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkReturnPoint {

namespace {

constexpr uint32_t kCasualDifficulty = 2;
constexpr float kCell = 16.0f;

float nibble(uint32_t word, int shift) { return static_cast<float>((word >> shift) & 0xfu); }

// Float to unsigned by truncation; negative and out-of-range values take their low bits, as a
// two's-complement conversion would, instead of being undefined.
uint32_t toUnsigned(float v) {
    // Infinity and NaN have no integer value to convert, so they become 0.
    if (!std::isfinite(v)) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(v));
}

}  // namespace

// A position of (100, 50) gives (100 << 16) + 50 = 6553650. Fractions are dropped, so two points
// within the same whole unit share an id.
uint32_t cBody::positionId(const QorVec3& position) {
    return (toUnsigned(position.x) << 16) + (toUnsigned(position.y) & 0xffffu);
}

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    if (a >= 2 && GmkQuery::difficulty() != kCasualDifficulty) {
        requestEnd();
        return;
    }
    // This has to be set before key() is used below, since key() falls back on it when b is 0.
    positionId_ = positionId(position);
    if (Event::cManager* manager = GmkQuery::eventManager()) {
        // Only a player stepping in makes it the current return point.
        manager->returnPoints[static_cast<int32_t>(key())] =
            Event::cManager::StartPoint{position.x, position.y, position.z, a & 1u};
    }
    switchTo(false);
}

cBody::~cBody() = default;

// The four upper nibbles shift the centre in cells, in plus and minus pairs; the two lower bytes
// are the full width and height in cells. For c = 0x20100804 the centre moves by +32 in x and +16
// in y, and the half sizes are 8 * 16 / 2 = 64 and 4 * 16 / 2 = 32.
void cBody::area(float out[4]) const {
    const uint32_t c = static_cast<uint32_t>(createWord2);
    const QorVec3 p = getPosition();
    out[0] = p.x + kCell * (nibble(c, 28) - nibble(c, 24));
    out[1] = p.y + kCell * (nibble(c, 20) - nibble(c, 16));
    out[2] = static_cast<float>((c >> 8) & 0xffu) * kCell / 2.0f;
    out[3] = static_cast<float>(c & 0xffu) * kCell / 2.0f;
}

bool cBody::isAnyPlayerInside() const {
    float a[4];
    area(a);
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerAbsent(player)) continue;
        const QorVec3 q = GmkQuery::playerPosition(player);
        if (std::fabs(q.x - a[0]) <= a[2] && std::fabs(q.y - a[1]) <= a[3]) return true;
    }
    return false;
}

void cBody::switchTo(bool stay) {
    if (stay) switchAction<&cBody::coActionStay>(this);
    else switchAction<&cBody::coActionCheck>(this);
}

QorCo cBody::coActionCheck(QorTask::QorCoArgs& args) {
    while (!isAnyPlayerInside()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // With an explicit id of 3, a current id of 2 is replaced, while 3 or more stays. The
    // comparison is unsigned, so a derived id stored as a negative number counts as a large one.
    if (Event::cManager* manager = GmkQuery::eventManager()) {
        // A derived id always takes over; an explicit one only replaces a lower one.
        if (explicitId() == 0 || static_cast<uint32_t>(manager->currentReturnId) < explicitId()) {
            manager->currentReturnId = static_cast<int32_t>(key());
        }
    }
    switchTo(true);
    co_return;
}

QorCo cBody::coActionStay(QorTask::QorCoArgs& args) {
    // Both players have to be outside before the area can trigger again, so a second player
    // entering while the first is still inside changes nothing.
    while (isAnyPlayerInside()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    switchTo(false);
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

QorWorkBase::SPtr createCasual(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                               uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, static_cast<uint32_t>(a) + 2u, b, c, d, e));
}

}  // namespace GmkReturnPoint
