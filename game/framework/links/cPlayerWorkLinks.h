#pragma once
// The works of the players' folder that the works below it make: pick-up items and the
// characters' weapon shells. The players install the factories; until then nothing is made.
#include <cstdint>

#include "engine/core/QorVec3.h"

class QorWorkBase;
class cPlWork;
class cPshWork;

class cPlayerWorkLinks {
public:
    // A new pick-up item of the kind at the position, not yet in the task tree.
    virtual QorWorkBase* createItem(const QorVec3& position, uint32_t kind) = 0;
    // The character's weapon shell, not yet in the task tree; null for a character without one.
    virtual cPshWork* createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                        uint32_t character, int32_t word0, int32_t word1, int32_t flag) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cPlayerWorkLinks() = default;
};

class cNullPlayerWorkLinks : public cPlayerWorkLinks {
public:
    QorWorkBase* createItem(const QorVec3&, uint32_t) override { return nullptr; }
    cPshWork* createPlayerShell(cPlWork&, const QorVec3&, uint32_t, uint32_t, int32_t, int32_t, int32_t) override {
        return nullptr;
    }
};
