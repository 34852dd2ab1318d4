#include "engine/core/QorSingleton.h"

namespace {
// Function-local so that a singleton created during static initialisation finds the list; the
// list's own destruction at exit frees whatever entries are left.
std::list<QorSingletonBase*>& liveSingletons() {
    static std::list<QorSingletonBase*> entries;
    return entries;
}
} // namespace

QorSingletonBase::QorSingletonBase() : registryEntry(liveSingletons().insert(liveSingletons().end(), this)) {}

QorSingletonBase::~QorSingletonBase() { liveSingletons().erase(registryEntry); }

void QorSingletonBase::destroyAll() {
    while (!liveSingletons().empty()) delete liveSingletons().back();
}

std::size_t QorSingletonBase::registryCount() { return liveSingletons().size(); }
