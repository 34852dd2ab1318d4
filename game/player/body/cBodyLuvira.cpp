// Luvira's actions: the whip, the slide, the dagger, the fan of swords, the axe slam and the
// returning scythe.
#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/body/PostureLabels.h"
#include "game/player/body/cBody.h"

namespace PlBase {

namespace {

constexpr uint32_t kLuviraBank = 0x8001u;
constexpr uint32_t kLuviraFrictionFlag = 0x4000;
// The three slide constants belong together: 2.625 / 0.04166 is about 63.01, so a slide that
// starts at kSlideSpeed and loses kSlideBrake per frame reaches zero just as kSlideFrames runs
// out. It covers about 2.625 * 63.01 / 2 = 82.7 units. Changing one alone makes the slide end with
// speed left over or reverse before its end.
constexpr float kSlideFrames = 63.010082f;
constexpr float kSlideSpeed = 2.625f;
constexpr float kSlideBrake = 0.04166f;
constexpr uint32_t kDaggerAction = cBody::kActionSubWeapon1, kSwordsAction = cBody::kActionSubWeapon2,
                   kAxeAction = cBody::kActionSubWeapon3, kScytheAction = cBody::kActionSubWeapon4,
                   kSlideAction = cBody::kActionSlide;
constexpr uint32_t kMessageWeaponPoint = 5;

}  // namespace

bool cBody::startLuviraAction(uint32_t id) {
    // Counts the living shells in an inclusive key range. The key ranges tested below must match
    // the keys that luviraThrowFrame fires with: 1 to 3 daggers, 4 to 6 swords, 7 and 8 scythes.
    auto liveShells = [this](uint32_t first, uint32_t last) {
        uint32_t n = 0;
        for (uint32_t key = first; key <= last; ++key) n += isShellAlive(key) ? 1u : 0u;
        return n;
    };
    const bool subWeapon = id >= kDaggerAction && id <= kScytheAction;
    // Under a low ceiling no sub-weapon starts, and nothing is paid.
    if (subWeapon && isUnderLowCeiling()) return false;
    switch (id) {
    case kActionAttack: return startCharacterAction<&cBody::coActionLuviraAttack>();
    case kDaggerAction:
        // The shell limit is tested before the payment, and the short circuit keeps the points
        // when the limit is reached. With daggers 1, 2 and 3 alive the count is 3 and the throw is
        // refused free of cost.
        if (liveShells(1, 3) >= 3 || !consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionLuviraSubWeapon00>();
    case kSwordsAction:
        // The fan uses keys 4, 5 and 6 at once, so a single sword still in flight refuses the next
        // fan.
        if (liveShells(4, 6) != 0 || !consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionLuviraSubWeapon01>();
    case kAxeAction:
        // The axe takes no shell key, so the points are its one condition here.
        if (!consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionLuviraSubWeapon02>();
    case kScytheAction:
        if (liveShells(7, 8) >= 2 || !consumeWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionLuviraSubWeapon03>();
    case kSlideAction: return startCharacterAction<&cBody::coActionLuviraSliding>();
    default: return false;
    }
}

// Posture is read from the label of the running animation, not from the state flags. A new squat
// or air animation therefore has to be added to its list here. The hashes are built once, on the
// first call.
uint32_t cBody::getLuviraPostureKind() const {
    static const uint32_t squat[] = {hashName("attack_squat0"), hashName("attack_squat1"), hashName("attack_squat2"),
                                     hashName("sliding")};
    static const uint32_t air[] = {hashName("attack_jump0"), hashName("attack_jump1"), hashName("weapon1_jump0"),
                                   hashName("weapon2_jump0"), hashName("weapon3_jump0"), hashName("weapon_jump1"),
                                   hashName("weapon_jump2"), hashName("weapon4_jump0"), hashName("weapon4_jump1")};
    return postureKindOf(getObjSeqLabel(getCharacter()), squat, air);
}

void cBody::showWpRecoveryMessage() {
    // Without a popup manager the message is dropped silently.
    if (HudPopupMessage::cManager* messages = popupMessages.get()) messages->addMessage(kMessageWeaponPoint);
}

QorCo cBody::coActionLuviraAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coWhipAttack>(this, 0x3b2dc7c5u);
    co_return;
}

// Runs wind-up, strike and recovery as phases 0, 1 and 2, each with its own limit from the attack
// time getters. The clock returns to zero at a phase change but is advanced again at the bottom of
// the same pass, so the next phase begins one delta in.
QorCo cBody::coWhipAttack(QorCoArgscoWhipAttack& args) {
    uint32_t phase = 0;
    float elapsed = 0.0f;
    // Sampled once, because updateAttackPosture needs to know in later frames how the attack
    // began, even after a landing.
    const bool startedInAir = !isOnFloor();
    turnToStick();
    for (;;) {
        updateAttackPosture(phase == 0, startedInAir);
        if (phase == 0) {
            playPostureAnim(hashName("attack_stand0"), hashName("attack_squat0"), hashName("attack_jump0"), hashName("attack_up0"),
                            hashName("attack_down0"), elapsed);
            if (elapsed >= getAttackLeadTime()) {
                // The stick may turn her once more at the moment of the strike, but in the air the
                // facing from the start is kept.
                if (isOnFloor()) turnToStick();
                playVoice(args.cue, kLuviraBank);
                phase = 1;
                elapsed = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("attack_stand1"), hashName("attack_squat1"), hashName("attack_jump1"), hashName("attack_up1"),
                            hashName("attack_down1"), elapsed);
            if (elapsed >= getAttackActiveTime()) {
                phase = 2;
                elapsed = 0.0f;
            }
        } else {
            // In the air no recovery pose is requested, so the strike animation stays until the
            // time is up.
            if (isOnFloor())
                playPostureAnim(hashName("attack_stand2"), hashName("attack_squat2"), hashName("attack_jump1"),
                                hashName("attack_up2"), hashName("attack_down2"), elapsed);
            if (elapsed >= getAttackRecoverTime()) {
                changeAction(kActionStay);
                co_return;
            }
        }
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionLuviraSliding(QorTask::QorCoArgs&) {
    bool crawling = false;
    float elapsed = 0.0f;
    stateFlags |= kStateSquat;
    movement().flags &= ~kLuviraFrictionFlag;
    playCharacterAnim(hashName("sliding"));
    playVoice(0x229b1bf0u, kLuviraBank);
    // The turn has to come before the track is filled, since mirrorX() gives both the speed and
    // the brake their direction.
    turnToStick();
    // If no track can be inserted, no slide speed is set, yet the loop below still runs and ends
    // the action.
    if (QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kPositionX)) {
        *track = QorObjMotion::Track{};
        track->speed = kSlideSpeed * mirrorX();
        // The brake has the opposite sign to the speed for either facing.
        track->acceleration = -kSlideBrake * mirrorX();
        track->duration = kSlideFrames;
    }
    for (;;) {
        if (isUnderLowCeiling() && cWorkLinks::events().isDoorEventRunning()) {
            if (stickX != 0.0f) {
                setSpeed(QorObjMotion::kPositionX, getWalkSpeed() * stickX, QorObjMotion::kNeverEnds);
                crawling = true;
                co_await qorNextFrame();
                continue;
            }
            if (!crawling) {
                co_await qorNextFrame();
                continue;
            }
        } else if (!crawling && isOnFloor() && elapsed < kSlideFrames) {
            // The slide clock advances in this branch alone, so frames spent in the branch above
            // are not counted. Leaving the floor ends the slide even with time left.
            elapsed += getDeltaTime();
            co_await qorNextFrame();
            continue;
        }
        // Speed can still be present here, either from a slide cut short at a ledge or from the
        // crawl speed, which has no end of its own. It must be stopped before the change to
        // kActionStay.
        motion.stopMove(QorObjMotion::kPositionX);
        changeAction(kActionStay);
        co_return;
    }
}

// Does one frame of a throw for coLuviraThrow, which owns phase and elapsed and passes them by
// reference. True means the action has already been changed and the coroutine must end; false
// means wait a frame and call again. At a delta of 1 the shell leaves on the seventh pass (0 to
// 6), phase 1 takes 14 passes (1 to 14), and phase 2 ends on its first.
bool cBody::luviraThrowFrame(uint32_t action, uint32_t& phase, float& elapsed) {
    // The columns are stand, jump, up and down. There is no squat column, so the stand label is
    // passed for both stand and squat.
    static const char* const kPhase0[][4] = {
        {"weapon1_stand0", "weapon1_jump0", "weapon1_up0", "weapon1_down0"},
        {"weapon2_stand0", "weapon2_jump0", "weapon2_up0", "weapon2_down0"},
        {"weapon3_stand0", "weapon3_jump0", "weapon3_up0", "weapon3_down0"},
    };
    // Any action other than the dagger or the swords is treated as the scythe.
    const uint32_t w = action == kDaggerAction ? 0 : action == kSwordsAction ? 1 : 2;
    updateActionPhysics();
    const bool grounded = isOnFloor();
    if (phase == 0) {
        const char* const* l = kPhase0[w];
        playPostureAnim(hashName(l[0]), hashName(l[0]), hashName(l[1]), hashName(l[2]), hashName(l[3]), elapsed);
        if (elapsed >= 6.0f) {
            if (grounded) turnToStick();
            const QorVec3 p = getPosition();
            // The offset is mirrored after the turn above: with the body at x 100 and mirrorX() at
            // -1 the shell starts at 92.
            const QorVec3 at(p.x + 8.0f * mirrorX(), p.y + 20.0f, p.z);
            if (w == 0) {
                // startLuviraAction refuses the dagger while all three keys are alive, which is
                // what leaves a key for this search.
                firePlayerShell(findFreeShellKey(1, 3), at, movement().directionFlags, kLuvira, 5, 10);
                playVoice(0xe791d800u, kLuviraBank);
            } else if (w == 1) {
                // Three swords leave the same point with keys 4, 5, 6 and kinds 6, 7, 8, sharing
                // the value 11.
                for (uint32_t i = 0; i < 3; ++i)
                    firePlayerShell(4 + i, at, movement().directionFlags, kLuvira, static_cast<int32_t>(6 + i), 11);
                playVoice(0x4d5d9ff5u, kLuviraBank);
            } else {
                firePlayerShell(findFreeShellKey(7, 8), at, movement().directionFlags, kLuvira, 9, 12);
                playVoice(0x8101dd9eu, 0x8003u);
                playVoice(0x810266c3u, 0x8003u);
            }
            phase = 1;
            elapsed = 0.0f;
        }
    } else if (phase == 1) {
        playPostureAnim(hashName("weapon_stand1"), hashName("weapon_stand1"), hashName("weapon_jump1"), hashName("weapon_up1"),
                        hashName("weapon_down1"), elapsed);
        if (elapsed >= 14.0f) {
            phase = 2;
            elapsed = 0.0f;
        }
    } else {
        // Only the dagger is thrown again straight from the last frames of a throw.
        if (w == 0 && buttonBuffer[kSubWeapon] > 0.0f && changeAction(kDaggerAction)) {
            // The press is spent only once changeAction has accepted the new throw, so a refused
            // one stays buffered. The test also stands before the time limit below, because at a
            // delta of 1 this phase has a single pass and the limit would end it first.
            buttonBuffer[kSubWeapon] = 0.0f;
            return true;
        }
        if (grounded)
            playPostureAnim(hashName("weapon_stand2"), hashName("weapon_stand2"), hashName("weapon_jump1"),
                            hashName("weapon_up2"), hashName("weapon_down2"), elapsed);
        if (elapsed >= 1.0f) {
            changeAction(kActionStay);
            return true;
        }
    }
    elapsed += getDeltaTime();
    return false;
}

// Shared by dagger, swords and scythe, which differ only in the action id they pass. The first
// frame runs at once, without waiting.
QorCo cBody::coLuviraThrow(QorCoArgscoLuviraThrow& args) {
    uint32_t phase = 0;
    float elapsed = 0.0f;
    stateFlags &= ~kStateSquat;
    turnToStick();
    while (!luviraThrowFrame(args.action, phase, elapsed)) co_await qorNextFrame();
    co_return;
}

QorCo cBody::coActionLuviraSubWeapon00(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coLuviraThrow>(this, kDaggerAction);
    co_return;
}

QorCo cBody::coActionLuviraSubWeapon01(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coLuviraThrow>(this, kSwordsAction);
    co_return;
}

QorCo cBody::coActionLuviraSubWeapon03(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coLuviraThrow>(this, kScytheAction);
    co_return;
}

// The axe has its own coroutine because its last phase waits for the ground: wind-up, swing, then
// a slam on landing followed by the recovery.
QorCo cBody::coActionLuviraSubWeapon02(QorTask::QorCoArgs&) {
    uint32_t phase = 0;
    float elapsed = 0.0f;
    bool slamPending = true;
    stateFlags &= ~kStateSquat;
    turnToStick();
    vibrate(0.25f, 30.0f);
    for (;;) {
        updateActionPhysics();
        if (phase == 0) {
            playPostureAnim(hashName("weapon4_stand0"), hashName("weapon4_stand0"), hashName("weapon4_jump0"),
                            hashName("weapon4_up0"), hashName("weapon4_down0"), elapsed);
            if (elapsed >= 30.0f) {
                turnToStick();
                playVoice(0x48adc404u, kLuviraBank);
                phase = 1;
                elapsed = 0.0f;
            }
        } else if (phase == 1) {
            playPostureAnim(hashName("weapon4_stand1"), hashName("weapon4_stand1"), hashName("weapon4_jump1"),
                            hashName("weapon4_up1"), hashName("weapon4_down1"), elapsed);
            if (elapsed >= 8.0f) {
                stateFlags |= kStateSquat;
                phase = 2;
                elapsed = 0.0f;
            }
        } else if (isAirborne() || (!isOnGround() && onStairs == 0)) {
            // The clock is held back for as long as she falls, so the 20 frames of recovery start
            // at the landing, however long the drop was.
            elapsed = 0.0f;
        } else {
            const QorObjSeq::QorPlayer* player = getObjSeqPlayer(getCharacter());
            // The pose is given the animation's own time instead of the action clock, so the swing
            // goes on from where it is. Without a player it starts at 0.
            playPostureAnim(hashName("weapon4_stand1"), hashName("weapon4_stand1"), hashName("weapon4_jump1"),
                            hashName("weapon4_up1"), hashName("weapon4_down1"), player != nullptr ? player->time : 0.0f);
            // The impact happens once, on the first grounded pass. The camera shake and vibration
            // do not depend on the ground test for the debris.
            if (slamPending) {
                const QorVec3 p = getPosition();
                const QorVec3 point(p.x + 22.0f * mirrorX(), p.y, p.z);
                // Debris only where solid ground lies in front.
                if (isSolidAt(QorVec3(point.x, point.y - 8.0f, point.z))) {
                    // Static, so the pointer held by the piece set stays valid after this block
                    // ends. The 4 passed with it equals the number of entries, in which stone2
                    // stands twice.
                    static const uint32_t stones[] = {hashName("luvira_w4_stone1"), hashName("luvira_w4_stone2"),
                                                      hashName("luvira_w4_stone3"), hashName("luvira_w4_stone2")};
                    const EffBrokenPiece::PieceSet set{"PshWeapon.osb", stones, 4, 0};
                    const EffBrokenPiece::BurstParam burst{6, 0.0f, 8.0f, 32.0f, 16.0f, 1.0f, 2.0f, 1, 1, 0};
                    EffBrokenPiece::Origin origin;
                    // The defaults are filled in first; the position, flags and velocity set
                    // afterwards would otherwise be overwritten.
                    initBrokenPieceParam(origin);
                    origin.position = point;
                    origin.flags = 0;
                    origin.velocity = QorVec3(0.0f, 4.0f, 0.0f);
                    EffBrokenPiece::cManager::SPtr debris = createBrokenPieces(set, burst, origin);
                    if (debris) addToSceneLayer(debris.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
                }
                shakeCamera(2.0f, 12.0f);
                vibrate(0.5f, 30.0f);
                slamPending = false;
            }
            if (elapsed >= 20.0f) {
                changeAction(kActionStay);
                co_return;
            }
        }
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace PlBase
