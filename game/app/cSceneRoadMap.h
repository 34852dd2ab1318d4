#pragma once
// The road map shown between stages: loads the route pictures, takes the road-map sub-screen
// through show, run and hide, and pops itself. Where there is no route to show (the later
// episodes, the stages outside the route, no slot) it pops in its first frame. The music goes
// on playing.
#include "game/app/cSceneRoadMapBase.h"

#include <cstdint>

namespace SceneRoadMap {

// Whether the route has a place for this episode and stage.
bool canShowRoadMap(uint32_t episode, uint32_t stage);
// The same for the current slot; without one the episode counts as 5 and the stage as 15.
bool canShowRoadMap();

class cSceneRoadMap : public cSceneRoadMapBase {
public:
    static constexpr int32_t kSceneKind = 7;

    cSceneRoadMap();
    ~cSceneRoadMap() override;
    const char* getSceneName() const override { return "cSceneRoadMap"; }
    int32_t getSceneKind() const override { return kSceneKind; }

    uint32_t episode() const { return episode_; }
    uint32_t stage() const { return stage_; }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);

    uint32_t episode_ = 5;
    uint32_t stage_ = 15;
};

} // namespace SceneRoadMap
