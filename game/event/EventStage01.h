#pragma once
// Stage 1's event: the first episode's opening (a pre-animated sequence), the warp scene that
// opens the stage in episode 2, the meeting after the boss in which the exorcist joins with the
// tutorial that follows it, and the final episode's card.
#include <cstdint>

#include "game/event/EventStageScript.h"

namespace EventStage {

class cStage01 : public cScriptBase {
public:
    enum Mode : int32_t { kModeStartEp1 = 4, kModeStartEpEx = 5, kModeEndEp1 = 6, kModeEndEpFinal = 7 };
    static constexpr uint32_t kOpeningShownFlag = 33;
    static constexpr uint32_t kJoinedFlag = 68;
    static constexpr uint32_t kFinalCardFlag = 161;
    static constexpr float kCueTimes[3] = {110.0f, 436.0f, 492.0f};
    static constexpr float kOpeningEnd = 500.0f;

    static QorVec3 openingAnchor() { return QorVec3(2592.0f, 3240.0f, 0.0f); }
    static QorVec3 ep2Point() { return QorVec3(13608.0f, 1800.0f, 0.0f); }
    static QorVec3 ep2FloorPoint() { return QorVec3(13608.0f, 1712.0f, 0.0f); }

    cStage01();
    ~cStage01() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void playStageBGM() override;
    void onPlayStartStage() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;

    QorCo coEventStartEp1(QorCoArgs& args);
    QorCo coEventStartEpEx(QorCoArgs& args);
    QorCo coEventEndEp1(QorCoArgs& args) override;
};

}  // namespace EventStage
