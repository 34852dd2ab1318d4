#pragma once
// The engine start-up: the engine services created in their fixed order, each only while its
// instance does not exist, and the teardown of every singleton still registered, newest first.
#include <cstddef>
#include <vector>

struct QorEngineSingletonEntry {
    const char* name;
    // Null for a service that this build does not have yet: its step is skipped until it joins.
    bool (*exists)();
    void (*create)();
};

// The engine services in the order of their creation.
const std::vector<QorEngineSingletonEntry>& engineSingletonTable();

// Creates every service of the table whose instance is still absent, in table order; returns
// how many it created.
std::size_t createEngineSingletons(const std::vector<QorEngineSingletonEntry>& table);
std::size_t createEngineSingletons();

// Deletes every registered singleton, the most recently registered first.
void destroyAllSingletons();
