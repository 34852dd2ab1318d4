#pragma once
// The exorcist ally's healing plant: a seed thrown in an arc that stops at walls, lands, grows
// for a second, opens and leaves a healing item above where it stood.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace FinalEffects {

struct HealingPlantParams {
    int32_t work0 = 0;
    int32_t unused = 0;
    QorVec3 position;
};

class cEff_AllySupportc_Palvena : public cEffWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEff_AllySupportc_Palvena>;

    static constexpr uint32_t kItemKind = 54;
    static constexpr float kItemAbove = 20.0f;
    static constexpr int32_t kItemLayer = 18;
    static constexpr uint32_t kPlantPass = 17;
    static constexpr float kGrowFrames = 60.0f;

    static cEff_AllySupportc_Palvena* create(const HealingPlantParams& params);

    explicit cEff_AllySupportc_Palvena(const HealingPlantParams& params);
    ~cEff_AllySupportc_Palvena() override;

private:
    QorCo cMain_HealingPlant(QorTask::QorCoArgs& args);
};

}  // namespace FinalEffects
