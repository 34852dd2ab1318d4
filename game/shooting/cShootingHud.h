#pragma once
// The mode's HUD: the "Layout_Stg" frame and the lives counter ("P:" and two digits) in the lower
// left, following the camera.
#include <string>

#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cWork.h"

class cShootingHud : public cWork {
public:
    using SPtr = QorTSharedPointer<cShootingHud>;
    static constexpr int32_t kLayer = 9;

    cShootingHud();
    ~cShootingHud() override;

    QorCo co_update(QorTask::QorCoArgs& args);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// "P:%02d" of the lives, below 0 shown as 0.
std::string formatShootingLives(int32_t lives);

// Under root 9 of the current scene context.
cShootingHud* createShootingHud();
