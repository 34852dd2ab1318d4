#pragma once
// A saucer the pharaoh throws: it waits, then flies straight at its speed and angle, bouncing
// back 16 pixels inside each side edge of the screen. It breaks on the ground, on any hit, and
// when the pharaoh dies or goes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs06 {

struct SaucerArgs {
    cWork* owner = nullptr;
    QorVec3 pos;
    float speed = 0.0f;
    float angle = 0.0f;      // radians
    float startWait = 0.0f;  // frames
};

class cEshBs06Saucer : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06Saucer>;
    static constexpr int32_t kShellLayer = 14;

    // Made and put in the shell layer; null without that layer.
    static cEshBs06Saucer* create(SaucerArgs args);

    explicit cEshBs06Saucer(const SaucerArgs& args);
    ~cEshBs06Saucer() override;

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    // Whether a saucer at x with x speed v meets a side edge of the view around the camera x.
    static bool touchesSideEdge(float x, float v, float cameraX);

    float angle = 0.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float startWait = 0.0f;
    uint8_t wasHit = 0;

private:
    void setVelocity();
    QorCo coActMove(QorTask::QorCoArgs& args);
    QorCo coChkEnd(QorTask::QorCoArgs& args);
    QorCo coActDie(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
