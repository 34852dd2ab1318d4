#pragma once
// The base of the players' weapon and sub-weapon shots: an acting work of work kind 3 in the
// players' hit groups whose hits count as its owner's while the owner lives. It meets some
// gimmicks only by their own rules and may shake the pads when it lands.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cActWork.h"

class cPlWork;

class cPshWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cPshWork>;

    static constexpr int32_t kFrozenRenderPass = 17;

    // The two middle words are not read; the selector word is both hit-block selectors.
    cPshWork(int32_t p0, int32_t p1, int32_t ignored2, int32_t ignored3, bool vibrateOnHit, uint32_t selector);
    ~cPshWork() override;

    static uint32_t defaultGroupLabel();

    cHitWork* getAttackSource() override;
    int32_t getFrozenRenderPass() override;
    bool canHitTarget(AttackInfo& info) override;
    bool canHitGuard(AttackInfo& info) override;
    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;

    QorTWeakPointer<cPlWork> owner;
    uint8_t vibrateOnHit = 0;
    // Set by the shells that may hit the breakable blocks (cGmkWork::kSubKindBreakableBlock).
    uint8_t hitRule = 0;

private:
    void vibrateOnLanding();
};
