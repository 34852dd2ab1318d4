#pragma once
// A job that holds its task thread until released, so that the requests queued behind it are
// certainly still waiting: a test reaches the "not done yet" case without racing the thread.
#include "engine/core/QorTaskNodeAtomic.h"
#include "platform/os/ManualResetEvent.h"

class ThreadHold : public QorTaskNodeAtomic {
public:
    bool step() override {
        release.wait();
        return true;
    }
    os::ManualResetEvent release;
};
