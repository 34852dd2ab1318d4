#pragma once
// A camel shell of boss 07, launched in rings by the camel attacks. For now it only keeps its
// creation record where it was launched and ends with its boss's fall or its boss's end.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cEshWork.h"

namespace Bs07 {

class cBs07;

// What a camel attack hands to each shell it launches.
struct CamelShellParams {
    int32_t endMode = 0;  // 0 flung outward along the ring, 1 sent after the target player
    int32_t colour = 0;   // 0 red, 1 blue, 2 yellow
    QorVec3 spawnPoint;
    float spinSpeed = 2.0f;
    float maxRadius = 32.0f;
    float spreadTime = 0.0f;
    float stopTime = 60.0f;
    float shotTime = 60.0f;
    float shotSpeed = 4.0f;
    float shotSpinSpeed = 4.0f;
    float homingAccel = 0.1f;
};

class cEshBs07Camel : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs07Camel>;
    static constexpr int32_t kShellLayer = 14;

    cEshBs07Camel(const QorTWeakPointer<cBs07>& owner, const CamelShellParams& params);
    ~cEshBs07Camel() override;

    // The shell in the shell layer; null without that layer.
    static cEshBs07Camel* create(cBs07* owner, const CamelShellParams& params);

    QorCo coMain(QorTask::QorCoArgs& args);

    QorTWeakPointer<cBs07> owner;
    CamelShellParams params;
};

}  // namespace Bs07
