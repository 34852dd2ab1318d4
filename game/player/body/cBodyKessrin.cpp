// The sword user's actions (Kessrin and his second form): the three-step slash, the enhanced
// air attack, the rolling slash, the charge attack, and the chain weight, the talisman and the
// mask.
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/PostureLabels.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"

namespace PlBase {

namespace {

// Both part keys lie in the range 32 to 42 that applyCharacter hides.
constexpr uint32_t kPartEffect = 35;
constexpr uint32_t kPartExplosion = 42;
constexpr uint32_t kBank = 0x8001u;
constexpr uint32_t kBank3 = 0x8003u;
// Set by tryActionDoubleJump when the jump's own pose takes over. Actions that honour it stop
// drawing their posture, so each clears it at its start.
constexpr uint32_t kStateDoubleJumpBits = 0x8;
constexpr uint32_t kTalismanKey = 0;
// Index of the attack record that applyAttackTable fills with the talisman's power; the two must
// agree.
constexpr uint32_t kTalismanRecord = 7;
constexpr float kMaskFrames = 630.0f;

// Reads kKessrin's sheet even when the second form is played, so both share the same timings.
float kessrinItem(const char* item) { return getCharacterSheetValue(kKessrin, hashName(item)); }

struct PhaseTimes {
    float lead, active, recover;
};

// Builds three item names from one prefix: "通常攻撃" gives "通常攻撃:予兆時間", "通常攻撃:攻撃時間" and "通常攻撃:戻り時間",
// for the lead-in, the active part and the recovery.
PhaseTimes kessrinTimes(const char* prefix) {
    const std::string p(prefix);
    return {kessrinItem((p + ":予兆時間").c_str()), kessrinItem((p + ":攻撃時間").c_str()),
            kessrinItem((p + ":戻り時間").c_str())};
}

}  // namespace

// Maps an action id to the coroutine that plays it. Returning false refuses the action, as when
// weapon points are lacking or the id isn't one of the sword user's.
bool cBody::startKessrinAction(uint32_t id) {
    switch (id) {
    case kActionAttack:
        // The order of the tests decides the attack. On the floor it is the slash; in the air the
        // enhanced user rolls with the mask on and the stick not held down, and uses the other air
        // attack otherwise. Without the enhancement the slash serves in the air too.
        if (isOnFloor()) return startCharacterAction<&cBody::coActionKessrinAttack>();
        if (isKessrinEnhanced() && isMaskActive() && stickY >= 0.0f)
            return startCharacterAction<&cBody::coActionKessrinAirRollingAttack>();
        if (isKessrinEnhanced()) return startCharacterAction<&cBody::coActionKessrinAnotherAirAttack>();
        return startCharacterAction<&cBody::coActionKessrinAttack>();
    case kActionChargeAttack: return startCharacterAction<&cBody::coActionKessrinChargeAttack>();
    case kActionSubWeapon1:
        if (!consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionKessrinSubWeapon00>();
    case kActionSubWeapon2:
        // The living talisman is tested before the points are consumed, so a refused throw costs
        // nothing. The mask below follows the same order.
        if (isShellAlive(kTalismanKey) || !consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionKessrinSubWeapon01>();
    case kActionSubWeapon3:
        if (!isOnFloor() || isMaskActive() || !consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionKessrinSubWeapon02>();
    default: return false;
    }
}

// Derives the posture from the label of the animation now playing. A new squatting or airborne
// animation must therefore be added to the matching list, or it won't be recognised as such.
uint32_t cBody::getKessrinPostureKind() const {
    static const uint32_t squat[] = {hashName("attack_squat0"), hashName("attack_squat1"), hashName("attack_squat2"),
                                     hashName("crush_squat1"), hashName("crush_squat2")};
    static const uint32_t air[] = {hashName("attack_jump0"), hashName("attack_jump1"), hashName("weapon1_jump0"),
                                   hashName("weapon1_jump1"), hashName("weapon2_jump0"), hashName("weapon2_jump1"),
                                   hashName("Wjump_forward"), hashName("charge_jump0"), hashName("charge_jump1"),
                                   hashName("weapon1_jump1_S"), hashName("rolling_slash"), hashName("crush0"), hashName("crush1")};
    return postureKindOf(getObjSeqLabel(getCharacter()), squat, air);
}

uint32_t cBody::getKessrinTalismanFalloffHits() {
    return getParamValueInt(getPlayerSheetHash(kKessrin), hashName("滅魂符:低火力になりはじめるヒット数"));
}

// Performs the one double jump allowed until kStateDoubleJumpUsed is cleared. Attacks call it
// every frame; it does nothing unless the body is in the air, may dash and has a buffered jump
// press.
bool cBody::tryActionDoubleJump(bool forwardPose) {
    if (isOnFloor() || !canDash() || (stateFlags & kStateDoubleJumpUsed) != 0 || !(buttonBuffer[kJump] > 0.0f))
        return false;
    // Consumed only after all conditions hold, so a press refused now stays buffered and may still
    // succeed on a later frame.
    buttonBuffer[kJump] = 0.0f;
    playVoice(0xa91fa043u, kBank);
    stateFlags |= kStateJump | kStateDoubleJumpUsed;
    launch(stickX, getDoubleJumpSpeed(), true);
    // With false the attack keeps its own pose during the jump, as the roll and the talisman throw
    // do.
    if (forwardPose) {
        // The jump's own pose takes over: the action stops drawing its posture.
        playCharacterAnim(hashName("Wjump_forward"));
        stateFlags |= kStateDoubleJumpBits;
    }
    return true;
}

// Runs up to three slashes in one coroutine. The state in KessrinSlashes tells which slash is
// playing, its phase (0 lead-in, 1 active, 2 recovery) and which follow-ups were asked for; each
// slash has a frame function that returns true once another action has taken over.
QorCo cBody::coActionKessrinAttack(QorTask::QorCoArgs&) {
    // The first step and the non-enhanced jump attack, then the second and third slashes.
    auto cleanup = co_await qorCleanup([this] {
        playObjSeq(hashName("hidden"), kPartEffect);
        setObjSeqVisible(false, kPartEffect);
    });
    KessrinSlashes s;
    setSlashTimes(s, "通常攻撃");
    // Taken once before the loop: a later landing must not change how the attack began.
    const bool startedInAir = !isOnFloor();
    turnToStick();
    for (;;) {
        if (s.step == kFirstSlash) {
            updateAttackPosture(s.phase == 0, startedInAir);
            if (isOnFloor()) stateFlags &= ~kStateRun;
        } else {
            updateActionPhysics();
        }
        s.grounded = isOnFloor();
        // Follow-ups are open just to the enhanced user, standing on the floor and past the
        // lead-in. A press during the lead-in isn't consumed and counts in the next phase if the
        // buffer still holds it.
        const bool mayRequest =
            isKessrinEnhanced() && s.grounded && s.phase >= 1 && (stateFlags & kStateSquat) == 0;
        // Each slash needs a press of its own. One during the first asks for the second, one
        // during the second asks for the third.
        if (s.step != kThirdSlash && mayRequest && buttonBuffer[kAttack] > 0.0f) {
            buttonBuffer[kAttack] = 0.0f;
            (s.step == kFirstSlash ? s.secondRequested : s.thirdRequested) = true;
        }
        // The third slash has no successor, so here the sub-weapon button is watched instead of
        // the attack button.
        if (s.step == kThirdSlash && mayRequest && buttonBuffer[kSubWeapon] > 0.0f) {
            buttonBuffer[kSubWeapon] = 0.0f;
            s.subWeaponRequested = true;
        }

        // A slash that hands on to the next one lets it run at once in the same frame.
        if (s.step == kFirstSlash && firstSlashFrame(s)) co_return;
        // beginSlash changes the step, so the tests must stand in slash order. The new slash then
        // shows its first pose with elapsed at 0 in this frame; in another order it would wait for
        // the next one.
        if (s.step == kSecondSlash && secondSlashFrame(s)) co_return;
        if (s.step == kThirdSlash && thirdSlashFrame(s)) co_return;
        s.elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

void cBody::setSlashTimes(KessrinSlashes& s, const char* prefix) {
    const PhaseTimes t = kessrinTimes(prefix);
    s.lead = t.lead;
    s.active = t.active;
    s.recover = t.recover;
}

// Starts the next slash from its lead-in with its own timings. The request flags are left alone.
void cBody::beginSlash(KessrinSlashes& s, KessrinSlash step, const char* prefix) {
    setSlashTimes(s, prefix);
    s.step = step;
    s.phase = 0;
    s.elapsed = 0.0f;
}

// Plays one frame of the first slash. With a lead-in of 4 and a time step of 1, the lead pose is
// drawn at 0, 1, 2, 3 and 4; elapsed then restarts, and the active pose is first drawn at 1.
bool cBody::firstSlashFrame(KessrinSlashes& s) {
    if (s.phase == 0) {
        playPostureAnim(hashName("attack_stand0"), hashName("attack_squat0"), hashName("attack_jump0"),
                        hashName("attack_up0"), hashName("attack_down0"), s.elapsed);
        if (s.elapsed >= s.lead) {
            // The facing can still be corrected at the moment of the blow, but not in the air.
            if (s.grounded) turnToStick();
            playVoice(0xb0ab9253u, kBank);
            s.phase = 1;
            s.elapsed = 0.0f;
        }
    } else if (s.phase == 1) {
        playPostureAnim(hashName("attack_stand1"), hashName("attack_squat1"), hashName("attack_jump1"),
                        hashName("attack_up1"), hashName("attack_down1"), s.elapsed);
        if (s.elapsed >= s.active) {
            s.phase = 2;
            s.elapsed = 0.0f;
        }
    } else if (s.secondRequested && (stateFlags & kStateSquat) == 0 && s.grounded && stickY >= 0.0f) {
        beginSlash(s, kSecondSlash, "3段斬り:2段目");
    } else {
        // In the air no recovery pose is drawn and the active jump pose simply stays.
        if (s.grounded)
            playPostureAnim(hashName("attack_stand2"), hashName("attack_squat2"), hashName("attack_jump1"),
                            hashName("attack_up2"), hashName("attack_down2"), s.elapsed);
        if (s.elapsed >= s.recover) {
            changeAction(kActionStay);
            return true;
        }
    }
    return false;
}

// Same phases as the first slash. The stand label is also passed for squatting and jumping; stairs
// up and down have their own.
bool cBody::secondSlashFrame(KessrinSlashes& s) {
    if (s.phase == 0) {
        playPostureAnim(hashName("2dan_stand0"), hashName("2dan_stand0"), hashName("2dan_stand0"), hashName("2dan_up0"),
                        hashName("2dan_down0"), s.elapsed);
        if (s.elapsed >= s.lead) {
            turnToStick();
            playVoice(0xaab8e420u, kBank);
            s.phase = 1;
            s.elapsed = 0.0f;
        }
    } else if (s.phase == 1) {
        playPostureAnim(hashName("2dan_stand1"), hashName("2dan_stand1"), hashName("2dan_stand1"), hashName("2dan_up1"),
                        hashName("2dan_down1"), s.elapsed);
        if (s.elapsed >= s.active) {
            s.phase = 2;
            s.elapsed = 0.0f;
        }
    } else if (s.thirdRequested && s.grounded && stickY >= 0.0f) {
        beginSlash(s, kThirdSlash, "3段斬り:3段目");
    } else if (s.elapsed >= s.recover) {
        // A third press with the stick held down starts a new attack, squatting.
        changeAction(s.thirdRequested && stickY < 0.0f ? kActionAttack : kActionStay);
        return true;
    }
    return false;
}

// The last slash, with a separate effect part alongside the body animation. Its recovery can be
// cut short by a sub weapon.
bool cBody::thirdSlashFrame(KessrinSlashes& s) {
    if (s.phase == 0) {
        playPostureAnim(hashName("3dan_stand0"), hashName("3dan_stand0"), hashName("3dan_stand0"), hashName("3dan_up0"),
                        hashName("3dan_down0"), s.elapsed);
        if (s.elapsed >= s.lead) {
            turnToStick();
            playVoice(0xc247fdb1u, kBank);
            setObjSeqVisible(true, kPartEffect);
            s.phase = 1;
            s.elapsed = 0.0f;
        }
    } else if (s.phase == 1) {
        playPostureAnim(hashName("3dan_stand1"), hashName("3dan_stand1"), hashName("3dan_stand1"), hashName("3dan_up1"),
                        hashName("3dan_down1"), s.elapsed);
        // Comparing labels starts the effect once. Without the test it would be started anew on
        // every active frame.
        if (getObjSeqLabel(kPartEffect) != hashName("3dan_eff"))
            playObjSeqEx(hashName("3dan_eff"), true, kPartEffect, s.elapsed);
        if (s.elapsed >= s.active) {
            // The hidden sequence also replaces the label, so the comparison above will start the
            // effect again for a later slash.
            playObjSeq(hashName("hidden"), kPartEffect);
            setObjSeqVisible(false, kPartEffect);
            s.phase = 2;
            s.elapsed = 0.0f;
        }
    } else {
        if (s.subWeaponRequested && s.grounded) {
            // Selection 2, for instance, gives kActionSubWeapon1 + 1. If changeAction refuses, the
            // request stays set and is tried again each frame until the recovery ends.
            const uint32_t n = getCharacterSubWeapon(getCharacter());
            // A selection outside the sword user's three finds no action to start.
            if (n >= 1 && n <= 3 && changeAction(kActionSubWeapon1 + n - 1)) return true;
        }
        if (s.elapsed >= s.recover) {
            changeAction(kActionStay);
            return true;
        }
    }
    return false;
}

// The enhanced user's blow in the air. Phase 0 is the lead-in, 1 the blow with its effect, 2 the
// rest of the active time and 3 the recovery.
QorCo cBody::coActionKessrinAnotherAirAttack(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { setObjSeqVisible(false, kPartEffect); });
    const PhaseTimes t = kessrinTimes("強化空中攻撃");
    stateFlags &= ~kStateDoubleJumpBits;
    turnToStick();
    uint32_t phase = 0;
    float elapsed = 0.0f;
    for (;;) {
        updateAttackPosture(phase == 0, true);
        const bool grounded = isOnFloor();
        // Read anew each frame, because the double jump at the bottom of the loop may have handed
        // the pose to the jump.
        const bool ownPosture = (stateFlags & kStateDoubleJumpBits) == 0;
        if (phase == 0) {
            const uint32_t crush = hashName("crush0");
            playPostureAnim(crush, crush, crush, crush, crush, elapsed);
            if (elapsed >= t.lead) {
                setObjSeqVisible(true, kPartEffect);
                if (grounded) turnToStick();
                playVoice(0xef0efb55u, kBank);
                phase = 1;
                elapsed = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("crush_stand1"), hashName("crush_squat1"), hashName("crush1"), hashName("crush_stand1"),
                            hashName("crush_stand1"), elapsed);
            playPostureAnimOnPart(kPartEffect, hashName("crush_eff_stand"), hashName("crush_eff_squat"),
                                  hashName("crush_eff_jump"), hashName("crush_eff_stand"), hashName("crush_eff_stand"), elapsed);
            // elapsed isn't reset here, so the active time counts from the blow. With an active
            // time of 12, phase 2 lasts from 4 to 12, not 12 more.
            if (elapsed >= 4.0f) {
                setObjSeqVisible(false, kPartEffect);
                phase = 2;
            }
        } else if (phase == 2) {
            if (ownPosture)
                playPostureAnim(hashName("crush_stand1"), hashName("crush_squat1"), hashName("crush1"), hashName("crush_up1"),
                                hashName("crush_down1"), elapsed);
            // Holding down keeps the plunge going until the body lands.
            if (elapsed >= t.active && (stickY >= 0.0f || grounded || !ownPosture)) {
                phase = 3;
                elapsed = 0.0f;
            }
        } else {
            if (ownPosture && grounded)
                playPostureAnim(hashName("crush_stand2"), hashName("crush_squat2"), hashName("crush1"), hashName("crush_up2"),
                                hashName("crush_down2"), elapsed);
            if (elapsed >= t.recover) {
                changeAction(kActionStay);
                co_return;
            }
        }
        // The forward pose is allowed from the blow on; during the lead-in a jump leaves the
        // attack's pose in place.
        tryActionDoubleJump(phase >= 1);
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// A spinning attack that lasts while the mask is on, the attack button is held and the body stays
// in the air. The cleanup turns the attack flag on again, as the loop drops it for a frame between
// turns and the action could end just then.
QorCo cBody::coActionKessrinAirRollingAttack(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { hits().flags |= kHitAttack; });
    const float spin = kessrinItem("空中回転斬り:回転時間");
    turnToStick();
    playVoice(0xffb579a7u, kBank);
    playCharacterAnim(hashName("rolling_slash"));
    stateFlags &= ~kStateDoubleJumpBits;
    float elapsed = 0.0f;
    hits().flags |= kHitAttack;
    for (;;) {
        updateActionPhysics();
        // Landing ends the turn at once, whatever time is left.
        if (elapsed >= spin || isOnFloor()) {
            // At the end of a turn all three conditions must hold to go on; a release of the
            // button in mid-turn has no effect until then.
            if (!(isMaskActive() && !isOnFloor() && isButtonHeld(kAttack))) {
                changeAction(kActionStay);
                co_return;
            }
            // A frame without the blade, so that targets already struck are struck again.
            hits().flags &= static_cast<uint8_t>(~kHitAttack);
            co_await qorNextFrame();
            // The new turn starts with its full time, and the frame without the blade isn't
            // counted in it.
            elapsed = 0.0f;
            hits().flags |= kHitAttack;
            continue;
        }
        // A double jump prolongs the flight without replacing the spinning pose.
        tryActionDoubleJump(false);
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// The charged blow, in the air or on the floor, with an effect part whose sequence follows where
// the body is. Unlike the slash it takes no follow-up requests.
QorCo cBody::coActionKessrinChargeAttack(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        playObjSeq(hashName("hidden"), kPartEffect);
        setObjSeqVisible(false, kPartEffect);
    });
    const float lead = kessrinItem("チャージ攻撃:予兆時間");
    const float endTime = kessrinItem("チャージ攻撃:攻撃時間");
    stateFlags &= ~kStateDoubleJumpBits;
    turnToStick();
    vibrate(0.5f, 15.0f);
    uint32_t phase = 0;
    float elapsed = 0.0f;
    for (;;) {
        updateActionPhysics();
        const bool grounded = isOnFloor();
        if (grounded) stateFlags &= ~kStateRun;
        const bool ownPosture = (stateFlags & kStateDoubleJumpBits) == 0;
        if (phase == 0) {
            playPostureAnim(hashName("charge_stand0"), hashName("charge_stand0"), hashName("charge_jump0"), hashName("charge_up0"),
                            hashName("charge_down0"), elapsed);
            if (elapsed >= lead) {
                setObjSeqVisible(true, kPartEffect);
                if (grounded) turnToStick();
                playVoice(0xc99cfd41u, kBank3);
                playVoice(0xc99c741cu, kBank);
                phase = 1;
                elapsed = 0.0f;
            }
        } else if (phase == 1) {
            if (ownPosture)
                playPostureAnim(hashName("charge_stand1"), hashName("charge_stand1"), hashName("charge_jump1"),
                                hashName("charge_up1"), hashName("charge_down1"), elapsed);
            // On stairs the effect is the standing one: only the air has its own.
            const bool inAir = isAirborne() || (!isOnGround() && onStairs == 0);
            const uint32_t effect = inAir ? hashName("charge_eff_jump") : hashName("charge_eff_stand");
            // The label changes when the body lands or leaves the floor during the blow. Passing
            // elapsed lets the other effect start at the current time, not from its beginning.
            if (getObjSeqLabel(kPartEffect) != effect) playObjSeqEx(effect, true, kPartEffect, elapsed);
            // The effect ends after 8, but elapsed runs on, so endTime is measured from the blow.
            // With an endTime of 20 the last phase takes the remaining 12.
            if (elapsed >= 8.0f) {
                playObjSeq(hashName("hidden"), kPartEffect);
                setObjSeqVisible(false, kPartEffect);
                phase = 2;
            }
        } else {
            // Here the recovery pose is also drawn in the air, unless a double jump owns the pose.
            if (ownPosture)
                playPostureAnim(hashName("crush_stand2"), hashName("crush_stand2"), hashName("crush1"), hashName("crush_up2"),
                                hashName("crush_down2"), elapsed);
            if (elapsed >= endTime) {
                changeAction(kActionStay);
                co_return;
            }
        }
        tryActionDoubleJump(phase >= 1);
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Swings the chain weight; when enhanced, a landed hit adds an explosion. The phase times 8, 9 and
// 14 are fixed in the code. With a time step of 1 they are drawn for 9, 9 and 14 frames, 32 in
// all.
QorCo cBody::coActionKessrinSubWeapon00(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        playObjSeq(hashName("kessrin_w1S_bomb"), kPartExplosion);
        setObjSeqVisible(false, kPartExplosion);
    });
    stateFlags &= ~(kStateSquat | kStateDoubleJumpBits);
    // markLandedHit sets this flag during the swing. One left over from an earlier swing would set
    // off the explosion without a hit.
    actionFlags &= ~kActionFlagChainHit;
    turnToStick();
    // Fixed at the start, so the animation names stay of one set through the whole swing.
    const bool enhanced = isKessrinEnhanced();
    // Appends "_S" for the enhanced set: "weapon1_stand1" becomes "weapon1_stand1_S". The
    // temporary string lives until hashName has returned, so the pointer passed to it is valid.
    auto chain = [enhanced](const char* name) { return hashName(enhanced ? (std::string(name) + "_S").c_str() : name); };
    uint32_t phase = 0;
    float elapsed = 0.0f;
    for (;;) {
        updateActionPhysics();
        const bool grounded = isOnFloor();
        if (grounded) stateFlags &= ~kStateRun;
        const bool ownPosture = (stateFlags & kStateDoubleJumpBits) == 0;
        if (phase == 0) {
            playPostureAnim(hashName("weapon1_stand0"), hashName("weapon1_stand0"), hashName("weapon1_jump0"),
                            hashName("weapon1_up0"), hashName("weapon1_down0"), elapsed);
            if (elapsed >= 8.0f) {
                if (grounded) turnToStick();
                playVoice(0x39ec1d73u, kBank);
                phase = 1;
                elapsed = 0.0f;
            }
        } else if (phase == 1) {
            if (ownPosture)
                playPostureAnim(chain("weapon1_stand1"), chain("weapon1_stand1"), chain("weapon1_jump1"),
                                chain("weapon1_up1"), chain("weapon1_down1"), elapsed);
            if (elapsed >= 9.0f) {
                phase = 2;
                elapsed = 0.0f;
            }
        } else {
            if (ownPosture && grounded)
                playPostureAnim(chain("weapon1_stand2"), chain("weapon1_stand2"), chain("weapon1_jump1"),
                                chain("weapon1_up2"), chain("weapon1_down2"), elapsed);
            if (elapsed >= 14.0f) {
                changeAction(kActionStay);
                co_return;
            }
            // A hit during phase 1 is answered on the first frame of phase 2. The part becomes
            // visible with the explosion, and that visibility keeps it from being set off again on
            // each following frame.
            if (enhanced && !isObjSeqVisible(kPartExplosion) && (actionFlags & kActionFlagChainHit) != 0) {
                vibrate(0.5f, 30.0f);
                playVoice(0x9383b582u, kBank);
                const QorVec3 p = getPosition();
                // The effect appears in front of the body: from x 100 it lands at 168 with
                // mirrorX() at 1, and at 32 with -1.
                createCommonEffect(5, QorVec3(p.x + 68.0f * mirrorX(), p.y + 84.0f, p.z), movement().directionFlags, 4, 4, 20);
                playObjSeq(hashName("kessrin_w1S_bomb_atari"), kPartExplosion);
                setObjSeqVisible(true, kPartExplosion);
            }
        }
        tryActionDoubleJump(phase >= 1);
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Throws the talisman as a shell. No part is shown, so no cleanup is needed, and since the double
// jump never takes over the pose here, the posture needs no check for it.
QorCo cBody::coActionKessrinSubWeapon01(QorTask::QorCoArgs&) {
    stateFlags &= ~(kStateSquat | kStateDoubleJumpBits);
    turnToStick();
    uint32_t phase = 0;
    float elapsed = 0.0f;
    for (;;) {
        updateActionPhysics();
        const bool grounded = isOnFloor();
        if (grounded) stateFlags &= ~kStateRun;
        if (phase == 0) {
            playPostureAnim(hashName("weapon2_stand0"), hashName("weapon2_stand0"), hashName("weapon2_jump0"),
                            hashName("weapon2_up0"), hashName("weapon2_down0"), elapsed);
            if (elapsed >= 6.0f) {
                if (grounded) turnToStick();
                phase = 1;
                elapsed = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("weapon2_stand1"), hashName("weapon2_stand1"), hashName("weapon2_jump1"),
                            hashName("weapon2_up1"), hashName("weapon2_down1"), elapsed);
            // The shell leaves at 2 and the phase changes in the same frame, so just one is fired.
            // elapsed runs on, which makes the wait up to 14 another 12.
            if (elapsed >= 2.0f) {
                // Two independent choices in one number: the second form adds 2 and the
                // enhancement 1, so an enhanced second form throws kind 3.
                const uint32_t kind = (getCharacter() == kSecondForm ? 2u : 0u) + (isKessrinEnhanced() ? 1u : 0u);
                playVoice(0xacd14959u, kBank3);
                const QorVec3 p = getPosition();
                // Both forms fire as kKessrin; the kind alone tells them apart.
                firePlayerShell(kTalismanKey, QorVec3(p.x + 10.0f * mirrorX(), p.y + 18.0f, 0.0f), movement().directionFlags,
                                kKessrin, static_cast<int32_t>(kind), static_cast<int32_t>(kTalismanRecord));
                phase = 2;
            }
        } else if (phase == 2) {
            if (elapsed >= 14.0f) {
                phase = 3;
                elapsed = 0.0f;
            }
        } else {
            if (grounded)
                playPostureAnim(hashName("weapon2_stand2"), hashName("weapon2_stand2"), hashName("weapon2_jump1"),
                                hashName("weapon2_up2"), hashName("weapon2_down2"), elapsed);
            // elapsed has just been reset, so with a time step of 1 the final pose is drawn for a
            // single frame.
            if (elapsed >= 1.0f) {
                changeAction(kActionStay);
                co_return;
            }
        }
        tryActionDoubleJump(false);
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Puts on the mask and holds a pose for 30 frames of time. The effect begins at once, not after
// the pose.
QorCo cBody::coActionKessrinSubWeapon02(QorTask::QorCoArgs&) {
    float duration = 30.0f;
    maskTime = kMaskFrames;
    // The table is rebuilt after maskTime is set, because the mask's extra point enters the main
    // attacks only through applyAttackTable.
    applyAttackTable();
    stateFlags &= ~(kStateSquat | kStateRun);
    playVoice(0x56cb91e8u, kBank3);
    playVoice(0x56cb08c3u, kBank);
    playCharacterAnim(hashName("weapon3_pose"));
    // This loop doesn't call updateActionPhysics as the other actions do, but keeps two movement
    // flags up to date itself. Both follow the current footing on every frame, one for stairs and
    // one for the floor.
    while (duration > 0.0f) {
        duration -= getDeltaTime();
        if (onStairs != 0) movement().flags &= ~0x2000u;
        else movement().flags |= 0x2000u;
        if (isOnFloor()) movement().flags |= 0x4000u;
        else movement().flags &= ~0x4000u;
        co_await qorNextFrame();
    }
    changeAction(kActionStay);
    co_return;
}

}  // namespace PlBase
