/*
 * Counts frames in an endless coroutine that main drives through qorCoRun. Lookups never add to
 * the shared map, while resetTimer inserts or overwrites an entry.
 */
#include "game/app/cTaskSyncTimer.h"

#include <utility>

cTaskSyncTimer::cTaskSyncTimer() = default;

cTaskSyncTimer::~cTaskSyncTimer() = default;

const QorKEMTypeInfo* cTaskSyncTimer::getKEMTypeInfo() const { return &QorTask::MyKEMTypeInfo(); }

bool cTaskSyncTimer::main(QorContext& context, Stack& entry) { return qorCoRun<&cTaskSyncTimer::coMain>(this, context, entry); }

QorCo cTaskSyncTimer::coMain(QorCoArgs&) {
    for (;;) {
        // No suspension happens inside this loop, so all timers advance together before the task
        // yields. With mask 2, a timer with bits 3 keeps its count and one with bits 1 gains 1.
        for (auto& [id, timer] : timers) {
            if ((timer.bits & mask) == 0) timer.count += 1.0f;
        }
        co_await qorNextFrame();
    }
}

bool cTaskSyncTimer::hasTimer(uint32_t id) const { return timers.count(id) != 0; }

void cTaskSyncTimer::resetTimer(uint32_t id) { timers[id] = Timer{}; }

float cTaskSyncTimer::getTimer(uint32_t id) const {
    auto found = timers.find(id);
    return found != timers.end() ? found->second.count : 0.0f;
}

void cTaskSyncTimer::attach(QorTask& root, QorObjParams& sceneParams) {
    QorObjParams::parent = &sceneParams;
    root.addChild(this);
}


