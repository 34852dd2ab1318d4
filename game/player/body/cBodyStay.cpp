// The body's action control and the stay action: free control of walking, running, jumping,
// squatting and stairs, and the start of every other action.
#include "game/player/body/cBody.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

namespace {

// Chooses what the body does while no special action holds it. changeAction is the gate to the
// other actions, and a refusal leaves the current one running. coActionStay tries the changes of
// action first, then hands the frame to stayStairs, stayFloor or stayAir, and last to stayButtons.
// Presses wait in buttonBuffer until a step uses them, so the order of the steps decides what a
// press does. The charge and mask updates at the end keep timers of their own.
constexpr float kRunFrames = 48.0f;
constexpr float kStairsReach = 16.0f;
constexpr float kStairsSnap = 1.0f;
constexpr uint32_t kDoubleTapFlag = 1u << 20;

// Zero counts as negative.
float sign(float v) { return v > 0.0f ? 1.0f : -1.0f; }

uint32_t playFlagsWord() {
    const uint32_t* flags = cWorkLinks::gameManager().playFlags();
    return flags != nullptr ? *flags : 0;
}

} // namespace

// Ids from kActionAttack up go to the character's own dispatcher. actionId is written after it
// agrees, so a refused request changes nothing here.
bool cBody::changeAction(uint32_t id, const void* args) {
    if (id >= kActionAttack) {
        const GameData::cGameData* s = GameData::getCurrentGameData();
        const uint32_t character = s != nullptr ? getCharacter() : kNoCharacter;
        if (character >= kCharacterCount || !dispatchCharacterAction(id, character)) return false;
        actionId = id;
        return true;
    }
    // Needs a bit in the game's play flags; without a game manager the word reads 0 and the change
    // is refused.
    if (id == kActionCharaChange && (playFlagsWord() & 0x2u) == 0) return false;
    if (id == kActionHyoutan) {
        // The partner has to exist, be alive and active, and not be in this action already.
        const cBody* other = otherBody();
        if (other == nullptr || other->actionId == kActionHyoutan ||
            !(getCurrentCharacterLife(other->getCharacter()) > 0.0f) || other->isInactive()) {
            return false;
        }
    }
    if (id != kActionStay) return startTakenAction(id, args);
    // The old coroutines are stopped before the new one starts, so that two actions do not steer
    // the body at once.
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    actionId = id;
    startCo<&cBody::coActionStay>(this, kGroupAction);
    return true;
}

bool cBody::requestCharacterChange(uint32_t character) {
    // A character id that no table holds would index the parts and sheets past their end.
    if (character >= kCharacterCount || character == getCharacter()) return false;
    // The current speed and fall go along with the change; an axis without a speed passes 0.
    CharaChangeArgs args{character, 0.0f, 0.0f, 0.0f};
    if (hasSpeed(0)) args.speedX = getSpeed(0);
    if (hasSpeed(1)) {
        args.speedY = getSpeed(1);
        args.accelY = getAccel(1);
    }
    return changeAction(kActionCharaChange, &args);
}

void cBody::startLabel(uint32_t labelHash) {
    // Playing the same label again on each frame would hold it at its first picture.
    if (getObjSeqLabel(getCharacter()) != labelHash) playCharacterAnim(labelHash);
}

void cBody::walk(float localX, float maximum, float accel, uint32_t labelHash) {
    stateFlags &= ~kStateSquat;
    movement().flags &= ~kMoveFriction;
    if (localX < 0.0f) movement().directionFlags |= 1u;
    else movement().directionFlags &= ~1u;
    startLabel(labelHash);
    const float v = hasSpeed(0) ? getSpeed(0) : 0.0f;
    // A wall stops the way the body moves, not the way the stick points: turning from a wall
    // starts at full speed.
    if (((movement().flags & kMoveWallRight) != 0 && v > 0.0f) || ((movement().flags & kMoveWallLeft) != 0 && v < 0.0f)) {
        motion.stopMove(0);
        return;
    }
    // Speed measured along the stick, so one set of tests serves both sides: moving at -2 with the
    // stick at -1 gives 2.
    const float vs = v * localX;
    const float current = hasSpeed(0) ? getAccel(0) : 0.0f;
    if (vs > maximum && accel != 0.0f) {
        // Slows down gradually after a faster move. At 2.5 with a maximum of 1.5 and accel 0.1 it
        // brakes by 0.1, and the branch below takes over once the speed is down to 1.5. The
        // comparison keeps the same move from being set again.
        if (current != -(localX * accel)) setSpeedAccel(0, v, -(localX * accel), QorObjMotion::kNeverEnds);
    } else if (vs >= 0.0f) {
        // From rest, or already moving that way, the maximum applies at once; there is no run-up.
        setSpeed(0, localX * maximum, QorObjMotion::kNeverEnds);
    } else if (maximum > vs + accel) {
        // Turning round brakes first. At speed 2 with the stick at -1 and accel 0.25, the speed
        // falls by 0.25 until it passes zero, and then the branch above gives full speed.
        setSpeedAccel(0, v, localX * accel, QorObjMotion::kNeverEnds);
    }
}

