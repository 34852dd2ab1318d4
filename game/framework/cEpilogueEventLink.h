#pragma once
// The epilogue's scripted event as the epilogue scene drives it: the files to preload, the start
// of its script and whether it still runs. The event sits above the framework and makes itself
// through the links' factory; the scene holds it as a task in one of its roots.
#include <vector>

#include "engine/core/QorKEMString.h"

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
