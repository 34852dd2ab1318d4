#pragma once
// The white flash of a boss's defeat: a full-screen sprite bound to the camera that fades in
// over six frames and out over six more while the five defeat sounds play, then ends.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cEffWork.h"

namespace EffBossDead {

class cBossDead : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBossDead>;

    static constexpr uint32_t kRenderPass = 26;
    static constexpr float kHalfTime = 6.0f;  // frames

    // Not yet in a layer: the caller puts it there.
    static cBossDead* create();
    cBossDead();

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
    void setAlpha(float alpha);
};

} // namespace EffBossDead
