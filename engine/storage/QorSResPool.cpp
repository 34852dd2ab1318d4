/*
 * Keeps two indexes of raw resource pointers in step under one lock: a hash map for lookup by name
 * and an address-ordered set for the device walks. A key of 0 marks an unnamed resource, which
 * enters the set alone. The lock has to be re-entrant because walk holds it while the step runs,
 * and that step may call addResource or removeResource.
 */
#include "engine/storage/QorSResPool.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorRes.h"
#include "platform/os/RecursiveLock.h"

QorSResPool::QorSResPool() : lock(std::make_unique<os::RecursiveLock>()) {}

QorSResPool::~QorSResPool() {
    QorScopedLock guard(lock.get());
    resourceMap.clear();
    resources.clear();
}

void QorSResPool::addResource(QorRes* res) {
    QorScopedLock guard(lock.get());
    if (res->nameKey != 0) resourceMap[res->nameKey] = res;
    resources.insert(res);
}

void QorSResPool::removeResource(QorRes* res) {
    QorScopedLock guard(lock.get());
    if (res->nameKey != 0) {
        auto entry = resourceMap.find(res->nameKey);
        if (entry != resourceMap.end() && entry->second == res) resourceMap.erase(entry);
    }
    resources.erase(res);
}

QorRes* QorSResPool::findResource(uint32_t nameHash) const {
    QorScopedLock guard(lock.get());
    auto entry = resourceMap.find(nameHash);
    return entry != resourceMap.end() ? entry->second : nullptr;
}

QorRes* QorSResPool::find(const char* nameText) const {
    if (nameText == nullptr || nameText[0] == '\0') return nullptr;
    return findResource(hashName(nameText));
}

template <class Step>
void QorSResPool::walk(Step step) {
    QorScopedLock guard(lock.get());
    // The successor is looked up by address after each step rather than kept as an iterator: a
    // step may remove resources (its own or others) or add new ones.
    QorRes* current = resources.empty() ? nullptr : *resources.begin();
    while (current != nullptr) {
        step(*current);
        // Only the address is compared, so this works even if the step has destroyed the resource.
        // With 10, 20 and 30 in the set, a step on 20 that removes 20 still leads to 30, while one
        // added at 15 is not visited.
        auto next = resources.upper_bound(current);
        current = next != resources.end() ? *next : nullptr;
    }
}

void QorSResPool::releaseDeviceObjects() {
    walk([](QorRes& res) { res.releaseDeviceObjects(); });
}

void QorSResPool::restoreDeviceObjects() {
    walk([](QorRes& res) { res.restoreDeviceObjects(); });
}

std::size_t QorSResPool::resourceCount() const {
    QorScopedLock guard(lock.get());
    return resources.size();
}
