#pragma once
// A general effect of the final battle: one animation played once, one shown for a time, or
// the final boss's standing figure, which stays until its owner ends it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace FinalEffects {

struct UtilityEffectParams {
    int32_t type = 0;  // 0 one-shot, 1 timed loop, 2 standing figure; others end at once
    QorVec3 position;
    uint32_t nameHash = 0;  // 0: the effects' default
    int32_t renderPass = 0;
    const char* osbName = nullptr;  // types 0 and 1
    uint32_t animation = 0;         // label hash, types 0 and 1
    float duration = 0.0f;          // frames, type 1
    uint8_t clip = 0;               // sequences clipped to the play area
};

class cEff_Utility : public cEffWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEff_Utility>;
    using WPtr = QorTWeakPointer<cEff_Utility>;

    enum Type : int32_t { kOneShot = 0, kLoop = 1, kBs11Stay = 2 };
    static constexpr float kFigureDrop = -240.0f;

    static cEff_Utility* create(const UtilityEffectParams& params);

    explicit cEff_Utility(const UtilityEffectParams& params);
    ~cEff_Utility() override;

    bool isClipToPlayArea() override;

    UtilityEffectParams params;
    uint8_t done = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coType_OneShot(QorTask::QorCoArgs& args);
    QorCo coType_Loop(QorTask::QorCoArgs& args);
    QorCo coType_Bs11_Stay(QorTask::QorCoArgs& args);
};

// A one-shot of the animation at the position, in render pass 20.
cEff_Utility* createUtilityEffectAt(const QorVec3& position, const char* osbName, uint32_t animation);
// "rezurrection_angel" of the file, shown for the duration.
cEff_Utility* createUtilityEffectWith(const QorVec3& position, const char* osbName, float duration);

}  // namespace FinalEffects