void cBody::launch(float localX, float speed, bool keepStillTrack) {
    // Taken with the jump already flagged, so that the jump's own gravity applies.
    jumpCharacter = getCharacter();
    jumpGravity = cHitWork::getGravity();
    if (localX != 0.0f) {
        if (localX < 0.0f) movement().directionFlags |= 1u;
        else movement().directionFlags &= ~1u;
        // The run state must still be set at take-off for the jump to carry the running speed.
        const float maximum = (stateFlags & kStateRun) != 0 ? getRunSpeed() : getWalkSpeed();
        setSpeed(0, localX * maximum, QorObjMotion::kNeverEnds);
    } else if (keepStillTrack) {
        // The double jump asks for this: the sideways move stays in place with a speed of 0.
        setSpeed(0, 0.0f, QorObjMotion::kNeverEnds);
    } else {
        motion.stopMove(0);
    }
    setSpeedAccel(1, speed, 0.0f, QorObjMotion::kNeverEnds);
}

bool cBody::tryEnterStairs(float localY) {
    if (onStairs != 0 || isOnGround() || !isOutsideOnewayStairs()) return false;
    QorVec3 camera;
    // Refuses stairs in a different map area from the camera's. If no camera position is
    // available, the test is skipped.
    if (cWorkLinks::scene().cameraPosition(camera) && getMapAreaAt(getPosition()) != getMapAreaAt(camera)) {
        return false;
    }
    const float vy = hasSpeed(1) ? getSpeed(1) : 0.0f;
    // The body has to be level or falling, with the stick up, within the stairs' stretch.
    if (vy > 0.0f || !(localY > 0.0f) || !isInStairsSegment(stairsSegment, getPosition())) return false;
    const QorVec3 p = getPosition();
    if (p.y < getStairsHeightAt(stairsSegment, p.x)) return false;
    const float vx = hasSpeed(0) ? getSpeed(0) : 0.0f;
    const float ax = hasSpeed(0) ? getAccel(0) : 0.0f;
    const float ay = hasSpeed(1) ? getAccel(1) : 0.0f;
    // Looks one step ahead and asks whether the body passes through the stairs. From y 50 with
    // speed -3 and accel -0.4 it expects 46.4, so stairs at height 47 catch it.
    const float nx = p.x + vx + 1.5f * ax;
    const float ny = p.y + vy + 1.5f * ay;
    if (ny > getStairsHeightAt(stairsSegment, nx)) return false;
    movement().flags &= ~kMoveGravity;
    onStairs = 1;
    motion.stopPositionMoves();
    // Set after the moves are cleared, or it would be cleared too. The height difference as a
    // speed for one frame puts the body on the steps: 48 minus 50 gives -2.
    setSpeed(1, getStairsHeightAt(stairsSegment, p.x) - p.y, 1.0f);
    return true;
}

