#pragma once
// The fades through which a widget shows and hides its parts: components that are busy while
// their fade runs, and lists of weak references by which a widget fades all of its components
// at once and waits for them. A list only observes: the task tree owns the components.
#include "engine/core/QorSharedPointer.h"
#include "game/hud/cTaskComponent.h"

#include <list>

namespace FadeComponent {

class cBase : public cTaskComponent {
public:
    using SPtr = QorTSharedPointer<cBase>;
    ~cBase() override;

    virtual void fadeIn(bool instant) = 0;
    virtual void fadeOut(bool instant) = 0;
    virtual bool isBusy() const { return busy; }

    bool busy = false;
};

using List = std::list<QorTWeakPointer<cBase>>;

// Appends a weak reference (an empty one for null).
void appendToList(List& list, cBase* component);
// Fades every live entry, front to back; dead entries are erased.
void fadeInAll(List& list, bool instant);
void fadeOutAll(List& list, bool instant);
// True at the first live busy entry (those after it are not visited); dead entries met on the
// way are erased.
bool isAnyBusy(List& list);

} // namespace FadeComponent
