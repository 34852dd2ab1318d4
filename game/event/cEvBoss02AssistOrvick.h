#pragma once
// The gunner who finishes the mushroom when the party helps: he jumps in from the right towards
// the dying boss, fires one shot once he has come below the boss's height, recoils, lands and
// stays; the fight tells him when to strike his closing pose.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/event/cEvBoss02AssistShell.h"
#include "game/framework/work/cGmkBsWork.h"

namespace EventBoss {

class AssistOrvick : public cGmkBsWork {
public:
    using SPtr = QorTSharedPointer<AssistOrvick>;
    using WPtr = QorTWeakPointer<AssistOrvick>;

    static constexpr uint32_t kRenderPass = 19;
    static constexpr uint32_t kMainGroup = 96;
    static constexpr int32_t kShellLayer = 4;
    static constexpr float kShotOffsetX = -10.0f;
    static constexpr float kJumpSpeedX = -4.0f;
    static constexpr float kJumpSpeedY = 4.0f;
    static constexpr float kRecoilSpeedX = 2.0f;
    static constexpr float kRecoilSpeedY = 3.0f;

    // start: where he appears; target: the boss position when he was called.
    AssistOrvick(const QorVec3& start, const QorVec3& target, int32_t p0 = 0, int32_t p1 = 0, int32_t p2 = 0,
                 int32_t p3 = 0, uint32_t layer = 0);
    ~AssistOrvick() override;

    QorVec3 target;
    AssistShell::WPtr shell;
    uint8_t poseRequested = 0;
    uint8_t shotFired = 0;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coShotShell(QorTask::QorCoArgs& args);
    QorCo coNockBack(QorTask::QorCoArgs& args);
    QorCo coLanding(QorTask::QorCoArgs& args);
};

}  // namespace EventBoss
