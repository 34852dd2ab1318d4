/*
 * Forwards each timer call to the current timer task, which is looked up again every time, so no
 * pointer to it outlives a scene here. Ids are passed on unchanged.
 */
#include "game/framework/helpers/SyncTimers.h"

#include "game/framework/links/cSyncTimerLinks.h"
#include "game/framework/links/cWorkLinks.h"

void resetSyncTimer(uint32_t id) {
    if (cSyncTimerLink* timers = cWorkLinks::syncTimers().current()) timers->reset(id);
}

bool hasSyncTimer(uint32_t id) {
    const cSyncTimerLink* timers = cWorkLinks::syncTimers().current();
    return timers != nullptr && timers->has(id);
}

float getSyncTimer(uint32_t id) {
    const cSyncTimerLink* timers = cWorkLinks::syncTimers().current();
    return timers != nullptr ? timers->get(id) : 0.0f;
}
