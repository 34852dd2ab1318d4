#pragma once
// The current scene's synchronisation timers, by id.
#include <cstdint>

class cSyncTimerLink {
public:
    virtual ~cSyncTimerLink() = default;
    // Zeroes the entry, creating it when missing.
    virtual void reset(uint32_t id) = 0;
    virtual bool has(uint32_t id) const = 0;
    // 0.0 for an entry that does not exist.
    virtual float get(uint32_t id) const = 0;
};
