// Temrick's actions: the attack and the four spells (burning aura, ice sword, lightning, copy).
// A spell only asks at its start whether the points suffice; it pays when it comes out.
#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cPshWork.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"

namespace PlBase {

namespace {

// These four must stay consecutive and in this order, because coTemrickSpell picks its row of
// voice cues by subtracting kBurningAction from the action.
constexpr uint32_t kBurningAction = cBody::kActionSubWeapon1, kIceAction = cBody::kActionSubWeapon2,
                   kLightningAction = cBody::kActionSubWeapon3, kCopyAction = cBody::kActionSubWeapon4;
// The bolts take three keys in a row, 11 to 13, so kCopyKey has to start at 14 or later to stay
// clear of them.
constexpr uint32_t kAuraKey = 9, kIceKey = 10, kFirstBoltKey = 11, kCopyKey = 14;
constexpr uint32_t kAuraRecord = 13, kIceRecord = 14, kBoltRecord = 15, kCopyRecord = 1;
constexpr float kFireFrame = 6.0f;
constexpr float kAfterFireFrames = 14.0f;

}  // namespace

bool cBody::startTemrickAction(uint32_t id) {
    switch (id) {
    case kActionAttack: return startCharacterAction<&cBody::coActionTemrickAttack>();
    case kBurningAction:
        if (!hasWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionTemrickSubWeapon00>();
    case kIceAction:
        // A second ice shell is refused while the first one lives under its key; burning and copy
        // have no such test and depend on the points alone.
        if (isShellAlive(kIceKey) || !hasWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionTemrickSubWeapon01>();
    case kLightningAction:
        // One surviving bolt of the last volley is enough to refuse a new one, since the next cast
        // would reuse keys 11, 12 and 13.
        for (uint32_t key = kFirstBoltKey; key < kFirstBoltKey + 3; ++key) {
            if (isShellAlive(key)) return false;
        }
        if (!hasWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionTemrickSubWeapon02>();
    case kCopyAction:
        if (!hasWeaponPoints()) return false;
        return startCharacterAction<&cBody::coActionTemrickSubWeapon03>();
    default: return false;
    }
}

uint32_t cBody::getTemrickPostureKind() const {
    static const uint32_t air = hashName("weapon_jump");
    return getObjSeqLabel(kTemrick) == air ? 2 : 0;
}

bool cBody::hasCarrier() const { return carrier.get() != nullptr; }

// The shell's position is treated as an offset from the body: a body at (100, 50) with a shell at
// (10, 5) gives (110, 55). Without a carrier the result is a default vector. The out pointer must
// be valid, as it is written in both cases.
QorVec3* cBody::getCarriedPosition(QorVec3* out) const {
    const cWork* shell = carrier.get();
    *out = shell != nullptr ? getPosition() + shell->getPosition() : QorVec3();
    return out;
}

float getTemrickBurningPower(const cWork* work) {
    if (work == nullptr) return 0.0f;
    // The unsigned cast turns a negative word into a huge number, so the single test against 1
    // rejects it too, before it can be used as a player index.
    const uint32_t player = static_cast<uint32_t>(work->createWord1);
    if (player > 1 || getPlayerCharacter(static_cast<int>(player)) >= cBody::kCharacterCount) return 0.0f;
    return getParamValue(hashName("PL:攻撃力:前作キャラ"), hashName("テムリック:バーニング"));
}

QorCo cBody::coActionTemrickAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coWhipAttack>(this, 0x1a1e4693u);
    co_return;
}

QorCo cBody::coActionTemrickSubWeapon00(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coTemrickSpell>(this, kBurningAction);
    co_return;
}

QorCo cBody::coActionTemrickSubWeapon01(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coTemrickSpell>(this, kIceAction);
    co_return;
}

QorCo cBody::coActionTemrickSubWeapon02(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coTemrickSpell>(this, kLightningAction);
    co_return;
}

QorCo cBody::coActionTemrickSubWeapon03(QorTask::QorCoArgs&) {
    co_await qorCall<&cBody::coTemrickSpell>(this, kCopyAction);
    co_return;
}

// Called once per cast, after turnToStick, so position, mirror sign and direction are those of the
// firing frame and not of the button press. Only the copy spell reads copyKind.
void cBody::fireTemrickSpell(uint32_t action, uint32_t copyKind) {
    const QorVec3 p = getPosition();
    const float s = mirrorX();
    switch (action) {
    case kBurningAction:
        stateFlags &= ~kStateDismissShells;
        // The shell is remembered because coPostUpdate tests it to decide whether ice under the
        // feet gives off steam.
        burningShell = static_cast<cWork*>(
            firePlayerShellEx(kAuraKey, 0, movement().directionFlags, 0, 11, static_cast<int32_t>(kAuraRecord)));
        break;
    case kIceAction:
        firePlayerShell(kIceKey, QorVec3(p.x + 24.0f * s, p.y + 18.0f, 0.0f), movement().directionFlags, kTemrick, 12,
                        static_cast<int32_t>(kIceRecord));
        createCommonEffect(3, QorVec3(p.x + 16.0f * s, p.y + 18.0f, p.z), movement().directionFlags, 4, 1, 20);
        break;
    case kLightningAction: {
        // Offsets from the body, with x mirrored. At (100, 50) and a sign of 1 the bolts start at
        // (124, 66), (108, 90) and (108, 42), under keys 11, 12 and 13.
        static const float kOffsets[3][2] = {{24.0f, 16.0f}, {8.0f, 40.0f}, {8.0f, -8.0f}};
        for (uint32_t i = 0; i < 3; ++i) {
            firePlayerShell(kFirstBoltKey + i, QorVec3(p.x + kOffsets[i][0] * s, p.y + kOffsets[i][1], p.z),
                            movement().directionFlags, kTemrick, static_cast<int32_t>(13 + i), static_cast<int32_t>(kBoltRecord));
        }
        break;
    }
    case kCopyAction:
        stateFlags &= ~kStateDismissShells;
        carrier = static_cast<cWork*>(firePlayerShellEx(kCopyKey, 0, movement().directionFlags, 0, static_cast<int32_t>(copyKind),
                                                        static_cast<int32_t>(kCopyRecord)));
        break;
    default: break;
    }
}

// Shared by the four spell actions, and valid only for their ids. Phase 0 holds the casting pose
// until the shell is fired and paid for; phase 1 waits out the recovery and returns the body to
// the stay action.
QorCo cBody::coTemrickSpell(QorCoArgscoTemrickSpell& args) {
    struct Cue {
        uint32_t cue, bank;
    };
    static const Cue kCues[4][2] = {{{0x98fa8f98u, 0x8001}, {0, 0}},
                                    {{0x62143ac8u, 0x8003}, {0x6213b1a3u, 0x8001}},
                                    {{0x65fa7255u, 0x8001}, {0, 0}},
                                    {{0xe931127fu, 0x8003}, {0, 0}}};
    const uint32_t action = args.action;
    uint32_t phase = 0;
    float elapsed = 0.0f;
    const uint32_t cost = getSelectedSubWeaponCost();
    // The stick is sampled once as the cast begins: up gives 18, down 17, neutral 16. Moving it
    // before the shell comes out no longer changes the kind.
    const uint32_t copyKind = stickY > 0.0f ? 18 : stickY < 0.0f ? 17 : 16;
    stateFlags &= ~kStateSquat;
    for (const Cue& c : kCues[action - kBurningAction]) {
        if (c.cue != 0) playVoice(c.cue, c.bank);
    }
    for (;;) {
        updateActionPhysics();
        if (phase == 0) {
            playPostureAnim(hashName("weapon_stand"), hashName("weapon_stand"), hashName("weapon_jump"), hashName("weapon_up"),
                            hashName("weapon_down"), elapsed);
            // With a step of 1, elapsed is 0 on the first pass and reaches 6 on the seventh, which
            // is when the shell appears.
            if (elapsed >= kFireFrame) {
                turnToStick();
                fireTemrickSpell(action, copyKind);
                // The points were only counted at the start; what is left is taken now.
                if (!consumeWeaponPointsAmount(cost)) setCurrentWeaponPoints(0);
                phase = 1;
                elapsed = 0.0f;
            }
        } else {
            // In the air nothing is played here, so the jump pose from phase 0 is left in place
            // until the body touches the floor.
            if (isOnFloor())
                playPostureAnim(hashName("weapon_stand1"), hashName("weapon_stand1"), hashName("weapon_jump"),
                                hashName("weapon_up1"), hashName("weapon_down1"), elapsed);
            if (elapsed >= kAfterFireFrames) {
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
