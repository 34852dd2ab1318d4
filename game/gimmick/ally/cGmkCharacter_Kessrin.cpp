/*
 * Plays the boss-finish actions of up to two allies, one in each slot of a static pair. A queue
 * method wraps a typed command, startQueuedCommand() turns the type into a coroutine, and the
 * coroutine runs until it calls returnToStanding(). The instance index chosen at creation decides
 * which player's input is read, which way the ally faces and whether it leads the rush. The
 * charging actions enter the ally in its player's work list and rely on a cleanup object to take
 * it out again. actionNumber is shared state: the boss-11 charge polls it, so outside code can
 * move that action on.
 */
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/event/effects/cEff_QuickSlash.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/gimmick/ally/AllySoundCues.h"
#include "game/player/PlayerSheetGetters.h"

namespace GmkAlly {

namespace {

// Every index but 1 lands on slot 0, so -1 or 5 reaches the first ally rather than running past
// the array. instanceIndex() applies the same rule to the creation word, which keeps slot and
// player in agreement.
cAllySlot<cGmkCharacter_Kessrin>& slot(int32_t index) {
    static cAllySlot<cGmkCharacter_Kessrin> slots[cGmkCharacter_Kessrin::kInstanceCount];
    return slots[index == 1 ? 1 : 0];
}

constexpr uint32_t kSecondPlayerCharacter = 7;
constexpr float kJumpRise = 64.0f;
constexpr float kJumpRiseFrames = 35.0f;
constexpr float kSlashDelay = 25.0f;
constexpr float kSlashHold = 4.0f;
// The fall is longer than the rise: 64 up and 96 down leave the ally 32 from its starting height,
// on the falling side.
constexpr float kFall = -96.0f;
constexpr float kFallFrames = 60.0f;

struct Labels {
    uint32_t standby = hashName("demo_standby");
    uint32_t charge[3] = {hashName("demo_charge1"), hashName("demo_charge2"), hashName("demo_charge3")};
    uint32_t full = hashName("demo_chargefull");
    uint32_t walk = hashName("walk");
    uint32_t rush = hashName("demo_epfinal_rush");
    uint32_t standBack = hashName("demo_stand_back");
    uint32_t jump = hashName("demo_Bs11_jump");
    uint32_t jumpSlash = hashName("demo_Bs11_jumpslash");
    uint32_t jumpCharge = hashName("demo_Bs11_jumpcharge");
};
// The names are hashed once, on the first call, and the per-frame loops then compare ready
// numbers.
const Labels& labels() {
    static const Labels table;
    return table;
}

// Indexed by phase - 1, as are the charge labels and kCueFrames, so these tables must keep the
// same length and order.
void (*const kChargeCues[3])(cWork&) = {playSoundCueSet1C, playSoundCueSet2D, playSoundCueSet3B};

}  // namespace

// Each of these constructors stamps the type number that startQueuedCommand() switches on. A new
// command needs its enum value, its constructor and its case there; without the case it falls
// through to the base.
cCommand_Kessrin_Bs11_ChargeSlash::cCommand_Kessrin_Bs11_ChargeSlash()
    : cCommand_Base(cGmkCharacter_Kessrin::kCommandBs11ChargeSlash) {}
cCommand_Kessrin_Bs11_RushSlash::cCommand_Kessrin_Bs11_RushSlash()
    : cCommand_Base(cGmkCharacter_Kessrin::kCommandBs11RushSlash) {}
cCommand_Kessrin_Bs11_JumpLastSlash::cCommand_Kessrin_Bs11_JumpLastSlash(cWork* boss)
    : cCommand_Base(cGmkCharacter_Kessrin::kCommandBs11JumpLastSlash), target(boss) {}
cCommand_Kessrin_Bs12_ChargeSlash::cCommand_Kessrin_Bs12_ChargeSlash()
    : cCommand_Base(cGmkCharacter_Kessrin::kCommandBs12ChargeSlash) {}
cCommand_Kessrin_Bs12_ChargeSlash_InputWait::cCommand_Kessrin_Bs12_ChargeSlash_InputWait()
    : cCommand_Base(cGmkCharacter_Kessrin::kCommandBs12ChargeSlashInputWait) {}

// Work word 0 picks the slot, so a second create() with the same word installs into the slot
// already used by the first.
cGmkCharacter_Kessrin* cGmkCharacter_Kessrin::create(const cCreateParam& param) {
    return slot(param.work[0]).install(QorTSharedPointer<cGmkCharacter_Kessrin>(new cGmkCharacter_Kessrin(param)));
}

cGmkCharacter_Kessrin* cGmkCharacter_Kessrin::getInstance(int32_t index) { return slot(index).get(); }

void cGmkCharacter_Kessrin::destroyInstance(int32_t index) { slot(index).destroy(); }

// Both solid boxes are registered but switched off, so slots 0 and 1 exist before anything tries
// to activate them.
cGmkCharacter_Kessrin::cGmkCharacter_Kessrin(const cCreateParam& param) : cGmkCharacter_Base(param) {
    addObjAdjust(kSolidBoxA.box, kSolidBoxA.flags, 0);
    addObjAdjust(kSolidBoxB.box, kSolidBoxB.flags, 1);
    setObjAdjustActive(false, 0);
    setObjAdjustActive(false, 1);
}

cGmkCharacter_Kessrin::~cGmkCharacter_Kessrin() = default;

// The id also selects the walking speed through walkSpeed(), so the second ally walks at the speed
// of character 7 and the first at that of character 0.
uint32_t cGmkCharacter_Kessrin::getCharacterId() { return instanceIndex() == 1 ? kSecondPlayerCharacter : 0u; }

float cGmkCharacter_Kessrin::walkSpeed() { return getCharacterWalkSpeed(getCharacterId()); }

// Having nothing queued counts as success. Types not listed here go to the base, which must stay
// the default branch for the shared commands to keep working.
bool cGmkCharacter_Kessrin::startQueuedCommand() {
    const cCommand_Base::SPtr command = queuedCommand;
    if (command.get() == nullptr) return true;
    switch (command->type) {
        case kCommandBs11ChargeSlash: return startAction<&cGmkCharacter_Kessrin::coAction_Bs11_ChargeSlash>(command);
        case kCommandBs11RushSlash: return startAction<&cGmkCharacter_Kessrin::coAction_Bs11_RushSlash>(command);
        case kCommandBs11JumpLastSlash: return startAction<&cGmkCharacter_Kessrin::coAction_Bs11_JumpLastSlash>(command);
        case kCommandBs12ChargeSlash: return startAction<&cGmkCharacter_Kessrin::coAction_Bs12_ChargeSlash>(command);
        case kCommandBs12ChargeSlashInputWait:
            return startAction<&cGmkCharacter_Kessrin::coAction_Bs12_ChargeSlash_InputWait>(command);
        default: return cGmkCharacter_Base::startQueuedCommand();
    }
}

void cGmkCharacter_Kessrin::queueBs11ChargeSlashCommand() { queueCommand(new cCommand_Kessrin_Bs11_ChargeSlash()); }
void cGmkCharacter_Kessrin::queueBs11RushSlashCommand() { queueCommand(new cCommand_Kessrin_Bs11_RushSlash()); }
// The target is stored as a weak pointer, so the command does not keep the boss alive; the action
// has to check it again when the blow lands.
void cGmkCharacter_Kessrin::queueBs11JumpLastSlashCommand(cWork* target) {
    queueCommand(new cCommand_Kessrin_Bs11_JumpLastSlash(target));
}
void cGmkCharacter_Kessrin::queueBs12ChargeSlashCommand() { queueCommand(new cCommand_Kessrin_Bs12_ChargeSlash()); }
void cGmkCharacter_Kessrin::queueBs12ChargeSlashInputWaitCommand() {
    queueCommand(new cCommand_Kessrin_Bs12_ChargeSlash_InputWait());
}

// Two stages in one coroutine. In the first the ally walks while input is ready and charges
// through three phases while it is not; in the second it holds the full charge until the button is
// let go. The ally stays in its player's work list through both.
QorCo cGmkCharacter_Kessrin::coAction_Bs11_ChargeSlash(QorCoArgsAction&) {
    const uint32_t player = instanceIndex();
    actionNumber = kActionCharging;
    addWorkToList(this, player);
    // Tied to the coroutine's lifetime, so the entry is removed at the normal end and also if the
    // action is dropped halfway. Leaving it out would keep the ally listed after it stopped
    // charging.
    auto cleanup = co_await qorCleanup([this, player] { removeWorkFromList(this, player); });
    float phaseTimer = 0.0f;
    float cueTimer = 0.0f;
    int phase = 0;
    // Steered from outside too: any other action number skips to the full charge.
    while (actionNumber == kActionCharging) {
        uint32_t wanted = labels().standby;
        const bool steering = isInputReadyForWork(this, player);
        // Any frame with ready input throws the charge away: phase 0 makes the next frame without
        // input begin again at the first phase.
        if (steering) {
            phaseTimer = 0.0f;
            phase = 0;
        } else {
            const float dt = getDeltaTime();
            phaseTimer -= dt;
            cueTimer -= dt;
            // The timers are loaded after the subtraction above, so the opening frame takes
            // nothing off the first phase. The zero cue timer makes the first cue sound at once.
            if (phase == 0) {
                phaseTimer = kPhaseFrames[0];
                cueTimer = 0.0f;
                phase = 1;
            }
            if (phase >= 1 && phase <= 3) {
                wanted = labels().charge[phase - 1];
                // phase has not been raised yet, so kPhaseFrames[phase] is the length of the
                // following phase: leaving phase 1 loads entry 1, 112 frames. At one unit a frame
                // the phases last 116, 112 and 120, 348 in all. The end of phase 3 sounds the
                // completion cue and loads nothing.
                if (phaseTimer <= 0.0f) {
                    if (phase == 3) {
                        playSoundCueSet1D(*this);
                    } else {
                        phaseTimer = kPhaseFrames[phase];
                        cueTimer = 0.0f;
                    }
                    ++phase;
                }
            }
            // Tested after the phase step, so a new phase sounds its own cue in the frame it
            // begins. Phase 1 sounds at 0, 29, 58 and 87; at 116 phase 2 takes over. The upper
            // bound keeps phase 4 from reading past the tables.
            if (phase >= 1 && phase <= 3 && cueTimer <= 0.0f) {
                cueTimer = kCueFrames[phase - 1];
                kChargeCues[phase - 1](*this);
            }
            if (phase == 4) break;
        }
        if (phaseTimer <= 0.0f && steering) {
            // Walking keeps the body within kWalkLimit of the camera's x.
            float speed = getStickAxisForWork(this, 0, player) * walkSpeed();
            QorVec3 camera;
            getCameraPosition(camera);
            // The middle of the body in x; half the width is added or taken away below to get the
            // side that leads the walk.
            const float edge = getPosition().x + movement().body.anchorX * movement().body.width;
            if (speed > 0.0f) {
                const float v = camera.x + kWalkLimit - (edge + movement().body.width * 0.5f);
                // v is negative once the right side is past the limit, and the excess comes off
                // the speed. With the camera at 200 the limit is 328; a side at 330 gives v = -2,
                // which turns a speed of 2 into 0. The left side mirrors this.
                if (v < 0.0f) speed += v;
            } else if (speed < 0.0f) {
                const float v = camera.x - kWalkLimit - (edge - movement().body.width * 0.5f);
                if (v > 0.0f) speed += v;
            }
            // The speed is set without an end, so it would carry on after the input stops; the
            // other branch has to stop it.
            setSpeed(QorObjMotion::kPositionX, speed, QorObjMotion::kNeverEnds);
            movement().directionFlags = speed < 0.0f ? 1u : 0u;
            wanted = labels().walk;
        } else {
            motion.stopMove(QorObjMotion::kPositionX);
        }
        // This runs every frame, so the sequence is started only when the wanted label differs
        // from the one showing.
        if (getObjSeqLabel(kBodyPart) != wanted) playObjSeq(wanted, kBodyPart);
        co_await qorNextFrame();
    }

    // Reached when the third phase runs out or when actionNumber was changed from outside. In the
    // second case the ally may still be walking, so the move is stopped before the full-charge
    // pose.
    motion.stopPositionMoves();
    stopMagicalPowerAura();
    actionNumber = kActionFullCharge;
    playObjSeq(labels().full, kBodyPart);
    // Bit 0 is the flag that walking with negative speed sets, so the first ally ends up facing
    // left and the second right, however they walked before.
    movement().directionFlags = player == 0 ? 1u : 0u;
    // Waits for a release, not for a button that is merely up. Held at the start, letting go is
    // enough; otherwise it must go down first, so the samples up, down, up end the wait at the
    // third. A changed actionNumber ends it too.
    bool held = isButtonHeldForWork(this, kReleaseButton, player);
    for (;;) {
        const bool now = isButtonHeldForWork(this, kReleaseButton, player);
        if (actionNumber != kActionFullCharge || (held && !now)) break;
        held = now;
        co_await qorNextFrame();
    }
    // The stay number stands for one frame before returnToStanding(), so code that polls
    // actionNumber can see that the charge was released.
    actionNumber = kActionStay;
    co_await qorNextFrame();
    returnToStanding();
    co_return;
}

// Both allies run this for the same 120 frames, but the screen effect belongs to the first alone;
// for the second the weak pointer stays empty and the end requests do nothing.
QorCo cGmkCharacter_Kessrin::coAction_Bs11_RushSlash(QorCoArgsAction&) {
    actionNumber = kActionRushSlash;
    playObjSeq(labels().rush, kBodyPart);
    const bool lead = instanceIndex() == 0;
    FinalEffects::cEff_QuickSlash::WPtr slash;
    // The lambda refers to slash, so slash must be declared first in order to outlive it. It asks
    // the effect to end even if the rush is cut short; after a normal finish it merely writes the
    // same value again.
    auto cleanup = co_await qorCleanup([&slash] {
        if (FinalEffects::cEff_QuickSlash* shown = slash.get()) shown->end = 1;
    });
    if (lead) {
        FinalEffects::QuickSlashParams p;
        getCameraPosition(p.position);
        p.renderPass = 20;
        slash = FinalEffects::cEff_QuickSlash::create(p);
    }
    float timer = kRushFrames;
    float cueTimer = 0.0f;
    for (;;) {
        const float dt = getDeltaTime();
        timer -= dt;
        // The end is tested before the cue. At one unit a frame the cues fall on passes 1, 21, 41,
        // 61, 81 and 101, and pass 120 ends the rush.
        if (timer <= 0.0f) {
            playObjSeq(labels().standBack, kBodyPart);
            if (FinalEffects::cEff_QuickSlash* shown = slash.get()) shown->end = 1;
            returnToStanding();
            co_return;
        }
        // Only the first sword user sounds and shakes the pads; the second rushes in step.
        if (lead) {
            cueTimer -= dt;
            if (cueTimer <= 0.0f) {
                cueTimer = kRushCueFrames;
                playSoundCueSet4D(*this);
                requestVibration({1.0f, 16.0f, 1, 0, kAlivePlayers});
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Rise, pause, blow, short hold, fall. The rise is awaited through its motion track, so the delay
// before the blow counts from the top of the jump and not from the take-off.
QorCo cGmkCharacter_Kessrin::coAction_Bs11_JumpLastSlash(QorCoArgsAction& args) {
    const cCommand_Kessrin_Bs11_JumpLastSlash* command = commandOf<cCommand_Kessrin_Bs11_JumpLastSlash>(args);
    actionNumber = kActionJumpLastSlash;
    playObjSeq(labels().jump, kBodyPart);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, kJumpRise, kJumpRiseFrames);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kSlashDelay);
    // A missing command, a boss that is gone or a target of another type skips the notice, and the
    // slash still plays. The bit is or-ed in, leaving the boss's other event flags alone, and is
    // set in the same frame as the sound and the slash pose.
    if (command != nullptr) {
        if (auto* boss = dynamic_cast<cBs11_Base*>(command->target.get())) boss->eventFlags |= kFinishingBlowBit;
    }
    playSoundCueSet6(*this);
    requestVibration({1.0f, 6.0f, 1, 0, kAlivePlayers});
    playObjSeq(labels().jumpSlash, kBodyPart);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kSlashHold);
    // The fall goes on while the ally stands.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, kFall, kFallFrames);
    returnToStanding();
    co_return;
}

// Runs on time alone: neither input nor actionNumber shortens it. At one unit a frame the charge
// cue sounds on passes 1, 31, 61, 91, 121 and 151. Pass 180 returns before the cue test, so the
// completion sound is heard without a charge cue over it.
QorCo cGmkCharacter_Kessrin::coAction_Bs12_ChargeSlash(QorCoArgsAction&) {
    const uint32_t player = instanceIndex();
    actionNumber = kActionCharging;
    addWorkToList(this, player);
    auto cleanup = co_await qorCleanup([this, player] { removeWorkFromList(this, player); });
    float elapsed = 0.0f;
    float cueTimer = 0.0f;
    for (;;) {
        const float dt = getDeltaTime();
        elapsed += dt;
        cueTimer -= dt;
        if (elapsed >= kBs12ChargeFrames) {
            playSoundCueSet1D(*this);
            returnToStanding();
            co_return;
        }
        if (cueTimer <= 0.0f) {
            cueTimer = kBs12CueFrames;
            playSoundCueSet3B(*this);
        }
        if (getObjSeqLabel(kBodyPart) != labels().jumpCharge) playObjSeq(labels().jumpCharge, kBodyPart);
        co_await qorNextFrame();
    }
    co_return;
}

// Has no time limit and starts no sequence, so the pose left by the previous action stays until
// the release. Only a held-then-up pair of samples ends the loop from within.
QorCo cGmkCharacter_Kessrin::coAction_Bs12_ChargeSlash_InputWait(QorCoArgsAction&) {
    const uint32_t player = instanceIndex();
    actionNumber = kActionCharging;
    addWorkToList(this, player);
    auto cleanup = co_await qorCleanup([this, player] { removeWorkFromList(this, player); });
    // A button not held at the start must first be pressed.
    bool held = isButtonHeldForWork(this, kReleaseButton, player);
    for (;;) {
        const bool now = isButtonHeldForWork(this, kReleaseButton, player);
        if (held && !now) {
            returnToStanding();
            co_return;
        }
        held = now;
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace GmkAlly

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Kessrin, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Kessrin")
QOR_DEFINE_DTI(GmkAlly::cCommand_Kessrin_Bs11_ChargeSlash, GmkAlly::cCommand_Base, "cCommand_Kessrin_Bs11_ChargeSlash")
QOR_DEFINE_DTI(GmkAlly::cCommand_Kessrin_Bs11_RushSlash, GmkAlly::cCommand_Base, "cCommand_Kessrin_Bs11_RushSlash")
QOR_DEFINE_DTI(GmkAlly::cCommand_Kessrin_Bs11_JumpLastSlash, GmkAlly::cCommand_Base,
               "cCommand_Kessrin_Bs11_JumpLastSlash")
QOR_DEFINE_DTI(GmkAlly::cCommand_Kessrin_Bs12_ChargeSlash, GmkAlly::cCommand_Base, "cCommand_Kessrin_Bs12_ChargeSlash")
QOR_DEFINE_DTI(GmkAlly::cCommand_Kessrin_Bs12_ChargeSlash_InputWait, GmkAlly::cCommand_Base,
               "cCommand_Kessrin_Bs12_ChargeSlash_InputWait")
