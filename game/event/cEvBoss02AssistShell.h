#pragma once
// The gunner's one shot at the dying mushroom: it flies left through everything until it leaves
// the screen. It does no damage; the boss knows it by its type word.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace EventBoss {

class AssistShell : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<AssistShell>;
    using WPtr = QorTWeakPointer<AssistShell>;

    static constexpr uint32_t kTypeWord = 51;
    static constexpr uint32_t kAttackMask = 0xc;
    static constexpr uint32_t kRenderPass = 19;
    static constexpr float kSpeedX = -8.0f;

    explicit AssistShell(const QorVec3& position);
    ~AssistShell() override;

private:
    QorCo coMove(QorTask::QorCoArgs& args);
};

}  // namespace EventBoss
