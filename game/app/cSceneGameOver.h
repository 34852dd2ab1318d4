#pragma once
// The question after the last life is lost: the game-over screen's menu runs over a black stage,
// and the player's answer goes into a record shared with the scene that pushed this one, which
// reads it when it runs again. The screen is black when this scene pops.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"

#include <cstdint>
#include <memory>

class cSubWork;

namespace SceneGameOver {

enum Answer : uint32_t {
    kContinue = 0,
    kGiveUp = 1,
    kAsking = 2,  // while the scene runs
};

struct Params {
    uint32_t answer = kContinue;
};

class cSceneGameOver : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneGameOver>;
    static constexpr int32_t kMusic = 31;

    // The record reads kAsking from now until the answer is known.
    explicit cSceneGameOver(std::shared_ptr<Params> params);
    ~cSceneGameOver() override;
    const char* getSceneName() const override { return "cSceneGameOver"; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override;

    cSubWork* subScreen() const { return subScreen_.get(); }

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);

    std::shared_ptr<Params> params_;
    QorTSharedPointer<cSubWork> subScreen_;
};

} // namespace SceneGameOver
