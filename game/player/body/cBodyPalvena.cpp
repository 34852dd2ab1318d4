// The spear user: her thrusts, the diving stomp that bounces off what it hits, the song that
// heals the party, the seed, thunder and wind throws, and the impact lance's jump.
#include "game/player/body/cBody.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/effects/cPlayEff.h"
#include "game/framework/links/cWorkLinks.h"
#include "engine/core/QorSSceneContext.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

namespace {

// Shell keys name live shells: the seed holds 18 and the lance 19, while throwOf gives thunder 20
// and 21 and wind 22 and 23. The ranges must not overlap, or a shell of one kind would count as
// alive for another.
constexpr uint32_t kSeedKey = 18;
constexpr uint32_t kLanceKey = 19;
constexpr uint32_t kSongSelection = 1;
constexpr int32_t kPalvenaEffectLayer = 16;
// Added to a character id to get the game-data flag tested before healing, so id 3 is looked up as
// flag 67.
constexpr uint32_t kJoinedFlag = 64;

// The text is hashed into the key of a value on her character sheet, so the Japanese strings
// passed in below are lookup keys and must stay exactly as they are.
float itemPalvena(const char* name) { return getCharacterSheetValue(kPalvena, hashName(name)); }

// One throw of the shared scheme.
struct ThrowKind {
    uint32_t cue;
    uint32_t bank;
    const char* effect;
    // Both ends belong to the range: the seed has 18 for both, which allows one at a time, while
    // thunder and wind have two keys each and so allow two.
    uint32_t firstKey;
    uint32_t lastKey;
    // Measured from her position; the sideways part is multiplied by mirrorX() when the shell is
    // fired, so it is stored for one facing.
    float offsetX;
    float offsetY;
    int32_t shellKind;
    int32_t record;
};

// Maps an action id to its row, or gives nullptr for an id that is not a throw; coPalvenaThrow
// answers nullptr by going straight back to kActionStay. The rows are static, so the returned
// pointer stays valid.
const ThrowKind* throwOf(uint32_t action) {
    static const ThrowKind seed{0x2910c66bu, 0x8003, "palvena_hearingplant_circle", kSeedKey, kSeedKey, 16, 20, 24, 17};
    static const ThrowKind thunder{0xd471bebau, 0x8001, "palvena_electro_circle", 20, 21, 20, 20, 28, 19};
    static const ThrowKind wind{0xbce2064bu, 0x8001, "palvena_wind_circle", 22, 23, 20, 20, 30, 21};
    switch (action) {
        case cBody::kActionSubWeapon2: return &seed;
        case cBody::kActionSubWeapon3: return &thunder;
        case cBody::kActionSubWeapon4: return &wind;
        default: return nullptr;
    }
}

constexpr uint32_t kPartWeaponEffect = 36;

} // namespace

// Dispatcher and records.

bool cBody::startPalvenaAction(uint32_t id) {
    // Standing on stairs does not count as floor here, so the song and the lance cannot be started
    // there.
    const bool floor = isOnFloor() && onStairs == 0;
    switch (id) {
        case kActionAttack:
        case kActionUpperAttack:
        case kActionAirDown:
            break;
        case kActionSubWeapon1:
            // The song pays when it takes effect.
            if (!floor || !hasWeaponPoints()) return false;
            break;
        case kActionSubWeapon2:
            // The shell test comes before the payment on purpose: || stops at the first true
            // operand, so a throw refused because its shell is still out costs nothing.
            if (isShellAlive(kSeedKey) || !consumeWeaponPoints()) return false;
            break;
        case kActionSubWeapon3:
            // Refused when both keys are taken; with 20 alive and 21 free the throw goes ahead.
            // These numbers repeat the key range in throwOf's thunder row, and the two places must
            // change together, as must 22 and 23 for wind.
            if ((isShellAlive(20) && isShellAlive(21)) || !consumeWeaponPoints()) return false;
            break;
        case kActionSubWeapon4:
            if ((isShellAlive(22) && isShellAlive(23)) || !consumeWeaponPoints()) return false;
            break;
        case kActionSubWeapon5:
            // The lance is charged here, before its windup, unlike the song, which is charged
            // inside its own coroutine.
            if (!floor || !consumeWeaponPoints()) return false;
            break;
        default:
            return false;
    }
    switch (id) {
        case kActionAttack: switchAction<&cBody::coActionPalvenaAttack>(this); break;
        case kActionSubWeapon1: switchAction<&cBody::coActionPalvenaSubWeapon00>(this); break;
        case kActionSubWeapon2: switchAction<&cBody::coActionPalvenaSubWeapon01>(this); break;
        case kActionSubWeapon3: switchAction<&cBody::coActionPalvenaSubWeapon03>(this); break;
        case kActionSubWeapon4: switchAction<&cBody::coActionPalvenaSubWeapon04>(this); break;
        case kActionSubWeapon5: switchAction<&cBody::coActionPalvenaSubWeapon02>(this); break;
        case kActionUpperAttack: switchAction<&cBody::coActionPalvenaUpperAttack>(this); break;
        // Just kActionAirDown can arrive here, since the first switch has already returned false
        // for ids it does not know.
        default: switchAction<&cBody::coActionPalvenaStompAttack>(this); break;
    }
    return true;
}