// True while the body stays on the stairs. On false the stairs state has been cleared, and the
// caller goes on with the floor or the air in the same pass.
bool cBody::stayStairs(float& localX, float& localY, float& walkAnimTime) {
    movement().flags &= ~kMoveGravity;
    QorVec3 p = getPosition();
    // Strictly closer than one unit: at the stairs speed of one unit a frame, a body one unit
    // past an end would be snapped back onto it every frame and never leave.
    for (const QorVec3& end : {stairsSegment.start, stairsSegment.end}) {
        if (std::fabs(p.x - end.x) < kStairsSnap && std::fabs(p.y - end.y) < kStairsSnap) {
            p = QorVec3(end.x, end.y, p.z);
            setPosition(p);
        }
    }
    const float direction = getStairsDirection(stairsSegment);
    if (isInStairsSegment(stairsSegment, p)) {
        // The stairs set the height themselves, so the map and solid boxes must not push the body;
        // both checks return when it leaves.
        movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
        // Up and down become left and right: stick up on stairs with direction -1 gives -1.
        if (localY != 0.0f) localX = localY * direction;
        if (localX != 0.0f) {
            movement().flags &= ~kMoveFriction;
            const float accel = getStairsWalkAccel();
            const float maximum = getStairsWalkSpeed();
            const float v = hasSpeed(0) ? getSpeed(0) : 0.0f;
            // From rest the first pass sets the acceleration. On the next one it already matches,
            // so the other branch sets the full speed.
            if (accel + v * localX < maximum && (hasSpeed(0) ? getAccel(0) : 0.0f) != accel * localX) {
                setSpeedAccel(0, v, accel * localX, QorObjMotion::kNeverEnds);
            } else {
                setSpeed(0, localX * maximum, QorObjMotion::kNeverEnds);
            }
            if (localX > 0.0f) movement().directionFlags &= ~1u;
            else movement().directionFlags |= 1u;
            const uint32_t stairsLabel = localX * direction > 0.0f ? hashName("stairs_up") : hashName("stairs_down");
            if (getObjSeqLabel(getCharacter()) != stairsLabel) {
                // The time is read before the label changes and restored after it, so the steps go
                // on without a jump when going up turns into going down.
                const float t = getWalkAnimTime();
                playCharacterAnim(stairsLabel);
                if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(getCharacter())) player->seek(t);
            }
            walkAnimTime = getWalkAnimTime();
        } else {
            movement().flags |= kMoveFriction;
            // Within 8 units of the top he stands normally. Lower down the stairs label is played
            // and set back to the last walking time on each pass, which freezes the stride.
            if (p.y >= stairsSegment.end.y - 8.0f) {
                startLabel(hashName("stay0"));
            } else {
                const uint32_t stairsLabel = mirrorX() * direction > 0.0f ? hashName("stairs_up") : hashName("stairs_down");
                playCharacterAnim(stairsLabel);
                if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(getCharacter())) player->seek(walkAnimTime);
            }
        }
        // Corrects the height each frame, since gravity is off and the sideways move knows nothing
        // of the slope.
        setSpeed(1, getStairsHeightAt(stairsSegment, p.x) - p.y, 1.0f);
        return true;
    }
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    onStairs = 0;
    // Map contact was off on the stairs, so the ground flag has to be refreshed before isOnFloor
    // is asked. In the air the stairs' speeds are dropped instead of carrying into the fall.
    updateGroundFlag();
    if (!isOnFloor()) motion.stopPositionMoves();
    return false;
}

void cBody::enterStairsFromFloor(float& localX, float& localY) {
    // Down walks onto the stairs at their upper end, up at their lower end.
    if (localY == 0.0f) return;
    const bool down = localY < 0.0f;
    const QorVec3& end = down ? stairsSegment.end : stairsSegment.start;
    const QorVec3& other = down ? stairsSegment.start : stairsSegment.end;
    if (end.x == other.x && end.y == other.y) return;  // no stairs found
    const QorVec3 p = getPosition();
    // Farther than 16 units on either axis, the stick keeps its normal meaning.
    if (std::fabs(p.x - end.x) > kStairsReach || std::fabs(p.y - end.y) > kStairsReach) return;
    // Near an end, the body is steered to it: at 90 with the end at 100, localX becomes 1 and the
    // normal walk covers the distance. Within one unit it is placed on the end and turned towards
    // the other one.
    float facing = end.x >= p.x ? 1.0f : -1.0f;
    setSpeed(0, 0.0f, QorObjMotion::kNeverEnds);
    if (std::fabs(p.x - end.x) <= kStairsSnap && std::fabs(p.y - end.y) <= kStairsSnap) {
        movement().flags |= kMoveStopOnLeave;
        stateFlags &= ~kStateRun;
        onStairs = 1;
        facing = sign(other.x - end.x);
        setPosition(QorVec3(end.x, end.y, p.z));
    }
    if (facing < 0.0f) movement().directionFlags |= 1u;
    else movement().directionFlags &= ~1u;
    localX = facing;
    // Cleared so that holding down does not make stayFloor squat on the way to the stairs.
    localY = 0.0f;
}

