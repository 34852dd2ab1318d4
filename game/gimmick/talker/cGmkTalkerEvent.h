#pragma once
// The sword the stage-4 event drops from above: it falls, lands, becomes talkable a moment
// later, and talking to it only marks it taken (the event does the rest).
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/gimmick/talker/cGmkTalkerBase.h"

class cGmkTalkerEvent : public cGmkTalkerBase {
public:
    static constexpr float kDrop = 208.0f;
    static constexpr float kFallFrames = 30.0f;
    static constexpr float kRestFrames = 60.0f;

    // Spawned at the event's spawn point.
    explicit cGmkTalkerEvent(const QorVec3& spawn);
    ~cGmkTalkerEvent() override;

    bool isTalkable() override { return landed != 0; }
    QorCo coStay(QorTask::QorCoArgs& args) override;
    QorCo coTalk(QorCoArgscoTalk& args) override;

    uint8_t taken = 0;
    uint8_t landed = 0;

private:
    QorVec3 spawn_;
};
