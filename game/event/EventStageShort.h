#pragma once
// The stage events that add little to the base: the stage music, the final episode's card on
// stages 5 to 7, and a few effects of their own (stage 0 runs nothing at all, stage 5 owns two
// freezing-cell managers, stage 7 moves the moon backdrop with the camera inside the moon area,
// stage 11 picks its map for one or two players, stage 13 walls the camera in boss rush).
#include <cstdint>
#include <vector>

#include "game/app/cTaskCamera.h"
#include "game/event/EventStage.h"
#include "game/framework/work/cWork.h"

namespace EventStage {

class cStage00 : public cBase {
public:
    cStage00();
    QorCo coEventMain(QorCoArgscoEventMain& args) override;
    QorCo coInitialize(QorCoArgs& args);
};

// A stage whose only script of its own is the final episode's card (mode 4), unless its flag is
// set.
class cMusicStage : public cBase {
public:
    static constexpr int32_t kModeEndEpFinal = 4;
    cMusicStage(int32_t stage, int32_t music, uint32_t finalCardFlag)
        : stage_(stage), music_(music), finalCardFlag_(finalCardFlag) {}
    void playStageBGM() override;
    void onStageEndStage() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;

private:
    int32_t stage_;
    int32_t music_;
    uint32_t finalCardFlag_;  // 0: the stage has no card
};

class cStage05 : public cMusicStage {
public:
    cStage05();
    ~cStage05() override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    QorTSharedPointer<cWork> freezeCells[2];
};

class cStage06 : public cMusicStage {
public:
    cStage06() : cMusicStage(6, 23, 321) {}
};

class cStage07 : public cMusicStage {
public:
    static constexpr uint32_t kMoonGroup = 385;
    static constexpr float kMoonLeft = 5184.0f, kMoonRight = 5616.0f;
    static constexpr float kMoonBottom = 240.0f, kMoonTop = 1200.0f;
    static constexpr float kReferenceHeight = 1098.0f;
    static constexpr float kParallax = 0.75f;

    cStage07() : cMusicStage(7, 22, 353) {}
    void onPlayStart() override;
    void onStageEnd() override;
    QorCo coMoonPosUpdate(QorCoArgs& args);
    // The moon's base height for the episode.
    static float moonBaseHeight(uint32_t episode);
};

class cStage09 : public cMusicStage {
public:
    cStage09() : cMusicStage(9, 21, 0) {}
};

class cStage10 : public cMusicStage {
public:
    cStage10() : cMusicStage(10, 11, 0) {}
};

class cStage11 : public cMusicStage {
public:
    cStage11() : cMusicStage(11, 9, 0) {}
    void onPlayStartStage() override;
};

class cStage13 : public cMusicStage {
public:
    cStage13() : cMusicStage(13, 35, 0) {}
    ~cStage13() override;
    void onPlayStartBossRush() override;
    void onPlayRestartBossRush() override { startEventMain(kModeRestartIntro); }
    void setupCameraLimits();
    cTaskCamera::cLimit::SPtr walls[2];
};

}  // namespace EventStage
