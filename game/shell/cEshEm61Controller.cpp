/*
 * Holds weak references to fallers, so an entry whose faller is gone reads as null and is dropped
 * before the list is questioned.
 */
#include "game/shell/cEshEm61Controller.h"

#include "game/shell/cEm61Esh.h"

namespace Em61Esh {

cEshEm61Controller::cEshEm61Controller() : cEshWork(0, 0, 0, 0, 0) {}

cEshEm61Controller::~cEshEm61Controller() { shells.clear(); }

void cEshEm61Controller::add(cEm61Esh* shell) { shells.emplace_back(shell); }

void cEshEm61Controller::remove(const cEm61Esh* target) {
    shells.remove_if([target](const QorTWeakPointer<cEm61Esh>& entry) { return entry.get() == target; });
}

bool cEshEm61Controller::isAnyActive() {
    // Purging first is what lets the loop call through entry.get() without a null test.
    remove(nullptr);
    for (const QorTWeakPointer<cEm61Esh>& entry : shells)
        if (entry.get()->active != 0) return true;
    return false;
}

}  // namespace Em61Esh
