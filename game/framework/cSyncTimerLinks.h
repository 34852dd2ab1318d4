#pragma once
// The current scene's synchronisation-timer task, which the gimmicks share. Its link installs
// itself for the application.
class cSyncTimerLink;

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
