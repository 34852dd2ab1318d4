// The common actions that take the body over: the character change with the world frozen, the
// damage with its knock-back, death with the partner's revival, and riding along with the
// partner (Hyoutan).
#include "game/player/body/cBody.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/effects/PlayerEffects.h"
#include "game/framework/work/cEffWork.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cSyncTimerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

namespace {

// Bit of DamageArgs::attackFlags, looked at when fromAttack is nonzero. It drops the voice and the
// knock-back in coActionDamage, and the dead animation and explodePumbleOnDeath() in coActionDead.
constexpr uint32_t kSilent = 0x8;
// Goes into changeInvincibleTimer when the damage action ends. A character change clears
// kHitInvincible, and its cleanup puts the flag back while this timer still runs.
constexpr float kBlinkFrames = 90.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.14159265f;
constexpr int32_t kEffectLayer = 16;

uint32_t followId(uint32_t player) { return hashName(player == 0 ? "player0" : "player1"); }

void setSleeping(QorTaskNode* task, bool sleeping) {
    if (task != nullptr) task->sleeping = sleeping ? 1 : 0;
}

} // namespace

QorCoCall cBody::waitFrames(float frames) {
    return qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), frames);
}

// An index outside the character table counts as ended, so the loops that wait on this cannot hang
// on a missing part.
bool cBody::isCharacterAnimEnded() const {
    const uint32_t character = getCharacter();
    return character >= kCharacterCount || !isObjSeqPlaying(character);
}

// Both action groups are stopped and actionId is set before the id is looked at, so a false return
// still leaves the old action ended. The id decides what args points to: a character change needs
// a record, while the other actions that read args take defaults for null.
bool cBody::startTakenAction(uint32_t id, const void* args) {
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    actionId = id;
    switch (id) {
        case kActionCharaChange:
            startCo<&cBody::coActionCharaChange>(this, kGroupAction, *static_cast<const CharaChangeArgs*>(args));
            return true;
        case kActionDamage:
        // Damage and death share one record type, so coActionDamage can hand its own record on and
        // the silent flag still counts in coActionDead.
        case kActionDead: {
            const DamageArgs record = args != nullptr ? *static_cast<const DamageArgs*>(args) : DamageArgs{};
            if (id == kActionDamage) startCo<&cBody::coActionDamage>(this, kGroupAction, record);
            else startCo<&cBody::coActionDead>(this, kGroupAction, record);
            return true;
        }
        case kActionIntroStay:
            startCo<&cBody::coActionIntroStay>(this, kGroupAction, args != nullptr && *static_cast<const bool*>(args));
            return true;
        case kActionIntro:
            startCo<&cBody::coActionIntro>(this, kGroupAction);
            return true;
        case kActionOutro:
            startCo<&cBody::coActionOutro>(this, kGroupAction);
            return true;
        case kActionHyoutan:
            startCo<&cBody::coActionHyoutan>(this, kGroupAction);
            return true;
        case kActionBlowAway: {
            const BlowAwayArgs record = args != nullptr ? *static_cast<const BlowAwayArgs*>(args) : BlowAwayArgs{};
            startCo<&cBody::coActionDemoBlowAway>(this, kGroupAction, record);
            return true;
        }
        case kActionDemoSeq:
            startCo<&cBody::coActionDemoPlaySeq>(this, kGroupAction, args != nullptr ? *static_cast<const uint32_t*>(args) : 0u);
            return true;
        default:
            return false;
    }
}

// Character change.

void cBody::setWorldFrozen(bool frozen) {
    // The body leaves itself out of the freeze, since its own coroutine has to run on to end it.
    // Each call with true needs a later one with false, which the cleanup of coActionCharaChange
    // makes.
    setSleeping(carrier.get(), frozen);
    setSleeping(burningShell.get(), frozen);
    setSleeping(secondFloor.get(), frozen);
    for (uint32_t key : {32u, 33u, 37u, 41u, 42u}) setSleeping(getObjSeq(key), frozen);
    // The cast gives null when there is no current timer or it is not a task, and setSleeping
    // skips null.
    setSleeping(dynamic_cast<QorTaskNode*>(cWorkLinks::syncTimers().current()), frozen);
    if (QorSScrollEng* scroll = QorSScrollEng::instance()) setSleeping(scroll->getScroll(), frozen);
    setOtherTasksPaused(frozen, static_cast<int>(getPlayerIndex()));
}

