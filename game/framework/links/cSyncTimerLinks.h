#pragma once
#include <cstdint>

// The current scene's synchronisation timers, by id.
class cSyncTimerLink {
public:
    virtual ~cSyncTimerLink() = default;
    // Zeroes the entry, creating it when missing.
    virtual void reset(uint32_t id) = 0;
    virtual bool has(uint32_t id) const = 0;
    // 0.0 for an entry that does not exist.
    virtual float get(uint32_t id) const = 0;
};

// The current scene's synchronisation-timer task, which the gimmicks share. Its link installs
// itself for the application.

class cSyncTimerLinks {
public:
    // Null without a scene or without a timer task in it.
    virtual cSyncTimerLink* current() = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cSyncTimerLinks() = default;
};

class cNullSyncTimerLinks : public cSyncTimerLinks {
public:
    cSyncTimerLink* current() override { return nullptr; }
};
