#pragma once
// What a set layer remembers of one placement across the times its object comes and goes:
// whether the object there was defeated, and whether it is to come back fresh (a stairs warp
// marks every placement of the layer). The set-layer control keeps one per placement and hands
// it to the placed work, so either may outlive the other.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"

class cSetLayerCtrlData : public QorTSharedInstance<cSetLayerCtrlData> {
public:
    using SPtr = QorTSharedPointer<cSetLayerCtrlData>;

    uint32_t placementId = 0;
    uint8_t defeated = 0;
    uint8_t resetMark = 0;
};
