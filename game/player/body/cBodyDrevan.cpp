// Drevan's actions: the throw of three bats.
#include "engine/core/QorHashName.h"
#include "game/player/body/cBody.h"

namespace PlBase {

namespace {

constexpr uint32_t kBatKey = 15;
constexpr uint32_t kBatKind = 20;
constexpr uint32_t kBatRecord = 16;
constexpr uint32_t kBatCount = 3;
constexpr float kAttackCooldown = 10.0f;
constexpr uint32_t kThrowCue = 0xc1e93066u, kThrowBank = 0x8001u;

uint32_t label(const char* name) { return hashName(name); }

}  // namespace

bool cBody::startDrevanAction(uint32_t id) {
    switch (id) {
    case kActionAttack:
        if (attackCooldown > 0.0f) return false;
        return startCharacterAction<&cBody::coActionDrevanAttack>();
    default: return false;
    }
}

QorCo cBody::coActionDrevanAttack(QorTask::QorCoArgs&) {
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    const bool startedInAir = isAirborne() || (!isOnGround() && onStairs == 0);
    for (;;) {
        updateAttackPosture(phase == 0, startedInAir);
        if (phase == 0) {
            playPostureAnim(label("attack_stand0"), label("attack_squat0"), label("attack_jump0"), label("attack_up0"),
                            label("attack_down0"), phaseTime);
            if (phaseTime >= getAttackLeadTime()) {
                turnToStick();
                const float vx = hasSpeed(0) ? getSpeed(0) : 0.0f;
                const QorVec3 p = getPosition();
                const QorVec3 spawn(p.x + vx + 8.0f * mirrorX(), p.y + ((stateFlags & kStateSquat) != 0 ? 20.0f : 24.0f),
                                    p.z);
                for (uint32_t i = 0; i < kBatCount; ++i) {
                    firePlayerShell(kBatKey + i, spawn, directionFlags, kDrevan, static_cast<int32_t>(kBatKind + i),
                                    static_cast<int32_t>(kBatRecord));
                }
                attackCooldown = kAttackCooldown;
                SePlayer se;
                playSe(se, kThrowCue, kThrowBank, 0.0f);
                phase = 1;
                phaseTime = 0.0f;
            }
        }
        if (phase == 1) {
            playPostureAnim(label("attack_stand1"), label("attack_squat1"), label("attack_jump1"), label("attack_up1"),
                            label("attack_down1"), phaseTime);
            if (phaseTime >= getAttackActiveTime()) {
                phase = 2;
                phaseTime = 0.0f;
            }
        } else if (phase == 2) {
            if (isOnFloor()) {
                playPostureAnim(label("attack_stand2"), label("attack_squat2"), label("attack_jump1"),
                                label("attack_up2"), label("attack_down2"), phaseTime);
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
