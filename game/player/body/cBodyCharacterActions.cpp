// The dispatch of action ids 10 and above to the current character, and the helpers that every
// character's attack and sub-weapon actions share.
#include "engine/core/QorHashName.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/body/cBody.h"

namespace PlBase {

namespace {

constexpr uint32_t kGravityFlag = 0x2000;
constexpr uint32_t kFrictionFlag = 0x4000;
// Within this far below the stairs' upper end the body stands as on the floor.
constexpr float kStairsTopStand = 8.0f;

}  // namespace

// False means that the character has no handler here or that its handler did not take the id.
bool cBody::dispatchCharacterAction(uint32_t id, uint32_t character) {
    switch (character) {
    case kKessrin:
    case kSecondForm: return startKessrinAction(id);
    case kLuvira: return startLuviraAction(id);
    case kTemrick: return startTemrickAction(id);
    case kDrevan: return startDrevanAction(id);
    case kPalvena: return startPalvenaAction(id);
    case kOrvick: return startOrvickAction(id);
    case kPumble: return startPumbleAction(id);
    default: return false;
    }
}

void cBody::updateActionPhysics() {
    // The segment is searched before tryEnterStairs(), and gravity is set after it, so that a body
    // that has just stepped onto the stairs loses gravity in the same call.
    if (onStairs == 0) findStairsSegment(stairsSegment, stickY, getPosition());
    tryEnterStairs(stickY);
    if (onStairs != 0) movement().flags &= ~kGravityFlag;
    else movement().flags |= kGravityFlag;
    if (isOnFloor()) movement().flags |= kFrictionFlag;
    else movement().flags &= ~kFrictionFlag;
}

// With reevaluate the squat follows the stick in every call. Without it a standing attack keeps
// its posture, and one begun in the air can still turn into a squat on landing, which then stays.
void cBody::updateAttackPosture(bool reevaluate, bool startedInAir) {
    updateActionPhysics();
    const bool standing = isOnGround() && onStairs == 0 && !isAirborne();
    const bool wantsSquat = stickY < 0.0f || isUnderLowCeiling();
    if (reevaluate) {
        if (standing && wantsSquat) stateFlags |= kStateSquat;
        else stateFlags &= ~kStateSquat;
    } else if (startedInAir && standing && wantsSquat) {
        stateFlags |= kStateSquat;
    }
}

void cBody::playPostureAnim(uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp, uint32_t stairsDown,
                            float time) {
    const uint32_t character = getCharacter();
    if (character >= kCharacterCount) return;
    playPostureAnimOnPart(character, stand, squat, air, stairsUp, stairsDown, time);
    // The overlay gets the same labels and time, so it keeps in step with the character's part.
    if (character == kPumble) playPostureAnimOnPart(kPartPumbleOverlay, stand, squat, air, stairsUp, stairsDown, time);
}

void cBody::playPostureAnimOnPart(uint32_t part, uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp,
                                  uint32_t stairsDown, float time) {
    uint32_t chosen = stand;
    if (onStairs != 0) {
        const StairsSegment& s = stairsSegment;
        const float upward = s.end.x >= s.start.x ? 1.0f : -1.0f;
        // Near the top the standing label stays: with end.y at 100, a body at 91 gets a stairs
        // label and one at 92 stands. Otherwise the facing decides: with end.x left of start.x,
        // upward is -1, and a mirrorX() of -1 gives stairsUp.
        if (getPosition().y < s.end.y - kStairsTopStand) chosen = mirrorX() * upward > 0.0f ? stairsUp : stairsDown;
    } else if (isAirborne() || !isOnGround()) {
        chosen = air;
    } else if ((stateFlags & kStateSquat) != 0) {
        chosen = squat;
    }
    // A posture that already plays runs on; a new one starts where the phase has got to.
    if (chosen == 0 || getObjSeqLabel(part) == chosen) return;
    playObjSeqEx(chosen, true, part, time > 0.0f ? time : 0.0f);
}

// A centred stick leaves the facing as it was.
void cBody::turnToStick() {
    if (stickX < 0.0f) movement().directionFlags |= 1u;
    else if (stickX > 0.0f) movement().directionFlags &= ~1u;
}

}  // namespace PlBase
