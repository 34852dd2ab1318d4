#pragma once
// What the rabbit heads ask of the fifth battle's room, whose gimmicks sit above the bosses: the
// invisible footing a frozen, fallen or charging head puts under the players, and the point it
// follows. The gimmicks install it through the framework's links holder; until then a head
// makes no footing, its footing updaters skip their work and no exorcist is on the field.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cHitWork;
class cWork;

// The creation record of a head's footing: kind 1 for a frozen or dead head, anything else for
// the death assault; the index is the head's side.
struct RabbitHeadFootingParam {
    QorVec3 position;
    int32_t kind = 0;
    uint32_t index = 0;
};

class cBs11RoomLinks {
public:
    // A new footing in its scene layer, or null.
    virtual cWork* createFooting(const RabbitHeadFootingParam& param) = 0;
    // Points the footing at the point whose x it follows; nothing for any other work.
    virtual void setFootingTarget(cWork& footing, const QorVec3& target) = 0;
    // The fifth battle's exorcist ally (null while she is not on the field), and whether she is
    // cursed.
    virtual cHitWork* exorcistAlly() = 0;
    virtual bool isAllyCursed(const cHitWork& ally) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cBs11RoomLinks() = default;
};

class cNullBs11RoomLinks : public cBs11RoomLinks {
public:
    cWork* createFooting(const RabbitHeadFootingParam&) override { return nullptr; }
    void setFootingTarget(cWork&, const QorVec3&) override {}
    cHitWork* exorcistAlly() override { return nullptr; }
    bool isAllyCursed(const cHitWork&) override { return false; }
};

// The installed room, or the null one.
cBs11RoomLinks& bs11RoomLinks();
