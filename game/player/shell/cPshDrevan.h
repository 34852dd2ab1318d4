#pragma once
// Drevan's bats: three of one throw (kinds 20 to 22) fly out from one point along three curves
// of a fan for 20 frames, or until their first contact, then play their end and vanish.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/player/shell/cPshBase.h"

namespace PshStd {

class cPshDrevan : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshDrevan>;

    static constexpr uint32_t kFirstKind = 20;
    static constexpr uint32_t kLastKind = 22;
    static constexpr float kFlightFrames = 20.0f;

    explicit cPshDrevan(const ShellSetup& setup);
    ~cPshDrevan() override;

    void onHitTarget(AttackInfo& info) override { vibrateAndMarkHit(info); }
    void onHitInvincible(AttackInfo&) override { markHit(); }
    void onHitGuard(AttackInfo& info) override { vibrateAndMarkHit(info); }
    void onHitFrozen(AttackInfo& info) override { vibrateAndMarkHit(info); }

private:
    QorCo coActionShot(QorTask::QorCoArgs& args);
};

}  // namespace PshStd
