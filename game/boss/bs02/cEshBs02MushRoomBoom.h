#pragma once
// Boss 02's poison-gas bomb, the last shell of its foothold attack: it falls until it meets the
// map, bursts and lays large gases every 32 along the floor out to both screen edges, and ends
// once the gas it laid last has faded.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cEshBs02PoisonGasLarge.h"
#include "game/framework/work/cEshWork.h"

namespace EshBs02 {

// What the foothold attack hands its bomb.
struct cEshBs02MushRoomBoomParam {
    QorVec3 pos;
    float fallAccel = 0.0f;  // per frame squared, negative falls
    float gasTime = 0.0f;    // spread time of every gas it lays
};

class cEshBs02MushRoomBoom : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02MushRoomBoom>;
    static constexpr int32_t kLayer = 14;
    // The gases stand this far apart along the floor.
    static constexpr float kGasHalfSpacing = 16.0f;

    cEshBs02MushRoomBoom(float x, float y, float z, float fallAccel, float gasTime);
    ~cEshBs02MushRoomBoom() override;

    // A bomb placed under scene layer 14; the caller keeps at most a weak reference.
    static QorTWeakPointer<cEshBs02MushRoomBoom> create(const cEshBs02MushRoomBoomParam& p);

    // Away at once, with every gas it laid that is still there.
    void startCoDisappear();

    QorCo coAppBomb(QorTask::QorCoArgs& args);
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coBomb(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    QorTWeakPointer<cEshBs02PoisonGasLarge> lastGas;
    float fallAccel = 0.0f;
    float gasTime = 0.0f;
    std::list<QorTWeakPointer<cEshBs02PoisonGasLarge>> gases;

private:
    void layGas(float x, float y, float z);
};

}  // namespace EshBs02
