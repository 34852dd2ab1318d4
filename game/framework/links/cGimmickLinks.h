#pragma once
// The stage gimmicks as the works, the main game and the events reach them: two map questions,
// the main game's stairs controller and backdrop, and the gimmicks that the stage and boss
// events make. The gimmicks install themselves; until then there is no cell or square anywhere
// and nothing is made.
#include <cstdint>

#include "engine/core/QorVec3.h"

class QorTask;
class cWork;

class cGimmickLinks {
public:
    // Whether a freezable map cell lies at one of the probe points around the position.
    virtual bool isFreezableCellNear(const QorVec3& position) const = 0;
    // Whether the position lies in a one-way stairs square of the stage; without one stairs are
    // caught everywhere.
    virtual bool isInOnewayStairsRect(const QorVec3& position) const = 0;
    // The main game's stairs controller and background object, not yet in the task tree.
    virtual QorTask* createStairsController(uint32_t typeWord) = 0;
    virtual QorTask* createBackdrop(uint32_t typeWord) = 0;
    // The freezing-cell manager of a variant (with its draw-layer label), not yet in the task
    // tree.
    virtual cWork* createFreezeCellManager(uint32_t variant, uint32_t label) = 0;
    // The item the stage-4 event drops at the spawn point, and its state: whether it can be
    // talked to, whether it has been taken. Without the gimmick nothing could ever be taken:
    // the scene goes on as if it was.
    virtual cWork* createEventTalker(const QorVec3& spawn) = 0;
    virtual void eventTalkerState(cWork& talker, bool& talkable, bool& taken) const = 0;
    // A boss fight's scripted ally, made beside the boss (null when the boss has none), and the
    // request word its fight writes to it (1 attack, 2 leave).
    virtual cWork* createBossAlly(uint32_t boss, const QorVec3& position) = 0;
    virtual void setBossAllyRequest(cWork& ally, int32_t request) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cGimmickLinks() = default;
};

class cNullGimmickLinks : public cGimmickLinks {
public:
    bool isFreezableCellNear(const QorVec3&) const override { return false; }
    bool isInOnewayStairsRect(const QorVec3&) const override { return false; }
    QorTask* createStairsController(uint32_t) override { return nullptr; }
    QorTask* createBackdrop(uint32_t) override { return nullptr; }
    cWork* createFreezeCellManager(uint32_t, uint32_t) override { return nullptr; }
    cWork* createEventTalker(const QorVec3&) override { return nullptr; }
    void eventTalkerState(cWork&, bool& talkable, bool& taken) const override { talkable = taken = true; }
    cWork* createBossAlly(uint32_t, const QorVec3&) override { return nullptr; }
    void setBossAllyRequest(cWork&, int32_t) override {}
};
