#pragma once
// The ceiling juggler's ball: idle and hidden until the juggler lets it down. Each drop takes it
// straight down by a set distance and back up the same line, with its strand of web shown while
// it hangs far enough below its anchor. A hit ends the drop in a burst; while the juggler is
// frozen or dead it lets the ball go, and the ball falls under gravity until it meets the map.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em39Esh {

class cEm39Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm39Esh>;

    enum State : int32_t {
        kIdle = 0,
        kDown = 1,
        kDownWeb = 2,
        kUpWeb = 3,
        kUp = 4,
        kReleased = 5,
        kStruck = 6,
    };
    // The strand shows while the ball is more than this below its anchor.
    static constexpr float kWebDepth = 35.0f;
    // The name hash of the strand's animation.
    static constexpr uint32_t kStrandLabel = 0x969a77f3u;

    cEm39Esh();

    // False while a drop is under way; otherwise the ball starts down from pos.
    bool startFall(const QorVec3& pos);

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    uint8_t active = 0;
    uint8_t released = 0;
    int32_t state = kIdle;
    float moveDistance = 0.0f;
    float moveTime = 0.0f;
    QorVec3 origin;

private:
    void strike();
    // The ball goes on falling freely: map collision and gravity.
    void letGo();
    // One step of a drop's way down or up; true once that way is over.
    bool stepWay(float& timer, bool down);
    void startDead();
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coReturn(QorTask::QorCoArgs& args);
    QorCo coDead(QorTask::QorCoArgs& args);
};

}  // namespace Em39Esh
