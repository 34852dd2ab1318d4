#pragma once
// The enemies' standard shell, which the enemy bases fire through this factory. The shells
// install it; until then no shell is made.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cEmWork;
class cEshWork;
struct cEshStdParam;

class cShellLinks {
public:
    // A new standard shell of the owner, not yet in the task tree.
    virtual cEshWork* createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                                     uint32_t directionFlags) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cShellLinks() = default;
};

class cNullShellLinks : public cShellLinks {
public:
    cEshWork* createStdShell(cEmWork&, const cEshStdParam&, const QorVec3&, uint32_t) override { return nullptr; }
};
