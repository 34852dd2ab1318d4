#pragma once
// The base of every enemy shell: a projectile or hazard that an enemy or a boss releases. It
// takes part in hits as an enemy does, is never hurt by spikes, joins the enemy-shell work group
// in its first frame and from then on watches its owner (group 96): once the owner is gone it is
// told so.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cActWork.h"

class cEshWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cEshWork>;

    static constexpr uint32_t kGroupOwnerCheck = 96;

    // A label of 0 gives the shells' default label.
    cEshWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel);
    ~cEshWork() override;

    static uint32_t defaultGroupLabel();

    bool main(QorContext& context, Stack& entry) override;
    bool isHurtBySpike(uint32_t spikeFlags) override;
    // A guard strong enough to destroy an enemy of the shell's life breaks the shell.
    void onHitGuard(AttackInfo& info) override;

    virtual void addToWorkGroup();
    virtual void onOwnerLost();
    virtual void onBrokenByGuard();

    // Null leaves the link empty.
    void setOwner(cWork* owner);
    cWork* getOwner() const { return owner.get(); }

    QorTWeakPointer<cWork> owner;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coAddToWorkGroup(QorTask::QorCoArgs& args);
};
