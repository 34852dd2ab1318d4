#pragma once
// The shells that an enemy keeps for its whole life and launches again and again: built idle and
// hidden with the enemy, started by a launch that is refused while a flight is under way, and put
// back at rest (hidden, out of the hits) when the flight ends. `active` is what the enemy reads.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

class cEshLaunched : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshLaunched>;

    static constexpr int32_t kShellLayer = 14;
    static constexpr uint32_t kRenderPass = 16;

    bool isActive() const { return active != 0; }
    int32_t variant() const { return createWord0; }

    uint8_t active = 0;

protected:
    cEshLaunched(int32_t variant, int32_t w1, int32_t w2, int32_t w3, int32_t w4);

    // The shells' one defence entry: no defence, never frozen.
    static const HitParam::DefenceEntry& launchedDefence();

    // Refused (false) during a flight; otherwise the shell's first coroutine replaces whatever ran.
    template <auto Method, class C>
    bool startFlight(C* self) {
        if (active != 0) return false;
        switchAction<Method>(self);
        return true;
    }
    // Full life, in the hits, shown, the flight under way.
    void showFlight();
    // Out of the hits, hidden, the flight over, back at the point.
    void rest(const QorVec3& at);
    // Only during a flight: the hit spark at the centre, and the flight is over.
    void strike();
    // A flight that has dropped this far below the screen will never land in sight: a miss.
    bool isFarBelowScreen() const;
    void stopFlight();
};
