#pragma once
// The mech dog that helps against the digging machine: on its fight's word it jumps in from the
// right edge of the screen, lands, powers up, reports that it is ready, blows steam at the
// machine on the machine's signal, and strikes its leaving pose once the fight dismisses it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs03 {

class cGmkBs03Pumble : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs03Pumble>;

    static constexpr uint32_t kRenderPass = 19;
    // The fight's words in the boss event's state.
    static constexpr int32_t kStateJumpIn = 10;
    static constexpr int32_t kStateReady = 11;
    static constexpr int32_t kStateSteam = 12;
    static constexpr float kArcHeight = 128.0f;
    static constexpr float kJumpSpeed = 4.0f;

    enum Motion : uint8_t {
        kStay = 0, kJump0, kJump1, kStomp, kLanding, kMuteki, kAttackStand0, kAttackStand1, kPose3, kSteamStand, kSteamSquat,
    };

    explicit cGmkBs03Pumble(const QorVec3& position);
    ~cGmkBs03Pumble() override;

    // The label on the body and then on its glowing copy, so that both run the same animation.
    void playMotion(uint8_t index);

    int32_t eventSlot = 0;
    bool dismissed = false;

private:
    // The boss event's state word is the value, or there is no stage event manager.
    bool isEventState(int32_t state) const;
    void writeEventState(int32_t state);
    float animRemaining() const;
    QorCo coActStay(QorTask::QorCoArgs& args);
};

// The fight's ally for boss 3 (null for any other boss), and its requests (2 dismisses it).
cWork* createAlly(uint32_t boss, const QorVec3& position);
void setAllyRequest(cWork& ally, int32_t request);

}  // namespace GmkBs03
