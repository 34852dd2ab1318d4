#pragma once
// What the road-map and stage-select scenes share: a weak link to their sub-screen of the
// road-map family, and the drive through show, run and hide. A sub-screen that is missing, or
// that goes away on the way, ends each wait at once.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"
#include "game/framework/work/cSubWork.h"

#include <cstdint>

class cSceneRoadMapBase : public cScene {
public:
    static constexpr int32_t kScreenRoot = 22;
    static constexpr uint32_t kSceneCoroutines = 1;

    ~cSceneRoadMapBase() override;
    cSubWork* subScreen() const { return subScreen_.get(); }

protected:
    // Puts the new sub-screen into its root and keeps the link.
    void adoptSubScreen(cSubWork* screen);
    // Waits, frame by frame, until the sub-screen has set itself up or is gone.
    QorCo coWaitReady(QorTask::QorCoArgs& args);
    // A default fade of no length, then show and run, each waited for.
    QorCo coShowAndRun(QorTask::QorCoArgs& args);
    // Hide, waited for, then opaque black at once.
    QorCo coHide(QorTask::QorCoArgs& args);

    QorTWeakPointer<cSubWork> subScreen_;
};
