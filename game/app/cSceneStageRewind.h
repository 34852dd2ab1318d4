#pragma once
// The stage rewind: pushed by the pause, it shows the rewind screen, on which the player picks an
// earlier stage of the episode to play again, and writes the decision into a record that the
// pause reads once this scene has popped itself.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"
#include "game/framework/links/SubScreenControl.h"

#include <cstdint>
#include <memory>

class cSubWork;
namespace GameData { class cGameData; }

namespace SceneStageRewind {

struct Params {
    uint8_t decided = 0;
    uint32_t stage = 15;  // 15: none
};

class cSceneStageRewind : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneStageRewind>;
    static constexpr int32_t kSceneKind = 8;

    cSceneStageRewind(std::shared_ptr<Params> params, int32_t player);
    ~cSceneStageRewind() override;
    const char* getSceneName() const override { return "cSceneStageRewind"; }
    int32_t getSceneKind() const override { return kSceneKind; }

    // The record of the slot (an empty one without a slot) for the player.
    static SubScreen::RouteArgs recordOf(const GameData::cGameData* slot, int32_t player);
    // The stage of the screen's cursor in the episode.
    static uint32_t stageOfCursor(int32_t cursor, uint32_t episode);

    const SubScreen::RouteArgs& record() const { return record_; }
    cSubWork* subScreen() const { return subScreen_.get(); }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);

    QorTWeakPointer<cSubWork> subScreen_;
    SubScreen::RouteArgs record_;
    std::shared_ptr<Params> params_;
    int32_t player_;
};

} // namespace SceneStageRewind
