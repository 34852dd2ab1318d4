#pragma once
// The scene's synchronisation timers in a map, answering the framework's links while it lives.
#include <cstdint>
#include <map>

#include "game/framework/links/cSyncTimerLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeSyncTimerLinks : public cSyncTimerLinks {
public:
    struct SyncTimers : cSyncTimerLink {
        std::map<uint32_t, float> entries;
        void reset(uint32_t id) override { entries[id] = 0.0f; }
        bool has(uint32_t id) const override { return entries.count(id) != 0; }
        float get(uint32_t id) const override {
            auto it = entries.find(id);
            return it != entries.end() ? it->second : 0.0f;
        }
    };

    // No timer task from the start.
    bool hasSyncTimer = false;
    SyncTimers syncTimers;

    cSyncTimerLink* current() override { return hasSyncTimer ? &syncTimers : nullptr; }

private:
    cLinkInstall<cSyncTimerLinks> install_{*this};
};
