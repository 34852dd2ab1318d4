#pragma once
// The epilogue events that the epilogue scene runs. The events install the factory; until then
// there is no event for any kind.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"

// The epilogue's scripted event as the epilogue scene drives it: the files to preload, the start
// of its script and whether it still runs. The event sits above the framework and makes itself
// through the links' factory; the scene holds it as a task in one of its roots.
class QorTask;

class cEpilogueEventLink {
public:
    virtual ~cEpilogueEventLink() = default;

    virtual QorTask& eventTask() = 0;
    virtual void addEpilogueSoundGroups(std::vector<QorKEMString>& names) = 0;
    virtual void addEpilogueOsbPreloads(std::vector<QorKEMString>& names) = 0;
    virtual void addEpilogueTextPreloads(std::vector<QorKEMString>& names) = 0;
    virtual void startEventMain() = 0;
    virtual bool isRunning() = 0;
};

class cEpilogueLinks {
public:
    // The epilogue event of the ending kind, not yet in the task tree; null for a kind without
    // one.
    virtual cEpilogueEventLink* createEpilogueEvent(uint32_t kind) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cEpilogueLinks() = default;
};

class cNullEpilogueLinks : public cEpilogueLinks {
public:
    cEpilogueEventLink* createEpilogueEvent(uint32_t) override { return nullptr; }
};
