#pragma once
// An ally's support shot: it flies straight from its start to its target at a fixed speed and
// bursts when it gets there, or once it is 320 above its owner.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace FinalEffects {

struct AllySupportShellParams {
    int32_t kind = 0;  // 0-3; any other kind flies as kind 0
    int32_t renderPass = 0;
    float angle = 0.0f;  // degrees about z
    QorVec3 start;
    QorVec3 target;
    float speed = 0.0f;  // units a frame
    cWork* owner = nullptr;
};

class cEff_AllySupportShell : public cEffWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEff_AllySupportShell>;
    using WPtr = QorTWeakPointer<cEff_AllySupportShell>;

    struct KindRow {
        const char* osb;
        const char* flight;
        const char* end;  // null: the shell ends as it bursts
    };
    static constexpr int32_t kKindCount = 4;
    static constexpr float kBurstAboveOwner = 320.0f;
    static const KindRow& kindRow(int32_t kind);

    static cEff_AllySupportShell* create(const AllySupportShellParams& params);

    explicit cEff_AllySupportShell(const AllySupportShellParams& params);
    ~cEff_AllySupportShell() override;

    const KindRow* row = nullptr;
    QorTWeakPointer<cWork> owner;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    bool hasArrived();
};

}  // namespace FinalEffects
