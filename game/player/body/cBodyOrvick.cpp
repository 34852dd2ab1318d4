// The gunner: his shot and the rapid shot of two guns, grenades, partisans, the cannon with its
// recoil, the rapid-trigger mode that drains weapon points, his crawl, and the wall slide and
// wall kick.
#include "game/player/body/cBody.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"

namespace PlBase {

namespace {

constexpr uint32_t kStateWall = 0x80;
// This and kStateRecoilAir are bits that cBody declares under other names, so code that sets or
// clears kStateStay100 or kStateFloor2000 changes these states too.
constexpr uint32_t kStateWallKick = cBody::kStateStay100;
constexpr uint32_t kStateRapid = 0x200;
constexpr uint32_t kStateRecoilAir = cBody::kStateFloor2000;
constexpr uint32_t kPartMuzzle = 40;
constexpr uint32_t kPartRapid = 41;
constexpr uint32_t kShotKey = 24;
constexpr int32_t kShotKind = 33;
constexpr uint32_t kRapidSelection = 4;
constexpr uint32_t kOrvickFloorAny = 0x810000;
constexpr float kWallReach = 2.0f;
constexpr float kRapidThirdSound = 18.0f;

// Reads one of Orvick's sheet values by the hash of its name. The Japanese names below are lookup
// keys and must match the sheet exactly.
float item(const char* name) { return getCharacterSheetValue(kOrvick, hashName(name)); }

bool inAny(uint32_t current, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (current == hashName(n)) return true;
    }
    return false;
}

} // namespace

// Dispatcher and records.

bool cBody::startOrvickAction(uint32_t id) {
    // Works in two passes with the payment between them: the first switch refuses what cannot
    // start, then the points are taken, then the second switch starts the action. A refusal in the
    // first switch therefore costs nothing. The plain attack returns before the payment and is
    // free.
    switch (id) {
        case kActionAttack:
            if ((stateFlags & kStateRapid) != 0) switchAction<&cBody::coActionOrvickRapidAttack>(this);
            else switchAction<&cBody::coActionOrvickAttack>(this);
            return true;
        case kActionSubWeapon1:
            // The action fires keys 27 and 28 together, so both must be free.
            if (isUnderLowCeiling() || isShellAlive(27) || isShellAlive(28)) return false;
            break;
        case kActionSubWeapon2:
            // Two grenades may be out at once, so this refuses only when both keys are taken.
            if (isShellAlive(25) && isShellAlive(26)) return false;
            break;
        case kActionSubWeapon3:
            if (isUnderLowCeiling() || isShellAlive(29)) return false;
            break;
        case kActionSubWeapon4:
            if ((stateFlags & kStateRapid) != 0) {
                // Selecting it again switches the mode off, free of cost.
                stateFlags &= ~kStateRapid;
                // False because no action starts. The overlay is then closed by
                // updateOrvickRapidTrigger, which finds the mode bit cleared.
                return false;
            }
            // The floor is required because the pose that begins the mode breaks off as soon as he
            // leaves it.
            if (!isOnFloor() || isUnderLowCeiling()) return false;
            break;
        default:
            return false;
    }
    if (!consumeWeaponPoints()) return false;
    switch (id) {
        // The first two ids and coroutine numbers are crossed: kActionSubWeapon1 runs
        // coActionOrvickSubWeapon01, and kActionSubWeapon2 runs coActionOrvickSubWeapon00. The
        // numbers in the names cannot be used to pair them.
        case kActionSubWeapon1: switchAction<&cBody::coActionOrvickSubWeapon01>(this); break;
        case kActionSubWeapon2: switchAction<&cBody::coActionOrvickSubWeapon00>(this); break;
        case kActionSubWeapon3: switchAction<&cBody::coActionOrvickSubWeapon02>(this); break;
        // Only kActionSubWeapon4 gets here, since the first switch has returned for the ids it
        // does not list.
        default: switchAction<&cBody::coActionOrvickSubWeapon03>(this); break;
    }
    return true;
}

// Fills the records that the shells name by index in the last argument of firePlayerShell: 0 for
// the normal shot, 2 for the rapid shot, 23 for grenades, 24 for the twin shells of
// coActionOrvickSubWeapon01 and 25 for the cannon. The bonus goes into records 0 and 1 alone, so
// the rapid shot does not gain from it.
void cBody::applyOrvickAttackTable(float bonus) {
    auto same = [this](uint32_t index, float power, uint32_t bits) {
        attackTable[index] = AttackRecord{{power, power, power}, bits, 0, 6.0f};
    };
    same(0, getAttackPower(0, 1) + bonus, 2);
    same(1, getAttackPower(1, 1) + bonus, 1);
    same(2, getAttackPower(2, 1), 2);
    same(3, getAttackPower(3, 1), 1);
    same(23, getAttackPower(23, 1), 2);
    // Record 24 is the one whose power slots differ: the first holds its own value and the other
    // two share the second.
    const float second = getAttackPower(24, 2);
    attackTable[24] = AttackRecord{{getAttackPower(24, 1), second, second}, 2, 0, 6.0f};
    same(25, getAttackPower(25, 1), 1);
}

