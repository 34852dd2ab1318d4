#pragma once
// What boss 09 asks of its room's gimmicks, which sit above the bosses: the row of footings and
// the block of shared state in its centre footing through which the boss steers the row. The
// gimmicks install the links when they register; until then the boss makes no footings and its
// waits on them pass at once.
#include <cstdint>
#include <functional>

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

struct Bs09RoomLinks {
    // The row of fifteen footings built below the boss; the centre one, or null.
    std::function<cWork*(bool hard, const QorVec3& bossPosition, cBs09* boss)> createFootingMaster;
    // The shared state of a centre footing; null for any other work.
    std::function<Bs09FootingBlock*(cWork& master)> footingBlock;
    // The invisible ceiling just above the screen, which ends with the boss.
    std::function<cWork*(cBs09* boss)> createCeil;
    // A player's figure dropping into the room for the event's appearance (character 0xff
    // draws nothing), and whether it has landed.
    std::function<cWork*(uint8_t character, int32_t player)> createAppearPl;
    std::function<bool(cWork& figure)> isAppearPlLanded;
    // The footing-breaking lance made at the position for the boss, its state, the footing under
    // it, and the flight away of a lance that has not landed.
    std::function<cWork*(const QorVec3& position, cBs09* boss)> createLance;
    std::function<Bs09LanceState*(cWork& lance)> lanceState;
    std::function<uint8_t(cWork& lance)> lanceFootingBelow;
    std::function<void(cWork& lance)> startLanceOut;
};

// The one set of links, owned by the boss library.
Bs09RoomLinks& roomLinks();

}  // namespace BS09