// Swaps the character at once, then holds the body still in a frozen world until "pose2" ends or a
// further change is chained. The speeds the body came with travel in the record and are given back
// at the end, so a jump goes on where it stopped.
QorCo cBody::coActionCharaChange(QorCoArgscoActionCharaChange& a) {
    bool restoreOnEnd = true;
    auto cleanup = co_await qorCleanup([this, &restoreOnEnd] {
        // After a chained change the next action already runs with the world frozen, and its own
        // cleanup does all of this.
        if (!restoreOnEnd) return;
        setWorldFrozen(false);
        // A charge and a run outlast the change when the new character can dash; otherwise they
        // are dropped here.
        if (!canDash()) {
            actionFlags &= ~kActionFlagChargeFull;
            chargeRecord = nullptr;
            chargeTime = 0.0f;
            stateFlags &= ~kStateRun;
        }
        if (getCharacter() != kPumble) actionFlags &= ~kActionFlagIronBody;
        if (getCharacter() != 5) stateFlags &= ~0x200u;
        // The action cleared kHitInvincible at its start. It comes back if the time left from
        // earlier damage has not run out, whereas kHitDamage comes back in any case.
        if (changeInvincibleTimer > 0.0f) hits().flags |= kHitInvincible;
        hits().flags |= kHitDamage;
        movement().flags |= kMoveConveyor;
        setObjSeqVisible(false, kPartCharge);
    });
    // Copied into the coroutine, because the speeds are needed many frames later and again for
    // each chained change.
    const CharaChangeArgs kept = a.args;
    const uint32_t player = getPlayerIndex();
    hits().flags &= static_cast<uint8_t>(~(kHitDamage | kHitInvincible));
    movement().flags &= ~0xe000u;
    motion.stopPositionMoves();
    movement().flags |= kMoveStopOnLeave;
    playCharacterAnim(hashName("hidden"));

    // getCharacter() still names the old character here. After setPlayerCharacter() it names the
    // new one, and the old part would stay visible.
    if (getCharacter() < kCharacterCount) setObjSeqVisible(false, getCharacter());
    setPlayerCharacter(static_cast<int>(player), kept.character);
    applyAttackTable();
    const uint32_t character = getCharacter();
    setObjSeqVisible(true, character);
    if (QorObjSeq* part = getObjSeq(character)) {
        // Pass 20 off the stairs; on them 11 for stairs rank 0 and 9 for any other rank.
        part->setRenderPass(onStairs == 0 ? 20 : getPlayerStairsRank(player) == 0 ? 11 : 9);
    }
    updateBodyBoxes(false);
    subKind = character;

    createAttachedCommonEffect(0, QorVec3(), 0, 0, 16, 20);
    playCharacterAnim(hashName("pose2"));
    playVoice(0xb839fddau, 0x8001);
    playVoice(0xb83a86ffu, 0x8003);
    vibrate(0.25f, 15.0f);
    setObjSeqVisible(false, kPartCharge);
    setWorldFrozen(true);

    co_await qorNextFrame();
    while (!isCharacterAnimEnded()) {
        const uint32_t forward = getNextCharacterForward(static_cast<int>(player));
        const uint32_t backward = getNextCharacterBackward(static_cast<int>(player));
        // L is tried before R, so L wins when both are buffered. A direction without a next
        // character is passed over and its press stays in the buffer.
        for (auto [button, next] : {std::pair{kCharaChangeL, forward}, std::pair{kCharaChangeR, backward}}) {
            if (!(buttonBuffer[button] > 0.0f) || next == kNoCharacter) continue;
            // The next change keeps the world frozen: this one must not wake it on its way out.
            restoreOnEnd = false;
            // Takes over the speeds from before the first change, since the body itself stands
            // still by now.
            CharaChangeArgs chained = kept;
            chained.character = next;
            if (changeAction(kActionCharaChange, &chained)) {
                buttonBuffer[button] = 0.0f;
                co_return;
            }
            // The change was refused: this action has to thaw the world again, and the press stays
            // buffered for another try in the next frame.
            restoreOnEnd = true;
        }
        co_await qorNextFrame();
    }
    // The moves were stopped at the start. They are set again before kActionStay takes over, with
    // accelY bending the path as before.
    setSpeed(0, kept.speedX, QorObjMotion::kNeverEnds);
    setSpeedAccel(1, kept.speedY, kept.accelY, QorObjMotion::kNeverEnds);
    changeAction(kActionStay);
    co_return;
}

