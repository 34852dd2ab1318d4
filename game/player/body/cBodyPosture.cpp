// The stance helpers every character's actions share: which label the stance plays, what the
// playing label says about the stance, and the per-frame stairs, gravity and friction of an
// action.
#include "game/player/body/cBody.h"

#include "engine/core/QorHashName.h"
#include "game/player/body/c2ndFloorObj.h"

namespace PlBase {

namespace {

constexpr float kStairsTopReach = 8.0f;

} // namespace

uint32_t cBody::choosePostureLabel(uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp,
                                   uint32_t stairsDown) const {
    if (onStairs != 0) {
        if (getPosition().y < stairsSegment.end.y - kStairsTopReach) {
            return mirrorX() * getStairsDirection(stairsSegment) > 0.0f ? stairsUp : stairsDown;
        }
        return stand;
    }
    if (isAirborne() || !isOnGround()) return air;
    if ((stateFlags & kStateSquat) != 0) return squat;
    return stand;
}

void cBody::playPostureAnim(uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp, uint32_t stairsDown,
                            float time) {
    const uint32_t chosen = choosePostureLabel(stand, squat, air, stairsUp, stairsDown);
    if (chosen == 0) return;
    const uint32_t character = getCharacter();
    if (character >= kCharacterCount) return;
    if (getObjSeqLabel(character) != chosen) playCharacterAnim(chosen);
    if (!(time >= 0.0f)) return;
    if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(character)) player->seek(time);
    if (character == kPumble) {
        if (QorObjSeq::QorPlayer* overlay = getObjSeqPlayer(kPartPumbleOverlay)) overlay->seek(time);
    }
}

void cBody::playPostureAnimOnPart(uint32_t part, uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp,
                                  uint32_t stairsDown, float time) {
    const uint32_t chosen = choosePostureLabel(stand, squat, air, stairsUp, stairsDown);
    if (chosen == 0) return;
    if (getObjSeqLabel(part) != chosen) playObjSeq(chosen, part);
    if (!(time >= 0.0f)) return;
    if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(part)) player->seek(time);
}

int cBody::getPostureKind() {
    const uint32_t character = getCharacter();
    if (character >= kCharacterCount) return 0;
    static const uint32_t squat = hashName("squat"), jump0 = hashName("jump0"), jump1 = hashName("jump1"),
                          dead = hashName("dead");
    const uint32_t current = getObjSeqLabel(character);
    if (current == squat) return 1;
    if (current == jump0 || current == jump1) return 2;
    if (current == dead) return 4;
    switch (character) {
        case kKessrin:
        case kSecondForm: return static_cast<int>(getKessrinPostureKind());
        case kLuvira: return static_cast<int>(getLuviraPostureKind());
        case kPalvena: return getPalvenaPostureKind();
        case kOrvick: return getOrvickPostureKind();
        case kPumble: return getPumblePostureKind();
        default: return 0;
    }
}

void cBody::updateActionPhysics() {
    if (onStairs == 0) findStairsSegment(stairsSegment, stickY, getPosition());
    tryEnterStairs(stickY);
    if (onStairs != 0) moveFlags &= ~kMoveGravity;
    else moveFlags |= kMoveGravity;
    if (!isAirborne() && (isOnGround() || onStairs != 0)) moveFlags |= kMoveFriction;
    else moveFlags &= ~kMoveFriction;
}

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

void cBody::faceStick() {
    if (stickX < 0.0f) directionFlags |= 1u;
    else if (stickX > 0.0f) directionFlags &= ~1u;
}

} // namespace PlBase
