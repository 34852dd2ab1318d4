#pragma once
// The stage select of the final episode: shows the stage-select sub-screen over the route
// pictures with what the current slot has reached, and writes the chosen stage into the answer
// record of the scene that pushed it. The music fades out whichever way it is left.
#include <cstdint>
#include <memory>

#include "game/app/cSceneRoadMapBase.h"
#include "game/framework/links/SubScreenControl.h"

namespace SceneStageSelect {

// The answer: the chosen stage, or 15 for none.
struct Params {
    uint32_t stage = 15;
};

// What the sub-screen shows, from the current slot: episode, stage, the character of each
// stage, the cleared marks and the progress flags 80-100. Without a slot the record keeps its
// empty values.
void readCurrentSlot(SubScreen::RouteArgs& record);

// The stage of a cursor index of the sub-screen: 1-7 for 0-6, 12 for 7, otherwise 15.
uint32_t stageOfCursor(int32_t cursor);

class cSceneStageSelect : public cSceneRoadMapBase {
public:
    static constexpr int32_t kSceneKind = 9;

    explicit cSceneStageSelect(std::shared_ptr<Params> params);
    ~cSceneStageSelect() override;
    const char* getSceneName() const override { return "cSceneStageSelect"; }
    int32_t getSceneKind() const override { return kSceneKind; }

    const SubScreen::RouteArgs& record() const { return record_; }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);

    std::shared_ptr<Params> params_;
    SubScreen::RouteArgs record_;
};

} // namespace SceneStageSelect
