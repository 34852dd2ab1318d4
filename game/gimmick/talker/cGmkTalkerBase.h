#pragma once
// A gimmick that can be talked to: a player who stands in front of it sees a button prompt and,
// by pressing up while standing, starts its talk.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

class cGmkTalkerBase : public cGmkWork {
public:
    static constexpr uint32_t kCheckGroup = 96;
    static constexpr uint32_t kPromptPart = 1;
    static constexpr uint32_t kNoPlayer = 2;

    struct TalkRect {
        float left, bottom, right, top;
    };

    class QorCoArgscoTalk : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoTalk(uint32_t player) : player(player) {}
        uint32_t player;
    };

    cGmkTalkerBase(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmkTalkerBase() override;

    virtual TalkRect getTalkRect() const { return {-32.0f, 0.0f, 32.0f, 64.0f}; }
    virtual bool isTalkable() { return true; }
    virtual QorVec3 getButtonOffset() const { return QorVec3(0.0f, 48.0f, 0.0f); }
    virtual QorCo coStay(QorTask::QorCoArgs& args);
    virtual QorCo coTalk(QorCoArgscoTalk& args);

    // One check: whether a player stands in the area (the prompt shows), and the player who
    // starts a talk now (2 for none).
    struct Check {
        bool inRange = false;
        uint32_t chosen = kNoPlayer;
    };
    Check check();

protected:
    // Called by the classes once constructed: the check and the idle behaviour begin.
    void start();

private:
    QorCo coTalkCheck(QorTask::QorCoArgs& args);
};
