#pragma once
// Stage 12's event, the base of the final episode. The first entry of a slot plays the camp-fire
// talk before the stage's own entry, which sets the players to the sword user and his copy and
// turns the character change off for as long as the event lives. The stage ends either on foot,
// when every active player has walked past the line on the right, or, after a departure talk,
// with the craft's take-off.
#include <cstdint>
#include <vector>

#include "engine/core/QorVec3.h"
#include "game/event/EventStageScript.h"

namespace EventStage {

class cStage12 : public cScriptBase {
public:
    enum Mode : int32_t { kModeStartEpFinal = 4, kModeIntroEpFinal = 5, kModeTalkOff = 6 };
    static constexpr uint32_t kCampFireFlag = 33;
    static constexpr uint32_t kWatchGroup = 2;
    static constexpr int32_t kStateDeparting = 1;
    static constexpr int32_t kMusic = 35;
    static constexpr float kExitLine = 168.0f;
    static constexpr float kWalkOut = 264.0f;
    // Take-off: the animation times at which its steps come.
    static constexpr float kSmokeTime = 120.0f;
    static constexpr float kCueTime = 240.0f;
    static constexpr float kBoostTime = 420.0f;
    static constexpr float kBoostEndTime = 484.0f;

    static QorVec3 exitPoint() { return QorVec3(1944.0f, 360.0f, 0.0f); }
    static QorVec3 firePoint() { return QorVec3(1944.0f, 272.0f, 0.0f); }
    static QorVec3 launchPoint() { return QorVec3(3240.0f, 840.0f, 0.0f); }

    class QorCoArgscoEventIntroEpFinal : public QorCoArgs {
    public:
        explicit QorCoArgscoEventIntroEpFinal(bool fade = true) : fadeIn(fade) {}
        bool fadeIn;
    };

    cStage12();
    ~cStage12() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void collectTTBList(std::vector<QorKEMString>& names) override;
    void playStageBGM() override;
    void onPlayStartStage() override;
    void onStageEndStage() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;
    QorCo coEventStartEpFinal(QorCoArgs& args);
    QorCo coEventIntroEpFinal(QorCoArgscoEventIntroEpFinal& args);
    QorCo coEventTalkOffEp4(QorCoArgs& args);
    QorCo coMain(QorCoArgs& args);

    // A talk that sends the party off in the craft.
    static bool isDepartureTalk(int32_t talkId, int32_t answer);
};

}  // namespace EventStage
