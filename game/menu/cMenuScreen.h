#pragma once
// What every menu sub-screen shares: a busy bit (bit 0 of its state word) that a starter sets
// and the started action clears when it ends, and the starting itself, which stops whatever
// action ran before and starts the new one in the action group.
#include "game/framework/work/cSubWork.h"

#include <cstdint>

class cMenuScreen : public cSubWork {
public:
    static constexpr uint32_t kBusy = 1u << 0;

    cMenuScreen();
    ~cMenuScreen() override;

    bool isBusy() const { return (state & kBusy) != 0; }

    uint32_t state = 0;

protected:
    template <auto Method, class C>
    void startAction(C* self) {
        state |= kBusy;
        switchAction<Method>(self);
    }
    // Ends the running action.
    void endAction() { state &= ~kBusy; }
};
