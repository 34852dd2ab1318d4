// How events drive the body: the demo mode and its command list, the action requests, and the
// actions of stage starts, stage ends and cut-scenes (intro stay, intro, outro, blow-away and a
// played animation).
#include "game/player/body/cBody.h"

#include <bit>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"

namespace PlBase {

namespace {

// The command coroutine runs in this group, so setDemoMode can stop one left from an earlier demo
// before it starts the next.
constexpr uint32_t kGroupDemo = 96;
constexpr uint32_t kPumbleFirePart = 38;
constexpr float kRow = 16.0f;
// With rows of 16 this lets the intro stay try 16 rows, from the body's own up to 240 above it.
constexpr float kSnapReach = 256.0f;

// Zero gives 0 rather than a direction, so a blow-away without speed gets no brake and skips its
// braking loop.
float signOf(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

} // namespace

// Demo mode.

bool cBody::canStartDemo() {
    const uint32_t character = getCharacter();
    // The range check comes first, so the life lookup is not reached with a character number out
    // of range. A character without life left is refused.
    if (character >= kCharacterCount || !(getCurrentCharacterLife(character) > 0.0f)) return false;
    if (actionId == kActionStay && isOnFloor()) return true;
    if (actionId == kActionSlide && isUnderLowCeiling()) return true;
    // A bat with room to turn back is refused here; one stuck in a narrow spot may start the demo
    // as it is.
    return (stateFlags & kStateBatForm) != 0 && !canLeaveBatForm();
}

// Acts on a change of mode alone; repeating the current value does nothing. The bit is set before
// the coroutine starts, because coDemoProc ends at once on an empty list without it. Switching off
// only clears the bit, and the coroutine notices that by itself and still finishes the command it
// is on.
void cBody::setDemoMode(bool on) {
    if (on && !isDemoMode()) {
        movement().flags &= ~kMoveCameraClamp;
        bodyFlags |= kBodyDemo;
        stopCoroutines(kGroupDemo);
        startCo<&cBody::coDemoProc>(this, kGroupDemo);
    } else if (!on && isDemoMode()) {
        movement().flags |= kMoveCameraClamp;
        bodyFlags &= static_cast<uint8_t>(~kBodyDemo);
    }
}

bool cBody::isDemoMode() { return (bodyFlags & kBodyDemo) != 0; }

void cBody::pushDemoCommand(const DemoCommand& command) { demoCommands.push_back(command); }

// A running command stays at the front of the list until its wait is over, so this also answers
// true during that wait.
bool cBody::hasDemoCommand() { return !demoCommands.empty(); }

// Called by coDemoProc once a frame until it answers true. The first call runs the effect and then
// falls through to the wait test, so a command whose goal is already met finishes in the same
// frame.
bool cBody::runDemoCommand(const DemoCommand& command, bool started) {
    // started: the command's effect ran on an earlier frame, and only its wait is left; the
    // effect's answer is kept in demoWaits_ for the wait.
    if (!started) {
        demoWaits_ = true;
        switch (command.kind) {
            case kDemoLeave: leaveTakenAction(); break;
            case kDemoIntroStay: requestIntroStay(false); break;
            // No wait here: the held intro goes on only after kDemoIntroRelease clears the flag,
            // and that command may be queued right behind this one.
            case kDemoIntroHold: requestIntroStay(true); demoWaits_ = false; break;
            case kDemoIntroRelease:
                stateFlags &= ~kStateIntroFlag;
                // Outside the intro stay there is nothing to release, so the command is done at
                // once.
                demoWaits_ = actionId == kActionIntroStay;
                break;
            case kDemoOutro:
                // Cleared before the action starts, or the bit of an earlier outro could end the
                // wait in this very call.
                bodyFlags &= static_cast<uint8_t>(~kBodyOutro);
                changeAction(kActionOutro);
                break;
            case kDemoCharaChange:
                // The request is made in any case; the wait follows only if it was accepted and
                // the body is not standing already.
                demoWaits_ = requestCharacterChange(static_cast<uint32_t>(command.words[0])) && actionId != kActionStay;
                break;
            case kDemoLeaveHyoutan:
                demoWaits_ = actionId == kActionHyoutan;
                if (demoWaits_) stateFlags |= kStateLeftHyoutan | (command.words[0] != 0 ? 0x8000u : 0u);
                break;
            case kDemoBlowAway:
                // Word 0 holds the direction flags. The other three carry the raw bits of floats,
                // so they are reinterpreted and not converted: 1.5f travels as 0x3FC00000.
                requestBlowAway(static_cast<uint32_t>(command.words[0]), std::bit_cast<float>(command.words[1]),
                                std::bit_cast<float>(command.words[2]), std::bit_cast<float>(command.words[3]));
                break;
            case kDemoDirection:
                movement().directionFlags = static_cast<uint32_t>(command.words[0]);
                demoWaits_ = false;
                break;
            case kDemoPlaySeq: {
                const uint32_t seq = static_cast<uint32_t>(command.words[0]);
                changeAction(kActionDemoSeq, &seq);
                // The played animation's action loops until something else replaces it, so waiting
                // for its end would block every command behind it.
                demoWaits_ = false;
                break;
            }
            case kDemoDamage: requestDamage(); demoWaits_ = false; break;
            // An unknown kind counts as done, so it is dropped from the list instead of blocking
            // it.
            default: demoWaits_ = false; break;
        }
    }
    if (!demoWaits_) return true;
    switch (command.kind) {
        case kDemoLeave: return actionId == kActionStay && isOnFloor();
        // This wait spans two actions: the intro stay hands over to the intro, whose cleanup sets
        // the bit.
        case kDemoIntroStay:
        case kDemoIntroRelease: return (bodyFlags & kBodyIntro) != 0;
        // The outro sets this bit in its cleanup, so the wait also ends if another action cuts the
        // outro short.
        case kDemoOutro: return (bodyFlags & kBodyOutro) != 0;
        case kDemoCharaChange:
        case kDemoLeaveHyoutan: return actionId == kActionStay;
        case kDemoBlowAway: return (stateFlags & kStateBlownAway) == 0;
        default: return true;
    }
}

// Runs the queued commands one after another. There is no frame wait between a finished command
// and the next, so several commands that need no wait can run in one frame.
QorCo cBody::coDemoProc(QorTask::QorCoArgs&) {
    bool finished = false;
    // Stopped from outside, the commands still waiting go with it.
    auto cleanup = co_await qorCleanup([this, &finished] {
        if (!finished) demoCommands.clear();
    });
    bool started = false;
    for (;;) {
        // Only an empty list ends with demo mode: a command queued as the demo ends (an event's
        // closing "back to standing") still runs, or the body would be left in its demo pose.
        if (demoCommands.empty()) {
            if (!isDemoMode()) break;
            co_await qorNextFrame();
            continue;
        }
        // Taken as a copy, since the effect may change the list and a reference to its front could
        // then dangle.
        const DemoCommand command = demoCommands.front();
        const bool done = runDemoCommand(command, started);
        started = true;
        if (!done) {
            co_await qorNextFrame();
            continue;
        }
        // The list may have been emptied while the command ran, and pop_front on an empty list is
        // undefined.
        if (!demoCommands.empty()) demoCommands.pop_front();
        started = false;
        // A done command leaves the list even as demo mode ends, so that nobody waits on it.
        if (!isDemoMode()) break;
    }
    // Marks the normal end, so that the cleanup leaves the list alone; a stop from outside skips
    // this line and empties it.
    finished = true;
    co_return;
}

// Requests of the events.

bool cBody::requestIntroStay(bool hold) {
    // Dropped right away, so that a command waiting for the intro cannot take an earlier intro's
    // bit for this one's.
    bodyFlags &= static_cast<uint8_t>(~kBodyIntro);
    if (hold) stateFlags |= kStateIntroFlag;
    else stateFlags &= ~kStateIntroFlag;
    return changeAction(kActionIntroStay, &hold);
}

// Brings the body back to standing from the actions an event can leave it in. True means that a
// change was asked for, not that the body stands yet; callers have to wait for that themselves.
bool cBody::leaveTakenAction() {
    stateFlags &= ~(kStateDamage20 | kStateDamage40);
    // Asking for the sub-weapon again while in bat form starts the turn back instead of a new bat
    // form; see startDrevanAction.
    if (getCharacter() == kDrevan && actionId == kActionSubWeapon1 && (stateFlags & kStateBatForm) != 0) {
        return changeAction(kActionSubWeapon1);
    }
    switch (actionId) {
        case kActionHyoutan:
            // The action is only flagged here and has to end by itself.
            stateFlags |= kStateLeftHyoutan;
            return true;
        case kActionDead:
        case kActionIntroStay:
        case kActionOutro:
        case kActionBlowAway:
        case kActionDemoSeq:
        case kActionAirDown:
            return changeAction(kActionStay);
        default:
            return false;
    }
}

bool cBody::requestDamage() { return changeAction(kActionDamage); }

// The flag goes up before the action starts and comes down in that action's cleanup, which is what
// the blow-away command waits for.
bool cBody::requestBlowAway(uint32_t dirFlags, float speedX, float distance, float decel) {
    stateFlags |= kStateBlownAway;
    const BlowAwayArgs args{dirFlags, speedX, distance, decel};
    return changeAction(kActionBlowAway, &args);
}

// Stage-start, stage-end and cut-scene actions.

QorCo cBody::coActionIntroStay(QorCoArgscoActionIntroStay& a) {
    // Runs however the stay ends, so the body part put to sleep below is woken even if another
    // action cuts in.
    auto cleanup = co_await qorCleanup([this] {
        stateFlags &= ~kStateIntroFlag;
        if (QorObjSeq* part = getObjSeq(getCharacter())) part->sleeping = 0;
    });
    const bool hold = a.holdUntilReleased;
    bodyFlags &= static_cast<uint8_t>(~kBodyIntro);
    movement().flags |= kMoveFriction;
    visible = 1;
    // Onto the first row, from the body's own upward, that is not plain solid.
    const QorVec3 p = getPosition();
    for (float b = 0.0f; b < kSnapReach; b += kRow) {
        // Cuts the height down to a row edge: from y 37 the first try is 32, the next (37 + 16 =
        // 53) is 48.
        const float y = std::trunc((p.y + b) / kRow) * kRow;
        // An exact comparison: a solid chip that carries any further attribute bit is accepted as
        // a place to stand.
        if (getMapChipAttr(p.x, y) == kCellSolid) continue;
        setPosition(QorVec3(p.x, y, 0.0f));
        if ((getFootCellFlags() & kCellSolid) != 0) movement().flags |= kMoveOnGround;
        else movement().flags &= ~kMoveOnGround;
        break;
    }
    playCharacterAnim(hashName("pose1"));
    if (QorObjSeq* part = getObjSeq(getCharacter())) part->sleeping = 1;
    if (!hold) {
        co_await waitFrames(30.0f);
    } else {
        while ((stateFlags & kStateIntroFlag) != 0) co_await qorNextFrame();
    }
    changeAction(kActionIntro);
    co_return;
}

// Plays the entrance pose with each character's voices, then returns to standing. The cleanup
// reports the intro as over and hides the fire part even when the action is interrupted, so an
// event waiting on the bit is not left hanging.
QorCo cBody::coActionIntro(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        setObjSeqVisible(false, kPumbleFirePart);
        bodyFlags |= kBodyIntro;
    });
    const uint32_t character = getCharacter();
    playCharacterAnim(hashName("pose1"));
    if (character == kPalvena) playVoice(0xb00ae774u, 0x8001);
    if (character == kOrvick) playVoice(0x36a1b487u, 0x8001);
    struct Timed {
        float frames;
        uint32_t cue;
    };
    Timed timed{0.0f, 0};
    if (isSwordUser(character)) timed = {27.0f, 0x74232198u};
    else if (character == kLuvira) timed = {27.0f, 0xbdda9162u};
    else if (character == kTemrick) timed = {17.0f, 0x885068d8u};
    else if (character == kDrevan) timed = {13.0f, 0xf313320fu};
    // A cue of 0 means no timed voice, and such a character goes on without the wait.
    if (timed.cue != 0) {
        co_await waitFrames(timed.frames);
        playVoice(timed.cue, 0x8001);
    }
    if (character == kPumble) {
        co_await waitFrames(24.0f);
        playVoice(0x62aa72cbu, 0x8003);
        playVoice(0x62abbb0fu, 0x8004);
        playVoice(0x62a9e9a6u, 0x8001);
        co_await waitFrames(26.0f);
        showPumbleIntroFire();
    }
    while (!isCharacterAnimEnded()) co_await qorNextFrame();
    changeAction(kActionStay);
    co_return;
}

