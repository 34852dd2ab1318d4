#pragma once
// Carries the players through a door or a doorless passage: freezes the play around the door,
// clears the screen of enemies and shots, pans the camera across the one-screen boundary, tells
// the door when to open and close, walks the player (and the partner) to the far side, and gives
// control back.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/event/EventBase.h"

class cWork;

namespace EventDoor {

// What the door event asks of a door: the door gimmick is one.
class cDoorLink {
public:
    virtual ~cDoorLink() = default;
    virtual cWork& doorWork() = 0;
    // 0 for a doorless passage, else a door with a leaf.
    virtual uint32_t getDoorKind() const = 0;
    virtual void requestOpen() = 0;
    virtual void requestClose() = 0;
};

class cManager : public Event::cEventBase {
public:
    using SPtr = QorTSharedPointer<cManager>;

    static constexpr uint32_t kMoveGroup = 1;
    static constexpr uint32_t kWalkGroup = 2;
    static constexpr uint32_t kDemoClearedMoveFlag = 0x20;
    static constexpr uint32_t kDoorPart = 0;
    static constexpr float kRowMiddle = 121.0f;

    class QorCoArgscoActionMove : public QorCoArgs {
    public:
        QorCoArgscoActionMove(cDoorLink* door, int32_t player);
        QorTSharedPointer<cWork> work;
        cDoorLink* door;
        int32_t player;
    };
    using QorCoArgscoActionMoveNoDoor = QorCoArgscoActionMove;
    class QorCoArgscoActionCameraMove : public QorCoArgs {
    public:
        QorCoArgscoActionCameraMove(const QorVec3& target, float maxStep, float factor)
            : target(target), maxStep(maxStep), factor(factor) {}
        QorVec3 target;
        float maxStep;
        float factor;
    };
    using QorCoArgscoActionCameraMoveX = QorCoArgscoActionCameraMove;
    using QorCoArgscoActionCameraMoveY = QorCoArgscoActionCameraMove;

    bool isRunning() override { return running; }
    bool isEnabled() override { return doorsEnabled; }

    void startMove(cDoorLink* door, int32_t player);
    // At a play's start and restart (doors enabled) and at its end (disabled).
    void reset(bool enableDoors);

    QorCo coActionMove(QorCoArgscoActionMove& args);
    QorCo coActionMoveNoDoor(QorCoArgscoActionMoveNoDoor& args);
    QorCo coActionCameraMoveX(QorCoArgscoActionCameraMoveX& args);
    QorCo coActionCameraMoveY(QorCoArgscoActionCameraMoveY& args);

    bool running = false;
    bool cameraMoving = false;
    bool doorsEnabled = false;

private:
    class QorCoArgscoWalkPartner : public QorCoArgs {
    public:
        QorCoArgscoWalkPartner(const QorVec3& from, float x, uint32_t who) : start(from), targetX(x), player(who) {}
        QorVec3 start;
        float targetX;
        uint32_t player;
    };
    // The camera position when a transition began, the door's position and side (+1: the door
    // lies right of the camera), the entering player, the other one and the alive players.
    struct Transition {
        QorVec3 camera;
        QorVec3 door;
        float d = 1.0f;
        uint32_t entering = 0;
        uint32_t other = 1;
        int players = 0;
    };
    Transition beginTransition(const QorCoArgscoActionMove& args);
    // After the first frame: the event roots pause and the alive players are counted.
    void enterTransition(Transition& t);
    void endTransition();
    QorCo coCloseDoor(QorCoArgscoActionMove& args);
    // The partner is put behind the door and walks through.
    QorCo coWalkPartner(QorCoArgscoWalkPartner& args);
    static QorVec3 rowTarget(const Transition& t);
    static QorVec3 partnerStart(const Transition& t);
    // One frame of a pan on x (0) or y (1); true when it has arrived.
    bool panStep(const QorCoArgscoActionCameraMove& args, int axis);
    static float rowMiddle(float y);
    static int alivePlayerCount();
};

}  // namespace EventDoor
