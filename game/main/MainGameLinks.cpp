/*
 * Creates, queries and restarts the bodies of players 0 and 1 for code that knows them just as
 * cPlWork. Calls that take a work first cast it to the concrete body, and one of another type is
 * answered with false or left untouched.
 */
#include "game/main/MainGameLinks.h"

#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"

namespace {

// Body state bits a (re)start writes: the rescue wait's two, and the landed bit.
constexpr uint32_t kRescueWaitBits = 0xC000u;
constexpr uint32_t kLandedBit = 0x100000u;
// Players 0 and 1.
constexpr uint32_t kPlayerCount = 2;

PlBase::cBody* asBody(cPlWork& work) { return dynamic_cast<PlBase::cBody*>(&work); }

}  // namespace

cPlWork* cMainGamePlayerBodies::createPlayerBody(uint32_t player) {
    if (player >= kPlayerCount) return nullptr;
    // Nothing here keeps the new body; the caller receives the raw pointer.
    return new PlBase::cBody(static_cast<int32_t>(player));
}

bool cMainGamePlayerBodies::isPlayerBodyOut(cPlWork& work) const {
    PlBase::cBody* body = asBody(work);
    return body != nullptr && body->isCharacterOut();
}

void cMainGamePlayerBodies::startPlayerBody(cPlWork& work, const QorVec3&, uint32_t, bool present) {
    PlBase::cBody* body = asBody(work);
    if (body == nullptr) return;
    // Tested before changeAction below, which is asked to move the body to another action.
    if (body->actionId == PlBase::cBody::kActionHyoutan) body->stateFlags |= kRescueWaitBits;
    body->stateFlags &= ~kLandedBit;
    body->onStairs = 0;
    if (present) body->changeAction(PlBase::cBody::kActionStay);
}

void cMainGamePlayerBodies::setPlayerInvincibleTime(uint32_t player, float frames) {
    // The leading :: picks the global function; without it this method would call itself. Times of
    // zero or less are dropped.
    if (player < kPlayerCount && frames > 0.0f) ::setPlayerInvincibleTime(player, frames);
}

void cMainGamePlayerBodies::addPlayerOsbNames(std::vector<QorKEMString>& names) const { ::addPlayerOsbNames(names); }
