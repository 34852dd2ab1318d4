#pragma once
// The neck turret: a head on a neck of four segments, fixed at its mount. Once it has been on
// screen the neck stretches out sideways; then the segments sway in a travelling wave and the
// head rises and sinks in one of four step patterns, spitting one shell at the strongest player
// at every change of pattern. Its defeat scatters two items from every part.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em22 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kPartCount = 5;
    static constexpr uint32_t kItemKind = 3;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeStart() override;
    void onFreezeBlink() override;
    void onFreezeEnd() override;
    void onDead() override;

    // Where a part sits from the mount (before mirroring).
    QorVec3 partOffset(uint32_t part);
    // Eases every part one step towards its place on the neck at that point of the sway cycle.
    void updateNeckLayout(float cycle);
    // The duration of a step of a pattern, frames.
    static float stepDuration(uint32_t pattern, uint32_t step);

    uint32_t pattern = 0;
    uint32_t step = 0xffffffffu;
    bool seen = false;
    float extension = 0.0f;
    float aim = 0.0f;
    float neckStretch = 1.0f;
    float swayAmount = 0.0f;
    FreezeBox frozenBoxes[kPartCount];

protected:
    void startFirstAction() override {}

private:
    void playOnParts(uint32_t headLabel, uint32_t bodyLabel);
    // One frame of a head move of the duration; true once it is over.
    bool moveHead(float& timer, float duration, bool up, bool full);
    void startStepAction();
    QorCo coPostProc(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionUpHead(QorTask::QorCoArgs& args);
    QorCo coActionHalfupHead(QorTask::QorCoArgs& args);
    QorCo coActionDownHead(QorTask::QorCoArgs& args);
    QorCo coActionHalfdownHead(QorTask::QorCoArgs& args);
    QorCo coActionShot(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);

    FreezeSpriteEntry ice_;
    float base_ = -48.0f;
    float gain_ = 64.0f;
};

}  // namespace Em22

inline constexpr EnemyFactory createEm22 = &createEnemy<Em22::cBody>;
