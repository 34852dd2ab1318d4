#pragma once
// Stage 2's event: after the boss of the first episode the exorcist greets the gunner, the
// sword user dashes in on guard, and the gunner joins for his tutorial; the final episode's card.
#include <cstdint>

#include "game/event/EventStageScript.h"

namespace EventStage {

class cStage02 : public cScriptBase {
public:
    enum Mode : int32_t { kModeEndEp1 = 4, kModeEndEpFinal = 5 };
    static constexpr uint32_t kJoinedFlag = 69;
    static constexpr uint32_t kFinalCardFlag = 193;

    void playStageBGM() override;
    void onStageEndStage() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;
    QorCo coEventEndEp1(QorCoArgs& args);
};

}  // namespace EventStage
