#pragma once
// The maker's logo between the boot and the title: loads both logo files, has the logo
// sub-screen show the one of the system data's language for 60 frame steps, and hands over to
// the title. It takes no input.
#include "game/app/cScene.h"

namespace SceneLogo {

class cSceneLogo : public cScene {
public:
    static constexpr float kHoldFrames = 60.0f;

    cSceneLogo();
    ~cSceneLogo() override;
    const char* getSceneName() const override { return "cSceneLogo"; }

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coDispLogo(QorTask::QorCoArgs& args);
};

} // namespace SceneLogo
