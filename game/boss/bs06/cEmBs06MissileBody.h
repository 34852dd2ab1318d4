#pragma once
// The column of a pharaoh missile: it rises out of the sand when its controller lets it go,
// carries the head and the players on its solid top, shakes before it collapses, and at its end
// loses its solid top and is thrown off, with sand boiling at its foot both times.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/boss/bs06/cEmBs06MissileSegment.h"

namespace Bs06 {

class cBs06EffSand;

class cEmBs06MissileBody : public cEmBs06MissileSegment {
public:
    using SPtr = QorTSharedPointer<cEmBs06MissileBody>;
    static constexpr uint8_t kAppeared = 0x02;
    static constexpr uint8_t kDying = 0x04;
    // The column the players and the head stand on, from its foot up: centre x, centre y, width,
    // height.
    static constexpr float kSolidBox[4] = {0.0f, 64.0f, 44.0f, 128.0f};

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06MissileBody* create(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos, uint8_t unused,
                                      float riseHeight);

    cEmBs06MissileBody(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos, uint8_t unused,
                       float riseHeight);
    ~cEmBs06MissileBody() override;

    void onDead() override;
    // Where the sand boils: the floor above the controller, or the floor found over the body.
    QorVec3 getSandPosition();

    QorTWeakPointer<cBs06EffSand> sand;
    float riseHeight = 0.0f;

private:
    uint32_t vibrationId() const;
    void startSand();
    QorCo coActApp(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActBreakReady(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coChechBombBreak(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
