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

    cStage02() : cScriptBase({2, kModeEndEp1, kModeEndEpFinal, kFinalCardFlag}) {}
    void playStageBGM() override;
    QorCo coEventEndEp1(QorCoArgs& args) override;
};

}  // namespace EventStage
