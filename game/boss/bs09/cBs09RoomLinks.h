#pragma once
// What boss 09 asks of its room's gimmicks, which sit above the bosses: the row of footings and
// the block of shared state in its centre footing through which the boss steers the row. The
// gimmicks install the links through the framework's links holder; until then the boss makes no
// footings and its waits on them pass at once.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cWork;

namespace BS09 {

class cBs09;

// The centre footing's shared state. The boss sets the appear signal, the hold mode, the tracked
// index, the death-scythe stage and the bit fields; the footings count themselves standing,
// report the tracked height and clear the bits they have acted on.
struct Bs09FootingBlock {
    uint16_t brokenBits = 0;
    uint16_t regrowBits = 0;
    uint16_t breakRequestBits = 0;
    uint8_t appearSignal = 0;
    uint8_t holdMode = 0;
    uint8_t standingCount = 0;
    uint8_t deathScytheStage = 0;
    uint8_t hardFlag = 0;
    float trackedHeight = 0.0f;
    uint8_t trackedIndex = 0;
};

// The lance's state that the boss reads and writes: the footings under it as it starts to fall,
// its landing, and the request that sends a landed lance away.
struct Bs09LanceState {
    uint16_t footingMask = 0;
    bool landed = false;
    bool leaveRequest = false;
};

class cBs09RoomLinks {
public:
    // The row of fifteen footings built below the boss; the centre one, or null.
    virtual cWork* createFootingMaster(bool hard, const QorVec3& bossPosition, cBs09* boss) = 0;
    // The shared state of a centre footing; null for any other work.
    virtual Bs09FootingBlock* footingBlock(cWork& master) = 0;
    // The invisible ceiling just above the screen, which ends with the boss.
    virtual cWork* createCeil(cBs09* boss) = 0;
    // A player's figure dropping into the room for the event's appearance (character 0xff
    // draws nothing), and whether it has landed.
    virtual cWork* createAppearPl(uint8_t character, int32_t player) = 0;
    virtual bool isAppearPlLanded(cWork& figure) = 0;
    // The footing-breaking lance made at the position for the boss, its state, the footing under
    // it, and the flight away of a lance that has not landed.
    virtual cWork* createLance(const QorVec3& position, cBs09* boss) = 0;
    virtual Bs09LanceState* lanceState(cWork& lance) = 0;
    virtual uint8_t lanceFootingBelow(cWork& lance) = 0;
    virtual void startLanceOut(cWork& lance) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cBs09RoomLinks() = default;
};

class cNullBs09RoomLinks : public cBs09RoomLinks {
public:
    cWork* createFootingMaster(bool, const QorVec3&, cBs09*) override { return nullptr; }
    Bs09FootingBlock* footingBlock(cWork&) override { return nullptr; }
    cWork* createCeil(cBs09*) override { return nullptr; }
    cWork* createAppearPl(uint8_t, int32_t) override { return nullptr; }
    bool isAppearPlLanded(cWork&) override { return false; }
    cWork* createLance(const QorVec3&, cBs09*) override { return nullptr; }
    Bs09LanceState* lanceState(cWork&) override { return nullptr; }
    uint8_t lanceFootingBelow(cWork&) override { return 0; }
    void startLanceOut(cWork&) override {}
};

// The installed room, or the null one.
cBs09RoomLinks& roomLinks();

}  // namespace BS09