// Damage.

QorCo cBody::coActionDamage(QorCoArgscoActionDamage& a) {
    // Runs in order through the hit stop, the knock-back, six frames of rest, and then kActionStay
    // or kActionDead depending on the life left.
    const DamageArgs args = a.args;
    const bool silent = args.fromAttack != 0 && (args.attackFlags & kSilent) != 0;
    playCharacterAnim(hashName("damage"));
    vibrate(0.25f, 15.0f);
    if (!silent) playDamageVoice();
    if (getCurrentCharacterLife(getCharacter()) <= 0.0f) {
        // Without life there is no wait for the hit stop; the knock-back follows at once.
        hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitInvincible));
    } else {
        hits().flags |= kHitInvincible;
        while (hits().hitStopTimer != 0.0f) co_await qorNextFrame();
    }
    if (onStairs != 0) movement().flags &= ~kMoveGravity;
    else movement().flags |= kMoveGravity;
    // A silent hit or a body on the stairs gets no knock-back and goes straight to the six frames
    // of rest.
    if (!silent && onStairs == 0) {
        // Friction would brake the push, so it stays off until the knock-back is over.
        movement().flags &= ~kMoveFriction;
        const float d = damageDirection;
        if (getCharacter() == kPumble) {
            // A flat slide that brakes to rest: with d = 1 the speed starts at 3.5 and loses 0.35
            // a frame, reaching zero as the 10 frames end.
            setSpeedAccel(0, 3.5f * d, 3.5f * d / -10.0f, 10.0f);
            motion.stopMove(QorObjMotion::kPositionY);
            co_await waitFrames(10.0f);
        } else {
            // The same arc, 12 high and 32 long, whatever the gravity.
            const float g = getGravity();
            // t is the time to the top, from 12 = |g| * t * t / 2. With g = -0.24, t is 10: the
            // body starts upward at 2.4, rises 12 in 10 frames, and at 1.6 sideways covers 32 in
            // the 20 frames back to the same height.
            const float t = std::sqrt(24.0f / std::fabs(g));
            setSpeed(0, 16.0f * d / t, QorObjMotion::kNeverEnds);
            // The start speed points against g, so the arc also works with gravity turned round.
            setSpeedAccel(1, -(t * g), g, QorObjMotion::kNeverEnds);
            do {
                // The frame comes before the floor test, as a body hit while standing would
                // otherwise count as landed before it has left the floor.
                co_await qorNextFrame();
                if (getCharacter() == kDrevan && getCurrentCharacterLife(kDrevan) > 0.0f &&
                    buttonBuffer[kSubWeapon] > 0.0f && getCharacterSubWeapon(kDrevan) == 1 && changeAction(kActionSubWeapon1)) {
                    buttonBuffer[kSubWeapon] = 0.0f;
                    // This way out skips the end of the action, so the invincible time is set here
                    // as well.
                    changeInvincibleTimer = kBlinkFrames;
                    co_return;
                }
            } while (!isOnFloor());
        }
    }
    movement().flags |= kMoveFriction;
    co_await waitFrames(6.0f);
    changeInvincibleTimer = kBlinkFrames;
    if (getCurrentCharacterLife(getCharacter()) > 0.0f) changeAction(kActionStay);
    else changeAction(kActionDead, &args);
    co_return;
}

// Death and revival.