// True just when a slide has started. A jump returns false, because the stay action itself goes on
// in the air.
bool cBody::stayFloor(float& localX, float& localY) {
    stateFlags &= ~(kStateStay100 | kStateFloor2000);
    // Touching the floor renews what the air uses up: the double jump below, and kStateDamage20,
    // which arms the mech dog's hover.
    stateFlags |= kStateDamage20 | kStateFloor800;
    stompLockTimer = 0.0f;
    // A run ends after 48 frames, or earlier with both the stick and the dash button released.
    if (stateTime > kRunFrames || (localX == 0.0f && !isButtonHeld(kDash))) {
        stateFlags &= ~kStateRun;
        movement().flags |= kMoveStopOnLeave;
    }
    stateFlags &= ~(kStateDoubleJumpUsed | kStateDoubleJumping);
    const bool lowCeiling = isUnderLowCeiling();
    // Down + Jump slides; under a low ceiling a door event's walk slides the body through.
    const bool doorSlide = lowCeiling && localX != 0.0f && cWorkLinks::events().isDoorEventRunning();
    // Tested before the jump, which would otherwise take the same press. The buffer is emptied
    // only if the slide starts.
    if ((localY < 0.0f && buttonBuffer[kJump] > 0.0f) || doorSlide) {
        if (changeAction(kActionSlide)) {
            buttonBuffer[kJump] = 0.0f;
            return true;
        }
    }
    if (!lowCeiling) {
        if (canDash()) {
            const SystemData::cSystemData* system = SystemData::cSystemData::instance();
            const bool doubleTap = system != nullptr && (system->params().flags & kDoubleTapFlag) != 0 && dashDoubleTap == 1;
            if (buttonBuffer[kDash] > 0.0f || doubleTap) {
                buttonBuffer[kDash] = 0.0f;
                stateFlags &= ~kStateSquat;
                stateTime = 0.0f;
                stateFlags |= kStateRun;
            }
        }
        if (buttonBuffer[kJump] > 0.0f) {
            buttonBuffer[kJump] = 0.0f;
            // launch reads the gravity, so the jump flag has to be set before it.
            stateFlags |= kStateJump;
            movement().flags &= ~kMoveFriction;
            stateFlags &= ~kStateSquat;
            playCharacterAnim(hashName("jump0"));
            if (getCharacter() == kPumble) {
                // His stomp waits this long after a jump.
                static const uint32_t lockItem = hashName("ふみつけ:ジャンプ直後に発動できない時間");
                // Comes after the reset at the top of this method and so survives until he is on
                // the floor again.
                stompLockTimer = getCharacterSheetValue(kPumble, lockItem);
            }
            launch(localX, getJumpSpeed(), false);
            return false;
        }
    }
    // Under a low ceiling the dash and the jump are skipped, but not the rest.
    if ((stateFlags & kStateRun) != 0 && localX == 0.0f) localX = mirrorX();
    if (isOutsideOnewayStairs()) enterStairsFromFloor(localX, localY);
    const uint32_t character = getCharacter();
    // These two have floor movement of their own, which replaces the squat, stand and walk below.
    if ((character == kPumble || character == kOrvick) && moveOnFloor(localX, localY)) return false;
    if ((stateFlags & kStateRun) == 0 && (localY < 0.0f || localX == 0.0f || lowCeiling)) {
        movement().flags |= kMoveFriction;
        // Against a wall the remaining speed is dropped at once instead of being left to friction.
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) motion.stopMove(0);
        if (localY < 0.0f || lowCeiling) {
            stateFlags |= kStateSquat;
            startLabel(hashName("squat"));
        } else {
            stateFlags &= ~kStateSquat;
            startLabel(hashName("stay0"));
        }
        return false;
    }
    const bool running = (stateFlags & kStateRun) != 0;
    const uint32_t walkLabel = running && isSwordUser(getCharacter()) ? hashName("dash") : hashName("walk");
    walk(localX, running ? getRunSpeed() : getWalkSpeed(), running ? getRunAccel() : getWalkAccel(), walkLabel);
    return false;
}

