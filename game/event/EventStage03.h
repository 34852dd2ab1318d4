#pragma once
// Stage 3's event: it owns the freezing-cell manager that lets the stage's water freeze, and
// after the boss of the first episode the mech dog's scene in which it joins, with its tutorial;
// both scripts keep a looping cue running while they play.
#include <cstdint>
#include <vector>

#include "game/event/EventStageScript.h"
#include "game/framework/work/cWork.h"

namespace EventStage {

class cStage03 : public cScriptBase {
public:
    enum Mode : int32_t { kModeEndEp1 = 4, kModeEndEpFinal = 5 };
    static constexpr uint32_t kJoinedFlag = 70;
    static constexpr uint32_t kFinalCardFlag = 225;
    static constexpr int32_t kFreezeLayer = 4;
    static constexpr Cue kLoopCue = {0x5b068302, 0x8001};
    static constexpr float kLoopInterval = 52.0f;
    // Past this x the sword user uncovers the gunner behind him.
    static constexpr float kGunnerX = 5744.0f;

    class QorCoArgscoLoopSound : public QorCoArgs {
    public:
        std::vector<Cue> cues;
        float interval = 0.0f;
        bool stop = false;
    };

    cStage03();
    ~cStage03() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void playStageBGM() override;
    QorCo coEventEndEp1(QorCoArgs& args) override;
    QorCo coLoopSound(QorCoArgscoLoopSound& args);

    QorTSharedPointer<cWork> freezeCells;
    QorTSharedPointer<QorCoArgscoLoopSound> loop;

protected:
    void onTutorialFadeIn() override { startLoop(); }
    void onTutorialEnd() override { stopLoop(); }

private:
    void startLoop();
    void stopLoop();
};

// The freezing-cell manager of the variant, in scene layer 4; null before the gimmicks install
// their factory or without a scene context.
cWork* addFreezeCellManager(uint32_t variant);

}  // namespace EventStage
