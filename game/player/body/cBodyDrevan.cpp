// Drevan's actions: the throw of three bats, and the bat form with its climb and its
// blood-sucking dash.
#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorObjAdjust.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/work/BoxSides.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/body/cBody.h"

namespace PlBase {

namespace {

// The three bats of a throw take consecutive keys 15 to 17 and kinds 20 to 22, and share one
// record.
constexpr uint32_t kBatKey = 15;
constexpr uint32_t kBatKind = 20;
constexpr uint32_t kBatRecord = 16;
constexpr uint32_t kBatCount = 3;
constexpr float kAttackCooldown = 10.0f;
constexpr uint32_t kThrowCue = 0xc1e93066u, kThrowBank = 0x8001u;

// One action id serves both ways: it starts the bat form and, while in it, the turn back.
constexpr uint32_t kBatAction = cBody::kActionSubWeapon1;
constexpr uint32_t kPartDrevan = kDrevan;
constexpr uint32_t kMoveGravityAndFriction = 0x6000;
constexpr uint32_t kCellSolid = 0x10;
constexpr uint32_t kCellNotSolid = 0x810000;
constexpr uint32_t kCellNoFlight = 0x200000;
constexpr float kForever = QorObjMotion::kNeverEnds;
constexpr int32_t kX = QorObjMotion::kPositionX, kY = QorObjMotion::kPositionY;
// The bat's flight.
constexpr float kFlyAccel = 0.123358f;
// About half the flying acceleration; it slows the bat when the stick is let go.
constexpr float kCoastAccel = 0.061723f;
constexpr float kFlySpeedX = 1.33333f;
constexpr float kFlySpeedY = 0.6664f;
constexpr float kSinkSpeed = 0.33f;
constexpr float kRiseFrames = 16.0f;
constexpr float kDashCooldown = 20.0f;
// The climb and the dash.
constexpr float kClimbAccel = 0.39503f;
constexpr float kClimbSpeed = 3.554133f;
constexpr float kClimbDistance = 20.0f;
constexpr float kDashSpeed = 2.66666f;
// Drevan's sub-weapon costs by part: bat form, dash, climb.
constexpr uint32_t kCostDash = 1, kCostClimb = 2;

// A component without a running move counts as standing still, so callers can compare speeds
// without asking first.
float speedOf(const cWork& w, int32_t component) { return w.hasSpeed(component) ? w.getSpeed(component) : 0.0f; }

// Floor division, so that a height below the map's bottom row still names the row under it.
int32_t rowOf(int32_t h) { return static_cast<int32_t>(std::floor(static_cast<float>(h) / 16.0f)); }
// Stays within 0 to 15 for negative heights too: -3 lies in row -1, and -3 + 16 gives 13.
int32_t inRow(int32_t h) { return h - rowOf(h) * 16; }

}  // namespace

// Picks the coroutine for an action of Drevan's. False means that the action is refused or unknown
// and nothing was started.
bool cBody::startDrevanAction(uint32_t id) {
    switch (id) {
    case kActionAttack:
        // The attack sets this cooldown at the moment it throws, so a wind-up that was cut off
        // does not delay the next attack.
        if (attackCooldown > 0.0f) return false;
        return startCharacterAction<&cBody::coActionDrevanAttack>();
    case kBatAction:
        if ((stateFlags & kStateBatForm) != 0) return startCharacterAction<&cBody::coActionDrevanBatDisable>();
        // A second bat form needs a landing in between.
        if ((stateFlags & kStateFloor800) == 0 || onStairs != 0 || !consumeWeaponPoints()) return false;
        // The points are taken last in the test above, so a start refused for want of a landing or
        // because of stairs costs nothing.
        return startCharacterAction<&cBody::coActionDrevanSubWeapon00>();
    default: return false;
    }
}

// Reads the posture off the animation now playing: 1 for squatting, 2 for the air, 3 for the bat,
// 0 for anything else. The labels are hashed once, on the first call.
int cBody::getDrevanPostureKind() const {
    const uint32_t current = getObjSeqLabel(kPartDrevan);
    static const uint32_t squat[] = {hashName("attack_squat0"), hashName("attack_squat1"), hashName("attack_squat2")};
    static const uint32_t air[] = {hashName("weapon_jump0"), hashName("weapon_jump1")};
    static const uint32_t bat[] = {hashName("bat1"), hashName("bat2")};
    for (uint32_t l : squat) {
        if (l == current) return 1;
    }
    for (uint32_t l : air) {
        if (l == current) return 2;
    }
    for (uint32_t l : bat) {
        if (l == current) return 3;
    }
    return 0;
}

void cBody::updateBatForm() { updateBatNoFlight(); }

// Looks at half the body's height on both sides for cells that forbid flight. The state bit it
// keeps makes steerBatY sink the bat whatever the stick says, ends the opening rise and bars the
// climb.
void cBody::updateBatNoFlight() {
    if (getCharacter() == kDrevan && (stateFlags & kStateBatForm) != 0) {
        const QorVec3 p = getPosition();
        const float w = movement().body.width / 2.0f;
        bool noFlight = false;
        for (float side : {-w, w}) {
            const QorVec3 at(p.x + side, p.y + movement().body.height / 2.0f, 0.0f);
            noFlight = noFlight || ((getMapChipAttr(at.x, at.y) | getTouchedCellFlags(at)) & kCellNoFlight) != 0;
        }
        if (noFlight) {
            // Created only while slot 7 is empty, so staying in such a cell does not start a new
            // effect each frame.
            if (!isEffectSlot7Alive()) createAttachedCommonEffect(7, QorVec3(0.0f, 12.0f, 0.0f), 0, 0, 25, 20);
            stateFlags |= kStateNoFlight;
            return;
        }
    }
    // Also reached outside the bat form, so turning back or changing character inside such a cell
    // still ends the effect and clears the bit.
    if (isEffectSlot7Alive()) endEffectSlot7();
    stateFlags &= ~kStateNoFlight;
}

// Cancels upward speed as soon as one of the box's four corners is in something solid. The bottom
// corners count as well, and a sinking bat keeps its speed.
void cBody::stopBatAtCeiling() {
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    const float top = p.y + movement().body.height;
    for (const QorVec3& corner : {QorVec3(p.x + w, top, 0.0f), QorVec3(p.x - w, top, 0.0f), QorVec3(p.x + w, p.y, 0.0f),
                                  QorVec3(p.x - w, p.y, 0.0f)}) {
        if (!isSolidAt(corner)) continue;
        if (speedOf(*this, kY) > 0.0f) motion.stopMove(kY);
        return;
    }
}

// Raises the given floor to the top of a solid box under or slightly around the feet. The result
// is at least floorY, and exactly floorY when there is no scroll engine or no fitting box.
float cBody::findTurnBackFloor(float floorY) {
    QorSScrollEng* scroll = QorSScrollEng::instance();
    QorObjAdjustRoot* root = scroll != nullptr ? scroll->adjustRoot() : nullptr;
    if (root == nullptr) return floorY;
    const QorVec3 p = getPosition();
    // A box the bat's feet have sunk into by at most 8 lifts Drevan onto it; the map's floor
    // search only sees boxes whose tops lie below the feet.
    const float highestTop = p.y + 8.0f;
    auto look = [&](float x, float y) {
        for (QorObjAdjust* s = root->first(); s != nullptr; s = root->after(s)) {
            // Skips the body's own box, boxes that are not solid and the kinds this body is set to
            // pass through.
            if (s->owner == this || (s->kind & kCellSolid) == 0 || (s->kind & movement().body.skipMask) != 0) continue;
            const cBoxSides sides = boxSidesOf(*s);
            // The upper edges are excluded, so a point on the seam between two touching boxes
            // belongs to one of them.
            if (x < sides.minX || x >= sides.maxX || y < sides.minY || y >= sides.maxY) continue;
            if (sides.maxY <= highestTop) floorY = std::max(floorY, sides.maxY);
        }
    };
    // The two bottom corners go down in turn, a cell at a time, until one reaches the floor
    // found so far; the other then looks once more.
    const float w = movement().body.width / 2.0f;
    const float xs[2] = {p.x - w, p.x + w};
    float probe[2] = {p.y, p.y};
    bool lastLook = false;
    // The floor lies at most 16 below the feet, so a few turns reach it.
    for (int turn = 0; turn < 8; ++turn) {
        const int i = turn % 2;
        look(xs[i], probe[i]);
        // The other corner's height means something only after the first turn. With feet at 40 and
        // floorY 28, corner 0 looks at 40, would step to 24 and is held at 28; corner 1 then looks
        // at 40 and the loop ends.
        if (lastLook || (turn > 0 && probe[1 - i] <= floorY) || probe[i] < floorY) break;
        probe[i] -= 16.0f;
        if (probe[i] < floorY) {
            probe[i] = floorY;
            lastLook = true;
        }
    }
    return floorY;
}

// One height with both sides free, the top or the bottom of the box, is enough. Besides the
// flight, canStartDemo relies on this answer.
bool cBody::canLeaveBatForm() {
    if (isInNarrowPlace()) return false;
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    auto sideFree = [&](float y) {
        return !isSolidAt(QorVec3(p.x - w, y, 0.0f)) && !isSolidAt(QorVec3(p.x + w, y, 0.0f));
    };
    return sideFree(p.y + movement().body.height) || sideFree(p.y);
}

// Lets the sideways speed run out. Multiplying by the sign s lets one set of comparisons serve
// both directions.
void cBody::coastBatX() {
    const float vx = speedOf(*this, kX);
    if (vx == 0.0f) return;
    const float s = vx > 0.0f ? 1.0f : -1.0f;
    // Set only while the present braking is weaker, so the move is not restarted each frame.
    if (getAccel(kX) * s > -kCoastAccel) setSpeedAccel(kX, vx, -kCoastAccel * s, kForever);
    // Looks one step ahead: at speed 0.05 the brake would give about -0.012, so the bat is stopped
    // now instead of drifting backwards.
    if ((getAccel(kX) + vx) * s <= 0.0f) motion.stopMove(kX);
}

// Turns Drevan into the bat, lifts him and hands over to the flight. The cleanup undoes the form,
// the boxes and the hidden sprite on any way out, so an interruption cannot leave him half
// changed.
QorCo cBody::coActionDrevanSubWeapon00(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        motion.stopPositionMoves();
        setObjSeqVisible(true, kPartDrevan);
        stateFlags &= ~kStateBatForm;
        updateBodyBoxes(false);
    });
    float riseTime = 0.0f;
    enterBatForm();
    // Searched after enterBatForm, because the search starts from the top of the box as it is in
    // bat form.
    const float ceilingY = findBatCeiling();

    {
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x, p.y + 16.0f, p.z));
    }
    playCharacterAnim(hashName("bat1"));
    // The sprite stays hidden for 10 frames while the change effect plays.
    setObjSeqVisible(false, kPartDrevan);
    co_await waitFrames(10.0f);
    setObjSeqVisible(true, kPartDrevan);

    // The rise, up to the ceiling found; the flight takes over in the frame it ends.
    for (;;) {
        const float vy = speedOf(*this, kY);
        // Tests the height the next step would reach and keeps a gap of 1: under a ceiling at 128,
        // a box 16 high stops once y plus speed comes to 111. The no-flight bit ends the rise as
        // well.
        if (riseTime >= kRiseFrames || getPosition().y + vy >= ceilingY - movement().body.height - 1.0f ||
            (stateFlags & kStateNoFlight) != 0) {
            motion.stopMove(kY);
            break;
        }
        setSpeed(kY, 1.0f, kForever);
        riseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_await qorCall<&cBody::coDrevanBatFlight>(this);
    co_return;
}

