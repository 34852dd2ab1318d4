#pragma once
// The ice wizard's veil: a body of its own in front of the wizard that is never hurt. While it
// is up, blows of the kind it stops only show a guard; a's veil also turns its guard towards the
// blow.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em48 {

class cEm48Veli : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm48Veli>;
    static constexpr uint32_t kGuardPart = 1;

    cEm48Veli(const QorVec3& position, int32_t variant, int32_t wordA, int32_t wordB, int32_t wordC,
              uint32_t groupLabel);

    bool isHurtBySpike(uint32_t spikeFlags) override;
    bool canTakeDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;

    void raise();
    void lower(uint32_t label);
    void playGuard(float hitX);
    // The veil's own animation on part 0, and whether it still plays.
    void play(uint32_t label) { playObjSeq(label, 0); }
    bool isPlaying() const { return isObjSeqPlaying(0); }

    uint8_t veilUp = 0;
};

}  // namespace Em48
