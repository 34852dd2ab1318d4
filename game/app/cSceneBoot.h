#pragma once
// The first scene: waits for the resident resources, runs the pad calibration on the first run,
// loads the system data and every game slot, tells the player when the system data had to be
// created, was updated or was damaged (and then writes it), and hands over to the logo.
#include "game/app/cScene.h"

#include <cstdint>

namespace SceneBoot {

class cSceneBoot : public cScene {
public:
    // Notice bits.
    static constexpr uint8_t kShowNotice = 1u << 0;
    static constexpr uint8_t kSaveAfterNotice = 1u << 1;

    cSceneBoot();
    ~cSceneBoot() override;
    const char* getSceneName() const override { return "cSceneBoot"; }

    uint8_t noticeFlags = 0;
    int32_t systemLoadResult = 0;

    // The notice key of a system-data load result (null for a sound file) and its notice bits.
    static const char* noticeKey(int32_t loadResult);
    static uint8_t noticeFlagsOf(int32_t loadResult);

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoadSystemData(QorTask::QorCoArgs& args);
    QorCo coLoadGameData(QorTask::QorCoArgs& args);
    QorCo coNoticeAutoSave(QorTask::QorCoArgs& args);
};

} // namespace SceneBoot
