#pragma once
// What the lantern goblin's two kinds of lantern share: made idle and hidden, given a flight by
// the goblin before each throw and launched again and again; a hit on either side ends a flight
// with a spark. The goblin reads whether a flight is under way and whether it ended on the floor.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em42Esh {

class cEm42LanternEsh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm42LanternEsh>;

    // The lantern faces left (and flies to the left) when flip is set.
    cEm42LanternEsh(const QorVec3& pos, bool flip, const char* osbName, uint32_t workSubKind);

    // False while a flight is under way; otherwise the flight starts.
    bool launch();
    // The start point becomes the lantern's position and the point it returns to when idle.
    void setHome(const QorVec3& start);

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    uint8_t active = 0;
    uint8_t landed = 0;
    float distance = 0.0f;
    float riseHeight = 0.0f;
    float fallHeight = 0.0f;
    float riseTime = 0.0f;
    float fallTime = 0.0f;
    QorVec3 home;

protected:
    virtual void startFlight() = 0;
    // The flight's first step: the launch cue, the flight label, full life, hits on, shown.
    void beginFlight(uint32_t launchCue);
    // The burst is over: no hits, hidden, idle.
    void endFlight();
    // A frame after the flight, the lantern is back at its home point.
    void returnHome();
    float facingSign() const { return mirrorX(); }
    uint32_t shellLabel() const;
    uint32_t shellEndLabel() const;

private:
    void strike();
};

}  // namespace Em42Esh
