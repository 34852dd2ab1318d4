#pragma once
// A shell of the flyer's legion. It crosses the screen along the route of its direction, leg by
// leg, each leg's end read from the camera when the leg starts, shaking the pads and jittering
// its sprite all the way; it ends at the route's end, with the boss's fall or the boss's end.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "game/boss/bs07/cEshBs07Shell.h"

namespace Bs07 {

class cBs07;

struct RegionShellParams {
    float speed = 4.0f;
    int32_t direction = 0;  // 0-3; any other has no route
    int32_t hard = 0;
};

class cEshBs07Region : public cEshBs07Shell {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEshBs07Region>;
    using Params = RegionShellParams;

    // The shell base with the default values only: no sprite, nothing running.
    cEshBs07Region();
    cEshBs07Region(cBs07* boss, const RegionShellParams& params);
    ~cEshBs07Region() override;

    // The shell in the shell layer; null without that layer.
    static cEshBs07Region* create(cBs07* boss, const RegionShellParams& params);

    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo abnormal(QorTask::QorCoArgs& args);
    QorCo postProc(QorTask::QorCoArgs& args);

    float speed = 4.0f;
    int32_t direction = 0;
    int32_t hard = 0;
};

}  // namespace Bs07