bool cBody::moveOnFloor(float localX, float localY) {
    if (getCharacter() == kPumble) updatePumbleGroundMove(localX, localY);
    else if (getCharacter() == kOrvick) updateOrvickGroundMove(localX, localY);
    else return false;
    return true;
}

void cBody::stayAir(float localX, float localY) {
    stateFlags &= ~kStateSquat;
    // One extra jump per stay in the air: the used bit is set here and cleared by stayFloor.
    if (canDash() && (stateFlags & kStateDoubleJumpUsed) == 0 && buttonBuffer[kJump] > 0.0f) {
        SePlayer se;
        playSe(se, 0xa91fa043u, 0x8001, 0.0f);
        buttonBuffer[kJump] = 0.0f;
        stateFlags |= kStateJump | kStateDoubleJumpUsed | kStateDoubleJumping;
        launch(localX, getDoubleJumpSpeed(), true);
    }
    const bool doubleJump = isSwordUser(getCharacter()) && (stateFlags & kStateDoubleJumping) != 0;
    const float vy = hasSpeed(1) ? getSpeed(1) : 0.0f;
    if (vy > 0.0f) {
        const uint32_t rising = doubleJump ? hashName("Wjump_forward") : hashName("jump0");
        // While the mech dog hovers, updatePumbleHover chooses the label and this must not replace
        // it.
        if ((stateFlags & (kStateDamage40 | kStateStay100)) == 0) startLabel(rising);
    } else {
        if (tryEnterStairs(localY)) {
            stateFlags &= ~kStateRun;
            movement().flags |= kMoveStopOnLeave;
        }
        const uint32_t falling = doubleJump ? hashName("Wjump_forward") : hashName("jump1");
        if ((stateFlags & kStateDamage40) == 0) startLabel(falling);
    }
    if (getCharacter() == kOrvick) updateOrvickAir();
}

bool cBody::stayButtons(float localX, float localY) {
    // A full charge fires when its button is up, so letting go is the trigger. The charge is spent
    // only if the action starts.
    if (chargeRecord != nullptr && !isDemoMode() && gPlayerInputBlock == 0 && !isButtonHeld(chargeRecord->button) &&
        (actionFlags & kActionFlagChargeFull) != 0) {
        if (changeAction(chargeRecord->action)) {
            actionFlags &= ~kActionFlagChargeFull;
            chargeRecord = nullptr;
            chargeTime = 0.0f;
            return true;
        }
    }
    if (buttonBuffer[kAttack] > 0.0f) {
        // Uses the raw stick, because localX and localY may have been rewritten by the stairs
        // code.
        const bool upper = stickY > 0.0f && stickX == 0.0f && !isUnderLowCeiling();
        const bool stomp = localY < 0.0f && localX == 0.0f && !isOnFloor();
        // Tried from special to plain. A character that refuses the upward attack, as
        // startPumbleAction does in its default case, still gets the normal one.
        if ((upper && changeAction(kActionUpperAttack)) || (stomp && changeAction(kActionAirDownAttack)) ||
            changeAction(kActionAttack)) {
            buttonBuffer[kAttack] = 0.0f;
            return true;
        }
    }
    if (buttonBuffer[kSubWeapon] > 0.0f) {
        // Emptied even if nothing starts. Ending the iron body reports false, and a press left in
        // the buffer would switch the form on again a frame later.
        buttonBuffer[kSubWeapon] = 0.0f;
        const uint32_t action = getSubWeaponAction();
        if (action != 0 && changeAction(action)) return true;
    }
    return false;
}

