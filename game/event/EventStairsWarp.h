#pragma once
// Carries the players from one end of a stairs pair to the other: puts them onto the stairs at
// the far end, points them along the stairs, snaps the camera there and holds the demo bit for
// half a second.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/event/EventBase.h"

namespace EventStairsWarp {

class cManager : public Event::cEventBase {
public:
    using SPtr = QorTSharedPointer<cManager>;

    static constexpr uint32_t kWarpGroup = 0;
    static constexpr float kCameraOffset = 32.0f;
    static constexpr float kFirstWalk = 30.0f;
    static constexpr float kSecondWalk = 15.0f;
    static constexpr float kHoldFrames = 30.0f;

    // Direction bit 0: the players face and walk right at the far end; bit 1: the stairs are
    // entered downwards, the camera sits above the end.
    class QorCoArgscoActionWarp : public QorCoArgs {
    public:
        QorCoArgscoActionWarp(const QorVec3& target, int32_t direction) : target(target), direction(direction) {}
        QorVec3 target;
        int32_t direction;
    };

    bool isRunning() override { return running; }
    void startWarp(const QorVec3& target, int32_t direction);

    QorCo coActionWarp(QorCoArgscoActionWarp& args);

    bool running = false;
};

}  // namespace EventStairsWarp
