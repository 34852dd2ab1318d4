#pragma once
// The shell spider, Em51: it rests inside a shell that players can stand on and watches the
// space above and beside it. A player who comes in is remembered; once that player has left
// again, or at once when the spider is hit or guards, the shell shakes, the spider stands up,
// lifting whatever stands on it, waits a moment, turns to its target and from then on walks
// without end, reversing at walls and dropping off ledges. b is tougher, faster and slower to
// set off.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em51 {

class cEm51 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm51>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    // The lift raises the body 7/6 a frame for this many frames.
    static constexpr float kLiftFrames = 8.0f;
    static constexpr float kLiftPerFrame = 7.0f / 6.0f;
    static constexpr uint32_t kRestingBoxKey = 0;
    static constexpr uint32_t kStandingBoxKey = 1;

    cEm51(const QorVec3& position, int32_t variantIndex, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;

    bool isMoveOrAnimEnded() const;

    int32_t variant = 0;
    QorVec3 savedPosition;
    bool atRest = true;
    bool rising = false;
    bool alerted = false;
    // Set while the shell shakes, so that a thaw in the middle shakes it again.
    bool shaking = false;
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t target = 0;
    float moveSpeed = 0.0f;
    float warningTime = 0.0f;
    float wallTurnTime = 0.0f;
    uint32_t frozenLabel = 0;
    float frozenTime = 0.0f;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    void setXSpeed();
    // The end of the lift: back at the saved position with the picture in place and the taller
    // standing box.
    void finishLift();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
};

}  // namespace Em51

inline constexpr EnemyFactory createEm51a = &createEnemyWithVariantFirstWord<Em51::cEm51, Em51::cEm51::kVariantA>;
inline constexpr EnemyFactory createEm51b = &createEnemyWithVariantFirstWord<Em51::cEm51, Em51::cEm51::kVariantB>;
void registerEm51aParamSheet();
void registerEm51bParamSheet();