QorCo cBody::coActionStay(QorTask::QorCoArgs&) {
    // Runs however the action ends, so the next one does not inherit the double jump's state.
    auto cleanup = co_await qorCleanup([this] {
        stateFlags &= ~kStateDoubleJumping;
        movement().flags |= kMoveStopOnLeave;
    });
    stateFlags &= ~kStateStay100;
    movement().flags |= kMoveGravity | kMoveStopOnLeave;
    hits().flags |= kHitAttack | kHitDamage;
    // A run that is carried through the air survives a restart of this action; on the ground it
    // ends.
    if (!isAirborne() && (isOnGround() || onStairs != 0)) stateFlags &= ~kStateRun;
    float walkAnimTime = 0.0f;
    for (;;) {
        float localX = stickX;
        float localY = stickY;
        // The stairs are not searched again while he is on them, so the segment he walks on stays
        // the same.
        if (onStairs == 0) findStairsSegment(stairsSegment, localY, getPosition());
        if ((isAirborne() || (!isOnGround() && onStairs == 0)) && localY < 0.0f && changeAction(kActionAirDown)) break;
        if (buttonBuffer[kHyoutan] > 0.0f || (localY < 0.0f && buttonBuffer[kMenu] > 0.0f)) {
            if (changeAction(kActionHyoutan)) {
                // Either button can ask for this action, so both presses are cleared together.
                buttonBuffer[kHyoutan] = buttonBuffer[kMenu] = 0.0f;
                break;
            }
        }
        if (!isUnderLowCeiling() && !isInNarrowPlace()) {
            const int player = static_cast<int>(getPlayerIndex());
            const uint32_t forward = getNextCharacterForward(player);
            // The press is kept if the change is refused, and can succeed on a later frame while
            // it is still buffered.
            if (buttonBuffer[kCharaChangeL] > 0.0f && forward != kNoCharacter && requestCharacterChange(forward)) {
                buttonBuffer[kCharaChangeL] = 0.0f;
                break;
            }
            const uint32_t backward = getNextCharacterBackward(player);
            if (buttonBuffer[kCharaChangeR] > 0.0f && backward != kNoCharacter && requestCharacterChange(backward)) {
                buttonBuffer[kCharaChangeR] = 0.0f;
                break;
            }
        }
        bool ended = false;
        // If stayStairs reports that he has left, the floor or air step runs in this same pass and
        // no frame is lost.
        if (onStairs != 0 && stayStairs(localX, localY, walkAnimTime)) {
            ended = false;
        } else {
            // The mech dog's hover holds him up.
            if ((stateFlags & kStateDamage40) == 0) movement().flags |= kMoveGravity;
            if (isOnFloor()) ended = stayFloor(localX, localY);
            else stayAir(localX, localY);
        }
        // A slide that has just started skips the buttons, so an attack cannot replace it in the
        // same frame.
        if (ended || stayButtons(localX, localY)) break;
        co_await qorNextFrame();
    }
    co_return;
}

// Collects time while the button is held and raises kActionFlagChargeFull; stayButtons does the
// firing. The two share chargeRecord and the flag, and whichever clears them ends the charge.
void cBody::updateCharge() {
    auto hide = [this] {
        setObjSeqVisible(false, kPartCharge);
        setObjSeqVisible(false, kPartChargeFull);
    };
    if ((stateFlags & kStateNoCharge) != 0) {
        actionFlags &= ~kActionFlagChargeFull;
        chargeTime = 0.0f;
        chargeRecord = nullptr;
        hide();
        return;
    }
    if (chargeRecord == nullptr) {
        if (!canDash()) {
            hide();
            return;
        }
        chargeRecord = &kChargeRecord;
    }
    const Input::cPlayerRecord* pad = cWorkLinks::input().playerInput(getPlayerIndex());
    const bool held = pad != nullptr && (pad->actionHeldBits & (1u << chargeRecord->button)) != 0;
    const bool busy = actionId == kActionDead || actionId == kActionIntroStay || actionId == kActionIntro ||
                      actionId == kActionOutro || actionId == kActionHyoutan;
    const bool squat = (stateFlags & kStateSquat) != 0;
    // Hiding, dying or one of the busy actions counts like letting go, and the time collected so
    // far is lost.
    if (held && visible != 0 && getCurrentCharacterLife(getCharacter()) > 0.0f && !busy) {
        chargeTime += getDeltaTime();
        if (chargeTime < chargeRecord->startDelay) {
            setObjSeqVisible(false, kPartCharge);
            return;
        }
        setObjSeqVisible(true, kPartCharge);
        // Both limits count from the start of the hold. With a delay of 10 and a full time of 60,
        // the effect shows from 10 and fills at 60, when its own time t is 50.
        if ((actionFlags & kActionFlagChargeFull) == 0 && chargeTime >= chargeRecord->fullTime) {
            SePlayer se;
            playSe(se, 0x64af4fc6u, 0x8001, 0.0f);
            actionFlags |= kActionFlagChargeFull;
            setObjSeqVisible(true, kPartChargeFull);
            playObjSeq(hashName(squat ? "chargefin_eff1" : "chargefin_eff0"), kPartChargeFull);
        }
        if (isObjSeqVisible(kPartChargeFull) && !isObjSeqPlaying(kPartChargeFull)) {
            setObjSeqVisible(false, kPartChargeFull);
        }
        const float t = chargeTime - chargeRecord->startDelay;
        const uint32_t effect = hashName(squat ? "charge_eff1" : "charge_eff0");
        if (getObjSeqLabel(kPartCharge) != effect) playObjSeq(effect, kPartCharge);
        if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(kPartCharge)) player->seek(t);
        // Sounds every 34 frames. The second test keeps it to once per whole number: with a step
        // of 0.5 it plays at 34.0, but not at 34.5, where the frame before was 34 as well.
        if (static_cast<int32_t>(t) % 34 == 0 && static_cast<int32_t>(t - getDeltaTime()) != static_cast<int32_t>(t)) {
            SePlayer se;
            playSe(se, 0x0a0ed307u, 0x8003, 0.0f);
        }
        return;
    }
    chargeTime = 0.0f;
    hide();
    // The full flag outlives the release so that stayButtons can act on it. It is dropped if the
    // body is in another action, hidden, in a demo or blocked from input.
    const bool full = (actionFlags & kActionFlagChargeFull) != 0;
    if ((!full && !canDash()) ||
        (full && (actionId != kActionStay || visible == 0 || isDemoMode() || gPlayerInputBlock != 0))) {
        actionFlags &= ~kActionFlagChargeFull;
        chargeRecord = nullptr;
    }
}