// Tells the posture from the running label: 1 for the crawl, 2 for air and wall, 0 for a label on
// neither list. The rapid-trigger overlay picks its crawl version by comparing the posture kind
// with 1.
int cBody::getOrvickPostureKind() const {
    const uint32_t current = getObjSeqLabel(kOrvick);
    if (inAny(current, {"creep0", "creep1", "creep2", "attack_creep0", "attack_creep1", "reload_creep",
                        "weapon4_creep1", "weapon4_creep2", "weapon4_creep3"})) {
        return 1;
    }
    if (inAny(current, {"attack_jump0", "attack_jump1", "reload_jump", "attack_walldown0", "attack_walldown1",
                        "reload_walldown", "walldown", "trianglejump0", "trianglejump1", "weapon1_jump0",
                        "weapon1_jump1", "weapon1_walldown0", "weapon1_walldown1", "weapon1_walldown2",
                        "weapon2_jump0", "weapon2_jump1", "weapon2_walldown0", "weapon2_walldown1",
                        "weapon2_walldown2", "weapon3_jump0", "weapon3_jump1", "weapon3_walldown0",
                        "weapon3_walldown1", "weapon3_walldown2", "weapon4_jump0", "weapon4_jump1",
                        "weapon4_walldown0", "weapon4_walldown1", "weapon4_walldown2"})) {
        return 2;
    }
    return 0;
}

// The frame of every action.

void cBody::playOrvickPhase(uint32_t wall, uint32_t stand, uint32_t crawl, uint32_t air, uint32_t up, uint32_t down,
                            float time) {
    // Clinging goes round playPostureAnim and uses the wall label directly.
    if ((stateFlags & kStateWall) != 0) {
        if (getObjSeqLabel(kOrvick) != wall) playCharacterAnim(wall);
        // While he clings, updateOrvickWall puts "walldown" back whenever another label is
        // running, so in an attack the label above is started anew each frame. Seeking to the
        // action's time is what still lets the animation advance.
        if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(kOrvick)) player->seek(time);
        return;
    }
    playPostureAnim(stand, crawl, air, up, down, time);
    // The animation follows the action's clock.
    if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(kOrvick)) player->seek(time);
}

// The offset is given in the body's frame, with positive x in front. The flash stays visible after
// this returns, so the calling action has to hide it.
void cBody::fireOrvickShot(const QorVec3& offset, uint32_t record) {
    vibrate(0.25f, 5.0f);
    playVoice(0xe8a20e11u, 0x8001);
    setObjSeqVisible(true, kPartMuzzle);
    // The flash hangs in the body's own frame, which mirrors it with the body.
    if (QorMatrix* flash = getObjSeqParams(kPartMuzzle)) flash->setTranslation(QorVec3(offset.x, offset.y, 0.0f));
    playObjSeq(hashName("Orvick_shotfire"), kPartMuzzle);
    // Unlike the flash, the shell starts in the world, so x is mirrored by hand. With the body at
    // (100, 50), mirrorX() at -1 and an offset of (28, 24), it starts at (72, 74).
    const QorVec3 at = getPosition() + QorVec3(offset.x * mirrorX(), offset.y, 0.0f);
    firePlayerShell(kShotKey, at, movement().directionFlags, kOrvick, kShotKind, static_cast<int32_t>(record));
}

namespace {

// Facing the stick, unless clinging to a wall.
void faceStickOffWall(cBody& body) {
    // On a wall he faces away from it while the stick is held towards it, so following the stick
    // would turn him, and his shot, into the wall.
    if ((body.stateFlags & kStateWall) == 0) body.turnToStick();
}

} // namespace

