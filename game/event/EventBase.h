#pragma once
// The task every scripted event derives from. It adds the questions the stage event manager and
// the gimmicks ask of an event, trigger areas (world rectangles watched every frame for players
// walking in and out) and the coroutines every script uses to take the players over: timed
// waits, the conversation window, walking the players to a spot, and demo commands sent to the
// bodies with a wait until the bodies have carried them out.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"
#include "game/framework/talk/TalkLine.h"
#include "game/framework/work/cPlWork.h"

class QorWorkBase;

namespace Event {

class cEventBase : public QorTask {
public:
    using SPtr = QorTSharedPointer<cEventBase>;

    static constexpr uint32_t kAreaEnabled = 1u << 0;
    static constexpr uint32_t kAreaOccupied = 1u << 1;
    // The group of the area watch, and the layer conversation windows go into.
    static constexpr uint32_t kTriggerGroup = 1;
    static constexpr int32_t kTalkWindowLayer = 21;

    // The edges belong to the area.
    struct TriggerArea {
        uint32_t flags = 0;
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        bool contains(float x, float y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
    };

    class QorCoArgscoWaitProc : public QorCoArgs {
    public:
        explicit QorCoArgscoWaitProc(float frames) : duration(frames) {}
        float duration;
    };
    class QorCoArgscoOpenTalkWindow : public QorCoArgs {
    public:
        std::vector<TalkLine> lines;
        std::map<int32_t, std::vector<TalkLine>> extra;
        int32_t lineIndex = 0;  // reported by the window
        int32_t answer = 0;     // reported by the window
        int32_t style = 0;
        bool placeAtOrigin = false;
        bool option = true;
    };
    class QorCoArgscoWalkPlayer : public QorCoArgs {
    public:
        QorCoArgscoWalkPlayer(float x, uint32_t direction, float spacing = 32.0f, bool swap = false,
                              uint32_t mask = 0xffffffffu)
            : targetX(x), directionFlags(direction), spacing(spacing), swap(swap), playerMask(mask) {}
        float targetX;
        uint32_t directionFlags;  // bit 0: the line of players faces left
        float spacing;
        bool swap;
        uint32_t playerMask;
    };
    class QorCoArgscoWaitFlag : public QorCoArgs {
    public:
        explicit QorCoArgscoWaitFlag(bool waitDone = false) : wait(waitDone) {}
        bool wait;
    };
    using QorCoArgscoStayActionPlayer = QorCoArgscoWaitFlag;
    using QorCoArgscoOutroActionPlayer = QorCoArgscoWaitFlag;
    class QorCoArgscoHyoutanReleasePlayer : public QorCoArgs {
    public:
        explicit QorCoArgscoHyoutanReleasePlayer(bool waitDone = false, uint8_t release = 0)
            : wait(waitDone), releaseParameter(release) {}
        bool wait;
        uint8_t releaseParameter;
    };
    class QorCoArgscoPlaySeqPlayer : public QorCoArgs {
    public:
        explicit QorCoArgscoPlaySeqPlayer(int32_t player = 0, uint32_t label = 0) : playerIndex(player), label(label) {}
        int32_t playerIndex;
        uint32_t label;
    };

    cEventBase();
    ~cEventBase() override;

    virtual bool isRunning();
    virtual bool isEnabled();
    virtual void onTriggerEnter(int32_t id);
    virtual void onTriggerStay(int32_t id);
    virtual void onTriggerLeave(int32_t id);

    // An id the map does not hold changes nothing; the occupied bit is left alone.
    void setTriggerAreaEnabled(int32_t id, bool enabled);
    // A new area, disabled.
    void addTriggerArea(int32_t id, float minX, float minY, float maxX, float maxY);
    const std::map<int32_t, TriggerArea>& triggerAreas() const { return areas_; }

    // Starts a body of this event on a record the caller keeps.
    template <auto Method, class A>
    void startCoWith(const QorTSharedPointer<A>& record, uint32_t group) {
        startCoroutine(qorCoBody<Method>(), thisOffsetOf(this), record, group, false);
    }

    QorCo coEventTrigger(QorCoArgs& args);
    QorCo coWaitProc(QorCoArgscoWaitProc& args);
    QorCo coOpenTalkWindow(QorCoArgscoOpenTalkWindow& args);
    QorCo coWalkPlayer(QorCoArgscoWalkPlayer& args);
    QorCo coStayActionPlayer(QorCoArgscoStayActionPlayer& args);
    QorCo coOutroActionPlayer(QorCoArgscoOutroActionPlayer& args);
    QorCo coHyoutanReleasePlayer(QorCoArgscoHyoutanReleasePlayer& args);
    QorCo coPlaySeqPlayer(QorCoArgscoPlaySeqPlayer& args);
    QorCo coWaitDemoCommandPlayer(QorCoArgs& args);

private:
    std::map<int32_t, TriggerArea> areas_;
};

}  // namespace Event
