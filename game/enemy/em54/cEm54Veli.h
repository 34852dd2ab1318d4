#pragma once
// The mage's veil: a body of its own that stands with the mage, hurts like the mage when
// touched and is never hurt itself. While it is up, blows of the kind it stops only show a guard
// on the mage. Its back half draws behind the mage and its front half in front.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em54 {

class cEm54Veli : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm54Veli>;
    static constexpr uint32_t kBackPart = 0;
    static constexpr uint32_t kFrontPart = 1;

    cEm54Veli(const QorVec3& position, int32_t variant, int32_t wordA, int32_t wordB, int32_t wordC,
              uint32_t groupLabel);

    bool canTakeDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;

    void raiseVeil();
    // The back half plays back, the front half front; neither raises the veil.
    void playHalves(uint32_t back, uint32_t front);
    bool isBackPlaying() const { return isObjSeqPlaying(kBackPart); }

    uint8_t veilUp = 0;
};

}  // namespace Em54