QorCo cBody::coActionDead(QorCoArgscoActionDamage& a) {
    // Weak, because the effect may end by itself, which the wait below relies on. It is declared
    // before the cleanup so that it still exists when the cleanup asks a running effect to end.
    QorTWeakPointer<cEffWork> deadEffect;
    auto cleanup = co_await qorCleanup([&deadEffect] {
        if (cEffWork* effect = deadEffect.get()) effect->requestEnd();
        deadEffect = nullptr;
    });
    const DamageArgs args = a.args;
    actionFlags &= ~kActionFlagIronBody;
    stateFlags &= ~(kStateRun | 0x200u);
    movement().flags &= ~kMoveConveyor;
    movement().flags |= kMoveStopOnLeave;
    // A death that did not come through the damage action (a tight place, a bat that cannot
    // land) finds the body as it was: a hover or a bat form holds it up without gravity, and it
    // would lie in the air for the rest of the play.
    if (onStairs == 0) movement().flags |= kMoveGravity;
    endMask();
    actionFlags &= ~kActionFlagChargeFull;
    chargeRecord = nullptr;
    chargeTime = 0.0f;
    playVoice(0x90f83a54u, 0x8001);
    if (args.fromAttack != 0 && (args.attackFlags & kSilent) != 0) {
        playCharacterAnim(hashName("damage"));
    } else {
        if (getCharacter() == kPumble) playVoice(0x0409bd7fu, 0x8003);
        playCharacterAnim(hashName("dead"));
        while (!isCharacterAnimEnded()) co_await qorNextFrame();
        explodePumbleOnDeath();
    }
    co_await waitFrames(120.0f);
    workFlags |= 1u;
    bodyFlags |= kBodyOut;
    if (cWorkLinks::gameManager().playerCount() == 2) {
        // With two players the body is hidden and the effect stands in for it. If no effect is
        // made, the pointer stays null and the wait below falls through.
        visible = 0;
        const uint32_t character = getCharacter();
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (character != kPumble && character < kCharacterCount && contexts != nullptr &&
            contexts->getLayerRoot(kEffectLayer) != nullptr) {
            cEffWork::SPtr effect = createPlayerEffect(0, getPosition(), movement().directionFlags, static_cast<int32_t>(character));
            if (effect) {
                addToSceneLayer(effect.get(), kEffectLayer, nullptr);
                deadEffect = effect.get();
            }
        }
        while (deadEffect.get() != nullptr) co_await qorNextFrame();
    }
    // Only a revival leaves this loop from inside. With one player the body waits here until
    // something else stops the action.
    for (;;) {
        cBody* partner = otherBody();
        const bool twoPlayers = cWorkLinks::gameManager().playerCount() == 2;
        if (twoPlayers && canBeRescued() && partner != nullptr && buttonBuffer[kMenu] > 0.0f) {
            // Holds the partner while the calls below run, up to the use in placeAtPartner().
            const QorTSharedPointer<cBody> keep(partner);
            buttonBuffer[kMenu] = 0.0f;
            const int player = static_cast<int>(getPlayerIndex());
            // The body returns as the character after the one that died. The switch comes first
            // because subKind and applyCharacter() depend on it.
            setPlayerCharacter(player, getNextCharacterForward(player));
            subKind = getCharacter();
            applyCharacter();
            setFrontPlayer(true);
            playVoice(0xf69cb549u, 0x8003);
            playVoice(0xf69c2c24u, 0x8001);
            // Hidden behind the dead effect, the body is shown again with its new character.
            visible = 1;
            // A cramped partner leaves no room to stand beside it, so the body rides along
            // instead. That action takes the camera off this player, hence the return before the
            // follow call.
            if (partner->isCramped() && changeAction(kActionHyoutan)) co_return;
            cWorkLinks::scene().setCameraFollow(followId(getPlayerIndex()), true);
            placeAtPartner(*partner);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Riding along with the partner.

QorCo cBody::coActionHyoutan(QorTask::QorCoArgs&) {
    float angle = 0.0f;
    // Follows the partner in the loop and is captured by reference, so the cleanup sets the body
    // down where the partner was last seen. Until the first pass it is the body's own place.
    QorVec3 anchor = getPosition();
    auto cleanup = co_await qorCleanup([this, &anchor] {
        cWorkLinks::scene().setCameraFollow(followId(getPlayerIndex()), true);
        setFrontPlayer(true);
        // With 0x8000 set during the ride, the body is not set down and has no voice or effect;
        // the camera and the flags are still restored.
        if ((stateFlags & 0x8000u) == 0) {
            setPosition(anchor);
            // onStairs was copied from the partner, so the body has to find its own segment for
            // the new place.
            if (onStairs != 0) {
                movement().flags &= ~kMoveGravity;
                motion.stopPositionMoves();
                findStairsSegment(stairsSegment, 0.0f, getPosition());
            }
            playVoice(0xbd233368u, 0x8003);
            playVoice(0xbd22aa43u, 0x8001);
            createCommonEffect(6, getPosition() + QorVec3(0.0f, 16.0f, 0.0f), movement().directionFlags, 0,
                               getCharacter() == kPumble ? 24 : 23, 20);
        }
        if (!isDemoMode()) movement().flags |= kMoveCameraClamp;
        hits().flags |= kHitActive;
        movement().flags |= 0x6003u;
        // The body leaves the ride in the jump state, with its present character and gravity noted
        // for it.
        stateFlags |= kStateJump;
        jumpCharacter = getCharacter();
        jumpGravity = cHitWork::getGravity();
    });
    // Clears requests left from an earlier ride, which would otherwise end this one in its first
    // pass.
    stateFlags &= ~(kStateLeftHyoutan | 0x8000u | kStateBodyBox);
    motion.stopPositionMoves();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags &= ~0x6003u;
    stateFlags = (stateFlags & ~0x200u) | 0x400u;
    endPumbleIronBody(false);
    endMask();
    playCharacterAnim(hashName("portable"));
    movement().directionFlags = 0;
    cBody* partner = otherBody();
    if (cWorkLinks::gameManager().playerCount() == 2 && partner != nullptr) {
        renderPass = 18;
        partner->renderPass = 19;
    } else {
        renderPass = 19;
    }
    playVoice(0xbd233368u, 0x8003);
    playVoice(0xbd22aa43u, 0x8001);
    createCommonEffect(6, getPosition() + QorVec3(0.0f, 16.0f, 0.0f), movement().directionFlags, 0,
                       getCharacter() == kPumble ? 24 : 23, 20);
    cWorkLinks::scene().setCameraFollow(followId(getPlayerIndex()), false);
    for (;;) {
        // Cleared in every pass, so the clamp stays off even if something sets it during the ride.
        movement().flags &= ~kMoveCameraClamp;
        partner = otherBody();
        if (partner == nullptr) {
            changeAction(kActionStay);
            co_return;
        }
        // Lives to the end of the pass, so the partner is also held across the wait for the next
        // frame.
        const QorTSharedPointer<cBody> keep(partner);
        anchor = partner->getPosition();
        const bool cramped = partner->isCramped();
        const bool asked = buttonBuffer[kHyoutan] > 0.0f || (stickY < 0.0f && buttonBuffer[kMenu] > 0.0f);
        // A press counts when the partner has room; kStateLeftHyoutan ends the ride even in a
        // tight place.
        if ((!cramped && asked) || (stateFlags & kStateLeftHyoutan) != 0) {
            // Both are emptied so that the same press does not start something else after the
            // landing.
            buttonBuffer[kHyoutan] = buttonBuffer[kMenu] = 0.0f;
            changeAction(kActionStay);
            co_return;
        }
        // The rider shares the partner's death: its own life goes to zero first, then it dies with
        // a default record.
        if (getCurrentCharacterLife(partner->getCharacter()) <= 0.0f) {
            setCurrentCharacterLife(getCharacter(), 0.0f);
            changeAction(kActionDead);
            co_return;
        }
        // About 105 frames make a full turn. The wrap keeps the angle within one turn, which the
        // comparison with kPi below needs.
        angle += 0.06f;
        if (angle > kTwoPi) angle -= kTwoPi;
        const float radius = partner->getCharacter() == kPumble ? 24.0f : 16.0f;
        const float height = (partner->stateFlags & kStateBatForm) != 0 ? 4.0f : 16.0f;
        // A flat circle with three bobs of 2 units a turn. At a quarter turn with height 16 the
        // body is level with the partner in x and 14 above it, as 2 * sin(3 * 90 degrees) is -2.
        setPosition(QorVec3(anchor.x + std::cos(angle) * radius, anchor.y + 2.0f * std::sin(3.0f * angle) + height,
                            anchor.z));
        onStairs = partner->onStairs;
        const QorObjSeq* partnerPart = partner->getObjSeq(partner->getCharacter());
        QorObjSeq* ownPart = getObjSeq(getCharacter());
        if (partnerPart != nullptr && ownPart != nullptr) {
            // The rider changes sides of the partner in the draw order every half turn: with the
            // partner at pass 20 it uses 19 in the first half and 21 in the second.
            ownPart->setRenderPass(angle < kPi ? partnerPart->renderPass - 1 : partnerPart->renderPass + 1);
        }
        co_await qorNextFrame();
    }
    co_return;
}

} // namespace PlBase