// Drops any charge, plays the closing pose and reports its end through the cleanup's bit. Unlike
// the intro it does not ask for standing; leaveTakenAction does that for an event that goes on
// afterwards.
QorCo cBody::coActionOutro(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { bodyFlags |= kBodyOutro; });
    const uint32_t character = getCharacter();
    bodyFlags &= static_cast<uint8_t>(~kBodyOutro);
    actionFlags &= ~kActionFlagChargeFull;
    chargeRecord = nullptr;
    chargeTime = 0.0f;
    endMask();
    stateFlags |= 0x400u;
    movement().flags |= kMoveFriction;
    playCharacterAnim(hashName("pose3"));
    if (character == kDrevan) playVoice(0x22316531u, 0x8001);
    if (character == kPalvena) playVoice(0xdf291a96u, 0x8001);
    if (character == kOrvick) playVoice(0x65bfe7a9u, 0x8001);
    if (character == kPumble) {
        playVoice(0x91c8a5edu, 0x8003);
        playVoice(0x91c9ee31u, 0x8004);
        playVoice(0x91c81cc8u, 0x8001);
    }
    if (isSwordUser(character)) {
        co_await waitFrames(25.0f);
        playVoice(0xa34154bau, 0x8001);
    } else if (character == kLuvira) {
        co_await waitFrames(30.0f);
        playVoice(0xecf8c484u, 0x8001);
    } else if (character == kTemrick) {
        co_await waitFrames(12.0f);
        playVoice(0xb76f251fu, 0x8003);
    }
    while (!isCharacterAnimEnded()) co_await qorNextFrame();
    // Holds the finished pose for 30 more frames before the end is reported.
    co_await waitFrames(30.0f);
    co_return;
}

