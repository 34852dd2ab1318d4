#include "engine/core/QorSingleton.h"

namespace {
// Function-local so that a singleton created during static initialisation finds the list; the
// list's own destruction at exit frees whatever entries are left.
std::list<QorSingletonBase*>& registry() {
    static std::list<QorSingletonBase*> entries;
    return entries;
}
} // namespace

QorSingletonBase::QorSingletonBase() : registryEntry(registry().insert(registry().end(), this)) {}

QorSingletonBase::~QorSingletonBase() { registry().erase(registryEntry); }

void QorSingletonBase::destroyAll() {
    while (!registry().empty()) delete registry().back();
}

std::size_t QorSingletonBase::registryCount() { return registry().size(); }
