/*
 * Files a square with the event manager for as long as the gimmick lives, and answers whether a
 * point lies in any square filed there.
 */
#include "game/gimmick/stage/GmkStairsOneway.h"

#include "game/event/EventManager.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkStairsOneway {

namespace {

constexpr uint8_t kHitOn = 0x1;

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitOn);
    if (Event::cManager* manager = GmkQuery::eventManager()) {
        // The manager's list is given a plain pointer, while rect_ holds the reference that keeps
        // the square alive. Without a manager rect_ stays null and the gimmick has no effect.
        rect_ = new cOnewayRect(position.x, position.y, kSize, kSize);
        manager->onewayRects.add(rect_.get());
    }
}

cBody::~cBody() = default;

bool isInOnewayRect(const QorVec3& position) {
    Event::cManager* manager = GmkQuery::eventManager();
    return manager != nullptr && manager->onewayRects.contains(position.x, position.y);
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace GmkStairsOneway