// Throws the body sideways at a fixed speed for the time the distance needs, then brakes it to a
// halt. At speed 4 and distance 80 that is 20 frames before the brake sets in.
QorCo cBody::coActionDemoBlowAway(QorCoArgscoActionDemoBlowAway& a) {
    auto cleanup = co_await qorCleanup([this] {
        stateFlags &= ~kStateBlownAway;
        motion.stopMove(QorObjMotion::kPositionX);
    });
    const BlowAwayArgs args = a.args;
    // Without a speed the body never covers the distance: it does not wait for it either.
    const float waitTime = args.speedX != 0.0f ? std::fabs(args.distance / args.speedX) : 0.0f;
    // The brake works against the movement whatever sign decel has: speed -4 with decel 0.5 gives
    // +0.5.
    const float brake = -(std::fabs(args.decel) * signOf(args.speedX));
    movement().flags &= ~kMoveFriction;
    playCharacterAnim(hashName("demo_down"));
    movement().directionFlags = args.dirFlags;
    setSpeed(0, args.speedX, QorObjMotion::kNeverEnds);
    co_await waitFrames(waitTime);
    if (brake != 0.0f) {
        setSpeedAccel(0, hasSpeed(0) ? getSpeed(0) : 0.0f, brake, QorObjMotion::kNeverEnds);
        for (;;) {
            const float v = hasSpeed(0) ? getSpeed(0) : 0.0f;
            // Ends as soon as the speed reaches zero or changes sign, since the endless
            // acceleration would otherwise push the body back the way it came. A move that is gone
            // reads as 0 and ends it too.
            if (!(args.speedX > 0.0f ? v > 0.0f : v < 0.0f)) break;
            co_await qorNextFrame();
        }
    }
    co_return;
}

// Stops the body where it is and holds the action open with an endless loop; it lasts until
// another action replaces it.
QorCo cBody::coActionDemoPlaySeq(QorCoArgscoActionDemoPlaySeq& a) {
    motion.stopPositionMoves();
    playCharacterAnim(a.label);
    for (;;) co_await qorNextFrame();
    co_return;
}

} // namespace PlBase
