#pragma once
// A legion shell of boss 07. For now it only keeps its creation values at the start of its route
// and ends with its boss's fall or its boss's end.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/cEshWork.h"

namespace Bs07 {

class cBs07;

struct RegionShellParams {
    float speed = 5.0f;
    int32_t direction = 0;
    int32_t hard = 0;
};

class cEshBs07Region : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs07Region>;
    static constexpr int32_t kShellLayer = 14;

    cEshBs07Region(const QorTWeakPointer<cBs07>& owner, const RegionShellParams& params);
    ~cEshBs07Region() override;

    // The shell in the shell layer; null without that layer.
    static cEshBs07Region* create(cBs07* owner, const RegionShellParams& params);

    QorCo coMain(QorTask::QorCoArgs& args);

    QorTWeakPointer<cBs07> owner;
    RegionShellParams params;
};

}  // namespace Bs07
