#pragma once
// The quick slash: a spark a frame at random around its point until its end byte is set.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace FinalEffects {

struct QuickSlashParams {
    int32_t work[4] = {0, 0, 0, 0};
    uint32_t nameHash = 0;  // 0: the effects' default
    QorVec3 position;
    int32_t renderPass = 0;
};

class cEff_QuickSlash : public cEffWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEff_QuickSlash>;
    using WPtr = QorTWeakPointer<cEff_QuickSlash>;

    // Where the sparks fall around the point, and how they are drawn.
    static constexpr float kSparkRangeX = 128.0f;
    static constexpr float kSparkBelow = -64.0f;
    static constexpr float kSparkAbove = 96.0f;
    static constexpr int32_t kSparkCategory = 5;
    static constexpr int32_t kSparkIndex = 0;
    static constexpr int32_t kSparkPass = 20;

    static cEff_QuickSlash* create(const QuickSlashParams& params);

    explicit cEff_QuickSlash(const QuickSlashParams& params);
    ~cEff_QuickSlash() override;

    uint8_t end = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

}  // namespace FinalEffects
