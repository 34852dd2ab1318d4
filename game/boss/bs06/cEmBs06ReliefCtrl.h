#pragma once
// The six wall reliefs beside the pharaoh's room, three a wall from the floor up. The pharaoh
// sets bit 0x01 of the state byte to ask for a wave (only missing places are refilled) and bit
// 0x04 to end them: each relief then dies with its death effect and drop.
#include <array>
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEmWork.h"

namespace Bs06 {

class cEmBs06ReliefCtrl : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEmBs06ReliefCtrl>;
    static constexpr int32_t kLayer = 10;
    static constexpr uint8_t kSpawnRequest = 0x01;
    static constexpr uint8_t kHard = 0x02;
    static constexpr uint8_t kKill = 0x04;
    static constexpr uint8_t kSpawnedBefore = 0x08;
    static constexpr uint32_t kSlots = 6;  // 0-2 left wall bottom to top, 3-5 right wall

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06ReliefCtrl* create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    cEmBs06ReliefCtrl(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    // Where the reliefs of a wall stand: a wall or the floor the probes miss (-1) is the screen
    // edge on that side or the controller's own height.
    struct Placement {
        float leftX, rightX, firstY;
    };
    static Placement placeReliefs(float leftWall, float rightWall, float floorY, float screenLeft, float screenRight,
                                  float ownY);

    bool needsReliefSpawn() const;
    void spawnReliefs();
    void killAllReliefs();
    bool areAllReliefsGone() const;

    uint8_t stateFlags = 0;
    QorTWeakPointer<cWork> owner;
    std::array<QorTWeakPointer<cEmWork>, kSlots> reliefs;
    bool everPlaced = false;

private:
    QorCo coActStay(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
