#pragma once
// A bat that trails behind a ship along the path the ship has flown and fires a pair of bat shots
// when the ship asks. It has no hit boxes of its own; it lives until the ship dismisses it or dies
// and then vanishes in smoke.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingWork.h"

class cShootingPlayer;

class cShootingPlayerOpBat : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<cShootingPlayerOpBat>;

    static constexpr int32_t kSceneLayer = 3;
    static constexpr uint32_t kTrailLength = 128;
    static constexpr uint32_t kRequestFire = 0x1;
    static constexpr uint32_t kRequestDismiss = 0x2;

    struct TrailPoint {
        float x = 0.0f;
        float y = 0.0f;
    };

    struct cBatParams {
        uint32_t slot = 0;
        uint32_t requests = 0;
        QorTWeakPointer<cShootingPlayer> owner;
        TrailPoint trail[kTrailLength];
    };

    cShootingPlayerOpBat();
    ~cShootingPlayerOpBat() override;

    static cShootingPlayerOpBat* create(uint32_t slot, cShootingPlayer* owner);

    void start();
    // Every trail point := the ship's centre, relative to the camera.
    void resetTrail();
    // Advances the trail with the ship's centre and places the bat along it.
    void follow();
    cBatParams& params() { return *params_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);

private:
    std::unique_ptr<cBatParams> params_;
};

void addShootingOpBatResources(std::vector<QorKEMString>& sequences);
