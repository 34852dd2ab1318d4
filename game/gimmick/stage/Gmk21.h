#pragma once
// The wall crawler: a small creature that crawls around the solid map, along floors and ceilings,
// up and down walls, pausing at every corner. Ordinary attacks pass through it; a freezing one
// freezes it, and a hit while it is frozen shatters it. It comes back with its placement.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk21 {

constexpr uint32_t kSubKind = 16;
constexpr uint32_t kStarts = 8;
constexpr float kCornerPause = 15.0f;

// Where the solid ground lies, and where it crawls.
enum Surface : uint32_t { kCeiling = 0, kFloor = 1, kWallLeft = 2, kWallRight = 3 };
enum Direction : uint32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

class cGmk21 : public cGmkWork {
public:
    cGmk21(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk21() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;
    virtual void startActionDead();

    // A point is solid where another work's solid box, or else the stage map, has the solid bit
    // and not the one-way bit.
    bool isSolidAt(float x, float y);
    void applySpeed();
    void followSurface();

    uint32_t direction = 0;
    uint32_t surface = 0;
    uint8_t turned = 0;
    float speed = 0.0f;  // pixels a second
    uint32_t startLabel = 0;

private:
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coPostProc(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk21
