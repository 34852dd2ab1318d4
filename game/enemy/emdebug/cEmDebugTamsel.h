#pragma once
// The two test walkers. Facing player 0 they walk forwards and backwards in front of it, resting
// between the walks and turning to the player while they rest; a turn makes the next walk a
// backward one. The second one attacks at the end of every walk and rests only briefly. They have
// no sheet and wait for no camera: they start walking from their first frame. Only player 0
// counts.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/framework/work/cEmWork.h"

namespace EmDebugTamsel {

class cBody : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kSubKind = 139;
    static constexpr float kWalkSpeed = 1.3f;
    static constexpr int32_t kLongWalk = 43;
    static constexpr int32_t kShortWalk = 30;
    static constexpr float kNearPlayer = 80.0f;
    static constexpr int32_t kStayFrames = 30;

    cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);

    void onFreezeEnd() override;
    void onDead() override;

protected:
    // The second walker's: it attacks at the end of every walk and rests shorter.
    cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e, const char* osbName,
          bool attacksAfterWalk);

private:
    void setSpeedX(float speed);
    // Waits for part 0's animation to end; one that is missing counts as ended.
    bool isAnimationOver() const;

    bool attacks;

    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace EmDebugTamsel

namespace EmDebugTamsel2 {

class cBody : public EmDebugTamsel::cBody {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr int32_t kRestFrames = 10;

    cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
};

}  // namespace EmDebugTamsel2

inline constexpr EnemyFactory createEmDebugTamsel = &createEnemy<EmDebugTamsel::cBody>;
inline constexpr EnemyFactory createEmDebugTamsel2 = &createEnemy<EmDebugTamsel2::cBody>;
