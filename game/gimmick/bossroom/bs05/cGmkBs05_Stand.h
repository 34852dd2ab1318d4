#pragma once
// The stand the lava dragon puts in place of the stretch of floor its dying blow breaks: a solid
// platform that trembles while the boss says so and bursts into debris when it is told to break.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

class cGmkBs05_Stand : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs05_Stand>;
    static constexpr const char* kOsbName = "Set56_01.osb";
    static constexpr int32_t kLayer = 4;

    explicit cGmkBs05_Stand(const QorVec3& position);
    ~cGmkBs05_Stand() override;

    bool broken = false;
    bool shaking = false;

private:
    QorCo coAction(QorTask::QorCoArgs& args);
};

// One burst of the stand's pieces at the position, on layer 16 of the current scene.
void spawnBs05StandDebris(const QorVec3& position);
