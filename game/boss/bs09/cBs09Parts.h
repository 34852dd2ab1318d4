#pragma once
// Boss 09's body beside its head: the eight parts the boss poses one by one, kept in step with
// the time the boss sets, held still with the boss's hit-stop, and throwing smoke and rubble at
// the sides while the boss asks for it; and the neck, which sways a little behind the head while
// the boss waits between actions.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cBsWork.h"

namespace BS09 {

class cBs09;

class cBs09Parts : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs09Parts>;

    explicit cBs09Parts(cBs09* boss);
    ~cBs09Parts() override;

    // 0 hides the part, 1 leaves it as it is, any other label shows it playing that label.
    void setPartAnim(uint32_t label, uint32_t partKey);
    void setPartVisible(bool visible, uint32_t partKey);
    // The silhouette's passes (behind the clouds) or the fight's.
    void setRenderPasses(bool silhouette);
    // The debris of one burst for counter c: a and b of the offsets (signed 8-bit arithmetic).
    static void debrisOffsets(uint8_t c, int32_t& a, int32_t& b);

    QorTWeakPointer<cBs09> boss;
    float syncTime = 0.0f;
    uint8_t slowDebris = 0;
    uint8_t debris = 0;

    QorCo coAdjust(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);

private:
    void debrisBurst(uint8_t c);
};

class cBs09Neck : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs09Neck>;
    static const QorVec3 kSwayOffsets[12];

    explicit cBs09Neck(cBs09* boss);
    ~cBs09Neck() override;

    QorTWeakPointer<cBs09> boss;
    uint8_t swayIndex = 0;

    QorCo coActStay(QorTask::QorCoArgs& args);
};

}  // namespace BS09
