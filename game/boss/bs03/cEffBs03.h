#pragma once
// Boss 03's moving effect: the wave splashes that rise below the screen at the end of the fight
// (a fast row and a slow one) and the lava piece that jumps up when a lava cell is cleared.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace Bs03 {

class cEffBs03 : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs03>;

    enum Variant : int32_t { kVariantWave = 0, kVariantSlowWave = 1, kVariantLavaPiece = 2 };
    static constexpr int32_t kEffectLayer = 16;

    // Built at the position and put into layer 16; it ends by itself.
    static cEffBs03* create(QorVec3 position, int32_t variant, float delay);

    explicit cEffBs03(int32_t variant);
    ~cEffBs03() override;

    bool isClipToPlayArea() override { return true; }
    float getMaxSpeedX() override { return 16.0f; }
    int32_t variantWord() const { return createWord0; }

    float startDelay = 0.0f;

    QorCo coMain(QorTask::QorCoArgs& args);
};

}  // namespace Bs03