namespace {

// The mask follows the stance that the playing label shows, the characters' own labels too.
constexpr int kMaskPostureSquat = 1;
// The shared labels in getPostureKind give 1, 2 or 4, so a 3 has to come from a character's own
// function.
constexpr int kMaskPostureBat = 3;

} // namespace

void cBody::updateMask() {
    if (!(maskTime > 0.0f)) {
        // With the time used up, the part stays visible until its closing animation has played
        // out.
        if (isObjSeqVisible(kPartMask) && !isObjSeqPlaying(kPartMask)) setObjSeqVisible(false, kPartMask);
        return;
    }
    setObjSeqVisible(true, kPartMask);
    const bool pumble = getCharacter() == 6;
    const int posture = getPostureKind();
    const char* name = posture == kMaskPostureSquat ? (pumble ? "kessrin_w3_pumblesquat" : "kessrin_w3_squat")
                       : posture == kMaskPostureBat ? "kessrin_w3_bat"
                                      : (pumble ? "kessrin_w3_pumble" : "kessrin_w3_stand");
    if (getObjSeqLabel(kPartMask) != hashName(name)) playObjSeq(hashName(name), kPartMask);
    // In a demo the mask keeps its remaining time.
    if (!isDemoMode()) {
        maskTime -= getDeltaTime();
        if (maskTime <= 0.0f) endMask();
    }
}

void cBody::endMask() {
    // Zeroed before the table is rebuilt, so that the powers are computed without the mask.
    maskTime = 0.0f;
    // An active mask raises every attack power by one.
    applyAttackTable();
    if (!isObjSeqVisible(kPartMask)) return;
    // Has to hold all the names that can be chosen below. One left out would be restarted if this
    // is called again during its closing animation.
    static const uint32_t ends[] = {hashName("kessrin_w3_standend"), hashName("kessrin_w3_pumbleend"),
                                    hashName("kessrin_w3_squatend"), hashName("kessrin_w3_pumblesquatend"),
                                    hashName("kessrin_w3_batend")};
    const uint32_t current = getObjSeqLabel(kPartMask);
    for (uint32_t end : ends) {
        if (current == end) return;
    }
    const bool pumble = getCharacter() == 6;
    const int posture = getPostureKind();
    const char* name = posture == kMaskPostureSquat ? (pumble ? "kessrin_w3_pumblesquatend" : "kessrin_w3_squatend")
                       : posture == kMaskPostureBat ? "kessrin_w3_batend"
                                      : (pumble ? "kessrin_w3_pumbleend" : "kessrin_w3_standend");
    // Nothing is hidden here; updateMask does that once this has finished.
    playObjSeq(hashName(name), kPartMask);
}

}  // namespace PlBase
