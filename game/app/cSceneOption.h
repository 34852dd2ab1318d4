#pragma once
// The option screens, opened from the title or from the pause: every settings page lives on the
// option screen, which writes the choices into the system data; this scene opens it, lets the
// player work through it, closes it, queues a save of the system data and pops itself. Opened
// from the title it also fades the music out and leaves the screen black; from the pause both
// stay as the pause had them.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"

#include <cstdint>

class cSubWork;

namespace SceneOption {

enum Mode : int32_t {
    kFromTitle = 0,
    kFromPause = 1,
};

class cSceneOption : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneOption>;

    // player: whose settings the screen shows first.
    cSceneOption(int32_t mode, int32_t player);
    ~cSceneOption() override;
    const char* getSceneName() const override { return "cSceneOption"; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override;

    int32_t mode() const { return mode_; }
    int32_t player() const { return player_; }
    cSubWork* subScreen() const { return subScreen_.get(); }

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);

    int32_t mode_;
    int32_t player_;
    QorTSharedPointer<cSubWork> subScreen_;
};

} // namespace SceneOption
