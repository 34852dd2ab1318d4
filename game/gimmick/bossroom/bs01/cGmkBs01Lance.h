#pragma once
// The exorcist's lance strike beside the wyvern: her lance pose waits for her release, then a
// bolt stands from the lance down to the floor until its animation ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs01 {

class cGmkBs01Lance : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs01Lance>;
    using WPtr = QorTWeakPointer<cGmkBs01Lance>;

    static constexpr uint32_t kBoltPass = 12;
    static constexpr uint32_t kPosePass = 20;
    static constexpr float kStrikeFrames = 60.0f;

    explicit cGmkBs01Lance(const QorVec3& position);
    ~cGmkBs01Lance() override;

    // 1 lets the strike go.
    int32_t release = 0;

private:
    QorCo coStay(QorTask::QorCoArgs& args);
};

}  // namespace GmkBs01
