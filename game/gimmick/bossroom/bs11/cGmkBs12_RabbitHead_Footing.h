#pragma once
// The invisible footing a rabbit head of the fifth battle puts under or beside itself when it is
// frozen, lies dead or makes its death assault: one solid box, on from its creation, that carries
// the works standing on it and follows the x of the point the head writes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/framework/work/cGmkWork.h"

class cGmkBs12_RabbitHead_Footing : public cGmkWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cGmkBs12_RabbitHead_Footing>;

    static constexpr int32_t kLayer = 4;

    // A solid box: centre offset from the footing, size, attribute flags.
    struct Box {
        float x;
        float y;
        float width;
        float height;
        uint32_t flags;
    };

    explicit cGmkBs12_RabbitHead_Footing(const RabbitHeadFootingParam& param);

    // A new footing in layer 4 of the current scene; null without that layer.
    static cGmkBs12_RabbitHead_Footing* create(const RabbitHeadFootingParam& param);
    // Kind 1 (frozen or dead) has platforms for indices 0 and 1; index 2 gives the same platform
    // as the death assault's index 2, and indices above 2 the death assault's first block.
    static const Box& selectBox(int32_t kind, uint32_t index);

    QorVec3 targetPosition;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};