// Rewrites her entries of attackTable from the current attack powers. The bonus goes to entries 0
// to 2 alone: with a power of 20 and a bonus of 5, entry 0 holds 25 in all three power slots,
// while entry 3 stays at its own power.
void cBody::applyPalvenaAttackTable(float bonus) {
    auto same = [this](uint32_t index, float power, uint32_t bits, uint32_t flags, float interval) {
        attackTable[index] = AttackRecord{{power, power, power}, bits, flags, interval};
    };
    same(0, getAttackPower(0, 1) + bonus, 1, 0x80, 6.0f);
    same(1, getAttackPower(1, 1) + bonus, 1, 0x80, 6.0f);
    same(2, getAttackPower(2, 1) + bonus, 1, 0x88, 6.0f);
    same(3, getAttackPower(3, 1), 1, 0, 6.0f);
    // The one entry with neither power nor interval; it carries just its bits and flags.
    same(17, 0.0f, 1, 0x60, 0.0f);
    same(18, getAttackPower(18, 1), 1, 0x10, 6.0f);
    same(19, getAttackPower(19, 1), 2, 0, 6.0f);
    same(20, getAttackPower(20, 1), 1, 0, 6.0f);
    same(21, getAttackPower(21, 1), 2, 0, 6.0f);
    same(22, getAttackPower(22, 1), 1, 0, 6.0f);
}

// Derives the posture from the clip now playing instead of from state flags: 1 for squatting, 2
// for airborne, 0 for anything else. A new squatting or airborne attack clip has to be added to
// these lists, or it will be reported as 0.
int cBody::getPalvenaPostureKind() const {
    static const uint32_t squat[] = {hashName("attack_squat0"), hashName("attack_squat1"), hashName("attack_squat2")};
    // There is no third jump clip to list: in the air the recovery phase leaves the second one in
    // place, so the answer stays 2 until a standing clip replaces it on landing.
    static const uint32_t air[] = {
        hashName("attack_jump0"), hashName("attack_jump1"), hashName("upperattack_jump0"), hashName("upperattack_jump1"),
        hashName("weapon_jump0"), hashName("weapon_jump1"), hashName("stompattack0"), hashName("stompattack1"),
        hashName("Impact1"), hashName("Impact2"),
    };
    const uint32_t current = getObjSeqLabel(kPalvena);
    for (uint32_t l : squat) {
        if (current == l) return 1;
    }
    for (uint32_t l : air) {
        if (current == l) return 2;
    }
    return 0;
}

// Thrusts.

