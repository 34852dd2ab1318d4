#pragma once
// The blades of enemy 31. Type A's blade flies straight at a fixed speed and breaks on whatever
// it meets; type B's boomerang flies 192 pixels out in 60 frames, hovers, comes back and is
// caught by its thrower. Thrower and boomerang share a handler with two flags: caught (it came
// back) and broken (it broke), so that the thrower knows when it may throw again.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace EshEm31 {

class Handler : public QorTSharedInstance<Handler> {
public:
    using SPtr = QorTSharedPointer<Handler>;
    uint8_t caught = 0;
    uint8_t broken = 0;
};

class cBase;

// The creation record, filled by the thrower on its stack.
struct Params {
    static constexpr int32_t kBladeA = 0;
    static constexpr int32_t kBoomerangB = 1;
    int32_t type = kBladeA;
    cWork* owner = nullptr;
    int32_t drawLayer = 0;
    QorVec3 position;
    uint32_t dirFlags = 0;
    Handler* handler = nullptr;

    // A new blade of the record's type (null for any other type); the caller puts it into a
    // layer.
    cBase* create() const;
};

class cBase : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBase>;

    void onBrokenByGuard() override;
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;

    virtual void createSprite() {}
    virtual void startFlight() {}

    Handler::SPtr handler;
    bool broken = false;

protected:
    cBase(const Params& params, uint32_t kind);
    // Every break: the broken flag, then the spark and the end.
    void breakBlade();
    QorCo coActionDisappear(QorTask::QorCoArgs& args);
};

class cEshEm31a : public cBase {
public:
    static constexpr float kSpeedPerSecond = 160.0f;
    explicit cEshEm31a(const Params& params);

    void onHitTarget(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void createSprite() override;
    void startFlight() override;
};

class cEshEm31b : public cBase {
public:
    static constexpr float kReach = 192.0f;
    static constexpr float kHoverFrames = 30.0f;
    explicit cEshEm31b(const Params& params);

    void createSprite() override;
    void startFlight() override;
    // Back at the thrower: in front of it within 24, above its feet within 48.
    bool isAtThrower() const;

    bool returning = false;

private:
    QorCo coActionMove(QorTask::QorCoArgs& args);
};

}  // namespace EshEm31
