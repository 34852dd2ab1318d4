#include "game/main/MainGameLinks.h"

#include "game/framework/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"

namespace {

// Body state bits a (re)start writes: the rescue wait's two, and the landed bit.
constexpr uint32_t kRescueWaitBits = 0xC000u;
constexpr uint32_t kLandedBit = 0x100000u;

PlBase::cBody* asBody(cPlWork& work) { return dynamic_cast<PlBase::cBody*>(&work); }

}  // namespace

void installMainGameLinks() {
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    answers.createPlayerBody = [](uint32_t player) -> cPlWork* {
        return new PlBase::cBody(static_cast<int32_t>(player));
    };
    answers.isPlayerBodyOut = [](cPlWork& work) {
        PlBase::cBody* body = asBody(work);
        return body != nullptr && body->isCharacterOut();
    };
    answers.startPlayerBody = [](cPlWork& work, const QorVec3&, uint32_t, bool present) {
        PlBase::cBody* body = asBody(work);
        if (body == nullptr) return;
        if (body->actionId == PlBase::cBody::kActionHyoutan) body->stateFlags |= kRescueWaitBits;
        body->stateFlags &= ~kLandedBit;
        body->onStairs = 0;
        if (present) body->changeAction(PlBase::cBody::kActionStay);
    };
    answers.setPlayerInvincibleTime = [](uint32_t player, float frames) { setPlayerInvincibleTime(player, frames); };
    answers.addPlayerOsbNames = [](std::vector<QorKEMString>& names) { addPlayerOsbNames(names); };
}
