/*
 * Runs the prompt and the start of a talk for gimmicks that derive from it. A derived constructor
 * calls start(), which launches coTalkCheck beside the replaceable coStay. Each frame coTalkCheck
 * asks check() who is in the area and who pressed up, shows or hides the prompt, and awaits the
 * virtual coTalk for the chosen player, so no further check runs until that talk returns.
 */
#include "game/gimmick/talker/cGmkTalkerBase.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/player/body/cBody.h"

namespace {

constexpr uint32_t kPromptPass = 14;
constexpr uint32_t kVerticalAxis = 1;
constexpr float kAboveFoot = 8.0f;
constexpr uint32_t kNotStandingStates = PlBase::cBody::kStateJump | PlBase::cBody::kStateBatForm;

// On the ground or on stairs, and neither jumping nor in bat form.
bool isStanding(const cPlWork& body) {
    // A body that is not a PlBase::cBody has no state flags or stair state to read, so it stands
    // only when it is on the ground.
    const auto* real = dynamic_cast<const PlBase::cBody*>(&body);
    if (real != nullptr && (real->stateFlags & kNotStandingStates) != 0) return false;
    return body.isOnGround() || (real != nullptr && real->onStairs != 0);
}

bool pressedUp(uint32_t player) {
    const Input::cPlayerRecord* record = cWorkLinks::input().playerInput(player);
    // The timer must be exactly 0 as well as the axis positive, so holding up with a running timer
    // does not count as a press.
    return record != nullptr && record->axis[kVerticalAxis] > 0.0f && record->axisTimer[kVerticalAxis] == 0.0f;
}

}  // namespace

cGmkTalkerBase::cGmkTalkerBase(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {}

cGmkTalkerBase::~cGmkTalkerBase() = default;

// Must be called from the derived constructor: during the base constructor virtual calls still
// resolve to this class, so an overridden coStay, rectangle or button offset would be missed.
void cGmkTalkerBase::start() {
    startCo<&cGmkTalkerBase::coTalkCheck>(this, kCheckGroup);
    switchAction<&cGmkTalkerBase::coStay>(this);
}

QorCo cGmkTalkerBase::coStay(QorTask::QorCoArgs&) { co_return; }
QorCo cGmkTalkerBase::coTalk(QorCoArgscoTalk&) { co_return; }


cGmkTalkerBase::Check cGmkTalkerBase::check() {
    Check out;
    // The default result means nobody in range and nobody chosen, which also hides a prompt that
    // was showing.
    if (gPlayerInputBlock != 0 || !isTalkable()) return out;
    const TalkRect r = getTalkRect();
    const QorVec3 p = getPosition();
    cPlWork* collected[2] = {nullptr, nullptr};
    for (uint32_t player = 0; player < 2; ++player) {
        auto* body = dynamic_cast<cPlWork*>(GmkQuery::liveBody(player));
        if (body == nullptr || cWorkLinks::players().isPlayerInHyoutan(player)) continue;
        const QorVec3 q = body->getPosition();
        // Left and bottom are inclusive, right and top exclusive: with the default rectangle an x
        // offset of -32 is inside and 32 is outside.
        if (q.x >= p.x + r.left && q.x < p.x + r.right && q.y >= p.y + r.bottom && q.y < p.y + r.top) {
            collected[player] = body;
            out.inRange = true;
        }
    }
    if (!out.inRange) return out;
    // Starting a talk asks more than seeing the prompt: a player 20 units above the gimmick is
    // inside the default area but fails the 8-unit limit. Player 0 is tried first and wins when
    // both press together.
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = collected[player];
        if (body == nullptr || !body->canStartDemo()) continue;
        if (body->getPosition().y - p.y >= kAboveFoot || !isStanding(*body) || !pressedUp(player)) continue;
        out.chosen = player;
        // Reporting no one in range makes the caller hide the prompt before it awaits the talk.
        out.inRange = false;
        break;
    }
    return out;
}

QorCo cGmkTalkerBase::coTalkCheck(QorTask::QorCoArgs& args) {
    createObjSeq("Button.osb", kPromptPass, kPromptPart);
    setObjSeqVisible(false, kPromptPart);
    // The offset is read once here, so a later change of getButtonOffset() would not move the
    // prompt.
    if (QorMatrix* m = getObjSeqParams(kPromptPart)) m->setTranslation(getButtonOffset());
    while (args.isEnd == 0) {
        const Check c = check();
        if (c.inRange) {
            // The label is played only when the prompt goes from hidden to shown; playing it every
            // frame would keep restarting it.
            if (!isObjSeqVisible(kPromptPart)) playObjSeq(hashName("Up"), kPromptPart);
            setObjSeqVisible(true, kPromptPart);
        } else {
            setObjSeqVisible(false, kPromptPart);
        }
        // A talk that ends in the frame it began still leaves the frame: the same press must not
        // start it again and again without the frame ever ending.
        if (c.chosen != kNoPlayer) co_await qorCall<&cGmkTalkerBase::coTalk>(this, c.chosen);
        co_await qorNextFrame();
    }
    co_return;
}
