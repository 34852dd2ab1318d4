#pragma once
// The epilogue events that the epilogue scene runs. The events install the factory; until then
// there is no event for any kind.
#include <cstdint>

class cEpilogueEventLink;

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
