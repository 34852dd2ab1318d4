#pragma once
// The register of every live resource. It never owns one: the map names the newest resource of
// each key so that loaders can share what is already loaded, and the set holds every resource,
// named or not, so that a device reset can reach all of them.
#include "engine/core/QorSingleton.h"

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

namespace os { class RecursiveLock; }
class QorRes;

class QorSResPool : public QorTSingleton<QorSResPool> {
public:
    QorSResPool();
    ~QorSResPool() override;

    // A resource with a key replaces an older one of the same key in the map.
    void addResource(QorRes* res);
    // The map entry goes only while it still names this resource.
    void removeResource(QorRes* res);

    // Raw pointers: a caller that keeps the resource takes a strong pointer to it.
    QorRes* findResource(uint32_t nameHash) const;
    QorRes* find(const char* nameText) const;

    // Walk every live resource in address order. The lock is re-entrant, so a resource may join
    // or leave the pool from inside the walk on the same thread.
    void releaseDeviceObjects();
    void restoreDeviceObjects();

    std::size_t resourceCount() const;

private:
    template <class Step>
    void walk(Step step);

    std::unique_ptr<os::RecursiveLock> lock;
    std::unordered_map<uint32_t, QorRes*> resourceMap;
    std::set<QorRes*> resources;
};
