/*
 * Builds a projectile that takes its attack boxes from its own animation, moves at constant speed
 * and ends itself once off screen; the constructor prepares the hit data before it starts coMove.
 */
#include "game/event/cEvBoss02AssistShell.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EventBoss {

namespace {

const HitParam::AttackEntry kAttack = {{0.0f, 0.0f, 0.0f}, 2, 7, 0.0f};
constexpr uint32_t kShellLabel = hashNameConst("Orvick_W3_shell");

}  // namespace

AssistShell::AssistShell(const QorVec3& position) : cGmkWork(0, 0, 0, 0, 0, 3) {
    setPosition(position);
    movement().directionFlags = 1;
    subKind = kTypeWord;
    hits().attackMask = kAttackMask;
    createObjSeq("PshWeapon.osb", kRenderPass, 0);
    hits().flags |= kHitAttack;
    // The attack boxes of the shot's animation act for the shell.
    attachHitParamsToObjSeq(0);
    // kAttack has static storage, so the pointer given here stays valid for the shell's whole
    // life.
    if (hits().params) hits().params->setAttackTable(&kAttack, 1);
    switchAction<&AssistShell::coMove>(this);
}

AssistShell::~AssistShell() = default;

QorCo AssistShell::coMove(QorTask::QorCoArgs&) {
    playObjSeq(kShellLabel, 0);
    setSpeed(QorObjMotion::kPositionX, kSpeedX, QorObjMotion::kNeverEnds);
    for (;;) {
        // Tested before the first wait, so a shell made off screen ends without flying a frame.
        if (!isInScreenRange(getPosition())) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

}  // namespace EventBoss
