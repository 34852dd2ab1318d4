#pragma once
// The underfloor clinger, Em32: it climbs to the underside of the first floor above it and
// watches a rectangle that reaches mostly above, so a player walking on that floor is seen;
// then it warns and scatters a shell to each side that rises out from under the floor, and
// fires again only once both are gone and its cool-down has run out. No death animation.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;
class cEshWork;

namespace Em32 {

class cEm32 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm32>;
    static constexpr const char* kSheetTitle = "[EM]32 床下張り付きザコ";
    static constexpr uint32_t kKindWord = 65;

    cEm32(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;
    float getMaxSpeedY() override { return 32.0f; }

    bool isPlayerInSearchArea();

    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float shellOffsetX = 0.0f;
    float shellHeight = 0.0f;
    float shellTime = 0.0f;
    float coolTime = 0.0f;
    float warningTime = 0.0f;
    QorTWeakPointer<cEshWork> shells[2];
    float cooldown = 0.0f;
    bool deathStarted = false;

protected:
    void startFirstAction() override {}

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coFreezeEnd(QorTask::QorCoArgs& args);
    QorCo coDead(QorTask::QorCoArgs& args);
};

}  // namespace Em32

inline constexpr EnemyFactory createEm32 = &createEnemy<Em32::cEm32>;
void registerEm32ParamSheet();