// Switches the state over: old moves stop first, then gravity and friction go, so that the bat
// hovers and its speed comes from the steering alone.
void cBody::enterBatForm() {
    stateFlags &= ~kStateSquat;
    motion.stopPositionMoves();
    movement().flags &= ~kMoveGravityAndFriction;
    vibrate(0.25f, 60.0f);
    playVoice(0x285cec9au, 0x8003);
    playVoice(0x285c6375u, kThrowBank);
    stateFlags |= kStateBatForm | kStateJump;
    jumpCharacter = getCharacter();
    // The world's gravity: with the jump bit on the body's own answer would be the old jump's.
    jumpGravity = cHitWork::getGravity();
    // startDrevanAction asks for this bit, so clearing it is what forces a landing before the next
    // bat form.
    stateFlags &= ~kStateFloor800;
    updateBodyBoxes(false);
    createCommonEffect(4, getPosition(), movement().directionFlags, 2, isOnFloor() ? 0 : 1, 20);
}

// Returns the lower edge of the first blocking chip row among 15 rows, or a height 128 above the
// box if none blocks.
float cBody::findBatCeiling() {
    // Searched upward from the bat box's top in whole chips.
    const QorVec3 p = getPosition();
    const float top = p.y + movement().body.height;
    // At least one column is probed, and with a single one the step is 0, which avoids a division
    // by zero. A width of 16 with 3 columns probes at -8, 0 and +8 from the middle.
    const uint32_t columns = movement().body.probeColumns > 1 ? movement().body.probeColumns : 1;
    const float left = p.x - movement().body.width / 2.0f;
    const float step = columns > 1 ? movement().body.width / static_cast<float>(columns - 1) : 0.0f;
    for (int row = 0; row <= 14; ++row) {
        const float y = top + 16.0f * static_cast<float>(row);
        for (uint32_t c = 0; c < columns; ++c) {
            const uint32_t chip = getMapChipAttr(left + step * static_cast<float>(c), y);
            if ((chip & 0x800010u) != 0 && (chip & 0x10000u) == 0) {
                // Whole-number division finds the row's lower edge: a probe at 75 gives 64.
                const float ceilingY = static_cast<float>((static_cast<int32_t>(y) / 16) * 16);
                return ceilingY < 0.0f ? top + 128.0f : ceilingY;
            }
        }
    }
    return top + 128.0f;
}

