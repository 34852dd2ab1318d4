/*
 * Creates the stage event object for a stage number, handing the caller a raw pointer to a fresh
 * object on each call.
 */
#include "game/event/EventStageTable.h"

#include "game/event/EventStage01.h"
#include "game/event/EventStage02.h"
#include "game/event/EventStage03.h"
#include "game/event/EventStage04.h"
#include "game/event/EventStage08.h"
#include "game/event/EventStage12.h"
#include "game/event/EventStageShort.h"

namespace EventStage {

namespace {

constexpr int32_t kStageCount = 14;

}  // namespace

cBase* createStageEvent(int32_t stage) {
    switch (stage) {
    case 0: return new cStage00();
    case 1: return new cStage01();
    case 2: return new cStage02();
    case 3: return new cStage03();
    case 4: return new cStage04();
    case 5: return new cStage05();
    case 6: return new cStage06();
    case 7: return new cStage07();
    case 8: return new cStage08();
    case 9: return new cStage09();
    case 10: return new cStage10();
    case 11: return new cStage11();
    case 12: return new cStage12();
    case 13: return new cStage13();
    // -1 and 14 fail this range test and give null. If kStageCount were raised to 15 without a new
    // case, stage 14 would get the plain cBase.
    default: return stage >= 0 && stage < kStageCount ? new cBase() : nullptr;
    }
}

}  // namespace EventStage
