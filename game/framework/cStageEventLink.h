#pragma once
// The stage event manager as the main game drives it: stage and start-point set-up, the preload
// lists of the stage's events, the hooks of a play's start, restart and end, and the questions
// the stage loop asks every frame. The events install the manager behind the framework's links;
// the main game holds it by its task.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"

class QorTask;

class cStageEventLink {
public:
    virtual ~cStageEventLink() = default;

    // The manager's own task, which the main game keeps and adds to its scene.
    virtual QorTask& task() = 0;

    // The stage event and boss events of a stage (none above 13).
    virtual void setupStage(uint32_t stage) = 0;
    virtual void collectSoundList(std::vector<QorKEMString>& names) = 0;
    virtual void collectOSBList(std::vector<QorKEMString>& names) = 0;
    virtual void collectTTBList(std::vector<QorKEMString>& names) = 0;
    // Start points from the current set data's labels; forgets the return point.
    virtual void setupStartPoints() = 0;
    virtual void clearStairsPairs() = 0;
    virtual QorVec3 getPlayerStartPosition(uint32_t player) = 0;
    // The direction flags stored with the return point, or with the start point without one.
    virtual uint32_t getStartDirection() = 0;
    virtual void clearReturnPoint() = 0;
    // The sub-screen of the main HUD and the background object, each set once.
    virtual void setSceneWorks(QorTask* subScreen, QorTask* backdrop) = 0;

    virtual void onPlayStart() = 0;
    virtual void onPlayRestart() = 0;
    virtual void onPlayEnd(bool keep) = 0;
    virtual void onStageEnd() = 0;
    virtual void endBossEvents() = 0;
    // Ends and forgets the current stage event.
    virtual void endStageEvent() = 0;

    virtual bool isAnyEventRunning() = 0;
    virtual bool isCurrentEventRunning() = 0;
    virtual bool isEventPending() = 0;
    virtual bool isPauseAllowed() = 0;
    virtual bool isStageEventDone() = 0;
    virtual bool isStairsWarpRunning() = 0;
    // Has the main HUD mark again the faces of the joined characters without life.
    virtual void flashFallenFaces() {}
};