// The flight loop: each frame it steers, then takes climb or dash, then checks for the turn back
// and finally drains points. Climb and dash run inside it as calls, so its cooldown and drain
// clocks stand still until they return.
QorCo cBody::coDrevanBatFlight(QorTask::QorCoArgs&) {
    float dashCooldown = 0.0f, drainElapsed = 0.0f;
    bool outOfPoints = false;
    for (;;) {
        // Taken before the steering, so the climb test further down uses the corners as they were
        // when the frame began.
        const bool cornerBlocked = isBatCornerBlocked();
        turnToStick();
        steerBatX();
        steerBatY();

        if (buttonBuffer[kAttack] > 0.0f) {
            // Straight up with the attack button is a climb, any other stick position a dash. A
            // refused climb does not become a dash; its press stays buffered and is tried again
            // next frame.
            if (stickX == 0.0f && stickY > 0.0f) {
                // The cost is the last test, so a blocked climb takes no points.
                if (!cornerBlocked && (stateFlags & kStateNoFlight) == 0 &&
                    consumeWeaponPointsAmount(getSubWeaponCost(kDrevan, 1, kCostClimb))) {
                    buttonBuffer[kAttack] = 0.0f;
                    co_await qorCall<&cBody::coDrevanBatUp>(this);
                }
            } else if (dashCooldown <= 0.0f && consumeWeaponPointsAmount(getSubWeaponCost(kDrevan, 1, kCostDash))) {
                buttonBuffer[kAttack] = 0.0f;
                // Does not count down during the dash itself, so the 20 frames run from its end.
                dashCooldown = kDashCooldown;
                co_await qorCall<&cBody::coDrevanBatDash>(this);
            }
        }

        if (canLeaveBatForm() &&
            (outOfPoints || buttonBuffer[kSubWeapon] > 0.0f || buttonBuffer[kJump] > 0.0f || isDemoMode())) {
            // Both presses are used up here, or the one that ended the bat form could also set off
            // a jump or another sub-weapon.
            buttonBuffer[kSubWeapon] = 0.0f;
            buttonBuffer[kJump] = 0.0f;
            // In bat form this id leads to coActionDrevanBatDisable; the form's own cleanup ends
            // this flight.
            changeAction(kBatAction);
            co_return;
        }

        const float frame = getDeltaTime();
        if (dashCooldown > 0.0f) dashCooldown -= frame;
        drainElapsed += frame;
        // One point goes per interval. Once a payment fails, outOfPoints stays set, and the bat
        // flies on until canLeaveBatForm finds room.
        if (drainElapsed >= getWpConsumeInterval(kDrevan)) {
            drainElapsed = 0.0f;
            // Out of points the bat turns back as soon as it has room.
            if (!consumeWeaponPointsAmount(1)) outOfPoints = true;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// True if any of the four corners is in something solid; the flight then refuses to climb.
bool cBody::isBatCornerBlocked() {
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    bool blocked = false;
    for (float y : {p.y, p.y + movement().body.height}) {
        for (float x : {p.x - w, p.x + w}) blocked = blocked || isSolidAt(QorVec3(x, y, 0.0f));
    }
    return blocked;
}

// With the stick let go the bat coasts. In demo mode it takes walking speed at once, and otherwise
// it accelerates up to the flying speed.
void cBody::steerBatX() {
    if (stickX == 0.0f) {
        coastBatX();
    } else if (isDemoMode()) {
        setSpeed(kX, getWalkSpeed() * stickX, kForever);
    } else {
        const float d = stickX < 0.0f ? -1.0f : 1.0f;
        const float vx = speedOf(*this, kX);
        // At the limit a plain speed replaces the acceleration, which would otherwise go on for
        // ever. With the stick left and a speed of -1.4, the product is 1.4 and the speed is set
        // to -1.33333.
        if (vx * d >= kFlySpeedX) setSpeed(kX, kFlySpeedX * d, kForever);
        else if (getAccel(kX) * d < kFlyAccel) setSpeedAccel(kX, vx, kFlyAccel * d, kForever);
    }
}

// The no-flight bit outranks the stick and forces the bat down as if it were held downward.
void cBody::steerBatY() {
    const float vy = speedOf(*this, kY);
    if ((stateFlags & kStateNoFlight) != 0 || stickY < 0.0f) {
        if (getAccel(kY) > -kFlyAccel) setSpeedAccel(kY, vy, -kFlyAccel, kForever);
        // The speed is read again, since the line before may have replaced the move; the same goes
        // for the other two branches.
        if (speedOf(*this, kY) <= -kFlySpeedY) setSpeed(kY, -kFlySpeedY, kForever);
    } else if (stickY > 0.0f) {
        if (getAccel(kY) < kFlyAccel) setSpeedAccel(kY, vy, kFlyAccel, kForever);
        if (speedOf(*this, kY) >= kFlySpeedY) setSpeed(kY, kFlySpeedY, kForever);
    } else {
        if (getAccel(kY) > -kCoastAccel) setSpeedAccel(kY, vy, -kCoastAccel, kForever);
        // With the stick at rest everything below 0.33 snaps to a steady sink of 0.33. That ends a
        // slow rise and also eases a faster fall, such as one at 0.6664.
        if (speedOf(*this, kY) < kSinkSpeed) setSpeed(kY, -kSinkSpeed, kForever);
        if ((movement().flags & kMoveOnGround) != 0) motion.stopMove(kY);
    }
}

// The climb in three phases: start, speeding up, braking. It returns to the flight once the rise
// has slowed to flying speed, or at once in demo mode.
QorCo cBody::coDrevanBatUp(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { playCharacterAnim(hashName("bat1")); });
    uint32_t phase = 0;
    float distance = 0.0f, riseSpeed = 0.0f;
    for (;;) {
        if (isDemoMode()) co_return;
        coastBatX();
        if (phase == 0) {
            hits().flags &= static_cast<uint8_t>(~kHitAttack);
            playCharacterAnim(hashName("bat2"));
            const float vy = speedOf(*this, kY);
            setSpeedAccel(kY, vy, kClimbAccel, kForever);
            riseSpeed = vy;
            phase = 1;
        } else {
            if (phase == 1) {
                if (speedOf(*this, kY) >= kClimbSpeed) setSpeed(kY, kClimbSpeed, kForever);
                // The distance is summed from a speed counted here per step, not measured from the
                // position, so a bat held up by a ceiling still gets through the phase. From rest
                // the sum is about 14.2 after eight steps, 17.8 after nine and 21.3 after ten,
                // where braking starts.
                riseSpeed = std::fmin(riseSpeed + kClimbAccel, kClimbSpeed);
                distance += riseSpeed;
                if (distance >= kClimbDistance) {
                    setSpeedAccel(kY, speedOf(*this, kY), -kClimbAccel, kForever);
                    phase = 2;
                }
            }
            // A separate test rather than an else, so the braking phase is checked in the same
            // frame it begins.
            if (phase == 2) {
                if (speedOf(*this, kY) < kSinkSpeed) setSpeed(kY, -kSinkSpeed, kForever);
                if (speedOf(*this, kY) <= kFlySpeedY) co_return;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Helps the dash over the corner of a block by moving the bat up or down when only half a cell or
// less is in the way.
void cBody::stepBatDash() {
    if (speedOf(*this, kX) == 0.0f) return;
    const QorVec3 p = getPosition();
    // Probes one dash step ahead of the box's front edge, so the bat is moved before it would hit.
    const float x = p.x + (movement().body.width / 2.0f + kDashSpeed) * mirrorX();
    auto solid = [this](float px, float py) { return (getMapChipAttr(px, py) & (boxMask | 0xffu)) != 0; };
    // Heights as signed whole units: a body below the map's bottom row has a negative one.
    const int32_t foot = static_cast<int32_t>(std::floor(p.y));
    // With feet at 42, in row 2 and 10 above its edge, a block ahead at 42 and a free cell at 58
    // lift the bat to 48 plus 1/256, just clear of the block's top.
    if (inRow(foot) >= 8 && solid(x, static_cast<float>(foot)) && !solid(x, static_cast<float>(foot + 16))) {
        setPosition(QorVec3(p.x, static_cast<float>((rowOf(foot) + 1) * 16) + 1.0f / 256.0f, p.z));
        return;
    }
    const int32_t head = static_cast<int32_t>(std::floor(p.y + movement().body.height));
    // The same for the head, downward: a top at 68 with a free cell at 52 ends slightly more than
    // 1 below 64. It is tried only if the feet needed no lift.
    if (inRow(head) <= 8 && solid(x, static_cast<float>(head)) && !solid(x, static_cast<float>(head - 16))) {
        setPosition(
            QorVec3(p.x, static_cast<float>(rowOf(head) * 16) - 1.0f / 256.0f - movement().body.height - 1.0f, p.z));
    }
}

// A dash of about 20 frames followed by 4 in which the trails close up. Demo mode ends it early.
QorCo cBody::coDrevanBatDash(QorTask::QorCoArgs&) {
    // The trails are held weakly, as the effects may be gone before the dash ends; every use tests
    // the pointer first.
    QorTWeakPointer<EffVFX::cEffVfxCmm> trailFront, trailBack;
    auto cleanup = co_await qorCleanup([this, &trailFront, &trailBack] {
        playCharacterAnim(hashName("bat1"));
        // Makes the bat vulnerable again on every way out, including an interruption.
        hits().flags |= kHitDamage;
        for (auto* trail : {trailFront.get(), trailBack.get()}) {
            if (trail != nullptr) trail->requestEnd();
        }
    });
    playVoice(0x59f9ceacu, 0x8003);
    playVoice(0x59f94587u, kThrowBank);
    uint32_t phase = 0;
    float dashTime = 0.0f, trailOffset = 0.0f;
    // Sets both trails behind the bat, the second twice as far back as the first.
    auto placeTrails = [&](float scale) {
        const float s = mirrorX();
        if (auto* front = trailFront.get()) front->setPosition(QorVec3(trailOffset * scale * -7.0f * s, 8.0f, 0.0f));
        if (auto* back = trailBack.get()) back->setPosition(QorVec3(trailOffset * scale * -14.0f * s, 8.0f, 0.0f));
    };
    for (;;) {
        if (isDemoMode()) co_return;
        stepBatDash();
        if (phase == 0) {
            trailFront = createAttachedCommonEffect(4, QorVec3(0.0f, 8.0f, 0.0f), movement().directionFlags, 2, 2, 14);
            trailBack = createAttachedCommonEffect(4, QorVec3(0.0f, 8.0f, 0.0f), movement().directionFlags, 2, 3, 14);
            // The dashing bat strikes and cannot be hurt.
            hits().flags = static_cast<uint8_t>((hits().flags & ~kHitDamage) | kHitAttack);
            playCharacterAnim(hashName("bat2"));
            motion.stopMove(kY);
            dashTime = 0.0f;
            phase = 1;
        } else if (phase == 1) {
            setSpeed(kX, kDashSpeed * mirrorX(), kForever);
            placeTrails(0.125f);
            if (trailOffset < 8.0f) trailOffset += getDeltaTime();
            if (dashTime >= 20.0f) {
                // Matches the change of scale: 8 times 0.125 and 4 times 0.25 are both 1, so the
                // trails stay at 7 and 14 behind instead of jumping, and then close in.
                trailOffset = 4.0f;
                dashTime = 0.0f;
                phase = 2;
            }
        } else {
            setSpeed(kX, kDashSpeed * mirrorX(), kForever);
            placeTrails(0.25f);
            if (trailOffset > 0.0f) trailOffset -= getDeltaTime();
            if (dashTime >= 4.0f) co_return;
        }
        dashTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// Turns the bat back into Drevan. The form bit and boxes change before the floor search, so the
// body is placed with his own box and not the bat's.
QorCo cBody::coActionDrevanBatDisable(QorTask::QorCoArgs&) {
    playVoice(0x285cec9au, 0x8003);
    playVoice(0x285c6375u, kThrowBank);
    stateFlags &= ~kStateBatForm;
    jumpGravity = cHitWork::getGravity();
    updateBodyBoxes(false);
    motion.stopPositionMoves();
    {
        // A floor within 16 of the bat's feet takes Drevan; otherwise he drops in below them.
        const QorVec3 p = getPosition();
        float floorY = findFloorY();
        // With the bat's feet at 100, a floor at 90 is kept, while one at 60 is replaced by 84.
        if (std::fabs(floorY - p.y) > 16.0f) floorY = p.y - 16.0f;
        setPosition(QorVec3(p.x, findTurnBackFloor(floorY) + 1.0f, p.z));
    }
    playCharacterAnim(hashName("weapon_jump1"));
    for (;;) {
        if (isCharacterAnimEnded()) {
            changeAction(kActionStay);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// The attack runs through lead, throw and recovery, each with its own time; the bats leave when
// the lead time is over.
QorCo cBody::coActionDrevanAttack(QorTask::QorCoArgs&) {
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    // Fixed at the start for the whole attack. Standing on stairs does not count as being in the
    // air.
    const bool startedInAir = isAirborne() || (!isOnGround() && onStairs == 0);
    for (;;) {
        updateAttackPosture(phase == 0, startedInAir);
        if (phase == 0) {
            playPostureAnim(hashName("attack_stand0"), hashName("attack_squat0"), hashName("attack_jump0"), hashName("attack_up0"),
                            hashName("attack_down0"), phaseTime);
            if (phaseTime >= getAttackLeadTime()) {
                turnToStick();
                const float vx = hasSpeed(0) ? getSpeed(0) : 0.0f;
                const QorVec3 p = getPosition();
                // Adds the sideways speed, so the bats appear where the body is about to be, 8
                // ahead of it and 4 lower when squatting.
                const QorVec3 spawn(p.x + vx + 8.0f * mirrorX(), p.y + ((stateFlags & kStateSquat) != 0 ? 20.0f : 24.0f),
                                    p.z);
                for (uint32_t i = 0; i < kBatCount; ++i) {
                    firePlayerShell(kBatKey + i, spawn, movement().directionFlags, kDrevan, static_cast<int32_t>(kBatKind + i),
                                    static_cast<int32_t>(kBatRecord));
                }
                attackCooldown = kAttackCooldown;
                SePlayer se;
                playSe(se, kThrowCue, kThrowBank, 0.0f);
                phase = 1;
                phaseTime = 0.0f;
            }
        }
        // Not an else, so the throwing pose starts in the same frame the bats are fired.
        if (phase == 1) {
            playPostureAnim(hashName("attack_stand1"), hashName("attack_squat1"), hashName("attack_jump1"), hashName("attack_up1"),
                            hashName("attack_down1"), phaseTime);
            if (phaseTime >= getAttackActiveTime()) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else if (phase == 2) {
            // In the air no new animation is set, and the throwing pose stays through the
            // recovery.
            if (isOnFloor()) {
                playPostureAnim(hashName("attack_stand2"), hashName("attack_squat2"), hashName("attack_jump1"),
                                hashName("attack_up2"), hashName("attack_down2"), phaseTime);
            }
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

}  // namespace PlBase
