#pragma once
// The record that a swaying-faller generator and every faller it fires share: the list of the
// fallers still waiting to fall, so that a volley comes down only once all of it has risen off
// the screen. It is a shell work that never runs and never enters the task tree; the generator
// and the fallers hold it by strong reference, so it lives until the last of them is gone.
#include <list>

#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cEshWork.h"

namespace Em61Esh {

class cEm61Esh;

class cEshEm61Controller : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshEm61Controller>;

    cEshEm61Controller();
    ~cEshEm61Controller() override;

    // Appends the faller (std::list refuses to grow past its maximum size).
    void add(cEm61Esh* shell);
    // Every entry that refers to target; target null removes the entries of fallers that no
    // longer exist.
    void remove(const cEm61Esh* target);
    // After dropping the dead entries: whether any listed faller is still active.
    bool isAnyActive();

    std::list<QorTWeakPointer<cEm61Esh>> shells;
};

}  // namespace Em61Esh
