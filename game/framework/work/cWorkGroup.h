#pragma once
// The work groups: eight global lists of weak references through which code reaches every live
// enemy (group 2) or enemy shell (group 3), for instance to end everything on screen while the
// camera passes through a door. There is no explicit removal: a work that dies leaves a dead
// reference that the next walk drops.
#include <cstdint>
#include <functional>
#include <list>

#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cWork.h"

namespace Work {

class cWorkGroup : public QorTSharedInstance<cWorkGroup> {
public:
    using SPtr = QorTSharedPointer<cWorkGroup>;
    // Returns whether the walk goes on calling.
    using Callback = std::function<bool(cWork& work, void* argument)>;

    static constexpr uint32_t kGroupCount = 8;
    static constexpr uint32_t kEnemies = 2;
    static constexpr uint32_t kEnemyShells = 3;
    static constexpr uint32_t kScreenSweep = 5;

    virtual ~cWorkGroup() = default;

    void add(cWork* work);
    // Visits the members in order, dropping dead ones; after a callback returned false the rest
    // are only checked for death.
    void forEach(const Callback& callback, void* argument);
    // Members, dead ones included, until the next walk.
    size_t size() const { return members_.size(); }
    void clear() { members_.clear(); }

private:
    std::list<QorTWeakPointer<cWork>> members_;
};

// Group index 0-7; an index outside gives null.
cWorkGroup* getWorkGroup(uint32_t index);

}  // namespace Work

// Ends the enemies of the camera's area, and the members of the enemy-shell group and of group 5
// that are on screen (within 216 by 120 of the camera). The enemy group keeps every member that
// is not an enemy base.
void endWorksOnScreen();
