#pragma once
// The short presentation after the party has fallen with lives left: over the resurrection
// wallpaper the party's faces and the lives appear, the wallpaper and then the display play
// their resurrection (which spends the life and restores the party), both close, and the scene
// pops itself behind a black screen. It reads no input.
#include "game/app/cScene.h"

#include <cstdint>

namespace SceneResurrection {

class cSceneResurrection : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneResurrection>;
    static constexpr int32_t kWallPaperKind = 2;
    static constexpr int32_t kWallPaperPriority = 28;
    // The pauses after the opening and after the resurrection, in frame steps.
    static constexpr float kPause = 60.0f;

    cSceneResurrection();
    ~cSceneResurrection() override;
    const char* getSceneName() const override { return "cSceneResurrection"; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override;

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
};

} // namespace SceneResurrection