QorCo cBody::coActionOrvickAttack(QorTask::QorCoArgs&) {
    // The loop never hides the flash itself; that is left to this cleanup.
    auto cleanup = co_await qorCleanup([this] { setObjSeqVisible(false, kPartMuzzle); });
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    const bool airborne = !isOnFloor();
    faceStickOffWall(*this);
    for (;;) {
        updateAttackPosture(phase == 0, airborne);
        // False forbids the wall kick, so a buffered jump is not spent during the shot. The call
        // can set or clear the cling, so the wall flag is read after it.
        updateOrvickWall(false);
        const bool wall = (stateFlags & kStateWall) != 0;
        if (phase == 0) {
            playOrvickPhase(hashName("attack_walldown0"), hashName("attack_stand0"), hashName("attack_creep0"),
                            hashName("attack_jump0"), hashName("attack_up0"), hashName("attack_down0"), phaseTime);
            if (phaseTime >= getAttackLeadTime()) {
                if (isOnFloor()) faceStickOffWall(*this);
                const bool crawl = (stateFlags & kStateSquat) != 0;
                // The wall is tested before the air because a clinging body is off the floor too
                // and would otherwise get the air offset.
                const QorVec3 offset = wall ? QorVec3(29.0f, 16.0f, 0.0f)
                                       : !isOnFloor() ? QorVec3(27.0f, 24.0f, 0.0f)
                                       : crawl       ? QorVec3(28.0f, 4.0f, 0.0f)
                                                     : QorVec3(28.0f, 24.0f, 0.0f);
                fireOrvickShot(offset, 0);
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            playOrvickPhase(hashName("attack_walldown1"), hashName("attack_stand1"), hashName("attack_creep1"),
                            hashName("attack_jump1"), hashName("attack_up1"), hashName("attack_down1"), phaseTime);
            if (phaseTime >= getAttackActiveTime()) {
                playVoice(0x6ef990feu, 0x8001);
                phase = 2;
                phaseTime = 0.0f;
            }
        } else {
            playOrvickPhase(hashName("reload_walldown"), hashName("reload_stand"), hashName("reload_creep"),
                            hashName("reload_jump"), hashName("reload_up"), hashName("reload_down"), phaseTime);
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

// Each shot has three phases: a short lead, a fixed gap of the shortest rate, then a wait in which
// a buffered press fires at once or a held button fires at the slower rate. One run of the
// coroutine covers the whole burst.
QorCo cBody::coActionOrvickRapidAttack(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { setObjSeqVisible(false, kPartMuzzle); });
    const float held = item("ラピッドトリガー:長押し連射速度");
    const float shortest = item("ラピッドトリガー:最短連射速度");
    // newShot flips this before the first shot, so the burst opens with alternate at false, which
    // is column 0 of the labels.
    bool alternate = true;
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    bool airborne = false;
    auto newShot = [&] {
        phase = 0;
        phaseTime = 0.0f;
        // Taken anew for each shot, since he may jump or land during a burst.
        airborne = !isOnFloor();
        alternate = !alternate;
    };
    faceStickOffWall(*this);
    newShot();
    for (;;) {
        updateAttackPosture(phase == 0, airborne);
        updateOrvickWall(false);
        const uint32_t gun = alternate ? 1 : 0;
        if (phase < 2) {
            // The rows follow the parameter order of playOrvickPhase: wall, stand, crawl, air, up,
            // down. The column is the gun, and phases 0 and 1 share a label, whose time restarts
            // when the shot leaves.
            static const char* const labels[6][2] = {
                {"weapon4_walldown0", "weapon4_walldown1"}, {"weapon4_stand0", "weapon4_stand1"},
                {"weapon4_creep1", "weapon4_creep2"},       {"weapon4_jump0", "weapon4_jump1"},
                {"weapon4_up0", "weapon4_up1"},             {"weapon4_down0", "weapon4_down1"},
            };
            playOrvickPhase(hashName(labels[0][gun]), hashName(labels[1][gun]), hashName(labels[2][gun]), hashName(labels[3][gun]),
                            hashName(labels[4][gun]), hashName(labels[5][gun]), phaseTime);
        }
        if (phase == 0 && phaseTime >= 1.0f) {
            if (isOnFloor()) faceStickOffWall(*this);
            const bool wall = (stateFlags & kStateWall) != 0;
            const bool crawl = (stateFlags & kStateSquat) != 0;
            QorVec3 offset = alternate ? QorVec3(27.0f, 25.0f, 0.0f) : QorVec3(22.0f, 23.0f, 0.0f);
            // Stairs come before the crawl and the crawl before the wall. Standing and free air
            // both keep the default offset above.
            if (onStairs != 0) offset = alternate ? QorVec3(28.0f, 25.0f, 0.0f) : QorVec3(23.0f, 23.0f, 0.0f);
            else if (crawl) offset = alternate ? QorVec3(28.0f, 4.0f, 0.0f) : QorVec3(32.0f, 6.0f, 0.0f);
            else if (wall) offset = alternate ? QorVec3(19.0f, 18.0f, 0.0f) : QorVec3(24.0f, 20.0f, 0.0f);
            fireOrvickShot(offset, 2);
            phase = 1;
            phaseTime = 0.0f;
        } else if (phase == 1 && phaseTime >= shortest) {
            // Until this gap has passed a buffered press is not looked at, which caps the rate of
            // fast tapping.
            phase = 2;
            phaseTime = 0.0f;
        } else if (phase == 2) {
            playOrvickPhase(hashName("weapon4_walldown2"), hashName("weapon4_stand2"), hashName("weapon4_creep3"),
                            hashName("weapon4_jump0"), hashName("weapon4_up2"), hashName("weapon4_down2"), phaseTime);
            // The mode can run out of points in the middle of a burst. Then neither a press nor a
            // held button fires again, and the action ends when the wait is over.
            const bool modeOn = (stateFlags & kStateRapid) != 0;
            if (modeOn && buttonBuffer[kAttack] > 0.0f) {
                buttonBuffer[kAttack] = 0.0f;
                newShot();
            } else if (phaseTime >= held - shortest) {
                // The shortest gap has already passed in phase 1, so only the difference is waited
                // for here. With a held rate of 12 and a shortest rate of 5, phase 2 waits up to
                // 7, and a held button fires about 12 after the last shot.
                if (!modeOn || !isButtonHeld(kAttack)) {
                    changeAction(kActionStay);
                    co_return;
                }
                newShot();
            }
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionOrvickSubWeapon00(QorTask::QorCoArgs&) {
    // Both times are read once, so the throw keeps them to its end.
    const float lead = item("手投げ弾:投げ予兆時間");
    const float recover = item("手投げ弾:投げ硬直時間");
    const bool airborne = !isOnFloor();
    faceStickOffWall(*this);
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    for (;;) {
        updateAttackPosture(phase == 0, airborne);
        updateOrvickWall(false);
        if (phase == 0) {
            playOrvickPhase(hashName("weapon1_walldown0"), hashName("weapon1_stand0"), hashName("weapon1_creep0"),
                            hashName("weapon1_jump0"), hashName("weapon1_up0"), hashName("weapon1_down0"), phaseTime);
            if (phaseTime >= lead) {
                if (isOnFloor()) faceStickOffWall(*this);
                playVoice(0xe8725cbdu, 0x8003);
                int32_t kind = 35;
                // The negative x starts the grenade behind the body. On a wall, where he faces
                // away from it, this becomes 8 in front; the wall is tested before the crawl.
                QorVec3 offset(-8.0f, 28.0f, 0.0f);
                if ((stateFlags & kStateWall) != 0) {
                    offset = QorVec3(8.0f, 28.0f, 0.0f);
                } else if ((stateFlags & kStateSquat) != 0) {
                    // Rolled from the crawl; from inside the body when a wall stands right ahead.
                    kind = 36;
                    const QorVec3 p = getPosition();
                    // Looks 16 ahead and 5 up, the very place where the rolled grenade would
                    // appear. With a body 12 wide a blocked roll starts at 6 instead of 16.
                    const bool blocked = isSolidAt(QorVec3(p.x + 16.0f * mirrorX(), p.y + 5.0f, 0.0f));
                    offset = QorVec3(blocked ? movement().body.width / 2.0f : 16.0f, 5.0f, 0.0f);
                }
                // The dispatcher refuses the throw while both keys are alive, which leaves one for
                // this search.
                const uint32_t key = findFreeShellKey(25, 26);
                firePlayerShell(key, getPosition() + QorVec3(offset.x * mirrorX(), offset.y, 0.0f), movement().directionFlags,
                                kOrvick, kind, 23);
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            playOrvickPhase(hashName("weapon1_walldown1"), hashName("weapon1_stand1"), hashName("weapon1_creep1"),
                            hashName("weapon1_jump1"), hashName("weapon1_up1"), hashName("weapon1_down1"), phaseTime);
            if (phaseTime >= recover) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else {
            // In free air the pose of the previous phase stays.
            if ((stateFlags & kStateWall) != 0 || isOnFloor()) {
                const uint32_t stand = hashName("weapon1_stand2");
                playOrvickPhase(hashName("weapon1_walldown2"), stand, hashName("weapon1_creep2"), stand, hashName("weapon1_up2"),
                                hashName("weapon1_down2"), phaseTime);
            }
            if (phaseTime >= 1.0f) {
                changeAction(kActionStay);
                co_return;
            }
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionOrvickSubWeapon01(QorTask::QorCoArgs&) {
    // This action has no crawl labels, and the dispatcher refuses it under a low ceiling, so the
    // crawl is dropped before the first frame.
    stateFlags &= ~kStateSquat;
    faceStickOffWall(*this);
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    for (;;) {
        updateActionPhysics();
        updateOrvickWall(false);
        if (phase == 0) {
            const uint32_t stand = hashName("weapon2_stand0");
            playOrvickPhase(hashName("weapon2_walldown0"), stand, stand, hashName("weapon2_jump0"), hashName("weapon2_up0"),
                            hashName("weapon2_down0"), phaseTime);
            if (phaseTime >= 10.0f) {
                if (isOnFloor()) faceStickOffWall(*this);
                playVoice(0xf61d2f42u, 0x8003);
                playVoice(0xf61e7786u, 0x8004);
                playVoice(0xf61ca61du, 0x8001);
                const float x = (stateFlags & kStateWall) != 0 ? 0.0f : -8.0f;
                const QorVec3 at = getPosition() + QorVec3(x * mirrorX(), 28.0f, 0.0f);
                // Both shells leave the same point in the same frame and share record 24; their
                // kinds, 37 and 38, set them apart. Keys 27 and 28 are the ones the dispatcher
                // checks.
                firePlayerShell(27, at, movement().directionFlags, kOrvick, 37, 24);
                firePlayerShell(28, at, movement().directionFlags, kOrvick, 38, 24);
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            const uint32_t stand = hashName("weapon2_stand1");
            playOrvickPhase(hashName("weapon2_walldown1"), stand, stand, hashName("weapon2_jump1"), hashName("weapon2_up1"),
                            hashName("weapon2_down1"), phaseTime);
            if (phaseTime >= 14.0f) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else {
            if ((stateFlags & kStateWall) != 0 || isOnFloor()) {
                const uint32_t stand = hashName("weapon2_stand2");
                playOrvickPhase(hashName("weapon2_walldown2"), stand, stand, stand, hashName("weapon2_up2"),
                                hashName("weapon2_down2"), phaseTime);
            }
            if (phaseTime >= 1.0f) {
                changeAction(kActionStay);
                co_return;
            }
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Three phases like the other weapons, plus a recoil that runs beside them. A shot from the floor
// pushes him back in a braked slide, one from the air throws him back and up, and one from a wall
// or stairs leaves him where he is.
QorCo cBody::coActionOrvickSubWeapon02(QorTask::QorCoArgs&) {
    // The recoil slide clears kMoveStopOnLeave, and the action can end before the slide does, so
    // the flag is put back here as well.
    auto cleanup = co_await qorCleanup([this] { movement().flags |= kMoveStopOnLeave; });
    bool recoiling = false;
    stateFlags &= ~kStateSquat;
    faceStickOffWall(*this);
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    const float groundSpeed = item("キャノン:地上反動初速");
    const float groundTime = item("キャノン:地上反動移動時間");
    for (;;) {
        updateActionPhysics();
        if (recoiling) {
            // Set again each frame after updateActionPhysics. The slide carries its own braking,
            // which friction would add to, and gravity would bend its path past a ledge.
            movement().flags &= ~(kMoveGravity | kMoveFriction);
        } else {
            // On stairs there is no gravity, and friction applies just while he stands on ground
            // or stairs.
            if (onStairs == 0) movement().flags |= kMoveGravity;
            else movement().flags &= ~kMoveGravity;
            if (!isAirborne() && (isOnGround() || onStairs != 0)) movement().flags |= kMoveFriction;
            else movement().flags &= ~kMoveFriction;
        }
        updateOrvickWall(false);
        if (recoiling) {
            // The recoil lasts as long as the X motion. If the sheet's time is zero no slide speed
            // is set, and with no other X motion the state is left on the next frame.
            if (!hasSpeed(0)) {
                recoiling = false;
                motion.stopMove(0);
                movement().flags |= kMoveStopOnLeave;
            } else if (!isOnFloor() && groundTime > 0.0f) {
                // Slid off a ledge: the slide brakes twice as hard in the air. The test is against
                // the doubled braking, since on an ordinary floor (friction 1) the slide already
                // brakes at the single rate and would never be doubled.
                const float v = groundSpeed * mirrorX();
                // The recoil moves against the facing, so a brake with the sign of the facing
                // slows it. With a speed of 4, a time of 20 and mirrorX() at 1, he slides at -4;
                // the floor brake is 4 / 20 = 0.2 and this one is 0.4.
                const float brake = 2.0f * v / groundTime;
                // The exact comparison works because the same inputs give the same value each
                // frame, so the motion is replaced once and not restarted.
                if (getAccel(0) != brake) {
                    const float vx = getSpeed(0);
                    // The duration is the time left until the speed is zero: at -2 with a brake of
                    // 0.4 it is 5 frames.
                    setSpeedAccel(0, vx, brake, std::fabs(vx / brake));
                }
            }
        }
        const bool wall = (stateFlags & kStateWall) != 0;
        if (phase == 0) {
            const uint32_t stand = hashName("weapon3_stand0");
            playOrvickPhase(hashName("weapon3_walldown0"), stand, stand, hashName("weapon3_jump0"), hashName("weapon3_up0"),
                            hashName("weapon3_down0"), phaseTime);
            if (phaseTime >= 10.0f) {
                if (isOnFloor()) faceStickOffWall(*this);
                playVoice(0x6d828653u, 0x8003);
                playVoice(0x6d83ce97u, 0x8004);
                playVoice(0x6d81fd2eu, 0x8001);
                const QorVec3 offset(24.0f, wall ? 10.0f : 16.0f, 0.0f);
                firePlayerShell(29, getPosition() + QorVec3(offset.x * mirrorX(), offset.y, 0.0f), movement().directionFlags,
                                kOrvick, 39, 25);
                if (!wall && onStairs == 0) {
                    vibrate(0.5f, 30.0f);
                    if (isOnFloor()) {
                        // With kMoveStopOnLeave cleared the slide can pass a ledge, which the
                        // doubled braking above relies on.
                        movement().flags &= ~(kMoveStopOnLeave | kMoveGravity | kMoveFriction);
                        recoiling = true;
                        float f = getFriction();
                        // Friction is a divisor below, so zero is replaced by 1.
                        if (f == 0.0f) f = 1.0f;
                        const float v0 = -(groundSpeed * mirrorX());
                        // Friction scales the brake and stretches the time by the same factor, so
                        // the slide still ends at zero speed. For a speed of 4, a time of 20 and a
                        // friction of 0.5, the brake is 0.1 over 40 frames: -4 + 0.1 * 40 = 0.
                        if (groundTime > 0.0f) setSpeedAccel(0, v0, -(v0 / groundTime) * f, groundTime / f);
                    } else {
                        // Neither speed has an end of its own; the flag set below keeps
                        // updateOrvickWall from clinging or kicking until it is cleared.
                        setSpeed(0, -(item("キャノン:空中反動速度") * mirrorX()), QorObjMotion::kNeverEnds);
                        setSpeedAccel(1, item("キャノン:空中反動跳躍速度"), 0.0f, QorObjMotion::kNeverEnds);
                        stateFlags |= kStateRecoilAir;
                    }
                }
                phase = 1;
                phaseTime = 0.0f;
            }
        } else if (phase == 1) {
            const uint32_t stand = hashName("weapon3_stand1");
            playOrvickPhase(hashName("weapon3_walldown1"), stand, stand, hashName("weapon3_jump1"), hashName("weapon3_up1"),
                            hashName("weapon3_down1"), phaseTime);
            if (phaseTime >= 20.0f) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else {
            if (wall || isOnFloor()) {
                const uint32_t stand = hashName("weapon3_stand2");
                playOrvickPhase(hashName("weapon3_walldown2"), stand, stand, stand, hashName("weapon3_up2"),
                                hashName("weapon3_down2"), phaseTime);
            }
            if (phaseTime >= 1.0f) {
                changeAction(kActionStay);
                co_return;
            }
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// The mode is on from the first frame, before the pose is over. Being cut short by leaving the
// floor therefore does not cancel it.
QorCo cBody::coActionOrvickSubWeapon03(QorTask::QorCoArgs&) {
    movement().flags |= kMoveFriction;
    stateFlags &= ~kStateSquat;
    stateFlags |= kStateRapid;
    // Cleared so that the first point is drained a full interval after the start.
    rapidTriggerTime = 0.0f;
    endMask();
    playVoice(0xeb1e578cu, 0x8003);
    playVoice(0xeb1dce67u, 0x8001);
    const uint32_t pose = hashName("weapon4_pose_stand");
    playPostureAnim(pose, pose, pose, hashName("weapon4_pose_up"), hashName("weapon4_pose_down"), -1.0f);
    float time = 0.0f;
    bool thirdPlayed = false;
    while (isObjSeqPlaying(kOrvick) && isOnFloor()) {
        // The latch plays the sound once when the clock passes the mark. If the pose ends earlier,
        // it is not heard.
        if (!thirdPlayed && time >= kRapidThirdSound) {
            playVoice(0xc8bf069du, 0x8001);
            thirdPlayed = true;
        }
        time += getDeltaTime();
        co_await qorNextFrame();
    }
    changeAction(kActionStay);
    co_return;
}

// Per-frame upkeep.

void cBody::updateOrvick() {
    // The upkeep also runs for another character while the mode is on or the overlay is still
    // visible. Otherwise the drain would stop and the closing animation would stay on screen.
    if (getCharacter() == kOrvick || (stateFlags & kStateRapid) != 0 || isObjSeqVisible(kPartRapid)) {
        updateOrvickRapidTrigger();
    }
}

void cBody::updateOrvickAir() { updateOrvickWall(true); }

void cBody::updateOrvickRapidTrigger() {
    // Choosing another sub-weapon ends the mode only while Orvick is the current character; a demo
    // ends it for anyone. Changing the character does not end it by itself.
    if ((stateFlags & kStateRapid) != 0 &&
        ((getCharacter() == kOrvick && getCharacterSubWeapon(kOrvick) != kRapidSelection) || isDemoMode())) {
        stateFlags &= ~kStateRapid;
    }
    const bool crawl = getPostureKind() == 1;
    if ((stateFlags & kStateRapid) != 0) {
        rapidTriggerTime += getDeltaTime();
        if (rapidTriggerTime >= getWpConsumeInterval(kOrvick)) {
            // The time beyond the interval is dropped, not carried over: with an interval of 60, a
            // clock at 60.5 goes back to 0. At most one point is taken per frame.
            rapidTriggerTime = 0.0f;
            // When the point cannot be paid the mode goes off, and the overlay starts to close in
            // this same call.
            if (!consumeWeaponPointsAmount(1)) stateFlags &= ~kStateRapid;
        }
    }
    // Tested again because either block above may have cleared the bit.
    if ((stateFlags & kStateRapid) != 0) {
        setObjSeqVisible(true, kPartRapid);
        const uint32_t overlay = hashName(crawl ? "Orvick_W4_creep" : "Orvick_W4_stand");
        // Restarted only on a change of label, that is at the start or between crawling and
        // standing.
        if (getObjSeqLabel(kPartRapid) != overlay) playObjSeq(overlay, kPartRapid);
        return;
    }
    if (!isObjSeqVisible(kPartRapid)) return;
    const uint32_t current = getObjSeqLabel(kPartRapid);
    // The overlay closes in steps over several frames: the end animation is started at the bottom,
    // left to play here, and hidden once it has stopped.
    if (current == hashName("Orvick_W4_creepend") || current == hashName("Orvick_W4_standend")) {
        if (!isObjSeqPlaying(kPartRapid)) setObjSeqVisible(false, kPartRapid);
        return;
    }
    playObjSeq(hashName(crawl ? "Orvick_W4_creepend" : "Orvick_W4_standend"), kPartRapid);
}

void cBody::updateOrvickGroundMove(float localX, float localY) {
    // A low ceiling keeps him crawling even when the stick is not held down.
    const bool crawl = localY < 0.0f || isUnderLowCeiling();
    if (localX == 0.0f) {
        movement().flags |= kMoveFriction;
        // Without stick input friction does the slowing, but speed held against a wall is removed
        // at once.
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) motion.stopMove(0);
    } else {
        // The factor scales the top speed and the acceleration alike, so the crawl is slower in
        // both.
        const float factor = crawl ? item("匍匐時速度係数") : 1.0f;
        const float maximum = getWalkSpeed() * factor;
        const float a = getWalkAccel() * factor;
        movement().flags &= ~kMoveFriction;
        if (localX < 0.0f) movement().directionFlags |= 1u;
        else movement().directionFlags &= ~1u;
        const float v = hasSpeed(0) ? getSpeed(0) : 0.0f;
        const float accel = hasSpeed(0) ? getAccel(0) : 0.0f;
        const float s = localX;
        // Multiplying by s below measures speed along the stick, so one set of tests serves both
        // directions. With a maximum of 2 and s at 1: 3 under an acceleration is braked, 1 is set
        // straight to 2, and -1 is accelerated towards the stick. Motion into a touched wall is
        // stopped before any of this.
        if (((movement().flags & kMoveWallRight) != 0 && v > 0.0f) || ((movement().flags & kMoveWallLeft) != 0 && v < 0.0f)) {
            motion.stopMove(0);
        } else if (v * s > maximum && accel != 0.0f) {
            // The comparison leaves a motion that already has this acceleration running instead of
            // setting it again each frame.
            if (accel != -(a * s)) setSpeedAccel(0, v, -(a * s), QorObjMotion::kNeverEnds);
        } else if (v * s >= 0.0f) {
            setSpeed(0, maximum * s, QorObjMotion::kNeverEnds);
        } else if (v * s + a < maximum) {
            if (accel != a * s) setSpeedAccel(0, v, a * s, QorObjMotion::kNeverEnds);
        }
    }
    if (crawl) stateFlags |= kStateSquat;
    else stateFlags &= ~kStateSquat;

    const uint32_t current = getObjSeqLabel(kOrvick);
    // True just after a crawl label, and then for as long as "creep0" plays. This puts the
    // getting-up animation between the crawl and walking or standing.
    const bool gettingUp = inAny(current, {"creep2", "creep1", "reload_creep"}) ||
                           (current == hashName("creep0") && isObjSeqPlaying(kOrvick));
    const char* chosen = localX != 0.0f ? (crawl ? "creep2" : gettingUp ? "creep0" : "walk")
                                        : (crawl ? "creep1" : gettingUp ? "creep0" : "stay0");
    // An unchanged label is left alone, since starting it each frame would hold it at its first
    // frame.
    if (current != hashName(chosen)) playCharacterAnim(hashName(chosen));
    // He can have left the floor during this move, and then the wall rules apply at once; on the
    // floor the call just clears the cling.
    updateOrvickWall(true);
}

void cBody::updateOrvickWall(bool allowKick) {
    // After the cannon's air recoil, or with another character, both wall states are dropped and
    // nothing else is examined.
    if (getCharacter() != kOrvick || (stateFlags & kStateRecoilAir) != 0) {
        stateFlags &= ~(kStateWall | kStateWallKick);
        return;
    }
    const QorVec3 p = getPosition();
    const float half = movement().body.width / 2.0f;
    // Feet, middle and top of the body. With the two sides this gives six probe points, which
    // anySolid can shift sideways together.
    const float heights[3] = {0.0f, movement().body.height / 2.0f, movement().body.height};
    auto anySolid = [this, &p, half, &heights](float shift) {
        for (float side : {-half, half}) {
            for (float h : heights) {
                if (isSolidAt(QorVec3(p.x + side + shift, p.y + h, 0.0f))) return true;
            }
        }
        return false;
    };
    // A body on the floor or already inside solid ground cannot cling. The kick bit is left alone
    // here.
    if (anySolid(0.0f) || isOnFloor()) {
        stateFlags &= ~kStateWall;
        return;
    }
    const float vx = hasSpeed(0) ? getSpeed(0) : 0.0f;
    const float leftWall = findWallLeftX();
    const float rightWall = findWallRightX();
    // -1 means that no wall was found. The gap is measured from the body's edge: at x 50 with a
    // half width of 6, a wall at 42.5 gives 7.5 - 6 = 1.5, within the reach of 2. Moving away from
    // the wall rules it out.
    const bool touchLeft = leftWall != -1.0f && std::fabs(p.x - leftWall) - half <= kWallReach && vx <= 0.0f;
    const bool touchRight = rightWall != -1.0f && std::fabs(p.x - rightWall) - half <= kWallReach && vx >= 0.0f;
    bool nearLeft = false;
    bool nearRight = false;
    // When no wall position is close enough, the solid test is repeated 2 units to the side. Ice
    // at any probe point turns this second way off, and the left side wins when both are solid.
    if (!touchLeft && !touchRight) {
        bool icy = false;
        for (float side : {-half, half}) {
            for (float h : heights) icy = icy || (getMapChipAttr(p.x + side, p.y + h) & kCellIce) != 0;
        }
        if (!icy) {
            if (vx <= 0.0f) nearLeft = anySolid(-kWallReach);
            if (vx >= 0.0f && !nearLeft) nearRight = anySolid(kWallReach);
        }
    }
    const float vy = hasSpeed(1) ? getSpeed(1) : 0.0f;
    // Clinging and kicking need a downward speed, and a missing Y motion counts as zero. While he
    // rises the function ends here, so the kick bit set at take-off lasts until he falls.
    if (vy >= 0.0f) {
        stateFlags &= ~kStateWall;
        return;
    }
    // Read before the bit changes, so that the sound plays when the cling begins and not in each
    // frame of it.
    const bool wasClinging = (stateFlags & kStateWall) != 0;
    if (stickX < 0.0f && (touchLeft || nearLeft)) {
        // The body is moved flush to the wall only when its position is known; the shifted probes
        // give no coordinate to align to.
        if (touchLeft) setPosition(QorVec3(leftWall + half, p.y, p.z));
        // Bit 1 stands for facing left, so on a left wall it is cleared and he faces away.
        movement().directionFlags &= ~1u;
        if (!wasClinging) playVoice(0xa9c81342u, 0x8001);
        stateFlags |= kStateWall;
    } else if (stickX > 0.0f && (touchRight || nearRight)) {
        if (touchRight) setPosition(QorVec3(rightWall - half, p.y, p.z));
        movement().directionFlags |= 1u;
        if (!wasClinging) playVoice(0xa9c81342u, 0x8001);
        stateFlags |= kStateWall;
    } else {
        stateFlags &= ~kStateWall;
    }

    stateFlags &= ~kStateWallKick;
    const bool atWall = touchLeft || touchRight || nearLeft || nearRight;
    QorVec3 camera;
    // Without a camera the height limit does not apply.
    const bool belowTop = !cWorkLinks::scene().cameraPosition(camera) || p.y < camera.y + kScreenRangeY;
    // The kick needs a wall within reach but not the stick, so it also works when he is beside the
    // wall without clinging.
    if (allowKick && atWall && buttonBuffer[kJump] > 0.0f && belowTop) {
        buttonBuffer[kJump] = 0.0f;
        movement().flags &= ~(kMoveFriction | kMoveStopOnLeave);
        // The mask is cleared before the kick and jump bits are set, so they survive whatever it
        // contains.
        stateFlags &= ~kStateOrvick;
        stateFlags |= kStateWallKick | kStateJump;
        playCharacterAnim(hashName("trianglejump1"));
        playVoice(0xfc8070cfu, 0x8001);
        // Repeated here because a kick without a cling has not passed the turn above. It must come
        // before the speeds, as mirrorX() then sends him away from the wall.
        if (touchLeft || nearLeft) movement().directionFlags &= ~1u;
        else movement().directionFlags |= 1u;
        jumpCharacter = getCharacter();
        jumpGravity = cHitWork::getGravity();
        setSpeed(0, item("壁蹴り横速度") * mirrorX(), QorObjMotion::kNeverEnds);
        setSpeedAccel(1, item("壁蹴り跳躍速度"), 0.0f, QorObjMotion::kNeverEnds);
    } else if ((stateFlags & kStateWall) != 0) {
        if (getObjSeqLabel(kOrvick) != hashName("walldown")) playCharacterAnim(hashName("walldown"));
        movement().flags &= ~kMoveGravity;
        // With gravity off he slides down at a constant speed. The sheet value has to be negative,
        // because the vy test above reads it in the next frame and would end the cling at zero or
        // more.
        setSpeedAccel(1, item("壁ずり落下速度"), 0.0f, QorObjMotion::kNeverEnds);
        motion.stopMove(0);
    }
}

} // namespace PlBase