QorCo cBody::coActionPalvenaAttack(QorTask::QorCoArgs&) {
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    // Taken once, before the first frame, so updateAttackPosture keeps being told how the thrust
    // began even after she lands in the middle of it.
    const bool startedInAir = isAirborne() || (!isOnGround() && onStairs == 0);
    turnToStick();
    for (;;) {
        updateAttackPosture(phase == 0, startedInAir);
        if (phase == 0) {
            playPostureAnim(hashName("attack_stand0"), hashName("attack_squat0"), hashName("attack_jump0"), hashName("attack_up0"),
                            hashName("attack_down0"), phaseTime);
            // The clock restarts at each phase change, so each sheet time is measured from the
            // start of its own phase.
            if (phaseTime >= getAttackLeadTime()) {
                // The second turn lets the stick choose the facing up to the moment of the thrust.
                // In the air the facing taken at the start is kept.
                if (isOnFloor()) turnToStick();
                playVoice(0x56509e9fu, 0x8001);
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("attack_stand1"), hashName("attack_squat1"), hashName("attack_jump1"), hashName("attack_up1"),
                            hashName("attack_down1"), phaseTime);
            if (phaseTime >= getAttackActiveTime()) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else if (isOnFloor()) {
            // In the air the last pose holds until she lands; the recovery is counted meanwhile.
            playPostureAnim(hashName("attack_stand2"), hashName("attack_squat2"), hashName("attack_stand2"), hashName("attack_up2"),
                            hashName("attack_down2"), phaseTime);
            // Because the clock also ran in the air, a late landing ends the thrust at once: with
            // a recovery time of 12 and 20 already counted, the first frame on the floor goes to
            // kActionStay.
            if (phaseTime >= getAttackRecoverTime()) {
                changeAction(kActionStay);
                co_return;
            }
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Same three phases and times as the plain thrust, but with no squatting form: the squat state is
// dropped first, and the standing clips fill the squat slot of playPostureAnim.
QorCo cBody::coActionPalvenaUpperAttack(QorTask::QorCoArgs&) {
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    stateFlags &= ~kStateSquat;
    turnToStick();
    for (;;) {
        updateActionPhysics();
        if (phase == 0) {
            playPostureAnim(hashName("upperattack_stand0"), hashName("upperattack_stand0"), hashName("upperattack_jump0"),
                            hashName("upperattack_up0"), hashName("upperattack_down0"), phaseTime);
            if (phaseTime >= getAttackLeadTime()) {
                if (isOnFloor()) turnToStick();
                playVoice(0x56509e9fu, 0x8001);
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("upperattack_stand1"), hashName("upperattack_stand1"), hashName("upperattack_jump1"),
                            hashName("upperattack_up1"), hashName("upperattack_down1"), phaseTime);
            if (phaseTime >= getAttackActiveTime()) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else if (isOnFloor()) {
            const uint32_t stand = hashName("upperattack_stand2");
            playPostureAnim(stand, stand, stand, hashName("upperattack_up2"), hashName("upperattack_down2"), phaseTime);
            if (phaseTime >= getAttackRecoverTime()) {
                changeAction(kActionStay);
                co_return;
            }
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// The stomp and the lance leave the air the same ways.

bool cBody::palvenaLeaveAir() {
    if (buttonBuffer[kHyoutan] > 0.0f || (stickY < 0.0f && buttonBuffer[kMenu] > 0.0f)) {
        if (changeAction(kActionHyoutan)) {
            // Buffers are emptied after the request is accepted; a refused press stays buffered
            // and is tried again on later frames while it lasts.
            buttonBuffer[kHyoutan] = buttonBuffer[kMenu] = 0.0f;
            return true;
        }
    }
    const int player = static_cast<int>(getPlayerIndex());
    const uint32_t forward = getNextCharacterForward(player);
    // The kNoCharacter test must precede the request, so that a change is not asked for when there
    // is nobody to change to.
    if (buttonBuffer[kCharaChangeL] > 0.0f && forward != kNoCharacter && requestCharacterChange(forward)) {
        buttonBuffer[kCharaChangeL] = 0.0f;
        return true;
    }
    const uint32_t backward = getNextCharacterBackward(player);
    if (buttonBuffer[kCharaChangeR] > 0.0f && backward != kNoCharacter && requestCharacterChange(backward)) {
        buttonBuffer[kCharaChangeR] = 0.0f;
        return true;
    }
    return false;
}

QorCo cBody::coActionPalvenaStompAttack(QorTask::QorCoArgs&) {
    // The loop switches kHitAttack off while she is not falling. Without this cleanup, leaving
    // during the bounce would hand the next action a body whose attack bit is still off.
    auto cleanup = co_await qorCleanup([this] { hits().flags |= kHitAttack; });
    bool lateSteer = false;
    float steerTime = 0.0f;
    movement().flags &= ~kMoveFriction;
    // Drops a hit left over from earlier, which would otherwise make her bounce as soon as she
    // falls.
    actionFlags &= ~kActionFlagStompHit;
    playCharacterAnim(hashName("stompattack0"));
    const float sideways = itemPalvena("ふみつけ攻撃:横移動速度");
    for (;;) {
        if (onStairs == 0) findStairsSegment(stairsSegment, stickY, getPosition());
        if (tryEnterStairs(stickY)) {
            changeAction(kActionStay);
            co_return;
        }
        const float vy = hasSpeed(1) ? getSpeed(1) : 0.0f;
        // A hit bounces her just while she is falling. One reported on the way up is ignored and
        // wiped below in the same frame, so it cannot cause a bounce later.
        if ((actionFlags & kActionFlagStompHit) != 0 && vy < 0.0f) {
            playVoice(0x13014f29u, 0x8003);
            playCharacterAnim(hashName("stompattack1"));
            stateFlags |= kStateJump;
            jumpCharacter = getCharacter();
            // The place's gravity for her jump, as a jump takes it: the body's own answer would
            // be the last jump's (none at all after a fall).
            jumpGravity = cHitWork::getGravity();
            setSpeedAccel(1, itemPalvena("ふみつけ攻撃:跳躍速度"), 0.0f, QorObjMotion::kNeverEnds);
            if (stickX != 0.0f) {
                // The stick scales the speed: stickX at -0.5 with a sheet value of 4 gives -2
                // along axis 0.
                setSpeed(0, stickX * sideways, QorObjMotion::kNeverEnds);
            } else {
                // A sideways input shortly after still steers the bounce.
                motion.stopMove(0);
                lateSteer = true;
                steerTime = 0.0f;
            }
        }
        actionFlags &= ~kActionFlagStompHit;
        // Open after a bounce with a centred stick. The first sideways input sets the speed once
        // and closes the window; if none comes in time, she is not steered until another bounce.
        if (lateSteer) {
            if (stickX != 0.0f) {
                setSpeed(0, stickX * sideways, QorObjMotion::kNeverEnds);
                lateSteer = false;
            }
            steerTime += getDeltaTime();
            if (steerTime >= itemPalvena("ふみつけ攻撃:横入力の受付時間")) lateSteer = false;
        }
        if (buttonBuffer[kAttack] > 0.0f) {
            buttonBuffer[kAttack] = 0.0f;
            // The upward thrust needs the stick straight up and headroom. If it is not asked for,
            // or changeAction refuses it, the plain thrust is requested instead.
            const bool upper = stickY > 0.0f && stickX == 0.0f && !isUnderLowCeiling();
            if (!(upper && changeAction(kActionUpperAttack))) changeAction(kActionAttack);
            co_return;
        }
        // Speed is read again because a bounce above may just have turned it upward, in which case
        // the spear stops hurting in that same frame. No vertical speed at all counts as 0 and so
        // as not falling.
        if ((hasSpeed(1) ? getSpeed(1) : 0.0f) >= 0.0f) {
            // The spear hurts only on the way down.
            hits().flags &= static_cast<uint8_t>(~kHitAttack);
            if (palvenaLeaveAir()) co_return;
        } else {
            hits().flags |= kHitAttack;
        }
        if (isOnFloor()) {
            changeAction(kActionStay);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// The song.

void cBody::refreshFaceIcons() {
    if (cStageEventLink* events = cWorkLinks::events().stageEvents()) events->flashFallenFaces();
}

QorCo cBody::coActionPalvenaSubWeapon00(QorTask::QorCoArgs&) {
    // The cleanup below holds a reference to this array, so it has to be declared first in order
    // to outlive it.
    SePlayer opening[4];
    auto cleanup = co_await qorCleanup([&opening] {
        // Cut off at once: a song given up leaves no tail.
        for (SePlayer& player : opening) {
            if (player && player->isPlaying()) player->stop(0.0f, 0.0f);
            player = nullptr;
        }
    });
    float songTime = 0.0f;
    bool songDone = false;
    // The price is fixed when the song begins, so changing the selected sub-weapon during the
    // opening does not alter what is paid.
    const uint32_t cost = getSelectedSubWeaponCost();
    const float startTime = itemPalvena("リザレクト:開始動作時間");
    const float waitTime = itemPalvena("リザレクト:発動後待機時間");
    stateFlags &= ~kStateSquat;
    movement().flags |= kMoveGravity | kMoveFriction;
    playCharacterAnim(hashName("rezurrection0"));
    playSe(opening[0], 0x29034377u, 0x8002, 0.0f);
    playSe(opening[1], 0x29034404u, 0x8003, 0.0f);
    playSe(opening[2], 0x29048c48u, 0x8004, 0.0f);
    playSe(opening[3], 0x2902badfu, 0x8001, 0.0f);
    for (;;) {
        // Tested before the floor check further down: if she loses the floor on the very frame the
        // opening ends, the song still takes effect. Losing it any earlier ends the action with
        // nothing paid and nobody healed.
        if (!songDone && songTime >= startTime) {
            // When the full price cannot be taken, the song still works and uses up what is left:
            // at a cost of 30 with 20 remaining, the points go to 0.
            if (!consumeWeaponPointsAmount(cost)) setCurrentWeaponPoints(0);
            playCharacterAnim(hashName("rezurrection1"));
            const QorSSceneContext* contexts = QorSSceneContext::instance();
            // Without the effect layer just the visual is skipped; the healing below does not
            // depend on it.
            if (contexts != nullptr && contexts->getLayerRoot(kPalvenaEffectLayer) != nullptr) {
                const QorTSharedPointer<EffPl::cPlayEff> angel(new EffPl::cPlayEff(getPosition(), movement().directionFlags, 1, 0));
                addToSceneLayer(angel.get(), kPalvenaEffectLayer, nullptr);
            }
            // Called ahead of the heal loop, while the characters' lives are still what they were
            // before the song.
            refreshFaceIcons();
            const float heal = itemPalvena("リザレクト:回復量");
            for (uint32_t id = 0; id < kCharacterCount; ++id) {
                // Each joined character gets the same amount, and current life is not tested, so
                // one at 0 is raised as well.
                if (isGameDataFlagSet(kJoinedFlag + id)) setCurrentCharacterLife(id, getCurrentCharacterLife(id) + heal);
            }
            cBody* partner = otherBody();
            const bool twoPlayers = cWorkLinks::gameManager().playerCount() == 2;
            // Has to follow the heal loop, since the partner's dead action must find the new life
            // when it wakes.
            if (twoPlayers && partner != nullptr && partner->actionId == kActionDead) {
                // Its dead action runs on and sees the life just given.
                partner->sleeping = 0;
            }
            playVoice(0xf672d06bu, 0x8002);
            playVoice(0xf672d0f8u, 0x8003);
            playVoice(0xf67247d3u, 0x8001);
            // The song is used up by singing it: the selection is cleared if it is still the song,
            // and a different choice made meanwhile is left alone.
            if (getCharacterSubWeapon(kPalvena) == kSongSelection) clearCharacterSubWeapon(kPalvena);
            songDone = true;
            // The clock starts over, so the wait before she can act again is counted from the
            // moment of healing.
            songTime = 0.0f;
        }
        if ((songDone && songTime >= waitTime) || !isOnFloor()) {
            changeAction(kActionStay);
            co_return;
        }
        songTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Seed, thunder and wind.

QorCo cBody::coActionPalvenaSubWeapon01(QorTask::QorCoArgs&) {
    // The number is passed on to throwOf, so it must equal the action id of the seed's row; the
    // same holds for 14 and 15 in the next two coroutines.
    co_await qorCall<&cBody::coPalvenaThrow>(this, 13u);
    co_return;
}

QorCo cBody::coActionPalvenaSubWeapon03(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coPalvenaThrow>(this, 14u);
    co_return;
}

QorCo cBody::coActionPalvenaSubWeapon04(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coPalvenaThrow>(this, 15u);
    co_return;
}

QorCo cBody::coPalvenaThrow(QorCoArgscoPalvenaThrow& a) {
    // Hides the circle however the throw ends, including when another action cuts it off before
    // its clip has finished.
    auto cleanup = co_await qorCleanup([this] { setObjSeqVisible(false, kPartWeaponEffect); });
    const ThrowKind* kind = throwOf(a.action);
    if (kind == nullptr) {
        changeAction(kActionStay);
        co_return;
    }
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    const float leadTime = itemPalvena("トリガーシャード系:予兆時間");
    const float activeTime = itemPalvena("トリガーシャード系:攻撃時間");
    turnToStick();
    stateFlags &= ~kStateSquat;
    for (;;) {
        updateActionPhysics();
        if (phase == 0) {
            playPostureAnim(hashName("weapon_stand0"), hashName("weapon_stand0"), hashName("weapon_jump0"), hashName("weapon_up0"),
                            hashName("weapon_down0"), phaseTime);
            if (phaseTime >= leadTime) {
                if (isOnFloor()) turnToStick();
                playVoice(kind->cue, kind->bank);
                setObjSeqVisible(true, kPartWeaponEffect);
                playObjSeq(hashName(kind->effect), kPartWeaponEffect);
                // startPalvenaAction has already refused the throw if every key in this range was
                // taken, which is why no check for a full range is made here.
                const uint32_t key = findFreeShellKey(kind->firstKey, kind->lastKey);
                // With mirrorX() at -1, thunder's offset of 20 becomes -20, so the shell appears
                // on the side she faces after the turn just above.
                const QorVec3 at = getPosition() + QorVec3(kind->offsetX * mirrorX(), kind->offsetY, 0.0f);
                firePlayerShell(key, at, movement().directionFlags, kPalvena, kind->shellKind, kind->record);
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("weapon_stand1"), hashName("weapon_stand1"), hashName("weapon_jump1"), hashName("weapon_up1"),
                            hashName("weapon_down1"), phaseTime);
            if (phaseTime >= activeTime) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else if (isOnFloor()) {
            const uint32_t stand = hashName("weapon_stand2");
            playPostureAnim(stand, stand, stand, hashName("weapon_up2"), hashName("weapon_down2"), phaseTime);
            // A fixed recovery, not a sheet value. Time in the air counts towards it, so after a
            // longer fall the throw ends on the first frame back on the floor.
            if (phaseTime >= 1.0f) {
                changeAction(kActionStay);
                co_return;
            }
        }
        // Run in each phase, since the circle's clip has its own length and may finish before or
        // after the active time.
        if (isObjSeqVisible(kPartWeaponEffect) && !isObjSeqPlaying(kPartWeaponEffect)) {
            setObjSeqVisible(false, kPartWeaponEffect);
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// The impact lance.

QorCo cBody::coActionPalvenaSubWeapon02(QorTask::QorCoArgs&) {
    stateFlags &= ~kStateSquat;
    movement().flags |= kMoveGravity | kMoveFriction;
    playCharacterAnim(hashName("Impact0"));
    playVoice(0x8310c643u, 0x8003);
    playVoice(0x83103d1eu, 0x8001);
    float waitLeft = itemPalvena("インパクト:予兆時間");
    while (waitLeft > 0.0f) {
        if (!isOnFloor()) {
            // The points paid for it are gone with the floor.
            changeAction(kActionStay);
            co_return;
        }
        waitLeft -= getDeltaTime();
        co_await qorNextFrame();
    }
    // The last value is a bit mask with one bit per player: index 0 gives 1 and index 1 gives 2,
    // so just her own player is addressed.
    requestVibration(VibrationRequest{0.5f, 30.0f, 1, 0, 1u << getPlayerIndex()});
    stateFlags |= kStateJump;
    jumpCharacter = getCharacter();
    // Read afresh for this leap, for the same reason as in the stomp's bounce.
    jumpGravity = cHitWork::getGravity();
    playCharacterAnim(hashName("Impact1"));
    playVoice(0x6c1efd07u, 0x8004);
    playVoice(0x6c1d2b9eu, 0x8001);
    setSpeedAccel(1, itemPalvena("インパクト:跳躍速度"), 0.0f, QorObjMotion::kNeverEnds);
    firePlayerShell(kLanceKey, getPosition(), movement().directionFlags, kPalvena, 27, 3);
    // No input is looked at during this wait, so the leap cannot be cancelled in its first
    // moments. Presses still buffered when it ends are then acted on.
    co_await waitFrames(itemPalvena("インパクト:攻撃可能までの時間"));
    // Cancelling is possible just while she rises. Once the upward speed is used up, or if it
    // already was when the wait ended, Impact2 plays through without reading any input.
    while ((hasSpeed(1) ? getSpeed(1) : 0.0f) > 0.0f) {
        if (palvenaLeaveAir()) co_return;
        if (buttonBuffer[kAttack] > 0.0f) {
            buttonBuffer[kAttack] = 0.0f;
            const bool upper = stickY > 0.0f && stickX == 0.0f && !isUnderLowCeiling();
            if (!(upper && changeAction(kActionUpperAttack))) changeAction(kActionAttack);
            co_return;
        }
        co_await qorNextFrame();
    }
    playCharacterAnim(hashName("Impact2"));
    while (isObjSeqPlaying(kPalvena)) co_await qorNextFrame();
    // Set before the action is given up, so that she does not stay in the last pose of Impact2.
    playCharacterAnim(hashName("jump1"));
    changeAction(kActionStay);
    co_return;
}

} // namespace PlBase
