#pragma once
// The pillar of fire that the flyer's moon leaves where it lands. It burns, sounding every 15
// frames, for its lifetime or until the boss stops the burst, then plays its end and goes. It
// never looks at its owner: it may outlive the boss.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs07/cEshBs07Shell.h"

namespace Bs07 {

class cBs07;

struct PillarOfFireParams {
    cBs07* owner = nullptr;
    QorVec3 position;
    float lifetime = 300.0f;  // frames of burning at most
    uint32_t layer = 0;       // the work group; 0 for the shells' default
};

class cEshBs07_PillarOfFire : public cEshBs07Shell {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEshBs07_PillarOfFire>;
    using Params = PillarOfFireParams;

    static constexpr uint32_t kBurnCue = 0xddd548efu;
    static constexpr uint32_t kBurnBank = 0x8001;
    static constexpr float kCueInterval = 15.0f;

    // The shell base with the default values only: no sprite, nothing running.
    cEshBs07_PillarOfFire();
    explicit cEshBs07_PillarOfFire(const PillarOfFireParams& params);
    ~cEshBs07_PillarOfFire() override;

    // The pillar in the shell layer; null without that layer.
    static cEshBs07_PillarOfFire* create(const PillarOfFireParams& params);

    QorCo coMain(QorTask::QorCoArgs& args);

    PillarOfFireParams params;
    bool stopBurst = false;
};

}  // namespace Bs07
